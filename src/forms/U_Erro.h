#pragma once
// The error form: every exception that escapes a handler of the module's forms ends here once the
// host has handed its session over. The user sees the database's text for the raw message; the raw
// message is kept for support. An error of the online accounting lists its inconsistencies instead.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <exception>

#include "platform/ui/Form.h"

// The support text: the message shown and the technical message, five lines.
QString InformacoesTecnicas(const QString& mensagemExibida, const QString& mensagemTecnica);

// The mark of the online accounting's errors (case-sensitive).
inline const QString kMarcaContabil = QStringLiteral("CTB_ONLINE");

class TF_Erro : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    QLabel* Image1;
    QPlainTextEdit* Memo1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;
    QToolButton* SpeedButton1;

    // The handler of unhandled exceptions.
    void Translate(QObject* Sender, const std::exception& E);
    void Translate(const std::exception& E) { Translate(nullptr, E); }

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    QString MensagemTecnica() const { return sMensagemTecnica; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    // The database's text for `mensagem` in the memo, the form shown modally.
    void ExibeMensagem(const QString& mensagem);
    // Records the accounting inconsistencies, lists them, and clears what this session recorded.
    void ProcessaInconsistencias(const QString& mensagem);

    QString sMensagemTecnica;
};

constinit inline QPointer<TF_Erro> F_Erro;
