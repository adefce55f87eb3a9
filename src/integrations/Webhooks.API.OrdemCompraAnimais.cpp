/*
 * Sends one animal purchase order to an outside REST API as a single JSON message.
 * EnviaWebhookOrdemCompra is the outer entry: it checks that the resource is configured, builds
 * the object and turns a result other than "OK" into an exception. Post_OrdemCompraAnimais opens
 * the client's connection, has MontaMensagem read the three queries and build the message, then
 * hands it to RequestJson. The queries are members that keep their SQL from construction on, so
 * each message closes them and binds the order's key again before opening them.
 */
#include "integrations/Webhooks.API.OrdemCompraAnimais.h"

#include <stdexcept>

#include "frame/U_Funcoes.h"
#include "integrations/DataSetConverter4D.h"
#include "integrations/Webhooks.API.Conn.h"
#include "platform/core/Format.h"
#include "platform/db/Field.h"

using erp::net::OrderedJson;

namespace {

const QString kApi = QStringLiteral("ValtorinWebhooks");
// Used twice: to look the resource up in the client and as the document name in the message's
// head.
const QString kRecurso = QStringLiteral("OrdemCompraAnimais");

// The order's head; its company must have a row of the cattle parameters. Of several monitoring requests
// the newest is sent.
const QString kSqlDados = QStringLiteral(
    "SELECT o.codigo_empresa,\n"
    "       TO_CHAR(o.id_ordem_compra_gado) documento,\n"
    "       e.cnpj_cpf cnpj,\n"
    "       o.id_propriedade_rural,\n"
    "       o.data_emissao,\n"
    "       o.data_embarque,\n"
    "       o.data_abate,\n"
    "       o.tipo_abate,\n"
    "       NVL(o.rastreado, 0) rastreado,\n"
    "       d.id_destino_abate id_procedencia,\n"
    "       o.peso_morto,\n"
    "       o.pesar_balanca pesar_balancao,\n"
    "       o.funrural_livre,\n"
    "       m.id_monitoramento\n"
    "  FROM torqa_pec.ordem_compra_gado o\n"
    "  JOIN torqa_pec.parametros p ON p.codigo_empresa = o.codigo_empresa\n"
    "  LEFT JOIN torqa_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario\n"
    "  LEFT JOIN torqa_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate\n"
    "  LEFT JOIN torqa_pec.ordem_compra_monitoramento m ON m.id_ordem_compra_gado = o.id_ordem_compra_gado\n"
    "        AND m.id_ordem_compra_monitoramento = (SELECT MAX(n.id_ordem_compra_monitoramento)\n"
    "                                                 FROM torqa_pec.ordem_compra_monitoramento n\n"
    "                                                WHERE n.id_ordem_compra_gado = o.id_ordem_compra_gado)\n"
    " WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO");

const QString kSqlFormaPagamento =
    QStringLiteral("SELECT f.codigo_forma_pagamento,\n"
                   "       f.sequencial_especie_titulo codigo_especie_titulo,\n"
                   "       f.data data_pagamento,\n"
                   "       f.porcentagem\n"
                   "  FROM torqa_pec.forma_pagamento_ordem_compra f, torqa_pec.ordem_compra_gado o\n"
                   " WHERE f.id_ordem_compra_gado = o.id_ordem_compra_gado\n"
                   "   AND o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO");

// The total is worked out by the database and rounded to cents: an average weight of 18.5 at 300
// per unit for 10 head gives 55500.00. The inner join leaves out an item whose species has no row.
const QString kSqlItens =
    QStringLiteral("SELECT i.id_raca,\n"
                   "       e.codigo_material_recebimento codigo_produto,\n"
                   "       i.quantidade,\n"
                   "       i.peso_medio media_peso,\n"
                   "       i.valor_arroba valor_unitario,\n"
                   "       ROUND(i.peso_medio * i.valor_arroba * i.quantidade, 2) valor_total\n"
                   "  FROM torqa_pec.item_ordem_compra_gado i, torqa_pec.especie_gado e\n"
                   " WHERE i.id_especie_gado = e.id_especie_gado\n"
                   "   AND i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO");

void prepara(erp::db::Query& q, const QString& sql) {
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SetSQL(sql);
}

} // namespace

// Only prepares the queries; nothing is read until AbreConsultas. The handler captures this, which
// stays valid because the class cannot be copied.
TOrdemCompraAnimais::TOrdemCompraAnimais() {
    prepara(TDadosOrdemCompraAnimais, kSqlDados);
    prepara(TFormaPagamentoOrdemCompraAnimais, kSqlFormaPagamento);
    prepara(TItemOrdemCompraAnimal, kSqlItens);
    TItemOrdemCompraAnimal.AfterOpen = [this](erp::db::DataSet& ds) { TItemOrdemCompraAnimalAfterOpen(ds); };
}

