/*
 * Edits the name of the slip-printing procedure directly in the current bank row. Ok checks the
 * name, posts the row and puts it back into edit before closing; Cancel just closes. The caller
 * saves earlier bank changes beforehand, so the two saves stay apart.
 */
#include "payment_modalities/bank_register/U_BancoNomeProcedureBoleto.h"

#include <QLabel>
#include <QToolButton>

#include "forms/EditorSupport.h"
#include "forms/EnterKeyRules.h"
#include "forms/FormParts.h"
#include "forms/LayoutBuilder.h"
#include "forms/Recusa.h"
#include "forms/ScreenKit.h"
#include "payment_modalities/field_map/MapaBoleto.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"

using namespace erp::forms;
using namespace erp::forms::layout;
using erp::ui::connectHandler;

TF_BancoNomeProcedureBoleto::TF_BancoNomeProcedureBoleto(erp::db::DataSource* source, QWidget* parent)
    : erp::ui::TForm(parent), m_source(source) {
    setObjectName(QStringLiteral("F_BancoNomeProcedureBoleto"));
    SetCaption(QStringLiteral("Impressão de Boletos"));
    SetKeyPreview(true);
    DBEdit1 = fieldEdit(this, "DBEdit1", source, "PROCEDURE_IMPRIME_BOLETO");
    B_Ok = named(new QToolButton(this), "B_Ok");
    B_Ok->setText(QStringLiteral("&Ok"));
    B_Cancel = named(new QToolButton(this), "B_Cancel");
    B_Cancel->setText(QStringLiteral("&Cancela"));
    for (auto* b : {B_Ok, B_Cancel})
        b->setFixedSize(kBarButtonSize);
    Column{"Nome do procedimento que imprimirá os Boletos", DBEdit1, stretch, Row{stretch, B_Ok, B_Cancel}}
        .attachTo(this);
    resize(420, 130);
    connectHandler(B_Ok, &QToolButton::clicked, this, &TF_BancoNomeProcedureBoleto::B_OkClick);
    connectHandler(B_Cancel, &QToolButton::clicked, this, &TF_BancoNomeProcedureBoleto::B_CancelClick);
}

// The Enter rules of the single forms are asked for by name, since this form derives from TForm
// directly.
void TF_BancoNomeProcedureBoleto::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    handleEnterKey(this, EnterBase::SingleForm5, key);
}

// The name is checked before anything is posted. Post stores the whole bank row, not this field
// alone.
void TF_BancoNomeProcedureBoleto::B_OkClick() {
    namespace pm = erp::payment_modalities;
    // Only a name is kept: whatever prints the slips later calls it, so it may not carry SQL of its own.
    if (!pm::NomeProcedureValido(DBEdit1->text())) recusa(pm::MensagemProcedureInvalida(), DBEdit1);
    erp::db::DataSet* banco = m_source->dataSet();
    // A row has to be in edit before it can be posted, even if the name was not changed.
    if (!editando(*banco)) banco->Edit();
    banco->Post();
    // The bank detail behind this dialog expects the row to stay in edit, as its
    // gravaBancoPendente also leaves it.
    banco->Edit();
    Close();
}

// Closes without a post and leaves the edit state of the row as it is.
void TF_BancoNomeProcedureBoleto::B_CancelClick() {
    Close();
}
