/*
 * Gives report dialogs their buttons, the guard around their handlers, and the ways out to
 * preview, PDF and spreadsheet. The constructor builds the bar and wires only the exit; FormCreate
 * wires view and print, so a click runs through Guarda to the stored event and from there to the
 * form's handler. The export methods take the report or data set from the caller, and two of them
 * share podeGravar for the overwrite question. BotaoClicado is the one flag behind both report
 * buttons, so neither can start while the other is running.
 */
#include "forms/C_Print_Form5.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QTextEdit>
#include <QUrl>

#include "forms/FormParts.h"
#include "forms/U_Preview.h"
#include "forms/U_RelatorioExportar.h"
#include "frame/U_DataModule_Library.h"
#include "platform/core/Format.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/QueryPipeline.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/XlsxExport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/controls/DbGrid.h"

using erp::ui::DialogResult;
using erp::ui::dialogs;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;

namespace {

// What a spreadsheet program makes of a value typed into a cell: a number when the text reads as
// one, else a date when it reads as one, else the text. Only the first `count` fields.
class TypedAsTextPipeline : public erp::report::DataPipeline {
public:
    // A count of zero or less keeps all the fields, and one beyond the end does too, since mid
    // stops at the last name. With five fields and a count of 3, the first three go out.
    TypedAsTextPipeline(erp::db::DataSet* dataSet, int count) : m_rows(dataSet) {
        const QStringList all = m_rows.FieldNames();
        m_fields = count > 0 ? all.mid(0, count) : all;
    }
    void First() override { m_rows.First(); }
    void Next() override { m_rows.Next(); }
    bool Eof() const override { return m_rows.Eof(); }
    QStringList FieldNames() const override { return m_fields; }
    QString DisplayLabel(const QString& field) const override { return m_rows.DisplayLabel(field); }
    QString DisplayText(const QString& field) const override { return text(field); }
    QVariant Value(const QString& field) const override {
        // Null is tested on the value itself, because its text would be an ordinary string and
        // would fill a cell meant to stay empty.
        if (m_rows.Value(field).isNull()) return {};
        const QString t = text(field);
        double number = 0;
        // The number is tried first, so a text that could pass as both number and date becomes a
        // number. "1500" leaves as the double 1500, even from a text field; "abc" fails both
        // conversions and stays text.
        if (erp::core::TryStrToFloat(t, number)) return number;
        try {
            return erp::core::StrToDate(t);
        } catch (const erp::core::EConvertError&) {
            return t;
        }
    }

private:
    // Uses the field's AsString for both display and value, so the two agree; an unknown field
    // gives an empty string.
    QString text(const QString& field) const {
        const erp::db::Field* f = m_rows.dataSet()->FindField(field);
        return f ? f->AsString() : QString();
    }

    erp::report::QueryPipeline m_rows;
    QStringList m_fields;
};

const QString kArquivoExiste =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kExportado = QStringLiteral("Relatório exportado com sucesso");

// The overwrite question; false when the user keeps the file.
bool podeGravar(const QString& caminho) {
    // The question appears only when the file exists, and any answer other than Yes counts as a
    // refusal.
    return !QFile::exists(caminho) || dialogs().MessageDlg(kArquivoExiste, MsgDlgType::Warning,
                                                           MsgDlgButtons::YesNo) == DialogResult::Yes;
}

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    SetCaption(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetKeyPreview(true);

    using erp::forms::addBarButton;
    B_Visualiza = addBarButton(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                               QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = addBarButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                             QStringLiteral("Imprimir o relatório"));
    B_Exportar = addBarButton(ToolBar1, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                              QStringLiteral("Exportar"));
    // B_Exportar and B_Envia start hidden and get no handler here; a form that offers them has to
    // show and connect them itself.
    B_Exportar->hide();
    B_Envia = addBarButton(ToolBar1, QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                           QStringLiteral("Enviar E-mail"));
    B_Envia->hide();
    B_Sair = addBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                          QStringLiteral("Fechar a janela"));
    for (QToolButton* b : {B_Visualiza, B_Imprime, B_Exportar, B_Envia, B_Sair})
        erp::forms::setBoldNavy(b);

