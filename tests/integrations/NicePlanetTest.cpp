// The socio-environmental monitoring client against a loopback peer that speaks the service's wire format:
// what each operation sends, how it reads the answers, the call log, and the faults of the peer.
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QMap>
#include <QPlainTextEdit>
#include <QSet>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "integrations/U_NicePlanetAPI.h"
#include "integrations/U_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "platform/net/LoopbackCertificate.h"
#include "platform/net/OrderedJson.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "support/ErpTestDatabase.h"
#include "support/LoopbackHttpPeer.h"
#include "support/ModalStep.h"
#include "support/ScopedState.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {
namespace {

const QString kSenha = QStringLiteral("S3nha-do-monitoramento");
const QByteArray kToken = "tok-7f3a9c-secreto";
const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");

QByteArray autenticado() {
    return R"({"X-Token":")" + kToken + R"(","message":"Login efetuado"})";
}

// The service: one canned answer per path (the longest matching prefix wins); a path left mute is read
// and never answered.
class Servico {
public:
    // Picks the answer by the longest registered path that starts the target. With
    // /api/solicitacao and /api/solicitacao/456 both registered, a request for the second gets the
    // second's answer, and /api/pecuarista_novo is not caught by /api/pecuarista as long as it has
    // its own entry. Without a match melhor stays empty and the default 404 goes out.
    Servico()
        : peer(LoopbackHttpPeer::RawHandler([this](const PeerRequest& r) {
              QByteArray melhor;
              for (auto it = respostas.cbegin(); it != respostas.cend(); ++it)
                  if (r.target.startsWith(it.key()) && it.key().size() > melhor.size()) melhor = it.key();
              if (mudos.contains(melhor)) return QByteArray();
              const PeerResponse resposta = respostas.value(melhor, PeerResponse{404, "nada", "text/plain"});
              // The reason phrase is OK below 300 and Error otherwise, which is where the expected
              // text HTTP/1.1 500 Error comes from.
              return cannedResponse(resposta.status, resposta.status < 300 ? "OK" : "Error", resposta.body,
                                    "Content-Type: " + resposta.contentType + "\r\n");
          })) {
        responde("/api/autenticacao", autenticado());
    }

    // Replaces an earlier answer for the same path but does not lift a mute: the handler looks at
    // mudos first, so an entry there has to be removed before this answer is served.
    void responde(const QByteArray& caminho, const QByteArray& corpo, int status = 200) {
        respostas[caminho] = PeerResponse{status, corpo, "application/json"};
    }
    void emudece(const QByteArray& caminho) {
        // The empty answer is needed although it is not sent: the handler searches the keys of
        // respostas, and a path found in mudos alone would fall back to a shorter prefix or the
        // 404.
        respostas[caminho] = PeerResponse{};
        mudos.insert(caminho);
    }
    const QList<PeerRequest>& pedidos() const { return peer.requests(); }

