/*
 * Keeps one map from screen name to factory for the whole module. registerModuleScreens fills it,
 * findScreen reads it and clearScreens empties it.
 */
#include "module/Screens.h"

#include <map>

#include "platform/ui/Application.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/parameters/U_Parametro.h"

namespace erp::module {

namespace {

std::map<QString, ScreenFactory>& screens() {
    static std::map<QString, ScreenFactory> registry;
    return registry;
}

} // namespace

void registerScreen(const QString& name, ScreenFactory factory) {
    // An empty std::function counts as a removal, so the map never holds a factory that would
    // throw when called.
    if (factory)
        screens()[name] = std::move(factory);
    else
        screens().erase(name);
}

// The pointer goes into the map, so use it before that name is removed or clearScreens runs.
const ScreenFactory* findScreen(const QString& name) {
    const auto it = screens().find(name);
    return it == screens().end() ? nullptr : &it->second;
}

void registerModuleScreens() {
    registerScreen(QStringLiteral("orders"), [](ui::TApplication& app) -> ui::TForm* {
        return app.CreateForm<TF_OrdemCompra>(F_OrdemCompra);
    });
    registerScreen(QStringLiteral("parameters"), [](ui::TApplication& app) -> ui::TForm* {
        return app.CreateForm<TF_Parametro>(F_Parametro);
    });
}

void clearScreens() {
    screens().clear();
}

} // namespace erp::module
