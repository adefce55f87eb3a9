#pragma once
// Editor of one row of a bank's bar-code field map, over the bank detail's Q_Config_Boleto: the order, the
// modality-row column that receives the run of characters (offered from the row's real columns), the
// caption, position, length and whether it maps the bar code or the typeable line.
#include "forms/C_DetailGrid5.h"
#include "payment_modalities/field_map/MapaBoleto.h"

class QToolButton;
namespace erp::db {
class DataSource;
}
namespace erp::ui {
class DbEdit;
class DbRadioGroup;
} // namespace erp::ui
class TF_BancoDetalhe;

class TF_BancoConfigBoleto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_BancoConfigBoleto(TF_BancoDetalhe* detalhe, erp::db::DataSource* source);

    erp::ui::DbEdit* DBEdit1;
    erp::ui::DbEdit* DBEdit2;
    QToolButton* B_Campo;
    erp::ui::DbEdit* DBEdit3;
    erp::ui::DbEdit* DBEdit4;
    erp::ui::DbEdit* DBEdit5;
    erp::ui::DbRadioGroup* DBRadioGroup1;

    void DBEdit2Exit();
    void B_CampoClick();
    // Before a map row is posted: a column the modality row has, a position from 1 and a length.
    void ConfereLinha(erp::db::DataSet& DataSet);

protected:
    void FormShow() override;
    void FormClose(erp::ui::TCloseAction& Action) override;

private:
    const erp::payment_modalities::ColunasLinha& colunas();

    TF_BancoDetalhe* m_detalhe;
    std::optional<erp::payment_modalities::ColunasLinha> m_colunas;
};