    QMap<QByteArray, PeerResponse> respostas;
    QSet<QByteArray> mudos;
    LoopbackHttpPeer peer;
};

// Gives each test its own database with one configured API, a recorder for dialogs and a service
// that accepts the login. The members are public because the case tables reach them through a
// NicePlanet reference, which protected access would refuse from a derived test class.
class NicePlanet : public ::testing::Test {
public:
    NicePlanet() {
        db::Binds api;
        // The address ends in /api/ and the resource path is appended unchanged, so solicitacao
        // becomes /api/solicitacao.
        api.set(QStringLiteral("URL"), servico.peer.url(QStringLiteral("/api/")));
        api.set(QStringLiteral("SENHA"), kSenha);
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO,"
                           " SENHA, DOMINIO) VALUES (70, 'SMGEO', :URL, 'compras@planta.com.br', :SENHA,"
                           " 'planta')"),
            api);
        banco.exec(QStringLiteral(
            "INSERT INTO TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO,"
            " CODIGO_EMPRESA, NICEPLANET_ID_API, NICEPLANET_CODIGO_UNIDADE)"
            " VALUES (1, 1, 70, 'SD-01')"));
        // The counter is raised before use, so the numbers follow the list: autenticacao 81,
        // solicitacao 82, solicitacao_consulta 83, monitoramento 84. Tests compare these with the
        // log, so new names belong at the end.
        int id = 80;
        for (const char* r : {"autenticacao", "solicitacao", "solicitacao_consulta", "monitoramento",
                              "pecuarista", "propriedade", "vinculos", "pecuarista_novo", "nfe_nova",
                              "propriedade_files_novo", "propriedade_files_editar", "pecuarista_editar"}) {
            // Creating and reading a request share the path solicitacao under two resource names;
            // the log tells them apart by number, 82 and 83.
            const QString caminho = QString::fromLatin1(r) == QLatin1String("solicitacao_consulta")
                                        ? QStringLiteral("solicitacao")
                                        : QString::fromLatin1(r);
            recurso(++id, 70, QString::fromLatin1(r), caminho);
        }
        // These rows hold the service's own ids next to the local ones: producer 1 is 401 and
        // property 55 is 501 there. Requests must carry 401 and 501, while novo passes 55 and
        // order 1234.
        const char* const linhas[] = {
            "INSERT INTO TORQA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, ID_INTEGRACAO, CPF_CNPJ)"
            " VALUES (1, 1, 401, '12345678901')",
            "INSERT INTO TORQA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, "
            "NUMERO_CAR,"
            " CODIGO_FAZENDA_INTEGRACAO, ID_INTEGRACAO_VINCULO) VALUES (55, 1, 'Fazenda Boa Vista',"
            " 'MT-5100-CAR', 501, 601)",
            "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA_ABATE, "
            "SITUACAO,"
            " ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL) VALUES (1234, 1, 46000, 'PE', 1, 55)",
        };
        for (const char* sql : linhas)
            banco.exec(QString::fromUtf8(sql));
    }

    void recurso(int id, int api, const QString& nome, const QString& caminho) {
        db::Binds b;
        b.set(QStringLiteral("ID"), id);
        b.set(QStringLiteral("API"), api);
        b.set(QStringLiteral("NOME"), nome);
        b.set(QStringLiteral("CAMINHO"), caminho);
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO,"
                           " ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (:ID, :API, :NOME,"
                           " :CAMINHO)"),
            b);
    }

    // The empty fourth argument makes this a new request, sent as a POST; consulta passes 456
    // there and gets reads instead. An empty car stops the call before anything is logged.
    TMonitoramento novo(const QString& car = QStringLiteral("MT-5100-CAR")) {
        tNicePlanetAPI api(banco.database());
        return api.obterMonitoramento(car, QStringLiteral("SD-01"), QStringLiteral("1234"), {}, true,
                                      QStringLiteral("1"), QStringLiteral("Urgente pela escala"),
                                      QStringLiteral("55"));
    }
    TMonitoramento consulta() {
        tNicePlanetAPI api(banco.database());
        return api.obterMonitoramento(QStringLiteral("MT-5100-CAR"), QStringLiteral("SD-01"),
                                      QStringLiteral("1234"), QStringLiteral("456"), true,
                                      QStringLiteral("0"), QStringLiteral(" "), QStringLiteral("0"));
    }

    struct Linha {
        QString chave, identificador, situacao, envio, retorno, mensagem;
        int recurso;
    };
    // Rows come back in id order, so an index stands for a step of the call and back() for the
    // last one. The column positions below must follow both the SELECT and the member order of
    // Linha.
    std::vector<Linha> log() {
        db::ResultSet rs;
        banco.session().execute(
            QStringLiteral("SELECT CHAVE, IDENTIFICADOR, SITUACAO, JSON_ENVIO, JSON_RETORNO,"
                           " MENSAGEM_RETORNO, ID_INTEGRACAO_RECURSO FROM TORQA_MAT.INTEGRACAO_LOG"
                           " ORDER BY ID_INTEGRACAO_LOG"),
            {}, &rs);
        std::vector<Linha> linhas;
        for (const auto& r : rs.rows)
            linhas.push_back({r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(),
                              r[4].toString(), r[5].toString(), r[6].toInt()});
        return linhas;
    }
    // Neither the login password nor the token is kept in any log row or shown in any message.
    void semSegredos() {
        // The five free-text columns are searched and situacao is left out. An empty log passes,
        // so the row counts have to be checked elsewhere.
        for (const Linha& l : log())
            for (const QString& t : {l.chave, l.identificador, l.envio, l.retorno, l.mensagem}) {
                EXPECT_FALSE(t.contains(kSenha)) << t.toStdString();
                EXPECT_FALSE(t.contains(QString::fromUtf8(kToken))) << t.toStdString();
            }
        for (const QString& t : dialogos->texts()) {
            EXPECT_FALSE(t.contains(kSenha));
            EXPECT_FALSE(t.contains(QString::fromUtf8(kToken)));
        }
    }

    ErpTestDatabase banco;
    ScopedDialogs dialogos;
    Servico servico;
};

net::OrderedJson json(const QByteArray& texto) {
    return net::OrderedJson::parse(texto);
}

