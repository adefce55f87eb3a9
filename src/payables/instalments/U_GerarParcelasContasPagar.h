#pragma once
// "Gerar Parcelas Contas Pagar": the instalments of the title shown in the detail. "&OK" creates them in
// one run; the detail then shows the last one created.
#include <QPointer>

#include "forms/C_Form.h"
#include "payables/detail/TituloDetalheGanchos.h"

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TF_Titulo_Pagar_Detalhe;

class TF_GerarParcelasContasPagar : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasPagar(QWidget* parent = nullptr);
    void LigaDetalhe(TF_Titulo_Pagar_Detalhe* detalhe);

    QString v_numero_titulo;
    double v_new_sequencial = 0;

    QToolButton* B_OK;
    QLineEdit* Edit1;                // Parcelas
    QButtonGroup* AdrockRadioGroup1; // Prazo
    QRadioButton* rbDataFixa;
    QRadioButton* rbDiaFixo;
    QRadioButton* rbProjecao;
    QLabel* lblInicio;
    QDateEdit* cxDateEdit1;
    QLabel* lblDias;
    QLineEdit* Edit2;
    QLabel* lblDiaFixo;
    QSpinBox* edtDiaFixo;
    QLabel* Label7;
    QButtonGroup* cxRadioGroup1; // Origem
    QRadioButton* rbManter;
    QRadioButton* rbPrevisao;
    QWidget* Panel2;
    QLineEdit* EditEmpresaLocal;
    QToolButton* B_Local;
    QLabel* Label10;
    QDateEdit* cxDateEdit2;

    void B_OKClick();
    void Edit1Exit();
    void AdrockRadioGroup1Click();
    void cxRadioGroup1Click();
    void B_LocalClick();
    void EditEmpresaLocalExit();

protected:
    void FormShow() override;

private:
    TF_Titulo_Pagar_Detalhe* m_detalhe = nullptr;
};

namespace erp::payables {

// The detail's "G&erar Parcelas": prepares and shows the dialog, then shows the last instalment.
class AcaoParcelas : public ConteudoAbaTitulo, public AcaoTitulo {
public:
    QWidget* cria(QWidget* pai, db::DataSource& titulo) override;
    void abre(double) override {}
    void aplicaModo(int) override {}
    void executa() override;
    QPointer<TF_GerarParcelasContasPagar> Dialogo;

private:
    TF_Titulo_Pagar_Detalhe* m_detalhe = nullptr;
};

} // namespace erp::payables
