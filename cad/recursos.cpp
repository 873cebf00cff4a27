/*
 * Joins acad::ResourceFolder and NOMBRE. For example, "/lin/a.lin" with folder "C:/p" gives
 * "C:/p/lin/a.lin", and an empty folder returns the name without its leading slashes.
 */
#include "cad/recursos.h"

#include "platform/acad/acad.h"

std::string rutaRecurso(const std::string& nombre) {
    const size_t desde = nombre.find_first_not_of("\\/");
    const std::string relativo = desde == std::string::npos ? std::string() : nombre.substr(desde);
    const std::string& carpeta = acad::ResourceFolder();
    if (carpeta.empty()) return relativo;
    return carpeta.back() == '/' ? carpeta + relativo : carpeta + "/" + relativo;
}
