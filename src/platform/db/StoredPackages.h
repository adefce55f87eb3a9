#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

namespace erp::db {

class Session;

using StoredArgs = std::vector<QVariant>;
// A stored routine implemented in C++. It runs on the calling session (its connection, user, package state).
using StoredRoutine = std::function<QVariant(Session& session, const StoredArgs& args)>;

// The registry of stored packages: functions callable inside SQL and procedures callable from blocks,
// by qualified upper-case name ("TORQA.PKG_TORQA.GET_EMPRESA"). A name may be registered for several
// argument counts (overloads by arity).
class StoredPackages {
public:
    enum class Kind { Function, Procedure };

    static StoredPackages& instance();

    void registerFunction(const QString& name, int argCount, StoredRoutine routine);
    void registerProcedure(const QString& name, int argCount, StoredRoutine routine);

    bool isFunction(const QString& upperName) const;
    bool isProcedure(const QString& upperName) const;
    // The routine for this name and argument count; nullptr when none.
    const StoredRoutine* find(Kind kind, const QString& upperName, int argCount) const;
    std::vector<QString> functionNames() const;
    // How many function names are registered: a cheap sign that what was read of the names may be stale.
    size_t functionNameCount() const { return m_functions.size(); }
    // Removes the routine registered for exactly this name and argument count and hands it back (empty
    // when there was none), so that a stand-in can put the original back.
    StoredRoutine take(Kind kind, const QString& name, int argCount);

private:
    using Overloads = std::map<int, StoredRoutine>;
    std::map<QString, Overloads> m_functions;
    std::map<QString, Overloads> m_procedures;
};

} // namespace erp::db
