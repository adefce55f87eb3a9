#pragma once
// Base of the report dialogs: the report's options above a tool bar to preview, print and close. The
// two report buttons are guarded against a second click while their report runs. The base also offers
// its descendants the export routines: a report to PDF, a query to a spreadsheet file, and the opening
// of a spreadsheet with the desktop's program for it.
#include <QPointer>
#include <QToolButton>
#include <functional>

#include "forms/C_Global_Form5.h"

class QPrintDialog;

namespace erp::db {
class DataSet;
}
namespace erp::report {
class Report;
}
namespace erp::ui {
class TsiLang;
}

class TF_Print_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Exportar;
    QToolButton* B_Envia;
    QToolButton* B_Sair;
    QPrintDialog* PrintDialog1;
    erp::ui::TsiLang* siLang_F_Print_Form5;

    // Descendants override these two with their reports; the base runs them behind the guard.
    virtual void B_VisualizaClick();
    virtual void B_ImprimeClick();
    void B_SairClick();
    void B_ConfiguraClick();
    void ToolButton6Click();
    void FormKeyPress(int& Key);

    // Shows `Report` in the viewer F_Preview, created for the call and released afterwards.
    void Preview(QObject* Sender, erp::report::Report& Report);

    // Writes `Report` as a PDF file at `Caminho` (the report tool adds ".pdf" when the name lacks it),
    // after asking whether to overwrite a file already there.
    void exportar_pdf(erp::report::Report& Report, const QString& Caminho);
    // Writes every field of the query to a spreadsheet file, typed by field, and offers to open it.
    // Any failure becomes one message; the file may then be partly written.
    void exportar_excel2(erp::db::DataSet* Query, const QString& Caminho);
    // Writes the first `NumeroColunas` fields (0: all) to a spreadsheet file, each value as a number
    // when its text reads as one, else as a date when it reads as one, else as text.
    void exportar_excel(erp::db::DataSet* Query, const QString& Caminho, int NumeroColunas);
    // Lets the user choose the format and the file in F_RelatorioExportar.
    void exportar_relatorio(erp::db::DataSet* Query, erp::report::Report* Report, int NumeroColunas);

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    // Opens a spreadsheet file with the desktop's program for it; warns when there is none.
    void AbrePlanilha(const QString& Arquivo);
    void Guarda(QToolButton* Botao, const std::function<void(QObject*)>& Evento);

    bool BotaoClicado = false;
    std::function<void(QObject*)> EventoVisualizaFilho;
    std::function<void(QObject*)> EventoImprimeFilho;
};

constinit inline QPointer<TF_Print_Form5> F_Print_Form5;
