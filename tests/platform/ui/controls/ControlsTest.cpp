#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>

#include "ControlsTestSupport.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DateEdit.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "platform/ui/controls/DbText.h"
#include "platform/ui/controls/EditMask.h"
#include "platform/ui/controls/EditMode.h"
#include "platform/ui/controls/FieldDataLink.h"

using namespace erp;
using namespace erp::ui;
using db::DataSetState;
using db::FieldType;
using erp::test::addRow;

namespace {

// Clicks the box of a check box or radio button (their middle may lie beyond the caption).
void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Three producers with the kinds of columns the controls bind to.
class Controls : public erp::test::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        table.AddFieldDef("NOME", FieldType::String, 10);
        table.AddFieldDef("TIPO_PESSOA", FieldType::String);
        table.AddFieldDef("ATIVO", FieldType::String);
        table.AddFieldDef("DATA_CADASTRO", FieldType::Date);
        table.AddFieldDef("ID_CIDADE", FieldType::Integer);
        table.AddFieldDef("OBS", FieldType::Memo);
        table.CreateDataSet();
        addRow(table, {{"NOME", "Ana"},
                       {"TIPO_PESSOA", "F"},
                       {"ATIVO", "1"},
                       {"DATA_CADASTRO", QDate(2024, 3, 5)},
                       {"ID_CIDADE", 2}});
        addRow(table, {{"NOME", "Agro Sul"}, {"TIPO_PESSOA", "J"}, {"ATIVO", "0"}, {"ID_CIDADE", 3}});
        addRow(table, {{"NOME", "Bento"}, {"TIPO_PESSOA", "X"}});
        table.First();
    }

    QString field(const char* name) const { return table.FieldByName(QString::fromLatin1(name))->AsString(); }

    db::ClientDataset table;
    db::DataSource source{&table};
};

TEST_F(Controls, TypingPutsTheRowIntoEditAndTheTextReachesTheFieldOnExitAndPost) {
    table.FieldByName("NOME")->Size = 10;
    auto* edit = new DbEdit;
    edit->SetUpperCase(true);
    edit->SetDataSource(&source);
    edit->SetDataField("NOME");
    showWith(edit);
    EXPECT_EQ(edit->text(), "ANA"); // shown in upper case, but not written unless typed
    EXPECT_EQ(field("NOME"), "Ana");
    EXPECT_EQ(edit->maxLength(), 10); // the field's size

    focus(edit);
    edit->end(false);
    QTest::keyClicks(edit, "lia");
    EXPECT_EQ(table.State(), DataSetState::Edit);
    EXPECT_EQ(edit->text(), "ANALIA");
    EXPECT_EQ(field("NOME"), "Ana"); // still being typed
    leaveTo();
    EXPECT_EQ(field("NOME"), "ANALIA");

    // Typed again and posted by code without leaving the edit: the post takes the text first.
    focus(edit);
    edit->end(false);
    QTest::keyClicks(edit, "s");
    table.Post();
    EXPECT_EQ(table.State(), DataSetState::Browse);
    EXPECT_EQ(field("NOME"), "ANALIAS");

    table.Next();
    EXPECT_EQ(edit->text(), "AGRO SUL");
    EXPECT_FALSE(edit->dataLink().isModified());

    // Without AutoEdit, or on a read-only dataset, typing changes nothing.
    source.AutoEdit = false;
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), "AGRO SUL");
    EXPECT_EQ(table.State(), DataSetState::Browse);
    source.AutoEdit = true;
    table.ReadOnly = true;
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), "AGRO SUL");
    EXPECT_EQ(table.State(), DataSetState::Browse);
}

