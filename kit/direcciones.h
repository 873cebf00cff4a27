// The maker's addresses that the menus open, kept in one place.
#pragma once

namespace direcciones {

inline constexpr const char* kWeb = "https://www.brexo.example/";
inline constexpr const char* kTextoWeb = "www.brexo.example";
inline constexpr const char* kSoporte = "https://www.brexo.example/soporte";
inline constexpr const char* kTextoSoporte = "www.brexo.example/soporte";
inline constexpr const char* kCorreoSoporte = "soporte@brexo.example";

}  // namespace direcciones
