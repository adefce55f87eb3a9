/*
 * Runs the lots of a purchase order, their price rows and the live-weight negotiation through
 * queries whose dataset events are wired in the constructor. Focusing a lot reopens its advance,
 * its price rows and the totals, then works out the button state and hands it to the page through
 * callbacks. The validate methods rewrite the derived fields of the price row in edit; posting
 * then passes the refusals of BeforePost, and AfterPost sends the cached update to the database.
 * The steps share tipoPeso, the login flag, edicao and the two quantity baselines, so a lot has to
 * be focused before its prices mean anything.
 */
#include "lots_settlement/lots/U_LotesOrdemCompra.h"

#include <memory>

#include "forms/Recusa.h"
#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/lots/LotesSql.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

namespace erp::lots_settlement {

using db::DataSet;
using db::Query;

namespace {

// Binds the parameters but runs nothing, so the caller chooses between Open for a result and
// ExecSQL for a command. The caller owns the query.
std::unique_ptr<Query> consulta(const QString& sqlText,
                                std::initializer_list<std::pair<const char*, QVariant>> p) {
    auto q = std::make_unique<Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(sqlText);
    for (const auto& [nome, valor] : p)
        q->ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    return q;
}

// For one-off reads. In numero(*abre(...), "QTDE") the temporary query lives until the end of the
// full expression, so the value has to be copied out there; a field pointer kept beyond it would
// dangle.
std::unique_ptr<Query> abre(const QString& sqlText,
                            std::initializer_list<std::pair<const char*, QVariant>> p) {
    auto q = consulta(sqlText, p);
    q->Open();
    return q;
}

// Ids pass through here too and are compared and bound as doubles, which is exact for whole
// numbers up to 2^53.
double numero(const DataSet& d, const char* campo) {
    return d.FieldByName(QString::fromLatin1(campo))->AsFloat();
}

// Insert counts as well as Edit. The validate methods are stricter and test for Edit alone.
bool editando(const DataSet& d) {
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// The query is closed before its parameters change, so that Open runs again with the new values
// instead of keeping the old rows. Parameters absent from the list are not touched.
void reabre(Query& q, std::initializer_list<std::pair<const char*, QVariant>> p) {
    q.Close();
    for (const auto& [nome, valor] : p)
        q.ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    q.Open();
}

} // namespace

// Statements are set up first and events attached afterwards. The handlers capture this, so the
// object has to stay at the same address for as long as its queries can fire events.
TLotesOrdemCompra::TLotesOrdemCompra(ContextoLotes contexto) : m_c(std::move(contexto)) {
    using forms::setUpQuery;
    setUpQuery(Q_LoteAbate, "Q_LoteAbate", sql::LoteAbate);
    // With cached updates a Post changes only the local row; the database sees it when
    // ApplyUpdates runs, which the AfterPost handlers take care of. The same holds for the prices
    // and the negotiation below.
    forms::setUpCachedUpdates(Q_LoteAbate, Upd_LoteAbate_obsAcerto, {}, sql::UpdLoteAbateObsAcerto, {});
    setUpQuery(Q_LoteAbatePreco, "Q_LoteAbatePreco", sql::LoteAbatePreco);
    forms::setUpCachedUpdates(Q_LoteAbatePreco, Upd_LoteAbatePreco, {}, sql::UpdLoteAbatePreco, {});
    setUpQuery(Q_TotalLoteAbatePreco, "Q_TotalLoteAbatePreco", sql::TotalLoteAbatePreco);
    setUpQuery(Q_TotalLAPreco, "Q_TotalLAPreco", sql::TotalLAPreco);
    setUpQuery(Q_BuscaPeso, "Q_BuscaPeso", sql::BuscaPeso);
    setUpQuery(Q_AdiantamentoAcerto, "Q_AdiantamentoAcerto", sql::AdiantamentoAcerto);
    setUpQuery(Q_Funcionario, "Q_Funcionario", sql::Funcionario);
    setUpQuery(Q_LoteAbateNegociacao, "Q_LoteAbateNegociacao", sql::LoteAbateNegociacao);
    forms::setUpCachedUpdates(Q_LoteAbateNegociacao, UPDSQL_LoteAbateNefociacao, {},
                              sql::UpdLoteAbateNegociacao, {});

    // Every move in the lot query goes through the focus handler, so prices, totals and buttons
    // follow the cursor whoever moved it.
    Q_LoteAbate.AfterScroll = [this](DataSet&) { cxGrid2DBTableView1FocusedRecordChanged(); };
    Q_LoteAbate.AfterPost = [this](DataSet& d) { Q_LoteAbateAfterPost(d); };
    Q_LoteAbate.AfterDelete = [this](DataSet& d) { Q_LoteAbateAfterDelete(d); };
    // Rows are made by the slaughter and the negotiation, never here.
    Q_LoteAbatePreco.BeforeInsert = [](DataSet&) { throw core::EAbort(); };
    Q_LoteAbatePreco.AfterScroll = [this](DataSet& d) { Q_LoteAbatePrecoAfterScroll(d); };
    Q_LoteAbatePreco.BeforePost = [this](DataSet& d) { Q_LoteAbatePrecoBeforePost(d); };
    Q_LoteAbatePreco.AfterPost = [this](DataSet& d) { Q_LoteAbatePrecoAfterPost(d); };
    // The exception leaves BeforeInsert before a new row exists, so a grid's append key has no
    // effect here either.
    Q_LoteAbateNegociacao.BeforeInsert = [](DataSet&) { throw core::EAbort(); };
    Q_LoteAbateNegociacao.BeforePost = [this](DataSet& d) { Q_LoteAbateNegociacaoBeforePost(d); };
    Q_LoteAbateNegociacao.AfterPost = [this](DataSet& d) { Q_LoteAbateNegociacaoAfterPost(d); };
}

// Returns 0 when the query is closed or empty. Callers treat 0 as "no lot" and still bind it to
// the detail queries, so those are reopened for id 0 rather than left showing the previous lot.
double TLotesOrdemCompra::loteFocado() const {
    if (!Q_LoteAbate.Active() || Q_LoteAbate.IsEmpty()) return 0;
    return numero(Q_LoteAbate, "ID_LOTE_ABATE");
}

// ---- lots ---------------------------------------------------------------------------------------------

void TLotesOrdemCompra::AbreLotes() {
    // The focus handler is called explicitly after the open, so an order without lots also
    // refreshes prices, totals and buttons, going through with lot 0.
    reabre(Q_LoteAbate, {{"ID_ORDEM_COMPRA", m_c.ordem()}});
    cxGrid2DBTableView1FocusedRecordChanged();
}

// The order matters: the advance is reopened first because AbrePrecos reads ADIANTAMENTO from it,
// and the buttons are decided last, from the lot row and two fresh counts.
void TLotesOrdemCompra::cxGrid2DBTableView1FocusedRecordChanged() {
    const double lote = loteFocado();
    reabre(Q_AdiantamentoAcerto, {{"ID_LOTE_ABATE", lote}});
    AbrePrecos();
    EntradaFocoLote e;
    e.temLote = lote != 0;
    e.pesoMorto = m_c.pesoMorto();
    e.ativaAlcadaCompra = m_c.parametro(QStringLiteral("ATIVA_ALCADA_COMPRA")).toInt();
    // Without a lot the row fields are not read and the two counts are not run; the input keeps
    // its defaults and botoesFocoLote decides from temLote, the weight mode and the parameter.
    if (e.temLote) {
        e.existeAcerto = numero(Q_LoteAbate, "EXISTE_ACERTO") == 1;
        e.encerrado = !Q_LoteAbate.FieldByName(QStringLiteral("DATA_ENCERRAMENTO"))->IsNull();
        e.liberado = !Q_LoteAbate.FieldByName(QStringLiteral("DATA_LIBERACAO_FAT"))->IsNull();
        e.propriedadeHabilitadaUe = numero(Q_LoteAbate, "PROPRIEDADE_HABILITADO_UE") != 0;
        e.quantidade = numero(Q_LoteAbate, "QUANTIDADE");
        e.situacao = Q_LoteAbate.FieldByName(QStringLiteral("SITUACAO_LOTE_ABATE"))->AsString();
        // Each re-read right before it decides: another workstation may have settled or priced the lot.
        e.acertoNaoCancelado = numero(*abre(sql::VerificaAcerto, {{"ID_LOTE_ABATE", lote}}), "QTDE") > 0;
        e.temPrecos = numero(*abre(sql::PrecosDoLote, {{"ID_LOTE_ABATE", lote}}), "QTDE") > 0;
    }
    botoes = botoesFocoLote(e);
    // An empty optional means the rule has no opinion: liberado_faturamento keeps its value, and
    // below the negotiation data is left as it is.
    if (botoes.liberadoFaturamento) liberado_faturamento = *botoes.liberadoFaturamento;
    if (botoes.liberaDadosNegociacao && m_c.liberaDadosNegociacao)
        m_c.liberaDadosNegociacao(*botoes.liberaDadosNegociacao);
    if (m_c.habilitaValorComissao) m_c.habilitaValorComissao(botoes.comissao);
    // Each callback is tested before the call, so the lots can be opened before a page has
    // attached itself.
    if (aplicaBotoes) aplicaBotoes(botoes);
}

// Despite the name nothing is written: this only answers whether lot prices may be launched for
// the order. A receipt is checked before existing lots, so when both apply the user sees the
// receipt message alone.
bool TLotesOrdemCompra::LancarLoteAbatePreco(double idOrdemCompraGado) {
    const QString titulo = QStringLiteral("Atenção");
    if (numero(*abre(sql::Recebimento, {{"ID_ORDEM_COMPRA_GADO", idOrdemCompraGado}}), "QTDE") > 0) {
        ui::dialogs().MessageDlg(msg::LoteRecebido, ui::MsgDlgType::Warning, ui::MsgDlgButtons::Ok, titulo);
        return false;
    }
    if (numero(*abre(sql::LotesDaOrdem, {{"ID_ORDEM_COMPRA_GADO", idOrdemCompraGado}}), "QTDE") > 0) {
        ui::dialogs().MessageDlg(msg::LoteExiste, ui::MsgDlgType::Warning, ui::MsgDlgButtons::Ok, titulo);
        return false;
    }
    return true;
}

// Cancel and return share mudaSituacaoLote and differ only in the stored code, C or A, and in the
// question asked.
void TLotesOrdemCompra::btnCancelaLoteClick() {
    mudaSituacaoLote(QStringLiteral("C"), msg::CancelaLote);
}

void TLotesOrdemCompra::btnRetornaLoteClick() {
    mudaSituacaoLote(QStringLiteral("A"), msg::RetornaLote);
}

// The lot's situation and the budget it weighs on change together: one transaction, or neither.
void TLotesOrdemCompra::mudaSituacaoLote(const QString& situacao, const QString& pergunta) {
    // The id is kept in a local because the reopen further down loses the cursor, and the lot has
    // to be found again afterwards.
    const double lote = loteFocado();
    if (lote == 0) return;
    const QString numeroLote = Q_LoteAbate.FieldByName(QStringLiteral("NUMERO_LOTE"))->AsString();
    if (ui::dialogs().MessageDlg(pergunta.arg(numeroLote), ui::MsgDlgType::Confirmation,
                                 ui::MsgDlgButtons::YesNo) != ui::DialogResult::Yes)
        return;
    {
        // The inner block ends both guards before AbreLotes runs, so the reopen happens with the
        // controls enabled again and with the transaction scope already left.
        const db::DisabledControlsGuard parado(Q_LoteAbate);
        db::TransactionGuard transacao(*db::Database::FindByAlias(QStringLiteral("Data_Base")),
                                       db::TransactionMode::JoinOwnerCommits);
        consulta(sql::SituacaoLote, {{"SITUACAO", situacao}, {"ID_LOTE_ABATE", lote}})->ExecSQL();
        // False skips the ATIVA_ALCADA_COMPRA test, so a change of situation reprocesses the
        // balance whatever that parameter says. The order's own situation can still stop it.
        reprocessaSaldo(false);
        // An exception in either statement above skips this line, and the lot list is then not
        // reopened.
        transacao.commit();
    }
    AbreLotes();
    // Puts the focus back on the changed lot; otherwise the user would be left on the first row of
    // the reopened list.
    Q_LoteAbate.Locate(QStringLiteral("ID_LOTE_ABATE"), lote);
}

// With testaParametro the balance is reprocessed only when ATIVA_ALCADA_COMPRA is 1. In both modes
// an order whose situation is PE or CA is skipped.
void TLotesOrdemCompra::reprocessaSaldo(bool testaParametro) {
    if (testaParametro && m_c.parametro(QStringLiteral("ATIVA_ALCADA_COMPRA")).toInt() != 1) return;
    const QString situacao = m_c.situacaoOrdem();
    if (situacao == QLatin1String("PE") || situacao == QLatin1String("CA")) return;
    consulta(sql::ReprocessaSaldo,
             {{"P_CODIGO_EMPRESA", m_c.empresa()}, {"P_ID_ORDEM_COMPRA_GADO", m_c.ordem()}})
        ->ExecSQL();
}

void TLotesOrdemCompra::Q_LoteAbateAfterPost(DataSet&) {
    // ApplyUpdates has to come before CommitUpdates: the first sends the cached change to the
    // database, the second clears the cache. Totals and balance come after both because they are
    // computed from stored data.
    Q_LoteAbate.ApplyUpdates();
    Q_LoteAbate.CommitUpdates();
    reabreTotalLA();
    reprocessaSaldo(true);
}

void TLotesOrdemCompra::Q_LoteAbateAfterDelete(DataSet&) {
    reprocessaSaldo(true);
}

// Lots go before prices. Post already triggers the AfterPost handlers, which empty the cache; the
// UpdatesPending test picks up whatever is still cached for another reason. A refusal in
// BeforePost leaves by exception, so nothing after it in the caller runs.
void TLotesOrdemCompra::GravaPendentes() {
    for (Query* q : {&Q_LoteAbate, &Q_LoteAbatePreco}) {
        if (!q->Active()) continue;
        if (editando(*q)) q->Post();
        if (q->UpdatesPending()) {
            q->ApplyUpdates();
            q->CommitUpdates();
        }
    }
}

// ---- lot prices ---------------------------------------------------------------------------------------

void TLotesOrdemCompra::AbrePrecos() {
    const double lote = loteFocado();
    // Closed before the test, so when the lots are closed the price grid ends up closed too, not
    // showing rows of an earlier lot.
    Q_LoteAbatePreco.Close();
    if (Q_LoteAbate.Active()) {
        // With the advance query closed, 0 is bound in place of an advance.
        const QVariant adiantamento =
            Q_AdiantamentoAcerto.Active()
                ? Q_AdiantamentoAcerto.FieldByName(QStringLiteral("ADIANTAMENTO"))->Value()
                : QVariant(0);
        // TIPO_PESO restricts the rows to the selected tab, so a change of tipoPeso shows only
        // after this reopen.
        reabre(Q_LoteAbatePreco, {{"ID_LOTE_ABATE", lote},
                                  {"ADIANTAMENTO", adiantamento},
                                  {"ID_ORDEM_COMPRA_GADO", m_c.ordem()},
                                  {"CODIGO_EMPRESA", m_c.empresa()},
                                  {"TIPO_PESO", tipoPeso}});
    }
    reabreTotais();
    reabreTotalLA();
    // Only a positive total replaces quantidade_inicial, the baseline that BeforePost compares
    // settled heads with. A total of 40 sets it to 40; a total of 0 leaves the earlier value.
    const double total = numero(Q_TotalLoteAbatePreco, "QUANTIDADE_TOTAL");
    if (Q_LoteAbatePreco.Active() && total > 0) quantidade_inicial = total;
}

// Uses the same lot and weight type as the price rows, so grid and totals describe the same set.
void TLotesOrdemCompra::reabreTotais() {
    reabre(Q_TotalLoteAbatePreco, {{"ID_LOTE_ABATE", loteFocado()}, {"TIPO_PESO", tipoPeso}});
}

// Takes no weight type, unlike reabreTotais. Bonus participation and the Funrural rate are read
// from the context at each call, so a change to them shows only once this runs again.
void TLotesOrdemCompra::reabreTotalLA() {
    const bool ue =
        Q_LoteAbate.Active() && !Q_LoteAbate.IsEmpty() && numero(Q_LoteAbate, "HABILITADO_UE") == 1;
    reabre(Q_TotalLAPreco, {{"programa_bonus", m_c.parametroCompra(QStringLiteral("PROGRAMA_BONUS")).toInt()},
                            {"participa_programa_bonus", m_c.participaProgramaBonus()},
                            {"propriedade_habilitado_ue", ue ? 1 : 0},
                            {"codigo_empresa", m_c.empresa()},
                            {"id_lote_abate", loteFocado()},
                            {"id_ordem_compra_gado", m_c.ordem()},
                            {"aliquota_funrural", m_c.aliquotaFunrural()}});
}

// tipoPeso has to be set before AbrePrecos, which binds it both to the rows and to their totals. V
// also makes SpeedButton1Click save and reload before the login.
void TLotesOrdemCompra::PageControlPrecosLoteChange(bool pesoVivo) {
    tipoPeso = pesoVivo ? QStringLiteral("V") : QStringLiteral("M");
    AbrePrecos();
}

// Takes a snapshot of everything the column rules look at. It has to be built again after a scroll
// or a login, because the row and the rights both change the answer.
EntradaEdicaoPrecos TLotesOrdemCompra::entradaEdicao() const {
    EntradaEdicaoPrecos e;
    e.pesoMorto = m_c.pesoMorto();
    // Guards the row fields: with no price row, linhaVivo and condenacao are both false.
    const bool temLinha = Q_LoteAbatePreco.Active() && !Q_LoteAbatePreco.IsEmpty();
    // The row carries the word Vivo, whereas the query parameter and tipoPeso use the letter V, so
    // the two are not interchangeable.
    e.linhaVivo = temLinha && Q_LoteAbatePreco.FieldByName(QStringLiteral("TIPO_PESO"))->AsString() ==
                                  QLatin1String("Vivo");
    e.condenacao =
        temLinha && !Q_LoteAbatePreco.FieldByName(QStringLiteral("ID_LOTE_ABATE_PRECO_CONDENACAO"))->IsNull();
    e.loteLiberado =
        !Q_LoteAbate.IsEmpty() && !Q_LoteAbate.FieldByName(QStringLiteral("DATA_LIBERACAO_FAT"))->IsNull();
    auto pc = [this](const char* c) { return m_c.parametroCompra(QString::fromLatin1(c)).toInt(); };
    e.controleDesconto = pc("CONTROLE_DESCONTO");
    e.validarCotaOc = pc("VALIDAR_COTA_OC");
    e.utilizaLiberacaoPreco = pc("UTILIZA_LIBERACAO_PRECO");
    e.utilizaContratoMp = pc("UTILIZA_CONTRATO_MP");
    e.segmentarAcertoVivoDestino = pc("SEGMENTAR_ACERTO_VIVO_DESTINO");
    e.pesagemItemRecebimento = m_c.linhaProducao(QStringLiteral("PESAGEM_ITEM_RECEBIMENTO")).toInt();
    // Depends on Q_Funcionario having been opened for the logged account in SpeedButton1Click.
    // Before that, or for an account without a row, the permission is false.
    e.funcionarioPermite = Q_Funcionario.Active() && !Q_Funcionario.IsEmpty() &&
                           numero(Q_Funcionario, "PERMITE_ALTERAR_PRECOS_LOTE") == 1;
    e.permiteAlterarPrecosLote = permite_alterar_precos_lote;
    return e;
}

// Enters the price edit mode once an account has proved itself. An empty account, or no login
// callback, takes the other branch and locks the grid.
void TLotesOrdemCompra::SpeedButton1Click() {
    // On the live tab pending changes are saved and the rows reloaded before the login is asked.
    // If a post is refused, the exception ends the method here and no login appears.
    if (tipoPeso == QLatin1String("V")) {
        GravaPendentes();
        AbrePrecos();
    }
    const QString conta = m_c.login ? m_c.login() : QString();
    if (!conta.isEmpty()) {
        // Set before Edit and before any scroll, because AfterScroll opens the columns of a row
        // only while this flag is on.
        login_alteracao_LoteAbatePreco = true;
        // The rights are those of the account that proved itself in the dialog.
        reabre(Q_Funcionario, {{"USERNAME", conta.trimmed().toUpper()}});
        // Built after Q_Funcionario is reopened, since funcionarioPermite is read from it.
        const EntradaEdicaoPrecos e = entradaEdicao();
        // Dead-weight orders settle the permission to change prices here; live ones record the
        // settled heads of the current row as the baseline for the quantity check.
        if (e.pesoMorto)
            permite_alterar_precos_lote = permiteAlterarPrecosNaEntrada(e);
        else if (Q_LoteAbatePreco.Active() && !Q_LoteAbatePreco.IsEmpty())
            quantidade_anterior = numero(Q_LoteAbatePreco, "QUANTIDADE_ACERTO");
        edicao = edicaoEntrada(e);
        aplicaSegmentacao(e, edicao);
        // The validate methods return at once unless the row is in Edit, so typed values would
        // change nothing without this.
        if (Q_LoteAbatePreco.Active() && !Q_LoteAbatePreco.IsEmpty()) Q_LoteAbatePreco.Edit();
        if (aplicaEdicao) aplicaEdicao(edicao);
        if (focaPreco) focaPreco(QStringLiteral("RASTREADO"));
    } else {
        // The page receives a fresh edit state that carries only the segmentation. The edicao
        // member is left alone; the lookups are shut by the login flag, which pesquisaLiberada
        // also tests.
        login_alteracao_LoteAbatePreco = false;
        EdicaoPrecos d;
        aplicaSegmentacao(entradaEdicao(), d);
        if (aplicaEdicao) aplicaEdicao(d);
    }
}

void TLotesOrdemCompra::BloqueiaGradePrecoLote() {
    // Dropping the flag keeps a later scroll from opening the columns again. All cells are then
    // overwritten and sent, so the page gets the whole grid and not just the differences.
    login_alteracao_LoteAbatePreco = false;
    for (auto& c : edicao)
        c = Celula{};
    if (aplicaEdicao) aplicaEdicao(edicao);
}

// Records the settled heads as they stand on arrival at the row, which BeforePost needs to judge
// the change. This happens without a login too; only the column state waits for one. An empty set
// keeps the former baseline.
void TLotesOrdemCompra::Q_LoteAbatePrecoAfterScroll(DataSet& d) {
    if (d.IsEmpty()) return;
    quantidade_anterior = numero(d, "QUANTIDADE_ACERTO");
    if (!login_alteracao_LoteAbatePreco) return;
    edicao = edicaoLinha(entradaEdicao());
    if (aplicaEdicao) aplicaEdicao(edicao);
}

// Collects the row's weights and discounts and lets pesoLiquido decide. The result is written to
// the row, so the callers make sure it can be edited first.
void TLotesOrdemCompra::AtualizaPesoLiquido() {
    DataSet& d = Q_LoteAbatePreco;
    EntradaPesoLiquido e;
    e.pesoMorto = m_c.pesoMorto();
    e.emEdicao = d.State() == db::DataSetState::Edit;
    e.peso = numero(d, "PESO");
    e.descontoEfetuado = numero(d, "DESCONTO EFETUADO");
    e.desconto = numero(d, "DESCONTO");
    e.descontoPeso = numero(d, "DESCONTO_PESO");
    e.pesoLiquidoAtual = numero(d, "PESO_LIQUIDO");
    // Only a dead-weight row in edit asks for the weighings, by lot, classification, type,
    // species, quality and settled heads. QUANTIDADE_ACERTO therefore has to be on the row before
    // this method is called.
    if (e.pesoMorto && e.emEdicao) {
        auto f = [&d](const char* c) { return d.FieldByName(QString::fromLatin1(c))->Value(); };
        reabre(Q_BuscaPeso, {{"ID_LOTE_ABATE", f("ID_LOTE_ABATE")},
                             {"ID_CLASSIFICACAO_PESAGEM", f("ID_CLASSIFICACAO_PESAGEM")},
                             {"ID_TIPIFICACAO_GADO", f("ID_TIPIFICACAO_GADO")},
                             {"ID_ESPECIE_GADO", f("ID_ESPECIE_GADO")},
                             {"ID_QUALIDADE_CARCACA", f("ID_QUALIDADE_CARCACA")},
                             {"QUANTIDADE_ACERTO", numero(d, "QUANTIDADE_ACERTO")}});
        e.pesoPesagens = numero(Q_BuscaPeso, "PESO");
    }
    d.FieldByName(QStringLiteral("PESO_LIQUIDO"))->SetAsFloat(pesoLiquido(e));
}

// Reads TOTAL from the row, so it is only right once TOTAL has been rewritten. Whether the value
// may be typed by hand is asked from the database at each call.
double TLotesOrdemCompra::CalculaValorFunrural() {
    const int digita = numero(*abre(sql::DigitaFunrural, {{"CODIGO_EMPRESA", m_c.empresa()}}),
                              "DIGITA_FUNRURAL_ORDEM_COMPRA");
    return valorFunrural(m_c.aliquotaFunrural(), digita, m_c.funruralLivre(),
                         numero(Q_LoteAbatePreco, "TOTAL"),
                         numero(Q_LoteAbatePreco, "VALOR_DESCONTO_FUNRURAL"));
}

void TLotesOrdemCompra::recalculaTotal() {
    DataSet& d = Q_LoteAbatePreco;
    // The arroba flag tells totalLinha which unit the price is quoted in; any other UNIDADE_COMPRA
    // gives false.
    const bool arroba =
        m_c.parametroCompra(QStringLiteral("UNIDADE_COMPRA")).toString() == QLatin1String("@");
    d.FieldByName(QStringLiteral("TOTAL"))
        ->SetAsFloat(totalLinha(numero(d, "PESO_LIQUIDO"), numero(d, "VALOR_UNITARIO"), arroba));
    // Has to follow the write of TOTAL, which the calculation reads back from the row.
    d.FieldByName(QStringLiteral("VALOR_DESCONTO_FUNRURAL"))->SetAsFloat(CalculaValorFunrural());
}

// Typing the quantity also resets the settled one: 12 puts 12 in both QUANTIDADE and
// QUANTIDADE_ACERTO. Both are written before the net weight, which may look up weighings by
// settled heads. TOTAL is computed again at post.
void TLotesOrdemCompra::QuantidadeValidate(double valor) {
    DataSet& d = Q_LoteAbatePreco;
    if (d.State() != db::DataSetState::Edit) return;
    d.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(valor);
    reabreTotais();
    quantidade_inicial = numero(Q_TotalLoteAbatePreco, "QUANTIDADE_TOTAL");
    d.FieldByName(QStringLiteral("QUANTIDADE_ACERTO"))->SetAsFloat(valor);
    AtualizaPesoLiquido();
}

void TLotesOrdemCompra::PesoOuDescontoValidate(const QString& campo, double valor) {
    DataSet& d = Q_LoteAbatePreco;
    if (d.State() != db::DataSetState::Edit) return;
    // Only a real change resets the settled heads to QUANTIDADE. With 20 heads and 18 settled, a
    // new weight puts 20 back, while leaving the cell with the same weight keeps 18. The total is
    // recalculated in both cases.
    if (d.FieldByName(campo)->AsFloat() != valor) {
        d.FieldByName(campo)->SetAsFloat(valor);
        reabreTotais();
        quantidade_inicial = numero(Q_TotalLoteAbatePreco, "QUANTIDADE_TOTAL");
        d.FieldByName(QStringLiteral("QUANTIDADE_ACERTO"))
            ->SetValue(d.FieldByName(QStringLiteral("QUANTIDADE"))->Value());
        AtualizaPesoLiquido();
    }
    recalculaTotal();
}

// Changes the settled heads alone: with QUANTIDADE at 20, typing 18 leaves the 20 in place and
// moves net weight, total and Funrural.
void TLotesOrdemCompra::QuantidadeAcertoValidate(double valor) {
    DataSet& d = Q_LoteAbatePreco;
    if (d.State() != db::DataSetState::Edit) return;
    d.FieldByName(QStringLiteral("QUANTIDADE_ACERTO"))->SetAsFloat(valor);
    AtualizaPesoLiquido();
    recalculaTotal();
}

// The adjusted unit price: total and Funrural follow it, only on a row being edited (not inserted).
void TLotesOrdemCompra::ValorUnitarioValidate(double valor) {
    DataSet& d = Q_LoteAbatePreco;
    if (d.State() != db::DataSetState::Edit) return;
    d.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(valor);
    recalculaTotal();
}

// One gate for the three lookups: a live-weight order, a login, an editable column, a search
// callback and a row to write to. edicao is indexed by the column's enum value, so its order has
// to match ColunaPreco.
bool TLotesOrdemCompra::pesquisaLiberada(ColunaPreco coluna) const {
    const auto& celula = edicao[size_t(coluna)];
    return !m_c.pesoMorto() && login_alteracao_LoteAbatePreco && celula && celula->editavel && m_c.pesquisa &&
           Q_LoteAbatePreco.Active() && !Q_LoteAbatePreco.IsEmpty();
}

void TLotesOrdemCompra::ClassificacaoButtonClick() {
    if (!pesquisaLiberada(ColunaPreco::Clas)) return;
    DataSet& d = Q_LoteAbatePreco;
    // Offers the classifications of the row's current species. A closed dialog gives a null value,
    // and the row is then left untouched.
    const QVariant faixa = m_c.pesquisa(sql::PesquisaClassificacao,
                                        {{QStringLiteral("ID_ESPECIE_GADO"), numero(d, "ID_ESPECIE_GADO")},
                                         {QStringLiteral("CODIGO_EMPRESA"), m_c.empresa()}});
    if (faixa.isNull() || !faixa.isValid()) return;
    // A row being browsed takes no writes, so it goes into edit first; one already in edit keeps
    // its typed values.
    if (d.State() == db::DataSetState::Browse) d.Edit();
    auto valor = [](const char* tabela, const char* campo, const char* chave, const QVariant& v) {
        return BuscaValorCampo(QString::fromLatin1(tabela), QString::fromLatin1(campo),
                               QString::fromLatin1(chave), QString(), v);
    };
    // The species is read back from the chosen classification, so id, species and both
    // descriptions on the row agree with each other.
    const QVariant especie =
        valor("TORQA_PEC.CLASSIFICACAO_PESAGEM", "ID_ESPECIE_GADO", "ID_CLASSIFICACAO_PESAGEM", faixa);
    d.FieldByName(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"))->SetValue(faixa);
    d.FieldByName(QStringLiteral("CLASSIFICACAO"))
        ->SetValue(valor("TORQA_PEC.CLASSIFICACAO_PESAGEM", "DESCRICAO", "ID_CLASSIFICACAO_PESAGEM", faixa));
    d.FieldByName(QStringLiteral("ID_ESPECIE_GADO"))->SetValue(especie);
    d.FieldByName(QStringLiteral("ESPECIE PESAGEM"))
        ->SetValue(valor("TORQA_PEC.ESPECIE_GADO", "DESCRICAO", "ID_ESPECIE_GADO", especie));
    AtualizaPesoLiquido();
}

void TLotesOrdemCompra::TipificacaoButtonClick() {
    if (!pesquisaLiberada(ColunaPreco::Tipif)) return;
    DataSet& d = Q_LoteAbatePreco;
    const QVariant tipificacao = m_c.pesquisa(sql::PesquisaTipificacao, {});
    if (!tipificacao.isNull() && tipificacao.isValid()) {
        if (d.State() == db::DataSetState::Browse) d.Edit();
        // The type brings its own discount, which replaces the row's and feeds the net weight
        // below. The description is cut to three characters, so GORDO would show as GOR.
        const auto linha = abre(sql::Tipificacao, {{"ID_TIPIFICACAO_GADO", tipificacao}});
        d.FieldByName(QStringLiteral("ID_TIPIFICACAO_GADO"))->SetValue(tipificacao);
        d.FieldByName(QStringLiteral("TIPIFICACAO"))
            ->SetValue(linha->FieldByName(QStringLiteral("DESCRICAO"))->AsString().left(3));
        d.FieldByName(QStringLiteral("DESCONTO"))
            ->SetValue(linha->FieldByName(QStringLiteral("DESCONTO"))->Value());
    }
    // Picked or not, the net weight follows the row's keys.
    if (editando(d)) AtualizaPesoLiquido();
}

// Writes only the quality's id and description. No weight or discount field changes, so the net
// weight is not recalculated as in the other two lookups.
void TLotesOrdemCompra::QualidadeButtonClick() {
    if (!pesquisaLiberada(ColunaPreco::Qualid)) return;
    DataSet& d = Q_LoteAbatePreco;
    const QVariant qualidade = m_c.pesquisa(sql::PesquisaQualidade, {});
    if (qualidade.isNull() || !qualidade.isValid()) return;
    if (d.State() == db::DataSetState::Browse) d.Edit();
    d.FieldByName(QStringLiteral("ID_QUALIDADE_CARCACA"))->SetValue(qualidade);
    d.FieldByName(QStringLiteral("DESCRICAO"))
        ->SetValue(BuscaValorCampo(QStringLiteral("TORQA_PEC.QUALIDADE_CARCACA"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("ID_QUALIDADE_CARCACA"), QString(), qualidade));
}

// The checks run in a fixed order, and a refusal leaves by exception, so the row is not posted.
// The release is read from the database at this moment, because the row on screen may be older.
void TLotesOrdemCompra::Q_LoteAbatePrecoBeforePost(DataSet& d) {
    const double lote = numero(d, "ID_LOTE_ABATE");
    // 1. A released lot keeps its prices.
    if (!abre(sql::LiberacaoLote, {{"ID_LOTE_ABATE", lote}})
             ->FieldByName(QStringLiteral("LIBERACAO"))
             ->IsNull()) {
        // Cancel drops the typed values and Edit puts the row straight back into edit, so the user
        // stays in edit mode with the stored prices when the message appears.
        d.Cancel();
        d.Edit();
        forms::recusa(msg::LoteLiberado, ui::MsgDlgType::Error);
    }
    // For live orders the net weight is derived again from the row, whatever the validate methods
    // left there; dead-weight orders keep theirs, since it may come from the weighings.
    const bool pesoMorto = m_c.pesoMorto();
    // 2. and 3.
    if (!pesoMorto)
        d.FieldByName(QStringLiteral("PESO_LIQUIDO"))
            ->SetAsFloat(pesoLiquidoVivo(numero(d, "PESO"), numero(d, "DESCONTO EFETUADO"),
                                         numero(d, "PERCENTUAL_APROVEITAMENTO"), numero(d, "DESCONTO_PESO")));
    const bool arroba =
        m_c.parametroCompra(QStringLiteral("UNIDADE_COMPRA")).toString() == QLatin1String("@");
    // Comes after the net weight, which it multiplies into the total.
    d.FieldByName(QStringLiteral("TOTAL"))
        ->SetAsFloat(totalLinha(numero(d, "PESO_LIQUIDO"), numero(d, "VALOR_UNITARIO"), arroba));
    // 4.
    reabreTotais();
    // 5.
    const int validarCota = m_c.parametroCompra(QStringLiteral("VALIDAR_COTA_OC")).toInt();
    // An unchanged row, or VALIDAR_COTA_OC at 2, ends here with net weight and total already
    // written. Repricing, the quantity limit and the justification below are all skipped.
    if (!RegistroAlterado(&d) || validarCota == 2) return;
    // 6. The negotiated price of a changed species.
    auto campo = [&d](const char* c) { return d.FieldByName(QString::fromLatin1(c)); };
    // An order tied to a contract (id above 0) is not repriced when the species changes.
    if (m_c.idContratoMp() <= 0) {
        const int mudanca = mudancaEspecie(
            campo("ID_ESPECIE_GADO_NOTA")->AsFloat(), campo("ID_ESPECIE_GADO_NOTA")->OldValue().toDouble(),
            campo("ESPECIE_PAUTA")->AsFloat(), campo("ESPECIE_PAUTA")->OldValue().toDouble());
        if (mudanca != 0) {
            // The species on the note takes precedence; ESPECIE_PAUTA serves only when that one is
            // null.
            const QVariant especie = campo("ID_ESPECIE_GADO_NOTA")->IsNull()
                                         ? campo("ESPECIE_PAUTA")->Value()
                                         : campo("ID_ESPECIE_GADO_NOTA")->Value();
            auto item = abre(sql::PrecoItemEspecie,
                             {{"ID_ORDEM_COMPRA_GADO", m_c.ordem()}, {"ID_ESPECIE_GADO", especie}});
            // When the order has no item for the new species, the row keeps the prices it had.
            if (!item->IsEmpty()) {
                const double original = numero(*item, "VALOR_ARROBA");
                campo("VALOR_UNITARIO_ORIGINAL")->SetAsFloat(original);
                const double calculado =
                    unitarioCalculado(original, numero(d, "DESCONTO"), campo("TIPO_BONUS")->AsString(),
                                      numero(d, "VALOR_BONUS"));
                campo("UNITARIO_CALCULADO")->SetAsFloat(calculado);
                // Fills the price only where none was given. With 300 calculated, a price of 0
                // becomes 300, while a typed 290 stays and only UNITARIO_CALCULADO moves.
                if (mudanca == 1 && numero(d, "VALOR_UNITARIO") == 0)
                    campo("VALOR_UNITARIO")->SetAsFloat(calculado);
            }
        }
    }
    // 7. decided now, written only once the row passed every refusal below.
    const double idPreco = numero(d, "ID_LOTE_ABATE_PRECO");
    // Any existing release for this price row counts; its contents are not read.
    const bool temLiberacao = !abre(sql::LiberacaoPreco, {{"ID_LOTE_ABATE_PRECO", idPreco}})->IsEmpty();
    const bool marca = marcaItensAguardando(
        validarCota, m_c.parametroCompra(QStringLiteral("UTILIZA_LIBERACAO_PRECO")).toInt(),
        m_c.parametroCompra(QStringLiteral("VALIDAR_COTA_METODO")).toString(),
        m_c.parametroCompra(QStringLiteral("UTILIZA_CONTRATO_MP")).toInt(), numero(d, "UNITARIO_CALCULADO"),
        numero(d, "VALOR_UNITARIO"), temLiberacao);
    // 8. Settled heads within the lot's heads.
    if (!quantidadePermitida(numero(Q_TotalLoteAbatePreco, "QUANTIDADE"), quantidade_anterior,
                             numero(d, "QUANTIDADE_ACERTO"), quantidade_inicial)) {
        // The focus moves before the refusal, because recusa does not return.
        if (focaPreco) focaPreco(QStringLiteral("QUANTIDADE_ACERTO"));
        forms::recusa(msg::QuantidadeMaior);
    }
    // 9. A changed unit price needs its reason.
    const bool mudouUnitario =
        core::RoundHalfAway(
            campo("VALOR_UNITARIO")->AsFloat() - campo("VALOR_UNITARIO")->OldValue().toDouble(), 6) != 0;
    // The price difference is rounded to six places, so 10.5 against 10.5000000001 is no change.
    // The dialog opens only when a reason is required, and a missing callback counts as no reason
    // given.
    if (exigeJustificativa(m_c.idContratoMp(), pesoMorto,
                           m_c.parametro(QStringLiteral("UTILIZA_MOTIVO_RECLASSIFICACAO")).toInt(),
                           mudouUnitario) &&
        !(m_c.justificativa && m_c.justificativa(idPreco))) {
        forms::recusa(msg::Justificativa, ui::MsgDlgType::Error);
    }
    // Marks by order id, so it reaches beyond this row. Being last, it does not run for a row that
    // was refused.
    if (marca) consulta(sql::MarcaItensAguardando, {{"ID_ORDEM_COMPRA_GADO", m_c.ordem()}})->ExecSQL();
}

void TLotesOrdemCompra::Q_LoteAbatePrecoAfterPost(DataSet&) {
    Q_LoteAbatePreco.ApplyUpdates();
    Q_LoteAbatePreco.CommitUpdates();
    // Reopened after the update has been applied, so the totals include the row just saved.
    reabreTotalLA();
}

// ---- live-weight negotiation ----------------------------------------------------------------------------

void TLotesOrdemCompra::AbreNegociacao() {
    // Loads by order, not by lot, so this set does not follow the focused lot; AbreLotes does not
    // refresh it.
    reabre(Q_LoteAbateNegociacao, {{"ID_ORDEM_COMPRA", m_c.ordem()}});
}

// Feeds the typed and the stored values of farm weight and yield to regraNegociacao, which either
// discards the edit, refuses it with a message or returns the derived weight and yield.
void TLotesOrdemCompra::Q_LoteAbateNegociacaoBeforePost(DataSet& d) {
    EntradaNegociacao e;
    e.emEdicao = d.State() == db::DataSetState::Edit;
    const db::Field* peso = d.FieldByName(QStringLiteral("PESO_FAZENDA"));
    const db::Field* rendimento = d.FieldByName(QStringLiteral("RENDIMENTO_NEGOCIADO"));
    e.pesoFazenda = peso->AsFloat();
    // OldValue is the value before this edit, which lets the rule tell a real change from a plain
    // re-post.
    e.pesoFazendaArmazenado = peso->OldValue().toDouble();
    e.rendimentoNegociado = rendimento->AsFloat();
    e.rendimentoArmazenado = rendimento->OldValue().toDouble();
    // The release as stored now, not as read when the page opened.
    const double lote = numero(d, "ID_LOTE_ABATE");
    e.loteLiberado = !abre(sql::LiberacaoLote, {{"ID_LOTE_ABATE", lote}})
                          ->FieldByName(QStringLiteral("LIBERACAO"))
                          ->IsNull();
    e.descontoQuilos = numero(d, "DESCONTO_QUILOS");
    e.pesoAbate = numero(d, "PESO_ABATE");
    const DecisaoNegociacao r = regraNegociacao(e);
    if (r.descarta) {
        // A discarded edit is undone and the post stopped without a message. A refusal, by
        // contrast, does not cancel, so the typed values stay on the row to be corrected.
        d.Cancel();
        throw core::EAbort();
    }
    if (!r.recusa.isEmpty()) forms::recusa(r.recusa);
    // Both derived fields are written only after the rule has accepted the row, so they go out in
    // the same update as the typed values.
    d.FieldByName(QStringLiteral("PESO_FAZENDA_LIQUIDO"))->SetAsFloat(r.pesoFazendaLiquido);
    d.FieldByName(QStringLiteral("RENDIMENTO"))->SetAsFloat(r.rendimento);
}

void TLotesOrdemCompra::Q_LoteAbateNegociacaoAfterPost(DataSet& d) {
    // Taken from the posted row rather than from loteFocado, since the negotiation can stand on a
    // different lot from the one focused in the lot grid.
    const double lote = numero(d, "ID_LOTE_ABATE");
    Q_LoteAbateNegociacao.ApplyUpdates();
    Q_LoteAbateNegociacao.CommitUpdates();
    // Runs for this lot alone and only after ApplyUpdates, so the statement finds the new
    // negotiation already stored.
    consulta(sql::GerarLoteAbatePrecoLote, {{"id_lote_abate", lote}})->ExecSQL();
}

} // namespace erp::lots_settlement