// A new request means two calls: the login, then the POST that carries its token. The JSON number
// 456 is read as text, status 0 becomes Em Aberto, and the empty data_conclusao turns into an
// invalid date instead of an error.
TEST_F(NicePlanet, NovaSolicitacaoEntraComOTokenEGuardaOPedido) {
    servico.responde(
        "/api/solicitacao",
        R"({"error":false,"insert_id":456,"status_solicitacao":"0",)"
        R"("data_solicitacao":"2026-12-18 09:10:11","data_conclusao":"","status":"Aguardando"})");
    const TMonitoramento r = novo();

    ASSERT_EQ(servico.pedidos().size(), 2);
    const PeerRequest& login = servico.pedidos()[0];
    EXPECT_EQ(login.method, "POST");
    EXPECT_EQ(login.target, "/api/autenticacao");
    EXPECT_EQ(login.header("Content-Type"), "application/json");
    EXPECT_TRUE(login.header("X-Token").isEmpty());
    // Compared as bytes, so the order of the members and the lack of blanks are part of the
    // contract.
    EXPECT_EQ(login.body,
              R"({"email":"compras@planta.com.br","senha":")" + kSenha.toUtf8() + R"(","dominio":"planta"})");
    const PeerRequest& pedido = servico.pedidos()[1];
    EXPECT_EQ(pedido.method, "POST");
    EXPECT_EQ(pedido.target, "/api/solicitacao");
    EXPECT_EQ(pedido.header("X-Token"), kToken);
    // The property goes out as 501, the service's id, although novo passes the local 55; the
    // producer's 401 is found through the database.
    EXPECT_EQ(pedido.body, R"({"pecuarista":"401","propriedade":"501","unidade_origem":"SD-01",)"
                           R"("prioridade":"1","observacoes":"Urgente pela escala"})");

    EXPECT_EQ(r.idSolicitacao, "456");
    EXPECT_EQ(r.status_solicitacao, "0");
    EXPECT_EQ(r.status_solicitacao_descricao, "Em Aberto");
    EXPECT_EQ(r.status_servico, "Aguardando");
    EXPECT_EQ(r.data_solicitacao, QDateTime(QDate(2026, 12, 18), QTime(9, 10, 11)));
    EXPECT_FALSE(r.data_conclusao.isValid());
    EXPECT_EQ(dialogos->texts(), QStringList{kSucesso});
    EXPECT_EQ(dialogos->calls().front().type, ui::MsgDlgType::Information);

    const auto linhas = log();
    ASSERT_EQ(linhas.size(), 2u);
    // The login is logged under the order number, as no service id is known yet; the request row
    // is keyed by the 456 from the answer. When the request fails the key stays OC 1234.
    EXPECT_EQ(linhas[0].chave, "OC 1234");
    EXPECT_EQ(linhas[0].identificador, "OC - 1234");
    EXPECT_EQ(linhas[0].situacao, "Executada");
    EXPECT_EQ(linhas[0].recurso, 81);
    // The secret is masked inside the JSON, so the logged text must still parse and keep its
    // member.
    EXPECT_EQ(json(linhas[0].envio.toUtf8())[QStringLiteral("senha")].toString(), "********");
    EXPECT_EQ(json(linhas[0].retorno.toUtf8())[QStringLiteral("X-Token")].toString(), "********");
    EXPECT_EQ(linhas[1].chave, "idSolicitacao: 456");
    EXPECT_EQ(linhas[1].identificador, "Ordem Compra Gado - 1234");
    EXPECT_EQ(linhas[1].situacao, "Executada");
    EXPECT_EQ(linhas[1].mensagem, kSucesso);
    EXPECT_EQ(linhas[1].envio.toUtf8(), pedido.body);
    EXPECT_EQ(linhas[1].recurso, 82);
    semSegredos();
}

