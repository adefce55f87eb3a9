/*
 * Exercises InterfaceLanguage, which picks and installs one of Qt's translation catalogues, and
 * GuiDialogs, whose boxes should then speak that language. The active language belongs to the
 * whole process, so tests that switch it hold a PortugueseAfterwards object. Opening a dialog
 * blocks, so the dialog tests first queue a zero timer whose code inspects the dialog, or types
 * into it, from inside the modal loop. Tests that compare translated texts need Qt's real
 * catalogues on the machine, while the choice of a catalogue is tested with empty files.
 */
#include "platform/ui/InterfaceLanguage.h"

#include "platform/ui/GuiDialogs.h"
#include "platform/ui/LangDispatcher.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace erp::ui;

namespace {

// Plain integers, because the tables below also hold numbers that stand for no language, such as 0
// and 4.
constexpr int kPortuguese = TsiLangDispatcher::Portuguese;
constexpr int kSpanish = TsiLangDispatcher::Spanish;
constexpr int kEnglish = TsiLangDispatcher::English;

// Every test leaves the process in Portuguese, as it starts.
struct PortugueseAfterwards {
    // A destructor also runs when an ASSERT returns early, so a failed test does not pass its
    // language on to the next.
    ~PortugueseAfterwards() { InterfaceLanguage::SetActive(kPortuguese); }
};

// Sorted, because the order of the buttons depends on the platform's layout; expected lists must
// be sorted too. Accelerator marks stay in the texts, as in "&Cancelar". Call it while the window
// is shown, since hidden buttons are left out.
QStringList buttonTexts(const QWidget* window) {
    QStringList texts;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty()) texts << b->text();
    texts.sort();
    return texts;
}

// Runs `look` on the dialog that `open` puts up, then closes that dialog.
void onTheDialog(const std::function<void()>& open, const std::function<void(QDialog*)>& look) {
    bool seen = false;
    // Queued before open() so that it fires inside the dialog's own loop. The captured references
    // hold because open() does not return until the dialog is closed.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test.
        ASSERT_NE(dialog, nullptr);
        seen = true;
        look(dialog);
        // Ends the modal loop, so that open() returns as if the user had cancelled.
        dialog->reject();
    });
    open();
    // Fails if open() came back without a dialog having been looked at.
    EXPECT_TRUE(seen);
}

} // namespace

