#include "platform/shell/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace shell {

static Opener& currentOpener() {
    static Opener o;
    return o;
}

QString programFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QUrl urlFor(const QString& address) {
    const QString a = address.trimmed();
    // An address with a scheme ("https:", "mailto:") goes as it is; anything
    // else is a file path. One-letter schemes are drive letters, not schemes.
    const QUrl u(a, QUrl::TolerantMode);
    if (u.isValid() && u.scheme().size() > 1) return u;
    return QUrl::fromLocalFile(QFileInfo(a).absoluteFilePath());
}

bool abrir(const QString& address) {
    if (address.trimmed().isEmpty()) return false;
    const QUrl url = urlFor(address);
    if (const Opener& o = currentOpener()) return o(url);
    return QDesktopServices::openUrl(url);
}

bool abrirDocumento(const QString& fileName) {
    QString name = fileName;
    while (name.startsWith('\\') || name.startsWith('/')) name.remove(0, 1);
    return abrir(QDir(programFolder()).filePath(name));
}

OpenerScope::OpenerScope(Opener opener) : previous_(std::move(currentOpener())) {
    currentOpener() = std::move(opener);
}

OpenerScope::~OpenerScope() { currentOpener() = std::move(previous_); }

}  // namespace shell
