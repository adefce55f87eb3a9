// The order detail's slaughter schedule of the day, the romaneio of the focused lot and the modification of
// a closed or approved order.
#include <QToolButton>
#include <memory>

#include "forms/EditorSupport.h"
#include "frame/U_Funcoes.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/OrdemCompraRegras.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/schedule/EscalaAbateRegras.h"
#include "purchase_orders/schedule/EscalaAbateSql.h"
#include "purchase_orders/schedule/U_OrdemCompraAlteraEscalaAbate.h"
#include "purchase_orders/seams/PaginasLotesAcerto.h"
#include "purchase_orders/seams/ServicosOrdemCompra.h"

using erp::forms::editando;
using erp::purchase_orders::consultaDaOrdem;
using erp::purchase_orders::primeiroDaOrdem;
using erp::ui::connectHandler;
namespace po = erp::purchase_orders;

// Wires and implements the schedule, romaneio and modification actions. SpeedButton39Click and
// btnModificarClick first store pending edits of the order, so that what follows works on saved
// data; SpeedButton3Click does the same for the lot. The schedule dialog shares Q_LoteAbate with
// this form, which is reopened for the order once the dialog is gone. The modification writes its
// log, reads the key back, changes the row and saves, in that order and in one transaction.
void TF_OrdemCompraDetalhe::ligaEscalaEModificacao() {
    connectHandler(SpeedButton39, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::SpeedButton39Click);
    connectHandler(SpeedButton3, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::SpeedButton3Click);
    // A double click reaches the form without passing through the button, so the button's enabled
    // state is tested here; otherwise the grid would open the schedule while the button is locked.
    connectHandler(cxGrid2, &erp::ui::DbGrid::recordDoubleClicked, this, [this] {
        if (SpeedButton39->isEnabled()) SpeedButton39Click();
    });
    connectHandler(btnModificar, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::btnModificarClick);
}

void TF_OrdemCompraDetalhe::SpeedButton3Click() {
    // The romaneio receives identifiers and a date, not the row itself, so a lot still being
    // edited is stored first: Post closes the edit, ApplyUpdates sends it to the database and
    // CommitUpdates then drops the pending changes.
    if (Q_LoteAbate.Active() && editando(Q_LoteAbate)) {
        Q_LoteAbate.Post();
        Q_LoteAbate.ApplyUpdates();
        Q_LoteAbate.CommitUpdates();
    }
    // With no lot in the grid the romaneio is still called, with 0 as the lot.
    const double lote =
        Q_LoteAbate.IsEmpty() ? 0 : Q_LoteAbate.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->AsFloat();
    erp::purchase_orders::ImprimeRomaneio(
        this, {lote, empresa(), MainTable->FieldByName(QStringLiteral("Data Abate"))->AsDateTime()});
}

void TF_OrdemCompraDetalhe::SpeedButton39Click() {
    if (editando(*MainTable)) {
        Grava();
        Altera();
    }
    // The destructor reopens the lots on every way out, an exception from the dialog included.
    // Declared before the dialog's pointer, this object is destroyed after it, so the dataset is
    // not reopened under a living dialog.
    struct Depois {
        TF_OrdemCompraDetalhe& f;
        ~Depois() {
            // A destructor is noexcept by default: an exception leaving it would end the program.
            try {
                f.reabre(f.Q_LoteAbate, QStringLiteral("ID_ORDEM_COMPRA"), f.ordem());
            } catch (...) {
                // An error already on its way wins.
            }
        }
    } depois{*this};
    // The form is the parent, but the pointer deletes the dialog when the method ends instead of
    // keeping it until the form closes.
    const std::unique_ptr<TF_OrdemCompraAlteraEscalaAbate> escala(
        new TF_OrdemCompraAlteraEscalaAbate(m_lista, &Q_LoteAbate, this));
    escala->ShowModal();
}

// ---- modification --------------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::btnModificarClick() {
    if (editando(*MainTable)) {
        Grava();
        Altera();
    }
    // A null result converts to 0 and lets the modification go on; 1 or more stops it before
    // anything is written.
    if (primeiroDaOrdem(po::sql::RecebimentoDaOrdem, ordem()).toInt() > 0) {
        erp::ui::dialogs().MessageDlg(po::msg::OrdemComRecebimento, erp::ui::MsgDlgType::Error,
                                      erp::ui::MsgDlgButtons::Ok, Caption());
        return;
    }
    if (!AutorizaAlteracaoNegociacao()) return;

    // The modification record, the new state and the row are saved together by the editor's own save,
    // with its rights and checks; a failure anywhere leaves neither the database nor the row changed.
    erp::db::Database& banco = *MainTable->database();
    // Both values are taken before the row changes: the catch needs the former editing state, and
    // the \"AP\" tested here is overwritten by \"FE\" further down.
    const bool estavaEditando = editando(*MainTable);
    const bool aprovada =
        MainTable->FieldByName(QStringLiteral("Situação"))->AsString() == QLatin1String("AP");
    try {
        // Undone, when anything fails, before the row is put back below.
        erp::db::TransactionGuard transacao(banco, erp::db::TransactionMode::Join);
        // The log goes in first because the key read by ModificacaoDaOrdem a few lines below is
        // stored in the order's id_modifica_oc.
        auto log = consultaDaOrdem(po::sql::GeraLogModificacao, ordem());
        log->ExecSQL();
        // Already set when editaLinha and Grava run; the catch clears it again if the modification
        // fails.
        m_estado.v_modifica = true;
        editaLinha();
        const QVariant chave = primeiroDaOrdem(po::sql::ModificacaoDaOrdem, ordem());
        MainTable->FieldByName(QStringLiteral("id_modifica_oc"))->SetValue(chave);
        // An approved order falls back to closed, with a new closing date and user. An order in
        // another state keeps its state and closing data and gains just the modification key.
        if (aprovada) {
            MainTable->FieldByName(QStringLiteral("Situação"))->SetAsString(QStringLiteral("FE"));
            MainTable->FieldByName(QStringLiteral("Descrição Situação"))
                ->SetAsString(QStringLiteral("Fechada"));
            // The server's clock is used, cut to midnight: 14:35 on the server is stored as 00:00
            // of the same day.
            MainTable->FieldByName(QStringLiteral("DATA_FECHAMENTO"))
                ->SetAsDateTime(RetornaDataHoraServidor().date().startOfDay());
            MainTable->FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->SetAsString(RetornaUsuarioBanco());
            // The approval's history row goes with the same save.
            m_lista.InsereLog(ordem(), QStringLiteral("CA"));
        }
        // The save comes before the commit so that the log and the row become permanent together.
        // Altera follows the commit, which leaves the new editing session outside this
        // transaction.
        Grava();
        transacao.commit();
        Altera();
        AtivaBotoes(*MainTable);
    } catch (...) {
        // Cancel drops the edit in progress and CancelUpdates the changes already posted but not
        // applied, so the row returns to its stored values. Editing is resumed after that, and
        // just when it was on at the start.
        m_estado.v_modifica = false;
        if (editando(*MainTable)) MainTable->Cancel();
        MainTable->CancelUpdates();
        if (estavaEditando) Altera();
        erp::ui::dialogs().MessageDlg(po::msg::FalhaModificacao, erp::ui::MsgDlgType::Error,
                                      erp::ui::MsgDlgButtons::Ok);
    }
}
