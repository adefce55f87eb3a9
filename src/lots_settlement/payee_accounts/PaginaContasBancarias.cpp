/*
 * Keeps the accounts that one order's settlement is paid into, shown in a grid of the order detail
 * and held in a cached-update dataset. A new row is inserted here, filled in by the modal payee
 * dialog and posted by that dialog's save button, which fires the before-post handler below. That
 * handler checks the row, finds or registers the owner's account, links it and copies it to the
 * supplier record. It reaches the supplier dataset and the person type through the shared dialog
 * pointer, so those steps run only while the dialog exists. Deletion needs no dialog and is
 * applied at once.
 */
#include "lots_settlement/payee_accounts/PaginaContasBancarias.h"

#include <QToolButton>

#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/advances/AdiantamentoRegras.h"
#include "lots_settlement/payee_accounts/ContaFavorecidoSql.h"
#include "lots_settlement/payee_accounts/U_OrdemCompraContaFavorecido.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/U_OrdemCompra.h"

namespace erp::lots_settlement {

using db::DataSetState;
using purchase_orders::consulta;

namespace {

// Decodes the name as UTF-8 because several columns carry accents, as in "Código Pecuarista".
db::Field* campo(const db::DataSet& d, const char* nome) {
    return d.FieldByName(QString::fromUtf8(nome));
}

// Callers put no return after this call and rely on Abort leaving by exception. From the
// before-post handler that exception ends the post and reaches the catch in the dialog's
// B_GravaClick, which rolls back.
void recusa(const QString& texto) {
    ui::dialogs().MessageDlg(texto, ui::MsgDlgType::Warning, ui::MsgDlgButtons::Ok);
    ui::Abort();
}

} // namespace

// The datasets belong to this page, while the grid and buttons are borrowed from the detail, which
// therefore has to outlive it.
PaginaContasBancarias::PaginaContasBancarias(TF_OrdemCompraDetalhe& detalhe) : m_detalhe(detalhe) {
    forms::setUpQuery(Q_AcertoContasBancarias, "Q_AcertoContasBancarias", sql_conta::AcertoContasBancarias,
                      &DS_AcertoContasBancarias);
    // With cached updates a Post or Delete stays in memory until ApplyUpdates sends it through one
    // of these three statements.
    forms::setUpCachedUpdates(Q_AcertoContasBancarias, UpdAcertoContasBancarias, sql_conta::AcertoContaInsere,
                              sql_conta::AcertoContaModifica, sql_conta::AcertoContaExclui);
    Q_AcertoContasBancarias.AfterInsert = [this](db::DataSet& d) { Q_AcertoContasBancariasAfterInsert(d); };
    Q_AcertoContasBancarias.BeforePost = [this](db::DataSet& d) { Q_AcertoContasBancariasBeforePost(d); };
    ui::DbGrid* grade = detalhe.DBGridContaBancaria;
    grade->setDataSource(&DS_AcertoContasBancarias);
    grade->setColumns({forms::gridColumn("CODIGO_BANCO", "Banco", 50, true),
                       forms::gridColumn("DESCRICAO", "Descrição", 160, true),
                       forms::gridColumn("AGENCIA", "Agência", 60, true),
                       forms::gridColumn("DIGITO_AGENCIA", "DV", 30, true),
                       forms::gridColumn("CONTA", "Conta", 90, true),
                       forms::gridColumn("TIPO", "Tipo", 70, true),
                       forms::gridColumn("CNPJ_CPF_FAVORECIDO", "CNPJ/CPF", 110, true),
                       forms::gridColumn("FAVORECIDO", "Favorecido", 200, true)});
    detalhe.btn_ExcluiContaBancaria->setToolTip(QStringLiteral("Exclui Conta Bancária da Ordem de Compra"));
    ui::connectHandler(detalhe.btn_NovoContaBancaria, &QToolButton::clicked, this,
                       &PaginaContasBancarias::btn_NovoContaBancariaClick);
    ui::connectHandler(detalhe.btn_ExcluiContaBancaria, &QToolButton::clicked, this,
                       &PaginaContasBancarias::btn_ExcluiContaBancariaClick);
}

// The dialog is a child of the detail window but keeps a reference to this page, so it has to go
// first; deleting a null pointer does nothing when none is open. The grid lives on after the page
// and must let go of the data source that is about to be destroyed.
PaginaContasBancarias::~PaginaContasBancarias() {
    delete m_dialogo.data();
    m_detalhe.DBGridContaBancaria->setDataSource(nullptr);
}

double PaginaContasBancarias::ordem() const {
    return campo(*m_detalhe.MainTable, "Número Ordem Compra")->AsFloat();
}

// The owner comes from the current row of the order list, not from the detail's own table, so it
// belongs to this order only while the list stays on it. With the list closed it throws, which
// stops a save or a search before it writes anything.
double PaginaContasBancarias::proprietario() const {
    if (!F_OrdemCompra)
        throw db::EDatabaseError(QStringLiteral("Lista de ordens de compra não está aberta."));
    return campo(F_OrdemCompra->MainTable, "ID_ENTIDADE_PROPRIETARIO")->AsFloat();
}

// The parameter is set while the query is closed, so the rows read are those of the order the
// detail shows now.
void PaginaContasBancarias::abre() {
    Q_AcertoContasBancarias.Close();
    Q_AcertoContasBancarias.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(ordem());
    Q_AcertoContasBancarias.Open();
}

void PaginaContasBancarias::btn_NovoContaBancariaClick() {
    // A disabled button emits no click, so this check covers calls that reach the handler by
    // another route.
    if (!m_detalhe.btn_NovoContaBancaria->isEnabled()) return;
    // Runs on every way out, including an exception from the dialog: it destroys the dialog and
    // rereads the rows, so the grid shows what was stored. The catch is needed because a
    // destructor is noexcept by default and an exception leaving it would end the program.
    struct Fim {
        PaginaContasBancarias& p;
        ~Fim() {
            delete p.m_dialogo.data();
            try {
                p.abre();
            } catch (...) {
            }
        }
    } fim{*this};
    if (!Q_AcertoContasBancarias.Active()) abre();
    // A row already being inserted or edited is kept and shown in the dialog; otherwise Insert
    // starts one and the after-insert handler fills its defaults.
    if (Q_AcertoContasBancarias.State() != DataSetState::Insert &&
        Q_AcertoContasBancarias.State() != DataSetState::Edit)
        Q_AcertoContasBancarias.Insert();
    // The pointer is set before the dialog runs because the post happens inside ShowModal and the
    // before-post handler looks for it.
    m_dialogo = new TF_OrdemCompraContaFavorecido(*this, &m_detalhe);
    m_dialogo->ShowModal();
}

void PaginaContasBancarias::btn_ExcluiContaBancariaClick() {
    if (!Q_AcertoContasBancarias.Active() || Q_AcertoContasBancarias.IsEmpty()) return;
    if (ui::dialogs().MessageDlg(
            QStringLiteral("Deseja reamlmente excluir a conta bancária do favorecido selecionada?"),
            ui::MsgDlgType::Confirmation, ui::MsgDlgButtons::YesNo) != ui::DialogResult::Yes)
        return;
    // Removes the row from the cache only; the database row goes with ApplyUpdates. If that fails,
    // the cached deletion is dropped and the rows are reread, so the account reappears in the
    // grid, and the error still goes on to the caller.
    Q_AcertoContasBancarias.Delete();
    try {
        Q_AcertoContasBancarias.ApplyUpdates();
    } catch (...) {
        Q_AcertoContasBancarias.CancelUpdates();
        abre();
        throw;
    }
    // Clears the cached change once it has been written, so that a later ApplyUpdates does not
    // send it again.
    Q_AcertoContasBancarias.CommitUpdates();
}

// The key is drawn from the sequence as soon as the row is inserted, so cancelling the dialog
// leaves a gap in the numbers. The payee starts as the order's "Pecuarista" and can be changed in
// the dialog.
void PaginaContasBancarias::Q_AcertoContasBancariasAfterInsert(db::DataSet& d) {
    campo(d, "ID_ACERTO_CONTA_BANCARIA")
        ->SetAsFloat(ProximoValorSequencia(QStringLiteral("TORQA_PEC.SQ_acerto_conta_bancaria")));
    campo(d, "ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem());
    campo(d, "FAVORECIDO")->SetValue(campo(*m_detalhe.MainTable, "Pecuarista")->Value());
    auto q =
        consulta(QStringLiteral("SELECT CNPJ_CPF FROM TORQA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO"))
        .SetValue(campo(*m_detalhe.MainTable, "Código Pecuarista")->Value());
    q->Open();
    // Without a matching entity the document stays empty and the row can still be filled in by
    // hand.
    if (!q->IsEmpty()) campo(d, "CNPJ_CPF_FAVORECIDO")->SetValue(campo(*q, "CNPJ_CPF")->Value());
    // The starting choices of the dialog's radio groups: 1 is "Conta Corrente" and J is "Pessoa
    // Jurídica".
    campo(d, "TIPO_CONTA")->SetAsInteger(1);
    campo(d, "TIPO_PESSOA_FAVORECIDO")->SetAsString(QStringLiteral("J"));
}

// All checks come before the first write. The registry and supplier statements then run during the
// post, ahead of the link row itself, so they depend on the transaction opened by B_GravaClick to
// be undone if a later step fails.
void PaginaContasBancarias::Q_AcertoContasBancariasBeforePost(db::DataSet& d) {
    // An empty bank code skips the query and is refused with the same message as an unknown one.
    bool bancoExiste = false;
    if (!campo(d, "CODIGO_BANCO")->IsNull()) {
        auto q = consulta(sql_conta::BancoExiste);
        q->ParamByName(QStringLiteral("CODIGO_BANCO")).SetValue(campo(d, "CODIGO_BANCO")->Value());
        q->Open();
        bancoExiste = !q->IsEmpty();
    }
    if (!bancoExiste) recusa(kBancoInexistente);
    if (campo(d, "FAVORECIDO")->AsString().trimmed().isEmpty()) recusa(kNomeFavorecido);
    // Letters, blanks or absurd lengths are no branch or account a bank pays into.
    if (!numeroBancarioValido(campo(d, "AGENCIA")->AsString(), 10)) recusa(kAgenciaFavorecido);
    if (!numeroBancarioValido(campo(d, "CONTA")->AsString(), 20)) recusa(kContaFavorecido);
    const double dono = proprietario();

    // The owner's account with that bank, account and branch, or a new one.
    QVariant conta;
    {
        auto q = consulta(sql_conta::ContaDoDono);
        q->ParamByName(QStringLiteral("CODIGO_BANCO")).SetValue(campo(d, "CODIGO_BANCO")->Value());
        q->ParamByName(QStringLiteral("CONTA")).SetAsString(campo(d, "CONTA")->AsString());
        q->ParamByName(QStringLiteral("AGENCIA")).SetAsString(campo(d, "AGENCIA")->AsString());
        q->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(dono);
        q->Open();
        if (!q->IsEmpty()) conta = campo(*q, "ID_CONTA_CORRENTE_ENTIDADE")->Value();
    }
    if (!conta.isNull()) {
        // A blank document must not erase the one already registered. The account's name and check
        // digits are left as they are in the registry.
        if (!campo(d, "CNPJ_CPF_FAVORECIDO")->AsString().trimmed().isEmpty()) {
            auto u =
                consulta(QStringLiteral("UPDATE TORQA_FIN.CONTA_CORRENTE_ENTIDADE SET CNPJ_CPF_FAVORECIDO = "
                                        ":CNPJ WHERE ID_CONTA_CORRENTE_ENTIDADE = :ID"));
            u->ParamByName(QStringLiteral("CNPJ")).SetAsString(campo(d, "CNPJ_CPF_FAVORECIDO")->AsString());
            u->ParamByName(QStringLiteral("ID")).SetValue(conta);
            u->ExecSQL();
        }
    } else {
        // The key is drawn before the insert because the same value goes into the registry row and
        // into the link.
        conta = ProximoValorSequencia(QStringLiteral("TORQA_FIN.SQ_CONTA_CORRENTE_ENTIDADE"));
        auto i = consulta(sql_conta::RegistraConta);
        i->ParamByName(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE")).SetValue(conta);
        i->ParamByName(QStringLiteral("CODIGO_BANCO")).SetValue(campo(d, "CODIGO_BANCO")->Value());
        i->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(dono);
        i->ParamByName(QStringLiteral("CONTA")).SetValue(campo(d, "CONTA")->Value());
        i->ParamByName(QStringLiteral("AGENCIA")).SetValue(campo(d, "AGENCIA")->Value());
        i->ParamByName(QStringLiteral("NOME")).SetValue(campo(d, "FAVORECIDO")->Value());
        i->ParamByName(QStringLiteral("CNPJ_CPF_FAVORECIDO"))
            .SetValue(campo(d, "CNPJ_CPF_FAVORECIDO")->Value());
        i->ParamByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))
            .SetValue(campo(d, "TIPO_PESSOA_FAVORECIDO")->Value());
        i->ParamByName(QStringLiteral("DIGITO_AGENCIA")).SetValue(campo(d, "DIGITO_AGENCIA")->Value());
        i->ParamByName(QStringLiteral("DIGITO_CONTA")).SetValue(campo(d, "DIGITO_CONTA")->Value());
        i->ParamByName(QStringLiteral("TIPO_CONTA")).SetValue(campo(d, "TIPO_CONTA")->Value());
        i->ExecSQL();
    }
    if (conta.toDouble() > 0) campo(d, "id_conta_corrente_entidade")->SetValue(conta);

    // The owner's supplier record takes the account as its bank data (the dialog's dataset, written at once),
    // with an audit row of what it held before.
    if (TF_OrdemCompraContaFavorecido* dialogo = m_dialogo) {
        db::Query& f = dialogo->Q_Fornecedor;
        // Reopened on each post, so a retry after a failed save compares against what the database
        // holds.
        f.Close();
        f.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(dono);
        f.Open();
        if (!f.IsEmpty()) {
            // The two lists are paired by position: the supplier's CONTA_CORRENTE_FORNECEDOR at
            // index 1 takes the row's CONTA at index 1. A column added to one list needs its
            // partner at the same place in the other.
            const QStringList colunas{
                QStringLiteral("CODIGO_BANCO"),   QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
                QStringLiteral("CODIGO_AGENCIA"), QStringLiteral("DIGITO_CONTA_CORRENTE"),
                QStringLiteral("DIGITO_AGENCIA"), QStringLiteral("TIPO_CONTA")};
            const QStringList origem{QStringLiteral("CODIGO_BANCO"),   QStringLiteral("CONTA"),
                                     QStringLiteral("AGENCIA"),        QStringLiteral("DIGITO_CONTA"),
                                     QStringLiteral("DIGITO_AGENCIA"), QStringLiteral("TIPO_CONTA")};
            QStringList mudancas;
            f.Edit();
            for (qsizetype i = 0; i < colunas.size(); ++i) {
                // The value is read back from the supplier field after the assignment, so both
                // sides are compared in that field's own text form. A branch going from 1234 to
                // 0567 is recorded as "CODIGO_AGENCIA: 1234 -> 0567", and an equal one is not
                // recorded.
                const QString antes = f.FieldByName(colunas[i])->AsString();
                f.FieldByName(colunas[i])->SetValue(d.FieldByName(origem[i])->Value());
                const QString depois = f.FieldByName(colunas[i])->AsString();
                if (antes != depois)
                    mudancas << QStringLiteral("%1: %2 -> %3").arg(colunas[i], antes, depois);
            }
            f.Post();
            f.ApplyUpdates();
            // Clears the dataset's cache only; the database transaction stays open for the link
            // row still to be written.
            f.CommitUpdates();
            if (!mudancas.isEmpty()) {
                // The changes are joined on after both numbers are filled in, so a percent sign
                // inside a value is not taken for a placeholder.
                QString obs =
                    QStringLiteral("Fornecedor da entidade %1 alterado pela conta do acerto da ordem %2: ")
                        .arg(dono)
                        .arg(ordem()) +
                    mudancas.join(QStringLiteral("; "));
                GravaLogAuditoria(obs, QStringLiteral("ALTERACAO"),
                                  QStringLiteral("F_OrdemCompraContaFavorecido"));
            }
        }
        // The person type goes to the account used, not to every account of the owner.
        auto u =
            consulta(QStringLiteral("UPDATE TORQA_FIN.CONTA_CORRENTE_ENTIDADE SET TIPO_PESSOA_FAVORECIDO = "
                                    ":TIPO_ENTIDADE WHERE ID_CONTA_CORRENTE_ENTIDADE = :ID"));
        // Taken from the radio group and written for found and new accounts alike, even when the
        // owner has no supplier row.
        u->ParamByName(QStringLiteral("TIPO_ENTIDADE")).SetAsString(dialogo->rdgTipoFavorecido->Value());
        u->ParamByName(QStringLiteral("ID")).SetValue(conta);
        u->ExecSQL();
    }
}

} // namespace erp::lots_settlement
