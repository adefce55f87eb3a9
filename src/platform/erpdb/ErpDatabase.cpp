#include "platform/erpdb/ErpDatabase.h"

#include "platform/db/postgresql/PostgresConnection.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/Area.h"
#include "platform/erpdb/Catalogue.h"

#include <QSet>

#include "platform/db/DbError.h"

namespace erp::erpdb {

void registerStoredPackages() {
    static const bool once = [] {
        for (const Area& area : areas())
            if (area.registerPackages) area.registerPackages();
        return true;
    }();
    (void)once;
}

std::unique_ptr<db::SqliteConnection> createErpDatabase(const QString& path, const QString& ownerPassword) {
    registerStoredPackages();
    auto connection = db::SqliteConnection::open(path, db::SqliteConnection::OpenMode::Create);
    Catalogue::instance().createAll(*connection);
    connection->createAccount(QString::fromLatin1(kOwner), ownerPassword, 1, QVariant());
    return connection;
}

std::unique_ptr<db::PostgresConnection> createErpDatabasePostgres(const QString& server,
                                                                  const QString& ownerPassword) {
    registerStoredPackages();
    auto connection = db::PostgresConnection::open(server);
    connection->installSystemObjects();
    Catalogue::instance().createAll(*connection);
    connection->createAccount(QString::fromLatin1(kOwner), ownerPassword, 1, QVariant());
    return connection;
}

QString missingFromSchema(db::Session& session) {
    for (const TableDecl& table : Catalogue::instance().tables()) {
        db::ResultSet rs;
        try {
            session.execute(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table.qualified()), {}, &rs);
        } catch (const db::EDatabaseError& e) {
            if (e.Message().contains(QLatin1String("ORA-00942")) ||
                e.Message().contains(QLatin1String("no such table")))
                return table.qualified();
            continue; // not the session's to read
        }
        QSet<QString> present;
        for (const auto& c : rs.columns)
            present << c.name.toUpper();
        for (const ColumnDecl& c : table.columns)
            if (!present.contains(c.name.toUpper())) return table.qualified() + QLatin1Char('.') + c.name;
    }
    return {};
}

std::unique_ptr<db::Session> trustedSession(std::unique_ptr<db::Connection> connection, const QString& login,
                                            qint64 userId) {
    registerStoredPackages();
    db::Account account;
    account.login = login.toUpper();
    account.userId = userId;
    return std::make_unique<db::Session>(std::move(connection), account);
}

} // namespace erp::erpdb
