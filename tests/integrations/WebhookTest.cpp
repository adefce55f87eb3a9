// The purchase-order webhook and the integration client's call log against a loopback peer.
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

#include "integrations/Webhooks.API.Conn.h"
#include "integrations/Webhooks.API.OrdemCompraAnimais.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpDatabase.h"
#include "platform/net/LoopbackCertificate.h"
#include "support/ErpTestDatabase.h"
#include "support/LoopbackHttpPeer.h"
#include "support/ScopedState.h"
#include <QTemporaryDir>
#include <QUrl>

namespace erp::test {
namespace {

// Sends the purchase-order webhook for a prepared order to a loopback HTTP peer and checks the
// exact request, the text handed back to the caller and the rows written to the integration log.
// The fixture inserts order 1234 and the API and resource rows that tell the sender where to go; a
// test then changes the peer's answer or the data and sends again. Post_OrdemCompraAnimais returns
// its outcome as text, while EnviaWebhookOrdemCompra raises the same failure as an exception. Log
// rows must outlive a rollback of the caller's transaction. The tests under Conexao work without
// the fixture and check the demo data, the log package and the small text helpers.
const QString kUsuario = QStringLiteral("valtorin");
// The TLS test searches for this text in everything that was logged or printed, so it must not
// occur in any other test data.
const QString kSenha = QStringLiteral("Xq7-senha-do-webhook");
// Compared as a whole with what the sender returns when an answer is not JSON or has no status
// member.
const QString kForaDoPadrao = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Valtorin ERP! Campos esperados: status e message, por favor "
    "verifique!");

// An approved demo order: two payment forms, two items, a monitoring number, no shipping date.
const char* const kOrdem[] = {
    "UPDATE TORQA_VEN.ENTIDADE SET CNPJ_CPF = '12345678000195' WHERE ID_ENTIDADE = 1",
    "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
    "INSERT INTO TORQA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA) VALUES (3, 'UE')",
    "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_ENTIDADE_PROPRIETARIO,"
    " ID_PROPRIEDADE_RURAL, DATA_EMISSAO, DATA_EMBARQUE, DATA_ABATE, TIPO_ABATE, RASTREADO, ID_DESTINO_ABATE,"
    " PESO_MORTO, PESAR_BALANCA, FUNRURAL_LIVRE, SITUACAO) VALUES (1234, 1, 1, 55,"
    " TO_DATE('10/12/2026 08:30:05', 'DD/MM/YYYY HH24:MI:SS'), NULL, TO_DATE('18/12/2026', 'DD/MM/YYYY'),"
    " 'N', NULL, 3, 1, 0, 1, 'AP')",
    "INSERT INTO TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO (ID_ORDEM_COMPRA_MONITORAMENTO, ID_ORDEM_COMPRA_GADO,"
    " ID_MONITORAMENTO) VALUES (1, 1234, 987)",
    "INSERT INTO TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA, ID_ORDEM_COMPRA_GADO,"
    " CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO, DATA, PORCENTAGEM)"
    " VALUES (1, 1234, 2, 7, TO_DATE('17/01/2027', 'DD/MM/YYYY'), 60)",
    "INSERT INTO TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA, ID_ORDEM_COMPRA_GADO,"
    " CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO, DATA, PORCENTAGEM)"
    " VALUES (2, 1234, 3, 7, TO_DATE('01/02/2027', 'DD/MM/YYYY'), 40.125)",
    "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, CODIGO_MATERIAL_RECEBIMENTO)"
    " VALUES (91, 'Boi', 100200)",
    "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, CODIGO_MATERIAL_RECEBIMENTO)"
    " VALUES (92, 'Vaca', 100300)",
    "INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_GADO,"
    " ID_ESPECIE_GADO, ID_RACA, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA) VALUES (1, 1234, 91, 4, 20, 540.5, "
    "310.75)",
    "INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_GADO,"
    " ID_ESPECIE_GADO, ID_RACA, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA) VALUES (2, 1234, 92, NULL, 3, 17.333, "
    "12.5)",
};

// The message of order 1234, member by member: numbers as numbers, dates as "yyyy-mm-dd hh:nn:ss",
// the missing shipping date as null.
const QByteArray kMensagem =
    R"({"documento":"OrdemCompraAnimais","operacao":"insert","id_integracao":1234,"dados":{)"
    R"("codigo_empresa":1,"documento":"1234","cnpj":"12345678000195","id_propriedade_rural":55,)"
    R"("data_emissao":"2026-12-10 08:30:05","data_embarque":null,"data_abate":"2026-12-18 00:00:00",)"
    R"("tipo_abate":"N","rastreado":0,"id_procedencia":3,"peso_morto":1,"pesar_balancao":0,)"
    R"("funrural_livre":1,"id_monitoramento":987,)"
    R"("forma_pagamento":[)"
    R"({"codigo_forma_pagamento":2,"codigo_especie_titulo":7,"data_pagamento":"2027-01-17 00:00:00","porcentagem":60},)"
    R"({"codigo_forma_pagamento":3,"codigo_especie_titulo":7,"data_pagamento":"2027-02-01 00:00:00","porcentagem":40.125}],)"
    R"("itens":[)"
    R"({"id_raca":4,"codigo_produto":100200,"quantidade":20,"media_peso":540.5,"valor_unitario":310.75,"valor_total":3359207.5},)"
    R"({"id_raca":0,"codigo_produto":100300,"quantidade":3,"media_peso":17.333,"valor_unitario":12.5,"valor_total":649.99}]}})";

// The content type says JSON even for bodies that are not, so the cases with plain text or HTML
// show that the body itself is examined.
PeerResponse resposta(int status, const QByteArray& body) {
    return {status, body, "application/json"};
}

class Webhook : public ::testing::Test {
protected:
    Webhook() {
        // The sender opens its own connection from these parameters, so the server name has to be
        // the file of this very test database. Otherwise it would find neither the order nor the
        // resource.
        banco.database().Params() = {QStringLiteral("SERVER NAME=") + banco.path(),
                                     QStringLiteral("USER NAME=TESTE"), QStringLiteral("PASSWORD=segredo")};
        for (const char* sql : kOrdem)
            banco.exec(QString::fromUtf8(sql));
        // The address ends in a slash here and has none in most later calls; both forms must lead
        // to the same target.
        configura(peer.url(QStringLiteral("/webhooks/")));
    }