    PrintDialog1 = new QPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1->setOption(QAbstractPrintDialog::PrintPageRange, true);

    siLang_F_Print_Form5 = new erp::ui::TsiLang(this);
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    siLang_F_Print_Form5->AddCaption(QStringLiteral("F_Print_Form5"), QStringLiteral("Relatorio"),
                                     QStringLiteral("Reporte"), QStringLiteral("Report"));
    siLang_F_Print_Form5->AddCaption(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                     QStringLiteral("&Ver"), QStringLiteral("&View"));
    siLang_F_Print_Form5->AddCaption(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                     QStringLiteral("&Imprime"), QStringLiteral("&Print"));
    siLang_F_Print_Form5->AddCaption(QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                                     QStringLiteral("&Envia"), QStringLiteral("&Send"));
    siLang_F_Print_Form5->AddCaption(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                     QStringLiteral("&Salir"), QStringLiteral("E&xit"));
    // The dispatcher belongs to the data module, so the form can also be built while there is
    // none.
    if (DataModule_Library)
        siLang_F_Print_Form5->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);

    erp::ui::connectHandler(B_Sair, &QToolButton::clicked, this, &TF_Print_Form5::B_SairClick);
}

void TF_Print_Form5::FormCreate() {
    QCoreApplication::processEvents();
    // The descendant's report handlers run behind the guard from now on.
    EventoVisualizaFilho = [this](QObject*) { B_VisualizaClick(); };
    EventoImprimeFilho = [this](QObject*) { B_ImprimeClick(); };
    // The lambda reads the event member at the moment of the click, so a function assigned to it
    // after FormCreate is the one that runs.
    erp::ui::connectHandler(B_Visualiza, &QToolButton::clicked, this,
                            [this] { Guarda(B_Visualiza, EventoVisualizaFilho); });
    erp::ui::connectHandler(B_Imprime, &QToolButton::clicked, this,
                            [this] { Guarda(B_Imprime, EventoImprimeFilho); });
    BotaoClicado = false;
}

void TF_Print_Form5::Guarda(QToolButton* Botao, const std::function<void(QObject*)>& Evento) {
    // The focused edit hands its value to its field before the report reads it.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    // Tested before libera exists: a second click arriving while a report handles events leaves
    // through Abort without clearing the flag of the run still in progress.
    if (BotaoClicado) erp::ui::Abort();
    BotaoClicado = true;
    // The destructor clears the flag on every way out, exceptions included; otherwise one failed
    // report would leave both buttons blocked.
    struct Libera {
        bool& flag;
        ~Libera() { flag = false; }
    } libera{BotaoClicado};
    // An empty std::function would throw when called, so a button without an event does nothing.
    if (Evento) Evento(Botao);
}

void TF_Print_Form5::FormShow() {}

void TF_Print_Form5::B_VisualizaClick() {}

void TF_Print_Form5::B_ImprimeClick() {}

void TF_Print_Form5::B_SairClick() {
    Close();
}

void TF_Print_Form5::B_ConfiguraClick() {
    PrintDialog1->exec();
}

void TF_Print_Form5::ToolButton6Click() {
    Close();
}

void TF_Print_Form5::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    FormKeyPress(key);
}

// Enter as in the record editors: the next column in a standard data grid, a new line in a memo, the
// next control anywhere else.
void TF_Print_Form5::FormKeyPress(int& Key) {
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter) return;
    QWidget* focused = focusWidget();
    // Key stays as it is here, so the grid or memo still gets its Enter. With no focused widget
    // the casts give null and the code moves on to the next control.
    if (qobject_cast<erp::ui::DbGrid*>(focused) || qobject_cast<QPlainTextEdit*>(focused) ||
        qobject_cast<QTextEdit*>(focused))
        return;
    // Key is a reference handed through by FormKeyDown, so the zero reaches the caller and marks
    // the key as used up.
    Key = 0;
    focusNextChild();
}

