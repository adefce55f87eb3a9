/*
 * Collects a request to copy one bank's field map to another and hands it to CopiaMapa, which gets
 * the session, the request and a yes/no question it can call. The source bank is fixed at
 * construction; the user picks the target by code or search and ticks which of the two map kinds
 * to copy. Leaving the code field or choosing from the search refreshes the target's name. The
 * result's flags go back to the check boxes, and a refusal shows its message and moves the focus.
 */
#include "payment_modalities/bank_register/U_BancoCopiaConfigBoleto.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "forms/BrowseEditRules.h"
#include "forms/EnterKeyRules.h"
#include "forms/FormParts.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "payment_modalities/field_map/MapaBoleto.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"

using erp::ui::connectHandler;
namespace pm = erp::payment_modalities;

TF_BancoCopiaConfigBoleto::TF_BancoCopiaConfigBoleto(QWidget* parent, int bancoOrigem,
                                                     const QString& nomeBancoOrigem)
    : erp::ui::TForm(parent), m_origem(bancoOrigem) {
    setObjectName(QStringLiteral("F_BancoCopiaConfigBoleto"));
    SetCaption(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    SetKeyPreview(true);

    // The lambda is called on the spot, so rotulo is the finished label and not a function. The
    // null name leaves it without an object name.
    auto* rotulo = [](QWidget* pai, const QString& texto, const char* nome) {
        auto* l = new QLabel(texto, pai);
        if (nome) l->setObjectName(QString::fromLatin1(nome));
        return l;
    }(this, QStringLiteral("Banco Origem"), nullptr);
    L_BancoOrigem = new QLabel(QString::number(bancoOrigem), this);
    L_BancoOrigem->setObjectName(QStringLiteral("L_BancoOrigem"));
    L_NomeBancoOrigem = new QLabel(nomeBancoOrigem, this);
    L_NomeBancoOrigem->setObjectName(QStringLiteral("L_NomeBancoOrigem"));
    CheckBox1 = new QCheckBox(QStringLiteral("Código de Barras"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Linha Digitável"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    auto* destino = new QLabel(QStringLiteral("Banco Destino"), this);
    NumEdit1 = new TNumEdit(this);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->SetDecimals(0);
    NumEdit1->setFixedWidth(80);
    // The form watches the edit's events itself: eventFilter turns a focus loss into the name
    // look-up and F3 into the search.
    NumEdit1->installEventFilter(this);
    b_banco = new QToolButton(this);
    b_banco->setObjectName(QStringLiteral("b_banco"));
    b_banco->setText(QStringLiteral("..."));
    b_banco->setToolTip(QStringLiteral("Pesquisa Banco"));
    Label36 = new QLabel(this);
    Label36->setObjectName(QStringLiteral("Label36"));

    auto* grade = new QGridLayout;
    grade->addWidget(rotulo, 0, 0);
    grade->addWidget(L_BancoOrigem, 0, 1);
    grade->addWidget(L_NomeBancoOrigem, 0, 2, 1, 2);
    grade->addWidget(CheckBox1, 1, 1, 1, 2);
    grade->addWidget(CheckBox2, 2, 1, 1, 2);
    grade->addWidget(destino, 3, 0);
    grade->addWidget(NumEdit1, 3, 1);
    grade->addWidget(b_banco, 3, 2);
    grade->addWidget(Label36, 3, 3);
    grade->setColumnStretch(3, 1);

    B_Ok = new QToolButton(this);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Ok->setText(QStringLiteral("&Ok"));
    B_Cancel = new QToolButton(this);
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    B_Cancel->setText(QStringLiteral("&Cancela"));
    for (auto* b : {B_Ok, B_Cancel})
        b->setFixedSize(erp::forms::kBarButtonSize);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(B_Ok);
    botoes->addWidget(B_Cancel);

    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(grade);
    tudo->addStretch(1);
    tudo->addLayout(botoes);
    resize(480, 190);

    connectHandler(b_banco, &QToolButton::clicked, this, &TF_BancoCopiaConfigBoleto::b_bancoClick);
    connectHandler(B_Ok, &QToolButton::clicked, this, &TF_BancoCopiaConfigBoleto::B_OkClick);
    connectHandler(B_Cancel, &QToolButton::clicked, this, &TF_BancoCopiaConfigBoleto::B_CancelClick);
}

void TF_BancoCopiaConfigBoleto::FormShow() {
    CheckBox1->setFocus();
}

void TF_BancoCopiaConfigBoleto::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    erp::forms::handleEnterKey(this, erp::forms::EnterBase::SingleForm5, key);
}

bool TF_BancoCopiaConfigBoleto::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NumEdit1) {
        // The focus event is only observed and still goes on to the edit, which needs it for its
        // own handling. F3 returns true and stops there, so the edit never receives that key.
        if (event->type() == QEvent::FocusOut) NumEdit1Exit();
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            b_banco->click();
            return true;
        }
    }
    return erp::ui::TForm::eventFilter(watched, event);
}

