#pragma once
// The demo as the host starts it, for a road: the demo database made by the host's own set-up (a SQLite
// file in a temporary folder, or a fresh base on the PostgreSQL cluster when ERP_TEST_DRIVER=postgresql),
// a user signed in, the session handed over and the module loaded, with the real message boxes. The order
// webhook goes to a loopback receiver that accepts every call. The demo's bar-code reader is the host's
// simulated one; its window comes with its key (JanelaLeitorSimulado::atalho) from any screen.
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

#include "platform/db/Session.h"
#include "support/LoopbackHttpPeer.h"

namespace erp::ui {
class Dialogs;
}
namespace erp::serial {
class JanelaLeitorSimulado;
class LeitorSimulado;
} // namespace erp::serial

namespace erp::test {
class PgTestDatabase;
}

namespace erp::test::road {

class DemoSession {
public:
    // `screen`: what the host opens at once, as its --screen option names it ("orders", "parameters"), or
    // nothing when empty.
    explicit DemoSession(const QString& user, int language = 1,
                         const QString& screen = QStringLiteral("orders"));
    ~DemoSession();
    DemoSession(const DemoSession&) = delete;
    DemoSession& operator=(const DemoSession&) = delete;

    // What the database holds, read on the owner's connection (the road itself only uses the widgets).
    QVariant scalar(const QString& sql, const db::Binds& binds = {});
    // The demo users' password, as a user types it into a login.
    static QString password() { return QStringLiteral("x"); }
    int webhookCalls() const { return int(m_receiver.requests().size()); }

private:
    LoopbackHttpPeer m_receiver;
    QTemporaryDir m_dir;
    std::unique_ptr<PgTestDatabase> m_pg;
    QString m_login; // where users sign in
    std::unique_ptr<db::Session> m_owner;
    std::unique_ptr<db::Session> m_session;
    std::unique_ptr<ui::Dialogs> m_previousDialogs;
    std::unique_ptr<serial::LeitorSimulado> m_leitor;
    QPointer<serial::JanelaLeitorSimulado> m_janelaLeitor;
};

} // namespace erp::test::road
