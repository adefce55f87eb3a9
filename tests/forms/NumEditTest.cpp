/*
 * Drives a line edit for decimal numbers with real key presses, clicks and focus changes in an
 * active window. While focused, the edit holds plain digits with a decimal comma; once left, it
 * paints the value with thousands separators, and text() and DisplayedText() may differ. Each test
 * enters from a neighbouring edit, places text and caret, sends keys and then compares text, caret
 * and value. Refused keys are recognised by a count of beeps that is not reset within a test, so
 * some tests compare it with an earlier reading.
 */
#include "forms/NumEdit.h"

#include <QHBoxLayout>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/Handlers.h"

namespace {

// Counts beeps instead of sounding them, which makes a refused key visible to a test.
class CountingNumEdit : public TNumEdit {
public:
    using TNumEdit::TNumEdit;
    int beeps = 0;

protected:
    void Beep() override { ++beeps; }
};

// A shown, active window with the edit first in tab order and a plain edit to move the focus to.
class NumEditTest : public testing::Test {
protected:
    // Key and focus events need an active window, hence the wait. Tab order follows creation, so
    // Tab goes from edit to other and wraps round back to edit. The focus starts on other so that
    // entering the edit is a real change of focus.
    void SetUp() override {
        auto* layout = new QHBoxLayout(&window);
        edit = new CountingNumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus(Qt::OtherFocusReason);
    }

    // Enters the edit as the user does, with Tab from the other edit.
    void Enter() {
        other->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(other, Qt::Key_Tab);
        ASSERT_TRUE(edit->hasFocus());
    }
    // Only presses Tab and does not check the result, because an out-of-range value is expected to
    // hold the focus.
    void Leave() { QTest::keyClick(edit, Qt::Key_Tab); }

    // Puts `text` in the focused edit with the caret at `caret`, as if typed and moved there.
    void Prepare(const QString& text, int caret) {
        // Entering comes first because it rewrites and selects the text: a 12 set beforehand would
        // become 12,00 and the caret would be lost.
        Enter();
        edit->setText(text);
        edit->setCursorPosition(caret);
    }

    // The window is the parent of both edits and destroys them, so the pointers are not deleted
    // here.
    QWidget window;
    CountingNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(NumEditTest, TypedNumberShowsSeparatorsOnceTheFocusLeaves) {
    for (const char* typed : {"1234,5", "1234.5"}) {
        SCOPED_TRACE(typed);
        // Puts 0,00 back for the second round, which would otherwise start from 1234,5.
        edit->SetValue(0);
        Enter();
        EXPECT_EQ(edit->selectedText(), "0,00"); // entering selects all, so typing replaces
        QTest::keyClicks(edit, typed);
        EXPECT_EQ(edit->text(), "1234,5");
        Leave();
        EXPECT_FALSE(edit->hasFocus());
        EXPECT_EQ(edit->DisplayedText(), "1.234,50");
        EXPECT_EQ(edit->Value(), 1234.5);
        EXPECT_EQ(edit->beeps, 0);
    }
}

// The thousands dot is dropped and the decimals are filled up to two, so 1.234,5 becomes 1234,50.
TEST_F(NumEditTest, EnteringRewritesTheTextInFixedNotationAndSelectsIt) {
    edit->setText("1.234,5");
    Enter();
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
}

// Entries with ch 0 are sent as key codes, since a Ctrl combination has no character to type.
// Ctrl+A and Ctrl+Z are refused like letters.
TEST_F(NumEditTest, KeysThatAreNotPartOfANumberBeepAndChangeNothing) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        char ch;
    } keys[] = {
        {Qt::Key_A, Qt::NoModifier, 'a'},    {Qt::Key_Space, Qt::NoModifier, ' '},
        {Qt::Key_Plus, Qt::NoModifier, '+'}, {Qt::Key_E, Qt::NoModifier, 'e'},
        {Qt::Key_Z, Qt::ControlModifier, 0}, {Qt::Key_A, Qt::ControlModifier, 0},
    };
    // The caret stands in the middle so that an inserted character or a moved caret would show.
    Prepare("12,3", 2);
    for (const auto& k : keys) {
        SCOPED_TRACE(testing::Message() << "key " << k.key);
        const int before = edit->beeps;
        if (k.ch)
            QTest::keyClick(edit, k.ch, k.modifiers);
        else
            QTest::keyClick(edit, k.key, k.modifiers);
        EXPECT_EQ(edit->text(), "12,3");
        EXPECT_EQ(edit->cursorPosition(), 2);
        EXPECT_EQ(edit->beeps, before + 1);
    }
}

