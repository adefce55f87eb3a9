/*
 * Maps the module's shared library into the process, resolves its exports to function pointers and
 * takes it out again. load must succeed before an export is called, because the wrappers in the
 * header use the pointers unchecked. m_handle marks the loaded state, and m_exited keeps LibExit
 * to one call per load.
 */
#include "host/ModuleLoader.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <stdexcept>

namespace erp::host {

QString ModuleLoader::locate() {
    const QString beside =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(module::kModuleFile);
    if (QFileInfo::exists(beside)) return beside;
    return QStringLiteral(TORQA_MODULE_BUILD_PATH);
}

ModuleLoader::~ModuleLoader() {
    try {
        unload();
    } catch (...) {
    }
}

void ModuleLoader::load(const QString& path) {
    if (m_handle) return;
    // RTLD_NOW binds the library's functions here, so an unresolved one fails the load instead of
    // a later call. RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
    m_handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) throw std::runtime_error(std::string("cannot load the module: ") + ::dlerror());
    auto resolve = [this](const char* name) {
        void* symbol = ::dlsym(m_handle, name);
        if (!symbol) {
            ::dlclose(m_handle);
            // Back to the unloaded state, so loaded() is false and load can be tried again.
            m_handle = nullptr;
            throw std::runtime_error(std::string("the module does not export ") + name);
        }
        return symbol;
    };
    m_dbSync = reinterpret_cast<DBSyncProc>(resolve(module::kDBSync));
    m_exOrdemCompra = reinterpret_cast<ExFormProc>(resolve(module::kExOrdemCompra));
    m_exParametro = reinterpret_cast<ExFormProc>(resolve(module::kExParametro));
    m_libExit = reinterpret_cast<LibExitProc>(resolve(module::kLibExit));
    m_exited = false;
}

void ModuleLoader::LibExit() {
    if (!m_handle || m_exited) return;
    // Set before the call: if LibExit throws, the next unload skips it and goes on to close the
    // library.
    m_exited = true;
    m_libExit();
}

void ModuleLoader::unload() {
    if (!m_handle) return;
    LibExit();
    // Objects of the module waiting for deferred deletion must go while its code is still mapped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ::dlclose(m_handle);
    m_handle = nullptr;
}

bool ModuleLoader::isResident(const QString& path) {
    // RTLD_NOLOAD returns a handle only when the library is already mapped. That handle counts as
    // one more reference, which the dlclose below gives back.
    void* h = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!h) return false;
    ::dlclose(h);
    return true;
}

} // namespace erp::host
