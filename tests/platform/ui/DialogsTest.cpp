/*
 * Checks the scripted dialog service that stands in for a user, and the real Qt dialogs. A
 * ScopedDialogs makes its script the service that dialogs() returns and puts the previous one back
 * when it ends; meanwhile calls use up the queued answers and are recorded. The GuiDialogs tests
 * open real message boxes, which block, so a timer set beforehand does the clicking. The file
 * chooser's loop is driven through two callbacks instead, one that answers and one that collects
 * the refusals.
 */
#include "platform/ui/GuiDialogs.h"
#include "platform/ui/InterfaceLanguage.h"
#include "platform/ui/LangDispatcher.h"
#include "support/ErpTestDatabase.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace erp::ui;
using erp::test::ScopedDialogs;
using erp::test::ScriptedDialogs;

TEST(ScriptedDialogs, AnswersConfirmationsInOrderAndRecordsEveryText) {
    ScopedDialogs scripted;
    // Four answers for four questions: Yes and No go to the two confirmations, the text to
    // InputQuery and the cancel to SaveFile. ShowMessage, the OK-only box and ShellOpen take none.
    scripted->answer(DialogResult::Yes).answer(DialogResult::No).answerText("motivo").answerCancel();

    Dialogs& service = dialogs();
    EXPECT_EQ(service.MessageDlg("Confirma?", MsgDlgType::Confirmation, MsgDlgButtons::YesNo),
              DialogResult::Yes);
    service.ShowMessage("Registro gravado.");
    // An OK-only box needs no answer and leaves the script alone.
    EXPECT_EQ(service.MessageDlg("Atenção\rlinha 2", MsgDlgType::Warning, MsgDlgButtons::Ok),
              DialogResult::Ok);
    EXPECT_EQ(service.MessageDlg("Dados alterados. Deseja gravar o registro?", MsgDlgType::Confirmation,
                                 MsgDlgButtons::YesNoCancel),
              DialogResult::No);
    QString reason = "antes";
    // Accepting replaces the text passed in, so "antes" becomes "motivo".
    EXPECT_TRUE(service.InputQuery("Justificativa", "Informe o motivo", reason, false));
    EXPECT_EQ(reason, "motivo");
    QString path = "/tmp/x.xlsx";
    // A cancel returns false and leaves the caller's path as it was.
    EXPECT_FALSE(service.SaveFile("Exportar", "Planilhas (*.xlsx)", path));
    EXPECT_EQ(path, "/tmp/x.xlsx");
    EXPECT_TRUE(service.ShellOpen("/tmp/ORDEM_COMPRA.PDF"));

    // Calls that needed no answer are recorded too. What counts as the text depends on the call:
    // the prompt for InputQuery, the filter for SaveFile, the path for ShellOpen.
    EXPECT_EQ(scripted->texts(),
              (QStringList{"Confirma?", "Registro gravado.", "Atenção\rlinha 2",
                           "Dados alterados. Deseja gravar o registro?", "Informe o motivo",
                           "Planilhas (*.xlsx)", "/tmp/ORDEM_COMPRA.PDF"}));
    const auto& calls = scripted->calls();
    // calls() runs in the same order as texts(), so index 2 is the warning and index 4 the input.
    EXPECT_EQ(calls[2].type, MsgDlgType::Warning);
    EXPECT_EQ(calls[3].buttons, MsgDlgButtons::YesNoCancel);
    EXPECT_EQ(calls[4].kind, ScriptedDialogs::Kind::InputQuery);
    EXPECT_EQ(calls[4].caption, "Justificativa");
    EXPECT_EQ(calls[6].kind, ScriptedDialogs::Kind::ShellOpen);
    EXPECT_EQ(scripted->pending(), 0u);
}

TEST(ScriptedDialogs, UnscriptedOrMismatchedConfirmationFailsTheTest) {
    // Used directly, without a ScopedDialogs, so it is not installed as the service.
    ScriptedDialogs scripted;
    DialogResult result{};
    // The macro catches the failure that the script reports and passes only if its message
    // contains the given text. MessageDlg still returns after reporting, and the value must be the
    // declining one: No here, Cancel where the box has that button.
    EXPECT_NONFATAL_FAILURE(
        result = scripted.MessageDlg("Excluir?", MsgDlgType::Confirmation, MsgDlgButtons::YesNo), "Excluir?");
    EXPECT_EQ(result, DialogResult::No);

    // Ok is not a button of a YesNoCancel box, so this answer cannot be used for the question
    // below.
    scripted.answer(DialogResult::Ok);
    EXPECT_NONFATAL_FAILURE(
        result = scripted.MessageDlg("Gravar?", MsgDlgType::Confirmation, MsgDlgButtons::YesNoCancel),
        "does not fit");
    EXPECT_EQ(result, DialogResult::Cancel);

    QString value;
    // The macro accepts exactly one failure, the script's own. The inner EXPECT_FALSE must
    // therefore hold, which shows that an unscripted input counts as cancelled.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(scripted.InputQuery("Senha", "Informe a senha", value, true)),
                            "Informe a senha");
}

TEST(ScriptedDialogs, ScopePutsThePreviousServiceBackAndReportsUnusedAnswers) {
    ScopedDialogs outer;
    {
        // Held by pointer so that the destructor can be run inside the macro below. It is the
        // destructor that reports the unused Yes.
        auto inner = std::make_unique<ScopedDialogs>();
        (*inner)->answer(DialogResult::Yes);
        dialogs().ShowMessage("interno");
        EXPECT_NONFATAL_FAILURE(inner.reset(), "never used");
    }
    dialogs().ShowMessage("externo");
    // "interno" went to the inner script alone, and after its end the outer one received the calls
    // again.
    EXPECT_EQ(outer->texts(), QStringList{"externo"});
}

