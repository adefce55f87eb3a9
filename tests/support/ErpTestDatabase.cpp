/*
 * Gives each test its own ERP database by building one template per process and copying it,
 * because building the schema and seed rows is done only once. The constructor asks for the
 * template, copies it as a file or as a PostgreSQL base, then opens a session on the copy and
 * makes it the process-wide default. The destructor undoes this in reverse, and the query
 * shortcuts run on that same session. On PostgreSQL the template outlives the instances until
 * dropTemplate() is called.
 */
#include "support/ErpTestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <atomic>
#include <mutex>
#include <utility>

#include "platform/db/postgresql/PostgresConnection.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::test {

namespace {
// Swaps only the path of the ERP_TEST_PG URI, so host, user and options carry over to the named
// base.
QString pgBaseUri(const QString& base) {
    QUrl url(qEnvironmentVariable("ERP_TEST_PG"));
    url.setPath(QLatin1Char('/') + base);
    return url.toString();
}

// Connects through the base ERP_TEST_PG names, since PostgreSQL cannot drop the base a session is
// connected to. FORCE ends sessions still open on it, and a missing base is no error.
void dropPgBase(const QString& base) {
    db::PostgresConnection::open(qEnvironmentVariable("ERP_TEST_PG"))
        ->executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base));
}

std::unique_ptr<db::Connection> createTemplate(const QString& where) {
    if (!ErpTestDatabase::onPostgres())
        return erpdb::createErpDatabase(where, QString::fromLatin1(ErpTestDatabase::kOwnerPassword));
    // Process ids get reused, so a base left by an earlier run may already bear this name and
    // would make CREATE DATABASE fail.
    dropPgBase(where);
    db::PostgresConnection::open(qEnvironmentVariable("ERP_TEST_PG"))
        ->executeNative(QStringLiteral("CREATE DATABASE %1").arg(where));
    return erpdb::createErpDatabasePostgres(pgBaseUri(where),
                                            QString::fromLatin1(ErpTestDatabase::kOwnerPassword));
}

// The PostgreSQL template base of this process, dropped by dropTemplate() before the program ends.
QString& templateBase() {
    // Stays empty on SQLite, which makes dropTemplate() do nothing there.
    static QString base;
    return base;
}

// The template is built once per process and closed, then copied file by file (or as a base's template)
// for every test.
const QString& templatePath() {
    static QTemporaryDir dir;
    // The initialiser runs on the first call only; if it throws, the next call tries again.
    static const QString path = [] {
        const QString p = ErpTestDatabase::onPostgres()
                              ? QStringLiteral("erp_tmpl_%1").arg(QCoreApplication::applicationPid())
                              : dir.filePath(QStringLiteral("template.db"));
        auto connection = createTemplate(p);
        connection->createAccount(QString::fromLatin1(ErpTestDatabase::kUser),
                                  QString::fromLatin1(ErpTestDatabase::kPassword), 101, 7);
        connection->createAccount(QStringLiteral("OUTRO"), QStringLiteral("outro"), 102, QVariant());
        auto s = erpdb::trustedSession(std::move(connection), QStringLiteral("TORQA"), 1);
        for (const char* sql : {
                 "INSERT INTO TORQA.CONFIG_TORQA (ATIVA_LOG_AUDITORIA, MASCARA_CNPJ, MASCARA_CPF, "
                 "PLANO_CONTAS_UNIFICADO, GERA_FATURAMENTO_ORDEM_COMPRA)"
                 " VALUES (0, '99.999.999/9999-99;0;_', '999.999.999-99;0;_', 0, 0)",
                 "INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Empresa "
                 "Um Ltda',"
                 " '12345678000195', 'GO')",
                 "INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (2, 'Empresa "
                 "Dois S.A.',"
                 " '23456789000104', 'MT')",
                 "INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_PESSOA, CNPJ_CPF, ATIVA, "
                 "IGNORAR_CONSULTA_SEFAZ)"
                 " VALUES (1, 'PRODUTOR ATIVO', 'F', '12345678909', 1, 0)",
                 "INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_PESSOA, CNPJ_CPF, ATIVA, "
                 "IGNORAR_CONSULTA_SEFAZ)"
                 " VALUES (2, 'AGROPECUARIA INATIVA LTDA', 'J', '11222333000181', 0, 1)",
                 "INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_PESSOA, ATIVA) VALUES (3, 'Nome "
                 "com Acentuação', 'F', 1)",
                 "INSERT INTO TORQA_VEN.PARAMETROS (CODIGO_EMPRESA, CONSULTAR_SEFAZ_PEDIDO) VALUES (1, 1)",
             })
            s->execute(QString::fromUtf8(sql));
        // The session must be closed before any copy: PostgreSQL refuses a TEMPLATE base that has
        // other connections.
        s.reset();
        if (ErpTestDatabase::onPostgres()) templateBase() = p;
        return p;
    }();
    return path;
}
} // namespace