TEST_F(Controls, AFieldThatRefusesTheTypedTextKeepsTheFocusAndTheText) {
    auto* edit = new DbEdit;
    edit->SetDataSource(&source);
    edit->SetDataField("NOME");
    table.FieldByName("NOME")->OnValidate = [](db::Field& f) {
        if (f.AsString().contains('!')) throw db::EDatabaseError(QStringLiteral("Nome inválido"));
    };
    showWith(edit);
    focus(edit);
    edit->home(false);
    QTest::keyClicks(edit, "!");
    leaveTo();
    EXPECT_EQ(errors, QStringList{"Nome inválido"});
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "!Ana");
    EXPECT_EQ(field("NOME"), "Ana");
    EXPECT_TRUE(edit->dataLink().isModified());
}

TEST_F(Controls, MemoCutsTypedTextAtItsLimitAndWritesOnExit) {
    auto* memo = new DbMemo;
    memo->SetMaxLength(5);
    memo->SetDataSource(&source);
    memo->SetDataField("OBS");
    showWith(memo);
    focus(memo);
    QTest::keyClicks(memo, "abcdefgh");
    EXPECT_EQ(memo->toPlainText(), "abcde");
    EXPECT_EQ(table.State(), DataSetState::Edit);
    leaveTo();
    EXPECT_EQ(field("OBS"), "abcde");
}

// Tab leaves the memo for the next control, as it does every other edit of a form, and writes nothing;
// Enter still breaks the line.
TEST_F(Controls, TabLeavesTheMemoWithoutTypingIntoIt) {
    auto* memo = new DbMemo;
    memo->SetDataSource(&source);
    memo->SetDataField("OBS");
    showWith(memo);
    focus(memo);
    QTest::keyClicks(memo, "ab");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "c");
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_FALSE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), "ab\nc");
    QCoreApplication::processEvents();
    EXPECT_EQ(field("OBS"), "ab\nc");
}

// A long text typed fast past the limit: every key is answered at once (no rewrite of the whole text per
// key), the text stops at the limit and the memo says how much room is left.
TEST_F(Controls, MemoKeepsUpWithFastTypingPastItsLimit) {
    auto* memo = new DbMemo;
    memo->SetMaxLength(2000);
    memo->SetDataSource(&source);
    memo->SetDataField("OBS");
    showWith(memo);
    focus(memo);
    QElapsedTimer relogio;
    relogio.start();
    QTest::keyClicks(memo, QString(5000, QLatin1Char('x')));
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_EQ(memo->toPlainText().size(), 2000);
    EXPECT_EQ(memo->roomText(), QStringLiteral("Limite de 2000 caracteres atingido"));
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->roomText(), QStringLiteral("Restam 2 de 2000 caracteres"));
    // Pasted text is cut to the room left.
    QApplication::clipboard()->setText(QStringLiteral("abcdef"));
    memo->paste();
    EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral("xab")));
    EXPECT_EQ(memo->toPlainText().size(), 2000);
}

TEST_F(Controls, CheckBoxShowsAndStoresItsTwoValues) {
    struct Case {
        QString checked, unchecked;
        QVariant stored;
        bool shown;
        QString afterClick;
    };
    const Case cases[] = {
        {"1", "0", "1", true, "0"},  {"1", "0", "0", false, "1"},
        {"S", "N", "S", true, "N"},  {"S", "N", QVariant(), false, "S"}, // NULL shows unchecked
        {"S", "N", "1", false, "S"},                                     // so does a value that is neither
    };
    auto* box = new DbCheckBox("Ativo");
    showWith(box);
    for (const Case& c : cases) {
        SCOPED_TRACE((c.checked + "/" + c.unchecked + " " + c.stored.toString()).toStdString());
        table.Edit();
        table.FieldByName("ATIVO")->SetValue(c.stored);
        table.Post();
        box->SetDataSource(nullptr);
        box->ValueChecked = c.checked;
        box->ValueUnchecked = c.unchecked;
        box->SetDataSource(&source);
        box->SetDataField("ATIVO");
        EXPECT_EQ(box->isChecked(), c.shown);
        click(box);
        EXPECT_EQ(table.State(), DataSetState::Edit);
        EXPECT_EQ(field("ATIVO"), c.afterClick);
        table.Cancel();
    }
    box->SetReadOnly(true);
    const bool before = box->isChecked();
    click(box);
    EXPECT_EQ(box->isChecked(), before);
    EXPECT_EQ(table.State(), DataSetState::Browse);
}

