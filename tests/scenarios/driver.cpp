#include "tests/scenarios/driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <map>
#include <stdexcept>

#include "platform/forms/all.h"
#include "platform/shell/shell.h"
#include "platform/view/render.h"
#include "tests/support/resumen.h"

namespace escenario {

std::optional<QStringList> palabras(const QString& linea) {
    QStringList out;
    QString cur;
    bool inWord = false, quoted = false;
    for (int i = 0; i < linea.size(); ++i) {
        const QChar c = linea[i];
        if (quoted) {
            if (c == '\\' && i + 1 < linea.size()) {
                const QChar n = linea[++i];
                if (n == 'n')
                    cur += '\n';
                else if (n == '"' || n == '\\')
                    cur += n;
                else
                    cur += QString('\\') + n;
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            quoted = true;
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord) out << cur;
            cur.clear();
            inWord = false;
        } else {
            cur += c;
            inWord = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inWord) out << cur;
    return out;
}

std::vector<Paso> leer(const QString& texto) {
    std::vector<Paso> pasos;
    const QStringList lineas = texto.split('\n');
    for (int i = 0; i < lineas.size(); ++i) {
        QString l = lineas[i];
        if (l.endsWith('\r')) l.chop(1);
        const QString t = l.trimmed();
        if (t.isEmpty() || t.startsWith('#')) continue;
        auto w = palabras(t);
        if (!w)
            throw std::runtime_error(
                QString("line %1: unterminated quote: %2").arg(i + 1).arg(t).toStdString());
        pasos.push_back({i + 1, t, *w});
    }
    return pasos;
}

namespace {

// "1366x768" as a size; nothing when it is not one.
std::optional<QSize> leerTamano(const QString& t) {
    const QRegularExpressionMatch m = QRegularExpression("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$").match(t);
    if (!m.hasMatch()) return std::nullopt;
    return QSize(m.captured(1).toInt(), m.captured(2).toInt());
}

}  // namespace

std::optional<QSize> pantallaPedida(const std::vector<Paso>& pasos) {
    if (pasos.empty() || pasos.front().palabras.value(0) != "screen") return std::nullopt;
    const Paso& p = pasos.front();
    const auto t = p.palabras.size() == 2 ? leerTamano(p.palabras[1]) : std::nullopt;
    if (!t)
        throw std::runtime_error(
            QString("line %1: screen takes WIDTHxHEIGHT: %2").arg(p.linea).arg(p.texto).toStdString());
    return t;
}

QByteArray configuracionPantalla(const QSize& tamano) {
    const QJsonObject pantalla{{"name", "escenario"},
                               {"x", 0},
                               {"y", 0},
                               {"width", tamano.width()},
                               {"height", tamano.height()},
                               {"logicalDpi", 96},
                               {"logicalBaseDpi", 96},
                               {"dpr", 1.0}};
    return QJsonDocument(QJsonObject{{"screens", QJsonArray{pantalla}}}).toJson();
}

namespace {

// Thrown by a step that fails; caught by the step pump.
struct Fallo {
    QString porque;
};

struct PickEsperado {
    enum Tipo { Entidad, Punto, Cancelar } tipo;
    double x = 0, y = 0;
    int linea = 0;
};

struct Respuesta {
    forms::Answer respuesta;
    std::optional<QString> texto;
    int linea = 0;
};

class Reproductor;

class PicksGuionizados : public acad::PickService {
public:
    explicit PicksGuionizados(Reproductor& r) : r_(r) {}
    std::optional<acad::PickedEntity> PickEntity(acad::Document& doc, const std::string& prompt) override;
    std::optional<acad::Point> PickPoint(acad::Document& doc, const std::string& prompt) override;

private:
    Reproductor& r_;
};

class Reproductor {
public:
    Reproductor(const std::vector<Paso>& pasos, const Ajustes& a) : pasos_(pasos), a_(a), picks_(*this) {}

    Resultado correr() {
        programa::Opciones op;
        op.carpetaRecursos = a_.carpetaRecursos;
        op.mostrarVentana = true;
        op.mostrarInicio = true;
        {
            // Boxes shown while the program starts are scripted too.
            forms::MessageHandlerScope mensajes(
                [this](const QString& t, forms::Buttons b) { return mensaje(t, b); });
            // Links and documents are recorded, never handed to the desktop.
            shell::OpenerScope abridor([this](const QUrl& url) {
                abiertos_.push_back(url.toString());
                return true;
            });
            try {
                programa_ = programa::iniciar(op);
            } catch (const std::exception& e) {
                return {false, QString("the program did not start: %1").arg(e.what())};
            }
            programa_->app->SetPickService(&picks_);
            forms::setExitHandler([this] { return terminar(); });
            ventana().endProgram = [this] { return terminar(); };

            QTimer::singleShot(0, &contexto_, [this] { bomba(); });
            QTimer vigilante;
            vigilante.setSingleShot(true);
            connect(vigilante, [this] {
                fallar(QString("the scenario did not finish within %1 s").arg(a_.limiteSegundos));
            });
            vigilante.start(a_.limiteSegundos * 1000);
            QApplication::exec();
        }
        programa_->app->SetPickService(nullptr);
        programa_.reset();
        return resultado_;
    }

    // ------------------------------------------------ scripted answers

    forms::Answer mensaje(const QString& texto, forms::Buttons botones) {
        const forms::Answer ultimo = botones == forms::Buttons::Ok      ? forms::Answer::Ok
                                     : botones == forms::Buttons::YesNo ? forms::Answer::No
                                                                        : forms::Answer::Cancel;
        if (terminado_) return ultimo;
        if (respuestas_.empty()) {
            fallar(QString("a message box with nothing queued: \"%1\"").arg(escapar(texto)));
            return ultimo;
        }
        Respuesta r = respuestas_.front();
        respuestas_.pop_front();
        if (r.texto && *r.texto != texto) {
            fallar(QString("the message box shows \"%1\", expected \"%2\" (answer queued at line %3)")
                       .arg(escapar(texto), escapar(*r.texto))
                       .arg(r.linea));
            return ultimo;
        }
        const bool cabe = botones == forms::Buttons::Ok ? r.respuesta == forms::Answer::Ok
                          : botones == forms::Buttons::YesNo
                              ? (r.respuesta == forms::Answer::Yes || r.respuesta == forms::Answer::No)
                              : r.respuesta != forms::Answer::Ok;
        if (!cabe) {
            fallar(QString("answer %1 (line %2) is not a button of the box \"%3\"")
                       .arg(forms::answerName(r.respuesta))
                       .arg(r.linea)
                       .arg(escapar(texto)));
            return ultimo;
        }
        return r.respuesta;
    }

    std::optional<PickEsperado> siguientePick(PickEsperado::Tipo tipo, const std::string& prompt) {
        if (terminado_) return std::nullopt;
        if (picks_pendientes_.empty()) {
            fallar(QString("a pick with nothing queued: \"%1\"").arg(QString::fromStdString(prompt)));
            return std::nullopt;
        }
        PickEsperado p = picks_pendientes_.front();
        picks_pendientes_.pop_front();
        if (p.tipo != PickEsperado::Cancelar && p.tipo != tipo) {
            fallar(QString("the program asks for %1 (\"%2\") but line %3 queued %4")
                       .arg(tipo == PickEsperado::Entidad ? "an entity" : "a point")
                       .arg(QString::fromStdString(prompt))
                       .arg(p.linea)
                       .arg(p.tipo == PickEsperado::Entidad ? "pick-at" : "pick-point"));
            return std::nullopt;
        }
        return p;
    }

    view::DrawingWindow& ventana() { return *programa_->ventana; }

    void fallar(const QString& porque) {
        if (terminado_) return;
        const Paso* p = actual_;
        resultado_ = {false, p ? QString("line %1: %2: %3").arg(p->linea).arg(p->texto, porque) : porque};
        acabar(1);
    }

private:
    template <class F>
    void connect(QTimer& t, F f) {
        QObject::connect(&t, &QTimer::timeout, f);
    }

    static QString escapar(const QString& t) {
        QString s = t;
        s.replace('\n', "\\n");
        return s;
    }

    void acabar(int codigo) {
        if (terminado_) return;
        terminado_ = true;
        forms::cancelWaits();
        programa_->ventana->view()->cancelPick();
        // A handler still running (a failed message answer inside a chain)
        // may go on into a new wait or pick after this: keep cancelling
        // them until the event loop is left.
        auto* corte = new QTimer(&contexto_);
        QObject::connect(corte, &QTimer::timeout, &contexto_, [this] {
            forms::cancelWaits();
            programa_->ventana->view()->cancelPick();
        });
        corte->start(20);
        QCoreApplication::exit(codigo);
    }

    bool terminar() {
        // The program's end, as the window does it (for "SALIR", the start
        // menu's close box and the window's own close): the question about
        // unsaved changes first; the run goes on with what is left.
        if (!ventana().confirmDiscard()) return false;
        programaTerminado_ = true;
        forms::cancelWaits();
        return true;
    }

    // Plays one step per turn of the event loop; the next turn is queued
    // first, so a step that enters a dialog chain's wait keeps the play going
    // inside it.
    void bomba() {
        if (terminado_) return;
        if (condicion_) {
            // The step before waits for the window system: look again soon.
            std::optional<QString> falta;
            try {
                falta = condicion_();
            } catch (const Fallo& f) {
                falta = f.porque;
            }
            if (falta && !falta->isEmpty()) {
                condicion_ = nullptr;
                fallar(*falta);
                return;
            }
            if (falta) {
                QTimer::singleShot(20, &contexto_, [this] { bomba(); });
                return;
            }
            condicion_ = nullptr;
        }
        if (siguiente_ >= pasos_.size()) {
            actual_ = nullptr;
            acabar(0);
            return;
        }
        const Paso& paso = pasos_[siguiente_++];
        QTimer::singleShot(0, &contexto_, [this] { bomba(); });
        actual_ = &paso;
        try {
            ejecutarPaso(paso);
        } catch (const Fallo& f) {
            actual_ = &paso;
            fallar(f.porque);
        } catch (const std::exception& e) {
            actual_ = &paso;
            fallar(QString("error: %1").arg(e.what()));
        }
    }

    static void argumentos(const Paso& p, int minimo, int maximo) {
        const int n = p.palabras.size() - 1;
        if (n < minimo || n > maximo)
            throw Fallo{QString("%1 takes %2 argument(s)")
                            .arg(p.palabras[0])
                            .arg(minimo == maximo ? QString::number(minimo)
                                                  : QString("%1 to %2").arg(minimo).arg(maximo))};
    }

    static double numero(const QString& s) {
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (!ok) throw Fallo{QString("\"%1\" is not a number").arg(s)};
        return v;
    }

    QString rutaEntrada(const QString& p) const { return QDir(a_.carpetaEscenario).absoluteFilePath(p); }
    QString rutaSalida(const QString& p) const {
        const QString base = a_.carpetaSalida.isEmpty() ? a_.carpetaEscenario : a_.carpetaSalida;
        QDir().mkpath(base);
        const QString full = QDir(base).absoluteFilePath(p);
        QDir().mkpath(QFileInfo(full).absolutePath());
        return full;
    }

    forms::Form& formaCargada(const QString& nombre) {
        if (!forms::registry().registrado(nombre)) throw Fallo{QString("there is no form %1").arg(nombre)};
        forms::Form* f = forms::registry().loaded(nombre);
        if (!f) throw Fallo{QString("form %1 is not loaded").arg(nombre)};
        return *f;
    }

    // The user can only work on a form that is on the screen.
    forms::Form& formaVisible(const QString& nombre) {
        forms::Form& f = formaCargada(nombre);
        if (!f.isVisible()) throw Fallo{QString("form %1 is not visible").arg(nombre)};
        return f;
    }

    QWidget* control(forms::Form& f, const QString& nombre) {
        QWidget* w = forms::control(&f, nombre);
        if (!w) throw Fallo{QString("form %1 has no control %2").arg(f.objectName(), nombre)};
        return w;
    }

    QWidget* controlUsable(forms::Form& f, const QString& nombre) {
        QWidget* w = control(f, nombre);
        if (!w->isVisibleTo(&f)) throw Fallo{QString("control %1 is not visible").arg(nombre)};
        if (!w->isEnabled()) throw Fallo{QString("control %1 is disabled").arg(nombre)};
        return w;
    }

    void ejecutarPaso(const Paso& p) {
        const QString paso = p.palabras[0];
        static const std::map<QString, void (Reproductor::*)(const Paso&)> pasos = {
            {"open", &Reproductor::abrir},
            {"click", &Reproductor::clic},
            {"type", &Reproductor::escribir},
            {"select", &Reproductor::seleccionar},
            {"tick", &Reproductor::marcar},
            {"close", &Reproductor::cerrar},
            {"close-window", &Reproductor::cerrarVentana},
            {"key", &Reproductor::tecla},
            {"answer", &Reproductor::responder},
            {"pick-at", &Reproductor::pickEn},
            {"pick-point", &Reproductor::pickPunto},
            {"pick-cancel", &Reproductor::pickCancelar},
            {"expect-visible", &Reproductor::esperarEstado},
            {"expect-hidden", &Reproductor::esperarEstado},
            {"expect-unloaded", &Reproductor::esperarEstado},
            {"expect-minimized", &Reproductor::esperarEstado},
            {"expect-normal", &Reproductor::esperarEstado},
            {"restore", &Reproductor::restaurar},
            {"expect-no-control-box", &Reproductor::sinCajaDeControl},
            {"expect-text", &Reproductor::esperarTexto},
            {"expect-caption", &Reproductor::esperarTitulo},
            {"expect-no-pending", &Reproductor::nadaPendiente},
            {"expect-entities", &Reproductor::esperarEntidades},
            {"expect-opened", &Reproductor::esperarAbierto},
            {"expect-ended", &Reproductor::esperarFin},
            {"expect-running", &Reproductor::esperarFin},
            {"save", &Reproductor::guardar},
            {"snapshot", &Reproductor::foto},
            {"screenshot", &Reproductor::pantallazo},
            {"expect-summary", &Reproductor::esperarResumen},
            {"screen", &Reproductor::pantalla},
            {"expect-reachable", &Reproductor::esperarAlAlcance},
            {"close-drawing", &Reproductor::cerrarDibujo},
            {"expect-saved", &Reproductor::esperarGuardado},
            {"expect-unsaved", &Reproductor::esperarGuardado},
            {"move", &Reproductor::mover},
            {"note-place", &Reproductor::anotarLugar},
            {"expect-place", &Reproductor::esperarLugar},
        };
        auto it = pasos.find(paso);
        if (it == pasos.end()) throw Fallo{QString("unknown step \"%1\"").arg(paso)};
        (this->*(it->second))(p);
    }

    // ------------------------------------------------ steps

    void abrir(const Paso& p) {
        argumentos(p, 1, 1);
        const QString ruta = rutaEntrada(p.palabras[1]);
        auto previo = ventana().askFileName;
        ventana().askFileName = [ruta](view::DrawingWindow::FileQuestion) { return ruta; };
        ventana().openAction()->trigger();
        ventana().askFileName = previo;
    }

    void clic(const Paso& p) {
        argumentos(p, 2, 2);
        forms::Form& f = formaVisible(p.palabras[1]);
        QWidget* c = controlUsable(f, p.palabras[2]);
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            b->click();
        else if (auto* l = qobject_cast<forms::Label*>(c))
            emit l->clicked();
        else
            throw Fallo{QString("control %1 cannot be clicked").arg(p.palabras[2])};
    }

    void escribir(const Paso& p) {
        argumentos(p, 3, 3);
        forms::Form& f = formaVisible(p.palabras[1]);
        QWidget* c = controlUsable(f, p.palabras[2]);
        if (auto* t = qobject_cast<QLineEdit*>(c)) {
            if (t->isReadOnly()) throw Fallo{QString("text box %1 is read-only").arg(p.palabras[2])};
            t->setFocus();
            t->selectAll();
            t->insert(p.palabras[3]);  // as typed: textEdited and textChanged
            if (t->text() != p.palabras[3]) t->setText(p.palabras[3]);
        } else if (auto* cb = qobject_cast<QComboBox*>(c); cb && cb->isEditable()) {
            cb->setEditText(p.palabras[3]);
        } else {
            throw Fallo{QString("control %1 is not a text box").arg(p.palabras[2])};
        }
    }

    void seleccionar(const Paso& p) {
        argumentos(p, 3, 3);
        forms::Form& f = formaVisible(p.palabras[1]);
        QWidget* c = controlUsable(f, p.palabras[2]);
        const QString item = p.palabras[3];
        if (auto* l = qobject_cast<QListWidget*>(c)) {
            const auto found = l->findItems(item, Qt::MatchExactly);
            if (found.isEmpty()) throw Fallo{QString("list %1 has no item \"%2\"").arg(p.palabras[2], item)};
            l->setCurrentItem(found.first());
            found.first()->setSelected(true);
            emit l->itemClicked(found.first());
        } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
            const int i = cb->findText(item, Qt::MatchExactly);
            if (i < 0) throw Fallo{QString("combo box %1 has no item \"%2\"").arg(p.palabras[2], item)};
            cb->setCurrentIndex(i);
            emit cb->activated(i);
            emit cb->textActivated(item);
        } else {
            throw Fallo{QString("control %1 is not a list or combo box").arg(p.palabras[2])};
        }
    }

    void marcar(const Paso& p) {
        argumentos(p, 3, 3);
        const QString v = p.palabras[3].toLower();
        if (v != "on" && v != "off") throw Fallo{"tick takes on or off"};
        const bool on = v == "on";
        forms::Form& f = formaVisible(p.palabras[1]);
        QWidget* c = controlUsable(f, p.palabras[2]);
        if (auto* r = qobject_cast<QRadioButton*>(c)) {
            if (!on && r->isChecked()) throw Fallo{"an option button is switched off by choosing another"};
            if (on && !r->isChecked()) r->click();
        } else if (auto* b = qobject_cast<QCheckBox*>(c)) {
            if (b->isChecked() != on) b->click();
        } else {
            throw Fallo{QString("control %1 is not a check box or option button").arg(p.palabras[2])};
        }
    }

    void cerrar(const Paso& p) {
        argumentos(p, 1, 1);
        forms::Form& f = formaVisible(p.palabras[1]);
        if (!f.CloseBox()) throw Fallo{QString("form %1 has no close box").arg(p.palabras[1])};
        f.UserClose();
    }

    // The window system closes the form (Alt+F4, its window menu), also
    // one without a close box; the form decides what that means.
    void cerrarVentana(const Paso& p) {
        argumentos(p, 1, 1);
        formaVisible(p.palabras[1]).close();
    }

    // The user presses KEY (a key's name: Esc, Return, Tab, Alt+F4...) on
    // FORM: a real key event to the control that has the form's focus, or
    // to the form when none has.
    void tecla(const Paso& p) {
        argumentos(p, 2, 2);
        forms::Form& f = formaVisible(p.palabras[1]);
        const QKeySequence k = QKeySequence::fromString(p.palabras[2], QKeySequence::PortableText);
        if (k.count() != 1 || k[0].key() == Qt::Key_unknown)
            throw Fallo{QString("\"%1\" is not the name of a key").arg(p.palabras[2])};
        QWidget* foco = f.focusWidget();
        if (!foco || !foco->isVisibleTo(&f)) foco = &f;
        QTest::keyClick(foco, k[0].key(), k[0].keyboardModifiers());
    }

    void responder(const Paso& p) {
        argumentos(p, 1, 2);
        auto a = forms::answerFromName(p.palabras[1]);
        if (!a) throw Fallo{"answer takes OK, Yes, No or Cancel"};
        std::optional<QString> texto;
        if (p.palabras.size() > 2) texto = forms::normalizeLines(p.palabras[2]);
        respuestas_.push_back({*a, texto, p.linea});
    }

    void pickEn(const Paso& p) {
        argumentos(p, 2, 2);
        picks_pendientes_.push_back(
            {PickEsperado::Entidad, numero(p.palabras[1]), numero(p.palabras[2]), p.linea});
    }
    void pickPunto(const Paso& p) {
        argumentos(p, 2, 2);
        picks_pendientes_.push_back(
            {PickEsperado::Punto, numero(p.palabras[1]), numero(p.palabras[2]), p.linea});
    }
    void pickCancelar(const Paso& p) {
        argumentos(p, 0, 0);
        picks_pendientes_.push_back({PickEsperado::Cancelar, 0, 0, p.linea});
    }

    void esperarEstado(const Paso& p) {
        argumentos(p, 1, 1);
        const QString& nombre = p.palabras[1];
        if (!forms::registry().registrado(nombre)) throw Fallo{QString("there is no form %1").arg(nombre)};
        const QString quiere = p.palabras[0].mid(QString("expect-").size());
        if (ventanasReales() && (quiere == "minimized" || quiere == "normal")) {
            // What the window manager made of the window, once it holds.
            esperarVentana(nombre, quiere == "minimized");
            return;
        }
        const QString estado = estadoForma(nombre);
        const bool ok = quiere == estado || (quiere == "visible" && estado == "minimized") ||
                        (quiere == "normal" && estado == "visible");
        if (!ok) throw Fallo{QString("form %1 is %2").arg(nombre, estado)};
    }

    static QString estadoForma(const QString& nombre) {
        forms::Form* f = forms::registry().loaded(nombre);
        return !f                                                  ? "unloaded"
               : !f->isVisible()                                   ? "hidden"
               : f->WindowState() == forms::WindowState::Minimized ? "minimized"
                                                                   : "visible";
    }

    // ------------------------------------------------ a real window system
    //
    // Under a window manager (QT_QPA_PLATFORM=xcb) a form's state is what
    // the window manager wrote on its window (WM_STATE), which may differ
    // from what the program asked. expect-minimized and expect-normal wait
    // for it, up to kEsperaVentana, and then for it to hold kFirmeza without
    // a change, so that a late restore (a queued activation, a repeated
    // request) fails the step instead of passing unseen.

    static constexpr int kEsperaVentana = 15000;  // ms
    static constexpr int kFirmeza = 400;          // ms

    // The wait for a window to settle: whether what is seen has held
    // kFirmeza without a break, and whether kEsperaVentana is over.
    class Firmeza {
    public:
        Firmeza() { reloj_.start(); }
        // What is seen now is what is waited for (OK), or not: true once
        // it has held kFirmeza; a break starts the count again.
        bool sostiene(bool ok) {
            if (!ok) {
                desde_ = -1;
                return false;
            }
            if (desde_ < 0) desde_ = reloj_.elapsed();
            return reloj_.elapsed() - desde_ >= kFirmeza;
        }
        bool agotada() const { return reloj_.elapsed() > kEsperaVentana; }

    private:
        QElapsedTimer reloj_;
        qint64 desde_ = -1;
    };

    static bool ventanasReales() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    // "Iconic", "Normal", or empty for a window the window manager does not
    // hold (withdrawn).
    static QString estadoX(forms::Form& f) {
        QProcess xprop;
        xprop.start("xprop", {"-id", QString::number(f.winId()), "WM_STATE"});
        if (!xprop.waitForFinished(5000)) return {};
        const QString out = QString::fromUtf8(xprop.readAllStandardOutput());
        if (out.contains("window state: Iconic")) return "Iconic";
        if (out.contains("window state: Normal")) return "Normal";
        return {};
    }

    void esperarVentana(const QString& nombre, bool minimizada) {
        const QString quiere = minimizada ? "Iconic" : "Normal";
        Firmeza firmeza;
        QString visto;
        // The step pump is held while the window settles (see bomba).
        condicion_ = [=, this]() mutable -> std::optional<QString> {
            forms::Form* f = forms::registry().loaded(nombre);
            const bool qt =
                f && f->isVisible() && (f->WindowState() == forms::WindowState::Minimized) == minimizada;
            visto = f ? (f->isVisible() ? estadoX(*f) : "hidden") : "unloaded";
            if (firmeza.sostiene(qt && visto == quiere)) return std::nullopt;
            if (firmeza.agotada())
                return QString("after %1 s the window manager shows form %2 as %3 (the program: %4)")
                    .arg(kEsperaVentana / 1000)
                    .arg(nombre, visto.isEmpty() ? "withdrawn" : visto, estadoForma(nombre));
            return QString();
        };
    }

    // expect-no-control-box FORM: the form offers no window menu, minimise,
    // maximise or close. Offscreen, what the program asks of the window
    // system. Under a window manager, what the window asks in its Motif
    // hints, and the actions the manager allows once it holds the window
    // (managers list close there whether or not they draw its button).
    void sinCajaDeControl(const Paso& p) {
        argumentos(p, 1, 1);
        const QString nombre = p.palabras[1];
        forms::Form& f = formaVisible(nombre);
        if (!ventanasReales()) {
            const Qt::WindowFlags botones = Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                            Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
            if (!(f.windowFlags() & Qt::CustomizeWindowHint) || (f.windowFlags() & botones))
                throw Fallo{QString("form %1 asks for a control box").arg(nombre)};
            return;
        }
        QElapsedTimer reloj;
        reloj.start();
        condicion_ = [=, this]() -> std::optional<QString> {
            forms::Form* g = forms::registry().loaded(nombre);
            if (!g || !g->isVisible()) return QString("form %1 is no longer shown").arg(nombre);
            QProcess xprop;
            xprop.start("xprop",
                        {"-id", QString::number(g->winId()), "_MOTIF_WM_HINTS", "_NET_WM_ALLOWED_ACTIONS"});
            xprop.waitForFinished(5000);
            const QString out = QString::fromUtf8(xprop.readAllStandardOutput());
            QStringList sobran;
            // flags, functions, decorations: functions given and none of all
            // (0x1), minimise (0x8), maximise (0x10) or close (0x20);
            // decorations given and no menu (0x10), minimise (0x20) or
            // maximise (0x40).
            const QRegularExpression motif("_MOTIF_WM_HINTS\\(_MOTIF_WM_HINTS\\) = (\\w+), (\\w+), (\\w+)");
            const QRegularExpressionMatch m = motif.match(out);
            const auto valor = [&m](int i) { return m.captured(i).toUInt(nullptr, 0); };
            if (!m.hasMatch() || (valor(1) & 3u) != 3u || (valor(2) & 0x39u) || (valor(3) & 0x70u))
                sobran << "Motif hints " + (m.hasMatch() ? m.captured(0).section('=', 1).trimmed() : "none");
            for (const char* accion :
                 {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
                if (out.contains(accion)) sobran << accion;
            // The manager writes its list once it holds the window.
            if (out.contains("_NET_WM_ACTION_MOVE") && sobran.isEmpty()) return std::nullopt;
            if (reloj.elapsed() > kEsperaVentana)
                return QString("after %1 s form %2 has: %3")
                    .arg(kEsperaVentana / 1000)
                    .arg(nombre, sobran.isEmpty() ? out.trimmed() : sobran.join(", "));
            return QString();
        };
    }

    // The user restores a minimised form through the window manager (a task
    // bar, a window list); offscreen, the platform reports it restored.
    void restaurar(const Paso& p) {
        argumentos(p, 1, 1);
        forms::Form& f = formaVisible(p.palabras[1]);
        if (ventanasReales()) {
            QProcess::execute("xdotool", {"windowactivate", QString::number(f.winId())});
            esperarVentana(p.palabras[1], false);
            return;
        }
        // What the platform's report does to the form, past the form layer.
        f.setWindowState(f.windowState() & ~Qt::WindowMinimized);
        QCoreApplication::processEvents();
    }

    // screen WIDTHxHEIGHT: the screen is that size (offscreen, the first
    // step makes it so, see main.cpp; on a real display, the display's).
    void pantalla(const Paso& p) {
        argumentos(p, 1, 1);
        const auto quiere = leerTamano(p.palabras[1]);
        if (!quiere) throw Fallo{"screen takes WIDTHxHEIGHT"};
        const QScreen* s = QGuiApplication::primaryScreen();
        const QSize hay = s ? s->geometry().size() : QSize();
        if (hay != *quiere) throw Fallo{QString("the screen is %1x%2").arg(hay.width()).arg(hay.height())};
    }

    // expect-reachable FORM CONTROL: the user can bring CONTROL into sight
    // and work on it: scrolled into view on the pages it lies on, the whole
    // control lies inside the form and inside the part of each page shown,
    // and the form's window, frame and all, lies on the screen's available
    // area. Under a window manager, once it has placed the window.
    void esperarAlAlcance(const Paso& p) {
        argumentos(p, 2, 2);
        const QString nombre = p.palabras[1], control = p.palabras[2];
        forms::Form& f = formaVisible(nombre);
        forms::scrollIntoView(controlUsable(f, control));
        const auto falta = [=, this]() -> QString {
            forms::Form* g = forms::registry().loaded(nombre);
            if (!g || !g->isVisible()) return QString("form %1 is no longer shown").arg(nombre);
            QWidget* c = this->control(*g, control);
            const QRect r(c->mapTo(g, QPoint(0, 0)), c->size());
            if (!g->rect().contains(r))
                return QString("%1 lies at %2,%3 %4x%5, outside the form's %6x%7")
                    .arg(control)
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .arg(g->width())
                    .arg(g->height());
            for (QWidget* w = c->parentWidget(); w && w != g; w = w->parentWidget()) {
                auto* area = qobject_cast<QScrollArea*>(w);
                if (!area) continue;
                const QRect vista(area->viewport()->mapTo(g, QPoint(0, 0)), area->viewport()->size());
                if (!vista.contains(r))
                    return QString("%1 cannot be scrolled into sight on %2").arg(control, area->objectName());
            }
            const QScreen* s = g->screen();
            const QRect pantalla = s ? s->availableGeometry() : QRect();
            const QRect marco = g->frameGeometry();
            if (!pantalla.contains(marco))
                return QString("the form's window lies at %1,%2 %3x%4, beyond the screen's %5,%6 %7x%8")
                    .arg(marco.x())
                    .arg(marco.y())
                    .arg(marco.width())
                    .arg(marco.height())
                    .arg(pantalla.x())
                    .arg(pantalla.y())
                    .arg(pantalla.width())
                    .arg(pantalla.height());
            return {};
        };
        if (!ventanasReales()) {
            if (const QString f = falta(); !f.isEmpty()) throw Fallo{f};
            return;
        }
        // The window manager may still be placing the window.
        QElapsedTimer reloj;
        reloj.start();
        condicion_ = [=]() -> std::optional<QString> {
            const QString f = falta();
            if (f.isEmpty()) return std::nullopt;
            if (reloj.elapsed() > kEsperaVentana) return f;
            return QString();
        };
    }

    void esperarTexto(const Paso& p) {
        argumentos(p, 3, 3);
        forms::Form& f = formaCargada(p.palabras[1]);
        const QString t = forms::controlText(control(f, p.palabras[2]));
        if (t != p.palabras[3]) throw Fallo{QString("%1 shows \"%2\"").arg(p.palabras[2], escapar(t))};
    }

    void esperarTitulo(const Paso& p) {
        argumentos(p, 2, 2);
        forms::Form& f = formaCargada(p.palabras[1]);
        if (f.Caption() != p.palabras[2]) throw Fallo{QString("the caption is \"%1\"").arg(f.Caption())};
    }

    // expect-entities N [LAYER [KIND]]: how many entities the drawing holds,
    // or those on LAYER (names without case), or of object name KIND there.
    void esperarEntidades(const Paso& p) {
        argumentos(p, 1, 3);
        const int n = static_cast<int>(numero(p.palabras[1]));
        const std::string capa = p.palabras.size() > 2 ? p.palabras[2].toStdString() : std::string();
        const std::string tipo = p.palabras.size() > 3 ? p.palabras[3].toStdString() : std::string();
        int hay = 0;
        for (const auto& e : programa_->dibujo().ModelSpace()) {
            if (!capa.empty() &&
                QString::fromStdString(e->Layer()).compare(p.palabras[2], Qt::CaseInsensitive) != 0)
                continue;
            if (!tipo.empty() && e->ObjectName() != tipo) continue;
            ++hay;
        }
        if (hay != n) throw Fallo{QString("the drawing holds %1 such entities").arg(hay)};
    }

    // The next address the program asked the shell to open, in order.
    void esperarAbierto(const Paso& p) {
        argumentos(p, 1, 1);
        if (abiertos_.empty()) throw Fallo{"nothing was opened"};
        const QString abierto = abiertos_.front();
        abiertos_.pop_front();
        if (abierto != p.palabras[1]) throw Fallo{QString("the program opened \"%1\"").arg(abierto)};
    }

    // Whether the program was ended ("SALIR" or the start menu's close box
    // with the question about unsaved work answered).
    void esperarFin(const Paso& p) {
        argumentos(p, 0, 0);
        const bool quiere = p.palabras[0] == "expect-ended";
        if (programaTerminado_ != quiere)
            throw Fallo{programaTerminado_ ? "the program has ended" : "the program is still running"};
    }

    // The user closes the drawing window (its close box, Alt+F4, "Salir" in
    // its menu): the program ends as the window decides (see terminar).
    void cerrarDibujo(const Paso& p) {
        argumentos(p, 0, 0);
        ventana().close();
    }

    // Whether the drawing has changes not saved (what the window's title
    // marks with "*" and the program's end asks about).
    void esperarGuardado(const Paso& p) {
        argumentos(p, 0, 0);
        const bool quiere = p.palabras[0] == "expect-saved";
        if (programa_->dibujo().Saved() != quiere)
            throw Fallo{quiere ? "the drawing has unsaved changes" : "the drawing has no unsaved changes"};
    }

    // ------------------------------------------------ where forms stand
    //
    // A form's place is the top left corner of the form on the screen (its
    // client area, inside the window's frame: the frame Qt reports may lag
    // behind a window mapped again). Under a window manager the place is
    // read once the window is on the screen and has held it kFirmeza.

    // move FORM X Y: the form is moved there, as the user drags it.
    void mover(const Paso& p) {
        argumentos(p, 3, 3);
        forms::Form& f = formaVisible(p.palabras[1]);
        const QPoint a(static_cast<int>(numero(p.palabras[2])), static_cast<int>(numero(p.palabras[3])));
        f.setGeometry(QRect(a, f.size()));
        if (ventanasReales()) esperarEnLugar(p.palabras[1], a);
    }

    // note-place FORM: remembers where FORM stands now, for expect-place.
    void anotarLugar(const Paso& p) {
        argumentos(p, 1, 1);
        const QString nombre = p.palabras[1];
        formaVisible(nombre);
        if (!ventanasReales()) {
            lugares_[nombre] = formaVisible(nombre).geometry().topLeft();
            return;
        }
        esperarEnLugar(nombre, std::nullopt);
    }

    // expect-place FORM [X Y]: FORM stands at X, Y, or where note-place saw it.
    void esperarLugar(const Paso& p) {
        if (p.palabras.size() != 2) argumentos(p, 3, 3);
        const QString nombre = p.palabras[1];
        QPoint quiere;
        if (p.palabras.size() == 4) {
            quiere = QPoint(static_cast<int>(numero(p.palabras[2])), static_cast<int>(numero(p.palabras[3])));
        } else {
            auto it = lugares_.find(nombre);
            if (it == lugares_.end()) throw Fallo{QString("no place of %1 was noted").arg(nombre)};
            quiere = it->second;
        }
        forms::Form& f = formaVisible(nombre);
        if (!ventanasReales()) {
            const QPoint esta = f.geometry().topLeft();
            if (esta != quiere)
                throw Fallo{QString("form %1 stands at %2, %3").arg(nombre).arg(esta.x()).arg(esta.y())};
            return;
        }
        esperarEnLugar(nombre, quiere);
    }

    // Under a window manager: waits until FORM is on the screen and holds
    // its place (at QUIERE, when given; noted, when not).
    void esperarEnLugar(const QString& nombre, std::optional<QPoint> quiere) {
        Firmeza firmeza;
        QPoint visto;
        condicion_ = [=, this]() mutable -> std::optional<QString> {
            forms::Form* f = forms::registry().loaded(nombre);
            if (!f || !f->isVisible()) return QString("form %1 is no longer shown").arg(nombre);
            const bool expuesta = f->windowHandle() && f->windowHandle()->isExposed();
            // A move starts the count again.
            const bool quieta = f->geometry().topLeft() == visto;
            visto = f->geometry().topLeft();
            if (firmeza.sostiene(quieta && expuesta && (!quiere || visto == *quiere))) {
                if (!quiere) lugares_[nombre] = visto;
                return std::nullopt;
            }
            if (firmeza.agotada())
                return QString("after %1 s form %2 stands at %3, %4")
                    .arg(kEsperaVentana / 1000)
                    .arg(nombre)
                    .arg(visto.x())
                    .arg(visto.y());
            return QString();
        };
    }

    void nadaPendiente(const Paso& p) {
        argumentos(p, 0, 0);
        QStringList quedan;
        for (const Respuesta& r : respuestas_) quedan << QString("answer at line %1").arg(r.linea);
        for (const PickEsperado& k : picks_pendientes_) quedan << QString("pick at line %1").arg(k.linea);
        if (!quedan.isEmpty()) throw Fallo{"not used: " + quedan.join(", ")};
    }

    void guardar(const Paso& p) {
        argumentos(p, 1, 1);
        const QString ruta = rutaSalida(p.palabras[1]);
        QFile::remove(ruta);
        auto previo = ventana().askFileName;
        ventana().askFileName = [ruta](view::DrawingWindow::FileQuestion) { return ruta; };
        ventana().saveAsAction()->trigger();
        ventana().askFileName = previo;
        if (terminado_) return;
        if (!QFileInfo::exists(ruta)) throw Fallo{"the drawing was not saved"};
        ultimoGuardado_ = ruta;
        if (a_.auditor.isEmpty()) return;
        // The audit is waited for however long it takes: on a loaded machine
        // a large drawing's audit took over a minute, and a deadline here
        // failed runs whose drawing was sound. A hung audit is the test
        // runner's timeout to catch.
        QProcess audit;
        audit.start(a_.python, {a_.auditor, ruta});
        if (!audit.waitForFinished(-1))
            throw Fallo{QString("the audit could not be run: %1").arg(audit.errorString())};
        if (audit.exitStatus() != QProcess::NormalExit || audit.exitCode() != 0)
            throw Fallo{QString("the saved drawing fails its audit: %1%2")
                            .arg(QString::fromUtf8(audit.readAllStandardOutput()).trimmed(),
                                 QString::fromUtf8(audit.readAllStandardError()).trimmed())};
    }

    // expect-summary GOLDEN.txt: the drawing last saved, read back, has the
    // summary kept in GOLDEN (tests/support/resumen.h).
    void esperarResumen(const Paso& p) {
        argumentos(p, 1, 1);
        if (ultimoGuardado_.isEmpty()) throw Fallo{"expect-summary needs a save before it"};
        std::string resumen;
        try {
            resumen = soporte::resumirArchivo(ultimoGuardado_.toStdString());
        } catch (const std::exception& e) {
            throw Fallo{QString("the saved drawing cannot be read back: %1").arg(e.what())};
        }
        const std::string diferencia =
            soporte::compararConResumen(resumen, rutaEntrada(p.palabras[1]).toStdString());
        if (!diferencia.empty())
            throw Fallo{
                QString("the drawing differs from its summary: %1").arg(QString::fromStdString(diferencia))};
    }

    void foto(const Paso& p) {
        argumentos(p, 1, 1);
        if (!view::savePng(programa_->dibujo(), rutaSalida(p.palabras[1])))
            throw Fallo{"the image could not be written"};
    }

    // The whole screen as the user sees it (on a real display: the windows
    // with the window manager's frames).
    void pantallazo(const Paso& p) {
        argumentos(p, 1, 1);
        QCoreApplication::processEvents();
        QScreen* pantalla = QGuiApplication::primaryScreen();
        if (!pantalla || !pantalla->grabWindow(0).save(rutaSalida(p.palabras[1])))
            throw Fallo{"the screen could not be written"};
    }

    // Timers queued by this run die with it.
    QObject contexto_;
    const std::vector<Paso>& pasos_;
    Ajustes a_;
    PicksGuionizados picks_;
    std::unique_ptr<programa::Programa> programa_;
    QString ultimoGuardado_;
    std::deque<Respuesta> respuestas_;
    std::deque<PickEsperado> picks_pendientes_;
    std::deque<QString> abiertos_;
    std::map<QString, QPoint> lugares_;  // note-place
    size_t siguiente_ = 0;
    // A step's condition still to be met before the next step (nullopt:
    // met; an empty text: not yet; a text: failed, and why).
    std::function<std::optional<QString>()> condicion_;
    const Paso* actual_ = nullptr;
    bool terminado_ = false;
    bool programaTerminado_ = false;
    Resultado resultado_;
};

std::optional<acad::PickedEntity> PicksGuionizados::PickEntity(acad::Document&, const std::string& prompt) {
    auto p = r_.siguientePick(PickEsperado::Entidad, prompt);
    if (!p || p->tipo == PickEsperado::Cancelar) return std::nullopt;
    view::DrawingView* v = r_.ventana().view();
    // Where the user clicks: the drawing point on the window as it is now.
    const QPointF d = v->transform().toDevice(QPointF(p->x, p->y));
    acad::EntityPtr e = v->entityNear(d);
    if (!e) {
        r_.fallar(QString("no entity at %1, %2 for the pick \"%3\" (queued at line %4)")
                      .arg(p->x)
                      .arg(p->y)
                      .arg(QString::fromStdString(prompt))
                      .arg(p->linea));
        return std::nullopt;
    }
    return acad::PickedEntity{e, {p->x, p->y, 0}};
}

std::optional<acad::Point> PicksGuionizados::PickPoint(acad::Document&, const std::string& prompt) {
    auto p = r_.siguientePick(PickEsperado::Punto, prompt);
    if (!p || p->tipo == PickEsperado::Cancelar) return std::nullopt;
    return acad::Point{p->x, p->y, 0};
}

}  // namespace

Resultado ejecutar(const std::vector<Paso>& pasos, const Ajustes& ajustes) {
    Reproductor r(pasos, ajustes);
    return r.correr();
}

}  // namespace escenario
