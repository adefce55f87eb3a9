#pragma once
// The editor of one instalment of a settlement ("Itens do Acerto Forma de Pagamento") over the settlement
// editor's instalment row: the payment form gives the due date and the commitment, the percentage the
// value; the commitment is checked as typed. TCF_DetalheAcertoFormaPagamento builds the controls.
#include "forms/C_DetailGrid5.h"
#include "platform/db/Query.h"

class QLabel;
class QToolButton;
class TF_AcertoDetalhe;

namespace erp::ui {
class DbDateEdit;
class DbEdit;
class DbLookupCombo;
} // namespace erp::ui

class TCF_DetalheAcertoFormaPagamento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TCF_DetalheAcertoFormaPagamento(erp::db::DataSource* source, QWidget* parent);

    erp::db::Query Q_EspecieTitulo;
    erp::db::DataSource DS_EspecieTitulo;

    erp::ui::DbEdit* DBEdit1; // payment form
    QToolButton* SpeedButton12;
    erp::ui::DbEdit* DBEditFormaPagamento;
    erp::ui::DbLookupCombo* DBLookupComboBox1; // title species
    erp::ui::DbEdit* DBEditData;               // due date
    erp::ui::DbEdit* DBEdit3;                  // percentage
    erp::ui::DbEdit* DBEdit4;                  // value
    QLabel* LabelEmpenho;
    erp::ui::DbEdit* DBEdit2; // commitment
    QToolButton* SpeedButton1;
    erp::ui::DbEdit* DBEditEmpenho;
};

class TF_AcertoDetalheItem : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
public:
    explicit TF_AcertoDetalheItem(TF_AcertoDetalhe& detalhe, QWidget* parent = nullptr);

    int plano_contas_unificado = 0;

    void DBEdit1Exit();
    void SpeedButton12Click();
    void DBEdit3Exit();
    void DBEdit2Exit();
    void SpeedButton1Click();
    static double Redonda(int casas, double VR);

protected:
    void FormShow() override;

private:
    erp::db::Field* campo(const char* nome) const;
    void travaVencimento(bool trava);

    TF_AcertoDetalhe& m_detalhe;
};
