// The order row's insert defaults and save checks, and the small checks the order detail calls on the list.
#include <QDate>
#include <cmath>

#include "forms/Recusa.h"
#include "frame/U_Funcoes.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/OrdemCompraRegras.h"
#include "purchase_orders/list/OrdemCompraSql.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/seams/ServicosOrdemCompra.h"

using erp::forms::recusa;

using namespace erp::purchase_orders;
using erp::db::DataSet;
using erp::db::DataSetState;
using erp::db::Field;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;

namespace {

// Compares by meaning rather than by type. Two blanks are equal, and a blank never equals a filled
// value. Then numbers are tried, so the text "10" equals 10.0 and "007" equals "7". Dates and text
// follow only when one side is not a number.
bool iguais(const QVariant& a, const QVariant& b) {
    if (emBranco(a) || emBranco(b)) return emBranco(a) && emBranco(b);
    bool okA = false;
    bool okB = false;
    const double da = a.toDouble(&okA);
    const double db = b.toDouble(&okB);
    // An exact comparison, without tolerance: it suits codes and keys, but two amounts computed in
    // different ways could differ in the last digit.
    if (okA && okB) return da == db;
    // One date is enough to choose this branch. The other side is converted, and text that is no
    // date becomes an invalid QDateTime, which differs from a valid one.
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    return a.toString() == b.toString();
}

// Compares the value before the edit with the one about to be saved. Going from one blank to
// another is no change, and neither is typing the same number in another form.
bool mudou(const Field* f) {
    return !iguais(f->OldValue(), f->Value());
}

// A count (or first number) of a statement whose parameters are set by `binds`.
double valor(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> binds) {
    // The parameter names are read as Latin-1, so they must be ASCII.
    auto q = consulta(sql);
    for (const auto& [nome, v] : binds)
        q->ParamByName(QString::fromLatin1(nome)).SetValue(v);
    q->Open();
    // No row counts as 0, so callers cannot tell "nothing found" from a count of zero; they
    // compare with 0 or 1 only.
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

} // namespace

// ---- new order ---------------------------------------------------------------------------------------

void TF_OrdemCompra::MainTableAfterInsert(DataSet& DataSet) {
    // The names are UTF-8 because of accents such as those in "Situação".
    auto campo = [&DataSet](const char* nome) { return DataSet.FieldByName(QString::fromUtf8(nome)); };
    // The number is drawn as soon as the row is begun, not when it is saved, because both key
    // fields and the planner position below need it. An insert given up has used its number.
    const double numero = ProximoValorSequencia(sql::SequenciaOrdemCompra);
    campo("Número Ordem Compra")->SetAsFloat(numero);
    // Carries the same number as "Número Ordem Compra". The checks use both: most of them read the
    // first field, ValidaProcedenciaAssinatura reads this one, so the two must stay equal.
    campo("ID_ORDEM_COMPRA_GADO")->SetAsFloat(numero);
    // Company and line are those of the line chosen at this moment. The save reads the company
    // back from this field as g.empresa.
    campo("Empresa")->SetAsFloat(empresaAtual());
    campo("ID_LINHA_PRODUCAO")->SetAsFloat(linhaAtual());
    campo("Situação")->SetAsString(QStringLiteral("PE"));
    // One value, the start of the day, goes to the four dates and to the count of the day's orders
    // below, so the order is counted on the very day it is given.
    const QDateTime hoje = QDate::currentDate().startOfDay();
    for (const char* data : {"Data", "DATA_EMISSAO", "Data Embarque", "Data Abate"})
        campo(data)->SetAsDateTime(hoje);
    campo("Comprador")->SetAsString(RetornaUsuarioBanco());
    // "Peso Morto", "Pesar Balança", "VALOR_ICMS" and "Código Moeda" start at 1, the others at 0.
    // The currency's 1 appears again as the key of the name lookup below; change both together, or
    // the name shown will not belong to the code.
    const std::pair<const char*, double> numeros[] = {{"Peso Morto", 1},
                                                      {"Funrural", 0},
                                                      {"Pesar Balança", 1},
                                                      {"ALIQUOTA_FUNRURAL", 0},
                                                      {"ALIQUOTA_ICMS", 0},
                                                      {"REDUCAO_ICMS", 0},
                                                      {"VALOR_FUNRURAL", 0},
                                                      {"VALOR_ICMS", 1},
                                                      {"Valor Total", 0},
                                                      {"KM_FRETE", 0},
                                                      {"VALOR_TOTAL_FRETE", 0},
                                                      {"TOTAL_PAUTA", 0},
                                                      {"CABECA", 0},
                                                      {"COMPRA_TRANSFERENCIA", 0},
                                                      {"Código Moeda", 1},
                                                      {"PARTICIPA_PROGRAMA_BONUS", 0},
                                                      {"desconsidera_despesa_acessoria", 0},
                                                      {"RASTREADO", 0},
                                                      {"PRIORIDADE_SOLICITACAO", 0},
                                                      {"NEGOCIACAO_MERCADO_FUTURO", 0},
                                                      {"imprimir_etiqueta_couro", 0},
                                                      {"VALOR_BASE_MACHO", 0}};
    for (const auto& [nome, v] : numeros)
        campo(nome)->SetAsFloat(v);
    // The default currency shows its name at once, as a typed one does.
    campo("Descrição Moeda")
        ->SetValue(BuscaValorCampo(QStringLiteral("TORQA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_INDICE"), QString(), 1));
    campo("Tipo Frete")->SetAsString(QStringLiteral("C"));
    // With "P" a new order passes validarOCTerceiro without a query, since only "T" asks for a
    // third-party warehouse.
    campo("TIPO_ABATE")->SetAsString(QStringLiteral("P"));
    // A new order is no modification of an existing one, so an id left in the detail's state is
    // cleared. The pointer is null when a row is inserted outside an operation of B_NovoClick.
    if (F_OrdemCompraDetalhe) F_OrdemCompraDetalhe->v_id_modifica_oc = 0;
    // Below the day's existing orders, whatever their company or line.
    campo("campo_resource")
        ->SetAsInteger(int(valor(sql::OrdensNoDia, {{"DATA_ABATE", erp::core::DateTimeToDays(hoje)},
                                                    {"ID_ORDEM_COMPRA_GADO", numero}})));
}

// ---- save checks -------------------------------------------------------------------------------------

// What the checks of one save share.
struct TF_OrdemCompra::Gravacao {
    // A reference to the row being saved; together with the bare pointers below it ties the struct
    // to a single MainTableBeforePost call, so do not keep a copy beyond it.
    DataSet& ds;
    // Null when the row is saved with no operation under way. Checks that look at it must test it
    // first, as verificaPropriedadeELotes does.
    EstadoDetalheOrdemCompra* detalhe;
    bool insercao;
    double numero;
    double empresa;
    // True when either the producer code or the property differs from the loaded row. It is worked
    // out once, before any write of the save.
    bool mudouProdutorOuPropriedade;
    // The detail's edits that get the focus back with a refusal (none without the detail).
    QWidget* edPecuarista;
    QWidget* edPropriedade;
    QWidget* edProcedencia;
    QWidget* edAbate;

