#include "platform/ui/controls/DateEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace erp::ui {

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The clicks land on the inner line edit.
    lineEdit()->installEventFilter(this);
}

void DateEdit::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    // Coming back to the window keeps where the user was typing.
    const Qt::FocusReason r = event->reason();
    if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return;
    m_fromTheDay = true;
    m_partFilled = false;
    m_focusByClick = r == Qt::MouseFocusReason;
}

void DateEdit::clicked() {
    if (!m_focusByClick) {
        m_fromTheDay = false;
        m_selectOnRelease = true;
    }
    m_focusByClick = false;
}

void DateEdit::released() {
    // The part clicked is selected, so that digits typed replace it: inserted beside its digits they
    // made an invalid date and were dropped without a sign. On release: the press has placed the cursor.
    if (m_selectOnRelease) setSelectedSection(currentSection());
    m_selectOnRelease = false;
}

void DateEdit::mousePressEvent(QMouseEvent* event) {
    QDateEdit::mousePressEvent(event);
    clicked();
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) clicked();
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) released();
    return QDateEdit::eventFilter(watched, event);
}

void DateEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool digit = text.size() == 1 && text.at(0).isDigit();
    if (m_partFilled && text == QStringLiteral("/")) {
        m_partFilled = false;
        event->accept();
        return;
    }
    if (m_fromTheDay && digit && sectionCount() > 0) setSelectedSection(sectionAt(0));
    m_fromTheDay = false;
    const int before = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_partFilled = digit && currentSectionIndex() != before;
}

} // namespace erp::ui
