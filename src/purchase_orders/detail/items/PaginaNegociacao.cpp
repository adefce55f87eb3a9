// The order detail's negotiation terms: currency and carrier lookups, the freight payer, the slaughter
// type, the negotiation basis, the negotiated prices with their payment term, the futures deal and the
// accessory-expense flag.
#include "purchase_orders/detail/items/PaginaNegociacao.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

#include "forms/ControlEvents.h"
#include "forms/EditorSupport.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "platform/core/Errors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "purchase_orders/detail/C_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/DetalheOrdemCompra.h"
#include "purchase_orders/detail/prices/OrdemCompraPrecosRegras.h"
#include "purchase_orders/detail/prices/OrdemCompraPrecosSql.h"
#include "purchase_orders/detail/prices/PaginaPrecos.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/U_OrdemCompra.h"

using erp::forms::recusa;

using namespace erp::purchase_orders;
using erp::db::DataSetState;
using erp::forms::editando;
using erp::purchase_orders::PaginaNegociacao;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;
namespace sqlp = erp::purchase_orders::sql::precos;

namespace {

// Changes only the widget's Base colour, the background of text entry. papel names the application
// colour to copy from, not the role being set, so QPalette::Button gives the field the look of a
// button face.
void pinta(QWidget* w, QPalette::ColorRole papel) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(papel));
    w->setPalette(p);
}

} // namespace

// Keeps references only, so the detail, its form and the prices page must outlive this object. The
// handlers are bound here once and work on the form's controls and its MainTable.
PaginaNegociacao::PaginaNegociacao(DetalheOrdemCompra& detalhe, PaginaPrecos& precos)
    : m_d(detalhe), t(detalhe.tela()), m_precos(precos) {
    using erp::forms::ControlEvents;
    using erp::ui::connectHandler;
    connectHandler(t.b_moeda, &QToolButton::clicked, this, &PaginaNegociacao::b_moedaClick);
    t.SetOnExit(t.DBEdit4, [this](QObject*) { DBEdit4Exit(); });
    connectHandler(t.b_transportadora, &QToolButton::clicked, this, &PaginaNegociacao::b_transportadoraClick);
    t.SetOnExit(t.DBEdit6, [this](QObject*) { DBEdit6Exit(); });
    // The user's clicks, once the group has taken them: a value read from the row changes nothing here.
    auto aoClicar = [this](erp::ui::DbRadioGroup* grupo, void (PaginaNegociacao::*handler)()) {
        // The handler hangs on the button group inside the radio control; without such a child the
        // click stays unbound.
        if (auto* botoes = grupo->findChild<QButtonGroup*>())
            connectHandler(botoes, &QButtonGroup::buttonClicked, this, handler);
    };
    aoClicar(t.AdrockDBRadioGroup1, &PaginaNegociacao::AdrockDBRadioGroup1Click);
    aoClicar(t.cxDBRadioGroup1, &PaginaNegociacao::cxDBRadioGroup1Click);
    aoClicar(t.cxDBRadioGroupNegociacao, &PaginaNegociacao::cxDBRadioGroupNegociacaoClick);
    ControlEvents::on(t.DBEdit5, {QEvent::FocusIn}, [this] { DBEdit5Enter(); });
    t.SetOnExit(t.DBEdit5, [this](QObject*) { DBEdit5Exit(); });
    connectHandler(t.cxButtonAlteraPrecoNegociado, &QToolButton::clicked, this,
                   &PaginaNegociacao::cxButtonAlteraPrecoNegociadoClick);
    // clicked is emitted for the user's action and not for setChecked, so ticking the box from
    // code does not rewrite the deal's fields.
    connectHandler(t.ckbNegociacaoMercadoFuturo, &QCheckBox::clicked, this,
                   [this] { HabilitaNegociacaoMercadoFuturo(t.ckbNegociacaoMercadoFuturo->isChecked()); });
}