// Reading an existing request takes three calls: login, the request itself, then its monitoring.
// Both answers carry a parecer and the monitoring's wins, so Sem restrições gives way to Liberado
// para compra. The codes stay beside their descriptions: 2 is Respondida for the request, 1 is
// Liberado for the monitoring.
TEST_F(NicePlanet, ConsultaRespondidaLeOPedidoEOMonitoramento) {
    servico.responde("/api/solicitacao/456",
                     R"([{"status":"ok","status_solicitacao":"2","parecer":"Sem restrições",)"
                     R"("data_conclusao":"2026-12-19 10:00:00"}])");
    servico.responde("/api/monitoramento/456",
                     R"([{"id":987,"situacao":"1","biomas":"Cerrado","latitude":"-15,1","longitude":"-55,2",)"
                     R"("coordenadas_alteradas":false,"tipo_monitoramento":"Completo",)"
                     R"("data_monitoramento":"2026-12-19 08:30:00","status":"ativo","id_smba":"S-9",)"
                     R"("parecer":"Liberado para compra","PDF":"https:\\/\\/monitor\\/r\\/987.pdf"}])");
    const TMonitoramento r = consulta();

    ASSERT_EQ(servico.pedidos().size(), 3);
    for (int i : {1, 2}) {
        EXPECT_EQ(servico.pedidos()[i].method, "GET");
        EXPECT_TRUE(servico.pedidos()[i].body.isEmpty());
        EXPECT_EQ(servico.pedidos()[i].header("X-Token"), kToken);
    }
    EXPECT_EQ(servico.pedidos()[1].target, "/api/solicitacao/456");
    EXPECT_EQ(servico.pedidos()[2].target, "/api/monitoramento/456");

    EXPECT_EQ(r.idSolicitacao, "456");
    EXPECT_EQ(r.status_solicitacao, "2");
    EXPECT_EQ(r.status_solicitacao_descricao, "Respondida");
    EXPECT_EQ(r.data_conclusao, QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    EXPECT_EQ(r.monitoramento, "987");
    EXPECT_EQ(r.status_monitoramento, "1");
    EXPECT_EQ(r.status_monitoramento_descricao, "Liberado");
    EXPECT_EQ(r.bioma, "Cerrado");
    EXPECT_EQ(r.coordenadas_alteradas, "false");
    EXPECT_EQ(r.data_monitoramento, QDateTime(QDate(2026, 12, 19), QTime(8, 30)));
    EXPECT_EQ(r.parecer, "Liberado para compra");
    EXPECT_EQ(r.anotacoes, ""); // absent: the other members are still read
    // The raw string has two backslashes before each slash, so JSON decoding leaves one; the
    // client must remove it to reach this address.
    EXPECT_EQ(r.pdf, "https://monitor/r/987.pdf");

    const auto linhas = log();
    ASSERT_EQ(linhas.size(), 3u); // login, consultation, final
    EXPECT_EQ(linhas[1].chave, "idSolicitacao: 456");
    EXPECT_EQ(linhas[1].envio, "idSolicitacao: 456");
    EXPECT_EQ(linhas[1].recurso, 83);
    EXPECT_EQ(linhas[2].chave, "idSolicitacao: 456");
    EXPECT_EQ(linhas[2].recurso, 84);
    semSegredos();
}

// Runs one failing request per row and expects the same outcome: no exception, the reason in
// smessage and status_servico, request status 3, monitoring status 0, no id, one warning. An
// answer with status 200 can fail too, when it lacks the token, carries error true, is not JSON or
// is too long.
TEST_F(NicePlanet, FalhasDoPedidoNovoVoltamNoResultadoComAviso) {
    ScopedEnv limite("TORQA_HTTP_TIMEOUT_MS", "400");
    // The cap must lie above the ordinary answers and below the 3000-byte message of the oversized
    // case.
    ScopedEnv tamanho("TORQA_SMGEO_MAX_RESPONSE_BYTES", "2000");
    CapturedStderr saida;
    struct Caso {
        const char* nome;
        std::function<void(NicePlanet&)> prepara;
        QString car;
        QString mensagem;
        // 0 when the call stops before the login, otherwise 2: the login and the final failure.
        int linhasNoLog;
    };
    const QString car = QStringLiteral("MT-5100-CAR");
    const Caso casos[] = {
        {"sem CAR", [](NicePlanet&) {}, {}, "Monitoramento Propriedade Rural - CAR não Informado", 0},
        {"login recusado",
         [](NicePlanet& t) {
             t.servico.responde("/api/autenticacao", R"({"message":"Usuário ou senha inválidos"})");
         },
         car, "Usuário ou senha inválidos", 2},
        {"login com erro 500", [](NicePlanet& t) { t.servico.responde("/api/autenticacao", "pane", 500); },
         car, "HTTP/1.1 500 Error", 2},
        {"propriedade sem id do serviço",
         [](NicePlanet& t) {
             // The local property still exists; without the service's id it counts as not found.
             t.banco.exec(
                 QStringLiteral("UPDATE TORQA_PEC.PROPRIEDADE_RURAL SET CODIGO_FAZENDA_INTEGRACAO = NULL"));
         },
         car, "Propriedade Rural não encontrado para este domínio!", 2},
        {"pecuarista sem id do serviço",
         [](NicePlanet& t) {
             t.banco.exec(QStringLiteral("UPDATE TORQA_PEC.PECUARISTA SET ID_INTEGRACAO = NULL"));
         },
         car, "Vínculo não localizado para a propriedade CAR MT-5100-CAR", 2},
        {"serviço recusa",
         [](NicePlanet& t) {
             t.servico.responde("/api/solicitacao",
                                R"({"error":true,"message":"Propriedade já possui solicitação"})");
         },
         car, "Propriedade já possui solicitação", 2},
        {"serviço com erro 500",
         [](NicePlanet& t) { t.servico.responde("/api/solicitacao", R"({"erro":"pane"})", 500); }, car,
         "HTTP/1.1 500 Error", 2},
        {"resposta que não é JSON",
         [](NicePlanet& t) { t.servico.responde("/api/solicitacao", "<html>manutenção</html>"); }, car,
         "Resposta do serviço de monitoramento fora do padrão esperado (recurso \"solicitacao\").", 2},
        {"resposta grande demais",
         [](NicePlanet& t) {
             // The JSON is valid and the status 200; the size alone, over 3000 bytes against a
             // limit of 2000, makes it fail.
             t.servico.responde("/api/solicitacao",
                                R"({"id":77,"message":")" + QByteArray(3000, 'a') + R"("})");
         },
         car, "A resposta de monitoramento socioambiental passou do limite de 2000 bytes e foi descartada.",
         2},
        {"sem resposta", [](NicePlanet& t) { t.servico.emudece("/api/solicitacao"); }, car,
         "Socket Error # 10060\nConnection timed out.", 2},
        {"recurso não parametrizado",
         [](NicePlanet& t) {
             // The end of the loop does not put this row back, so the case has to stay last; a
             // case added after it could fail with this same message.
             t.banco.exec(QStringLiteral(
                 "DELETE FROM TORQA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'solicitacao'"));
         },
         car, "Recurso solicitacao não parametrizado na ValtorinAPI! Por farvor verifique", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.exec(QStringLiteral("DELETE FROM TORQA_MAT.INTEGRACAO_LOG"));
        dialogos->clear();
        c.prepara(*this);
        const TMonitoramento r = novo(c.car);
        EXPECT_EQ(r.smessage, c.mensagem);
        EXPECT_EQ(r.status_servico, c.mensagem);
        EXPECT_EQ(r.status_solicitacao, "3");
        EXPECT_EQ(r.status_monitoramento, "0");
        EXPECT_TRUE(r.idSolicitacao.isEmpty());
        EXPECT_TRUE(r.status_solicitacao_descricao.isEmpty());
        ASSERT_EQ(dialogos->calls().size(), 1u);
        EXPECT_EQ(dialogos->calls().front().text, c.mensagem);
        EXPECT_EQ(dialogos->calls().front().type, ui::MsgDlgType::Warning);
        const auto linhas = log();
        ASSERT_EQ(int(linhas.size()), c.linhasNoLog);
        if (!linhas.empty()) {
            EXPECT_EQ(linhas.back().situacao, "Falha");
            EXPECT_EQ(linhas.back().mensagem, c.mensagem);
            EXPECT_EQ(linhas.back().chave, "OC 1234");
        }
        semSegredos();
        // Back to a working service for the next case.
        servico.respostas.clear();
        // Needed besides clearing the answers: a path left in mudos would be silent for the
        // following case too.
        servico.mudos.clear();
        servico.responde("/api/autenticacao", autenticado());
        // Puts back the ids 501 and 401 that two cases set to NULL; a case that changes other rows
        // needs its own line here.
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.PROPRIEDADE_RURAL SET CODIGO_FAZENDA_INTEGRACAO = 501"));
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.PECUARISTA SET ID_INTEGRACAO = 401"));
    }
    // Nor does standard error carry the password or the token, whatever failed.
    saida.restore();
    EXPECT_FALSE(saida.text().contains(kSenha.toUtf8())) << saida.text().constData();
    EXPECT_FALSE(saida.text().contains(kToken)) << saida.text().constData();
}

// A read that fails part way keeps what the first answer gave, the status code, but drops the
// descriptions and the monitoring. With the truncated monitoring, status 2 survives while id 987,
// readable before the cut, must not show up in the result.
TEST_F(NicePlanet, ConsultaSemMonitoramentoOuComRespostaTruncadaNaoTrazMeiaLeitura) {
    struct Caso {
        const char* nome;
        QByteArray solicitacao;
        QByteArray monitoramento;
        QString mensagem;
        QString situacao;
    };
    // An empty monitoring list is a failure in itself. In these rows the service's parecer takes
    // the place of the standard text: status 1 without it gives Monitoramento não localizado!,
    // status 3 with it gives Falta o CAR atualizado.
    const Caso casos[] = {
        {"ainda em análise", R"([{"status":"ok","status_solicitacao":"1"}])", "[]",
         "Monitoramento não localizado!", "1"},
        {"dados insuficientes",
         R"([{"status":"ok","status_solicitacao":"3","parecer":"Falta o CAR atualizado"}])", "[]",
         "Falta o CAR atualizado", "3"},
        {"monitoramento truncado", R"([{"status":"ok","status_solicitacao":"2"}])",
         R"([{"id":987,"situacao":"1")",
         "Resposta do serviço de monitoramento fora do padrão esperado (recurso \"monitoramento\").", "2"},
        {"consulta com erro 500", "", "", "HTTP/1.1 500 Error", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos->clear();
        if (c.solicitacao.isEmpty())
            servico.responde("/api/solicitacao/456", "pane", 500);
        else
            servico.responde("/api/solicitacao/456", c.solicitacao);
        servico.responde("/api/monitoramento/456", c.monitoramento);
        const TMonitoramento r = consulta();
        EXPECT_EQ(r.smessage, c.mensagem);
        // Stays 456 because the caller supplied it; a failed new request leaves it empty.
        EXPECT_EQ(r.idSolicitacao, "456");
        EXPECT_EQ(r.status_solicitacao, c.situacao);
        EXPECT_EQ(r.status_monitoramento, "0");
        EXPECT_TRUE(r.monitoramento.isEmpty());
        EXPECT_TRUE(r.status_solicitacao_descricao.isEmpty());
        EXPECT_TRUE(r.status_monitoramento_descricao.isEmpty());
        EXPECT_EQ(dialogos->texts(), QStringList{c.mensagem});
        EXPECT_EQ(log().back().situacao, "Falha");
        EXPECT_EQ(log().back().chave, "idSolicitacao: 456");
    }
}

// The answer is not JSON but holds the token in plain text, so neither the row nor the exception
// may quote it. Called directly, autenticacao throws, whereas obterMonitoramento turns a login
// failure into a result.
TEST_F(NicePlanet, LoginForaDoPadraoFalhaSemGuardarAResposta) {
    servico.responde("/api/autenticacao", "X-Token=" + kToken);
    tNicePlanetAPI api(banco.database());
    try {
        api.autenticacao(QStringLiteral("1234"), QStringLiteral("OC"));
        FAIL() << "a resposta fora do padrão passou";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Resposta do serviço de monitoramento fora do padrão esperado (recurso \"autenticacao\").");
    }
    ASSERT_EQ(log().size(), 1u);
    // The login's own row says Falha na Execução; Falha is what the tests above expect of the
    // final row.
    EXPECT_EQ(log()[0].situacao, "Falha na Execução");
    semSegredos();
}

// The peer would answer a valid login, so an empty request list means that the connection ended
// before any HTTP request, and with it the password, was received.
TEST_F(NicePlanet, ServicoComCertificadoNaoConfiavelNaoRecebeASenha) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(kLoopbackCertificate));
    tls.setPrivateKey(QSslKey(kLoopbackKey, QSsl::Rsa));
    // On the server side this means no certificate is asked of the client; the client's own check
    // is untouched.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    LoopbackHttpPeer seguro(LoopbackHttpPeer::RawHandler(
                                [](const PeerRequest&) { return cannedResponse(200, "OK", autenticado()); }),
                            tls);
    db::Binds b;
    b.set(QStringLiteral("URL"), seguro.url(QStringLiteral("/api/")));
    banco.exec(QStringLiteral("UPDATE TORQA_MAT.INTEGRACAO_API SET URL = :URL WHERE ID_INTEGRACAO_API = 70"),
               b);
    const TMonitoramento r = novo();
    EXPECT_TRUE(seguro.requests().isEmpty()) << "the untrusted peer was served";
    EXPECT_TRUE(r.smessage.startsWith("Socket Error # ")) << r.smessage.toStdString();
    EXPECT_EQ(r.status_solicitacao, "3");
    semSegredos();
}

