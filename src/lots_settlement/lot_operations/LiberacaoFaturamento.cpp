/*
 * Switches a purchase order between released and not released for billing.
 * b_LiberaFaturamentoClick picks the direction from a flag the caller owns: releasing passes the
 * pen and closure checks, a confirmation and then verificacoes, while undoing asks only for
 * confirmation. In both directions executa runs a database block in a transaction, and the flag
 * and the screen change only after it returns. The checks read partly from the database and partly
 * through context callbacks, and those written here show their own message, so the click handler
 * just stops.
 */
#include "lots_settlement/lot_operations/LiberacaoFaturamento.h"

#include <QStringList>
#include <stdexcept>

#include "lots_settlement/lot_operations/LiberacaoFaturamentoSql.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

namespace erp::lots_settlement {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kInterrompido = QStringLiteral("\rProcesso Interrompido");

db::Database& banco() {
    db::Database* d = db::Database::FindByAlias(QStringLiteral("Data_Base"));
    if (!d) throw std::runtime_error("Data_Base is not open");
    return *d;
}

db::ResultSet consulta(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> p) {
    db::Binds b;
    for (const auto& [nome, valor] : p)
        b.set(QString::fromLatin1(nome), valor);
    db::ResultSet rs;
    banco().Execute(sql, b, &rs);
    return rs;
}

void atencao(const QString& texto) {
    ui::dialogs().MessageDlg(texto, ui::MsgDlgType::Warning, ui::MsgDlgButtons::Ok, kAtencao);
}

bool confirma(const QString& texto) {
    return ui::dialogs().MessageDlg(texto, ui::MsgDlgType::Confirmation, ui::MsgDlgButtons::YesNo) ==
           ui::DialogResult::Yes;
}

// Clears the screen's flag however the click ends.
struct Liberando {
    // Held by reference, so the function must outlive this object; the click passes a member of
    // m_c. The destructor also runs while an exception unwinds, and marca must not throw from it.
    const std::function<void(bool)>& marca;
    explicit Liberando(const std::function<void(bool)>& m) : marca(m) {
        if (marca) marca(true);
    }
    ~Liberando() {
        if (marca) marca(false);
    }
};

} // namespace

// The argument is the action the next click will perform, not the state just reached: after a
// release the caller passes false, to offer the undo.
AcaoLiberacao acaoLiberacao(bool liberar) {
    if (liberar)
        return {QStringLiteral("ImageAvanca"), QStringLiteral("Libera Ordem de Compra para o Faturamento.")};
    return {QStringLiteral("ImageRetorna"),
            QStringLiteral("Desfaz Liberação da Ordem de Compra para o Faturamento.")};
}

TLiberacaoFaturamento::TLiberacaoFaturamento(ContextoLiberacao contexto) : m_c(std::move(contexto)) {}

// True means an unallocated pen was found and the release must stop, the opposite sense of
// VerificaLoteEncerrado, where true lets it go on.
bool TLiberacaoFaturamento::VerificaCurralNaoAlocado(double idOrdem, double codigoEmpresa,
                                                     const QVariant& dataAbate) {
    const db::ResultSet rs = consulta(
        sql::CurralNaoAlocado,
        {{"ID_ORDEM_COMPRA_GADO", idOrdem}, {"CODIGO_EMPRESA", codigoEmpresa}, {"DATA_ABATE", dataAbate}});
    if (rs.rows.empty()) return false;
    QStringList currais;
    for (const auto& r : rs.rows)
        currais << r.front().toString();
    atencao(QStringLiteral("Atenção!\r\rExiste Curral não alocado para o Abate:\r") +
            currais.join(QLatin1Char('\r')) + QStringLiteral("\r\rVerifique a Escala do Abate!"));
    return true;
}

bool TLiberacaoFaturamento::VerificaLoteEncerrado(double idLoteAbate) {
    const db::ResultSet rs = consulta(sql::LoteEncerrado, {{"ID_LOTE_ABATE", idLoteAbate}});
    // A missing row and a count of zero are refused alike.
    if (!rs.rows.empty() && rs.rows.front().front().toInt() > 0) return true;
    atencao(QStringLiteral("Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi "
                           "encerrado no Abate."));
    return false;
}

