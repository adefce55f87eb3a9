// The order detail's monitoring requests as the buyer makes them, against a loopback monitoring service:
// a new request through the priority dialog, its consultation until answered, the monitoring numbers of
// the order and of its receiving property, and the requests the detail refuses.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "integrations/U_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "platform/net/OrderedJson.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "purchase_orders/OrdemCompraFixture.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/monitoring/OrdemCompraMonitoramentoRegras.h"
#include "purchase_orders/detail/monitoring/PaginaMonitoramento.h"
#include "support/LoopbackHttpPeer.h"
#include "support/ModalStep.h"

namespace erp::test {
namespace {

using Detalhe = TF_OrdemCompraDetalhe;
using Prioridade = TF_OrdemCompraDetalhePrioridadeMonitoramento;
using namespace erp::purchase_orders;

// Compared as whole texts with what the dialogs showed, so a change of wording in the program has
// to be made here too.
const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");
const QString kSemCar =
    QStringLiteral("É Necessário informar o número do car, verifique o cadastro da propriedade rural!");
// Asked on leaving the detail with an unsaved change; tests that expect it queue the answer before
// the detail opens.
const QString kDadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");
const QString kPendente = QStringLiteral("Operação não permitida! Já existe uma Solicitação Pendente");

// Company 1 is set up to reach a loopback service. A test inserts order 5 and any earlier
// requests, puts the service's replies into `respostas` and works in the open detail through
// `noDetalhe`. The outcome is then checked on three sides: the detail's datasets, the stored rows
// and the requests the peer received.
class OrdemCompraMonitoramento : public OrdemCompraFixture {
protected:
    OrdemCompraMonitoramento() {
        // The parameter row points company 1 to API 70, inserted below, and names the unit SD-01
        // sent with each request. Properties get 500 plus their id as the service's code, so
        // property 1 is sent as 501.
        const char* const linhas[] = {
            "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (1, 'À "
            "Vista', 0)",
            "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "CANCELAR_ORDEM_COMPRA_GADO,"
            " ALTERA_TAB_DESCONTO_GADO, PERMISSAO_ORDEM_COMPRA_GADO) VALUES (7, 'Comprador Teste', 'TESTE', "
            "1, 0, 1)",
            "UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_INTEGRACAO_NICEPLANET = 1,"
            " NICEPLANET_ID_API = 70, NICEPLANET_CODIGO_UNIDADE = 'SD-01' WHERE CODIGO_EMPRESA = 1",
            "UPDATE TORQA_PEC.PECUARISTA SET ID_INTEGRACAO = 400 + ID_ENTIDADE",
            "UPDATE TORQA_PEC.PROPRIEDADE_RURAL SET CODIGO_FAZENDA_INTEGRACAO = 500 + ID_PROPRIEDADE_RURAL",
        };
        for (const char* sql : linhas)
            banco.exec(QString::fromUtf8(sql));
        db::Binds api;
        // The address is bound at run time because it belongs to the running peer. The peer is a
        // member with an initializer, so it already exists when this body runs.
        api.set(QStringLiteral("URL"), peer.url(QStringLiteral("/api/")));
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO,"
                           " SENHA, DOMINIO) VALUES (70, 'SMGEO', :URL, 'compras@planta.com.br', 'x', 'p')"),
            api);
        // Incremented before use, so the three resources take ids 81 to 83 and stay clear of 90
        // below. The %2 marker stands twice in the statement and one arg call fills both.
        int id = 80;
        for (const char* r : {"autenticacao", "solicitacao", "monitoramento"})
            banco.exec(QStringLiteral(
                           "INSERT INTO TORQA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO,"
                           " ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (%1, 70, '%2', '%2')")
                           .arg(++id)
                           .arg(QLatin1String(r)));
        // Here the name and the STORED_PROCEDURE differ: consulting shares the path piece of
        // requesting, which is why its replies are keyed as /api/solicitacao/ plus the request
        // number.
        banco.exec(QStringLiteral("INSERT INTO TORQA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO,"
                                  " ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE)"
                                  " VALUES (90, 70, 'solicitacao_consulta', 'solicitacao')"));
    }