    // Puts the API and its one resource back into a known state, so it can be called repeatedly
    // within a test. The resource rows go first because they refer to the API row.
    void configura(const QString& url) {
        banco.exec(QStringLiteral("DELETE FROM TORQA_MAT.INTEGRACAO_RECURSO"));
        banco.exec(QStringLiteral("DELETE FROM TORQA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 90"));
        db::Binds b;
        b.set(QStringLiteral("URL"), url);
        // The name is stored with a space on either side while the expected login has none, so the
        // sender must trim it. The password is stored as it is.
        b.set(QStringLiteral("USUARIO"), QStringLiteral(" ") + kUsuario + QStringLiteral(" "));
        b.set(QStringLiteral("SENHA"), kSenha);
        banco.exec(QStringLiteral(
                       "INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA)"
                       " VALUES (90, 'ValtorinWebhooks', :URL, :USUARIO, :SENHA)"),
                   b);
        // The last message starts as 'nunca', so a test can tell that a send has really written
        // it.
        banco.exec(QStringLiteral(
            "INSERT INTO TORQA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
            "NOME_RECURSO,"
            " STORED_PROCEDURE, ULTIMA_MENSAGEM) VALUES (7, 90, 'OrdemCompraAnimais', 'ordem-compra-animais',"
            " 'nunca')"));
    }

    // Sends order 1234 through a new object each time, so whatever links one call to the next must
    // come from the database. The result is "OK" on success and otherwise the failure's message.
    QString envia(const QString& operacao = QStringLiteral("I")) {
        TOrdemCompraAnimais webhook;
        return webhook.Post_OrdemCompraAnimais(QStringLiteral("1234"), operacao, QStringLiteral("N"));
    }

