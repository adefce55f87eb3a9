// The order list's slaughter-forecast closing and reprogramming buttons.
#include <memory>

#include "frame/U_Funcoes.h"
#include "platform/ui/Handlers.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/schedule/EscalaAbateRegras.h"
#include "purchase_orders/schedule/U_OrdemCompraFecharPrevisaoEscala.h"
#include "purchase_orders/schedule/U_OrdemCompraReprogramar.h"

using erp::ui::connectHandler;
namespace po = erp::purchase_orders;

namespace {

// Releases the dialog and searches again, also when an error passes.
struct DepoisDoDialogo {
    TF_OrdemCompra& lista;
    // The search's own errors go to the error form through its button, not over one already on its way.
    ~DepoisDoDialogo() { lista.B_Localiza->click(); }
};

} // namespace

void TF_OrdemCompra::ligaReprogramacao() {
    connectHandler(btnFecharPrevisao, &QToolButton::clicked, this, &TF_OrdemCompra::btnFecharPrevisaoClick);
    connectHandler(btnReprogramar, &QToolButton::clicked, this, &TF_OrdemCompra::btnReprogramarClick);
}

// The text set here does more than label the button: btnFecharPrevisaoClick copies it into the
// dialog, which compares it to choose between closing and reopening. State "P" gives the closing
// caption, any other the reopening one. Without a current row or the field, the button keeps what
// it had.
void TF_OrdemCompra::AtualizaBotaoPrevisao() {
    const erp::db::Field* situacao = MainTable.Active() && !MainTable.IsEmpty()
                                         ? MainTable.FindField(QStringLiteral("SITUACAO_ESCALA_OC"))
                                         : nullptr;
    if (!situacao) return;
    const po::BotaoPrevisao b = po::botaoPrevisao(situacao->AsString());
    btnFecharPrevisao->setText(b.caption);
    btnFecharPrevisao->setToolTip(b.hint);
}

void TF_OrdemCompra::btnFecharPrevisaoClick() {
    // Declared before the dialog on purpose: locals are destroyed in reverse order, so the dialog
    // is gone by the time the search runs.
    DepoisDoDialogo depois{*this};
    const std::unique_ptr<TF_OrdemCompraFecharPrevisaoEscala> dialogo(
        new TF_OrdemCompraFecharPrevisaoEscala(this));
    // Day and line are copied from the current row before the dialog is shown, so it does not
    // depend on the list's cursor.
    dialogo->vDataAbate = MainTable.FieldByName(QStringLiteral("Data Abate"))->AsDateTime().date();
    dialogo->vIdLinhaProducao = MainTable.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO"))->AsFloat();
    dialogo->btnFechar->setText(btnFecharPrevisao->text());
    dialogo->btnFechar->setToolTip(btnFecharPrevisao->toolTip());
    dialogo->ShowModal();
}

void TF_OrdemCompra::btnReprogramarClick() {
    // The search runs however the dialog ends, so cancelling refreshes the list too.
    DepoisDoDialogo depois{*this};
    const std::unique_ptr<TF_OrdemCompraReprogramar> dialogo(new TF_OrdemCompraReprogramar(
        this, MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat()));
    dialogo->ShowModal();
}
