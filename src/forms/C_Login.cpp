/*
 * Lays out the user and password dialog and tries the typed account on a connection of its own.
 * ConectaLogin takes the server from aliasServer, rebuilds the parameters of Database_Login and
 * opens it, so the "Data_Base" connection is only read, not touched.
 */
#include "forms/C_Login.h"

#include <QGridLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>

#include "forms/FormParts.h"

namespace {

// Where "Data_Base" connects: its own setting, or the server of the session handed to it.
QString aliasServer() {
    erp::db::Database* alias = erp::db::Database::FindByAlias(QStringLiteral("Data_Base"));
    if (!alias) return {};
    QString server = alias->Param(QStringLiteral("SERVER NAME"));
    // The alias's own setting wins; the session is asked only when that is empty and the alias is
    // connected. With neither, the name stays empty.
    if (server.isEmpty() && alias->Connected()) server = alias->session().serverName();
    return server;
}

} // namespace

TCF_Login::TCF_Login(QWidget* parent)
    : erp::ui::TForm(parent), Database_Login(QStringLiteral("Database_Login")) {
    setObjectName(QStringLiteral("CF_Login"));
    SetCaption(QStringLiteral("CF_Login"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(erp::forms::kBarButtonSize.height());
    B_Ok = erp::forms::addBarButton(ToolBar1, QStringLiteral("B_Ok"), QStringLiteral("&OK"));
    B_Cancel = erp::forms::addBarButton(ToolBar1, QStringLiteral("B_Cancel"), QStringLiteral("&Cancel"));
    root->addWidget(ToolBar1);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(8, 8, 8, 8);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
    Label1 = new QLabel(QStringLiteral("Digite o nome e a Senha do Usuário"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Usuário"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("Senha"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    // textEdited fires for the user's edits but not for setText, so the correction below does not
    // call this handler again.
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString lower = text.toLower();
        if (lower == text) return;
        // setText moves the cursor to the end, so its place is saved first: typing X between "ab"
        // and "cd" gives "abxcd" with the cursor still at 3.
        const int cursor = Edit2->cursorPosition();
        Edit2->setText(lower);
        Edit2->setCursorPosition(cursor);
    });
    Label2->setBuddy(Edit1);
    Label3->setBuddy(Edit2);

    grid->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(Label1, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(Edit1, 1, 2);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(Edit2, 2, 2);
    root->addLayout(grid, 1);
    resize(383, 143 + ToolBar1->height());
}

bool TCF_Login::ConectaLogin() {
    // Closed and emptied first, so that neither an earlier successful attempt nor its parameters
    // can count for the account typed now.
    Database_Login.Close();
    Database_Login.Params().clear();
    Database_Login.Params() << QStringLiteral("SERVER NAME=") + aliasServer()
                            << QStringLiteral("USER NAME=") + Edit1->text()
                            << QStringLiteral("PASSWORD=") + Edit2->text();
    try {
        Database_Login.Open();
    } catch (const std::exception&) {
        // A wrong password, an unknown user, an unreachable server: all only "not connected".
    }
    // The answer comes from the connection's state, since the handler above drops the exception.
    return Database_Login.Connected();
}
