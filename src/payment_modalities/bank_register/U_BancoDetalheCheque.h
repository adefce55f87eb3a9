#pragma once
// The check layout of the register's bank row: the form's size and, on a drawn check, one button per item
// opening the line and column of that item on the first check of a sheet. Everything is written into the
// row as typed and stored when the bank is saved.
#include "forms/C_Form5.h"

class QGroupBox;
class QPushButton;
class QToolButton;
namespace erp::db {
class DataSource;
}
namespace erp::ui {
class DbEdit;
}

class TCF_BancoDetalheChequeValores : public erp::ui::TForm {
    Q_OBJECT
public:
    TCF_BancoDetalheChequeValores(erp::db::DataSource* source, const char* linha, const char* coluna,
                                  const QString& caption, QWidget* parent);

    erp::ui::DbEdit* AdrockDBSpinEdit1;
    erp::ui::DbEdit* AdrockDBSpinEdit2;
    QToolButton* B_Ok;
    QToolButton* B_Cancel;

    void B_OkClick();
    void B_CancelClick();

protected:
    void FormShow() override;
    // Enter passes from the line to the column, as on the register's other forms.
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
};

// One dialog per item of the check, each over its line and column.
class TF_BancoDetalheChequeValores : public TCF_BancoDetalheChequeValores {
public:
    TF_BancoDetalheChequeValores(erp::db::DataSource* source, QWidget* parent);
};
class TF_BancoDetalheChequeExtenso1 : public TCF_BancoDetalheChequeValores {
public:
    TF_BancoDetalheChequeExtenso1(erp::db::DataSource* source, QWidget* parent);
};
class TF_BancoDetalheChequeExtenso2 : public TCF_BancoDetalheChequeValores {
public:
    TF_BancoDetalheChequeExtenso2(erp::db::DataSource* source, QWidget* parent);
};
class TF_BancoDetalheChequeNominal : public TCF_BancoDetalheChequeValores {
public:
    TF_BancoDetalheChequeNominal(erp::db::DataSource* source, QWidget* parent);
};
class TF_BancoDetalheChequeData : public TCF_BancoDetalheChequeValores {
public:
    TF_BancoDetalheChequeData(erp::db::DataSource* source, QWidget* parent);
};
class TF_BancoDetalheChequeAno : public TCF_BancoDetalheChequeValores {
public:
    TF_BancoDetalheChequeAno(erp::db::DataSource* source, QWidget* parent);
};

class TCF_BancoDetalheCheque : public TF_Single_Form5 {
    Q_OBJECT
public:
    TCF_BancoDetalheCheque(erp::db::DataSource* source, QWidget* parent);

    erp::ui::DbEdit* DBEdit1;
    erp::ui::DbEdit* DBEdit2;
    QGroupBox* GroupBox1;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton4;
    QPushButton* SpeedButton5;
    QPushButton* Button1;

protected:
    erp::db::DataSource* m_source;
};

class TF_BancoDetalheCheque : public TCF_BancoDetalheCheque {
    Q_OBJECT
public:
    TF_BancoDetalheCheque(erp::db::DataSource* source, QWidget* parent = nullptr);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Button1Click();

protected:
    void FormShow() override;
    void FormClose(erp::ui::TCloseAction& Action) override;

private:
    template <class D> void abre();
};