    // A request row as another session left it.
    void pedido(int id, int propriedade, int solicitacao, int situacao) {
        // Written straight to the table, so an open detail does not know of it until it reads
        // again. The order is fixed at 5, and ID_MONITORAMENTO stays null: the request has no
        // answer yet, whatever its `situacao`.
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO (ID_ORDEM_COMPRA_MONITORAMENTO,"
                           " ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_SOLICITACAO,"
                           " SITUACAO_SOLICITACAO) VALUES (%1, 5, %2, %3, %4)")
                .arg(id)
                .arg(propriedade)
                .arg(solicitacao)
                .arg(situacao));
    }
    // The detail of order 5 is shown and `passo` runs in it.
    void noDetalhe(const std::function<void(Detalhe&)>& passo) {
        // Opens the list, selects nothing by hand and relies on order 5 being the one to alter, so
        // tests insert just that order.
        TF_OrdemCompra& l = abreLista();
        ModalStep<Detalhe> p([&](Detalhe& d) {
            // A failed ASSERT inside `passo` returns only from `passo`, so the detail is still
            // closed by the click below and the test does not hang.
            passo(d);
            d.B_Sair->click();
        });
        l.B_Altera->click();
        // ASSERT needs a void function and leaves only this helper; the calling test goes on with
        // its later checks.
        ASSERT_TRUE(p.ran());
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
    }
    // Method and target in order of arrival, for tests that care about the exact sequence of
    // calls.
    QList<QByteArray> alvos() const {
        QList<QByteArray> a;
        for (const PeerRequest& r : peer.requests())
            a << r.method + ' ' + r.target;
        return a;
    }

    // Keyed by the full request target and declared before `peer`, whose handler reads it. The
    // token reply is there from the start because a sign-in comes before the other calls.
    QMap<QByteArray, QByteArray> respostas{{"/api/autenticacao", R"({"X-Token":"tk"})"}};
    LoopbackHttpPeer peer{[this](const PeerRequest& r) {
        // The map is looked up at each request, so a test can change a reply halfway. A target
        // without an entry gets an error body, still with status 200, which shows up as a failed
        // operation and not as a broken connection.
        return PeerResponse{200, respostas.value(r.target, R"({"error":true,"message":"sem resposta"})"),
                            "application/json"};
    }};
    // Taken once per test, so the orders inserted and the checks agree on the day.
    const QDate hoje = QDate::currentDate();
};