// Backspace at the end turns 12,3 into 12, and then Home and Delete remove the 1. A separator with
// nothing after it may stay while editing.
TEST_F(NumEditTest, EditingKeysStillWork) {
    Prepare("12,3", 4);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "2,");
    EXPECT_EQ(edit->beeps, 0);
}

// The caret keeps its place between the 1 and the 2: position 1 becomes 2 when the sign is added
// in front, and 1 again when it goes.
TEST_F(NumEditTest, MinusTogglesTheSignKeepingTheCaretAmongTheDigits) {
    Prepare("12", 1);
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), "-12");
    EXPECT_EQ(edit->cursorPosition(), 2);
    EXPECT_EQ(edit->Value(), -12);
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(edit->cursorPosition(), 1);

    Prepare("0,00", 2); // zero has no sign
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), "0,00");

    Prepare("5,00", 0);
    edit->selectAll(); // all selected: the minus replaces the text
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), "-");
    EXPECT_EQ(edit->beeps, 0);
}

// With the caret before the sign, the digit, the comma and Backspace each beep, which makes the
// three. The minus still works there and removes the sign.
TEST_F(NumEditTest, NothingGoesBeforeTheSign) {
    Prepare("-12", 0);
    for (const char ch : {'5', ','}) {
        QTest::keyClick(edit, ch);
        EXPECT_EQ(edit->text(), "-12");
    }
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "-12");
    EXPECT_EQ(edit->beeps, 3);
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), "12");
}

// A key inside the decimals is inserted and the excess cut off the end: 3,45 with a 6 at caret 2
// would be 3,645 and stays 3,64. In the same way a comma at caret 1 of 12345 gives 1,2345 and
// leaves 1,23.
TEST_F(NumEditTest, DecimalsNeverExceedTheirCount) {
    const struct {
        const char* text;
        int caret;
        char key;
        const char* expected;
        int expectedCaret;
        int beeps;
    } cases[] = {
        {"3,45", 4, '6', "3,45", 4, 1}, // full, at the end: beeps
        {"3,45", 2, '6', "3,64", 3, 0}, // full, inside: the last one is pushed out
        {"3,45", 3, '6', "3,46", 4, 0},
        {"3,4", 3, '6', "3,46", 4, 0},    // not full yet
        {"3,45", 0, '1', "13,45", 1, 0},  // integer digits are free
        {"12,34", 1, ',', "12,34", 3, 0}, // a second separator only moves the caret after the first
        {"12,34", 1, '.', "12,34", 3, 0},
        {"12345", 1, ',', "1,23", 2, 0}, // cut to the count of decimals after the caret
        {"12345", 5, '.', "12345,", 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " caret " << c.caret << " key " << c.key);
        Prepare(c.text, c.caret);
        const int before = edit->beeps;
        QTest::keyClick(edit, c.key);
        EXPECT_EQ(edit->text(), c.expected);
        EXPECT_EQ(edit->cursorPosition(), c.expectedCaret);
        EXPECT_EQ(edit->beeps - before, c.beeps);
    }

    Prepare("3,45", 4); // backspace still works at the end of full decimals
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "3,4");
}

TEST_F(NumEditTest, NoSeparatorWithoutDecimals) {
    edit->SetDecimals(0);
    Prepare("12", 2);
    QTest::keyClick(edit, ',');
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(edit->beeps, 1);
}

// The value 11 is neither clamped nor erased: the handler runs once, the focus stays and the text
// is selected for retyping.
TEST_F(NumEditTest, OutOfRangeKeepsTheFocus) {
    edit->SetMinValue(1);
    edit->SetMaxValue(10);
    int outOfRange = 0;
    edit->OnOutOfRange = [&](TNumEdit& sender) {
        EXPECT_EQ(&sender, edit);
        ++outOfRange;
    };
    Prepare("11", 2);
    Leave();
    EXPECT_EQ(outOfRange, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_EQ(edit->Value(), 11);

    edit->OnOutOfRange = nullptr; // without a handler: a beep
    edit->setText("0,5");
    Leave();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->beeps, 1);
    edit->setText("5");
    Leave();
    EXPECT_TRUE(other->hasFocus());

    // Both limits belong to the range: exactly 1 and exactly 10 let the focus go. The unchanged
    // counters at the end confirm that none of the three was refused.
    for (const char* inRange : {"1", "10", "5,5"}) {
        SCOPED_TRACE(inRange);
        Prepare(inRange, 0);
        Leave();
        EXPECT_TRUE(other->hasFocus());
    }
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(edit->beeps, 1);
}

