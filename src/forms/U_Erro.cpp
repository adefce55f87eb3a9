/*
 * Turns an exception into a modal window for the user. Translate chooses the path by the text of
 * the message: an ordinary error goes to ExibeMensagem, which fetches the wording from the
 * database, while an accounting error goes to ProcessaInconsistencias, which records, lists and
 * then deletes this session's inconsistencies. That second path falls back on the first when
 * nothing was recorded. The raw message stays in sMensagemTecnica, so that the copy command can
 * join it to the text on screen.
 */
#include "forms/U_Erro.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "forms/FormParts.h"
#include "forms/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Handlers.h"

using erp::ui::connectHandler;

namespace {

// The database name given to each query that is created here.
const QString kDataBase = QStringLiteral("Data_Base");

// ExibeMensagem relies on both names in this statement: it binds the parameter as "1" and reads
// the field by the alias mensagem.
const QString kSqlMensagem = QStringLiteral("select torqa.pkg_erro.mensagem_erro(:1) mensagem from dual");
// The pieces join without line breaks, so the leading blanks are what keeps BEGIN apart from the
// call.
const QString kBlocoGrava = QStringLiteral("BEGIN") +
                            QStringLiteral("  TORQA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                            QStringLiteral("END;");
// Only what this session recorded goes: other users' inconsistencies stay for them to see.
const QString kBlocoLimpa =
    QStringLiteral("BEGIN") + QStringLiteral("  TORQA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
    QStringLiteral("  DELETE TORQA_FIS.INCONSISTENCIA_CONTABILIZACAO"
                   " WHERE ID_SESSAO = TORQA_FIS.PKG_INCONSISTENCIA_CONTABIL.id_sessao;") +
    QStringLiteral("END;");

// Runs one PL/SQL block that returns no rows. An exception from the database passes straight to
// the caller.
void executaBloco(const QString& bloco) {
    erp::db::Query q;
    q.DatabaseName = kDataBase;
    q.SQL().Add(bloco);
    q.ExecSQL();
}

} // namespace

// With A shown and B as the raw message, the text is the first heading, A, an empty line, the
// second heading and B, closed by a line break.
QString InformacoesTecnicas(const QString& mensagemExibida, const QString& mensagemTecnica) {
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), mensagemExibida, QString(),
                             QStringLiteral("****** Mensagem Técnica ******"), mensagemTecnica};
    return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

TF_Erro::TF_Erro(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("F_Erro"));
    SetCaption(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    // The form must see keys before the focused child does, or Enter would not reach FormKeyDown
    // while the memo has the focus.
    SetKeyPreview(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    const QColor navy(0, 0, 128);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Text, navy);
    memo.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memo);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setFixedSize(75, 25);
    erp::forms::setBoldNavy(SpeedButton1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = erp::forms::addMenuItem(PopupMenu1, QStringLiteral("Copiarinformaestcnicas1"),
                                                      QStringLiteral("Copiar informações técnicas"));
    Fechar1 = erp::forms::addMenuItem(PopupMenu1, QStringLiteral("Fechar1"), QStringLiteral("Fechar"),
                                      QStringLiteral("Enter"));
    erp::forms::attachPopup(this, this, PopupMenu1);
    // The memo is a widget with a context menu of its own, so it needs the popup attached
    // separately from the form.
    erp::forms::attachPopup(this, Memo1, PopupMenu1);

    auto* topo = new QHBoxLayout;
    topo->addWidget(Image1);
    topo->addStretch();
    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(SpeedButton1);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->addLayout(topo);
    root->addWidget(Memo1, 1);
    root->addLayout(base);

    connectHandler(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);
    connectHandler(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    connectHandler(Copiarinformaestcnicas1, &QAction::triggered, this,
                   &TF_Erro::Copiarinformaestcnicas1Click);
}

// The background: white under a light band behind the icon, framed, since the form has no border.
void TF_Erro::paintEvent(QPaintEvent* event) {
    TForm::paintEvent(event);
    QPainter p(this);
    QLinearGradient band(0, 0, 0, 56);
    band.setColorAt(0, QColor(214, 226, 246));
    band.setColorAt(1, Qt::white);
    p.fillRect(QRect(0, 0, width(), 56), band);
    p.setPen(QColor(0, 0, 128));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle's size, so it is
    // shrunk by one: the 479 by 208 form is framed with a 478 by 207 rectangle.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Return and the keypad's Enter close the form. The key is set to zero to mark it as used up, and
// the menu item is triggered so that key and menu share one path.
void TF_Erro::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    key = 0;
    Fechar1->trigger();
}

// The mark may stand anywhere in the message, but only in capitals: "ctb_online" takes the
// ordinary path.
void TF_Erro::Translate(QObject*, const std::exception& E) {
    const QString mensagem = QString::fromUtf8(E.what());
    if (mensagem.contains(kMarcaContabil, Qt::CaseSensitive))
        ProcessaInconsistencias(mensagem);
    else
        ExibeMensagem(mensagem);
}

void TF_Erro::ExibeMensagem(const QString& mensagem) {
    // Stored before the query runs, so the raw message is kept even if the lookup fails.
    sMensagemTecnica = mensagem;
    erp::db::Query q;
    q.DatabaseName = kDataBase;
    q.SQL().Add(kSqlMensagem);
    q.ParamByName(QStringLiteral("1")).SetAsString(mensagem);
    q.Open();
    Memo1->setPlainText(q.FieldByName(QStringLiteral("mensagem"))->AsString());
    q.Close();
    // Centres the form in the screen area left free by task bars. For a free area of 1920 by 1040
    // at the origin the centre is (959, 519); less the form's own centre (239, 103), the corner
    // lands at (720, 416).
    if (QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
    ShowModal();
}

// Recording comes first: if it fails, the exception leaves at once, with no form created.
void TF_Erro::ProcessaInconsistencias(const QString& mensagem) {
    executaBloco(kBlocoGrava);
    TF_ProcessarContabilizacaoInconsistencia* relatorio = nullptr;
    if (erp::ui::TApplication* app = erp::ui::TApplication::instance()) {
        relatorio = app->CreateForm<TF_ProcessarContabilizacaoInconsistencia>(
            F_ProcessarContabilizacaoInconsistencia);
    } else {
        // Without an application object the steps are done by hand: create the form, set the
        // global pointer, then call AfterConstruction.
        relatorio = new TF_ProcessarContabilizacaoInconsistencia();
        F_ProcessarContabilizacaoInconsistencia = relatorio;
        relatorio->AfterConstruction();
    }
    std::exception_ptr falha;
    try {
        // Closing first makes the query read again, so that the list includes what was recorded
        // just above.
        relatorio->Q_Inconsistencia.Close();
        relatorio->Q_Inconsistencia.Open();
        if (!relatorio->Q_Inconsistencia.IsEmpty())
            relatorio->ShowModal();
        else
            ExibeMensagem(mensagem); // nothing recorded: the user still learns what failed
    } catch (...) {
        // The exception is held back so that the form is deleted and the records are cleared on
        // failure too; it is thrown again at the end.
        falha = std::current_exception();
    }
    // The form goes first, and its query with it, before the rows it listed are deleted.
    delete relatorio;
    executaBloco(kBlocoLimpa);
    if (falha) std::rethrow_exception(falha);
}

// Ends the ShowModal call in ExibeMensagem. The button, the menu item and Enter all arrive here.
void TF_Erro::SpeedButton1Click() {
    SetModalResult(erp::ui::mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    QGuiApplication::clipboard()->setText(InformacoesTecnicas(Memo1->toPlainText(), sMensagemTecnica));
}