// Picks a currency from the search window, writes its code to the order and then runs the exit
// handler, because a value set from code does not make the edit lose focus.
void PaginaNegociacao::b_moedaClick() {
    if (!F_PesquisaGlobal5) return;
    const QVariant v = F_PesquisaGlobal5->Open(sqlp::PesquisaMoeda, 1, 2, 3, pgWordSearch);
    // A null result means nothing was picked, and the order is left untouched, not even put in
    // edit.
    if (v.isNull()) return;
    // Must come before the write, and DBEdit4Exit also returns at once unless the table is being
    // edited.
    if (!editando(*t.MainTable)) t.MainTable->Edit();
    t.MainTable->FieldByName(QStringLiteral("Código Moeda"))->SetValue(v);
    DBEdit4Exit();
}

void PaginaNegociacao::DBEdit4Exit() {
    if (!editando(*t.MainTable)) return;
    auto q = consulta(sqlp::DescricaoMoeda);
    q->ParamByName(QStringLiteral("codigo_indice"))
        .SetValue(t.MainTable->FieldByName(QStringLiteral("Código Moeda"))->Value());
    q->Open();
    // A code that finds no row gets a null description, so the name of the earlier currency does
    // not stay beside the new code.
    t.MainTable->FieldByName(QStringLiteral("Descrição Moeda"))
        ->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("descricao"))->Value());
}

// Same path as the currency search: pick, enter edit, write the code, then let DBEdit6Exit fetch
// the name.
void PaginaNegociacao::b_transportadoraClick() {
    if (!F_PesquisaGlobal5) return;
    const QVariant v = F_PesquisaGlobal5->Open(sqlp::PesquisaTransportadora, 1, 2, 3, pgWordSearch);
    if (v.isNull()) return;
    if (!editando(*t.MainTable)) t.MainTable->Edit();
    t.MainTable->FieldByName(QStringLiteral("Código Transportadora"))->SetValue(v);
    DBEdit6Exit();
}

// Refreshes the carrier's name from its code while the order is being edited; merely passing
// through the field of an order at rest writes nothing.
void PaginaNegociacao::DBEdit6Exit() {
    if (!editando(*t.MainTable)) return;
    auto q = consulta(sqlp::RazaoTransportadora);
    q->ParamByName(QStringLiteral("sequencial_transportadora"))
        .SetValue(t.MainTable->FieldByName(QStringLiteral("Código Transportadora"))->Value());
    q->Open();
    t.MainTable->FieldByName(QStringLiteral("Razão Social Transportadora"))
        ->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("razao_social"))->Value());
}

// Option 1 leaves the order without a carrier: the code becomes read-only, its search button is
// disabled and both carrier fields are emptied. The other options unlock the code again but do not
// bring back the carrier that was cleared.
void PaginaNegociacao::AdrockDBRadioGroup1Click() {
    const bool produtor = t.AdrockDBRadioGroup1->ItemIndex() == 1;
    t.DBEdit6->SetReadOnly(produtor);
    pinta(t.DBEdit6, produtor ? QPalette::Button : QPalette::Base);
    t.b_transportadora->setEnabled(!produtor);
    if (produtor) {
        if (!editando(*t.MainTable)) t.MainTable->Edit();
        t.MainTable->FieldByName(QStringLiteral("Código Transportadora"))->Clear();
        t.MainTable->FieldByName(QStringLiteral("Razão Social Transportadora"))->Clear();
    }
}

