/*
 * Prices a purchase order from its raw-material contract, links hedge negotiations to it and
 * releases or undoes its settlement. atualizaPrecosContratos is the centre: it reopens the
 * contract, the indicators and the hedge links, passes their figures to the pure rules and writes
 * the result to the order record, and the link handlers call it again after each change. The
 * release depends on that run, because it stores the indicator rows left open in Q_Indice. The
 * order record, contract dataset, save routine and search come from the context given at
 * construction. Changes spanning several statements run under a transaction guard on the same
 * database alias as the queries.
 */
#include "lots_settlement/contracts/U_PrecoContratual.h"

#include <cmath>
#include <memory>

#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/contracts/ContratosSql.h"
#include "platform/core/DayNumber.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

namespace erp::lots_settlement {

using db::DataSet;
using db::Query;

namespace {

// Keeps the date part only, so the window's bounds are bound as midnight of their day.
QDate dataDe(double dia) {
    return core::SplitDayNumber(dia).date;
}

void defineData(Query& q, const char* nome, double dia) {
    q.ParamByName(QString::fromLatin1(nome)).SetAsDateTime(dataDe(dia).startOfDay());
}

// The alias is the one the transaction guards look up, which is what places these statements
// inside the guarded transaction.
std::unique_ptr<Query> consulta(const QString& texto) {
    auto q = std::make_unique<Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(texto);
    return q;
}

double numero(const DataSet& d, const char* campo) {
    return d.FieldByName(QString::fromLatin1(campo))->AsFloat();
}

bool editando(const DataSet& d) {
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// Callers rely on this not returning: the code after a refusal assumes the check passed. The
// message is shown before the throw, and EAbort then ends the action.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo) {
    ui::dialogs().MessageDlg(texto, tipo, ui::MsgDlgButtons::Ok);
    throw core::EAbort();
}

bool confirma(const QString& texto) {
    return ui::dialogs().MessageDlg(texto, ui::MsgDlgType::Confirmation, ui::MsgDlgButtons::YesNo) ==
           ui::DialogResult::Yes;
}

} // namespace

// The handlers capture this, so the object has to stay at its address while its datasets are in
// use.
TPrecoContratual::TPrecoContratual(ContextoContratos contexto) : m_c(std::move(contexto)) {
    forms::setUpQuery(Q_Indice, "Q_Indice", sql::Indice);
    forms::setUpQuery(Q_ValorIndicadores, "Q_ValorIndicadores", sql::ValorIndicadores);
    forms::setUpQuery(Q_DiasUteis, "Q_DiasUteis", sql::DiasUteis);
    forms::setUpQuery(Q_ContratoHedge, "Q_ContratoHedge", sql::ContratoHedge);
    forms::setUpCachedUpdates(Q_ContratoHedge, updContratoHedge, sql::UpdContratoHedgeInsert,
                              sql::UpdContratoHedgeModify, sql::UpdContratoHedgeDelete);
    Q_ContratoHedge.AfterInsert = [this](DataSet& d) { Q_ContratoHedgeAfterInsert(d); };
    Q_ContratoHedge.AfterPost = [this](DataSet& d) { Q_ContratoHedgeAfterPost(d); };
    Q_ContratoHedge.AfterOpen = [this](DataSet& d) { Q_ContratoHedgeAfterOpen(d); };
    Q_Indice.AfterOpen = [this](DataSet& d) { Q_IndiceAfterOpen(d); };
}

// Decoded as UTF-8 because order fields such as "Número Ordem Compra" carry accents; the Latin-1
// helper above serves plain ASCII names.
db::Field* TPrecoContratual::campo(const char* nome) const {
    return m_c.ordem->FieldByName(QString::fromUtf8(nome));
}

double TPrecoContratual::ordemNumero() const {
    return campo("Número Ordem Compra")->AsFloat();
}

bool TPrecoContratual::liberado() const {
    return campo("liberado_para_acerto")->AsFloat() == 1;
}

// Called before statements that read the order's tables, so that they see edits still held in the
// record. Without an edit in progress nothing is saved.
void TPrecoContratual::gravaPendentes() {
    if (editando(*m_c.ordem)) m_c.gravaOrdem();
}

double TPrecoContratual::pesoAbateArroba() {
    auto q = consulta(sql::PesoAbateArroba);
    q->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(ordemNumero());
    q->Open();
    return numero(*q, "peso_abate_arroba");
}

// Looks up the contract by company, property and slaughter date and leaves the dataset open, since
// the caller reads the adjustments from it. The result tells whether a contract was found.
bool TPrecoContratual::reabreContrato() {
    Query& c = *m_c.contratoMP;
    c.Close();
    c.ParamByName(QStringLiteral("codigo_empresa")).SetValue(campo("Empresa")->Value());
    c.ParamByName(QStringLiteral("id_propriedade_rural")).SetValue(campo("ID_PROPRIEDADE_RURAL")->Value());
    c.ParamByName(QStringLiteral("data_abate")).SetValue(campo("Data Abate")->Value());
    c.Open();
    return !c.IsEmpty();
}

void TPrecoContratual::atualizaPrecosContratos() {
    // Without a parameter callback the value is 0, which turns contract pricing off; only 1 and 2
    // turn it on.
    const int utiliza =
        m_c.parametroCompra ? m_c.parametroCompra(QStringLiteral("UTILIZA_CONTRATO_MP")).toInt() : 0;
    if ((utiliza != 1 && utiliza != 2) || !m_c.ordem || !m_c.ordem->Active() || m_c.ordem->IsEmpty()) return;
    const bool temContrato = reabreContrato();
    const Query& contrato = *m_c.contratoMP;

    db::Field* abate = campo("Data Abate");
    // The time of day is dropped so that the window moves in whole days: 45000.75 becomes 45000.
    const double dia = abate->IsNull() ? 0 : std::floor(abate->AsFloat());
    const int diasContrato = temContrato ? int(numero(contrato, "dias_media_indicadores")) : 0;
    const int diasExigidos = int(campo("dias_media_indicadores")->AsFloat());
    // The day counter reopens its query for each window tried: once for the first window and once
    // more for each day added, so at most 367 times.
    janela = janelaIndicadores(dia, diasContrato, diasExigidos, [&](double inicio, double fim) {
        Q_DiasUteis.Close();
        Q_DiasUteis.ParamByName(QStringLiteral("codigo_empresa")).SetValue(campo("Empresa")->Value());
        defineData(Q_DiasUteis, "data_inicial", inicio);
        defineData(Q_DiasUteis, "data_final", fim);
        Q_DiasUteis.Open();
        return int(numero(Q_DiasUteis, "dias"));
    });

    // The indicators are read for the contract id stored on the order, while the adjustments below
    // come from the contract found by reabreContrato. Both queries get the same window, so the
    // rows listed and the average cover the same dates.
    const QVariant contratoOrdem = campo("id_contrato_mp")->Value();
    for (Query* q : {&Q_Indice, &Q_ValorIndicadores}) {
        q->Close();
        q->ParamByName(QStringLiteral("id_contrato_mp")).SetValue(contratoOrdem);
        defineData(*q, "data_inicial", janela.inicio);
        defineData(*q, "data_final", janela.fim);
        q->Open();
    }
    // Closed and reopened so that the grid shows the stored links of the current order.
    Q_ContratoHedge.Close();
    Q_ContratoHedge.ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(ordemNumero());
    Q_ContratoHedge.Open();

    // Without a contract the adjustment fields keep their zero and empty defaults, and the price
    // is then the weighted base alone.
    EntradaPrecoContrato e;
    e.pesoAbateArroba = pesoAbateArroba();
    e.mediaIndicadores = numero(Q_ValorIndicadores, "valor_macho");
    {
        auto h = consulta(sql::MediaHedge);
        h->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(ordemNumero());
        h->Open();
        e.somaHedgeValorPeso = numero(*h, "valor_peso");
        e.somaHedgePeso = numero(*h, "peso");
    }
    // Without a payment callback the order is treated as not paid at sight, so the term adjustment
    // is kept.
    e.formaPagamentoAVista = m_c.formaPagamento && m_c.formaPagamento() == QLatin1String("VI");
    if (temContrato) {
        e.ajustePrazo = numero(contrato, "ajuste_preco_macho_aprazo");
        e.tipoAjustePrazo = contrato.FieldByName(QStringLiteral("tp_ajuste_preco_macho_aprazo"))->AsString();
        e.acrescimoFunrural = numero(contrato, "acrescimo_percentual_funrural");
    }
    const PrecoContrato p = precoContrato(e);

    // The results go into the record but are not saved here: it stays in edit state until the user
    // or a later gravaPendentes saves it.
    if (!editando(*m_c.ordem)) m_c.ordem->Edit();
    campo("media_indicadores")->SetAsFloat(p.mediaIndicadores);
    campo("media_hedge")->SetAsFloat(p.mediaHedge);
    campo("PESO_APLICADO_CONTRATO")->SetAsFloat(p.pesoAplicadoContrato);
    campo("peso_aplicado_indicadores")->SetAsFloat(p.pesoAplicadoIndicadores);
    campo("VALOR_BASE_MACHO")->SetAsFloat(p.valorBaseMacho);
    campo("AJUSTE_MACHO_PRAZO")->SetAsFloat(p.ajusteMachoPrazo);
    campo("PERCENTUAL_ACRESCIMO_FUNRURAL")->SetAsFloat(p.percentualAcrescimoFunrural);
    campo("TIPO_AJUSTE_MACHO_PRAZO")->SetValue(p.tipoAjusteMachoPrazo);
    campo("valor_fat_acerto")->SetAsFloat(p.valorFatAcerto);

    // The prices are already set at this point, so a window stopped at its bound warns but does
    // not block. The text carries the required days and both dates, and an identical text is not
    // shown twice in a row, which keeps repeated recalculation quiet; a new slaughter date changes
    // the text and warns again.
    if (janela.limitada) {
        const QString aviso = msg::CalendarioInsuficiente.arg(diasExigidos)
                                  .arg(dataDe(janela.inicio).toString(QStringLiteral("dd/MM/yyyy")),
                                       dataDe(janela.fim).toString(QStringLiteral("dd/MM/yyyy")));
        if (aviso != m_avisoJanela)
            ui::dialogs().MessageDlg(aviso, ui::MsgDlgType::Warning, ui::MsgDlgButtons::Ok);
        m_avisoJanela = aviso;
    }
}

void TPrecoContratual::mostraLiberacao() {
    mudaCaption(campo("liberado_para_acerto")->AsFloat() != 0 ? kDesfazerLiberacaoAcerto : kLiberarAcerto);
}

// The caption is kept as well as displayed, because btnLiberarAcertoClick chooses its action by
// it. The display callback may be unset.
void TPrecoContratual::mudaCaption(const QString& caption) {
    captionLiberarAcerto = caption;
    if (aplicaCaption) aplicaCaption(caption);
}

// Prices are recalculated on entering the contract price page; leaving it does nothing.
void TPrecoContratual::pgContratosChange(bool precoContratual) {
    if (precoContratual) atualizaPrecosContratos();
}

// ---- hedge links --------------------------------------------------------------------------------------

void TPrecoContratual::Q_ContratoHedgeAfterInsert(DataSet& d) {
    // Fills the order and the sequence key as soon as the row is inserted, so the code that
    // appends a link sets only the negotiation and the weight.
    d.FieldByName(QStringLiteral("id_ordem_compra_gado"))->SetAsFloat(ordemNumero());
    d.FieldByName(QStringLiteral("id_contrato_hedge_negociado_oc"))
        ->SetAsFloat(ProximoValorSequencia(QStringLiteral("torqa_pec.sq_contrato_hedge_negociado_oc")));
}

void TPrecoContratual::Q_ContratoHedgeAfterPost(DataSet& d) {
    // Sends the posted row to the database at once, then clears it from the cache. When a link is
    // added, this runs inside Post and so inside the transaction opened there, and an error here
    // comes out of Post.
    d.ApplyUpdates();
    d.CommitUpdates();
}

void TPrecoContratual::Q_ContratoHedgeAfterOpen(DataSet& d) {
    for (const char* c : {"VALOR_ARROBA", "PESO_UTILIZADO", "VALOR_ARROBA_LIBERADO"})
        if (db::Field* f = d.FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral("##,###,##0.00");
}

void TPrecoContratual::Q_IndiceAfterOpen(DataSet& d) {
    if (db::Field* f = d.FindField(QStringLiteral("VALOR_MACHO")))
        f->DisplayFormat = QStringLiteral("##,###,##0.00");
}

void TPrecoContratual::btnAddContratoClick() {
    // Saving comes first, so the checks below read the database with the order's current data in
    // it.
    gravaPendentes();
    if (liberado()) recusa(msg::AcertoLiberado, ui::MsgDlgType::Error);
    const double oc = ordemNumero();
    {
        auto q = consulta(sql::LotesAbertos);
        q->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(oc);
        q->Open();
        if (numero(*q, "qtde") > 0) recusa(msg::EncerrarAbate, ui::MsgDlgType::Information);
    }
    // Nothing left to price: no negotiation could add weight to the order.
    if (!(pesoRestante(oc) > 0)) recusa(msg::SemPesoAplicar, ui::MsgDlgType::Warning);

    // The search gets the order's producer, slaughter date and number as bound values. Closing it
    // without a choice, or having no search callback, ends the action without a message.
    const QVariant escolha =
        m_c.pesquisa ? m_c.pesquisa(sql::PesquisaHedge,
                                    {{QStringLiteral("id_pecuarista"), campo("ID_PECUARISTA")->Value()},
                                     {QStringLiteral("data_abate"), campo("Data Abate")->Value()},
                                     {QStringLiteral("id_ordem_compra_gado"), oc}})
                     : QVariant();
    if (escolha.isNull() || !escolha.isValid()) return;

    auto n = consulta(sql::Negociacao);
    n->ParamByName(QStringLiteral("id")).SetValue(escolha);
    n->Open();
    if (n->IsEmpty()) return;
    // The negotiation's whole weight: 330 arroba per contract and 3 contracts make 990.
    const double pesoNegociacao = numero(*n, "peso_arroba_por_contrato") * numero(*n, "quantidade_contratos");

    // Another workstation may have linked or released the order while the search was open: with the order
    // locked, what remains is read again and the link stored in the same transaction.
    db::TransactionGuard transacao(*db::Database::FindByAlias(QStringLiteral("Data_Base")),
                                   db::TransactionMode::Join);
    {
        // The update changes no value; it is there for the row lock, which lasts until the
        // transaction ends. It must come before the flag and the remaining weight are read, or two
        // users could both use the same remaining weight.
        auto trava = consulta(sql::TravaOrdem);
        trava->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(oc);
        trava->ExecSQL();
        auto q = consulta(sql::LiberadoParaAcerto);
        q->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(oc);
        q->Open();
        if (numero(*q, "liberado_para_acerto") == 1) recusa(msg::AcertoLiberado, ui::MsgDlgType::Error);
    }
    // With 120 arroba slaughtered and 50 already linked, 70 remain: a negotiation of 990 applies
    // 70, one of 40 applies 40.
    const std::optional<double> aplicado = pesoAplicadoHedge(pesoRestante(oc), pesoNegociacao);
    if (!aplicado) recusa(msg::SemPesoAplicar, ui::MsgDlgType::Warning);

    if (!Q_ContratoHedge.Active()) {
        Q_ContratoHedge.ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(oc);
        Q_ContratoHedge.Open();
    }
    Q_ContratoHedge.Append();
    try {
        Q_ContratoHedge.FieldByName(QStringLiteral("id_contrato_hedge_negociado"))->SetValue(escolha);
        Q_ContratoHedge.FieldByName(QStringLiteral("peso_utilizado"))->SetAsFloat(*aplicado);
        Q_ContratoHedge.Post();
    } catch (...) {
        // Post can fail in two places. If the row was never posted it is still in insert state and
        // is cancelled; if sending it failed it sits in the cache and is dropped, otherwise the
        // next apply would try to send it again.
        if (editando(Q_ContratoHedge)) Q_ContratoHedge.Cancel();
        if (Q_ContratoHedge.UpdatesPending()) Q_ContratoHedge.CancelUpdates();
        throw;
    }
    transacao.commit();
    // The appended row has no price or hedge code, as these come from joined tables; reopening
    // reads them. It is done here because atualizaPrecosContratos returns early when contract
    // pricing is turned off.
    Q_ContratoHedge.Close();
    Q_ContratoHedge.Open();
    atualizaPrecosContratos();
}

// Slaughter weight less the weight of all the order's links. The result can be zero or negative,
// so callers test for above zero.
double TPrecoContratual::pesoRestante(double oc) {
    auto q = consulta(sql::PesoUtilizado);
    q->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(oc);
    q->Open();
    return pesoAbateArroba() - numero(*q, "peso");
}

void TPrecoContratual::btnExcluirContratoClick() {
    gravaPendentes();
    if (liberado()) recusa(msg::AcertoLiberado, ui::MsgDlgType::Error);
    if (!Q_ContratoHedge.Active() || Q_ContratoHedge.IsEmpty()) return;
    if (!confirma(msg::ExcluirRegistro)) return;
    Q_ContratoHedge.Delete();
    try {
        // Delete only marks the row in the cache and the post handler does not run for it, so the
        // change is sent explicitly. If that fails, cancelling the updates brings the row back to
        // the grid.
        Q_ContratoHedge.ApplyUpdates();
        Q_ContratoHedge.CommitUpdates();
    } catch (...) {
        Q_ContratoHedge.CancelUpdates();
        throw;
    }
    atualizaPrecosContratos();
}

// ---- release ------------------------------------------------------------------------------------------

void TPrecoContratual::btnLiberarAcertoClick() {
    // The kept caption decides, not the record's flag, so mostraLiberacao has to run whenever
    // another order is shown. Any caption other than the release one leads to the undo.
    if (captionLiberarAcerto == kLiberarAcerto)
        liberar();
    else
        desfazer();
}

// Confirms, saves pending edits and checks for a contract and indicators before the transaction
// starts, so a refusal leaves no release data behind.
void TPrecoContratual::liberar() {
    if (!confirma(msg::ConfirmaLiberacao)) return;
    gravaPendentes();
    m_c.ordem->Edit();
    if (!reabreContrato()) {
        db::Field* abate = campo("Data Abate");
        const QString data =
            abate->IsNull() ? QString() : abate->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        recusa(msg::SemContratoVigente + data, ui::MsgDlgType::Warning);
    }
    // The rows stored are those of the last atualizaPrecosContratos run; without one the dataset
    // is closed and the release is refused.
    if (!Q_Indice.Active() || Q_Indice.IsEmpty()) recusa(msg::SemIndicadores, ui::MsgDlgType::Warning);

    // The indicator rows, the procedure and the order's release columns stand or fall together.
    const double oc = ordemNumero();
    // Kept as variants so that a null user or date is put back as null after a failure.
    const QVariant usuarioAntes = campo("USUARIO_LIBERACAO_ACERTO")->Value();
    const QVariant dataAntes = campo("DATA_LIBERACAO_ACERTO")->Value();
    const QVariant liberadoAntes = campo("liberado_para_acerto")->Value();
    db::Database* banco = db::Database::FindByAlias(QStringLiteral("Data_Base"));
    try {
        db::TransactionGuard transacao(*banco, db::TransactionMode::Join);
        auto insere = consulta(sql::InsereIndicador);
        // One prepared query serves all rows, so every parameter is set again on each pass,
        // including an explicit null for a missing region; otherwise a row would inherit the
        // previous row's value.
        for (Q_Indice.First(); !Q_Indice.Eof(); Q_Indice.Next()) {
            insere->ParamByName(QStringLiteral("id_indice_preco_mp_movimento"))
                .SetValue(Q_Indice.FieldByName(QStringLiteral("id_indice_preco_mp_movimento"))->Value());
            insere->ParamByName(QStringLiteral("data_indicador"))
                .SetValue(Q_Indice.FieldByName(QStringLiteral("data_indicador"))->Value());
            db::Field* regiao = Q_Indice.FieldByName(QStringLiteral("id_regiao_compra_materia_prima"));
            if (regiao->IsNull())
                insere->ParamByName(QStringLiteral("id_regiao_compra_materia_prima")).SetValue(QVariant());
            else
                insere->ParamByName(QStringLiteral("id_regiao_compra_materia_prima"))
                    .SetAsFloat(regiao->AsFloat());
            insere->ParamByName(QStringLiteral("uf"))
                .SetValue(Q_Indice.FieldByName(QStringLiteral("uf"))->Value());
            insere->ParamByName(QStringLiteral("valor_macho"))
                .SetValue(Q_Indice.FieldByName(QStringLiteral("valor_macho"))->Value());
            insere->ParamByName(QStringLiteral("valor_femea"))
                .SetValue(Q_Indice.FieldByName(QStringLiteral("valor_femea"))->Value());
            insere->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(oc);
            insere->ExecSQL();
        }
        // The loop leaves the cursor at the end, so it is moved back to the first row for the
        // grid.
        Q_Indice.First();
        auto libera = consulta(sql::LiberarAcerto);
        libera->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(oc);
        libera->ExecSQL();
        // The release columns are set after the procedure has run and saved before the commit, so
        // a failed save undoes the procedure's work and the indicator rows too.
        campo("liberado_para_acerto")->SetAsInteger(1);
        campo("USUARIO_LIBERACAO_ACERTO")->SetAsString(RetornaUsuarioBanco());
        campo("DATA_LIBERACAO_ACERTO")->SetAsDateTime(RetornaDataHoraServidor());
        m_c.gravaOrdem();
        transacao.commit();
    } catch (...) {
        // The record shows what is stored again.
        if (!editando(*m_c.ordem)) m_c.ordem->Edit();
        // The rollback covers the database only; the record's fields have to be put back by hand.
        // The save may already have ended the edit state, hence the check just before.
        campo("liberado_para_acerto")->SetValue(liberadoAntes);
        campo("USUARIO_LIBERACAO_ACERTO")->SetValue(usuarioAntes);
        campo("DATA_LIBERACAO_ACERTO")->SetValue(dataAntes);
        throw;
    }
    m_c.ordem->Edit();
    // Reached only after the commit, so a failed release keeps the release caption and the next
    // click tries again.
    mudaCaption(kDesfazerLiberacaoAcerto);
}

// Mirrors liberar without its contract and indicator checks, as undoing needs neither.
void TPrecoContratual::desfazer() {
    if (!confirma(msg::ConfirmaDesfazer)) return;
    const double oc = ordemNumero();
    const QVariant usuarioAntes = campo("USUARIO_LIBERACAO_ACERTO")->Value();
    const QVariant dataAntes = campo("DATA_LIBERACAO_ACERTO")->Value();
    const QVariant liberadoAntes = campo("liberado_para_acerto")->Value();
    db::Database* banco = db::Database::FindByAlias(QStringLiteral("Data_Base"));
    if (!editando(*m_c.ordem)) m_c.ordem->Edit();
    try {
        db::TransactionGuard transacao(*banco, db::TransactionMode::Join);
        // The order's cleared columns are saved first and the indicator rows deleted after, in one
        // transaction, so the order cannot end up unreleased with its stored indicators still
        // there, or the reverse.
        campo("liberado_para_acerto")->SetAsInteger(0);
        campo("USUARIO_LIBERACAO_ACERTO")->Clear();
        campo("DATA_LIBERACAO_ACERTO")->Clear();
        m_c.gravaOrdem();
        auto apaga = consulta(sql::DesfazIndicadores);
        apaga->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(oc);
        apaga->ExecSQL();
        transacao.commit();
    } catch (...) {
        if (!editando(*m_c.ordem)) m_c.ordem->Edit();
        // Restores the three release fields to their values before the click, so the screen again
        // matches the stored, still released order.
        campo("liberado_para_acerto")->SetValue(liberadoAntes);
        campo("USUARIO_LIBERACAO_ACERTO")->SetValue(usuarioAntes);
        campo("DATA_LIBERACAO_ACERTO")->SetValue(dataAntes);
        throw;
    }
    // The save may have closed the edit, so the record is put back in edit state for the user to
    // go on working, as after a release.
    m_c.ordem->Edit();
    mudaCaption(kLiberarAcerto);
}

} // namespace erp::lots_settlement