    // Rows are counted from 0 in the order of their keys, so row 0 is the oldest. A missing row
    // gives an invalid value that reads as 0 or as an empty text, so check the number of rows
    // before trusting such a result.
    QVariant log(const QString& column, int row = 0) {
        db::ResultSet rs;
        banco.session().execute(
            QStringLiteral("SELECT %1 FROM TORQA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG").arg(column),
            {}, &rs);
        return size_t(row) < rs.rows.size() ? rs.rows[size_t(row)].front() : QVariant();
    }
    int logs() { return banco.count(QStringLiteral("TORQA_MAT.INTEGRACAO_LOG")); }
    // Needs no condition because configura leaves a single resource row in the table.
    QString ultimaMensagem() {
        return banco.scalar(QStringLiteral("SELECT ULTIMA_MENSAGEM FROM TORQA_MAT.INTEGRACAO_RECURSO"))
            .toString();
    }

    ErpTestDatabase banco;
    // Built before the constructor body runs, which needs its address. Unless a test sets another
    // handler, each send is accepted.
    LoopbackHttpPeer peer{
        [](const PeerRequest&) { return resposta(200, R"({"status":"OK","message":"Recebido"})"); }};
};

TEST_F(Webhook, ApprovedOrderGoesAsItsMessageWithBasicAuthAndIsLogged) {
    // On success the caller gets the peer's status, not its message "Recebido".
    EXPECT_EQ(envia(), "OK");

    ASSERT_EQ(peer.requests().size(), 1);
    const PeerRequest& r = peer.requests().first();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/webhooks/ordem-compra-animais"); // the address's own "/" is not doubled
    EXPECT_EQ(r.header("Authorization"), "Basic " + (kUsuario + ":" + kSenha).toUtf8().toBase64());
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    // The body is compared byte for byte, so member order and number format count too. The totals
    // are quantity times average weight times unit price: 20 x 540.5 x 310.75 is 3359207.5, and 3
    // x 17.333 x 12.5 is 649.9875, sent as 649.99. The breed missing from the second item goes out
    // as 0.
    EXPECT_EQ(r.body, kMensagem);

    EXPECT_EQ(logs(), 1);
    EXPECT_EQ(log("IDENTIFICADOR").toString(), "INCLUSÃO");
    EXPECT_EQ(log("CHAVE").toString(), "1234");
    EXPECT_EQ(log("SITUACAO").toString(), "Integração Concluida");
    // A 0 marks a row with nothing left to settle; failed calls leave 1.
    EXPECT_EQ(log("RESOLVE_INTEGRACAO").toInt(), 0);
    EXPECT_EQ(log("ID_INTEGRACAO_RECURSO").toInt(), 7);
    EXPECT_EQ(log("JSON_ENVIO").toString().toUtf8(), kMensagem);
    EXPECT_EQ(log("JSON_RETORNO").toString(), R"({"status":"OK","message":"Recebido"})");
    EXPECT_EQ(ultimaMensagem(), "Integração OK");
}

TEST_F(Webhook, UndoneApprovalSendsDeleteByPostAndLogsExclusao) {
    EXPECT_EQ(envia(QStringLiteral("D")), "OK");
    ASSERT_EQ(peer.requests().size(), 1);
    // A deletion is also a POST. The receiver recognizes it by the operacao member of the body.
    EXPECT_EQ(peer.requests().first().method, "POST");
    const auto mensagem = net::OrderedJson::parse(peer.requests().first().body);
    EXPECT_EQ(mensagem[QStringLiteral("operacao")].toString(), "delete");
    EXPECT_EQ(log("IDENTIFICADOR").toString(), "EXCLUSÃO");
}

TEST_F(Webhook, OrderWithoutItemsOrPaymentFormsLeavesThoseMembersOut) {
    banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO"));
    EXPECT_EQ(envia(), "OK");
    auto dados = net::OrderedJson::parse(peer.requests().first().body)[QStringLiteral("dados")];
    EXPECT_EQ(dados[QStringLiteral("forma_pagamento")].size(), 2);
    // The member must be absent altogether, not an empty array.
    EXPECT_FALSE(dados.contains(QStringLiteral("itens")));

    banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA"));
    banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO"));
    EXPECT_EQ(envia(), "OK");
    dados = net::OrderedJson::parse(peer.requests().last().body)[QStringLiteral("dados")];
    EXPECT_FALSE(dados.contains(QStringLiteral("forma_pagamento")));
    EXPECT_EQ(dados[QStringLiteral("id_monitoramento")].toString(), "0"); // a null number column gives 0
    // With both arrays left out, the monitoring number is the last member, which also shows that
    // the order of the others is kept.
    EXPECT_EQ(dados.keys().last(), "id_monitoramento");
}

TEST_F(Webhook, OrderWithSeveralMonitoringRequestsSendsItsNewestOnce) {
    // The newer request carries the lower monitoring number: the request's own key decides.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO (ID_ORDEM_COMPRA_MONITORAMENTO,"
                       " ID_ORDEM_COMPRA_GADO, ID_MONITORAMENTO) VALUES (2, 1234, 555)"));
    EXPECT_EQ(envia(), "OK");
    ASSERT_EQ(peer.requests().size(), 1);
    // Comparing the whole body also shows that the second monitoring row does not repeat payment
    // forms or items.
    QByteArray esperada = kMensagem;
    esperada.replace("\"id_monitoramento\":987", "\"id_monitoramento\":555");
    EXPECT_EQ(peer.requests().first().body, esperada);
}