    // Const only as far as the struct goes: the Field it returns can still be written, which
    // posicionaNoPlanejador makes use of.
    Field* campo(const char* nome) const { return ds.FieldByName(QString::fromUtf8(nome)); }
};

namespace {

// Gives 0 when the query is closed or the company has no row, so the optional demands tested with
// it are then off. A missing row is refused separately, at the end of verificaParametrosDaEmpresa.
int parametroCompra(const erp::db::Query& q, const char* coluna) {
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QString::fromLatin1(coluna))->AsInteger() : 0;
}

} // namespace

// Runs the checks, then the writes. A refusal leaves by an exception, so nothing after it runs and
// the row is not posted. Results needed for the writes, namely the user's answer, the price table
// and whether a contract was looked up, are kept in locals until the last check has passed.
void TF_OrdemCompra::MainTableBeforePost(DataSet& DataSet) {
    EstadoDetalheOrdemCompra* detalhe = F_OrdemCompraDetalhe;
    // A mere change of state made by the detail skips everything here, the planner text included,
    // so an order that no longer meets a check can still change state.
    if (detalhe && detalhe->v_atualizando_situacao) return;
    auto campo = [&DataSet](const char* nome) { return DataSet.FieldByName(QString::fromUtf8(nome)); };
    // Filled by position, so the values must follow the order of the members. The compiler would
    // not notice number and company, or two of the four widgets, changing places. A widget already
    // destroyed reads as null from its QPointer, and the refusal then simply moves no focus.
    const Gravacao g{DataSet,
                     detalhe,
                     DataSet.State() == DataSetState::Insert,
                     campo("Número Ordem Compra")->AsFloat(),
                     campo("Empresa")->AsFloat(),
                     mudou(campo("Código Pecuarista")) || mudou(campo("ID_PROPRIEDADE_RURAL")),
                     detalhe ? detalhe->DBEdit2.data() : nullptr,
                     detalhe ? detalhe->DBEdit3.data() : nullptr,
                     detalhe ? detalhe->DBEdt_Procedencia.data() : nullptr,
                     detalhe ? detalhe->AdrockDBDateTimeEdit2.data() : nullptr};

    verificaEscalaSituacaoEProdutor(g);
    verificaRecebimentoDoPecuarista(g);
    verificaCadastroDoPecuarista(g);
    // The question is asked here but the answer is used only below, because later checks can still
    // refuse the save.
    const bool atualizaRecebimentos = confirmaAtualizarRecebimentos(g);
    verificaPropriedadeELotes(g);
    verificaJanelaDeAbate(g);
    posicionaNoPlanejador(g);
    verificaParametrosDaEmpresa(g);
    verificaOrigemEEntidades(g);
    const QVariant precoOriginacao = tabelaDePrecoEmVigor(g);
    verificaPropriedadeDeRecebimento(g);
    const bool contrato = buscaContratoMP(g);

    // Every check passed: the writes.
    const double numero = g.numero;
    const double empresa = g.empresa;
    // A null value means there is nothing to write: price tables are not in use, none was found,
    // or the order already has one.
    if (!precoOriginacao.isNull()) campo("ID_PRECO_ORIGINACAO")->SetValue(precoOriginacao);
    // The flag must be tested before the query. When no lookup was made in this save, Q_ContratoMP
    // may still hold the contract found for another order.
    if (contrato && !Q_ContratoMP.IsEmpty()) {
        campo("id_contrato_mp")
            ->SetValue(Q_ContratoMP.FieldByName(QStringLiteral("ID_CONTRATO_MP"))->Value());
        campo("data_vigencia_inicial")
            ->SetValue(Q_ContratoMP.FieldByName(QStringLiteral("DATA_VIGENCIA_INICIAL"))->Value());
        campo("data_vigencia_final")
            ->SetValue(Q_ContratoMP.FieldByName(QStringLiteral("DATA_VIGENCIA_FINAL"))->Value());
        campo("dias_media_indicadores")
            ->SetValue(Q_ContratoMP.FieldByName(QStringLiteral("DIAS_MEDIA_INDICADORES"))->Value());
    }
    // A blank or zero code gives an empty name without a query. Longer names are cut to 20
    // characters, so a name of 26 loses its last 6 in the planner text.
    auto nome = [](const QVariant& codigo) {
        if (vazioOuZero(codigo)) return QString();
        return BuscaValorCampo(QStringLiteral("TORQA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                               QStringLiteral("CODIGO_ENTIDADE"), QString(), codigo)
            .toString()
            .left(20);
    };
    // Both statements get the producer and property now in the row, that is, the new ones. The
    // producer's parameter has a different name in each: ID_ENTIDADE_PROPRIETARIO for the
    // receivings and ID_ENTIDADE for the notes.
    if (atualizaRecebimentos) {
        const QVariant propriedade = campo("ID_PROPRIEDADE_RURAL")->Value();
        const QVariant produtor = campo("ID_ENTIDADE_PROPRIETARIO")->Value();
        auto q = consulta(sql::AtualizaRecebimentos);
        q->ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).SetValue(propriedade);
        q->ParamByName(QStringLiteral("ID_ENTIDADE_PROPRIETARIO")).SetValue(produtor);
        q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(numero);
        q->ExecSQL();
        auto n = consulta(sql::AtualizaNotasProdutor);
        n->ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).SetValue(propriedade);
        n->ParamByName(QStringLiteral("ID_ENTIDADE")).SetValue(produtor);
        n->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(numero);
        n->ExecSQL();
    }
    // The approval levels are worked out again only for a modification made through the detail,
    // with the company's approval levels on and a modification id above 0. The test of detalhe
    // comes before its use, so a save without the detail skips this.
    if (Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
        Q_Parametros.FieldByName(QStringLiteral("ATIVA_ALCADA_COMPRA"))->AsInteger() == 1 && detalhe &&
        detalhe->v_modifica && campo("id_modifica_oc")->AsFloat() > 0) {
        auto q = consulta(sql::ReprocessaAlcada);
        q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
        q->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(numero);
        q->ExecSQL();
    }
    // Last of all: a refused save must not leave the row looking changed to the user.
    campo("NUMERO_DESCRICAO_OC")
        ->SetAsString(textoPlannerGravado(numero, nome(campo("Código Pecuarista")->Value()),
                                          nome(campo("Código Assessor")->Value()),
                                          campo("CABECA")->AsFloat()));
}

