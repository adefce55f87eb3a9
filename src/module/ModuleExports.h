#pragma once
// The module's contract with its host: four functions exported by name with C linkage. The host
// calls them on its GUI thread: DBSync once, any number of Ex_F_OrdemCompra / Ex_F_Parametro,
// then LibExit before unloading. Errors of their own steps are not caught: they reach the host.
#include <cstdint>

extern "C" {
// `handle` is the host's open database session; the other two are unused.
using DBSyncProc = void (*)(std::uintptr_t first, std::uintptr_t handle, std::uintptr_t third);
// `modal` non-zero: shown modally and freed afterwards.
using ExFormProc = void (*)(std::uintptr_t first, std::uint8_t modal);
using LibExitProc = void (*)();
}

namespace erp::module {
inline constexpr const char* kModuleFile = "libcompragado.so";
inline constexpr const char* kDBSync = "DBSync";
inline constexpr const char* kExOrdemCompra = "Ex_F_OrdemCompra";
inline constexpr const char* kExParametro = "Ex_F_Parametro";
inline constexpr const char* kLibExit = "LibExit";
} // namespace erp::module