TEST_F(Controls, RadioGroupShowsAndStoresTheValuesOfItsItems) {
    auto* group = new DbRadioGroup("Pessoa");
    group->SetItems({"Física", "Jurídica"}, {"F", "J"});
    group->SetDataSource(&source);
    group->SetDataField("TIPO_PESSOA");
    showWith(group);
    QSignalSpy changes(group, &DbRadioGroup::itemIndexChanged);

    EXPECT_EQ(group->ItemIndex(), 0);
    table.Next();
    EXPECT_EQ(group->ItemIndex(), 1);
    table.Next(); // "X" is no item's value
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_FALSE(group->ItemButton(0)->isChecked());
    EXPECT_FALSE(group->ItemButton(1)->isChecked());
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[1][0].toInt(), -1);
    changes.clear();

    // A click writes the item's value at once and tells once.
    click(group->ItemButton(1));
    EXPECT_EQ(table.State(), DataSetState::Edit);
    EXPECT_EQ(field("TIPO_PESSOA"), "J");
    EXPECT_EQ(group->ItemIndex(), 1);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toInt(), 1);

    // Clicking the chosen item leaves it chosen; a disabled item takes no click.
    click(group->ItemButton(1));
    EXPECT_TRUE(group->ItemButton(1)->isChecked());
    group->SetItemEnabled(0, false);
    click(group->ItemButton(0));
    EXPECT_EQ(field("TIPO_PESSOA"), "J");
    group->SetItemEnabled(0, true);

    // From code: written while the row is edited, only shown while browsing.
    group->SetItemIndex(0);
    EXPECT_EQ(field("TIPO_PESSOA"), "F");
    table.Post();
    table.First();
    group->SetItemIndex(1);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(table.State(), DataSetState::Browse);
    EXPECT_EQ(field("TIPO_PESSOA"), "F");
    table.Next();
    table.Prior();
    EXPECT_EQ(group->ItemIndex(), 0);

    // Read-only: clicks and Space change nothing.
    group->SetReadOnly(true);
    changes.clear();
    click(group->ItemButton(1));
    group->ItemButton(1)->setFocus();
    QTest::keyClick(group->ItemButton(1), Qt::Key_Space);
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(table.State(), DataSetState::Browse);
}

TEST_F(Controls, RadioGroupStoresNumbersInANumericColumn) {
    auto* group = new DbRadioGroup;
    group->SetItems({"Um", "Dois", "Três", "Quatro"}, {"1", "2", "3", "4"});
    group->SetDataSource(&source);
    group->SetDataField("ID_CIDADE");
    showWith(group);
    EXPECT_EQ(group->ItemIndex(), 1);
    click(group->ItemButton(3));
    EXPECT_EQ(table.FieldByName("ID_CIDADE")->AsInteger(), 4);
}

TEST_F(Controls, DateEditTellsEveryChangeOfItsValueAlsoThoseMadeByCode) {
    auto* date = new DbDateEdit;
    showWith(date);
    QSignalSpy changes(date, &DbDateEdit::dateChanged);
    EXPECT_EQ(date->displayText(), "  /  /    ");

    date->SetDate(QDate(2024, 2, 29));
    date->SetDate(QDate(2024, 2, 29)); // no change
    EXPECT_EQ(date->text(), "29/02/2024");
    date->Clear();
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[0][0].toDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(changes[1][0].toDate().isNull());
    changes.clear();

    // Bound: moving to another row is a change too.
    date->SetDataSource(&source);
    date->SetDataField("DATA_CADASTRO");
    table.Next();
    table.Prior();
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[0][0].toDate(), QDate(2024, 3, 5));
    EXPECT_TRUE(changes[1][0].toDate().isNull());
    EXPECT_EQ(changes[2][0].toDate(), QDate(2024, 3, 5));
}