// The schedule closed for a new producer or property, the state changed by someone else meanwhile, the
// producer and the property given.
void TF_OrdemCompra::verificaEscalaSituacaoEProdutor(const Gravacao& g) {
    // The schedule is queried only when producer or property changed; other edits pass even with
    // the schedule closed.
    if (g.mudouProdutorOuPropriedade && VerificaExisteEscalaAbate()) recusa(msg::EscalaFechada);
    // The old value is compared, not the current one: it is the state as this list loaded it. If
    // the order was loaded as PE and another user has closed it since, the database says FE, the
    // two differ and the save is refused. A new order has no stored state to compare.
    if (!g.insercao && g.campo("Situação")->OldValue().toString() != situacao_ordem_compra(g.numero))
        recusa(msg::SituacaoAtualizada);
    if (emBranco(g.campo("Código Pecuarista")->Value())) recusa(msg::InformarPecuarista, g.edPecuarista);
    if (emBranco(g.campo("ID_PROPRIEDADE_RURAL")->Value())) recusa(msg::InformarPropriedade, g.edPropriedade);
}

// The first receiving (in the order received) of the main producer.
void TF_OrdemCompra::verificaRecebimentoDoPecuarista(const Gravacao& g) {
    if (g.insercao) return;
    auto q = consulta(sql::RecebimentoPecuarista);
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(g.numero);
    q->Open();
    // Refuses only when the receiving is marked as the main producer's and its producer is the one
    // the order now names. An order without receivings, or one whose producer differs from the
    // receiving's, passes.
    if (!q->IsEmpty() && q->FieldByName(QStringLiteral("PECUARISTA_PRINCIPAL"))->AsInteger() == 1 &&
        iguais(q->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->Value(),
               g.campo("Código Pecuarista")->Value()))
        recusa(msg::RecebimentoExistente, MsgDlgType::Warning, QStringLiteral("Atenção"));
}

