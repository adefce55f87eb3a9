#include "platform/ui/InterfaceLanguage.h"

#include "platform/ui/GuiDialogs.h"
#include "platform/ui/LangDispatcher.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace erp::ui;

namespace {

constexpr int kPortuguese = TsiLangDispatcher::Portuguese;
constexpr int kSpanish = TsiLangDispatcher::Spanish;
constexpr int kEnglish = TsiLangDispatcher::English;

// Every test leaves the process in Portuguese, as it starts.
struct PortugueseAfterwards {
    ~PortugueseAfterwards() { InterfaceLanguage::SetActive(kPortuguese); }
};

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
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        look(dialog);
        dialog->reject();
    });
    open();
    EXPECT_TRUE(seen);
}

} // namespace

TEST(InterfaceLanguage, PicksQtsOwnCatalogueForTheLanguage) {
    QTemporaryDir all;
    for (const char* name : {"qtbase_pt_BR.qm", "qtbase_pt_PT.qm", "qtbase_pt.qm", "qtbase_es.qm",
                             "qtbase_en.qm", "qt_pt_BR.qm", "qtserialport_es.qm"}) {
        QFile file(QDir(all.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir countryless;
    for (const char* name : {"qtbase_pt_PT.qm", "qt_pt_BR.qm", "qtbase_pt.qm"}) {
        QFile file(QDir(countryless.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir empty;

    struct Case {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        InterfaceLanguage::SetActive(c.language);
        EXPECT_EQ(InterfaceLanguage::Active(), c.language);
        ASSERT_EQ(QFileInfo(InterfaceLanguage::InstalledQtCatalogue()).fileName(), c.catalogue)
            << "Qt's translations (Debian package qt6-translations-l10n) belong in "
            << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
        QDialogButtonBox box(QDialogButtonBox::Save);
        EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), c.save);
        EXPECT_EQ(QLocale().language(), c.locale);
    }
    InterfaceLanguage::SetActive(9);
    EXPECT_EQ(InterfaceLanguage::Active(), kEnglish) << "a language outside 1..3 changes nothing";
}

TEST(InterfaceLanguage, FollowsTheDispatcherEvenWhenItsLanguageDoesNotChange) {
    PortugueseAfterwards restore;
    InterfaceLanguage::SetActive(kEnglish);
    TsiLangDispatcher siLangDispatcher_Main; // starts in Portuguese
    siLangDispatcher_Main.SetActiveLanguage(kPortuguese);
    EXPECT_EQ(InterfaceLanguage::Active(), kPortuguese);
    EXPECT_TRUE(InterfaceLanguage::InstalledQtCatalogue().endsWith("qtbase_pt_BR.qm"));
    siLangDispatcher_Main.SetActiveLanguage(kSpanish);
    EXPECT_EQ(InterfaceLanguage::Active(), kSpanish);
    siLangDispatcher_Main.SetActiveLanguage(0);
    EXPECT_EQ(InterfaceLanguage::Active(), kSpanish);
}

TEST(GuiDialogs, BoxesPromptsAndFileChoosersSpeakTheInterfaceLanguage) {
    PortugueseAfterwards restore;
    QCoreApplication::setApplicationName("torqa-host");
    struct Case {
        int language;
        QString question, information;
        QStringList yesNoCancel, okCancel;
        QString save; // the file chooser's accept button
    };
    const Case cases[] = {
        {kPortuguese, "Confirmação", "Informação", {"Cancelar", "Não", "Sim"}, {"Cancelar", "OK"}, "&Salvar"},
        {kSpanish,
         "Confirmación",
         "Información",
         {"Cancelar", "No", "Sí"},
         {"Aceptar", "Cancelar"},
         "&Guardar"},
        {kEnglish, "Confirmation", "Information", {"Cancel", "No", "Yes"}, {"Cancel", "OK"}, "&Save"},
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
                EXPECT_TRUE(buttonTexts(chooser).contains(c.save))
                    << buttonTexts(chooser).join('|').toStdString();
            });
    }
}
