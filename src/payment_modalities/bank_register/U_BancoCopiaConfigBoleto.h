#pragma once
// Copies the bar-code field map of the bank register's current bank onto another bank, by type.
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include "forms/NumEdit.h"
#include "platform/ui/Form.h"

class TF_BancoCopiaConfigBoleto : public erp::ui::TForm {
    Q_OBJECT
public:
    TF_BancoCopiaConfigBoleto(QWidget* parent, int bancoOrigem, const QString& nomeBancoOrigem);

    QLabel* L_BancoOrigem;
    QLabel* L_NomeBancoOrigem;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    TNumEdit* NumEdit1;
    QToolButton* b_banco;
    QLabel* Label36;
    QToolButton* B_Ok;
    QToolButton* B_Cancel;

    void b_bancoClick();
    void NumEdit1Exit();
    void B_OkClick();
    void B_CancelClick();

protected:
    void FormShow() override;
    // Enter passes to the next control, as on the register's other forms.
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_origem = 0;
};
