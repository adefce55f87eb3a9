// The order detail's negotiation terms: currency and carrier lookups, the freight payer, the slaughter
// type, the negotiation basis, the negotiated prices with their payment term, the futures deal, the
// accessory-expense flag and the locks of the negotiation data.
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
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/prices/OrdemCompraPrecosRegras.h"
#include "purchase_orders/detail/prices/OrdemCompraPrecosSql.h"
#include "purchase_orders/detail/prices/PaginaPrecos.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/U_OrdemCompra.h"

using erp::forms::recusa;

using namespace erp::purchase_orders;
using erp::db::DataSetState;
using erp::forms::editando;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;
namespace sqlp = erp::purchase_orders::sql::precos;

namespace {

// Works on a copy of the widget's palette and puts it back with one role changed, so its other
// colours stay. The colour is read from the application palette at the time of the call.
void pinta(QWidget* w, QPalette::ColorRole papel) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(papel));
    w->setPalette(p);
}

// clWindow when enabled, the other colour (clMenu or clBtnFace) when not.
void habilita(QWidget* w, bool sim) {
    w->setEnabled(sim);
    // The background is set along with the state, so the two must be changed together through this
    // helper; a plain setEnabled leaves the last painted colour in place.
    pinta(w, sim ? QPalette::Base : QPalette::Window);
}

} // namespace

// Binds the negotiation controls to their handlers. Calling it twice would bind them twice, so
// that one focus would store the order two times.
void TF_OrdemCompraDetalhe::ligaNegociacao() {
    using erp::forms::ControlEvents;
    using erp::ui::connectHandler;
    // The search button and the leaving of the code field end in the same lookup: b_moedaClick
    // calls DBEdit4Exit after writing the code.
    connectHandler(b_moeda, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::b_moedaClick);
    SetOnExit(DBEdit4, [this](QObject*) { DBEdit4Exit(); });
    connectHandler(b_transportadora, &QToolButton::clicked, this,
                   &TF_OrdemCompraDetalhe::b_transportadoraClick);
    SetOnExit(DBEdit6, [this](QObject*) { DBEdit6Exit(); });
    // The user's clicks, once the group has taken them: a value read from the row changes nothing here.
    auto aoClicar = [this](erp::ui::DbRadioGroup* grupo, void (TF_OrdemCompraDetalhe::*handler)()) {
        // The member pointer lets one lambda serve the three radio groups; a control without an
        // inner button group is skipped.
        if (auto* botoes = grupo->findChild<QButtonGroup*>())
            connectHandler(botoes, &QButtonGroup::buttonClicked, this, handler);
    };
    aoClicar(AdrockDBRadioGroup1, &TF_OrdemCompraDetalhe::AdrockDBRadioGroup1Click);
    aoClicar(cxDBRadioGroup1, &TF_OrdemCompraDetalhe::cxDBRadioGroup1Click);
    aoClicar(cxDBRadioGroupNegociacao, &TF_OrdemCompraDetalhe::cxDBRadioGroupNegociacaoClick);
    // Entering this field is more than a focus change: DBEdit5Enter stores an order that is in
    // edit.
    ControlEvents::on(DBEdit5, {QEvent::FocusIn}, [this] { DBEdit5Enter(); });
    SetOnExit(DBEdit5, [this](QObject*) { DBEdit5Exit(); });
    connectHandler(cxButtonAlteraPrecoNegociado, &QToolButton::clicked, this,
                   &TF_OrdemCompraDetalhe::cxButtonAlteraPrecoNegociadoClick);
    // The new state is read from the box when the handler runs, after Qt has already switched it.
    connectHandler(ckbNegociacaoMercadoFuturo, &QCheckBox::clicked, this,
                   [this] { HabilitaNegociacaoMercadoFuturo(ckbNegociacaoMercadoFuturo->isChecked()); });
}

// Lets the user pick a currency and carries the choice into the order. Without the search window,
// or with nothing picked, the order stays as it was.
void TF_OrdemCompraDetalhe::b_moedaClick() {
    if (!F_PesquisaGlobal5) return;
    const QVariant v = F_PesquisaGlobal5->Open(sqlp::PesquisaMoeda, 1, 2, 3, pgWordSearch);
    if (v.isNull()) return;
    // A table not yet in edit or insert is switched first, as a field can be written only then and
    // the lookup that follows needs it too.
    if (!editando(*MainTable)) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("Código Moeda"))->SetValue(v);
    DBEdit4Exit();
}