TEST(InterfaceLanguage, PicksQtsOwnCatalogueForTheLanguage) {
    QTemporaryDir all;
    // Besides the three wanted names, the folder holds other Portuguese variants and catalogues of
    // other Qt modules, which must not be picked.
    for (const char* name : {"qtbase_pt_BR.qm", "qtbase_pt_PT.qm", "qtbase_pt.qm", "qtbase_es.qm",
                             "qtbase_en.qm", "qt_pt_BR.qm", "qtserialport_es.qm"}) {
        QFile file(QDir(all.path()).filePath(QLatin1String(name)));
        // Opening for writing creates an empty file, which is enough because only names and
        // folders are compared.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Without qtbase_pt_BR.qm, the choice must fall on qtbase_pt.qm, not on the variant of another
    // country nor on qt_pt_BR.qm. Spanish has no file here and gets none, rather than another
    // language's.
    QTemporaryDir countryless;
    for (const char* name : {"qtbase_pt_PT.qm", "qt_pt_BR.qm", "qtbase_pt.qm"}) {
        QFile file(QDir(countryless.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir empty;

    struct Case {
        // A reference, since QTemporaryDir cannot be copied; the folders must outlive the table.
        const QTemporaryDir& folder;
        int language;
        QString expected; // file name, empty for none
    };
    const Case cases[] = {
        {all, kPortuguese, "qtbase_pt_BR.qm"},
        {all, kSpanish, "qtbase_es.qm"},
        {all, kEnglish, "qtbase_en.qm"},
        {all, 0, ""},
        {all, 4, ""},
        {countryless, kPortuguese, "qtbase_pt.qm"},
        {countryless, kSpanish, ""},
        {empty, kPortuguese, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const QString chosen = InterfaceLanguage::QtCatalogue(c.language, c.folder.path());
        // The file name of an empty path is empty, so this line also covers the cases that expect
        // no catalogue.
        EXPECT_EQ(QFileInfo(chosen).fileName(), c.expected);
        if (!chosen.isEmpty()) {
            EXPECT_EQ(QFileInfo(chosen).absolutePath(), QDir(c.folder.path()).absolutePath());
        }
    }
}

TEST(InterfaceLanguage, InstallsQtsTranslationsOfTheChosenLanguageInPlaceOfThePrevious) {
    PortugueseAfterwards restore;
    struct Case {
        int language;
        QString catalogue;
        QString save; // Qt's own standard button
        QLocale::Language locale;
    };
    const Case cases[] = {
        {kSpanish, "qtbase_es.qm", "Guardar", QLocale::Spanish},
        {kPortuguese, "qtbase_pt_BR.qm", "Salvar", QLocale::Portuguese},
        {kEnglish, "qtbase_en.qm", "Save", QLocale::English},
    };
    // Each language is installed over the one before it, so a catalogue left behind could show its
    // word for Save in the next round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        InterfaceLanguage::SetActive(c.language);
        EXPECT_EQ(InterfaceLanguage::Active(), c.language);
        // Stops here if the catalogue is not installed, since the button text below depends on it.
        ASSERT_EQ(QFileInfo(InterfaceLanguage::InstalledQtCatalogue()).fileName(), c.catalogue)
            << "Qt's translations (Debian package qt6-translations-l10n) belong in "
            << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
        QDialogButtonBox box(QDialogButtonBox::Save);
        EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), c.save);
        // The default QLocale follows as well, and with it the formatting of numbers and dates
        // that relies on it.
        EXPECT_EQ(QLocale().language(), c.locale);
    }
    // English was the last language of the loop, so it must still be active.
    InterfaceLanguage::SetActive(9);
    EXPECT_EQ(InterfaceLanguage::Active(), kEnglish) << "a language outside 1..3 changes nothing";
}

TEST(InterfaceLanguage, FollowsTheDispatcherEvenWhenItsLanguageDoesNotChange) {
    PortugueseAfterwards restore;
    InterfaceLanguage::SetActive(kEnglish);
    TsiLangDispatcher siLangDispatcher_Main; // starts in Portuguese
    // For the dispatcher this is no change, as it already stands at Portuguese, but the interface
    // is in English and must still be brought in line.
    siLangDispatcher_Main.SetActiveLanguage(kPortuguese);
    EXPECT_EQ(InterfaceLanguage::Active(), kPortuguese);
    EXPECT_TRUE(InterfaceLanguage::InstalledQtCatalogue().endsWith("qtbase_pt_BR.qm"));
    siLangDispatcher_Main.SetActiveLanguage(kSpanish);
    EXPECT_EQ(InterfaceLanguage::Active(), kSpanish);
    // 0 is no language, so Spanish stays.
    siLangDispatcher_Main.SetActiveLanguage(0);
    EXPECT_EQ(InterfaceLanguage::Active(), kSpanish);
}

TEST(GuiDialogs, BoxesPromptsAndFileChoosersSpeakTheInterfaceLanguage) {
    PortugueseAfterwards restore;
    // A name unlike any expected caption, so a box titled with it fails the title checks.
    QCoreApplication::setApplicationName("torqa-host");
    struct Case {
        int language;
        QString question, information;
        // In the sorted order of buttonTexts: "&Aceptar" comes before "&Cancelar" in Spanish,
        // while "&OK" comes after it in Portuguese.
        QStringList yesNoCancel, okCancel;
        QString save; // the file chooser's accept button
    };
    const Case cases[] = {
        {kPortuguese,
         "Confirmação",
         "Informação",
         {"&Cancelar", "&Não", "&Sim"},
         {"&Cancelar", "&OK"},
         "&Salvar"},
        {kSpanish,
         "Confirmación",
         "Información",
         {"&Cancelar", "&No", "&Sí"},
         {"&Aceptar", "&Cancelar"},
         "&Guardar"},
        {kEnglish, "Confirmation", "Information", {"&Cancel", "&No", "&Yes"}, {"&Cancel", "&OK"}, "&Save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        InterfaceLanguage::SetActive(c.language);
        GuiDialogs gui;
        onTheDialog(
            [&] { gui.MessageDlg("Confirma?", MsgDlgType::Confirmation, MsgDlgButtons::YesNoCancel); },
            [&](QDialog* box) {
                EXPECT_EQ(box->windowTitle(), c.question);
                EXPECT_EQ(buttonTexts(box), c.yesNoCancel);
            });
        // A screen's own caption stays as given.
        onTheDialog([&] { gui.MessageDlg("Texto", MsgDlgType::Warning, MsgDlgButtons::Ok, "Atenção"); },
                    [](QDialog* box) { EXPECT_EQ(box->windowTitle(), "Atenção"); });
        // A plain message is captioned by the system, never with the program's name.
        onTheDialog([&] { gui.ShowMessage("Tela ainda não disponível nesta versão."); },
                    [&](QDialog* box) { EXPECT_EQ(box->windowTitle(), c.information); });
        // value lives inside the opening lambda, which is enough because InputQuery returns only
        // after the prompt has been rejected.
        onTheDialog(
            [&] {
                QString value;
                gui.InputQuery("Senha", "Informe a senha", value, true);
            },
            [&](QDialog* prompt) { EXPECT_EQ(buttonTexts(prompt), c.okCancel); });
        onTheDialog(
            [&] {
                QString path = QDir::tempPath();
                gui.SaveFile("Exportar", "Planilhas (*.xlsx)", path);
            },
            [&](QDialog* chooser) {
                // Only looked for among the texts, since the chooser has other buttons too; on
                // failure the full list is printed.
                EXPECT_TRUE(buttonTexts(chooser).contains(c.save))
                    << buttonTexts(chooser).join('|').toStdString();
            });
    }
}

// Every button of a box answers its accelerator's letter, in each language: no two share one.
TEST(GuiDialogs, BoxButtonsAnswerTheirAcceleratorLetters) {
    PortugueseAfterwards restore;
    struct Case {
        int language;
        MsgDlgButtons buttons;
        Qt::Key key;
        DialogResult expected;
    };
    // The letter is the one marked in the translated caption: Key_A gives Ok in Spanish because
    // the button reads "&Aceptar", while Portuguese needs Key_O for "&OK".
    const Case cases[] = {
        {kPortuguese, MsgDlgButtons::YesNoCancel, Qt::Key_S, DialogResult::Yes},
        {kPortuguese, MsgDlgButtons::YesNoCancel, Qt::Key_N, DialogResult::No},
        {kPortuguese, MsgDlgButtons::YesNoCancel, Qt::Key_C, DialogResult::Cancel},
        {kPortuguese, MsgDlgButtons::OkCancel, Qt::Key_O, DialogResult::Ok},
        {kSpanish, MsgDlgButtons::YesNo, Qt::Key_S, DialogResult::Yes},
        {kSpanish, MsgDlgButtons::OkCancel, Qt::Key_A, DialogResult::Ok},
        {kEnglish, MsgDlgButtons::YesNoCancel, Qt::Key_Y, DialogResult::Yes},
        {kEnglish, MsgDlgButtons::YesNoCancel, Qt::Key_N, DialogResult::No},
        {kEnglish, MsgDlgButtons::OkCancel, Qt::Key_C, DialogResult::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QTest::toString(QKeySequence(c.key)));
        SCOPED_TRACE(c.language);
        InterfaceLanguage::SetActive(c.language);
        // Each letter alone and with Alt, as the frame's mnemonics take it.
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
            // Must be queued before MessageDlg blocks. The key press closes the box, and the
            // button it hit becomes the result of MessageDlg.
            QTimer::singleShot(0, [&] {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_NE(box, nullptr);
                QApplication::setActiveWindow(box); // mnemonics work in the active window only
                // Activation may arrive only after some event handling, so the key is held back
                // until the window is really active.
                ASSERT_TRUE(QTest::qWaitForWindowActive(box));
                QTest::keyClick(box, c.key, modifiers);
            });
            EXPECT_EQ(GuiDialogs().MessageDlg("Confirma?", MsgDlgType::Confirmation, c.buttons), c.expected);
        }
    }
}

// Qt sizes a box by its text: a short message still shows its whole title, and so does a screen's long one.
TEST(GuiDialogs, BoxIsAsWideAsItsTitle) {
    PortugueseAfterwards restore;
    InterfaceLanguage::SetActive(kPortuguese);
    // Measures the title in bold, which usually runs wider than the regular face, so that the box
    // also has room for a bold title.
    const auto titleWidth = [](const QWidget* box) {
        QFont bold = box->font();
        bold.setBold(true);
        return QFontMetrics(bold).horizontalAdvance(box->windowTitle());
    };
    GuiDialogs gui;
    // "Ok." is much shorter than "Informação": a box sized by its text alone would cut the title.
    onTheDialog([&] { gui.ShowMessage("Ok."); },
                [&](QDialog* box) {
                    EXPECT_EQ(box->windowTitle(), "Informação");
                    EXPECT_GE(box->width(), titleWidth(box) + 100);
                });
    onTheDialog(
        [&] {
            gui.MessageDlg("Feito.", MsgDlgType::Information, MsgDlgButtons::Ok,
                           "Copiar Configuração do Boleto de um Banco para Outro");
        },
        [&](QDialog* box) { EXPECT_GE(box->width(), titleWidth(box) + 100); });
    // A long text still makes the box as wide as the text needs.
    const QString longo(300, QLatin1Char('x'));
    // The title sets a minimum, not a fixed width: 300 characters without a break must push the
    // box well beyond it.
    onTheDialog([&] { gui.MessageDlg(longo, MsgDlgType::Warning, MsgDlgButtons::Ok); },
                [&](QDialog* box) { EXPECT_GT(box->width(), titleWidth(box) + 200); });
}