TEST_F(Webhook, PeerFaultsGiveTheirMessageAndLeaveTheirLogRow) {
    quint16 fechada;
    {
        QTcpServer closed;
        // Port 0 lets the system choose a free port. The server closes at the end of this block,
        // so nobody listens on the remembered number and the connection is refused.
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        fechada = closed.serverPort();
    }
    // Keeps the case with the silent peer short: the sender gives up after 400 milliseconds
    // instead of its usual wait.
    ScopedEnv limite("TORQA_HTTP_TIMEOUT_MS", "400");
    // Small enough for the answer with 400 letters to exceed it, while the other answers in the
    // table stay below it.
    ScopedEnv tamanho("TORQA_WEBHOOK_MAX_RESPONSE_BYTES", "300");
    // Accepts the request but returns no bytes, so the sender is left waiting until its time limit
    // ends the call.
    LoopbackHttpPeer muda(LoopbackHttpPeer::RawHandler([](const PeerRequest&) { return QByteArray(); }));
    struct Caso {
        const char* nome;
        QString url; // empty: the test's peer
        PeerResponse resposta;
        QString mensagem;
        QString situacao;
        // Log rows left by one send. A call without a usable answer leaves one. A readable answer
        // whose status is not "OK" leaves two: the call itself as concluded, then the refusal as
        // pending.
        int linhas;
    };
    const QString pendenteCliente = QStringLiteral("Integração Pendente (Cliente)");
    // Some expectations are easy to misread. The errorCode is "404" for a 500 as well as for a
    // 403. A body supplies the message if there is one, else the status does, as in "403 :
    // Permissão negada". A 500 is pending on the server's side, a 403 on the client's. A
    // lower-case "ok" counts as a refusal, and its text is taken from "mensagem" when "message" is
    // absent.
    const Caso casos[] = {
        {"recusada",
         QStringLiteral("http://127.0.0.1:%1/webhooks").arg(fechada),
         {},
         "Socket Error # 10061\nConnection refused.",
         "Conexão Recusada (Servidor não está online)",
         1},
        {"sem resposta",
         muda.url(QStringLiteral("/webhooks")),
         {},
         "Socket Error # 10060\nConnection timed out.",
         pendenteCliente,
         1},
        {"500",
         {},
         resposta(500, "Falha interna"),
         R"({"errorCode":"404","status":"Erro","message":"Falha interna"})",
         "Integração Pendente (Servidor)",
         1},
        {"403 vazio",
         {},
         resposta(403, ""),
         R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})",
         pendenteCliente,
         1},
        {"não JSON",
         {},
         resposta(200, "<html>Servidor em manutenção</html>"),
         kForaDoPadrao,
         pendenteCliente,
         1},
        {"sem status", {}, resposta(200, R"({"message":"Recebido"})"), kForaDoPadrao, pendenteCliente, 1},
        {"grande demais",
         {},
         resposta(200, R"({"status":"OK","message":")" + QByteArray(400, 'a') + R"("})"),
         "A resposta de WebHooks passou do limite de 300 bytes e foi descartada.",
         pendenteCliente,
         1},
        {"não OK",
         {},
         resposta(200, R"({"status":"Erro","message":"Pedido recusado pelo frigorífico"})"),
         "Pedido recusado pelo frigorífico",
         pendenteCliente,
         2},
        {"ok minúsculo",
         {},
         resposta(200, R"({"status":"ok","mensagem":"Recebido"})"),
         "Recebido",
         pendenteCliente,
         2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The row counts below are per case, so the rows of the previous case, including those of
        // its second send, have to go.
        banco.exec(QStringLiteral("DELETE FROM TORQA_MAT.INTEGRACAO_LOG"));
        configura(c.url.isEmpty() ? peer.url(QStringLiteral("/webhooks")) : c.url);
        // The handler keeps a reference to the case. That holds because the table outlives the
        // loop and each round installs its own handler.
        peer.setHandler([&c](const PeerRequest&) { return c.resposta; });
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(envia(), c.mensagem);
        EXPECT_LT(relogio.elapsed(), 5000); // a silent peer is left at the safety limit
        // An assertion rather than an expectation, because the lines below index the last row by
        // this count.
        ASSERT_EQ(logs(), c.linhas);
        // The last row is the one that carries the final state. In the two-row cases the first row
        // says the call was concluded.
        EXPECT_EQ(log("SITUACAO", c.linhas - 1).toString(), c.situacao);
        EXPECT_EQ(log("RESOLVE_INTEGRACAO", c.linhas - 1).toInt(), 1);
        EXPECT_EQ(log("JSON_ENVIO", c.linhas - 1).toString().toUtf8(), kMensagem);

        // Through the approval's sender the same failure is raised with its prefix.
        try {
            // This is a second send of the same order, so it adds rows of its own; the log must
            // not be counted again after it.
            EnviaWebhookOrdemCompra(QStringLiteral("1234"), QStringLiteral("I"));
            // Reached only if the sender returned normally, which would hide the failure from the
            // approval.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            // The prefix ends in a carriage return, and the message after it is the same text the
            // direct call returned.
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Erro ao comunicar com o WebHooks \r") + c.mensagem);
        }
    }
}