TEST(GuiDialogs, LineBreaksFromCarriageReturnsOrNewLines) {
    EXPECT_EQ(GuiDialogs::displayText("a\rb"), "a\nb");
    // A carriage return followed by a newline counts as one break, while two carriage returns in
    // the next case give two.
    EXPECT_EQ(GuiDialogs::displayText("a\r\nb\nc"), "a\nb\nc");
    EXPECT_EQ(GuiDialogs::displayText("a\r\rb "), "a\n\nb ");
}

namespace {
// Clicks the button with `caption` (accelerator left out) on the message box that MessageDlg puts up;
// records all captions as shown.
DialogResult clickOnBox(MsgDlgButtons buttons, const QString& caption, QStringList& captions) {
    // MessageDlg does not return until the box closes, so the click is queued first and runs
    // within the box's own event loop. The locals may be captured by reference because this
    // function is still waiting at that time.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Leaves only the lambda when it fails, not the calling test.
        ASSERT_NE(box, nullptr);
        QPushButton* chosen = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            captions << b->text();
            // The recorded caption keeps its accelerator mark, while the comparison ignores it:
            // "&Sim" matches "Sim".
            if (QString(b->text()).remove(QLatin1Char('&')) == caption) chosen = static_cast<QPushButton*>(b);
        }
        if (chosen) {
            chosen->click();
        } else {
            // Reached when no button has the caption, which the "(escape)" case uses on purpose.
            // It also closes the box after a wrong caption, where the test would otherwise hang.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &escape);
        }
    });
    return GuiDialogs().MessageDlg("Pergunta", MsgDlgType::Confirmation, buttons);
}
} // namespace

TEST(GuiDialogs, MessageBoxHasPortugueseButtonsAndMapsTheClickedOne) {
    // The button captions follow the active language, so it has to be set before a box is opened.
    InterfaceLanguage::SetActive(TsiLangDispatcher::Portuguese);
    struct Case {
        MsgDlgButtons buttons;
        QStringList captions;
        QString click;
        DialogResult expected;
    };
    const Case cases[] = {
        {MsgDlgButtons::Ok, {"&OK"}, "OK", DialogResult::Ok},
        {MsgDlgButtons::OkCancel, {"&OK", "&Cancelar"}, "Cancelar", DialogResult::Cancel},
        {MsgDlgButtons::YesNo, {"&Sim", "&Não"}, "Sim", DialogResult::Yes},
        {MsgDlgButtons::YesNo, {"&Sim", "&Não"}, "Não", DialogResult::No},
        {MsgDlgButtons::YesNoCancel, {"&Sim", "&Não", "&Cancelar"}, "Cancelar", DialogResult::Cancel},
        // Escape answers with the last button.
        {MsgDlgButtons::YesNo, {"&Sim", "&Não"}, "(escape)", DialogResult::No},
    };
    for (const Case& c : cases) {
        QStringList captions;
        EXPECT_EQ(clickOnBox(c.buttons, c.click, captions), c.expected) << c.click.toStdString();
        // The order of the buttons in a box depends on the platform's style, so both lists are
        // sorted before they are compared.
        captions.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(captions, expected);
    }
}

// The file chooser never hands the database's own files to an export: it says why and asks again.
// The choosers' loop: a file of the database is refused with its message and the chooser asked again in
// that folder; a cancel gives nothing. (Driven through its seam: the real chooser loads its folder
// asynchronously, which made a test through it hang now and then.)
TEST(GuiDialogs, FileChooserRefusesTheDatabasesFiles) {
    erp::test::ErpTestDatabase erp;
    const QString folder = QFileInfo(erp.path()).absolutePath();
    const QString other = folder + "/relatorio.pdf";
    QStringList starts, refusals;
    // What the user picks, in turn: the database, its write-ahead log and at last a file that is
    // free to use, though in the same folder. The names are refused, not the folder.
    QStringList answers{erp.path(), erp.path() + "-wal", other};
    const auto ask = [&](const QString& start) -> std::optional<QString> {
        starts << start;
        // An exhausted list acts as a cancel.
        if (answers.isEmpty()) return std::nullopt;
        return answers.takeFirst();
    };
    const auto refuse = [&](const QString& text) { refusals << text; };

    QString path = folder;
    // The path goes in as the folder to start from and comes out as the chosen file.
    EXPECT_TRUE(GuiDialogs::chooseOutsideTheDatabase(path, ask, refuse));
    EXPECT_EQ(path, other);
    // Asked three times, each time in the folder itself and not at the refused file.
    EXPECT_EQ(starts, (QStringList{folder, folder, folder}));
    ASSERT_EQ(refusals.size(), 2);
    EXPECT_EQ(refusals[0],
              "O arquivo \"" + erp.path() +
                  "\" pertence ao banco de dados e não pode ser usado aqui. Escolha outro nome ou "
                  "outra pasta.");

    // Cancelled after a refusal: nothing chosen, the path untouched.
    answers = {erp.path()};
    refusals.clear();
    path = folder;
    EXPECT_FALSE(GuiDialogs::chooseOutsideTheDatabase(path, ask, refuse));
    EXPECT_EQ(path, folder);
    // The one answer is refused, and the second question then finds the list empty and counts as
    // cancelled.
    EXPECT_EQ(refusals.size(), 1);
}
