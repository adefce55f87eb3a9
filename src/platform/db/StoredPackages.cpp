/*
 * Holds C++ routines in two maps, one per kind, each keyed first by name and then by argument
 * count. Registering and taking upper-case the name, while isFunction, isProcedure and find
 * compare it as given, so their callers must pass upper case.
 */
#include "platform/db/StoredPackages.h"

namespace erp::db {

StoredPackages& StoredPackages::instance() {
    static StoredPackages registry;
    return registry;
}

// Registering the same name and count again replaces the earlier routine.
void StoredPackages::registerFunction(const QString& name, int argCount, StoredRoutine routine) {
    m_functions[name.toUpper()][argCount] = std::move(routine);
}

void StoredPackages::registerProcedure(const QString& name, int argCount, StoredRoutine routine) {
    m_procedures[name.toUpper()][argCount] = std::move(routine);
}

bool StoredPackages::isFunction(const QString& upperName) const {
    return m_functions.count(upperName) > 0;
}
bool StoredPackages::isProcedure(const QString& upperName) const {
    return m_procedures.count(upperName) > 0;
}

const StoredRoutine* StoredPackages::find(Kind kind, const QString& upperName, int argCount) const {
    const auto& map = kind == Kind::Function ? m_functions : m_procedures;
    auto it = map.find(upperName);
    if (it == map.end()) return nullptr;
    auto o = it->second.find(argCount);
    // An exact count wins over the variadic entry: with 2 and -1 registered, 2 arguments get the
    // first and 3 get the second.
    if (o != it->second.end()) return &o->second;
    auto any = it->second.find(-1); // variadic
    return any != it->second.end() ? &any->second : nullptr;
}

StoredRoutine StoredPackages::take(Kind kind, const QString& name, int argCount) {
    auto& map = kind == Kind::Function ? m_functions : m_procedures;
    const auto it = map.find(name.toUpper());
    if (it == map.end()) return {};
    const auto o = it->second.find(argCount);
    if (o == it->second.end()) return {};
    StoredRoutine routine = std::move(o->second);
    it->second.erase(o);
    // A name left without overloads must go too, or isFunction and functionNameCount would still
    // count it.
    if (it->second.empty()) map.erase(it);
    return routine;
}

std::vector<QString> StoredPackages::functionNames() const {
    std::vector<QString> names;
    for (const auto& [name, _] : m_functions)
        names.push_back(name);
    return names;
}

} // namespace erp::db
