/*
 * Keeps a process-wide, mutex-guarded list of named connection factories and opens connections
 * through them. Registration order matters, because the first entry serves as the default. Names
 * are compared without regard to case.
 */
#include "platform/db/Drivers.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/db/DbError.h"

namespace erp::db {

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<std::pair<QString, Drivers::Factory>> drivers;
};
Registry& registry() {
    // Built on first use, so a driver can register during static initialisation, whatever the
    // order.
    static Registry r;
    return r;
}
} // namespace

void Drivers::add(const QString& name, Factory factory) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto& [n, f] : r.drivers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            // Replacing in place keeps the driver's position, and with it the default.
            f = std::move(factory);
            return;
        }
    r.drivers.emplace_back(name, std::move(factory));
}

std::unique_ptr<Connection> Drivers::open(const QString& name, const QString& server) {
    Factory factory;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        // Without a name, a server given as "<driver>://..." names its driver; anything else is the
        // default's.
        const QString wanted = !name.isEmpty() ? name
                               : server.contains(QLatin1String("://"))
                                   ? server.section(QLatin1Char(':'), 0, 0)
                                   : QString();
        for (const auto& [n, f] : r.drivers)
            if (n.compare(wanted, Qt::CaseInsensitive) == 0) {
                // Copied so that the factory runs after the lock is released; a slow connection
                // does not block other callers.
                factory = f;
                break;
            }
        // Also reached when the server's "<driver>://" prefix matches no registered driver.
        if (!factory && name.isEmpty() && !r.drivers.empty()) factory = r.drivers.front().second;
    }
    if (!factory) throw EDatabaseError(QStringLiteral("Driver de banco de dados desconhecido: %1").arg(name));
    return factory(server);
}

QStringList Drivers::names() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    QStringList out;
    for (const auto& d : r.drivers)
        out << d.first;
    return out;
}

} // namespace erp::db
