#pragma once
// Base of the single dialogs: the exit button, Esc, and Enter moving on from control to control.
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "forms/C_Global_Form5.h"

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    void FormKeyPress(int& Key);
    void B_SairClick();
    void Sair1Click();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy();
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
};
