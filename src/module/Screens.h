#pragma once
// The screens the exports open, by name: "orders" (Ex_F_OrdemCompra) and "parameters" (Ex_F_Parametro).
#include <QString>
#include <functional>

namespace erp::ui {
class TApplication;
class TForm;
} // namespace erp::ui

namespace erp::module {

// Makes a screen through the application object and points its global instance at it before its
// creation handler runs (TApplication::CreateForm does both).
using ScreenFactory = std::function<ui::TForm*(ui::TApplication& application)>;

// Replaces the screen's factory; a null factory removes the screen.
void registerScreen(const QString& name, ScreenFactory factory);
// Null when the screen is not registered.
const ScreenFactory* findScreen(const QString& name);

// Registers every screen the module has; loading the module does it. A new screen adds its line here.
void registerModuleScreens();
// Forgets them all; unloading the module does it.
void clearScreens();

} // namespace erp::module