void PaginaNegociacao::cxDBRadioGroup1Click() {
    if (!editando(*t.MainTable)) return;
    auto campo = [this](const char* n) { return t.MainTable->FieldByName(QString::fromUtf8(n)); };
    // Option 1 stores "T"; the other choice, and no choice at all (index -1), store "P". The lines
    // below read the field back, so it has to be written first.
    campo("TIPO_ABATE")
        ->SetAsString(t.cxDBRadioGroup1->ItemIndex() == 1 ? QStringLiteral("T") : QStringLiteral("P"));
    // Only an order still being inserted has its slaughter responsible updated from the type; for
    // a stored order this handler does not ask for it.
    if (t.MainTable->State() == DataSetState::Insert)
        m_d.AtualizaResponsavelAbate(campo("TIPO_ABATE")->AsString());
    t.PNL_ResponsavelAbate->setVisible(campo("TIPO_ABATE")->AsString() == QLatin1String("T"));
    if (!m_d.listaOrdens().validarOCTerceiro()) {
        recusa(
            QStringLiteral(
                "É Necessário Cadastrar um Almoxarifado do Tipo \"Estoque de Terceiro\" para o Pecuarista ") +
            campo("Código Pecuarista")->AsString() + QStringLiteral(" - ") + campo("Pecuarista")->AsString());
    }
}

// The live weight tab shows only for option 1. It is hidden, not removed, so indexOf still finds
// it at the next click; -1 means the page is not in the tab control.
void PaginaNegociacao::cxDBRadioGroupNegociacaoClick() {
    const int i = t.PageControlPrecosLote->indexOf(t.TabSheetPesoVivo);
    if (i >= 0) t.PageControlPrecosLote->setTabVisible(i, t.cxDBRadioGroupNegociacao->ItemIndex() == 1);
}

// Prepares the payment term for typing: the order is stored and put back in edit, its price table
// is reopened, and the term panel shows only if that table works with term days.
void PaginaNegociacao::DBEdit5Enter() {
    if (t.MainTable->State() != DataSetState::Edit) return;
    m_d.gravaEAltera();
    m_d.reabre(m_precos.QPrecoOriginacao, QStringLiteral("id_preco_originacao"),
               t.MainTable->FieldByName(QStringLiteral("ID_PRECO_ORIGINACAO"))->Value());
    // The IsEmpty test comes first so the parameter is read only from a real row; an order without
    // a price table hides the panel.
    t.pnlPrecoNegociadoDiasPrazo->setVisible(
        !m_precos.QPrecoOriginacao.IsEmpty() &&
        m_precos.QPrecoOriginacao.FieldByName(QStringLiteral("utiliza_preco_dias_prazo"))->AsInteger() == 1);
}

// Checks the typed term, then stores the order and reloads the prices per species. An empty term
// skips the checks but is still stored and reloaded; a refused one is cleared and returns before
// the save.
void PaginaNegociacao::DBEdit5Exit() {
    if (t.MainTable->State() != DataSetState::Edit) return;
    erp::db::Field* prazo = t.MainTable->FieldByName(QStringLiteral("dias_prazo_negociado"));
    const QVariant valor = prazo->Value();
    if (!valor.isNull()) {
        bool numero = false;
        const double dias =
            valor.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
        if (numero && dias <= 0) {
            erp::ui::dialogs().MessageDlg(msg::PrazoNegociado, MsgDlgType::Warning, MsgDlgButtons::Ok);
            prazo->Clear();
            return;
        }
        // A term the column cannot hold is refused before the save tries it.
        if (!numero || dias != std::floor(dias) || dias > 99999) {
            erp::ui::dialogs().MessageDlg(msg::PrazoNegociadoInvalido, MsgDlgType::Warning,
                                          MsgDlgButtons::Ok);
            prazo->Clear();
            return;
        }
    }
    m_d.gravaEAltera();
    m_d.reabre(m_precos.QNegociacaoEspecie, QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_d.ordem());
}

