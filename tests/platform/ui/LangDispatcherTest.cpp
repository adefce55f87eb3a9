/*
 * Covers two sources of translated text. A TsiLang object holds the captions and strings of one
 * form in three languages, finds the widgets by object name and rewrites them when the
 * TsiLangDispatcher it is bound to changes language. A TGridLocalizer reads its languages from the
 * sections of an INI file; loading, choosing a section and activating are separate steps, and
 * text() returns the caller's fallback while it is inactive or the chosen section lacks the entry.
 */
#include "platform/ui/LangDispatcher.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace erp::ui;

namespace {
// form comes first because the members after it are built as its children. Qt's parent links own
// them, so destroying form frees them all, siLang included.
struct BoundForm {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QPushButton* B_Novo = new QPushButton("Novo", form.get());
    QGroupBox* GroupBox1 = new QGroupBox("Dados", form.get());
    // Nested in the group box, so captions must also reach widgets that are not direct children of
    // the form.
    QLabel* Label1 = new QLabel("Data", GroupBox1);
    TsiLang* siLang = new TsiLang(form.get());

    BoundForm() {
        // These names are the keys used by AddCaption below; the form's own name stands for its
        // window title.
        form->setObjectName("F_Teste");
        B_Novo->setObjectName("B_Novo");
        GroupBox1->setObjectName("GroupBox1");
        Label1->setObjectName("Label1");
        // The texts come in the order Portuguese, Spanish, English.
        siLang->AddCaption("F_Teste", "Ordens de Compra", "Órdenes de Compra", "Purchase Orders");
        siLang->AddCaption("B_Novo", "Novo", "Nuevo", "New");
        siLang->AddCaption("GroupBox1", "Dados", "Datos", "Data");
        siLang->AddCaption("Label1", "Data", "", "Date"); // no Spanish: Portuguese stays
        siLang->AddString("IDS_0", "Registro não encontrado", "Registro no encontrado", "Record not found");
    }
    QStringList captions() const {
        return {form->windowTitle(), B_Novo->text(), GroupBox1->title(), Label1->text()};
    }
};
} // namespace

TEST(LangDispatcher, BoundFormsSwitchCaptionsAndTextsWithTheActiveLanguage) {
    TsiLangDispatcher siLangDispatcher_Main;
    QList<int> changed;
    QObject::connect(&siLangDispatcher_Main, &TsiLangDispatcher::languageChanged,
                     [&](int language) { changed << language; });
    BoundForm a;
    a.siLang->SetLangDispatcher(&siLangDispatcher_Main);
    // Binding alone applies the dispatcher's current language, without a change of language.
    EXPECT_EQ(a.captions(), (QStringList{"Ordens de Compra", "Novo", "Dados", "Data"}));

    siLangDispatcher_Main.SetActiveLanguage(TsiLangDispatcher::English);
    EXPECT_EQ(a.captions(), (QStringList{"Purchase Orders", "New", "Data", "Date"}));
    EXPECT_EQ(a.siLang->GetText("IDS_0"), "Record not found");

    // A form bound later takes the active language at once.
    siLangDispatcher_Main.SetActiveLanguage(TsiLangDispatcher::Spanish);
    // On the heap, so that it can be freed while the dispatcher lives on.
    auto b = std::make_unique<BoundForm>();
    b->siLang->SetLangDispatcher(&siLangDispatcher_Main);
    for (const BoundForm* f : {&a, b.get()})
        EXPECT_EQ(f->captions(), (QStringList{"Órdenes de Compra", "Nuevo", "Datos", "Data"}));
    EXPECT_EQ(b->siLang->GetText("IDS_0"), "Registro no encontrado");
    // An unknown id gives an empty text, not the id itself.
    EXPECT_EQ(b->siLang->GetText("IDS_99"), "");

    // Out of range is ignored; a freed form no longer listens.
    b.reset();
    for (int invalid : {0, 4, -1})
        siLangDispatcher_Main.SetActiveLanguage(invalid);
    EXPECT_EQ(siLangDispatcher_Main.ActiveLanguage(), TsiLangDispatcher::Spanish);
    // Only a is left to follow this change; b must have dropped out when it was freed.
    siLangDispatcher_Main.SetActiveLanguage(TsiLangDispatcher::Portuguese);
    EXPECT_EQ(a.captions(), (QStringList{"Ordens de Compra", "Novo", "Dados", "Data"}));
    // English, Spanish, Portuguese, in the order they were set. The three invalid values and the
    // two bindings sent no signal.
    EXPECT_EQ(changed, (QList<int>{3, 2, 1}));
}