TEST_F(Controls, DateEditWritesTypedDatesRefusesOthersAndMayBeEmptied) {
    auto* date = new DbDateEdit;
    date->SetDataSource(&source);
    date->SetDataField("DATA_CADASTRO");
    showWith(date);
    QSignalSpy changes(date, &DbDateEdit::dateChanged);

    focus(date);
    date->selectAll();
    QTest::keyClicks(date, "01022024");
    EXPECT_EQ(table.State(), DataSetState::Edit);
    EXPECT_TRUE(changes.isEmpty()); // not taken while typed
    leaveTo();
    EXPECT_EQ(table.FieldByName("DATA_CADASTRO")->AsDateTime().date(), QDate(2024, 2, 1));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toDate(), QDate(2024, 2, 1));

    focus(date);
    date->selectAll();
    QTest::keyClicks(date, "31022024");
    EXPECT_FALSE(date->valueIsValid());
    leaveTo();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(table.FieldByName("DATA_CADASTRO")->AsDateTime().date(), QDate(2024, 2, 1));
    EXPECT_THROW(table.Post(), core::EConvertError); // nor can the row be posted with it

    date->selectAll();
    QTest::keyClick(date, Qt::Key_Delete);
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_TRUE(table.FieldByName("DATA_CADASTRO")->IsNull());
    EXPECT_TRUE(date->IsEmpty());
    table.Post();
    EXPECT_TRUE(table.FieldByName("DATA_CADASTRO")->IsNull());
}

// A date without a field: whichever part of it the click lands on, or the tab key enters it, typing starts
// at the day and replaces the whole date, with or without the separators.
TEST_F(Controls, PlainDateEditTakesATypedDateFromTheDay) {
    auto* date = new DateEdit;
    date->setDate(QDate(2026, 12, 18));
    showWith(date);
    const struct {
        const char* typed;
        int clickAt; // per cent of the width; -1: entered by the tab key
        QDate expected;
    } cases[] = {
        {"10032025", 85, QDate(2025, 3, 10)},   // on the year
        {"10/03/2025", 50, QDate(2025, 3, 10)}, // on the month
        {"5/4/2024", 10, QDate(2024, 4, 5)},    // on the day, short parts
        {"01022024", -1, QDate(2024, 2, 1)},
    };
    for (const auto& c : cases) {
        focus(other);
        if (c.clickAt < 0) {
            QTest::keyClick(other, Qt::Key_Tab);
            ASSERT_TRUE(date->hasFocus());
        } else {
            QTest::mouseClick(date->findChild<QLineEdit*>(), Qt::LeftButton, {},
                              QPoint(date->width() * c.clickAt / 100, date->height() / 2));
        }
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        EXPECT_EQ(date->date(), c.expected) << c.typed << " shows " << date->text().toStdString();
    }
    // A second click while it has the focus selects the part clicked: digits typed replace that part
    // (typed beside the part's digits they made an invalid date and were dropped).
    focus(other);
    QTest::mouseClick(date->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(5, date->height() / 2));
    QTest::mouseClick(date->findChild<QLineEdit*>(), Qt::LeftButton, {},
                      QPoint(date->width() * 85 / 100, date->height() / 2));
    EXPECT_EQ(date->currentSection(), QDateTimeEdit::YearSection);
    QTest::keyClicks(date, QStringLiteral("2027"));
    EXPECT_EQ(date->date(), QDate(2027, 2, 1)) << date->text().toStdString();
    QTest::mouseClick(date->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(6, date->height() / 2));
    QTest::keyClicks(date, QStringLiteral("25"));
    EXPECT_EQ(date->date(), QDate(2027, 2, 25)) << date->text().toStdString();
}

