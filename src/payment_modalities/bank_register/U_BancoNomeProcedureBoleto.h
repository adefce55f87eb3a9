#pragma once
// The name of the database procedure that prints the bank's slips, typed into the register's bank row.
#include "platform/ui/Form.h"

class QToolButton;
namespace erp::db {
class DataSource;
}
namespace erp::ui {
class DbEdit;
}

class TF_BancoNomeProcedureBoleto : public erp::ui::TForm {
    Q_OBJECT
public:
    TF_BancoNomeProcedureBoleto(erp::db::DataSource* source, QWidget* parent = nullptr);

    erp::ui::DbEdit* DBEdit1;
    QToolButton* B_Ok;
    QToolButton* B_Cancel;

    void B_OkClick();
    void B_CancelClick();

protected:
    // Enter passes to the next control, as on the register's other forms.
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    erp::db::DataSource* m_source;
};