// Follows one request through its life with a single button: the first click asks through the
// priority dialog, the second consults, and the answer ends on the order.
TEST_F(OrdemCompraMonitoramento, PedidoPelaPrioridadeEConsultaAteORetornoComNumeroNaOrdem) {
    insereOrdem(5, hoje, "PE");
    // The insert_id becomes the request number, so the later consultation goes to
    // /api/solicitacao/456. Status 0 is shown as "Em Aberto".
    respostas["/api/solicitacao"] = R"({"insert_id":456,"status_solicitacao":"0","status":"ok"})";
    noDetalhe([&](Detalhe& d) {
        EXPECT_TRUE(d.monitoramento().Q_OrdemCompraMonitoramento.Active());
        // The request query is open even when the order has none, so the page can be read without
        // a check.
        EXPECT_TRUE(d.monitoramento().Q_OrdemCompraMonitoramento.IsEmpty());
        ModalStep<Prioridade> escolha([&](Prioridade& p) {
            EXPECT_EQ(p.Caption(), QStringLiteral("Prioridade Solicitação Monitoramento"));
            EXPECT_FALSE(p.pnlPropriedade->isVisible()); // one property only
            EXPECT_EQ(p.rdgPrioridade->ItemIndex(), 0);
            // Index 1 must arrive unchanged in two places: as "1" in the request body and as 1 in
            // PRIORIDADE_SOLICITACAO of the order.
            p.rdgPrioridade->SetItemIndex(1);
            p.edtObservacao->setPlainText(QStringLiteral("Escala de sexta"));
            p.btnSolicitar->click();
        });
        d.btnIntegracaoNicePlanet->click();
        ASSERT_TRUE(escolha.ran());
        ASSERT_EQ(d.monitoramento().Q_OrdemCompraMonitoramento.RecordCount(), 1);
        // Looks the field up on each call, so it also shows the row as it is after the
        // consultation below.
        auto campo = [&](const char* n) {
            return d.monitoramento()
                .Q_OrdemCompraMonitoramento.FieldByName(QString::fromLatin1(n))
                ->AsString();
        };
        EXPECT_EQ(campo("ID_SOLICITACAO"), "456");
        EXPECT_EQ(campo("DESCRICAO_SOLICITACAO"), "Em Aberto");
        EXPECT_EQ(campo("ID_PROPRIEDADE_RURAL"), "1");
        EXPECT_EQ(campo("USUARIO_SOLICITACAO"), "TESTE");
        EXPECT_EQ(d.btnIntegracaoNicePlanet->text(), QStringLiteral("Consultar Monitoramento"));
        // The latest request is the posted one, because signing in comes before it and nothing has
        // been consulted yet.
        const auto corpo = net::OrderedJson::parse(peer.requests().last().body);
        EXPECT_EQ(corpo[QStringLiteral("prioridade")].toString(), "1");
        EXPECT_EQ(corpo[QStringLiteral("observacoes")].toString(), "Escala de sexta");
        // Property 1 in the service's own code, 500 + 1, and not the local id.
        EXPECT_EQ(corpo[QStringLiteral("propriedade")].toString(), "501");
        EXPECT_EQ(corpo[QStringLiteral("unidade_origem")].toString(), "SD-01");

        // Answered: the same button now consults and the order takes the monitoring number.
        respostas["/api/solicitacao/456"] = R"([{"status":"ok","status_solicitacao":"2"}])";
        // Consulting takes two calls: status 2 on the request leads to this second one, which
        // brings the monitoring number. Situation 1 is stored and shown as "Liberado".
        respostas["/api/monitoramento/456"] =
            R"([{"id":987,"situacao":"1","biomas":"Cerrado","PDF":"x.pdf"}])";
        d.btnIntegracaoNicePlanet->click();
        EXPECT_EQ(campo("DESCRICAO_MONITORAMENTO"), "Liberado");
        EXPECT_EQ(campo("ID_MONITORAMENTO"), "987");
        EXPECT_EQ(campo("BIOMA"), "Cerrado");
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("NUMERO_MONITORAMENTO_TAC"))->AsString(), "987");
        // With the newest request answered, the button offers a new request again.
        EXPECT_EQ(d.btnIntegracaoNicePlanet->text(), QStringLiteral("Solicitar Monitoramento"));
    });
    // One message for the request and one for the consultation. The question about unsaved data is
    // missing, so leaving found nothing pending.
    EXPECT_EQ(dialogos->texts(), (QStringList{kSucesso, kSucesso}));
    // Read from the table after the detail closed, to prove that the number was saved and not only
    // shown.
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT NUMERO_MONITORAMENTO_TAC FROM TORQA_PEC.ORDEM_COMPRA_GADO"
                                         " WHERE ID_ORDEM_COMPRA_GADO = 5"))
                  .toString(),
              "987");
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT PRIORIDADE_SOLICITACAO FROM TORQA_PEC.ORDEM_COMPRA_GADO"
                                         " WHERE ID_ORDEM_COMPRA_GADO = 5"))
                  .toInt(),
              1);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO"),
                          QStringLiteral("SITUACAO_MONITORAMENTO = 1 AND ID_SOLICITACAO = 456")),
              1);
    // The planner's badge follows the stored answer.
    EXPECT_EQ(banco
                  .scalar(QStringLiteral(
                      "SELECT TORQA_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO(5) FROM DUAL"))
                  .toString(),
              "Liberado");
}

// The order has property 1 as origin and 2 for receiving, and the open request belongs to 2. Its
// answer must fill the receiving number and leave the order's main number empty.
TEST_F(OrdemCompraMonitoramento, RecebimentoRespondidoPreencheSoONumeroDoRecebimento) {
    insereOrdem(seed::Ordem(5)
                    .abate(hoje)
                    .situacao(QStringLiteral("PE"))
                    .com(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"), 2));
    pedido(1, 2, 777, 1);
    respostas["/api/solicitacao/777"] = R"([{"status":"ok","status_solicitacao":"2"}])";
    respostas["/api/monitoramento/777"] = R"([{"id":555,"situacao":"3"}])";
    noDetalhe([&](Detalhe& d) {
        // Armed only to catch a dialog that should not open: if it did, the step would close it
        // and the check below would fail, where otherwise the test would wait forever.
        ModalStep<Prioridade> naoDeveAbrir([](Prioridade& p) { p.B_Sair->click(); });
        d.monitoramento().btnSolicitacaoReceb->click();
        EXPECT_FALSE(naoDeveAbrir.ran());
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("NUMERO_MONIT_TAC_RECEB"))->AsString(), "555");
        EXPECT_TRUE(
            d.MainTable->FieldByName(QStringLiteral("NUMERO_MONITORAMENTO_TAC"))->AsString().isEmpty());
    });
    // The exact sequence: sign in, read the request, read the monitoring. A POST to
    // /api/solicitacao here would mean that a new request was made by mistake.
    EXPECT_EQ(alvos(), (QList<QByteArray>{"POST /api/autenticacao", "GET /api/solicitacao/777",
                                          "GET /api/monitoramento/777"}));
    // Situation 3 is stored as "Bloqueado", and the planner's badge follows it even though it
    // concerns the receiving property.
    EXPECT_EQ(
        banco
            .scalar(QStringLiteral("SELECT DESCRICAO_MONITORAMENTO FROM TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO"
                                   " WHERE ID_ORDEM_COMPRA_MONITORAMENTO = 1"))
            .toString(),
        "Bloqueado");
    EXPECT_EQ(banco
                  .scalar(QStringLiteral(
                      "SELECT TORQA_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO(5) FROM DUAL"))
                  .toString(),
              "Bloqueado");
}

