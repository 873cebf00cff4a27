// What every generator's dialogs share on top of the kit: the box readers,
// the gap editor and the drawing-error routine, on a form of the tests' own.
#include <QLineEdit>
#include <new>
#include <optional>
#include <stdexcept>

#include "kit/errores.h"
#include "kit/formularios/cajas.h"
#include "kit/formularios/editor_huecos.h"
#include "kit/formularios/error_dibujo.h"
#include "platform/acad/types.h"
#include "test_forms.h"

namespace {

// A bare form holding one box.
class Hoja : public forms::Form {
public:
    Hoja() : forms::Form("HOJA") { caja = forms::addTextBox(this, "caja", "", 0, 0, 1500, 300); }
    QLineEdit* caja;
};

enum class Lector { Caja, Positiva, Longitud, LongitudConSigno, Entera0a49, Cuenta1a10 };

struct CasoLectura {
    Lector lector;
    const char* texto;
    std::optional<double> valor;  // empty: refused
};
// Test names show the case, not its bytes.
void PrintTo(const CasoLectura& c, std::ostream* os) {
    static const char* const lectores[] = {"Caja",       "Positiva",  "Longitud", "LongitudConSigno",
                                           "Entera0a49", "Cuenta1a10"};
    *os << lectores[static_cast<int>(c.lector)] << " \"" << c.texto << "\"";
}

std::optional<double> leerCon(Lector l, QLineEdit* c) {
    auto comoDouble = [](auto v) { return v ? std::optional<double>(*v) : std::nullopt; };
    switch (l) {
        case Lector::Caja:
            return leerCaja(c);
        case Lector::Positiva:
            return leerCajaPositiva(c);
        case Lector::Longitud:
            return leerCajaLongitud(c);
        case Lector::LongitudConSigno:
            return leerCajaLongitud(c, Longitud::ConSigno);
        case Lector::Entera0a49:
            return comoDouble(leerCajaEntera(c, 0, 49));
        case Lector::Cuenta1a10:
            return comoDouble(leerCajaCuenta(c, 1, 10));
    }
    return std::nullopt;
}

class Lectura : public FormsTest, public ::testing::WithParamInterface<CasoLectura> {};

// A refused box shows the one message, keeps its text and gets the focus.
TEST_P(Lectura, ValorOMensaje) {
    const auto& c = GetParam();
    forms::registry().registrar("HOJA", [] { return std::make_unique<Hoja>(); });
    auto& hoja = forms::form<Hoja>("HOJA");
    hoja.Show();
    hoja.caja->setText(c.texto);
    forms::ScriptedMessages mensajes;
    if (!c.valor) mensajes.answer(forms::Answer::Ok, QString("el valor introducido no es correcto"));
    EXPECT_EQ(leerCon(c.lector, hoja.caja), c.valor);
    EXPECT_EQ(mensajes.pending(), 0);
    EXPECT_TRUE(mensajes.failures().isEmpty()) << mensajes.failures().join("; ").toStdString();
    EXPECT_EQ(hoja.caja->text(), c.texto);
    if (!c.valor) {
        EXPECT_EQ(hoja.focusWidget(), hoja.caja);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Lectura,
    ::testing::Values(
        CasoLectura{Lector::Caja, "-2,5", -2.5}, CasoLectura{Lector::Caja, "x", std::nullopt},
        CasoLectura{Lector::Positiva, "0", std::nullopt}, CasoLectura{Lector::Positiva, "1e9", 1e9},
        CasoLectura{Lector::Longitud, "1000000", 1e6},
        CasoLectura{Lector::Longitud, "1000000,001", std::nullopt},
        CasoLectura{Lector::Longitud, "99999999999", std::nullopt},
        CasoLectura{Lector::Longitud, "0", std::nullopt},
        CasoLectura{Lector::LongitudConSigno, "-1000000", -1e6},
        CasoLectura{Lector::LongitudConSigno, "-1000001", std::nullopt},
        CasoLectura{Lector::LongitudConSigno, "0", 0.0}, CasoLectura{Lector::Entera0a49, "2,4", 2.0},
        CasoLectura{Lector::Entera0a49, "2,5", 2.0}, CasoLectura{Lector::Entera0a49, "3,5", 4.0},
        CasoLectura{Lector::Entera0a49, "49,4", 49.0}, CasoLectura{Lector::Entera0a49, "49,5", std::nullopt},
        CasoLectura{Lector::Entera0a49, "-0,5", 0.0}, CasoLectura{Lector::Entera0a49, "40000", std::nullopt},
        CasoLectura{Lector::Cuenta1a10, "10", 10.0}, CasoLectura{Lector::Cuenta1a10, "1,5", std::nullopt},
        CasoLectura{Lector::Cuenta1a10, "11", std::nullopt}),
    [](const auto& info) { return "caso_" + std::to_string(info.index); });

// A form of two columns, as the facade and module editors are.
class FormaEditor : public forms::Form {
public:
    FormaEditor() : forms::Form("EDITOR"), editor(*this, {{"A", 100}, {"b", 1700, 1500, 1700}}, 0, 30) {}
    EditorHuecos editor;
};

class Editor : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        forms::registry().registrar("EDITOR", [] { return std::make_unique<FormaEditor>(); });
        forma().Show();
    }
    FormaEditor& forma() { return forms::form<FormaEditor>("EDITOR"); }
    EditorHuecos& editor() { return forma().editor; }
};