// Keeping the focus must not depend on the handler returning normally.
TEST_F(NumEditTest, AHandlerThatAbortsStillKeepsTheFocus) {
    edit->SetMaxValue(10);
    edit->OnOutOfRange = [](TNumEdit&) { erp::ui::Abort(); };
    Prepare("11", 2);
    Leave();
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(NumEditTest, WithoutLimitsAnyValuePasses) {
    for (const char* text : {"-1000000", "0", "99999999,99"}) {
        SCOPED_TRACE(text);
        Prepare(text, 0);
        Leave();
        EXPECT_TRUE(other->hasFocus());
    }
    EXPECT_EQ(edit->beeps, 0);
}

// Characters that are not digits are skipped, including dots, and only the first comma separates:
// 1,2,3 reads as 1.23. The minus counts only as the very first character, so a space before it
// makes -5 read as 5.
TEST_F(NumEditTest, ValueReadsDigitsAndTheFirstSeparator) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"abc", 0},       {"", 0},         {"-", 0},   {"-0,00", 0},      {"1.234,5", 1234.5},
        {"-12,5", -12.5}, {"1,2,3", 1.23}, {" -5", 5}, {"R$ 7,25", 7.25}, {"12,", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        edit->setText(c.text);
        EXPECT_EQ(edit->Value(), c.value);
    }
    edit->setObjectName("E_Valor");
    edit->setText("E_Valor");
    EXPECT_EQ(edit->Value(), 0);
}

// Changing the decimals works on the text already shown: 3,46 is cut to 3, and going to three
// decimals gives 3,000 because the lost digits do not return.
TEST_F(NumEditTest, WritingTheValueAndChangingDecimals) {
    EXPECT_EQ(TNumEdit().text(), "0,00");
    edit->SetValue(3.456);
    EXPECT_EQ(edit->text(), "3,46");
    edit->SetDecimals(0);
    EXPECT_EQ(edit->text(), "3");
    edit->SetDecimals(3);
    EXPECT_EQ(edit->text(), "3,000");

    edit->SetDecimals(2);
    edit->SetValue(-1234567.891);
    EXPECT_EQ(edit->text(), "-1234567,89");
    EXPECT_EQ(edit->DisplayedText(), "-1.234.567,89");
    edit->SetShowSeparator(false);
    EXPECT_EQ(edit->DisplayedText(), "-1234567,89");
}

TEST_F(NumEditTest, AClickThatGivesTheFocusSelectsAll) {
    edit->SetValue(42);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "42,00");
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    EXPECT_FALSE(edit->hasSelectedText()); // once focused, a click only places the caret
}

// Unfocused, the control paints the formatted value where a plain edit would show that text.
TEST_F(NumEditTest, PaintsTheFormattedValueWhileUnfocused) {
    // The control must match, pixel by pixel, a plain edit of the same size and alignment that
    // holds the formatted text. Grabbing renders each widget by itself, so it does not matter that
    // the two overlap.
    for (const Qt::Alignment alignment : {Qt::AlignRight, Qt::AlignLeft, Qt::AlignHCenter}) {
        SCOPED_TRACE(int(alignment));
        edit->SetAlignment(alignment);
        edit->setText("1234,5");
        QLineEdit plain(&window);
        plain.setGeometry(edit->geometry());
        plain.setAlignment(alignment | Qt::AlignVCenter);
        plain.setText("1.234,50");
        plain.show();
        ASSERT_FALSE(edit->hasFocus());
        const QImage painted = edit->grab().toImage();
        EXPECT_EQ(painted, plain.grab().toImage());
        // The same plain edit with the unformatted text must look different; otherwise the match
        // above would prove nothing.
        EXPECT_NE(painted, [&] {
            plain.setText("1234,5");
            return plain.grab().toImage();
        }());
    }
}

} // namespace
