#pragma once
// The bank detail: the list's current bank edited in place (code, name, web page, default account), its
// bar-code field map with the map-row editor and the copy, the check layout and the slip procedure.
#include "forms/C_DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QTabWidget;
class QToolButton;
namespace erp::ui {
class DbEdit;
class DbGrid;
class DbText;
} // namespace erp::ui
class TF_BancoConfigBoleto;

class TCF_BancoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The controls bind to `source`, the list's data source.
    explicit TCF_BancoDetalhe(erp::db::DataSource* source, QWidget* parent = nullptr);

    erp::ui::DbEdit* DBEdit1;
    erp::ui::DbEdit* DBEdit2;
    erp::ui::DbEdit* DBEdit3;
    erp::ui::DbEdit* DBEdit4;
    QToolButton* b_conta;
    erp::ui::DbText* DBText3;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    erp::ui::DbGrid* DBGrid1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton6;
    QWidget* TabSheet2;
    QToolButton* B_Cheque;
    QToolButton* B_Boleto;

    erp::db::Query Q_Config_Boleto;
    erp::db::DataSource DS_Config_Boleto;
    erp::db::UpdateSQL Upd_Config_Boleto;

protected:
    erp::db::DataSource* m_source;
};

class TF_BancoDetalhe : public TCF_BancoDetalhe {
    Q_OBJECT
public:
    TF_BancoDetalhe(erp::db::DataSource* source, QWidget* parent = nullptr);
    ~TF_BancoDetalhe() override;

    TF_BancoConfigBoleto* F_BancoConfigBoleto = nullptr;

    void b_contaClick();
    void DBEdit4Exit();
    void B_GravaClick() override;
    void B_BoletoClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void Q_Config_BoletoAfterInsert(erp::db::DataSet& DataSet);
    // Reads the open bank's map again (the map-row editor calls it when it closes).
    void ReabreConfigBoleto();

protected:
    void FormShow() override;

private:
    // A pending change of the bank is saved and the bank stays in edit.
    void gravaBancoPendente();
};
