/*
 * A line edit for numbers whose only store is its text: Value parses it and SetValue writes it
 * back, so a value has no more decimals than the text shows. With the focus the user edits the
 * plain number, with keyPressEvent filtering what is typed; without it paintEvent draws a
 * formatted copy and leaves the text alone. The range is checked when the focus leaves, and a
 * value outside it takes the focus back. Two flags carry over between events: one for a focus lost
 * to another window or popup, one for the click that brings the focus.
 */
#include "forms/NumEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <charconv>
#include <string>

#include "platform/core/Format.h"
#include "platform/ui/Handlers.h"

namespace {

constexpr QChar kDecimalSeparator = u',';
constexpr QChar kBackspace = u'\b';
constexpr int kHorizontalMargin = 2; // QLineEdit's own, between the contents and the text

// ASCII digits only, as Value narrows each one to a char; QChar::isDigit would also let other
// scripts' digits in.
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Ctrl+C, Ctrl+V, Ctrl+X as control characters.
bool IsClipboardKey(QChar c) {
    return c == QChar(3) || c == QChar(22) || c == QChar(24);
}

bool IsWindowChange(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// The character a key produces as the native edit would receive it (Ctrl+letter as a control character);
// null for keys that produce none (moves, Delete, function keys) and for the dialog keys Enter, Esc and
// Tab, which the edit and its form handle as usual.
QChar TypedChar(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (event->key()) {
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    // Ctrl+V gives 22, its place in the alphabet, which is what IsClipboardKey compares with.
    if (mods == Qt::ControlModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return QChar(event->key() - Qt::Key_A + 1);
    if (mods != Qt::NoModifier || event->text().isEmpty()) return {};
    return event->text().at(0);
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
    SetValue(0);
}

void TNumEdit::SetAlignment(Qt::Alignment alignment) {
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::SetDecimals(int decimals) {
    // Read before the count changes, then written again in the new format. Decimals dropped here
    // do not come back when the count is raised again.
    const double value = Value();
    m_decimals = std::clamp(decimals, 0, 255);
    SetValue(value);
}

void TNumEdit::SetShowSeparator(bool show) {
    m_showSeparator = show;
    update();
}

// Skips whatever is not a digit or the first comma: "-1.234,50" collects "01234.50" and gives
// -1234.5.
double TNumEdit::Value() const {
    const QString t = text();
    // A text equal to the control's name is no number; without this test "NumEdit1" would read as
    // 1.
    if (t == objectName()) return 0;
    // The leading zero gives an empty text the value 0 and turns ",5" into "0.5".
    std::string digits = "0";
    bool separator = false;
    for (const QChar c : t) {
        if (IsDigit(c))
            digits += char(c.unicode());
        else if (c == kDecimalSeparator && !separator) {
            digits += '.';
            separator = true;
        }
    }
    if (digits.back() == '.') digits.pop_back();
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A lone "-" leaves digits at "0" and gives 0 rather than minus zero.
    return digits != "0" && t.startsWith(u'-') ? -value : value;
}

void TNumEdit::SetValue(double value) {
    setText(FixedText(value));
    // Selected again, so that the next key replaces the new number instead of adding to it.
    if (hasFocus()) selectAll();
    update();
}

QString TNumEdit::FixedText(double value) const {
    return erp::core::FormatFloat(m_decimals > 0 ? "0." + QString(m_decimals, u'0') : QStringLiteral("0"),
                                  value);
}

QString TNumEdit::DisplayedText() const {
    if (!m_showSeparator) return FixedText(Value());
    const QString mask =
        QStringLiteral("#,##0") + (m_decimals > 0 ? "." + QString(m_decimals, u'0') : QString());
    return erp::core::FormatFloat(mask, Value());
}

bool TNumEdit::InRange() const {
    // Both limits at zero mean no limits. Otherwise both ends are allowed: with 0 and 100, 100
    // passes and 100,01 does not.
    if (m_maxValue == 0 && m_minValue == 0) return true;
    const double value = Value();
    return m_minValue <= value && value <= m_maxValue;
}

void TNumEdit::Beep() {
    QApplication::beep();
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    QChar key = TypedChar(event);
    if (key.isNull() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    const QString t = text();
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selLength = int(selectedText().size());
    // Also true for an empty text, which lets a first "-" be typed into it.
    const bool allSelected = selLength == t.size();

    // Filtering: only digits, the separator (either point), the sign, backspace and the clipboard.
    if (key == u',' || key == u'.') key = kDecimalSeparator;
    if (!(IsDigit(key) || key == kDecimalSeparator || key == u'-' || key == kBackspace ||
          IsClipboardKey(key))) {
        Beep();
        return;
    }
    if (Value() < 0 && selStart == 0 && selLength == 0 && key != u'-') { // nothing goes before the sign
        Beep();
        return;
    }
    if (key == kDecimalSeparator && m_decimals == 0) {
        Beep();
        return;
    }

    // The minus key switches the sign wherever the caret is, and the caret keeps its place among
    // the digits: "12,50" with the caret at 2 becomes "-12,50" with it at 3. A zero stays as it
    // is. With everything selected the minus replaces the text and starts a new number.
    if (key == u'-') {
        if (allSelected) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        const double value = Value();
        if (value > 0) {
            setText(u'-' + t);
            setCursorPosition(selStart + 1);
        } else if (value < 0) {
            setText(t.mid(1));
            setCursorPosition(std::max(0, selStart - 1));
        }
        return;
    }

    const int separatorAt = int(t.indexOf(kDecimalSeparator));
    if (key == kDecimalSeparator) {
        // There is one separator at most: a second one only moves the caret behind the first.
        if (separatorAt >= 0 && !allSelected) {
            setCursorPosition(separatorAt + 1);
            return;
        }
        // With 2 decimals and the caret after the 1 of "12345", the text is cut to "123" and the
        // comma then makes it "1,23".
        if (!allSelected && selStart + m_decimals < t.size()) { // at most Decimals digits after it
            setText(t.left(selStart + m_decimals));
            setCursorPosition(selStart);
        }
        // Inserted here because the event may still carry the point that was typed.
        insert(QString(kDecimalSeparator));
        return;
    }

    // Decimals already full: typing inside them pushes the last one out; at the end only backspace works.
    if (separatorAt >= 0 && selStart > separatorAt && t.size() - separatorAt - 1 >= m_decimals &&
        selLength == 0) {
        // With 2 decimals, a 9 typed right after the comma of "1,23" first cuts the text to "1,2"
        // and then gives "1,92".
        if (selStart < t.size()) {
            setText(t.left(t.size() - 1));
            setCursorPosition(selStart);
        } else if (key != kBackspace) {
            Beep();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    // Back from another window or a popup, the text, caret and selection stay as the user left
    // them. The flag is needed as well, since a first entry can come with the same reason and must
    // go through the full preparation below.
    if (IsWindowChange(event->reason()) && m_windowDeactivated) {
        m_windowDeactivated = false;
        QLineEdit::focusInEvent(event);
        return;
    }
    m_windowDeactivated = false;
    setText(FixedText(Value()));
    QLineEdit::focusInEvent(event);
    selectAll();
    // The press that gave the focus arrives after this event and would clear the selection, so
    // mousePressEvent is told to select once more.
    m_selectAfterClick = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    // Not a real exit from the field, so the range is not checked; a message box opened by the
    // handler below lands here too.
    if (IsWindowChange(event->reason())) {
        m_windowDeactivated = true;
        QLineEdit::focusOutEvent(event);
        return;
    }
    // A hidden or disabled control may go with a wrong value, because it could not take the focus
    // back.
    if (InRange() || !isVisible() || !isEnabled()) {
        QLineEdit::focusOutEvent(event);
        update();
        return;
    }
    if (OnOutOfRange)
        erp::ui::runHandler([this] { OnOutOfRange(*this); });
    else
        Beep();
    // Comes after the handler, so a value it may have put in is selected as well. The focus then
    // returns with a reason that makes focusInEvent prepare the field anew.
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (m_selectAfterClick && event->button() == Qt::LeftButton) selectAll();
    // Cleared by any press, so the next click places the caret as usual.
    m_selectAfterClick = false;
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    // Text placed as QLineEdit places its own, so the number does not move when the focus comes and goes.
    const QString shown = DisplayedText();
    const QFontMetrics fm = fontMetrics();
    const QRect r =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const int lineHeight = std::max(fm.boundingRect(shown).height(), fm.height());
    // The added 1 rounds the half pixel up: a 15 pixel line in a height of 20 starts 3 pixels
    // down.
    const int top = r.y() + (r.height() - lineHeight + 1) / 2;
    const QRect line(r.x() + kHorizontalMargin, top, r.width() - 2 * kHorizontalMargin, lineHeight);
    const int used = fm.horizontalAdvance(shown) + 1; // room for the caret, as the edit keeps
    int x = line.x();
    if (m_alignment & Qt::AlignRight)
        x -= used - line.width() + 1;
    else if (m_alignment & Qt::AlignHCenter)
        x -= (used - line.width()) / 2;

    // Keeps a number wider than the field from being drawn over the frame.
    painter.setClipRect(r);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    // drawText takes the baseline, hence the ascent added to the top.
    painter.drawText(QPoint(x, top + fm.ascent()), shown);
}