// Boxes named by row and suffix, placed by row; the form's height follows
// the longest column: 8750 twips up to 25 rows, 300 more a row beyond.
TEST_F(Editor, FilasConNombreSitioYAltura) {
    editor().llenar(0, {1000, 2000.5});
    editor().llenar(1, std::vector<double>(26, 10));
    EXPECT_EQ(editor().caja(2, 0)->text(), "2000.5");
    EXPECT_EQ(editor().caja(1, 0)->geometry(), forms::twipsRect(100, 700, 1500, 300));
    EXPECT_EQ(editor().caja(26, 1)->geometry(), forms::twipsRect(1700, 8200, 1700, 300));
    EXPECT_EQ(forms::control(&forma(), "26b"), editor().caja(26, 1));
    EXPECT_EQ(forma().height(), forms::twips(9050));
    EXPECT_EQ(editor().filasMayor(), 26);

    // Added boxes show "0" at the next row, with the column's own width.
    ASSERT_TRUE(editor().anadir(1));
    EXPECT_EQ(editor().caja(27, 1)->text(), "0");
    EXPECT_EQ(editor().caja(27, 1)->geometry(), forms::twipsRect(1700, 8500, 1500, 300));
    EXPECT_EQ(forma().height(), forms::twips(9350));
    ASSERT_TRUE(editor().quitar(1));
    ASSERT_TRUE(editor().quitar(1));
    EXPECT_EQ(editor().caja(26, 1), nullptr);
    EXPECT_EQ(forma().height(), forms::twips(8750));
}

TEST_F(Editor, AnadirYQuitarDentroDeSusLimites) {
    for (int k = 0; k < 30; ++k) ASSERT_TRUE(editor().anadir(0));
    EXPECT_FALSE(editor().puedeAnadir(0));
    EXPECT_FALSE(editor().anadir(0));
    EXPECT_EQ(editor().caja(31, 0), nullptr);
    for (int k = 0; k < 30; ++k) ASSERT_TRUE(editor().quitar(0));
    EXPECT_FALSE(editor().quitar(0));
    EXPECT_EQ(editor().filas(0), 0);
    EXPECT_EQ(editor().caja(1, 0), nullptr);
}

// Reading stops at the first bad box, with the right message and the focus.
TEST_F(Editor, LeerRechazaLaPrimeraCajaMala) {
    editor().llenar(0, {1000, 2000, 3000});
    forms::ScriptedMessages mensajes;
    EXPECT_EQ(editor().leer(0, "mayor que 0"), (std::vector<double>{1000, 2000, 3000}));
    editor().caja(2, 0)->setText("0");
    editor().caja(3, 0)->setText("nada");
    mensajes.answer(forms::Answer::Ok, QString("mayor que 0"));
    EXPECT_EQ(editor().leer(0, "mayor que 0"), std::nullopt);
    EXPECT_EQ(forma().focusWidget(), editor().caja(2, 0));
    // Without the rule a 0 passes; the text that is no number does not.
    mensajes.answer(forms::Answer::Ok, QString("el valor introducido no es correcto"));
    EXPECT_EQ(editor().leer(0), std::nullopt);
    EXPECT_EQ(forma().focusWidget(), editor().caja(3, 0));
    EXPECT_EQ(mensajes.pending(), 0);
    EXPECT_TRUE(mensajes.failures().isEmpty()) << mensajes.failures().join("; ").toStdString();
}

