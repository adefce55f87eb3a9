// Only in the shared library: loading runs the module's start-up, unloading frees what it owns.
#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "module/Library.h"

namespace {

__attribute__((constructor)) void carregaModulo() {
    try {
        ModuleLoad();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "compragado: start-up failed: %s\n", e.what());
    }
}

__attribute__((destructor)) void descarregaModulo() {
    // After the host's QApplication is gone the widgets cannot be freed any more; the process is ending.
    if (QCoreApplication::instance()) ModuleUnload();
}

} // namespace
