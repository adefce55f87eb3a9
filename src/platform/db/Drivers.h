#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/db/Connection.h"

namespace erp::db {

// The database drivers by name. Each driver's folder registers its connection factory when the library
// loads; sessions open connections through here and never name an engine.
class Drivers {
public:
    using Factory = std::function<std::unique_ptr<Connection>(const QString& server)>;

    // Registers a driver; the first one registered is the default.
    static void add(const QString& name, Factory factory);
    // Opens a connection to `server` with the named driver; for an empty name, the driver a server given as
    // "<driver>://..." names ("postgresql://host/base"), else the default one.
    // Throws EDatabaseError for a name no driver has.
    static std::unique_ptr<Connection> open(const QString& name, const QString& server);
    static QStringList names();
};

} // namespace erp::db
