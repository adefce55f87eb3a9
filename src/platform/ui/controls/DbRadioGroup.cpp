/*
 * Shows a field's value as one checked button among several and writes the value of the button
 * clicked. The index in m_items is also the button's id in the group, so a click arrives as an
 * item index. show sets the buttons and m_index together; choose wraps it with the write and emits
 * once for the final result. Since the Qt group is not exclusive, show is what keeps at most one
 * button checked.
 */
#include "platform/ui/controls/DbRadioGroup.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

#include "platform/db/Field.h"
#include "platform/ui/controls/FieldDataLink.h"

namespace erp::ui {

DbRadioGroup::DbRadioGroup(QWidget* parent) : DbRadioGroup(QString(), parent) {}

DbRadioGroup::DbRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this)) {
    // Exclusivity is kept here: a group must be able to show no item chosen.
    m_group->setExclusive(false);
    // idClicked answers clicks, not setChecked, so show does not call back into clicked.
    connect(m_group, &QButtonGroup::idClicked, this, &DbRadioGroup::clicked);
}

void DbRadioGroup::AddItem(const QString& caption, const QString& value) {
    auto* button = new QRadioButton(caption, this);
    // Radio buttons under one parent exclude each other by default, which would keep show from
    // unchecking the last one.
    button->setAutoExclusive(false);
    button->installEventFilter(this);
    m_group->addButton(button, int(m_items.size()));
    // Only a null value falls back to the caption; an empty but non-null string is stored as it
    // is.
    m_items.push_back({caption, value.isNull() ? caption : value, button});
    relayout();
    show(m_index);
}

void DbRadioGroup::SetItems(const QStringList& captions, const QStringList& values) {
    ClearItems();
    for (int i = 0; i < captions.size(); ++i)
        AddItem(captions[i], i < values.size() ? values[i] : QString());
    // ClearItems dropped the choice, so the bound field is read again against the new items.
    if (dataLink().bound()) dataLink().reset();
}

void DbRadioGroup::ClearItems() {
    // A deleted button leaves its button group and layout by itself.
    for (auto& item : m_items)
        delete item.button;
    m_items.clear();
    if (m_index != -1) {
        m_index = -1;
        emit itemIndexChanged(-1);
    }
}

QString DbRadioGroup::ItemCaption(int index) const {
    return index >= 0 && index < Count() ? m_items[size_t(index)].caption : QString();
}

QString DbRadioGroup::ItemValue(int index) const {
    return index >= 0 && index < Count() ? m_items[size_t(index)].value : QString();
}

QRadioButton* DbRadioGroup::ItemButton(int index) const {
    return index >= 0 && index < Count() ? m_items[size_t(index)].button : nullptr;
}

void DbRadioGroup::SetItemEnabled(int index, bool enabled) {
    if (QRadioButton* b = ItemButton(index)) b->setEnabled(enabled);
}

void DbRadioGroup::SetColumns(int columns) {
    m_columns = std::max(1, columns);
    relayout();
}

void DbRadioGroup::relayout() {
    for (auto& item : m_items)
        m_layout->removeWidget(item.button);
    // Rounded up: 5 items in 2 columns give 3 rows, so items 0 to 2 fill the first column and 3
    // and 4 the second. Without items rows is 0, but the loop that divides by it does not run.
    const int rows = (Count() + m_columns - 1) / m_columns;
    for (int i = 0; i < Count(); ++i)
        m_layout->addWidget(m_items[size_t(i)].button, i % rows, i / rows);
}

// When two items share a value the first one is found.
int DbRadioGroup::indexOfValue(const QString& value) const {
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)].value == value) return i;
    return -1;
}

void DbRadioGroup::show(int index) {
    // Done even when the index stays the same, because a click may have changed the buttons
    // without changing m_index.
    for (int i = 0; i < Count(); ++i)
        m_items[size_t(i)].button->setChecked(i == index);
    if (index == m_index) return;
    m_index = index;
    if (!m_quiet) emit itemIndexChanged(index);
}

// Shows `index`, writes it when asked, and tells once what the group ends up showing.
void DbRadioGroup::choose(int index, bool write) {
    // If item 0 is chosen, 1 is tried and the write is refused, the index is 0 again and no signal
    // goes out.
    const int before = m_index;
    m_quiet = true;
    show(index);
    if (write) commitChoice(); // a refusal shows the field's value again
    m_quiet = false;
    if (m_index != before) emit itemIndexChanged(m_index);
}

void DbRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= Count()) index = -1;
    if (index == m_index) return;
    choose(index, dataLink().editing() && dataLink().canModify());
}

void DbRadioGroup::clicked(int index) {
    // Clicking the chosen item would uncheck it, as nothing is exclusive; it is checked again
    // without asking for an edit.
    if (index == m_index || !dataLink().edit()) {
        show(m_index); // undo what the click did to the buttons
        return;
    }
    choose(index, true);
}

void DbRadioGroup::readFromField(db::Field* field) {
    // A value that no item has shows no choice; the field keeps it.
    show(field ? indexOfValue(field->AsString()) : -1);
}

void DbRadioGroup::writeToField(db::Field& field) {
    // No choice clears the field, which keeps it apart from an item whose value is an empty
    // string.
    if (m_index < 0)
        field.Clear();
    else
        field.SetAsString(Value());
}

// Read-only: the items keep the focus and the look, but take no click and no key that would choose.
bool DbRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (ReadOnly()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Other keys go through, so Tab still moves on.
            if (key == Qt::Key_Space || key == Qt::Key_Select) return true;
            break;
        }
        default:
            break;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace erp::ui
