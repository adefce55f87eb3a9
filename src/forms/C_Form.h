#pragma once
// Older base of the single dialogs: as TF_Single_Form5, but Enter moves on from every control but a
// grid, memos included.
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "forms/C_Global_Form.h"

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* parent = nullptr);
    ~TF_Single_Form() override;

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
