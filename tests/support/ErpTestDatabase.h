#pragma once
#include "support/QtPrinters.h"
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Session.h"

namespace erp::test {

// A fresh ERP database per test: a copy of a schema built once per process, with a few named rows
// (companies 1 and 2, users TORQA, TESTE and OUTRO, entities 1 to 3, the configuration row). The session
// of TESTE is the default session and "Data_Base" is attached to it. With ERP_TEST_DRIVER=postgresql the
// copy is a base on the cluster ERP_TEST_PG names, created from a template base built once per process.
class ErpTestDatabase {
public:
    static constexpr const char* kUser = "TESTE";
    static constexpr const char* kPassword = "segredo";
    // The schema owner's (TORQA), a role of the whole cluster on PostgreSQL.
    static constexpr const char* kOwnerPassword = "torqa";

    ErpTestDatabase();
    ~ErpTestDatabase();

    db::Session& session() { return *m_session; }
    db::Database& database() { return *m_database; }
    // The SQLite file, or the PostgreSQL base's URI (an owner's).
    QString path() const { return m_path; }
    static bool onPostgres();
    // Drops the PostgreSQL template base of this process: the test main calls it once every case has run,
    // while the program is whole (not from a static destructor, after the libraries' own statics are gone).
    static void dropTemplate();

    // A further connection to the same file (another user or the integration client), trusted.
    std::unique_ptr<db::Session> openSession(const QString& login = QString::fromLatin1(kUser),
                                             qint64 uid = 101);

    // Shortcuts for assertions.
    int exec(const QString& sql, const db::Binds& binds = {});
    QVariant scalar(const QString& sql, const db::Binds& binds = {});
    int count(const QString& table, const QString& where = {});

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_pgBase; // the base to drop at the end
    std::unique_ptr<db::Session> m_session;
    std::unique_ptr<db::Database> m_database;
};

} // namespace erp::test