TEST_F(Webhook, CallLogSurvivesTheApprovalsRollback) {
    // Both outcomes are needed because the sender returns on one path and raises on the other, and
    // the log has to survive either way.
    for (bool aceita : {true, false}) {
        SCOPED_TRACE(aceita);
        banco.exec(QStringLiteral("DELETE FROM TORQA_MAT.INTEGRACAO_LOG"));
        peer.setHandler([aceita](const PeerRequest&) {
            return aceita ? resposta(200, R"({"status":"OK","message":"Recebido"})")
                          : resposta(200, R"({"status":"Erro","message":"Recusado"})");
        });
        banco.database().StartTransaction();
        // The change gives the rollback something visible to undo: the state must be "AP" again
        // afterwards, while the log rows remain.
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'XX'"));
        try {
            EnviaWebhookOrdemCompra(QStringLiteral("1234"), QStringLiteral("I"));
            // A refused order must raise, so getting this far with aceita false is a failure. The
            // handler below checks the reverse.
            EXPECT_TRUE(aceita);
        } catch (const std::exception& e) {
            EXPECT_FALSE(aceita) << e.what();
        }
        banco.database().Rollback();
        EXPECT_EQ(banco.scalar(QStringLiteral("SELECT SITUACAO FROM TORQA_PEC.ORDEM_COMPRA_GADO")).toString(),
                  "AP");
        // One row for the accepted call, two for the refused one. In both cases the oldest row
        // records the call itself as concluded.
        EXPECT_EQ(logs(), aceita ? 1 : 2);
        EXPECT_EQ(log("SITUACAO").toString(), "Integração Concluida");
    }
}