// Looks the currency's description up by the code now in the row, not by the text of the control,
// so it serves both typing and the search button.
void TF_OrdemCompraDetalhe::DBEdit4Exit() {
    if (!editando(*MainTable)) return;
    auto q = consulta(sqlp::DescricaoMoeda);
    q->ParamByName(QStringLiteral("codigo_indice"))
        .SetValue(MainTable->FieldByName(QStringLiteral("Código Moeda"))->Value());
    q->Open();
    // Null is written when the code is unknown or empty, which blanks the old description instead
    // of leaving a wrong pair.
    MainTable->FieldByName(QStringLiteral("Descrição Moeda"))
        ->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("descricao"))->Value());
}

// Carrier counterpart of b_moedaClick, with the name filled in by DBEdit6Exit.
void TF_OrdemCompraDetalhe::b_transportadoraClick() {
    if (!F_PesquisaGlobal5) return;
    const QVariant v = F_PesquisaGlobal5->Open(sqlp::PesquisaTransportadora, 1, 2, 3, pgWordSearch);
    if (v.isNull()) return;
    if (!editando(*MainTable)) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("Código Transportadora"))->SetValue(v);
    DBEdit6Exit();
}

// Does nothing unless the order is being edited, since the company name is written into the same
// row.
void TF_OrdemCompraDetalhe::DBEdit6Exit() {
    if (!editando(*MainTable)) return;
    auto q = consulta(sqlp::RazaoTransportadora);
    q->ParamByName(QStringLiteral("sequencial_transportadora"))
        .SetValue(MainTable->FieldByName(QStringLiteral("Código Transportadora"))->Value());
    q->Open();
    MainTable->FieldByName(QStringLiteral("Razão Social Transportadora"))
        ->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("razao_social"))->Value());
}

// Sets the carrier controls by who pays the freight. Index 1 locks and empties them; another index
// only unlocks them, and the user has to choose the carrier anew.
void TF_OrdemCompraDetalhe::AdrockDBRadioGroup1Click() {
    const bool produtor = AdrockDBRadioGroup1->ItemIndex() == 1;
    // Read-only instead of disabled, so the field can still take the focus; the button colour
    // tells the user that it takes no text.
    DBEdit6->SetReadOnly(produtor);
    pinta(DBEdit6, produtor ? QPalette::Button : QPalette::Base);
    b_transportadora->setEnabled(!produtor);
    if (produtor) {
        // The click may come with the table at rest, and Clear needs a row in edit.
        if (!editando(*MainTable)) MainTable->Edit();
        MainTable->FieldByName(QStringLiteral("Código Transportadora"))->Clear();
        MainTable->FieldByName(QStringLiteral("Razão Social Transportadora"))->Clear();
    }
}

// Stores the slaughter type, brings the responsible party in line with it and then checks the
// producer's third-party warehouse.
void TF_OrdemCompraDetalhe::cxDBRadioGroup1Click() {
    if (!editando(*MainTable)) return;
    // Names are decoded as UTF-8 because some used below, such as "Código Pecuarista", carry
    // accents.
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    campo("TIPO_ABATE")
        ->SetAsString(cxDBRadioGroup1->ItemIndex() == 1 ? QStringLiteral("T") : QStringLiteral("P"));
    // Limited to a new order; changing the type of a stored one does not touch its responsible
    // party here.
    if (MainTable->State() == DataSetState::Insert) AtualizaResponsavelAbate(campo("TIPO_ABATE")->AsString());
    PNL_ResponsavelAbate->setVisible(campo("TIPO_ABATE")->AsString() == QLatin1String("T"));
    // Asked on both choices, with the new type already in the row, and the refusal names the
    // producer by code and name.
    if (!m_lista.validarOCTerceiro()) {
        recusa(
            QStringLiteral(
                "É Necessário Cadastrar um Almoxarifado do Tipo \"Estoque de Terceiro\" para o Pecuarista ") +
            campo("Código Pecuarista")->AsString() + QStringLiteral(" - ") + campo("Pecuarista")->AsString());
    }
}

// Keeps the live weight page in step with the negotiation basis: index 1 shows it, another index
// hides it.
void TF_OrdemCompraDetalhe::cxDBRadioGroupNegociacaoClick() {
    const int i = PageControlPrecosLote->indexOf(TabSheetPesoVivo);
    if (i >= 0) PageControlPrecosLote->setTabVisible(i, cxDBRadioGroupNegociacao->ItemIndex() == 1);
}

