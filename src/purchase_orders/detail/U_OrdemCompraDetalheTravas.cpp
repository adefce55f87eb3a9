// The order detail's locks of its header and negotiation data, as the schedule, the lots' release and the
// approval decide them.
#include <QApplication>
#include <QPalette>
#include <QToolButton>

#include "forms/EditorSupport.h"
#include "frame/U_Funcoes.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/list/U_OrdemCompra.h"

namespace {

// clWindow when enabled, the other colour (clMenu or clBtnFace) when not.
void habilita(QWidget* w, bool sim) {
    w->setEnabled(sim);
    QPalette p = w->palette();
    // The colour is taken from the application's palette, not from the widget's own, which may
    // already have been changed: enabling after any number of locks gives the normal background
    // back.
    p.setColor(QPalette::Base, QApplication::palette().color(sim ? QPalette::Base : QPalette::Window));
    w->setPalette(p);
}

} // namespace

void TF_OrdemCompraDetalhe::liberaDadosNegociacao(bool libera) {
    // Two conditions work side by side: libera from the caller and the existence of a slaughter
    // schedule. With libera true and a schedule present, DBEdit1 opens while DBEdit2 and DBEdit3
    // stay locked.
    const bool escala = m_lista.VerificaExisteEscalaAbate();
    habilita(DBEdit1, libera);
    SpeedButton12->setEnabled(libera);
    // These fields depend on the schedule alone, whatever libera says.
    for (QWidget* w : {static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEDT_ResponsavelAbate),
                       static_cast<QWidget*>(DBEdit3)})
        habilita(w, !escala);
    // The buttons take the same condition as the fields above, so a locked value cannot be changed
    // through its search.
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton9), static_cast<QWidget*>(BTN_ResponsavelAbate),
                       static_cast<QWidget*>(SpeedButton10)})
        w->setEnabled(!escala);
    for (QWidget* w :
         {static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(AdrockDBDateTimeEdit1),
          static_cast<QWidget*>(AdrockDBDateTimeEdit2), static_cast<QWidget*>(DBEdt_Procedencia)})
        habilita(w, libera);
    // Buttons, check boxes and radio groups have no edit background to recolour, so setEnabled is
    // enough for them.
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

void TF_OrdemCompraDetalhe::HabilitaCabecalhoAprovacao(bool habilitaCabecalho) {
    // Without the parameter row, or with approval switched off, the locks set earlier remain as
    // they are.
    if (Q_Parametros.IsEmpty() ||
        Q_Parametros.FieldByName(QStringLiteral("APROVACAO_ORDEM_COMPRA"))->AsInteger() != 1)
        return;
    // Overrides the schedule's locks on these controls, so of this method and
    // liberaDadosNegociacao the later call wins. It leaves the background colour alone.
    for (QWidget* w :
         {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit3),
          static_cast<QWidget*>(SpeedButton12), static_cast<QWidget*>(SpeedButton9),
          static_cast<QWidget*>(SpeedButton10), static_cast<QWidget*>(DBEDT_ResponsavelAbate),
          static_cast<QWidget*>(BTN_ResponsavelAbate)})
        w->setEnabled(habilitaCabecalho);
}