// Stores the order, has the database load its negotiated prices, then reopens them on the row the
// user was on and ready for typing.
void PaginaNegociacao::cxButtonAlteraPrecoNegociadoClick() {
    // A new order is stored first, as for its first item: its prices are loaded by its number.
    if (t.MainTable->State() != DataSetState::Edit && t.MainTable->State() != DataSetState::Insert) return;
    m_d.gravaTudo();
    auto q = consulta(sqlp::CarregarPrecosNegociacao);
    q->ParamByName(QStringLiteral("p_id_ordem_compra_gado")).SetAsFloat(m_d.ordem());
    q->ExecSQL();
    t.Altera();
    // Taken before the reopening, which loses the current row. 0 stands for no row to go back to,
    // and then no Locate is made.
    const double atual =
        m_precos.QNegociacaoEspecie.Active() && !m_precos.QNegociacaoEspecie.IsEmpty()
            ? m_precos.QNegociacaoEspecie.FieldByName(QStringLiteral("id_preco_originacao_item_oc"))
                  ->AsFloat()
            : 0;
    m_d.reabre(m_precos.QNegociacaoEspecie, QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_d.ordem());
    if (atual > 0) m_precos.QNegociacaoEspecie.Locate(QStringLiteral("id_preco_originacao_item_oc"), atual);
    // A new order gets its price table on its first save: shown with the prices it gave.
    m_precos.mostraTabelaPreco();
    if (!m_precos.QNegociacaoEspecie.IsEmpty()) m_precos.QNegociacaoEspecie.Edit();
}

// Applies the decision of mercadoFuturo in order: clear the old deal, write a pending one, then
// show or hide the status and justification.
void PaginaNegociacao::HabilitaNegociacaoMercadoFuturo(bool AHabilitar) {
    auto campo = [this](const char* n) { return t.MainTable->FieldByName(QString::fromUtf8(n)); };
    // The stored status is read before anything is cleared, so the decision rests on the deal as
    // it stood.
    const DecisaoMercadoFuturo d =
        mercadoFuturo(AHabilitar, editando(*t.MainTable), campo("SITUACAO_NEGOCIACAO_M_FUTURO")->AsString());
    // An order without a deal is left as it is: its shown description is derived, not stored.
    if (d.limpa && !campo("SITUACAO_NEGOCIACAO_M_FUTURO")->IsNull())
        for (const char* c : {"SITUACAO_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO",
                              "DESCR_SIT_NEGOCIACAO_M_FUTURO", "JUSTIFICA_RECUSA_NEGOCIACAO"})
            campo(c)->Clear();
    else if (d.limpa)
        for (const char* c : {"RESPOSTA_NEGOCIACAO_M_FUTURO", "JUSTIFICA_RECUSA_NEGOCIACAO"})
            if (!campo(c)->IsNull()) campo(c)->Clear();
    // Runs after the clearing, so the pending values stand if both are asked for. Answer and
    // refusal reason are emptied because they belong to an earlier round.
    if (d.pendente) {
        campo("SITUACAO_NEGOCIACAO_M_FUTURO")->SetAsString(QStringLiteral("P"));
        campo("DESCR_SIT_NEGOCIACAO_M_FUTURO")->SetAsString(QStringLiteral("Pendente"));
        campo("RESPOSTA_NEGOCIACAO_M_FUTURO")->Clear();
        campo("JUSTIFICA_RECUSA_NEGOCIACAO")->Clear();
    }
    if (t.txtDescricaoSituacaoMercadoFuturo) {
        t.txtDescricaoSituacaoMercadoFuturo->setVisible(d.mostra);
        QPalette p = t.txtDescricaoSituacaoMercadoFuturo->palette();
        p.setColor(QPalette::Base, QColor(d.vermelho, d.verde, d.azul));
        t.txtDescricaoSituacaoMercadoFuturo->setPalette(p);
    }
    t.edtJustificativaMercadoFuturo->setVisible(d.mostra);
}

// The flag can be changed only while the query counts no settlement for this order; a QTDE of 1 or
// more disables the box.
void PaginaNegociacao::HabilitaDespesaAcessoria(double ordemCompra) {
    auto q = consulta(sqlp::AcertoNaoCancelado);
    q->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(ordemCompra);
    q->Open();
    t.DBCheckDesconsideraDespesaAcessoria->setEnabled(q->FieldByName(QStringLiteral("QTDE"))->AsInteger() ==
                                                      0);
}