// Runs when the term field takes the focus, and also when a new item is refused for lack of
// negotiated prices. Only an order in Edit is handled; one still in Insert has not been stored.
void TF_OrdemCompraDetalhe::DBEdit5Enter() {
    if (MainTable->State() != DataSetState::Edit) return;
    // The save ends the edit, so Altera must follow it; otherwise the term could not be typed and
    // DBEdit5Exit would return at once.
    gravaTudo();
    Altera();
    reabre(m_precos->QPrecoOriginacao, QStringLiteral("id_preco_originacao"),
           MainTable->FieldByName(QStringLiteral("ID_PRECO_ORIGINACAO"))->Value());
    // Shown only when the reopened price table has a row whose utiliza_preco_dias_prazo is 1.
    pnlPrecoNegociadoDiasPrazo->setVisible(
        !m_precos->QPrecoOriginacao.IsEmpty() &&
        m_precos->QPrecoOriginacao.FieldByName(QStringLiteral("utiliza_preco_dias_prazo"))->AsInteger() == 1);
}

// Accepts whole terms from 1 to 99999 or none at all. A bad term is warned about and cleared
// without saving; a good or empty one is stored and the species prices are read again.
void TF_OrdemCompraDetalhe::DBEdit5Exit() {
    if (MainTable->State() != DataSetState::Edit) return;
    erp::db::Field* prazo = MainTable->FieldByName(QStringLiteral("dias_prazo_negociado"));
    const QVariant valor = prazo->Value();
    if (!valor.isNull()) {
        bool numero = false;
        const double dias =
            valor.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
        // Zero and negative terms get their own message, so this test must precede the general
        // one: -1.5 stops here, while 7.5, 100000 and text fall to the next.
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
    // Stored before the reload, so the prices are read with the new term already in the database.
    gravaTudo();
    Altera();
    reabre(m_precos->QNegociacaoEspecie, QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem());
}

// Brings the order's negotiated prices up for editing. The order of steps matters: store, load by
// the order number, return to edit, reopen, find the old row, edit it.
void TF_OrdemCompraDetalhe::cxButtonAlteraPrecoNegociadoClick() {
    // A new order is stored first, as for its first item: its prices are loaded by its number.
    if (MainTable->State() != DataSetState::Edit && MainTable->State() != DataSetState::Insert) return;
    gravaTudo();
    auto q = consulta(sqlp::CarregarPrecosNegociacao);
    q->ParamByName(QStringLiteral("p_id_ordem_compra_gado")).SetAsFloat(ordem());
    q->ExecSQL();
    Altera();
    // Remembers the price row in view, because reopening puts the cursor back at the start. An
    // inactive or empty list gives 0, which skips the Locate.
    const double atual =
        m_precos->QNegociacaoEspecie.Active() && !m_precos->QNegociacaoEspecie.IsEmpty()
            ? m_precos->QNegociacaoEspecie.FieldByName(QStringLiteral("id_preco_originacao_item_oc"))
                  ->AsFloat()
            : 0;
    reabre(m_precos->QNegociacaoEspecie, QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem());
    if (atual > 0) m_precos->QNegociacaoEspecie.Locate(QStringLiteral("id_preco_originacao_item_oc"), atual);
    // A new order gets its price table on its first save: shown with the prices it gave.
    m_precos->mostraTabelaPreco();
    // With no prices loaded there is no row to edit, and Edit is not called.
    if (!m_precos->QNegociacaoEspecie.IsEmpty()) m_precos->QNegociacaoEspecie.Edit();
}

// Turns the futures deal on or off. mercadoFuturo decides from the tick, the edit state and the
// stored status; this method only writes the fields and sets the controls.
void TF_OrdemCompraDetalhe::HabilitaNegociacaoMercadoFuturo(bool AHabilitar) {
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    const DecisaoMercadoFuturo d =
        mercadoFuturo(AHabilitar, editando(*MainTable), campo("SITUACAO_NEGOCIACAO_M_FUTURO")->AsString());
    // An order without a deal is left as it is: its shown description is derived, not stored.
    if (d.limpa && !campo("SITUACAO_NEGOCIACAO_M_FUTURO")->IsNull())
        for (const char* c : {"SITUACAO_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO",
                              "DESCR_SIT_NEGOCIACAO_M_FUTURO", "JUSTIFICA_RECUSA_NEGOCIACAO"})
            campo(c)->Clear();
    else if (d.limpa)
        for (const char* c : {"RESPOSTA_NEGOCIACAO_M_FUTURO", "JUSTIFICA_RECUSA_NEGOCIACAO"})
            if (!campo(c)->IsNull()) campo(c)->Clear();
    // A new deal starts as "P" with its description set by hand beside it, so the screen reads
    // "Pendente" without a reload. It comes after the clearing, which would otherwise wipe it.
    if (d.pendente) {
        campo("SITUACAO_NEGOCIACAO_M_FUTURO")->SetAsString(QStringLiteral("P"));
        campo("DESCR_SIT_NEGOCIACAO_M_FUTURO")->SetAsString(QStringLiteral("Pendente"));
        campo("RESPOSTA_NEGOCIACAO_M_FUTURO")->Clear();
        campo("JUSTIFICA_RECUSA_NEGOCIACAO")->Clear();
    }
    if (txtDescricaoSituacaoMercadoFuturo) {
        txtDescricaoSituacaoMercadoFuturo->setVisible(d.mostra);
        QPalette p = txtDescricaoSituacaoMercadoFuturo->palette();
        // The decision gives the background as red, green and blue parts, so the colour follows
        // the status of the deal.
        p.setColor(QPalette::Base, QColor(d.vermelho, d.verde, d.azul));
        txtDescricaoSituacaoMercadoFuturo->setPalette(p);
    }
    edtJustificativaMercadoFuturo->setVisible(d.mostra);
}

// Enables the accessory-expense box while the order has no settlement counted in QTDE, and
// disables it from the first one on.
void TF_OrdemCompraDetalhe::HabilitaDespesaAcessoria(double ordemCompra) {
    auto q = consulta(sqlp::AcertoNaoCancelado);
    q->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(ordemCompra);
    q->Open();
    DBCheckDesconsideraDespesaAcessoria->setEnabled(q->FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0);
}

// Locks the negotiation data by two separate conditions: libera governs most controls, while an
// existing slaughter schedule locks the parties and their search buttons. With libera true and a
// schedule present, DBEdit1 is open but DBEdit2 and DBEdit3 stay locked.
void TF_OrdemCompraDetalhe::liberaDadosNegociacao(bool libera) {
    // Asked once and kept, so the fields and buttons below follow the same answer.
    const bool escala = m_lista.VerificaExisteEscalaAbate();
    habilita(DBEdit1, libera);
    SpeedButton12->setEnabled(libera);
    // The casts give the braced list one element type, without which the loop does not compile; a
    // control added here needs one too.
    for (QWidget* w : {static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEDT_ResponsavelAbate),
                       static_cast<QWidget*>(DBEdit3)})
        habilita(w, !escala);
    // Buttons have no text background to repaint, so setEnabled is enough.
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton9), static_cast<QWidget*>(BTN_ResponsavelAbate),
                       static_cast<QWidget*>(SpeedButton10)})
        w->setEnabled(!escala);
    for (QWidget* w :
         {static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(AdrockDBDateTimeEdit1),
          static_cast<QWidget*>(AdrockDBDateTimeEdit2), static_cast<QWidget*>(DBEdt_Procedencia)})
        habilita(w, libera);
    for (QWidget* w : {static_cast<QWidget*>(b_moeda), static_cast<QWidget*>(cxDBRadioGroup1),
                       static_cast<QWidget*>(b_destino_abate), static_cast<QWidget*>(DBCheckBox2),
                       static_cast<QWidget*>(DBCheckBox4), static_cast<QWidget*>(DBCheckBox1),
                       static_cast<QWidget*>(cxDBRadioGroupNegociacao), static_cast<QWidget*>(SpeedButton15),
                       static_cast<QWidget*>(SpeedButton16)})
        w->setEnabled(libera);
    for (QWidget* w : {static_cast<QWidget*>(edtPesoOrigem), static_cast<QWidget*>(edtRendimentoNegociado),
                       static_cast<QWidget*>(edtLucroLote), static_cast<QWidget*>(edtReducaoCusto)})
        habilita(w, libera);
    HabilitaControles(TabSheet5, escala);
}

// Applies only where the company uses order approval; otherwise the controls keep the state they
// had.
void TF_OrdemCompraDetalhe::HabilitaCabecalhoAprovacao(bool habilitaCabecalho) {
    if (Q_Parametros.IsEmpty() ||
        Q_Parametros.FieldByName(QStringLiteral("APROVACAO_ORDEM_COMPRA"))->AsInteger() != 1)
        return;
    // liberaDadosNegociacao sets these same controls by its own conditions, so the later of the
    // two calls decides. Only the state changes here, not the background colour.
    for (QWidget* w :
         {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit3),
          static_cast<QWidget*>(SpeedButton12), static_cast<QWidget*>(SpeedButton9),
          static_cast<QWidget*>(SpeedButton10), static_cast<QWidget*>(DBEDT_ResponsavelAbate),
          static_cast<QWidget*>(BTN_ResponsavelAbate)})
        w->setEnabled(habilitaCabecalho);
}
