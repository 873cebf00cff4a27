// The gap editor every generator's dialogs share: one or two columns of text
// boxes created at run time, one per gap (or half-module), that must add up
// to a total. Box k of a column is named k followed by the column's suffix
// ("1A", "2B", "3b"), 300 twips high at top 300·k + 400 (kit/huecos.h).
// The form keeps its own buttons and state; the editor makes, finds,
// removes and reads the boxes, applies the form-height rule and runs the
// sum check with its Yes/No offer to adjust the last gap.
//
//   EditorHuecos editor(*this, {{"A", 100}, {"B", 1700}}, 1, kMaxHuecos);
//   editor.ponerPagina(PaginaFilas::crear(this, 3900, 8750, 600));  // rows scroll
//   editor.llenar(0, valores);            // at load: rows 1..n, then height
//   if (!editor.anadir(0)) ...;           // a row more, text "0", limit kept
//   auto v = editor.leer(0, "Los huecos ... mayores que 0");  // nothing = stay
//   auto ultimo = editor.comprobarSuma(0, suma, total, v->back(), textos);
#pragma once

#include <QLineEdit>
#include <QScrollArea>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/huecos.h"
#include "platform/forms/forms.h"

// The tallest a gap editor's form is made, twips: the screen's available
// height less the window's title bar and frame. Where the height rule asks
// for more, the rows scroll on a page inside the form.
int alturaMaximaPantalla();

// The page the editors' rows lie on: a scroll area "Filas" over the form's
// left ANCHO twips, from ARRIBA twips down, holding the page "PaginaFilas",
// which scrolls only when the form, as tall as the height rule makes it,
// would not fit the screen. A heading, captions or buttons outside the area
// stay where they are while the rows scroll.
struct PaginaFilas {
    QScrollArea* area = nullptr;
    QWidget* pagina = nullptr;
    int arriba = 0;  // twips, the area's top on the form

    // Made on FORM, ALTO twips high (the form's, until the first rows are set).
    static PaginaFilas crear(QWidget* form, int ancho, int alto, int arriba = 0);
    // The form's height, twips, when the height rule asks for REGLA: at
    // most the screen's; the page keeps the rule's whole height.
    int ajustar(int regla) const;
};

struct ColumnaHuecos {
    QString sufijo;         // of the boxes' names: "A", "B", "b"
    int left = 100;         // twips
    int ancho = 1500;       // twips, of boxes added by anadir()
    int anchoAlCargar = 0;  // twips, of boxes made by llenar(); 0: `ancho`
};

class EditorHuecos {
public:
    // Form height for FILAS rows (the most boxes of any column), after a
    // load, an addition to COLUMNA or a removal from COLUMNA, as the rule
    // asks it (a page of rows caps it at the screen's). The default is
    // alturaEditorFilas for all three.
    struct ReglasAltura {
        std::function<int(int filas)> alCargar;
        std::function<int(int filas, int columna)> trasAnadir;
        std::function<int(int filas, int columna)> trasQuitar;
    };

    // Each column holds MINFILAS to MAXFILAS boxes through anadir/quitar.
    EditorHuecos(forms::Form& form, std::vector<ColumnaHuecos> columnas, int minFilas, int maxFilas,
                 ReglasAltura reglas = {});

    // Boxes are made on PAGINA instead of the form itself (unscrolled, each
    // box stands at its twips on the form), found by name either way; every
    // height the rules ask is then at most the screen's, and a box added or
    // given the focus is scrolled into view.
    void ponerPagina(const PaginaFilas& pagina) { pagina_ = pagina; }

    // Makes box K of COLUMNA showing VALOR (rows are counted up to K).
    QLineEdit* crearCaja(int k, int columna, double valor);
    // Makes boxes 1..n of COLUMNA with VALORES, then sets the form's height.
    void llenar(int columna, const std::vector<double>& valores);
    // Sets the form's height for the rows there are now (load rule).
    void ajustarAltura();

    int filas(int columna) const { return filas_[columna]; }
    // For a form whose own counters say how many boxes a column holds: the
    // editor takes that number as its own.
    void ponerFilas(int columna, int filas) { filas_[columna] = filas; }
    int filasMayor() const;
    bool puedeAnadir(int columna) const { return filas_[columna] < maxFilas_; }
    bool puedeQuitar(int columna) const { return filas_[columna] > minFilas_; }
    // A box more at the end of COLUMNA, showing "0"; false at the limit.
    bool anadir(int columna);
    // Removes COLUMNA's last box; false at the limit.
    bool quitar(int columna);

    QString nombreCaja(int k, int columna) const;
    QLineEdit* caja(int k, int columna) const;
    // Gives CAJA the focus, scrolled into view on the page, its text
    // selected when SELECCIONAR.
    void enfocar(QLineEdit* caja, bool seleccionar = false) const;

    // Reads boxes 1..n of COLUMNA as lengths (kit/formularios/cajas.h).
    // With NOPOSITIVO, a value not greater than 0 is refused with that text.
    // Nothing when a box was refused (focus on it).
    std::optional<std::vector<double>> leer(int columna, const QString& noPositivo = {}) const;

    // The sum check of COLUMNA: when SUMA and TOTAL differ once rounded,
    // offers (Yes/No) to put the difference into the last gap. Returns the
    // last gap to keep (ULTIMO when the sum is right, the adjusted one after
    // Yes), or nothing when the editor stays open ("No", or an adjusted last
    // gap not greater than 0, which is said).
    std::optional<double> comprobarSuma(int columna, double suma, double total, double ultimo,
                                        const TextosSumaHuecos& textos) const;

private:
    QWidget* padreCajas() const;
    // Sets the form's height the rule asks for, as the page allows.
    void ponerAltura(int regla);
    // Box K of COLUMNA made at its place, showing TEXTO, WIDTH twips wide.
    QLineEdit* nuevaCaja(int k, int columna, int ancho, const QString& texto);

    forms::Form& form_;
    PaginaFilas pagina_;
    std::vector<ColumnaHuecos> columnas_;
    std::vector<int> filas_;
    int minFilas_;
    int maxFilas_;
    ReglasAltura reglas_;
};
