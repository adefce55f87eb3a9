/*
 * Makes a PostgreSQL base of its own name on the cluster in ERP_TEST_PG, installs the system
 * objects and drops the base on destruction. The constructor derives both URIs before it connects,
 * because its last step, open(), already reads m_server.
 */
#include "support/PgTestDatabase.h"

#include <QCoreApplication>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>

namespace erp::test {

namespace {
// Without keepUser the user is taken out of both places a URI can hold it, the query and the part
// before the host.
QString withBase(const QString& uri, const QString& base, bool keepUser) {
    QUrl url(uri);
    url.setPath(QLatin1Char('/') + base);
    if (!keepUser) {
        QUrlQuery q(url);
        q.removeAllQueryItems(QStringLiteral("user"));
        url.setQuery(q);
        url.setUserName({});
    }
    return url.toString();
}
} // namespace

PgTestDatabase::PgTestDatabase() {
    static std::atomic<int> next{0};
    m_admin = qEnvironmentVariable("ERP_TEST_PG");
    // Process 812 gets erp_test_812_0, then erp_test_812_1, so programs running side by side do
    // not collide.
    m_name = QStringLiteral("erp_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(next++);
    m_server = withBase(m_admin, m_name, true);
    m_loginServer = withBase(m_admin, m_name, false);
    auto admin = db::PostgresConnection::open(m_admin);
    // Process ids come round again, so a base of this name may remain from an earlier run.
    admin->executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    admin->executeNative(QStringLiteral("CREATE DATABASE %1").arg(m_name));
    open()->installSystemObjects();
}

PgTestDatabase::~PgTestDatabase() {
    try {
        db::PostgresConnection::open(m_admin)->executeNative(
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (...) {
        // a base left behind goes with the cluster
    }
}

std::unique_ptr<db::Session> PgTestDatabase::openSession(const QString& login, qint64 uid) const {
    db::Account account;
    account.login = login;
    account.userId = uid;
    return std::make_unique<db::Session>(open(), account);
}

} // namespace erp::test
