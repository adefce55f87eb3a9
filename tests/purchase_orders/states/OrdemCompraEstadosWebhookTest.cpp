// The approval from the list through the real webhook client and a loopback peer: a refusing or silent peer
// undoes the approval, while the client's own log of the call stays.
#include "platform/db/Database.h"
#include "purchase_orders/states/OrdemCompraEstadosFixture.h"
#include "support/LoopbackHttpPeer.h"
#include "support/ScopedState.h"

namespace erp::test {
namespace {

using ui::DialogResult;

// Swaps the fixture's webhook sender for the real client and gives that client a database and an
// address to work with.
class EstadosWebhook : public OrdemCompraEstadosFixture {
protected:
    EstadosWebhook() {
        // An empty sender removes the replacement, so approvals go out through the real client.
        purchase_orders::setEnvioWebhook({});
        if (ErpTestDatabase::onPostgres()) return;
        // The client's own connection opens from the settings of "Data_Base".
        db::Database::FindByAlias(QStringLiteral("Data_Base"))->Params()
            << QStringLiteral("SERVER NAME=") + banco.path() << QStringLiteral("USER NAME=TESTE")
            << QStringLiteral("PASSWORD=segredo");
    }
    // Writes the two rows that the client looks up: the API with the peer's address, and the
    // resource tied to it through the id 90.
    void configura(const QString& url) {
        db::Binds b;
        b.set(QStringLiteral("URL"), url);
        banco.exec(QStringLiteral(
                       "INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA)"
                       " VALUES (90, 'ValtorinWebhooks', :URL, 'valtorin', 'senha')"),
                   b);
        banco.exec(QStringLiteral(
            "INSERT INTO TORQA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API,"
            " NOME_RECURSO, STORED_PROCEDURE, ULTIMA_MENSAGEM) VALUES (7, 90,"
            " 'OrdemCompraAnimais', 'ordem-compra-animais', 'nunca')"));
    }
    // Counts the whole table, so callers compare it with an earlier count instead of expecting a
    // fixed number.
    int logs() { return banco.count(QStringLiteral("TORQA_MAT.INTEGRACAO_LOG")); }
};

TEST_F(EstadosWebhook, PeerQueRecusaOuSilenciaDesfazAAprovacaoEOLogFica) {
    if (ErpTestDatabase::onPostgres()) GTEST_SKIP() << "the message's extra columns are added to SQLite only";
    // Limits the wait to 400 ms, which is what ends the case of the silent peer.
    ScopedEnv limite("TORQA_HTTP_TIMEOUT_MS", "400");
    int chamadas = 0;
    QByteArray resposta;
    // The handler holds chamadas and resposta by reference: both are declared before the peer so
    // that they outlive it, and each case can change the answer without a new peer.
    LoopbackHttpPeer peer(LoopbackHttpPeer::RawHandler([&](const PeerRequest&) {
        ++chamadas;
        return resposta;
    }));
    // The address is known only once the peer exists, so the configuration has to follow it.
    configura(peer.url(QStringLiteral("/webhooks/")));
    ordemPronta(5, QStringLiteral("FE"));
    permissao(1);
    TF_OrdemCompra& l = lista(5);
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 36\r\n"
                          "Connection: close\r\n\r\n{\"status\":\"OK\",\"message\":\"Recebido\"}";
    const QByteArray recusa = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 39\r\n"
                              "Connection: close\r\n\r\n{\"status\":\"Erro\",\"message\":\"Recusado\"}";
    struct Caso {
        const char* nome;
        QByteArray resposta; // empty: the peer stays silent
        const char* situacao;
    };
    // The order matters, as all cases use order 5. The two failures must leave it in FE, which
    // lets the next case try again, while the accepted one moves it to AP and so comes last.
    const Caso casos[] = {{"recusa", recusa, "FE"}, {"silêncio", {}, "FE"}, {"aceita", ok, "AP"}};
    int logsAntes = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        resposta = c.resposta;
        // Cleared for each case, so the error count below belongs to this click alone.
        erros.clear();
        dialogos->clear();
        dialogos->answer(DialogResult::Yes);
        const int antes = chamadas;
        clica(l.SpeedButton4);
        // Exactly one more call: neither a refusal nor a timeout may lead to a retry.
        EXPECT_EQ(chamadas, antes + 1) << "the peer was called";
        EXPECT_EQ(situacao(5), c.situacao);
        // The history follows the outcome: one row after the approval, none after an undone one,
        // which must instead report a single error.
        EXPECT_EQ(historico(5).size(), QLatin1String(c.situacao) == QLatin1String("AP") ? 1 : 0);
        EXPECT_EQ(erros.size(), QLatin1String(c.situacao) == QLatin1String("AP") ? 0 : 1)
            << erros.join(QLatin1Char('|')).toStdString();
        // The count must grow in each case, so the undone approvals leave their log rows behind
        // too.
        EXPECT_GT(logs(), logsAntes) << "the call's log row stays";
        logsAntes = logs();
        // Both outcomes have to end the transaction; one left open would carry over into the next
        // case.
        EXPECT_FALSE(banco.database().InTransaction());
    }
}

} // namespace
} // namespace erp::test
