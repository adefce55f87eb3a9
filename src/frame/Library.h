#pragma once
// Where the host enters the module: the four exports, what runs when the module is loaded and
// unloaded, the session hand-over and the showing of a screen.
#include <QString>
#include <QStringList>
#include <functional>

#include "frame/ModuleExports.h"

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
// format. Unload: the application object and everything it still owns. The shared library runs
// them from its constructor and destructor; tests call them directly.
void ModuleLoad();
void ModuleUnload();

// The hand-over rows of torqa.torqa_session as "NAME=value" lines, in N_VALUE order; the rows are
// deleted afterwards. Runs on "Data_Base".
void LeParametrosSessao(QStringList& parametros);
// Modal: refused with a warning when the server's and the local clocks differ by more than three
// hours; the form is freed afterwards either way. Modeless: shown, kept until unload.
void ExibeFormulario(erp::ui::TForm* form, bool modal);

namespace erp::frame {

// Makes a screen through the application object and points its global instance at it before its
// creation handler runs (TApplication::CreateForm does both).
using ScreenFactory = std::function<ui::TForm*(ui::TApplication& application)>;

// The screens the exports open: "orders" (Ex_F_OrdemCompra) and "parameters" (Ex_F_Parametro).
// A null factory removes the screen.
void registerScreen(const QString& name, ScreenFactory factory);

} // namespace erp::frame