// Parameter 1 names API 70 and parameter 2 names API 60. The test expects the lower API number,
// 60, to be taken and its principal, 72, to supply the address, the credentials and the resource.
// The resource is stored as AUTENTICACAO with blanks around it, so the lookup has to ignore both
// case and blanks.
TEST_F(NicePlanet, RecursoDaApiPrincipalDoMenorParametroComNomeSemCaixaNemBrancos) {
    db::Binds b;
    b.set(QStringLiteral("URL"), servico.peer.url(QStringLiteral("/principal")));
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA,"
                       " DOMINIO) VALUES (72, 'Principal', :URL, 'central@grupo.com.br', 'outra', 'grupo')"),
        b);
    banco.exec(QStringLiteral("INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL,"
                              " ID_INTEGRACAO_API_PRINCIPAL) VALUES (60, 'Filial', 'http://nunca', 72)"));
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO,"
                       " CODIGO_EMPRESA, NICEPLANET_ID_API) VALUES (2, 2, 60)"));
    recurso(99, 72, QStringLiteral(" AUTENTICACAO "), QStringLiteral("login"));
    servico.responde("/principallogin", autenticado());

    tNicePlanetAPI api(banco.database());
    const TAutenticacao a = api.autenticacao(QStringLiteral("1234"), QStringLiteral("OC"));
    EXPECT_EQ(a.status, "Autenticado");
    EXPECT_EQ(a.token, QString::fromUtf8(kToken));
    ASSERT_EQ(servico.pedidos().size(), 1);
    EXPECT_EQ(servico.pedidos()[0].target, "/principallogin"); // the path is glued on as it stands
    EXPECT_EQ(json(servico.pedidos()[0].body)[QStringLiteral("email")].toString(), "central@grupo.com.br");
    EXPECT_EQ(api.servicoIdRecurso(), 99);
}

