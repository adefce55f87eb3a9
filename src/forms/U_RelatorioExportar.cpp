/*
 * Asks for a path and a format and lets the print form F_Print_Form5 write the file with the
 * routine for that format. The constructor turns the base's B_Localiza into the save button;
 * FormCreate makes the print form and the destructor frees it. Before a save, the opener must have
 * set Q_Registro for Excel or ppRelatorio for PDF, as this class does not fill them itself.
 */
#include "forms/U_RelatorioExportar.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "forms/C_Print_Form5.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"

using erp::ui::connectHandler;

namespace {
// Combo positions: they must follow the order in which the constructor adds the items, Excel at 0
// and PDF at 1.
constexpr int kExcel = 0;
constexpr int kPdf = 1;
} // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    SetCaption(QStringLiteral("Exportar"));
    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->hide();
    b_imprime->hide();

    auto* grid = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("Caminho"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    caminho = new QLineEdit(this);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setMinimumWidth(320);
    b_arquivo = new QToolButton(this);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setText(QStringLiteral("..."));
    Label2 = new QLabel(QStringLiteral("Formato"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cxComboFormaExportar = new QComboBox(this);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(caminho, 0, 1);
    grid->addWidget(b_arquivo, 0, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(cxComboFormaExportar, 1, 1);
    grid->setColumnStretch(1, 1);
    ClientLayout()->addLayout(grid);
    ClientLayout()->addStretch(1);

    // The save runs the base's step itself, first.
    QObject::disconnect(B_Localiza, &QToolButton::clicked, this, nullptr);
    // Connected after the disconnect above, which would cut this one too. With the base's
    // connection left in place, one click would run the base step twice, since B_LocalizaClick
    // calls it as well.
    connectHandler(B_Localiza, &QToolButton::clicked, this, &TF_RelatorioExportar::B_LocalizaClick);
    connectHandler(b_arquivo, &QToolButton::clicked, this, &TF_RelatorioExportar::b_arquivoClick);
}

TF_RelatorioExportar::~TF_RelatorioExportar() {
    delete F_Print_Form5.data();
}

void TF_RelatorioExportar::FormCreate() {
    TF_Consult_Form5::FormCreate();
    if (auto* app = erp::ui::TApplication::instance()) {
        app->CreateForm<TF_Print_Form5>(F_Print_Form5);
    } else {
        // Without an application object the same steps are done by hand: the global is set first,
        // so that code run by AfterConstruction already finds it.
        F_Print_Form5 = new TF_Print_Form5;
        F_Print_Form5->AfterConstruction();
    }
}

void TF_RelatorioExportar::FormShow() {
    TF_Consult_Form5::FormShow();
    cxComboFormaExportar->setCurrentIndex(kExcel);
}

void TF_RelatorioExportar::b_arquivoClick() {
    QString arquivo = caminho->text();
    // Cancelling leaves the typed path as it was. A name without suffix gets one: "lista" becomes
    // "lista.xlsx", while "lista.csv" stays.
    if (!erp::ui::dialogs().SaveFile(QStringLiteral("Salvar como"),
                                     QStringLiteral("Planilha (*.xlsx);;Todos (*)"), arquivo))
        return;
    // The dialog's default extension.
    if (QFileInfo(arquivo).suffix().isEmpty()) arquivo += QStringLiteral(".xlsx");
    caminho->setText(arquivo);
}

void TF_RelatorioExportar::B_LocalizaClick() {
    TF_Consult_Form5::B_LocalizaClick();
    const QString arquivo = caminho->text();
    if (arquivo.isEmpty()) {
        erp::ui::dialogs().MessageDlg(
            QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
            erp::ui::MsgDlgType::Information, erp::ui::MsgDlgButtons::Ok);
        caminho->setFocus();
        return;
    }
    // Any position other than kPdf goes to Excel, even -1 for no selection.
    if (cxComboFormaExportar->currentIndex() == kPdf) {
        if (ppRelatorio) F_Print_Form5->exportar_pdf(*ppRelatorio, arquivo + QStringLiteral(".pdf"));
    } else {
        F_Print_Form5->exportar_excel2(Q_Registro, arquivo);
    }
}