TEST_F(OrdemCompraMonitoramento, BotoesDoDetalheReleemOsPedidosDaOrdem) {
    insereOrdem(5, hoje, "PE", 1, 10);
    pedido(1, 1, 456, 1);
    noDetalhe([&](Detalhe& d) {
        EXPECT_TRUE(d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.tabMonitoramento)));
        ASSERT_TRUE(d.monitoramento().Q_OrdemCompraMonitoramento.Active());
        EXPECT_EQ(d.monitoramento().Q_OrdemCompraMonitoramento.RecordCount(), 1);
        // A request made meanwhile at another workstation shows once the buttons are refreshed.
        pedido(2, 1, 457, 1);
        // The row was inserted behind the dataset's back; refreshing the buttons is what reads the
        // requests again, taking the count from 1 to 2.
        d.AtivaBotoes(*d.MainTable);
        EXPECT_EQ(d.monitoramento().Q_OrdemCompraMonitoramento.RecordCount(), 2);
        // After the refresh the newest request is the current row, so the fields shown are those
        // of 457 and not of the one shown before.
        EXPECT_EQ(d.monitoramento()
                      .Q_OrdemCompraMonitoramento.FieldByName(QStringLiteral("ID_SOLICITACAO"))
                      ->AsInteger(),
                  457);
    });
}

// The request itself reads as answered, but the monitoring reply cannot be parsed. The number 111
// already on the order must survive, in the detail and in the table.
TEST_F(OrdemCompraMonitoramento, RespostaDeMonitoramentoIlegivelNaoApagaONumeroDaOrdem) {
    insereOrdem(seed::Ordem(5)
                    .abate(hoje)
                    .situacao(QStringLiteral("PE"))
                    .com(QStringLiteral("NUMERO_MONITORAMENTO_TAC"), QStringLiteral("111")));
    pedido(1, 1, 456, 1);
    respostas["/api/solicitacao/456"] = R"([{"status":"ok","status_solicitacao":"2"}])";
    // Cut in the middle of the object, so 987 is present in the text but must not be picked up.
    respostas["/api/monitoramento/456"] = R"([{"id":987,"situacao":)";
    // Queued for the question that leaving the detail may ask; without it the dialog would have no
    // scripted reply.
    dialogos->answer(ui::DialogResult::No);
    noDetalhe([&](Detalhe& d) {
        d.btnIntegracaoNicePlanet->click();
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("NUMERO_MONITORAMENTO_TAC"))->AsString(), "111");
        EXPECT_TRUE(d.monitoramento()
                        .Q_OrdemCompraMonitoramento.FieldByName(QStringLiteral("ID_MONITORAMENTO"))
                        ->IsNull());
    });
    // Only the first text is compared, since the question on leaving can follow it.
    EXPECT_EQ(dialogos->texts().first(),
              "Resposta do serviço de monitoramento fora do padrão esperado (recurso \"monitoramento\").");
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT NUMERO_MONITORAMENTO_TAC FROM TORQA_PEC.ORDEM_COMPRA_GADO"
                                         " WHERE ID_ORDEM_COMPRA_GADO = 5"))
                  .toString(),
              "111");
    // No WHERE is needed: the request inserted above is the only row.
    EXPECT_TRUE(
        banco.scalar(QStringLiteral("SELECT ID_MONITORAMENTO FROM TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO"))
            .isNull());
}