// Each block builds its own client but shares the service and the log, so the checks look at
// last() and back() rather than at fixed indexes. retorno is reused as well; a block that reads it
// does so right after its call.
TEST_F(NicePlanet, OperacoesDeCadastroLeemCadaFormaDeResposta) {
    QString retorno;
    {
        // Already registered: the producer in "dados" is a success despite "error".
        servico.responde(
            "/api/pecuarista_novo",
            R"({"error":true,"message":"Já cadastrado","dados":[{"id":"P-77","status":"ativo"}]})");
        tNicePlanetAPI api(banco.database());
        const TPecuarista p =
            api.inserirPecuarista(QStringLiteral("15"), QStringLiteral(R"({"nome":"João"})"), retorno);
        EXPECT_EQ(p.idPecuarista, "P-77");
        EXPECT_EQ(p.status, "ativo");
        EXPECT_EQ(servico.pedidos().last().body, R"({"nome":"João"})");
        EXPECT_EQ(servico.pedidos().last().header("X-Token"), kToken);
        EXPECT_EQ(log().back().chave, "PEC 15");
        EXPECT_EQ(log().back().identificador, "Pecuarista - 15");
        EXPECT_EQ(log().back().situacao, "Executada");
    }
    {
        // The answer is cut after its last brace before it is read.
        servico.responde("/api/nfe_nova", R"({"error":false,"insert_id":31}<!-- cache -->)");
        tNicePlanetAPI api(banco.database());
        const TNFe n = api.inserirNFe(QStringLiteral("9"), QStringLiteral(R"({"chave":"3519"})"), retorno);
        EXPECT_EQ(n.idNFe, "31");
        EXPECT_EQ(retorno, R"({"error":false,"insert_id":31})");
    }
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("car.pdf"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 conteúdo");
        // Closed first so that the content is on disk when the client opens the file.
        f.close();
        servico.responde("/api/propriedade_files_novo",
                         R"({"error":false,"dados":{"insert_id":12,"url":"https:\/\/files\/12.pdf"}})");
        tNicePlanetAPI api(banco.database());
        // File holds a local path and is the member that becomes the file part, named file; the
        // others turn into form fields, the number 3 as the text 3. The path itself must not be
        // sent as a field.
        net::OrderedJson corpo = net::OrderedJson::object();
        corpo.set(QStringLiteral("propriedade"), QStringLiteral("501"));
        corpo.set(QStringLiteral("File"), arquivo);
        corpo.set(QStringLiteral("tipo"), 3);
        const TArquivo a =
            api.inserirArquivoPropriedade(QStringLiteral("5"), QString::fromUtf8(corpo.toJson()), retorno);
        EXPECT_EQ(a.idArquivo, "12");
        // One backslash before a slash is a plain JSON escape, so parsing alone gives this
        // address.
        EXPECT_EQ(a.url, "https://files/12.pdf");
        const PeerRequest& r = servico.pedidos().last();
        EXPECT_EQ(r.method, "POST");
        EXPECT_TRUE(r.header("Content-Type").startsWith("multipart/form-data; boundary="));
        EXPECT_TRUE(r.body.contains("name=\"propriedade\"\r\n\r\n501\r\n"));
        EXPECT_TRUE(r.body.contains("name=\"tipo\"\r\n\r\n3\r\n"));
        EXPECT_FALSE(r.body.contains("name=\"File\""));
        EXPECT_TRUE(r.body.contains("name=\"file\"; filename=\"car.pdf\""));
        EXPECT_TRUE(r.body.contains("%PDF-1.4"));
    }
    {
        servico.responde("/api/propriedade_files_editar", R"({"error":false})");
        tNicePlanetAPI api(banco.database());
        const TArquivo a =
            api.alterarArquivoPropriedade(QStringLiteral("12"), QStringLiteral(R"({"tipo":4})"), retorno);
        // The answer has no id, so the one passed in is returned.
        EXPECT_EQ(a.idArquivo, "12");
        EXPECT_EQ(servico.pedidos().last().method, "PUT");
        EXPECT_EQ(servico.pedidos().last().body, R"({"tipo":4})");
        EXPECT_EQ(log().back().identificador, "Arquivo Proprietario - 12");
    }
    {
        servico.responde("/api/pecuarista_editar", R"({"error":true,"message":"Pecuarista inexistente"})");
        tNicePlanetAPI api(banco.database());
        const TPecuarista p =
            api.alterarPecuarista(QStringLiteral("P-77"), QStringLiteral(R"({"a":1})"), retorno);
        // Here the id passed in is not echoed: with error true it stays empty and the service's
        // message goes into status.
        EXPECT_TRUE(p.idPecuarista.isEmpty());
        EXPECT_EQ(p.status, "Pecuarista inexistente");
        EXPECT_EQ(log().back().situacao, "Falha");
    }
    {
        // Nothing to send: an empty body fails before the login, an empty id ends at once as executed.
        const int pedidos = servico.pedidos().size();
        tNicePlanetAPI api(banco.database());
        EXPECT_EQ(api.inserirNFe(QStringLiteral("9"), {}, retorno).status, "JSON de Envio está vazio.");
        EXPECT_EQ(retorno, R"({"Erro":"JSON de Envio está vazio."})");
        EXPECT_EQ(servico.pedidos().size(), pedidos);
        const TGTA g = api.inserirGTA({}, QStringLiteral(R"({"gta":1})"), retorno);
        EXPECT_TRUE(g.status.isEmpty());
        EXPECT_EQ(servico.pedidos().size(), pedidos + 1); // the login only
    }
    semSegredos();
}