TEST_F(Webhook, PendingRowsOfADocumentAreSettledByItsNextCall) {
    peer.setHandler([](const PeerRequest&) { return resposta(503, "Indisponível"); });
    for (int i = 0; i < 3; ++i)
        envia();
    envia(QStringLiteral("D")); // another operation keeps its own chain
    // Four failed sends leave two pending rows, not four: each insert settles the pending insert
    // before it, which leaves the third, and the deletion keeps its own.
    EXPECT_EQ(
        banco.count(QStringLiteral("TORQA_MAT.INTEGRACAO_LOG"), QStringLiteral("RESOLVE_INTEGRACAO = 1")), 2);
    EXPECT_EQ(ultimaMensagem(), "Integração com pendências");

    peer.setHandler(
        [](const PeerRequest&) { return resposta(200, R"({"status":"OK","message":"Recebido"})"); });
    EXPECT_EQ(envia(), "OK");
    // The highest key is the row of the successful send just made, the one that settled rows
    // should point to.
    const QVariant novo =
        banco.scalar(QStringLiteral("SELECT MAX(ID_INTEGRACAO_LOG) FROM TORQA_MAT.INTEGRACAO_LOG"));
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_MAT.INTEGRACAO_LOG"),
                          QStringLiteral("IDENTIFICADOR = 'INCLUSÃO' AND RESOLVE_INTEGRACAO = 1")),
              0);
    // The first two failures were settled by the second and third sends and point to those, so
    // only the third points to the new row.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_MAT.INTEGRACAO_LOG"),
                          QStringLiteral("ID_RESOLVE_INTEGRACAO = %1").arg(novo.toLongLong())),
              1); // the one pending row the failures left
    // The successful insert must not touch the deletion's pending row.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_MAT.INTEGRACAO_LOG"),
                          QStringLiteral("IDENTIFICADOR = 'EXCLUSÃO' AND RESOLVE_INTEGRACAO = 1")),
              1);
    EXPECT_EQ(ultimaMensagem(), "Integração com pendências"); // settling keeps the resource's state
}

TEST_F(Webhook, NothingIsSentWithoutTheResourceAndAMissingOrderIsNotLogged) {
    banco.exec(QStringLiteral("DELETE FROM TORQA_MAT.INTEGRACAO_RECURSO"));
    banco.database().Params().clear(); // no client connection is even opened by the sender
    // A missing resource means the webhook is not in use, so the approval's sender returns quietly
    // instead of raising.
    EXPECT_NO_THROW(EnviaWebhookOrdemCompra(QStringLiteral("1234"), QStringLiteral("I")));
    EXPECT_TRUE(peer.requests().isEmpty());

    banco.database().Params() = {QStringLiteral("SERVER NAME=") + banco.path(),
                                 QStringLiteral("USER NAME=TESTE"), QStringLiteral("PASSWORD=segredo")};
    // An API whose name only contains the configured one is found by the resource check, not by the send.
    configura(peer.url(QStringLiteral("/webhooks")));
    banco.exec(QStringLiteral("UPDATE TORQA_MAT.INTEGRACAO_API SET NOME = 'ValtorinWebhooks Homologação'"
                              " WHERE ID_INTEGRACAO_API = 90"));
    // The direct call looks for the API by its exact name, finds no address and reports that
    // before anything is sent or logged.
    EXPECT_EQ(envia(), R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})");
    EXPECT_EQ(logs(), 0);

    // Inserts the API row again under its exact name, so the next failure can only come from the
    // order.
    configura(peer.url(QStringLiteral("/webhooks")));
    // The order itself is still there, but without its company's row in this table the sender does
    // not find it.
    banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.PARAMETROS"));
    EXPECT_EQ(envia(), "Ordem de Compra Animais não foi encontrada, Verifique.");
    EXPECT_TRUE(peer.requests().isEmpty());
    EXPECT_EQ(logs(), 0);
}