// Three ways a new request stops before the service: the user leaves the priority dialog, the
// property has no CAR number, or the property already has a pending request.
TEST_F(OrdemCompraMonitoramento, PedidosRecusadosPeloDetalheNaoChegamAoServico) {
    struct Caso {
        const char* nome;
        int propriedade;
        bool pendente;
        bool cancela;
        // Only the refusals; the question asked on leaving is common to the cases and is added at
        // the comparison.
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"prioridade cancelada", 1, false, true, {}},
        {"propriedade sem CAR", 3, false, false, {kSemCar}},
        {"pedido pendente", 1, true, false, {kPendente}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos->clear();
        // Every case uses order 5 and request 1 again, so the rows of the previous pass go first,
        // the requests before the order they refer to.
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO"));
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.ORDEM_COMPRA_GADO"));
        insereOrdem(5, hoje, "PE", 1, 10);
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET ID_PROPRIEDADE_RURAL = %1")
                       .arg(c.propriedade));
        // Situation 2 but no monitoring number: the request still counts as pending until its
        // answer is stored.
        if (c.pendente) pedido(1, 1, 321, 2);
        // The peer keeps its requests across cases, so each case compares with the count at its
        // own start.
        const int antes = int(peer.requests().size());
        // Leaving the detail asks about the row the request posted; the user keeps nothing.
        dialogos->answer(ui::DialogResult::No);
        noDetalhe([&](Detalhe& d) {
            ModalStep<Prioridade> escolha([&](Prioridade& p) {
                if (c.cancela)
                    p.B_Sair->click();
                else
                    p.btnSolicitar->click();
            });
            d.monitoramento()
                .bNovaSolicitacao->click(); // always through the dialog, even with an open request
            EXPECT_TRUE(escolha.ran());
        });
        // The refusal comes first and the question second; a cancelled priority shows the question
        // alone.
        EXPECT_EQ(dialogos->texts(), c.mensagens + QStringList{kDadosAlterados});
        // Unchanged means that not even a sign-in was sent, so the checks run before any contact
        // with the service.
        EXPECT_EQ(int(peer.requests().size()), antes);
        // The pending case keeps its own inserted row and gains no second one; the others must
        // leave the table empty.
        EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO")), c.pendente ? 1 : 0);
    }
}

// Two rules with different reach: whether to consult depends on the first entry of the whole list,
// while whether a request is pending is judged for one property.
TEST(OrdemCompraMonitoramentoRegras, ConsultaSoComBotaoDePropriedadeEPedidoMaisNovoAberto) {
    // Each entry holds property, situation and monitoring number. The first entry is open, having
    // no number yet, and the second is answered.
    const std::vector<SolicitacaoMonitoramento> aberta{{2, "1", ""}, {1, "2", "987"}};
    // The first entry is answered and an older one for the same property is still open; the older
    // one must not lead to a consultation.
    const std::vector<SolicitacaoMonitoramento> respondida{{1, "2", "987"}, {1, "0", ""}};
    // The result is a position in the list: property 1 is at 1 and property 2 at 0. Property 1 is
    // returned although its own entry is answered, because the first entry, of property 2, is
    // open.
    EXPECT_EQ(solicitacaoAConsultar(aberta, BotaoMonitoramento::Propriedade, 1), 1);
    EXPECT_EQ(solicitacaoAConsultar(aberta, BotaoMonitoramento::Recebimento, 2), 0);
    // The insert button gives no position even with an open request, so it leads to a new request.
    EXPECT_EQ(solicitacaoAConsultar(aberta, BotaoMonitoramento::Inserir, 2), std::nullopt);
    // No entry for the property gives nullopt and not 0, which would be a valid position.
    EXPECT_EQ(solicitacaoAConsultar(aberta, BotaoMonitoramento::Propriedade, 9), std::nullopt);
    EXPECT_EQ(solicitacaoAConsultar(respondida, BotaoMonitoramento::Propriedade, 1), std::nullopt);
    EXPECT_EQ(solicitacaoAConsultar({}, BotaoMonitoramento::Propriedade, 1), std::nullopt);
    // Property 2 is pending through its own entry. Property 1 has situation 2 and a number, so it
    // is not, in spite of the open request beside it.
    EXPECT_TRUE(solicitacaoPendente(aberta, 2));
    EXPECT_FALSE(solicitacaoPendente(aberta, 1));
    EXPECT_FALSE(solicitacaoPendente(aberta, 9));
}

} // namespace
} // namespace erp::test