TEST_F(Controls, LookupComboOffersTheListsRowsAndWritesTheChosenKey) {
    db::ClientDataset cities;
    cities.AddFieldDef("ID_CIDADE", FieldType::Integer);
    cities.AddFieldDef("NOME", FieldType::String);
    cities.AddFieldDef("UF", FieldType::String);
    cities.CreateDataSet();
    addRow(cities, {{"ID_CIDADE", 2}, {"NOME", "Cuiabá"}, {"UF", "MT"}});
    addRow(cities, {{"ID_CIDADE", 3}, {"NOME", "Goiânia"}, {"UF", "GO"}});
    db::DataSource citySource(&cities);

    auto* combo = new DbLookupCombo;
    combo->AddExtraRow(0, "<Todas>");
    combo->SetListSource(&citySource);
    combo->SetKeyField("ID_CIDADE");
    combo->SetListField("NOME;UF");
    combo->SetDataSource(&source);
    combo->SetDataField("ID_CIDADE");
    showWith(combo);
    QSignalSpy changes(combo, &DbLookupCombo::keyValueChanged);

    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "<Todas>");
    EXPECT_EQ(combo->currentText(), "Cuiabá");
    table.Next();
    EXPECT_EQ(combo->currentText(), "Goiânia");
    table.Next(); // NULL: nothing chosen
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_FALSE(combo->KeyValue().isValid());

    // Chosen by the user (keyboard on the closed list): the key goes into the field.
    focus(combo);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(table.State(), DataSetState::Edit);
    EXPECT_EQ(table.FieldByName("ID_CIDADE")->AsInteger(), 0);
    QTest::keyClick(combo, Qt::Key_End);
    EXPECT_EQ(table.FieldByName("ID_CIDADE")->AsInteger(), 3);
    EXPECT_EQ(changes.size(), 4); // two rows moved to, two choices
    table.Post();

    // The list follows its dataset; a key shown before its row exists is found once it does.
    table.First();
    table.Edit();
    table.FieldByName("ID_CIDADE")->SetValue(9);
    EXPECT_EQ(combo->currentIndex(), -1);
    addRow(cities, {{"ID_CIDADE", 9}, {"NOME", "Campo Grande"}, {"UF", "MS"}});
    EXPECT_EQ(combo->currentText(), "Campo Grande");

    // Unbound: a key set by code.
    combo->SetDataSource(nullptr);
    combo->SetKeyValue(3);
    EXPECT_EQ(combo->currentText(), "Goiânia");
    EXPECT_EQ(combo->KeyValue().toInt(), 3);
}

TEST_F(Controls, DbComboMatchesTheColumnsTextToACaptionExactly) {
    auto* combo = new DbComboBox;
    combo->addItems({"Ana", "Agro Sul", "Agro\t'Sul'", "agro sul"});
    combo->SetDataSource(&source);
    combo->SetDataField("NOME");
    showWith(combo);
    EXPECT_EQ(combo->currentIndex(), 0);
    table.Next();
    EXPECT_EQ(combo->currentIndex(), 1);
    table.Edit();
    table.FieldByName("NOME")->SetValue("Agro\t'Sul'");
    EXPECT_EQ(combo->currentIndex(), 2);
    table.FieldByName("NOME")->SetValue("Agro Sul ");
    EXPECT_EQ(combo->currentIndex(), -1);
    table.Cancel();

    focus(combo);
    QTest::keyClick(combo, Qt::Key_End);
    EXPECT_EQ(field("NOME"), "agro sul");
}

TEST_F(Controls, DbTextShowsTheDisplayText) {
    auto* label = new DbText;
    table.FieldByName("DATA_CADASTRO")->DisplayFormat = "dd/mm/yy";
    label->SetDataSource(&source);
    label->SetDataField("DATA_CADASTRO");
    showWith(label);
    EXPECT_EQ(label->text(), "05/03/24");
    table.Next();
    EXPECT_EQ(label->text(), "");
}

class NumberEdit : public QLineEdit {
    Q_OBJECT
};

