// What every benchmark program sets up the same way: the company database it measures on, the binds of
// its raw statements and the program's start.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/postgresql/PostgresConnection.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::bench {

// A fresh company database at `path`, under the module's user.
inline std::unique_ptr<db::Session> openErpSession(const QString& path) {
    return erpdb::trustedSession(erpdb::createErpDatabase(path, "torqa"), "TORQA", 1);
}

// A fresh company database at `path`, filled on its native connection by `statements` in one transaction and
// analysed, under the module's user.
inline std::unique_ptr<db::Session> filledErpSession(const QString& path, const QStringList& statements) {
    auto c = erpdb::createErpDatabase(path, "torqa");
    c->executeNative(QStringLiteral("BEGIN"));
    for (const QString& sql : statements)
        c->executeNative(sql);
    c->executeNative(QStringLiteral("COMMIT"));
    c->executeNative(QStringLiteral("ANALYZE main"));
    return erpdb::trustedSession(std::move(c), "TORQA", 1);
}

// What a payable title of company 1 (currency 1) needs: the company, the species 2 the module's user may
// use and supplier 10.
inline QStringList payableTitleRows() {
    return {
        QStringLiteral("INSERT INTO TORQA_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                       " VALUES (1, 'Empresa', 1)"),
        QStringLiteral("INSERT INTO TORQA_FIN__ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE,"
                       " DESCRICAO) VALUES (2, 'TIT', 'Título')"),
        QStringLiteral("INSERT INTO TORQA_FIN__ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO)"
                       " VALUES (2, 'TORQA')"),
        QStringLiteral("INSERT INTO TORQA_MAT__FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL,"
                       " SITUACAO) VALUES (10, 1, 'Fornecedor', 'A')"),
    };
}

inline void execute(db::Session& session, std::initializer_list<const char*> statements) {
    for (const char* sql : statements)
        session.execute(QString::fromUtf8(sql));
}

inline db::Binds binds(std::initializer_list<std::pair<const char*, QVariant>> values) {
    db::Binds b;
    for (const auto& [name, value] : values)
        b.set(QString::fromLatin1(name), value);
    return b;
}

// An empty database of the benchmark's own on the server ERP_BENCH_PG names (one a crashed run left is
// dropped first): its address.
inline QString freshPostgresDatabase(const QString& prefix) {
    const QString admin = qEnvironmentVariable("ERP_BENCH_PG");
    const QString base = QStringLiteral("%1_%2").arg(prefix).arg(QCoreApplication::applicationPid());
    auto owner = db::PostgresConnection::open(admin);
    owner->executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base));
    owner->executeNative(QStringLiteral("CREATE DATABASE %1").arg(base));
    QUrl url(admin);
    url.setPath(QLatin1Char('/') + base);
    return url.toString();
}

// The session made the default one and the named database attached to it, as the datasets find it.
// With keepDefault the previous default comes back: a second back end's fixture beside the first.
inline std::unique_ptr<db::Database> attachDatabase(db::Session& session, const QString& name = "Data_Base",
                                                    bool keepDefault = false) {
    db::Session* const saved = db::Session::defaultSession();
    db::Session::setDefaultSession(&session);
    auto database = std::make_unique<db::Database>(name);
    database->Attach(session.handle());
    if (keepDefault) db::Session::setDefaultSession(saved);
    return database;
}

// Widgets are drawn off screen unless the caller asked for a platform. `registerMore` adds the
// benchmarks that depend on the environment (a PostgreSQL server named in it).
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& registerMore = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (registerMore) registerMore();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace erp::bench