// The taxpayer registry, for legal-entity producers.
void TF_OrdemCompra::verificaCadastroDoPecuarista(const Gravacao& g) {
    // An existing order is looked up again only when its property changed, so ordinary edits do
    // not wait for the registry. DeveConsultarSefaz is asked last and decides whether the company
    // consults it at all.
    if (!(g.insercao || mudou(g.campo("ID_PROPRIEDADE_RURAL"))) ||
        !DeveConsultarSefaz(QStringLiteral("OCORIGINACAO"), g.empresa, 0))
        return;
    auto q = consulta(sql::DocumentoPecuarista);
    q->ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))
        .SetAsFloat(g.campo("ID_PROPRIEDADE_RURAL")->AsFloat());
    q->ParamByName(QStringLiteral("ID_PECUARISTA")).SetAsFloat(g.campo("ID_PECUARISTA")->AsFloat());
    q->Open();
    // Only type "J" goes on to the registry; other types, and a producer without a document row,
    // pass.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString() != QLatin1String("J"))
        return;
    // 1 is refused as inactive and -1 as no answer, so a registry that cannot be reached stops the
    // save too. Other results let it through.
    const int r = ConsultaCNPJ(this, g.empresa, q->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString(),
                               q->FieldByName(QStringLiteral("UF"))->AsString());
    if (r == 1) recusa(msg::CnpjInativo, g.edPecuarista);
    if (r == -1) recusa(msg::CnpjSemResposta);
}

// Receivings and producer notes follow a new producer or property when the user agrees; they are written
// once every check passed.
bool TF_OrdemCompra::confirmaAtualizarRecebimentos(const Gravacao& g) {
    // The user is asked only for an existing order with a new producer or property, no settlement
    // yet, and receivings or notes to bring along. ValidaSeExistenciaAcerto returns true when no
    // settlement exists. The conditions run from cheap to costly, and the queries stop at the
    // first that settles the matter.
    if (g.insercao || !g.mudouProdutorOuPropriedade || !ValidaSeExistenciaAcerto() ||
        !(ValidaNecessidadeAtualizaRecebimento() || ValidaNecessidadeAtualizaNotaFiscal()))
        return false;
    // Any answer but Yes gives up the whole save, not just the update. Otherwise the order would
    // carry the new producer while its receivings and notes kept the old one.
    if (erp::ui::dialogs().MessageDlg(msg::AtualizarRecebimentos, MsgDlgType::Confirmation,
                                      MsgDlgButtons::YesNo) != erp::ui::DialogResult::Yes)
        erp::ui::Abort();
    return true;
}