ErpTestDatabase::ErpTestDatabase() {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const QString& tpl = templatePath();
    if (onPostgres()) {
        // The counter keeps names apart within the process: process 4711 makes erp_test_4711_0,
        // then erp_test_4711_1.
        static std::atomic<int> next{0};
        m_pgBase = QStringLiteral("erp_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(next++);
        dropPgBase(m_pgBase);
        db::PostgresConnection::open(qEnvironmentVariable("ERP_TEST_PG"))
            ->executeNative(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_pgBase, tpl));
        m_path = pgBaseUri(m_pgBase);
    } else {
        m_path = m_dir.filePath(QStringLiteral("erp.db"));
        QFile::copy(tpl, m_path);
        QFile::copy(tpl + QStringLiteral(".seq"), m_path + QStringLiteral(".seq"));
        QFile::copy(tpl + QStringLiteral(".log"), m_path + QStringLiteral(".log"));
    }
    // Reads m_path, so the copy must exist and its path be set by now.
    m_session = openSession();
    db::Session::setDefaultSession(m_session.get());
    m_database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    m_database->Attach(m_session->handle());
}

ErpTestDatabase::~ErpTestDatabase() {
    m_database.reset();
    // A later instance may have installed its own default session, which must stay.
    if (db::Session::defaultSession() == m_session.get()) db::Session::setDefaultSession(nullptr);
    m_session.reset();
    // The session is closed by now. An exception leaving a destructor would end the program, so a
    // failed drop is swallowed.
    if (!m_pgBase.isEmpty()) try {
            dropPgBase(m_pgBase);
        } catch (...) {
            // a base left behind goes with the cluster
        }
}

void ErpTestDatabase::dropTemplate() {
    // Empties the stored name first, so a second call drops nothing.
    const QString base = std::exchange(templateBase(), QString());
    if (!base.isEmpty()) try {
            dropPgBase(base);
        } catch (...) {
            // a base left behind goes with the cluster
        }
}

bool ErpTestDatabase::onPostgres() {
    // The match is exact and case-sensitive; any other value, or none, selects SQLite.
    return qEnvironmentVariable("ERP_TEST_DRIVER") == u"postgresql";
}

std::unique_ptr<db::Session> ErpTestDatabase::openSession(const QString& login, qint64 uid) {
    if (onPostgres()) return erpdb::trustedSession(db::PostgresConnection::open(m_path), login, uid);
    return erpdb::trustedSession(db::SqliteConnection::open(m_path), login, uid);
}

int ErpTestDatabase::exec(const QString& sql, const db::Binds& binds) {
    return m_session->execute(sql, binds);
}

// Returns the first column of the first row. No row gives an invalid QVariant, so isNull() is true
// for it as for a stored NULL.
QVariant ErpTestDatabase::scalar(const QString& sql, const db::Binds& binds) {
    db::ResultSet rs;
    m_session->execute(sql, binds, &rs);
    return rs.rows.empty() ? QVariant() : rs.rows.front().front();
}

// The condition comes without its keyword: "UF = 'GO'" becomes " WHERE UF = 'GO'", and an empty
// one counts the whole table. Both texts go into the SQL as they are.
int ErpTestDatabase::count(const QString& table, const QString& where) {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2")
                      .arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
        .toInt();
}

} // namespace erp::test
