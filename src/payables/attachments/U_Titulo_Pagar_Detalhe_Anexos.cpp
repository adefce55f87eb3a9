/*
 * Builds and drives the form that edits one attachment row. LigaAnexos has to run before the form
 * is shown or a file is picked, because it creates the fields, binds them to the page's
 * DS_TituloPagarAnexos and keeps the page pointer. Picking a file then splits the choice in two:
 * the full path stays on the form in arquivoAnexado, and only the base name goes into the row.
 */
#include "payables/attachments/U_Titulo_Pagar_Detalhe_Anexos.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "forms/EditorSupport.h"
#include "forms/FormParts.h"
#include "forms/ScreenKit.h"
#include "payables/attachments/AnexoRegras.h"
#include "payables/attachments/PaginaAnexos.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbMemo.h"

using erp::forms::named;

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(QWidget* parent) : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    SetCaption(QStringLiteral("Título Pagar Detalhe Anexos"));
    resize(560, 300);
}

// The controls are made here and not in the constructor because they need the page's data source,
// so the page must outlive its use by this form.
void TF_Titulo_Pagar_Detalhe_Anexos::LigaAnexos(erp::payables::PaginaAnexos* anexos) {
    m_anexos = anexos;
    erp::db::DataSource* ds = &anexos->DS_TituloPagarAnexos;
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    edtArquivo = erp::forms::fieldEdit(corpo, "edtArquivo", ds, "NOME_ARQUIVO");
    // The name changes only through B_AnexoClick, which keeps it in step with arquivoAnexado;
    // typing here would break that pairing.
    edtArquivo->SetReadOnly(true);
    erp::forms::setBoldNavy(edtArquivo);
    B_Anexo = erp::forms::searchButton(corpo, "B_Anexo");
    B_Anexo->setToolTip(QStringLiteral("Escolhe o arquivo"));
    edtDescricao = erp::forms::fieldMemo(corpo, "edtDescricao", ds, "DESCRICAO");
    edtDescricao->SetMaxLength(250);
    g->addWidget(erp::forms::label(corpo, "Arquivo"), 0, 0);
    g->addWidget(edtArquivo, 0, 1);
    g->addWidget(B_Anexo, 0, 2);
    g->addWidget(erp::forms::label(corpo, "Descrição"), 1, 0);
    g->addWidget(edtDescricao, 1, 1, 1, 2);
    g->setRowStretch(1, 1);
    ClientLayout()->addWidget(corpo, 1);
    erp::ui::connectHandler(B_Anexo, &QToolButton::clicked, this, [this] { B_AnexoClick(); });
    erp::forms::searchKey(edtArquivo, B_Anexo);
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow() {
    // Each show starts without a path, so a file chosen in an earlier edit is not taken for this
    // row's.
    arquivoAnexado.clear();
    FirstTabField = edtArquivo;
    TF_DetailGrid5::FormShow();
    edtArquivo->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick() {
    QString caminho;
    // Cancelling, or an empty path, leaves both the row and any earlier choice untouched.
    if (!erp::ui::dialogs().OpenFile(QString(), QStringLiteral("*.*"), caminho) || caminho.isEmpty()) return;
    arquivoAnexado = caminho;
    edtDescricao->setFocus();
    erp::db::Query& q = m_anexos->Q_TituloPagarAnexos;
    // A field can be assigned only while its row is being inserted or edited, so a row merely
    // being viewed is put into edit first.
    if (!erp::forms::editando(q)) q.Edit();
    // Stored as a plain base name: never a folder, never "..".
    q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->SetValue(erp::payables::nomeArquivoGuardado(caminho));
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick() {
    edtArquivo->setFocus();
    TF_DetailGrid5::B_NovoClick();
}