TEST_F(Controls, LockingFollowsTheClassOfTheControl) {
    auto* edit = new DbEdit;
    auto* memo = new DbMemo;
    auto* gridMemo = new DbMemo;
    setLockStyle(gridMemo, LockStyle::GridPackMemo);
    auto* plainEdit = new QLineEdit;
    auto* plainMemo = new QPlainTextEdit;
    auto* date = new DbDateEdit;
    auto* lookup = new DbLookupCombo;
    auto* number = new NumberEdit;
    auto* check = new DbCheckBox;

    struct Case {
        QWidget* control;
        bool lockable;
        bool tabWhenLocked;
    };
    const Case cases[] = {{edit, true, false},      {memo, true, true},      {gridMemo, true, true},
                          {plainEdit, true, false}, {plainMemo, true, true}, {date, true, false},
                          {lookup, true, false},    {number, false, true},   {check, false, true}};
    auto readOnly = [](QWidget* w) {
        if (auto* b = dynamic_cast<FieldBinding*>(w)) return b->ReadOnly();
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->isReadOnly();
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->metaObject()->className());
        EXPECT_EQ(isLockable(c.control), c.lockable);
        c.control->setEnabled(false);
        setEditMode(c.control, false);
        EXPECT_FALSE(c.control->isEnabled()); // locking never enables
        EXPECT_EQ(readOnly(c.control), c.lockable);
        EXPECT_EQ(bool(c.control->focusPolicy() & Qt::TabFocus), c.tabWhenLocked);
        if (c.lockable) {
            EXPECT_EQ(c.control->palette().color(QPalette::Base), lockedColor());
        }

        setEditMode(c.control, true);
        EXPECT_EQ(c.control->isEnabled(), c.lockable && c.control != gridMemo);
        EXPECT_FALSE(readOnly(c.control));
        EXPECT_TRUE(c.control->focusPolicy() & Qt::TabFocus);
        if (c.lockable) {
            EXPECT_EQ(c.control->palette().color(QPalette::Base), editableColor());
        }
        delete c.control;
    }
}

} // namespace

#include "ControlsTest.moc"

namespace {

// The platform's CPF/CNPJ masks as Qt input masks: digits go into the mask's places, the field keeps the
// digits only when the mask does not store its literals.
TEST(EditMaskTest, MascarasDaConfiguracao) {
    struct Caso {
        const char* mascara;
        const char* inputMask;
        bool guardaLiterais;
        const char* digitado;
        const char* guardado;
    } casos[] = {
        {"99.999.999/9999-99;0;_", "00.000.000/0000-00;_", false, "12.345.678/0001-99", "12345678000199"},
        {"999.999.999-99;0;_", "000.000.000-00;_", false, "123.456.789-01", "12345678901"},
        {"000.000.000-00;1;*", "999.999.999-99;*", true, "123.456.789-01", "123.456.789-01"},
        {"", "", true, "livre", "livre"},
    };
    for (const Caso& c : casos) {
        const auto m = erp::ui::EditMask::parse(QString::fromLatin1(c.mascara));
        EXPECT_EQ(m.inputMask, QString::fromLatin1(c.inputMask)) << c.mascara;
        EXPECT_EQ(m.storesLiterals, c.guardaLiterais) << c.mascara;
        EXPECT_EQ(m.stored(QString::fromLatin1(c.digitado)), QString::fromLatin1(c.guardado)) << c.mascara;
    }
}

// A CPF typed into its masked edit reaches the field as digits; the field's digits show with the mask.
TEST_F(Controls, CpfMascaradoChegaAoCampoSoComDigitos) {
    table.FieldByName("NOME")->EditMask = QStringLiteral("999.999.999-99;0;_");
    table.Edit();
    table.FieldByName("NOME")->SetAsString(QStringLiteral("12345678901"));
    table.Post();
    auto* edit = new DbEdit;
    edit->SetDataSource(&source);
    edit->SetDataField("NOME");
    showWith(edit);
    EXPECT_EQ(edit->text(), "123.456.789-01");
    focus(edit);
    edit->selectAll();
    QTest::keyClicks(edit, "98765432100");
    focus(other);
    EXPECT_EQ(field("NOME"), "98765432100");
}

} // namespace
