#pragma once
// Small OK/Cancel prompt whose buttons first end the focused control's edit, so that its value
// reaches its field, then close with OK or Cancel.
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/Form.h"

class TFilter5 : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);

    QWidget* ToolBar1;
    QToolButton* SpeedButton2; // "&OK"
    QToolButton* SpeedButton1; // "&Cancela"

    void SpeedButton2Click();
    void SpeedButton1Click();
    void FormKeyPress(int& Key);

protected:
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    QVBoxLayout* ClientLayout() const { return m_client; }

private:
    QVBoxLayout* m_client;
};