// Reads what the process writes to its standard error while `call` runs.
QByteArray erroPadraoDe(const std::function<void()>& call) {
    QTemporaryFile arquivo;
    EXPECT_TRUE(arquivo.open());
    // Text already buffered belongs to the time before the call, so it is written out while the
    // descriptor still leads to the old place.
    fflush(stderr);
    // Keeps the original standard error alive, since the next line replaces descriptor 2. The
    // redirection works on the descriptor, so it catches output from libraries as well. The call
    // has to return normally, because the steps that restore the descriptor come after it.
    const int copia = dup(2);
    dup2(arquivo.handle(), 2);
    call();
    // Flushed before the descriptor is restored; otherwise text still buffered from the call would
    // miss the file.
    fflush(stderr);
    dup2(copia, 2);
    close(copia);
    // The duplicated descriptor shares its position with the file, which now stands at the end of
    // what was written.
    arquivo.seek(0);
    return arquivo.readAll();
}

TEST_F(Webhook, TlsPeerIsVerifiedAndCredentialsStayOutOfLogsMessagesAndStandardError) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(kLoopbackCertificate));
    tls.setPrivateKey(QSslKey(kLoopbackKey, QSsl::Rsa));
    // This setting is the server's and only means that it asks the client for no certificate. The
    // check under test is the client's check of the server.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    LoopbackHttpPeer seguro(LoopbackHttpPeer::RawHandler([](const PeerRequest&) {
                                return cannedResponse(200, "OK", R"({"status":"OK","message":"x"})");
                            }),
                            tls);
    QStringList mensagens;
    const QByteArray erros = erroPadraoDe([&] {
        // An untrusted certificate, then credentials written into the address itself.
        configura(seguro.url(QStringLiteral("/webhooks")));
        mensagens << envia();
        // User and password are filled in by one arg call, so a percent sign in the first could
        // not be mistaken for the second's place. The port follows separately.
        configura(
            QStringLiteral("http://%1:%2@127.0.0.1:%3/webhooks").arg(kUsuario, kSenha).arg(peer.port()));
        mensagens << envia();
    });
    // The handler would run only after a completed handshake, so an empty list means the order and
    // the login never reached this peer.
    EXPECT_TRUE(seguro.requests().isEmpty()) << "the untrusted peer was served";
    EXPECT_TRUE(mensagens[0].contains("Socket Error # ")) << mensagens[0].toStdString();
    EXPECT_EQ(mensagens[1], "OK");
    ASSERT_EQ(peer.requests().size(), 1);
    // With the login in the address as well, the header is still the usual one and the send
    // succeeds.
    EXPECT_EQ(peer.requests().first().header("Authorization"),
              "Basic " + (kUsuario + ":" + kSenha).toUtf8().toBase64());
    EXPECT_EQ(logs(), 2);

    // Collects each place where the login could surface: the returned messages, standard error and
    // the text columns of both log rows.
    QString registrado = mensagens.join('\n') + QString::fromUtf8(erros);
    for (int i = 0; i < 2; ++i)
        for (const char* c : {"JSON_ENVIO", "JSON_RETORNO", "MENSAGEM_RETORNO", "SITUACAO", "CHAVE"})
            registrado += log(QString::fromLatin1(c), i).toString();
    EXPECT_FALSE(registrado.contains(kSenha)) << registrado.toStdString();
    // The encoded login is as good as the plain one, so the Base64 form of user and password is
    // searched for too.
    EXPECT_FALSE(registrado.contains((kUsuario + ":" + kSenha).toUtf8().toBase64()))
        << registrado.toStdString();
}

