/*
 * Holds the registered factories in function-local statics, built on first use, so a registration
 * made during static initialisation already finds its container.
 */
#include "payables/detail/TituloDetalheGanchos.h"

#include <map>

namespace erp::payables {

namespace {
std::map<AbaTitulo, FabricaAbaTitulo>& abas() {
    static std::map<AbaTitulo, FabricaAbaTitulo> registro;
    return registro;
}
FabricaEditorModalidade& editor() {
    static FabricaEditorModalidade fabrica;
    return fabrica;
}
} // namespace

// Registering a tab again replaces its factory, and an empty factory removes the entry, so a
// lookup never yields a function that cannot be called.
void registraAbaTitulo(AbaTitulo aba, FabricaAbaTitulo fabrica) {
    if (fabrica)
        abas()[aba] = std::move(fabrica);
    else
        abas().erase(aba);
}

// The pointer refers into the registry and dies when the tab is unregistered or the hooks are
// cleared.
const FabricaAbaTitulo* fabricaAbaTitulo(AbaTitulo aba) {
    const auto it = abas().find(aba);
    return it == abas().end() ? nullptr : &it->second;
}

void registraEditorModalidade(FabricaEditorModalidade fabrica) {
    editor() = std::move(fabrica);
}

const FabricaEditorModalidade* fabricaEditorModalidade() {
    return editor() ? &editor() : nullptr;
}

void limpaGanchosTitulo() {
    abas().clear();
    editor() = nullptr;
}

} // namespace erp::payables