namespace {
class GridLocalizer : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Returning closes the file, so the content is on disk before a localizer opens it. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    QString write(const QByteArray& content) {
        const QString path = dir.filePath("traducaodevexpress.ini");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
};
} // namespace

TEST_F(GridLocalizer, SelectsALanguageClampedToTheSectionsInFileOrder) {
    // Also holds a comment line, spaces around a value and a quoted value, none of which may show
    // up in the texts read.
    const QString path = write("; grid texts\n"
                               "[English]\nsFilter=Filter\nsGroupBy=Group by\n"
                               "[Portuguese (Brazil)]\nsFilter = Filtro \nsGroupBy=\"Agrupar por\"\n"
                               "[Spanish]\nsFilter=Filtro ES\n");
    TGridLocalizer cxLocalizer;
    EXPECT_EQ(cxLocalizer.text("sFilter", "Filter"), "Filter");
    cxLocalizer.LoadFromFile(path);
    EXPECT_EQ(cxLocalizer.Languages(), (QStringList{"English", "Portuguese (Brazil)", "Spanish"}));

    struct Case {
        int index, selected;
        QString filter, groupBy;
    };
    // With three sections, 9 is clamped to 2 and -3 to 0. Spanish has no sGroupBy, so the fallback
    // is returned instead of another section's text.
    const Case cases[] = {{1, 1, "Filtro", "Agrupar por"},
                          {2, 2, "Filtro ES", "builtin"},
                          {9, 2, "Filtro ES", "builtin"},
                          {-3, 0, "Filter", "Group by"}};
    for (const Case& c : cases) {
        cxLocalizer.SetLanguageIndex(c.index);
        cxLocalizer.SetActive(true);
        EXPECT_EQ(cxLocalizer.LanguageIndex(), c.selected);
        EXPECT_EQ(cxLocalizer.text("sFilter", "builtin"), c.filter);
        EXPECT_EQ(cxLocalizer.text("sGroupBy", "builtin"), c.groupBy);
        cxLocalizer.SetActive(false);
        EXPECT_EQ(cxLocalizer.text("sFilter", "builtin"), "builtin");
    }
}

TEST_F(GridLocalizer, OneLanguageFileIsClampedAndLatinTextIsRead) {
    TGridLocalizer cxLocalizer;
    // Set before any section is known; loading a file with a single section must bring it down to
    // 0.
    cxLocalizer.SetLanguageIndex(1);
    // The bytes are Latin-1 and not valid UTF-8. The literal is split after \xF5 because the "e"
    // that follows would be read as another hex digit.
    cxLocalizer.LoadFromFile(write("[Portugu\xEAs]\nsCancel=Cancelar\nsOptions=Op\xE7\xF5"
                                   "es\n"));
    EXPECT_EQ(cxLocalizer.LanguageIndex(), 0);
    cxLocalizer.SetActive(true);
    EXPECT_EQ(cxLocalizer.Languages(), QStringList{"Português"});
    EXPECT_EQ(cxLocalizer.text("sOptions", "Options"), "Opções");
}

TEST_F(GridLocalizer, AMissingFileRaisesAndLeavesTheLocalizerInactive) {
    TGridLocalizer cxLocalizer;
    // This test has written no file, so the folder is empty. After the exception the localizer
    // must still answer calls, with no languages and the fallback text.
    EXPECT_THROW(cxLocalizer.LoadFromFile(dir.filePath("traducaodevexpress.ini")), std::runtime_error);
    EXPECT_FALSE(cxLocalizer.Active());
    EXPECT_EQ(cxLocalizer.LanguageCount(), 0);
    EXPECT_EQ(cxLocalizer.text("sFilter", "Filter"), "Filter");
}