// The demo database's webhook resource is configured and points at this workstation only.
TEST(Conexao, DemoWebhookResourcePointsAtLoopback) {
    QTemporaryDir dir;
    auto owner = erpdb::trustedSession(
        erpdb::createErpDatabase(dir.filePath(QStringLiteral("demo.db")), QStringLiteral("x")),
        QStringLiteral("TORQA"), 1);
    erpdb::DemoOptions options;
    // A handful of entities is enough here and keeps the generation short.
    options.entities = 5;
    options.userPassword = QStringLiteral("x");
    erpdb::generateDemoData(*owner, options);
    db::ResultSet rs;
    owner->execute(
        QStringLiteral("SELECT IA.URL FROM TORQA_MAT.INTEGRACAO_API IA, TORQA_MAT.INTEGRACAO_RECURSO IR"
                       " WHERE IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API AND IA.NOME = 'ValtorinWebhooks'"
                       " AND IR.NOME_RECURSO = 'OrdemCompraAnimais'"),
        {}, &rs);
    ASSERT_EQ(rs.rows.size(), 1u);
    EXPECT_EQ(QUrl(rs.rows.front().front().toString()).host(), "127.0.0.1");
    // Every demo item goes out with the id of its breed.
    db::ResultSet itens;
    // The left join keeps items whose breed code has no match. They count in the first column but
    // add 0 to the second, so equal numbers mean that each item carries the right breed id.
    owner->execute(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN I.ID_RACA = R.ID_RACA THEN 1 ELSE 0 END)"
                                  " FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO I"
                                  " LEFT JOIN TORQA_PEC.RACA R ON R.CODIGO_RACA = I.CODIGO_RACA"),
                   {}, &itens);
    ASSERT_EQ(itens.rows.size(), 1u);
    // Without any items both numbers would read as 0 and the comparison below would pass without
    // proving anything.
    EXPECT_GT(itens.rows[0][0].toInt(), 0);
    EXPECT_EQ(itens.rows[0][1].toInt(), itens.rows[0][0].toInt());
}

// The log package stores one row of a monitoring call, which also stays when the caller rolls back.
TEST(Conexao, LogPackageStoresOneRowThatSurvivesARollback) {
    ErpTestDatabase banco;
    db::Binds b;
    b.set(QStringLiteral("p_id_integracao_recurso"), 7.0);
    b.set(QStringLiteral("p_identificador"), QStringLiteral("OC - 1234"));
    b.set(QStringLiteral("p_chave"), QStringLiteral("OC 1234"));
    b.set(QStringLiteral("p_situacao"), QStringLiteral("Executada"));
    b.set(QStringLiteral("p_jsonEnvio"), QStringLiteral("{}"));
    b.set(QStringLiteral("p_jsonRetorno"), QStringLiteral("{\"ok\":1}"));
    b.set(QStringLiteral("p_mensagemRetorno"), QString());
    b.set(QStringLiteral("p_resolve_pendencia"), 0);
    b.set(QStringLiteral("p_id_valtorinapi_contingencia"), 0);
    // The call is placed inside a transaction that is then rolled back, so a row found afterwards
    // must have been stored independently of it.
    banco.database().StartTransaction();
    banco.exec(
        QStringLiteral("begin torqa_mat.pkg_integracao_log.inserir_log(:p_id_integracao_recurso,"
                       " :p_identificador, :p_chave, :p_situacao, :p_jsonEnvio, :p_jsonRetorno,"
                       " :p_mensagemRetorno, :p_resolve_pendencia, :p_id_valtorinapi_contingencia); end;"),
        b);
    banco.database().Rollback();
    // The expected values are part of the condition, so a count of 1 confirms the columns and the
    // single row at once.
    EXPECT_EQ(
        banco.count(QStringLiteral("TORQA_MAT.INTEGRACAO_LOG"),
                    QStringLiteral("CHAVE = 'OC 1234' AND SITUACAO = 'Executada' AND RESOLVE_INTEGRACAO = 0"
                                   " AND ID_INTEGRACAO_RECURSO = 7 AND TIMESTAMP_LOG IS NOT NULL")),
        1);
}

TEST(Conexao, OperationTextsAndTheMessageHead) {
    EXPECT_EQ(TConexao::RetornaOperacao("I"), "insert");
    EXPECT_EQ(TConexao::RetornaOperacao("D"), "delete");
    // A letter other than the insert and delete codes gives "update".
    EXPECT_EQ(TConexao::RetornaOperacao("X"), "update");
    // The key is passed as text but must appear in the message as a number, without quotes, and
    // the three members keep this order.
    EXPECT_EQ(TConexao::RetornaHeadJson("Doc", "insert", "1234").toJson(),
              R"({"documento":"Doc","operacao":"insert","id_integracao":1234})");
}

} // namespace
} // namespace erp::test