TOrdemCompraAnimais::~TOrdemCompraAnimais() = default;

void TOrdemCompraAnimais::TItemOrdemCompraAnimalAfterOpen(erp::db::DataSet& dataSet) {
    dataSet.FieldByName(QStringLiteral("valor_unitario"))->DisplayFormat = QStringLiteral("###,##0.00");
    dataSet.FieldByName(QStringLiteral("valor_total"))->DisplayFormat = QStringLiteral("###,##0.00");
}

// The queries are closed first, so that a second call on the same object reads the new order and
// not the rows of the last one. The head is opened before the other two: without a head row the
// call raises, and payment forms and items are not read.
void TOrdemCompraAnimais::AbreConsultas(double id) {
    for (erp::db::Query* q :
         {&TDadosOrdemCompraAnimais, &TFormaPagamentoOrdemCompraAnimais, &TItemOrdemCompraAnimal}) {
        q->Close();
        q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(id);
    }
    TDadosOrdemCompraAnimais.Open();
    if (TDadosOrdemCompraAnimais.IsEmpty())
        throw std::runtime_error("Ordem de Compra Animais não foi encontrada, Verifique.");
    TFormaPagamentoOrdemCompraAnimais.Open();
    TItemOrdemCompraAnimal.Open();
}

OrderedJson TOrdemCompraAnimais::MontaMensagem(const QString& AId_OrdemCompraAnimais,
                                               const QString& AOperacao) {
    double id = 0;
    // A key that is not a number is searched for as 0, so it takes the same path as an unknown
    // order and ends in the "não foi encontrada" error when no row has that key.
    if (!erp::core::TryStrToFloat(AId_OrdemCompraAnimais, id)) id = 0;
    AbreConsultas(id);
    OrderedJson dados = RetornaJsonObject(TDadosOrdemCompraAnimais).value_or(OrderedJson::object());
    // Payment forms and items become arrays inside "dados", next to the head's own fields. When
    // the converter gives no array, the name is left out of the message altogether.
    if (auto formas = RetornaJsonArray(TFormaPagamentoOrdemCompraAnimais))
        dados.set(QStringLiteral("forma_pagamento"), *formas);
    if (auto itens = RetornaJsonArray(TItemOrdemCompraAnimal)) dados.set(QStringLiteral("itens"), *itens);
    OrderedJson mensagem =
        TConexao::RetornaHeadJson(kRecurso, TConexao::RetornaOperacao(AOperacao), AId_OrdemCompraAnimais);
    mensagem.set(QStringLiteral("dados"), dados);
    return mensagem;
}

QString TOrdemCompraAnimais::Post_OrdemCompraAnimais(const QString& AId_OrdemCompraAnimais,
                                                     const QString& AOperacao, const QString& AJsonRetorno) {
    // Built outside the try, as is the resource check below: their failures reach the caller as
    // exceptions, while those from building or sending the message come back as text.
    TConexao conexao;
    // A disabled resource answers "OK", so the caller goes on as if the message had been accepted,
    // and no query is opened.
    if (!conexao.RecursoHabilitado(kApi, kRecurso)) return QStringLiteral("OK");
    try {
        const OrderedJson mensagem = MontaMensagem(AId_OrdemCompraAnimais, AOperacao);
        const QString servico = conexao.RetornaNomeServico(kApi, kRecurso);
        int status = 0;
        // Always a POST: the letter only sets "operacao" and the log's operation text.
        return conexao.RequestJson(kApi, QStringLiteral("I"), servico, AId_OrdemCompraAnimais, mensagem,
                                   status, AOperacao, AJsonRetorno);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

void EnviaWebhookOrdemCompra(const QString& AId, const QString& AOperacao) {
    if (!ExisteRecursoIntegracao(kApi, kRecurso)) return;
    try {
        TOrdemCompraAnimais webhook;
        // "N" is needed here: it makes the client give just the status, which can be compared with
        // "OK". The whole answer would fail that comparison even after a success.
        const QString resposta = webhook.Post_OrdemCompraAnimais(AId, AOperacao, QStringLiteral("N"));
        // Thrown inside the try on purpose: the catch below adds the same prefix to a refused
        // message and to an exception raised on the way.
        if (resposta != QLatin1String("OK")) throw std::runtime_error(resposta.toStdString());
    } catch (const std::exception& e) {
        throw std::runtime_error(
            (QStringLiteral("Erro ao comunicar com o WebHooks \r") + QString::fromUtf8(e.what()))
                .toStdString());
    }
}