// The property belongs to the producer, no lot is invoiced, the slaughter within the order's validity, and
// neither the negotiated nor the receiving property blocked for purchases.
void TF_OrdemCompra::verificaPropriedadeELotes(const Gravacao& g) {
    // ValidaPropriedade has already shown its message when it returns false, so only the abort is
    // left to do.
    if (!vazioOuZero(g.campo("ID_ENTIDADE_PROPRIETARIO")->Value()) &&
        !vazioOuZero(g.campo("ID_PROPRIEDADE_RURAL")->Value()) &&
        !ValidaPropriedade(g.campo("ID_ENTIDADE_PROPRIETARIO")->AsFloat(),
                           g.campo("ID_PROPRIEDADE_RURAL")->AsFloat()))
        erp::ui::Abort();
    if (valor(sql::LotesFaturados, {{"ID_ORDEM_COMPRA_GADO", g.numero}}) == 1) recusa(msg::Faturada);
    // Looked at only for existing orders saved while the detail form is showing.
    if (g.campo("utiliza_validade_oc")->AsInteger() == 1 && !g.insercao && g.detalhe &&
        g.detalhe->mostrando) {
        const QVariant validade = g.campo("data_validade")->Value();
        // A missing validity is refused like one that has passed. The limit itself is allowed:
        // valid until 10/05, a slaughter on 10/05 passes and one on 11/05 is refused, when both
        // carry the same time of day.
        if (emBranco(validade) || validade.toDateTime() < g.campo("Data Abate")->AsDateTime())
            recusa(msg::AbateAposValidade);
    }
    // bloqueioPropriedade only returns the text; the refusal is made here, so both properties are
    // handled alike.
    auto recusaBloqueada = [this](const QVariant& propriedade) {
        const QString bloqueio = bloqueioPropriedade(propriedade);
        if (bloqueio.isEmpty()) return;
        recusa(bloqueio, MsgDlgType::Warning, QStringLiteral("Atenção"));
    };
    recusaBloqueada(g.campo("ID_PROPRIEDADE_RURAL")->Value());
    if (!vazioOuZero(g.campo("ID_PROPRIEDADE_RURAL_RECEB")->Value()))
        recusaBloqueada(g.campo("ID_PROPRIEDADE_RURAL_RECEB")->Value());
}

// The slaughter-date window of the company; without a limit no date falls inside.
void TF_OrdemCompra::verificaJanelaDeAbate(const Gravacao& g) {
    auto q = consulta(sql::LimiteAbate);
    q->DeclareFieldType(QStringLiteral("data_abaixo"), erp::db::FieldType::DateTime);
    q->DeclareFieldType(QStringLiteral("data_acima"), erp::db::FieldType::DateTime);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(g.empresa);
    q->Open();
    const QDateTime abaixo =
        q->IsEmpty() ? QDateTime() : q->FieldByName(QStringLiteral("data_abaixo"))->AsDateTime();
    const QDateTime acima =
        q->IsEmpty() ? QDateTime() : q->FieldByName(QStringLiteral("data_acima"))->AsDateTime();
    const QDateTime abate = g.campo("Data Abate")->AsDateTime();
    // Both limits belong to the window: with 01/05 to 15/05 at the start of the day, 15/05 passes
    // and 16/05 does not. A company without a limit row leaves both dates invalid and an empty
    // slaughter date is invalid too, so each of these is refused.
    if (!abaixo.isValid() || !acima.isValid() || !abate.isValid() || abate < abaixo || abate > acima)
        recusa(msg::janelaAbate(abaixo.date(), acima.date()), g.edAbate);
}

// The planner's position of a new order or a new slaughter day (its text is written once every check
// passed).
void TF_OrdemCompra::posicionaNoPlanejador(const Gravacao& g) {
    // An order that stays on its day keeps its place. On a new day it gets the number the
    // statement returns, so a result of 3 becomes position 3 and no row gives 0. The order's own
    // number is passed along with the day.
    if (!g.insercao && !mudou(g.campo("Data Abate"))) return;
    g.campo("campo_resource")
        ->SetAsInteger(int(valor(
            sql::OrdensNoDia, {{"DATA_ABATE", erp::core::DateTimeToDays(g.campo("Data Abate")->AsDateTime())},
                               {"ID_ORDEM_COMPRA_GADO", g.numero}})));
}

// What the company's parameters require of an order, and that the company has its parameters.
void TF_OrdemCompra::verificaParametrosDaEmpresa(const Gravacao& g) {
    // The demand applies only with the company's parameter at 1, and likewise for the buyer below.
    if (emBranco(g.campo("NUMERO_CAR")->Value()) &&
        parametroCompra(Q_Parametro_Compra, "VALIDA_CADAST_AMBIENTAL_RURAL") == 1)
        recusa(msg::SemCadastroAmbiental);
    if (emBranco(g.campo("Código Funcionário")->Value()) &&
        parametroCompra(Q_Parametro_Compra, "INFORMAR_COMPRADOR_OC") == 1)
        recusa(msg::SemComprador);
    // The demands above read a missing parameter row as 0 and let the order pass, so the existence
    // of the rows has to be checked on its own. It uses the company of the line chosen in the
    // list.
    if (valor(sql::ExisteParametroCompra, {{"CODIGO_EMPRESA", empresaAtual()}}) == 0)
        recusa(msg::semParametroOrdemCompra(empresaAtual()));
    if (valor(sql::ExisteParametros, {{"CODIGO_EMPRESA", empresaAtual()}}) == 0)
        recusa(msg::semParametroCompra(empresaAtual()));
}

