// Saving a file so that a save that returns is on the disk, a save that fails
// or is killed leaves the old file whole and nothing else behind, and the
// file keeps what it was (permissions, group and owner, extended attributes,
// its other names). POSIX and Linux system calls (O_TMPFILE, linkat, renameat, fsync,
// extended attributes).
#pragma once

#include <functional>
#include <string>

namespace acad::files {

// Saves PATH with the bytes WRITE puts into the descriptor it is handed (a
// new file of no size, open to read and write, at offset 0; WRITE may throw
// std::system_error for a failed write). A symbolic link is followed by the
// system when the file is opened, a dangling one to the file it names; the
// link stays a link. Throws acad::Error, "No se puede guardar …: <reason>".
void save(const std::string& path, const std::function<void(int fd)>& write);

// The reason, in Spanish, for a save that failed with the system's ERR.
std::string reason(int err);

}  // namespace acad::files