// The service says not found with the bare word False, which is not valid JSON and so cannot
// simply be parsed. The lookup returns an empty producer and an empty status and writes the reason
// to the log, whereas an empty CPF puts its reason into status.
TEST_F(NicePlanet, ListarPecuaristaFalseNaoLocaliza) {
    servico.responde("/api/pecuarista", "False");
    tNicePlanetAPI api(banco.database());
    const TPecuarista p = api.listarPecuarista(QStringLiteral("123.456.789-01"), QStringLiteral("1234"));
    EXPECT_TRUE(p.idPecuarista.isEmpty());
    EXPECT_TRUE(p.status.isEmpty());
    EXPECT_EQ(servico.pedidos().last().body, R"({"cpf":"123.456.789-01"})");
    EXPECT_EQ(log().back().situacao, "Falha na Execução");
    EXPECT_EQ(log().back().mensagem, "Pecuarista não localizado!");
    EXPECT_EQ(api.listarPecuarista({}, QStringLiteral("1234")).status, "CPF não Informado");
}

// The producer is looked up by document first; since that answer is false, the links of property
// 501 are read. The first link belongs to property 777, so P-1 has to be skipped and P-9 taken:
// the property is matched, not the position.
TEST_F(NicePlanet, ListarPropriedadeCompletaOPecuaristaPeloVinculo) {
    servico.responde("/api/propriedade", R"([{"id":"501","status":"ativo"}])");
    servico.responde("/api/pecuarista", "false");
    servico.responde("/api/vinculos/501", R"([{"propriedade":"777","pecuarista":"P-1"},)"
                                          R"({"propriedade":"501","pecuarista":"P-9"}])");
    {
        tNicePlanetAPI api(banco.database());
        const TPropriedade p = api.listarPropriedade(QStringLiteral("MT-5100-CAR"), QStringLiteral("1234"),
                                                     QString::fromUtf8(kToken));
        EXPECT_EQ(p.idPropriedade, "501");
        EXPECT_EQ(p.status, "ativo");
        EXPECT_EQ(p.pecuarista.idPecuarista, "P-9");
    }
    QList<QByteArray> pedidos;
    // Method, target and body in one text, so the order of calls is compared at once; a GET
    // without body ends in a blank.
    for (const PeerRequest& r : servico.pedidos())
        pedidos << r.method + ' ' + r.target + ' ' + r.body;
    // The given token saves the first login; the producer's document goes formatted.
    EXPECT_EQ(pedidos, (QList<QByteArray>{R"(POST /api/propriedade {"car":"MT-5100-CAR"})",
                                          "POST /api/autenticacao " + servico.pedidos()[1].body,
                                          R"(POST /api/pecuarista {"cpf":"123.456.789-01"})",
                                          "GET /api/vinculos/501 "}));
    EXPECT_EQ(log().back().envio, "/501");
    EXPECT_EQ(log().back().situacao, "Executada");

    // In capitals this time, against False and false above: the word counts regardless of case.
    // For a property it leads to an exception, not to an empty result as for a producer.
    servico.responde("/api/propriedade", "FALSE");
    tNicePlanetAPI api(banco.database());
    try {
        api.listarPropriedade(QStringLiteral("XX-1"), QStringLiteral("1234"), {});
        FAIL() << "a propriedade inexistente passou";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Propriedade não encontrada para o car XX-1! Por forvor verifique");
    }
    semSegredos();
}

