#pragma once
// Small OK/Cancel prompt. Both buttons close the form; the descendant tells them apart by state of
// its own (its OK handler does its work, then calls the base one).
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/Form.h"

class TFilter : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr);

    QWidget* ToolBar1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;

    void B_OKClick();
    void B_CancelaClick();
    void FormKeyPress(int& Key);

protected:
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    QVBoxLayout* ClientLayout() const { return m_client; }

private:
    QVBoxLayout* m_client;
};