// Stock of others, origin, active entities, signature check.
void TF_OrdemCompra::verificaOrigemEEntidades(const Gravacao& g) {
    // Unlike ValidaPropriedade, validarOCTerceiro shows no message, so the text and the focus are
    // given here.
    if (!validarOCTerceiro())
        recusa(msg::semAlmoxarifadoTerceiro(g.campo("Código Pecuarista")->AsString(),
                                            g.campo("Pecuarista")->AsString()),
               g.edPecuarista);
    // Either the order's own mark or the general setting makes SIGLA compulsory. An empty setting
    // converts to 0 and counts as off.
    if ((g.campo("RASTREADO")->AsInteger() == 1 ||
         LeConfiguracao(QStringLiteral("UTILIZA_RASTREABILIDADE")).toInt() == 1) &&
        emBranco(g.campo("SIGLA")->Value()))
        recusa(msg::procedenciaRastreabilidade(), g.edProcedencia);
    if (g.campo("HABILITADO_UE")->AsInteger() == 1 && emBranco(g.campo("ID_DESTINO_ABATE")->Value()))
        recusa(msg::procedenciaUniaoEuropeia(), g.edProcedencia);
    // Without an adviser nothing is looked up; the vazioOuZero test keeps a code of 0 from being
    // taken for an inactive entity.
    if (!vazioOuZero(g.campo("ID_ENTIDADE_ACESSOR")->Value()) &&
        EntidadeAtiva(g.campo("ID_ENTIDADE_ACESSOR")->AsFloat()) == 0)
        recusa(msg::AssessorInativo, MsgDlgType::Error);
    if (!vazioOuZero(g.campo("Código Pecuarista")->Value()) &&
        EntidadeAtiva(g.campo("ID_ENTIDADE_PROPRIETARIO")->AsFloat()) == 0)
        recusa(msg::PecuaristaInativo, MsgDlgType::Error);
    // The message has already been shown by the check itself.
    if (!ValidaProcedenciaAssinatura(g.ds)) erp::ui::Abort();
}

// The price table in force; with several, the one that started last. Like every write of the save it waits
// until no check can refuse the save any more.
QVariant TF_OrdemCompra::tabelaDePrecoEmVigor(const Gravacao& g) {
    // Only the value 2 brings the price table in. The null result tells MainTableBeforePost to
    // leave the field alone.
    if (parametroCompra(Q_Parametro_Compra, "VALIDAR_COTA_OC") != 2) return {};
    // Picks the date that decides the table. For an order dated 02/05 with slaughter on 10/05, the
    // parameter at 1 looks for the table in force on 02/05; any other value looks for the one on
    // 10/05.
    const QDateTime filtro = parametroCompra(Q_Parametro_Compra, "COTA_ABATE_DATA_DIGITACAO") == 1
                                 ? g.campo("Data")->AsDateTime()
                                 : g.campo("Data Abate")->AsDateTime();
    QPrecoOriginacao.Close();
    QPrecoOriginacao.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresaAtual());
    QPrecoOriginacao.ParamByName(QStringLiteral("data_filtro")).SetAsDateTime(filtro);
    QPrecoOriginacao.Open();
    // Only a new order is refused for want of a table; an existing one is saved as it stands.
    if (g.insercao && QPrecoOriginacao.IsEmpty())
        recusa(msg::semTabelaPreco(filtro.date()), MsgDlgType::Error);
    // A new order takes the table found. An existing one takes it only while its field is blank,
    // so a table already assigned is not replaced by an edit.
    if (!QPrecoOriginacao.IsEmpty() && (g.insercao || emBranco(g.campo("ID_PRECO_ORIGINACAO")->Value())))
        return QPrecoOriginacao.FieldByName(QStringLiteral("id_preco_originacao"))->Value();
    return {};
}

// The receiving property, when given, is another than the negotiated one.
void TF_OrdemCompra::verificaPropriedadeDeRecebimento(const Gravacao& g) {
    const QVariant receb = g.campo("ID_PROPRIEDADE_RURAL_RECEB")->Value();
    const QVariant negociada =
        g.insercao ? g.campo("ID_PROPRIEDADE_RURAL")->Value() : g.campo("ID_PROPRIEDADE_RURAL")->OldValue();
    // The blank test must come first: iguais takes two blanks as equal, and an order without a
    // receiving property could then be refused.
    if (!emBranco(receb) && iguais(receb, negociada))
        recusa(msg::PropriedadeRecebimentoIgual, MsgDlgType::Error);
}

