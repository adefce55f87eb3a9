/*
 * Asks the user to confirm a monitoring request and leaves the choices in the form's own members
 * for the caller to read. The constructor builds the controls and the property query without
 * opening it. Each showing resets the confirmation and the observation and loads the properties
 * again; the selected property is the query's current row, which the combo box moves. Only
 * btnSolicitarClick sets vConfirmaSolicitacao, so closing the dialog in another way counts as a
 * refusal.
 */
#include "integrations/U_OrdemCompraDetalhePrioridadeMonitoramento.h"

#include <QFrame>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "forms/FormParts.h"
#include "forms/LayoutBuilder.h"
#include "frame/U_Funcoes.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbRadioGroup.h"

using namespace erp::forms::layout;

TF_OrdemCompraDetalhePrioridadeMonitoramento::TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* parent)
    : TF_Single_Form5(parent), DS_Propriedade(&Q_Propriedade) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalhePrioridadeMonitoramento"));
    SetCaption(QStringLiteral("Prioridade Solicitação Monitoramento"));
    B_Sair->setText(QStringLiteral("&Cancelar"));
    // Tags give the order on the bar when OrganizaBotoesBarra runs in FormShow: divider 0, request
    // 1, cancel 2.
    B_Sair->setProperty("tag", 2);
    btnSolicitar = erp::forms::addBarButton(ToolBar1, QStringLiteral("btnSolicitar"),
                                            QStringLiteral("&Solicitar"), QStringLiteral("Solicitar"));
    btnSolicitar->setProperty("tag", 1);
    // The bar's third control: OrganizaBotoesBarra places tags 0 to n - 1 only, and the close button is 2.
    erp::forms::addBarDivider(ToolBar1)->setProperty("tag", 0);
    erp::forms::setBoldNavy(btnSolicitar);

    Q_Propriedade.DatabaseName = QStringLiteral("data_base");
    Q_Propriedade.CachedUpdates = true;
    // The ids come from a shared table, so they must be there before FormShow opens the query.
    Q_Propriedade.SetSQL(QStringLiteral(
        "SELECT p.id_propriedade_rural, p.descricao \"Descrição\", p.cep \"Cep\",\n"
        "       p.endereco || ' ' || p.numero \"Endereço\", p.telefone \"Telefone\"\n"
        "  FROM TORQA_PEC.PROPRIEDADE_RURAL p\n"
        " WHERE p.id_propriedade_rural IN (SELECT c.numero FROM TORQA.CLAUSULA_IN c WHERE c.chave = 26)"));

    pnlPropriedade = new QFrame(this);
    pnlPropriedade->setObjectName(QStringLiteral("pnlPropriedade"));
    cmbPropriedade = new erp::ui::DbLookupCombo(pnlPropriedade);
    cmbPropriedade->setObjectName(QStringLiteral("cmbPropriedade"));
    cmbPropriedade->SetListSource(&DS_Propriedade);
    cmbPropriedade->SetKeyField(QStringLiteral("ID_PROPRIEDADE_RURAL"));
    cmbPropriedade->SetListField(QStringLiteral("Descrição"));
    Column{"Propriedade Rural", cmbPropriedade}.noMargins().attachTo(pnlPropriedade);

    rdgPrioridade = new erp::ui::DbRadioGroup(QStringLiteral("Prioridade da Consulta"), this);
    rdgPrioridade->setObjectName(QStringLiteral("rdgPrioridade"));
    // The second list holds the stored values, matched by position: "Normal" is 0 and "Urgente" is
    // 1.
    rdgPrioridade->SetItems({QStringLiteral("Normal"), QStringLiteral("Urgente")},
                            {QStringLiteral("0"), QStringLiteral("1")});
    rdgPrioridade->SetColumns(2);
    rdgPrioridade->SetItemIndex(0);

    grpObservacao = new QGroupBox(QStringLiteral("Observação"), this);
    edtObservacao = new QPlainTextEdit(grpObservacao);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    auto* obs = new QVBoxLayout(grpObservacao);
    obs->addWidget(edtObservacao);

    ClientLayout()->addWidget(pnlPropriedade);
    ClientLayout()->addWidget(rdgPrioridade);
    ClientLayout()->addWidget(grpObservacao, 1);
    resize(420, 300);

    erp::ui::connectHandler(btnSolicitar, &QToolButton::clicked, this,
                            &TF_OrdemCompraDetalhePrioridadeMonitoramento::btnSolicitarClick);
    // QComboBox emits activated only for a user's choice, so setting the key in FormShow does not
    // come through here; FormShow places the row itself.
    erp::ui::connectHandler(cmbPropriedade, &QComboBox::activated, this, [this] { cmbPropriedadeChange(); });
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormCreate() {
    TF_Single_Form5::FormCreate();
    // Reset only when the form is created, unlike vConfirmaSolicitacao, so a value set before
    // showing is kept.
    vNovaSolicitacao = false;
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormShow() {
    TF_Single_Form5::FormShow();
    vConfirmaSolicitacao = false;
    OrganizaBotoesBarra(ToolBar1);
    edtObservacao->clear();
    // Closed and opened again so that a reused form lists the current properties and not those of
    // its last showing.
    Q_Propriedade.Close();
    Q_Propriedade.Open();
    Q_Propriedade.First();
    // Selects the first property to match the query's current row; with no rows the combo box gets
    // a null key.
    cmbPropriedade->SetKeyValue(
        Q_Propriedade.IsEmpty() ? QVariant()
                                : Q_Propriedade.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->Value());
    // With a single property there is nothing to choose: the panel stays hidden and that property
    // is already selected.
    pnlPropriedade->setVisible(Q_Propriedade.RecordCount() > 1);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::cmbPropriedadeChange() {
    // The caller reads the current row of the list, which follows the choice.
    const QVariant chave = cmbPropriedade->KeyValue();
    if (!chave.isNull()) Q_Propriedade.Locate(QStringLiteral("ID_PROPRIEDADE_RURAL"), chave);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::btnSolicitarClick() {
    // Set before Close, so the flag is in place when the caller resumes.
    vConfirmaSolicitacao = true;
    Close();
}
