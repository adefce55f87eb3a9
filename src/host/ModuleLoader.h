#pragma once
// The module as a loaded shared library: its four exports, resolved by name.
#include <QString>

#include "module/ModuleExports.h"

namespace erp::host {

class ModuleLoader {
public:
    // Beside the program, else where the build tree made it.
    static QString locate();

    ModuleLoader() = default;
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // Loading runs the module's start-up. Throws std::runtime_error with the loader's reason.
    void load(const QString& path);
    // Calls LibExit (when not called yet), frees what Qt still has to delete, then unloads.
    void unload();
    bool loaded() const { return m_handle != nullptr; }
    // Whether the library is still mapped in the process (after an unload: it did not leave).
    static bool isResident(const QString& path);

    void DBSync(std::uintptr_t handle) const { m_dbSync(0, handle, 0); }
    void Ex_F_OrdemCompra(bool modal) const { m_exOrdemCompra(0, modal ? 1 : 0); }
    void Ex_F_Parametro(bool modal) const { m_exParametro(0, modal ? 1 : 0); }
    void LibExit();

private:
    void* m_handle = nullptr;
    DBSyncProc m_dbSync = nullptr;
    ExFormProc m_exOrdemCompra = nullptr;
    ExFormProc m_exParametro = nullptr;
    LibExitProc m_libExit = nullptr;
    bool m_exited = false;
};

} // namespace erp::host
