// Opening things with the desktop's default handler: a web address, a
// "mailto:" address, or a document of the program's folder.
// Tests replace the opener (OpenerScope) and record what was asked.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace shell {

// Opens ADDRESS ("https://...", "mailto:...", or a local path) with the
// desktop's default handler. Returns whether the desktop accepted it; the
// callers may ignore it (a link that cannot be opened does nothing).
bool abrir(const QString& address);
// Opens FILE_NAME (e.g. "ZENTARIKO.PDF") of the program's folder (the
// executable's folder).
bool abrirDocumento(const QString& fileName);

// The URL abrir() hands to the desktop for ADDRESS.
QUrl urlFor(const QString& address);
// The program's folder.
QString programFolder();

using Opener = std::function<bool(const QUrl&)>;

// Installs OPENER for its lifetime instead of the desktop's; restores after.
class OpenerScope {
public:
    explicit OpenerScope(Opener opener);
    ~OpenerScope();
    OpenerScope(const OpenerScope&) = delete;
    OpenerScope& operator=(const OpenerScope&) = delete;

private:
    Opener previous_;
};

}  // namespace shell
