#include "road/DemoSession.h"

#include "host/DemoSetup.h"
#include "module/Library.h"
#include "platform/db/postgresql/PostgresConnection.h"
#include "platform/serial/LeitorSimulado.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GuiDialogs.h"
#include "support/ErpTestDatabase.h"
#include "support/PgTestDatabase.h"

namespace erp::test::road {

namespace {
PeerResponse accepted(const PeerRequest&) {
    PeerResponse r;
    r.body = R"({"status":"OK","message":"Recebido"})";
    r.contentType = "application/json";
    return r;
}
} // namespace

DemoSession::DemoSession(const QString& user, int language, const QString& screen) : m_receiver(accepted) {
    host::Settings settings;
    // On PostgreSQL the accounts are the cluster's roles, shared with the other suites running beside: the
    // owner's password is the test bases' own, the demo users' the one the other demo seeds give them.
    settings.ownerPassword = QString::fromLatin1(ErpTestDatabase::kOwnerPassword);
    settings.demoPassword = password();
    if (ErpTestDatabase::onPostgres()) {
        m_pg = std::make_unique<PgTestDatabase>();
        m_login = m_pg->server();
    } else {
        m_login = m_dir.filePath(QStringLiteral("demo.db"));
    }
    if (m_pg) {
        // The other suites beside seed the same cluster-wide roles in transactions of their own, which can
        // hold them past the ten seconds a screen waits; a road waits for them rather than failing.
        if (qEnvironmentVariableIsEmpty("TORQA_DB_LOCK_TIMEOUT_MS"))
            qputenv("TORQA_DB_LOCK_TIMEOUT_MS", "120000");
        // The demo's roles belong to the whole cluster: one road at a time makes them, whatever runs beside.
        auto admin = db::PostgresConnection::open(qEnvironmentVariable("ERP_TEST_PG"));
        admin->executeNative(QStringLiteral("SELECT pg_advisory_lock(2028)"));
        try {
            host::ensureDemoDatabase(m_login, settings);
        } catch (...) {
            admin->executeNative(QStringLiteral("SELECT pg_advisory_unlock(2028)"));
            throw;
        }
        admin->executeNative(QStringLiteral("SELECT pg_advisory_unlock(2028)"));
    } else {
        host::ensureDemoDatabase(m_login, settings);
    }
    m_owner = host::login(m_login, QStringLiteral("TORQA"), settings.ownerPassword);
    db::Binds url;
    url.set(QStringLiteral("URL"), m_receiver.url(QStringLiteral("/webhooks/")));
    m_owner->execute(
        QStringLiteral("UPDATE TORQA_MAT.INTEGRACAO_API SET URL = :URL WHERE NOME = 'ValtorinWebhooks'"),
        url);
    m_session = host::login(m_login, user, settings.demoPassword);
    host::writeHandOver(*m_session, language, settings.demoPassword);
    m_previousDialogs = ui::setDialogs(std::make_unique<ui::GuiDialogs>());
    m_leitor = host::startSimulatedReader();
    // Hidden until its key calls it, as in the host.
    if (m_leitor) m_janelaLeitor = new serial::JanelaLeitorSimulado(*m_leitor);
    ModuleLoad();
    DBSync(0, m_session->handle(), 0);
    if (screen == QLatin1String("orders"))
        Ex_F_OrdemCompra(0, 0);
    else if (screen == QLatin1String("parameters"))
        Ex_F_Parametro(0, 0);
}

DemoSession::~DemoSession() {
    ModuleUnload();
    delete m_janelaLeitor;
    // The next session's reader is a device of its own.
    if (m_leitor) qunsetenv("TORQA_SERIAL_COM2");
    ui::setDialogs(std::move(m_previousDialogs));
    db::Session::setDefaultSession(nullptr);
}

QVariant DemoSession::scalar(const QString& sql, const db::Binds& binds) {
    db::ResultSet rs;
    m_owner->execute(sql, binds, &rs);
    return rs.rows.empty() || rs.rows.front().empty() ? QVariant() : rs.rows.front().front();
}

} // namespace erp::test::road