void TF_Print_Form5::Preview(QObject*, erp::report::Report& Report) {
    erp::forms::ShowInPreview(Report);
}

// A refused overwrite returns silently. The success message is reached only when print returns, so
// an exception from it passes to the caller without one.
void TF_Print_Form5::exportar_pdf(erp::report::Report& Report, const QString& Caminho) {
    if (!podeGravar(Caminho)) return;
    erp::report::print(Report, erp::report::Device::PDFFile, Caminho);
    dialogs().MessageDlg(kExportado, MsgDlgType::Information, MsgDlgButtons::Ok);
}

// Writes every column with the pipeline's own values, unlike exportar_excel, which retypes them
// from text and can limit the columns. The offer to open the sheet sits inside the try, so a
// failure while opening it is also reported by the handler below.
void TF_Print_Form5::exportar_excel2(erp::db::DataSet* Query, const QString& Caminho) {
    try {
        erp::report::QueryPipeline rows(Query);
        erp::report::XlsxExport::write(rows, Caminho, QStringLiteral("Relatório"));
        if (dialogs().MessageDlg(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                                 MsgDlgType::Confirmation, MsgDlgButtons::YesNo,
                                 QStringLiteral(".:: Processo Concluído ::.")) == DialogResult::Yes)
            AbrePlanilha(Caminho);
    } catch (const erp::core::EAbort&) {
        // Has to stand before the catch-all, which would otherwise turn a silent abort into an
        // error message. Other exceptions end in that message, and the caller gets no sign of
        // them.
        throw;
    } catch (...) {
        dialogs().MessageDlg(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o "
                                            "programa: Office ou OpenOffice."),
                             MsgDlgType::Information, MsgDlgButtons::Ok);
    }
}

void TF_Print_Form5::exportar_excel(erp::db::DataSet* Query, const QString& Caminho, int NumeroColunas) {
    if (!podeGravar(Caminho)) return;
    {
        // The inner block ends the wait cursor before the success message opens, and also when
        // write throws. NumeroColunas of zero or less exports every column.
        erp::forms::WaitCursor ampulheta;
        TypedAsTextPipeline rows(Query, NumeroColunas);
        erp::report::XlsxExport::write(rows, Caminho);
    }
    dialogs().MessageDlg(kExportado, MsgDlgType::Information, MsgDlgButtons::Ok);
}

void TF_Print_Form5::exportar_relatorio(erp::db::DataSet* Query, erp::report::Report* Report,
                                        int NumeroColunas) {
    // A QPointer turns null by itself if the dialog is destroyed while it is open, so the delete
    // in Libera then does nothing instead of freeing it twice.
    QPointer<TF_RelatorioExportar> form;
    if (auto* app = erp::ui::TApplication::instance())
        form = app->CreateForm<TF_RelatorioExportar>(F_RelatorioExportar);
    else
        F_RelatorioExportar = form = new TF_RelatorioExportar;
    // Runs before the three inputs below are set, so nothing it triggers can count on them yet;
    // they must all be in place before ShowModal.
    form->AfterConstruction();
    struct Libera {
        QPointer<TF_RelatorioExportar>& form;
        ~Libera() { delete form.data(); }
    } libera{form};
    // The data set and the report are handed over as plain pointers, so both must live until
    // ShowModal returns.
    form->Q_Registro = Query;
    form->ppRelatorio = Report;
    form->NumeroTotalColunas = NumeroColunas;
    form->ShowModal();
}

// There is no spreadsheet program to drive here: the desktop opens the file with the program it
// associates with it.
void TF_Print_Form5::AbrePlanilha(const QString& Arquivo) {
    const QString caminho = QDir::fromNativeSeparators(QFileInfo(Arquivo).absoluteFilePath());
    // The warning below appears only when ShellOpen reports failure.
    if (dialogs().ShellOpen(QUrl::fromLocalFile(caminho).toString())) return;
    dialogs().MessageDlg(
        QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se "
                       "algum destes softwares estão instalado!"),
        MsgDlgType::Warning, MsgDlgButtons::Ok, QStringLiteral(".:: Advertência ::."));
}