// Stops at the first failure, so the user gets one message at a time. Callbacks used here without
// a test must be set in the context; precosGrade may be absent.
bool TLiberacaoFaturamento::verificacoes(double idLoteAbate) {
    const int contrato = m_c.parametroCompra(QStringLiteral("UTILIZA_CONTRATO_MP")).toInt();
    // At 1 the settlement flag matters only for an order that has a contract; at 2 it matters with
    // or without one. With other values the flag is not even read.
    if (((contrato == 1 && m_c.idContratoMp() > 0) || contrato == 2) && m_c.liberadoParaAcerto() == 0) {
        atencao(QStringLiteral("Atenção! Ordem de Compra não liberada para acerto, verifique na aba Preço "
                               "Contratual.") +
                kInterrompido);
        return false;
    }
    if (m_c.parametroCompra(QStringLiteral("CONTROLE_DESCONTO")).toInt() == 1) {
        const db::ResultSet rs = consulta(sql::DescontoNaoNegociado, {{"ID_ORDEM_COMPRA_GADO", m_c.ordem()}});
        if (!rs.rows.empty()) {
            const auto& r = rs.rows.front();
            atencao(
                QStringLiteral("Operação não permitida! Não existe negociação de desconto cadastrada para "
                               "a \rEspécie: ") +
                r.at(0).toString() + QStringLiteral("\rClassificação: ") + r.at(1).toString() +
                QStringLiteral("\rTipificação: ") + r.at(2).toString() + QStringLiteral("\rQualidade: ") +
                r.at(3).toString() + kInterrompido);
            return false;
        }
    }
    const bool pesoMorto = m_c.pesoMorto();
    const db::ResultSet conta =
        consulta(sql::Completude, {{"ID_LOTE_ABATE", idLoteAbate},
                                   {"TIPO_PESO", pesoMorto ? QStringLiteral("M") : QStringLiteral("V")}});
    if (!conta.rows.empty()) {
        const auto& r = conta.rows.front();
        // Column 5 decides whether the count in column 1 applies: only the value C makes a missing
        // note species block the release. Entries are tried in this order, and the first count
        // above zero supplies the message.
        const struct {
            int coluna;
            bool conta;
            const char* texto;
        } contagens[] = {
            {0, true,
             "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero."},
            {1, r.at(5).toString() == QLatin1String("C"),
             "Existe Classificação sem Espécie Nota Preenchida."},
            {2, true, "Existe Classificação sem Espécie Pauta Preenchida."},
            {3, true, "Existe Classificação sem Desconto Preenchido."},
            {4, true,
             "Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a zero."},
        };
        for (const auto& c : contagens)
            if (c.conta && r.at(c.coluna).toDouble() > 0) {
                atencao(QString::fromUtf8(c.texto) + kInterrompido);
                return false;
            }
    }
    // This check reads the grid's open dataset instead of querying; with no dataset, or a closed
    // one, it is skipped.
    if (db::DataSet* grade = m_c.precosGrade ? m_c.precosGrade() : nullptr; grade && grade->Active()) {
        QString recusa;
        grade->DisableControls();
        // The loop moves the current record, so the position is kept and put back while the
        // controls are disabled. The refusal is shown only after both are restored, which is why
        // the loop does not return directly.
        const int onde = grade->RecNo();
        for (grade->First(); !grade->Eof() && recusa.isEmpty(); grade->Next()) {
            if (grade->FieldByName(QStringLiteral("ESPECIE_PAUTA"))->AsInteger() !=
                grade->FieldByName(QStringLiteral("ID_ESPECIE_GADO"))->AsInteger())
                recusa = QStringLiteral("Existe Espécie Pauta diferente da Espécie Abatida.");
            else if (grade->FieldByName(QStringLiteral("TIPIFICACAO"))->AsString().isEmpty())
                recusa = QStringLiteral("Tipificação das Pesagens não informada.");
        }
        if (onde > 0) grade->SetRecNo(onde);
        grade->EnableControls();
        if (!recusa.isEmpty()) {
            atencao(recusa + kInterrompido);
            return false;
        }
    }
    // Skipped when pesoMorto is true. Only an excess blocks: 21 in column 2 against 20 in column 1
    // is refused, while 19 against 20 passes.
    if (!pesoMorto)
        for (const auto& r : consulta(sql::CabecasVivoMorto, {{"ID_LOTE_ABATE", idLoteAbate}}).rows)
            if (r.at(2).toDouble() > r.at(1).toDouble()) {
                atencao(QStringLiteral("Quantidades divergentes entre peso vivo e peso morto da Espécie ") +
                        r.at(0).toString() + QStringLiteral(".") + kInterrompido);
                return false;
            }
    if (m_c.comissaoVisivel() && !m_c.comissaoPreenchida()) {
        atencao(QStringLiteral("É necessário informar o Valor da Comissão para poder liberar a Ordem de "
                               "Compra para Faturamento!") +
                kInterrompido);
        return false;
    }
    return true;
}

