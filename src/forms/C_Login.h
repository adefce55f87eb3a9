#pragma once
// Layout of the re-authentication dialogs: user name, password, and a database component of its own
// through which a descendant proves the typed account on the server of "Data_Base".
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

class TCF_Login : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TCF_Login(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1; // "Digite o nome e a Senha do Usuário"
    QLabel* Label2; // "Usuário"
    QLabel* Label3; // "Senha"
    QLineEdit* Edit1;
    QLineEdit* Edit2; // what is typed turns into lower case
    QWidget* ToolBar1;
    QToolButton* B_Ok;
    QToolButton* B_Cancel;
    erp::db::Database Database_Login;

    // Connects Database_Login anew under the typed user name and password, every other setting
    // from the alias "Data_Base". A refused login is not an error here: the result tells it.
    bool ConectaLogin();
};