// One dialog object is shown four times, so the test also covers what is left from one opening to
// the next: the remark and the confirmation must be reset, the priority set by the caller must be
// kept. The properties on offer are those whose numbers stand in CLAUSULA_IN under key 26.
TEST_F(NicePlanet, PrioridadeOfereceAsPropriedadesDaChave26) {
    banco.exec(QStringLiteral(
        "INSERT INTO TORQA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO,"
        " ENDERECO, NUMERO) VALUES (56, 1, 'Sítio Recebimento', 'Rodovia MT-100', 'km 4')"));
    TF_OrdemCompraDetalhePrioridadeMonitoramento dialogo;
    dialogo.AfterConstruction();
    struct Caso {
        const char* nome;
        std::vector<int> propriedades;
        int escolhida; // index in the combo, -1 leaves the first
        bool confirma;
        // Expected visibility of the property panel: with one property or none there is no choice
        // to make.
        bool painel;
        QVariant propriedade;
    };
    // A cancelled dialog still stands on property 55, so the caller has to go by
    // vConfirmaSolicitacao.
    const Caso casos[] = {
        {"uma", {55}, -1, true, false, 55},
        {"duas, a segunda escolhida", {55, 56}, 1, true, true, 56},
        {"nenhuma", {}, -1, true, false, QVariant()},
        {"cancelada", {55}, -1, false, false, 55},
    };
    dialogo.rdgPrioridade->SetItemIndex(1); // the caller's priority
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.exec(QStringLiteral("DELETE FROM TORQA.CLAUSULA_IN"));
        for (int p : c.propriedades)
            banco.exec(
                QStringLiteral("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (26, %1)").arg(p));
        bool painel = false;
        // Starts with a text, so the check for an empty remark cannot pass unless the step really
        // read the field.
        QString observacao = QStringLiteral("não limpa");
        // Has to exist before ShowModal, which blocks until the click at the end of this step
        // closes the dialog.
        ModalStep<TF_OrdemCompraDetalhePrioridadeMonitoramento> passo(
            [&](TF_OrdemCompraDetalhePrioridadeMonitoramento& d) {
                // Read while the dialog is open; once it is closed, isVisible() is false for its
                // children whatever the case.
                painel = d.pnlPropriedade->isVisible();
                observacao = d.edtObservacao->toPlainText();
                EXPECT_FALSE(d.vConfirmaSolicitacao);
                EXPECT_EQ(d.rdgPrioridade->ItemIndex(), 1);
                if (c.escolhida >= 0) {
                    d.cmbPropriedade->setCurrentIndex(c.escolhida);
                    // Qt emits activated for a choice by the user, not for setCurrentIndex, so the
                    // signal is sent by hand.
                    emit d.cmbPropriedade->activated(c.escolhida);
                }
                d.edtObservacao->setPlainText(QStringLiteral("Urgente"));
                (c.confirma ? d.btnSolicitar : d.B_Sair)->click();
            });
        dialogo.ShowModal();
        ASSERT_TRUE(passo.ran());
        EXPECT_EQ(painel, c.painel);
        EXPECT_TRUE(observacao.isEmpty());
        EXPECT_EQ(dialogo.vConfirmaSolicitacao, c.confirma);
        const QVariant atual =
            dialogo.Q_Propriedade.IsEmpty()
                ? QVariant()
                : QVariant(
                      dialogo.Q_Propriedade.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->AsInteger());
        EXPECT_EQ(atual.isNull(), c.propriedade.isNull());
        if (!atual.isNull()) {
            EXPECT_EQ(atual.toInt(), c.propriedade.toInt());
        }
    }
    EXPECT_EQ(dialogo.Caption(), QStringLiteral("Prioridade Solicitação Monitoramento"));
    EXPECT_EQ(dialogo.rdgPrioridade->ItemCaption(1), QStringLiteral("Urgente"));
    EXPECT_EQ(dialogo.rdgPrioridade->ItemValue(1), QStringLiteral("1"));
}

// Covers the static helpers without a database. textoAteUltimaChave keeps the text up to and
// including the last closing brace and gives an empty text without one.
TEST(NicePlanetTextos, DatasChavesEErro) {
    EXPECT_EQ(tNicePlanetAPI::converterDataISO(QStringLiteral("2021-03-04 05:06:07")), "04/03/2021 05:06:07");
    EXPECT_EQ(tNicePlanetAPI::converterDataISO(QStringLiteral("   ")), "");
    EXPECT_EQ(tNicePlanetAPI::textoAteUltimaChave(QStringLiteral(R"({"a":{"b":1}} fim)")),
              R"({"a":{"b":1}})");
    EXPECT_EQ(tNicePlanetAPI::textoAteUltimaChave(QStringLiteral("sem chave")), "");
    // Positions count from 1: the last brace of a}b} has index 3, so 4 is returned.
    EXPECT_EQ(tNicePlanetAPI::ultimaPosicao(QStringLiteral("a}b}"), QLatin1Char('}')), 4);
    EXPECT_EQ(tNicePlanetAPI::jsonErro(QStringLiteral("Falhou")), R"({"Erro":"Falhou"})");
}

} // namespace
} // namespace erp::test
