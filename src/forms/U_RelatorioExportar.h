#pragma once
// The export dialog: the user names a file and chooses Excel or PDF; the export routines of the print
// base do the work.
#include <QPointer>

#include "forms/C_Consult_Form5.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace erp::db {
class DataSet;
}
namespace erp::report {
class Report;
}

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* caminho;
    QToolButton* b_arquivo;
    QComboBox* cxComboFormaExportar;

    erp::db::DataSet* Q_Registro = nullptr;
    erp::report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void b_arquivoClick();
    void B_LocalizaClick();

protected:
    void FormCreate() override;
    void FormShow() override;
};

constinit inline QPointer<TF_RelatorioExportar> F_RelatorioExportar;