struct CasoSuma {
    const char* nombre;
    double suma, total, ultimo;
    std::optional<forms::Answer> respuesta;  // to the Yes/No offer
    std::optional<double> esperado;
    int mensajes;
};
// Test names show the case, not its bytes.
void PrintTo(const CasoSuma& c, std::ostream* os) { *os << c.nombre; }

class Suma : public Editor, public ::testing::WithParamInterface<CasoSuma> {};

// The sum check: right once rounded, or the offer to adjust the last gap,
// which must stay greater than 0.
TEST_P(Suma, ComprobarSuma) {
    const auto& c = GetParam();
    editor().llenar(0, {c.ultimo});
    forms::ScriptedMessages mensajes;
    if (c.respuesta) mensajes.answer(*c.respuesta);
    if (c.mensajes == 2) mensajes.answer(forms::Answer::Ok, QString("queda en -500 mm"));
    const TextosSumaHuecos textos{"Error:", "Suma ", "queda en ", " mm"};
    EXPECT_EQ(editor().comprobarSuma(0, c.suma, c.total, c.ultimo, textos), c.esperado);
    EXPECT_EQ(mensajes.shown().size(), c.mensajes);
    EXPECT_TRUE(mensajes.failures().isEmpty()) << mensajes.failures().join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Suma,
    ::testing::Values(CasoSuma{"redondeada_cuadra", 49999.6, 50000, 100, std::nullopt, 100.0, 0},
                      CasoSuma{"media_al_par_cuadra", 50000.5, 50000, 100, std::nullopt, 100.0, 0},
                      CasoSuma{"si_ajusta", 49000, 50000, 1000, forms::Answer::Yes, 2000.0, 1},
                      CasoSuma{"no_deja_abierto", 49000, 50000, 1000, forms::Answer::No, std::nullopt, 1},
                      CasoSuma{"ultimo_no_positivo", 51500, 50000, 1000, forms::Answer::Yes, std::nullopt,
                               2}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoError {
    const char* nombre;
    std::function<void()> fallo;
    const char* texto;
};
// Test names show the case, not its bytes.
void PrintTo(const CasoError& c, std::ostream* os) { *os << c.nombre; }

class ErrorDibujo : public ::testing::TestWithParam<CasoError> {};

// Every failure after the checks reads "Error al dibujar: " and the reason,
// an allocation failure included; the program goes on.
TEST_P(ErrorDibujo, UnMensajeConElMotivo) {
    const auto& c = GetParam();
    forms::ScriptedMessages mensajes;
    mensajes.answer(forms::Answer::Ok, QString::fromUtf8(c.texto));
    EXPECT_FALSE(ejecutarDibujo(c.fallo));
    EXPECT_EQ(mensajes.pending(), 0);
    EXPECT_TRUE(mensajes.failures().isEmpty()) << mensajes.failures().join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ErrorDibujo,
    ::testing::Values(CasoError{"del_generador", [] { throw ErrorGenerador("falta el bloque"); },
                                "Error al dibujar: falta el bloque"},
                      CasoError{"del_anfitrion", [] { throw acad::Error("No existe la capa", 5, "Item"); },
                                "Error al dibujar: No existe la capa"},
                      CasoError{"sin_memoria", [] { throw std::bad_alloc(); },
                                "Error al dibujar: no hay memoria suficiente para terminar el dibujo"},
                      CasoError{"otro", [] { throw 42; }, "Error al dibujar: error desconocido"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(ErrorDibujoSinFallo, NoMuestraNada) {
    forms::ScriptedMessages mensajes;
    bool dibujado = false;
    EXPECT_TRUE(ejecutarDibujo([&] { dibujado = true; }));
    EXPECT_TRUE(dibujado);
    EXPECT_TRUE(mensajes.shown().isEmpty());
}

}  // namespace