// The raw-material contract covering the order, read for a new order or a new producer, property or day;
// true when it was looked for.
bool TF_OrdemCompra::buscaContratoMP(const Gravacao& g) {
    // Both 1 and 2 ask for the lookup; the difference between them plays no part here.
    const int contrato = parametroCompra(Q_Parametro_Compra, "UTILIZA_CONTRATO_MP");
    if ((contrato != 1 && contrato != 2) ||
        !(g.insercao || mudou(g.campo("ID_PECUARISTA")) || mudou(g.campo("ID_PROPRIEDADE_RURAL")) ||
          mudou(g.campo("Data Abate"))))
        return false;
    Q_ContratoMP.Close();
    Q_ContratoMP.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(g.empresa);
    Q_ContratoMP.ParamByName(QStringLiteral("id_propriedade_rural"))
        .SetAsFloat(g.campo("ID_PROPRIEDADE_RURAL")->AsFloat());
    Q_ContratoMP.ParamByName(QStringLiteral("data_abate")).SetAsDateTime(g.campo("Data Abate")->AsDateTime());
    // The query is left open on purpose: MainTableBeforePost copies the contract's fields from its
    // current row. True means only that the lookup was made, so the caller still tests whether a
    // row was found.
    Q_ContratoMP.Open();
    return true;
}

// ---- checks the detail calls ---------------------------------------------------------------------------

bool TF_OrdemCompra::VerificaSituacao(bool validar_recebimento) {
    // The state is read from the database rather than from MainTable, so a change made by another
    // user since the list was loaded counts.
    auto q = consulta(sql::SituacaoOrdemCompra);
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))
        .SetAsFloat(MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat());
    q->Open();
    // An order not yet stored has no row and no state that could forbid anything.
    if (q->IsEmpty()) return true;
    // An order with a modification id passes whatever its state, so this has to come before the
    // states are looked at.
    if (q->FieldByName(QStringLiteral("ID_MODIFICA_OC"))->AsFloat() > 0) return true;
    const QString situacao = q->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    // The detail's release lifts the bar for approved and received orders, but not for cancelled
    // or calculated ones. Without a detail there is no release.
    const bool liberado = F_OrdemCompraDetalhe && F_OrdemCompraDetalhe->habilitaBotaoInclui;
    QString texto;
    // Example: an order in AP with the release on fails this test, matches no later branch, leaves
    // the text empty and passes; with the release off it is stopped. RE is stopped only when the
    // caller asks for it through validar_recebimento. PE and FE match no branch and pass.
    if (situacao == QLatin1String("AP") && !liberado)
        texto = msg::OcAprovada;
    else if (situacao == QLatin1String("CA"))
        texto = msg::OcCancelada;
    else if (situacao == QLatin1String("AC"))
        texto = msg::OcCalculada;
    else if (situacao == QLatin1String("RE") && validar_recebimento && !liberado)
        texto = msg::OcRecebida;
    if (texto.isEmpty()) return true;
    erp::ui::dialogs().MessageDlg(texto, MsgDlgType::Warning, MsgDlgButtons::Ok, QStringLiteral("Atenção"));
    return false;
}

// Shows its own message before returning false, so callers should stop without adding another.
bool TF_OrdemCompra::ValidaPropriedade(double id_proprietario, double id_propriedade) {
    if (valor(sql::PropriedadeDoProdutor,
              {{"ID_ENTIDADE", id_proprietario}, {"ID_PROPRIEDADE_RURAL", id_propriedade}}) > 0)
        return true;
    erp::ui::dialogs().MessageDlg(msg::PropriedadeDeOutro, MsgDlgType::Warning, MsgDlgButtons::Ok);
    return false;
}

// Shares one query member between calls, so each call replaces the result of the one before; take
// the text out before asking about the next property. A null id is looked up as 0.
QString TF_OrdemCompra::bloqueioPropriedade(const QVariant& id_propriedade) {
    Q_VerificaSituacao.Close();
    Q_VerificaSituacao.ParamByName(QStringLiteral("id_propriedade_rural"))
        .SetAsFloat(id_propriedade.toDouble());
    Q_VerificaSituacao.Open();
    // A property counts as blocked only with type "B" and an approval state other than "A". No
    // row, another type or an approved release all give an empty text.
    if (Q_VerificaSituacao.IsEmpty() ||
        Q_VerificaSituacao.FieldByName(QStringLiteral("Tipo"))->AsString() != QLatin1String("B") ||
        Q_VerificaSituacao.FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString() ==
            QLatin1String("A"))
        return QString();
    return msg::propriedadeBloqueada(Q_VerificaSituacao.FieldByName(QStringLiteral("Motivo"))->AsString());
}

