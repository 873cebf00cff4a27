#include "platform/forms/idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>

namespace forms {

namespace {

// Qt's Spanish calls a file "fichero" (its file dialog: "Nombre de fichero:",
// "El fichero ... ya existe"); the program says "archivo". One word for
// files across the program's windows.
class TraduccionQt : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        QString t = QTranslator::translate(context, source, disambiguation, n);
        if (t.isEmpty()) return t;  // not translated here: Qt looks elsewhere
        static const QRegularExpression fichero(QStringLiteral("\\b([Ff])ichero(s?)\\b"));
        QString out;
        qsizetype desde = 0;
        for (auto it = fichero.globalMatch(t); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += t.mid(desde, m.capturedStart() - desde);
            out += (m.captured(1) == QLatin1String("F") ? QStringLiteral("Archivo")
                                                        : QStringLiteral("archivo")) +
                   m.captured(2);
            desde = m.capturedEnd();
        }
        return out + t.mid(desde);
    }
};

}  // namespace

bool instalarTraduccionesQt() {
    // Gone with the application that owned it (tests make several).
    static QPointer<QTranslator> instalado;
    if (instalado) return true;
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    auto* t = new TraduccionQt(app);
    if (!t->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    instalado = t;
    return true;
}

}  // namespace forms
