#pragma once
// Where the host enters the module: the four exports, what runs when the module is loaded and
// unloaded, the session hand-over and the showing of a screen.
#include <QStringList>

#include "module/ModuleExports.h"

namespace erp::ui {
class TApplication;
class TForm;
} // namespace erp::ui

#define ERP_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

ERP_MODULE_EXPORT void DBSync(std::uintptr_t first, std::uintptr_t handle, std::uintptr_t third);
ERP_MODULE_EXPORT void Ex_F_OrdemCompra(std::uintptr_t first, std::uint8_t modal);
ERP_MODULE_EXPORT void Ex_F_Parametro(std::uintptr_t first, std::uint8_t modal);
ERP_MODULE_EXPORT void LibExit();

// Load: the module's application object, the hidden global forms, the data module, the short date
// format, the screens the exports open. Unload: the application object and everything it still owns,
// and the screens. The shared library runs them from its constructor and destructor; tests call them
// directly.
void ModuleLoad();
void ModuleUnload();

// The hand-over rows of torqa.torqa_session as "NAME=value" lines, in N_VALUE order; the rows are
// deleted afterwards. Runs on "Data_Base".
void LeParametrosSessao(QStringList& parametros);
// Modal: refused with a warning when the server's and the local clocks differ by more than three
// hours; the form is freed afterwards either way. Modeless: shown, kept until unload.
void ExibeFormulario(erp::ui::TForm* form, bool modal);