void TLiberacaoFaturamento::executa(const QString& bloco, double idLoteAbate) {
    db::Database& d = banco();
    // A procedure that fails half-way leaves nothing of its own behind.
    db::TransactionGuard guarda(d, db::TransactionMode::Join);
    db::Binds b;
    b.set(QStringLiteral("id_lote_abate"), idLoteAbate);
    d.Execute(bloco, b);
    // The block may have ended the transaction itself, in which case there is nothing left to
    // commit.
    if (d.InTransaction()) guarda.commit();
}

// liberado_faturamento is true while the order can still be released, so true leads to the release
// and false to the undo. It is flipped only after executa returns, so a failing block leaves the
// flag and the offered action as they were.
void TLiberacaoFaturamento::b_LiberaFaturamentoClick(double idLoteAbate, bool& liberado_faturamento) {
    Liberando marca(m_c.liberandoFaturamento);
    // Pending edits are saved before the checks, because several of those query the database and
    // would miss values not yet stored.
    if (m_c.gravaPendentes) m_c.gravaPendentes();
    if (liberado_faturamento) {
        if (VerificaCurralNaoAlocado(m_c.ordem(), m_c.empresa(), m_c.dataAbate())) return;
        if (!VerificaLoteEncerrado(idLoteAbate)) return;
        if (confirma(QStringLiteral("Deseja liberar a ordem de compra para o faturamento?"))) {
            if (!verificacoes(idLoteAbate)) return;
            m_c.ValidaValorCota(); // refuses with the silent abort
            executa(sql::LiberarFaturamento, idLoteAbate);
            m_c.BloqueiaGradePrecoLote();
            if (m_c.habilitaAlteraPrecos) m_c.habilitaAlteraPrecos(false);
            liberado_faturamento = false;
            if (mostraAcao) mostraAcao(acaoLiberacao(false));
            m_c.liberaDadosNegociacao(false);
            m_c.reabreLotes();
            m_c.HabilitaValorComissao(false);
        }
    } else if (confirma(
                   QStringLiteral("Deseja desfazer a liberação da ordem de compra para o faturamento?"))) {
        executa(sql::DesfazerLiberacaoFaturamento, idLoteAbate);
        if (m_c.habilitaAlteraPrecos) m_c.habilitaAlteraPrecos(true);
        liberado_faturamento = true;
        if (mostraAcao) mostraAcao(acaoLiberacao(true));
        m_c.reabreLotes();
        m_c.liberaDadosNegociacao(true);
        m_c.HabilitaValorComissao(true);
    }
    // A declined confirmation also reaches this refresh, while a failed check returns earlier and
    // skips it.
    if (m_c.AtualizaVinculoRecebimento) m_c.AtualizaVinculoRecebimento();
}

} // namespace erp::lots_settlement
