#pragma once
#include <QString>
#include <memory>

#include "platform/db/Session.h"
#include "platform/db/postgresql/PostgresConnection.h"

namespace erp::test {

// A fresh PostgreSQL base per fixture on the throw-away cluster that ERP_TEST_PG names (an owner's URI,
// see scripts/pg-cluster.sh); dropped again at the end. Without ERP_TEST_PG the PostgreSQL cases skip.
class PgTestDatabase {
public:
    static bool available() { return !qEnvironmentVariableIsEmpty("ERP_TEST_PG"); }

    PgTestDatabase();
    ~PgTestDatabase();
    PgTestDatabase(const PgTestDatabase&) = delete;
    PgTestDatabase& operator=(const PgTestDatabase&) = delete;

    // The base as the owner reaches it, and as an account signs in (no user in the URI).
    QString server() const { return m_server; }
    QString loginServer() const { return m_loginServer; }
    QString name() const { return m_name; }

    std::unique_ptr<db::PostgresConnection> open() const { return db::PostgresConnection::open(m_server); }
    // A session of the owner under the given login, as the set-up and the tests use it.
    std::unique_ptr<db::Session> openSession(const QString& login = QStringLiteral("TESTE"),
                                             qint64 uid = 101) const;

private:
    QString m_admin, m_server, m_loginServer, m_name;
};

} // namespace erp::test

// Skips the current test when no cluster is named.
#define SKIP_WITHOUT_PG()                                                                                    \
    do {                                                                                                     \
        if (!::erp::test::PgTestDatabase::available())                                                       \
            GTEST_SKIP() << "ERP_TEST_PG not set (scripts/pg-cluster.sh start)";                             \
    } while (0)
