#include "platform/forms/idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace forms {

bool instalarTraduccionesQt() {
    // Gone with the application that owned it (tests make several).
    static QPointer<QTranslator> instalado;
    if (instalado) return true;
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    auto* t = new QTranslator(app);
    if (!t->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    instalado = t;
    return true;
}

}  // namespace forms