void TF_BancoCopiaConfigBoleto::b_bancoClick() {
    NumEdit1->setFocus();
    if (!F_PesquisaGlobal5) return;
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT Nome \"Nome\", codigo_banco \"CÓDIGO\" FROM TORQA_FIN.Banco"), 2, 1, 1,
        pgWordSearch);
    if (escolhido.isNull()) return;
    NumEdit1->SetValue(escolhido.toDouble());
    // Setting the value from code causes no focus loss, so the name look-up is called directly.
    NumEdit1Exit();
}

void TF_BancoCopiaConfigBoleto::NumEdit1Exit() {
    // Zero, which is also what clears the label, skips the query. The cast to qint64 keeps large
    // codes in plain digits: 1234567 as a double would be formatted as "1.23457e+06" and match no
    // bank.
    const double banco = NumEdit1->Value();
    Label36->setText(banco != 0
                         ? BuscaValorCampo(QStringLiteral("TORQA_FIN.Banco"), QStringLiteral("Nome"),
                                           QStringLiteral("codigo_banco"), {}, QString::number(qint64(banco)))
                               .toString()
                         : QString());
}

void TF_BancoCopiaConfigBoleto::B_OkClick() {
    pm::PedidoCopia pedido;
    pedido.origem = m_origem;
    const QString texto = NumEdit1->text().trimmed();
    // An empty field is sent as a null target, which keeps "nothing typed" apart from a typed 0;
    // Value() alone is just a number.
    pedido.destino = texto.isEmpty() ? QVariant() : QVariant(qint64(NumEdit1->Value()));
    pedido.codigoBarras = CheckBox1->isChecked();
    pedido.linhaDigitavel = CheckBox2->isChecked();
    const erp::forms::Direitos direitos = erp::forms::LeDireitos();
    // The rights are stored as prohibitions and the request expects permissions, hence the
    // negation. They are read at each click, so the request carries what LeDireitos returns at
    // that moment.
    pedido.podeIncluir = !direitos.NO_Insert;
    pedido.podeExcluir = !direitos.NO_Delete;
    // Passed as a callback so that CopiaMapa can ask in the middle of its work without knowing
    // about dialogs. Only Yes counts as agreement; closing the box or answering No gives false.
    const auto pergunta = [](const QString& texto) {
        return erp::ui::dialogs().MessageDlg(texto, erp::ui::MsgDlgType::Confirmation,
                                             erp::ui::MsgDlgButtons::YesNo) == erp::ui::DialogResult::Yes;
    };
    const auto r = pm::CopiaMapa(*erp::db::Session::defaultSession(), pedido, pergunta);
    // Done before the refusal test, so the boxes show the flags CopiaMapa settled on whether it
    // copied or refused.
    CheckBox1->setChecked(r.codigoBarras);
    CheckBox2->setChecked(r.linhaDigitavel);
    // A refusal with an empty message shows no box but still ends here, so "Copia Efetuada!"
    // appears only when there was no refusal.
    if (r.recusa) {
        if (!r.recusa->mensagem.isEmpty())
            erp::ui::dialogs().MessageDlg(r.recusa->mensagem, erp::ui::MsgDlgType::Error,
                                          erp::ui::MsgDlgButtons::Ok);
        // A focus name of "CheckBox1" goes to that box, another non-empty name goes to the target
        // code, and an empty one leaves the focus alone. A new focus name in CopiaMapa needs its
        // own branch here, or it will land on NumEdit1.
        if (r.recusa->foco == QStringLiteral("CheckBox1"))
            CheckBox1->setFocus();
        else if (!r.recusa->foco.isEmpty())
            NumEdit1->setFocus();
        return;
    }
    // The form is not closed after a copy, so the same source can be copied to a further bank;
    // B_Cancel closes it.
    erp::ui::dialogs().MessageDlg(QStringLiteral("Copia Efetuada!"), erp::ui::MsgDlgType::Information,
                                  erp::ui::MsgDlgButtons::Ok);
}

void TF_BancoCopiaConfigBoleto::B_CancelClick() {
    Close();
}
