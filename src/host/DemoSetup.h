#pragma once
// What the ERP's main program would have done before loading the module: a database, a logged-in
// user as the default session, the current company and the hand-over rows.
#include <QString>
#include <memory>

#include "platform/db/Session.h"

namespace erp::serial {
class LeitorSimulado;
}

namespace erp::host {

struct Settings {
    QString ownerPassword; // TORQA_OWNER_PASSWORD, "demo" by default
    QString demoPassword;  // TORQA_DEMO_PASSWORD, "demo" by default: every demo user's
    static Settings fromEnvironment();
};

// <the user's data folder>/demo.db
QString defaultDatabasePath();

// Creates the demo database at `path` when there is no file there (owner-only files in an owner-only
// folder); true when it did. An existing file, even an empty one, is never replaced. A
// "postgresql://..." address names an existing base, set up unless it has the ERP's schema already.
bool ensureDemoDatabase(const QString& path, const Settings& settings);

// Logs `user` in and makes the session the default one that host and module share.
std::unique_ptr<db::Session> login(const QString& path, const QString& user, const QString& password);

// The demo's bar-code reader on COM2 (the demo workstation's reader port): a simulated device whose port
// TORQA_SERIAL_COM2 names, unless the environment names a device already (then none). A system without
// pseudo-terminals gets none either; the reader's port then fails to open as a missing device does.
std::unique_ptr<serial::LeitorSimulado> startSimulatedReader();

// The rows the module reads and deletes in DBSync.
void writeHandOver(db::Session& session, int language, const QString& password);

} // namespace erp::host