// Reads MainTable's current row and shows no message. An order of another slaughter type, or one
// without a producer yet, passes without a query.
bool TF_OrdemCompra::validarOCTerceiro() {
    const Field* codigo = MainTable.FieldByName(QStringLiteral("Código Pecuarista"));
    if (MainTable.FieldByName(QStringLiteral("TIPO_ABATE"))->AsString() != QLatin1String("T") ||
        vazioOuZero(codigo->Value()))
        return true;
    return valor(sql::AlmoxarifadoTerceiro, {{"CODIGO_ENTIDADE", codigo->Value()}}) > 0;
}

// True as soon as the statement finds something for the current order of MainTable; no row counts
// as none. The save uses it only when producer or property changed.
bool TF_OrdemCompra::VerificaExisteEscalaAbate() {
    return valor(sql::EscalaFechada,
                 {{"ID_ORDEM_COMPRA_GADO",
                   MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->Value()}}) > 0;
}

// Works like VerificaExisteEscalaAbate with another statement, also for MainTable's current order
// and without a message.
bool TF_OrdemCompra::VerificaExisteAbate() {
    return valor(sql::ExisteAbate,
                 {{"ID_ORDEM_COMPRA_GADO",
                   MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->Value()}}) > 0;
}

// Mind the direction: true means that no settlement was found, the opposite of what the name
// suggests.
bool TF_OrdemCompra::ValidaSeExistenciaAcerto() {
    try {
        return valor(sql::ExisteAcerto,
                     {{"ID_ORDEM_COMPRA_GADO",
                       MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->Value()}}) == 0;
    } catch (const std::exception&) {
        // A failed query answers like an existing settlement: confirmaAtualizarRecebimentos then
        // asks nothing and the receivings stay as they are.
        return false;
    }
}

bool TF_OrdemCompra::ValidaNecessidadeAtualizaRecebimento() {
    try {
        // Searches with the old property and producer, because the receivings still carry them.
        // When an order moves from property 10 to 20, those recorded under 10 are the ones that
        // need the update.
        return valor(sql::RecebimentoAntigo,
                     {{"ID_ORDEM_COMPRA_GADO",
                       MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->Value()},
                      {"ID_PROPRIEDADE_RURAL",
                       MainTable.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->OldValue()},
                      {"ID_ENTIDADE_PROPRIETARIO",
                       MainTable.FieldByName(QStringLiteral("ID_ENTIDADE_PROPRIETARIO"))->OldValue()}}) > 0;
    } catch (const std::exception&) {
        // A failure counts as nothing to update; the producer notes are then still checked by
        // ValidaNecessidadeAtualizaNotaFiscal.
        return false;
    }
}

// Asked only when no receiving needs the update, since either one is enough for the question. It
// looks for notes by order number alone, whatever their producer.
bool TF_OrdemCompra::ValidaNecessidadeAtualizaNotaFiscal() {
    try {
        return valor(sql::ExisteNotaEntrada,
                     {{"ID_ORDEM_COMPRA_GADO",
                       MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->Value()}}) > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Works on the dataset it is given, not on MainTable. It passes at the first reason found: a
// destination that needs no check, a destination left unchanged, no receipt, or accepted
// documents. Only then does it show its message and return false, leaving the caller to abort.
bool TF_OrdemCompra::ValidaProcedenciaAssinatura(DataSet& Ordem) {
    const Field* destino = Ordem.FieldByName(QStringLiteral("id_destino_abate"));
    // Without a destination nothing is looked up; the null then counts as "not required" in the
    // test below.
    const QVariant exige =
        vazioOuZero(destino->Value())
            ? QVariant()
            : BuscaValorCampo(QStringLiteral("torqa_pec.destino_abate"),
                              QStringLiteral("exige_conferencia_assinatura"),
                              QStringLiteral("id_destino_abate"), QString(), destino->Value());
    if (emBranco(exige) || exige.toDouble() != 1) return true;
    // An existing order is held to the rule only when its destination changes, so other edits to
    // an order already at such a destination go through.
    if (Ordem.State() != DataSetState::Insert && !mudou(destino)) return true;
    auto q = consulta(sql::AssinaturaRecebimento);
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))
        .SetAsFloat(Ordem.FieldByName(QStringLiteral("id_ordem_compra_gado"))->AsFloat());
    q->Open();
    // Example: an order is moved from destination 3 to 5, and 5 requires the check. Without a
    // receipt it passes, with DOCUMENTACAO_ACEITA at 1 it passes, and at 0 it is refused. Only the
    // first row returned is looked at.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("DOCUMENTACAO_ACEITA"))->AsFloat() != 0) return true;
    erp::ui::dialogs().MessageDlg(
        msg::procedenciaSemAssinatura(
            Ordem.FieldByName(QStringLiteral("SIGLA"))->AsString(),
            numeroCurto(Ordem.FieldByName(QStringLiteral("id_ordem_compra_gado"))->AsFloat())),
        MsgDlgType::Warning, MsgDlgButtons::Ok);
    return false;
}
