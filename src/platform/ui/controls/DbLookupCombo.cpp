/*
 * Fills a combo box from a list dataset and keeps the row shown in step with a key that comes from
 * the bound field, from code or from the user. RefreshList rebuilds the model, extra rows first,
 * and display then looks the key up again, since a reload may have moved its row. Choices go
 * through choose, which shows the key, writes it when asked and reports only the final result,
 * while readFromField goes straight to display. The key of a row sits on its first column's item,
 * whichever column is shown.
 */
#include "platform/ui/controls/DbLookupCombo.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>

#include "platform/db/DataSet.h"
#include "platform/ui/controls/FieldDataLink.h"
#include "platform/ui/controls/FieldText.h"

namespace erp::ui {

namespace {
constexpr int kKeyRole = Qt::UserRole + 1;
}

// Reloads the combo whenever the list's dataset opens, closes or changes. It holds a plain
// reference, so the combo has to own it and outlive it.
class DbLookupCombo::ListLink : public db::DataLink {
public:
    explicit ListLink(DbLookupCombo& combo) : m_combo(combo) {}
    ~ListLink() override {
        // The source holds a pointer to this link, so the link must take itself off before it is
        // gone.
        if (source()) source()->removeLink(this);
    }
    void activeChanged() override { m_combo.RefreshList(); }
    void dataSetChanged() override { m_combo.RefreshList(); }
    void recordChanged(db::Field*) override { m_combo.RefreshList(); }

private:
    DbLookupCombo& m_combo;
};

DbLookupCombo::DbLookupCombo(QWidget* parent)
    : QComboBox(parent), m_listLink(std::make_unique<ListLink>(*this)),
      m_model(new QStandardItemModel(this)) {
    setModel(m_model);
    // activated comes from the user's choice and not from setCurrentIndex, so display can move the
    // row without coming back through userChose.
    connect(this, &QComboBox::activated, this, &DbLookupCombo::userChose);
}

DbLookupCombo::~DbLookupCombo() = default;

db::DataSource* DbLookupCombo::ListSource() const {
    return m_listLink->source();
}

void DbLookupCombo::SetListSource(db::DataSource* source) {
    if (m_listLink->source()) m_listLink->source()->removeLink(m_listLink.get());
    if (source) source->addLink(m_listLink.get());
    RefreshList();
}

void DbLookupCombo::SetKeyField(const QString& name) {
    m_keyField = name;
    RefreshList();
}

void DbLookupCombo::SetListField(const QString& names) {
    m_listFields.clear();
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        m_listFields << n.trimmed();
    // Several list fields drop down as columns.
    if (m_listFields.size() > 1 && !qobject_cast<QTableView*>(view())) {
        auto* table = new QTableView(this);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setShowGrid(false);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        setView(table);
    }
    RefreshList();
}

void DbLookupCombo::SetListFieldIndex(int index) {
    m_listFieldIndex = index;
    // Only the column shown is clamped: with two fields an index of 5 shows column 1. The index
    // itself is kept as given, so fields set later can bring it into range.
    setModelColumn(std::clamp(index, 0, std::max(0, int(m_listFields.size()) - 1)));
}

void DbLookupCombo::AddExtraRow(const QVariant& key, const QString& caption) {
    m_extraRows.emplace_back(key, caption);
    RefreshList();
}

void DbLookupCombo::ClearExtraRows() {
    m_extraRows.clear();
    RefreshList();
}

void DbLookupCombo::RefreshList() {
    QSignalBlocker block(this);
    m_model->clear();
    const int columns = std::max(1, int(m_listFields.size()));
    for (const auto& [key, caption] : m_extraRows) {
        QList<QStandardItem*> items;
        for (int c = 0; c < columns; ++c)
            items << new QStandardItem(c == 0 || c == m_listFieldIndex ? caption : QString());
        items[0]->setData(key, kKeyRole);
        m_model->appendRow(items);
    }
    db::DataSet* ds = ListSource() ? ListSource()->dataSet() : nullptr;
    db::Field* key = ds && ds->Active() ? ds->FindField(m_keyField) : nullptr;
    if (key) {
        std::vector<db::Field*> shown;
        // A name the dataset lacks leaves a null entry, which becomes a blank column, so the later
        // fields keep their positions.
        for (const QString& name : m_listFields)
            shown.push_back(ds->FindField(name));
        if (shown.empty()) shown.push_back(key);
        for (int row = 0; row < ds->RecordCount(); ++row) {
            QList<QStandardItem*> items;
            for (db::Field* f : shown)
                items << new QStandardItem(f ? displayTextAt(*ds, row, *f) : QString());
            items[0]->setData(ds->valueAt(row, key->Index()), kKeyRole);
            m_model->appendRow(items);
        }
    }
    SetListFieldIndex(m_listFieldIndex);
    // Signals must be open again before display, or its keyValueChanged would be lost while
    // m_shown already counted as told.
    block.unblock();
    display(m_key);
}

int DbLookupCombo::rowOfKey(const QVariant& key) const {
    const QString wanted = keyText(key);
    if (wanted.isEmpty() && (!key.isValid() || key.isNull())) {
        // NULL matches only an extra row whose key is NULL.
        for (int r = 0; r < int(m_extraRows.size()); ++r)
            if (keyText(m_extraRows[size_t(r)].first).isEmpty()) return r;
        return -1;
    }
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (keyText(m_model->item(r, 0)->data(kKeyRole)) == wanted) return r;
    return -1;
}

QVariant DbLookupCombo::KeyValue() const {
    return m_row >= 0 ? m_model->item(m_row, 0)->data(kKeyRole) : QVariant();
}

// The '=' tells a chosen row with an empty key ("=") from no row at all (empty string), so moving
// between the two still counts as a change.
QString DbLookupCombo::shownKey() const {
    return m_row < 0 ? QString() : QLatin1Char('=') + keyText(KeyValue());
}

// Shows the row of `key` (none when no row has it) and tells when the key shown changed.
void DbLookupCombo::display(const QVariant& key) {
    m_key = key;
    m_row = rowOfKey(key);
    {
        // Listeners get keyValueChanged for a new key, not currentIndexChanged for a row that
        // merely moved.
        const QSignalBlocker block(this);
        setCurrentIndex(m_row);
    }
    const QString shown = shownKey();
    if (shown == m_shown) return;
    m_shown = shown;
    if (!m_quiet) emit keyValueChanged(KeyValue());
}

// Holds the signal back until the write is settled. If the key goes from 1 to 2 and a refusal
// brings 1 back, m_shown equals `before` and nothing is emitted.
void DbLookupCombo::choose(const QVariant& key, bool write) {
    const QString before = m_shown;
    m_quiet = true;
    display(key);
    if (write) commitChoice(); // a refusal shows the field's key again
    m_quiet = false;
    if (m_shown != before) emit keyValueChanged(KeyValue());
}

void DbLookupCombo::SetKeyValue(const QVariant& key) {
    choose(key, dataLink().editing() && dataLink().canModify());
}

void DbLookupCombo::userChose(int row) {
    if (row == m_row) return;
    // Read before edit(), so the choice does not depend on which record sits at `row` afterwards.
    const QVariant key = m_model->item(row, 0)->data(kKeyRole);
    if (!dataLink().edit()) {
        // The box already shows the row picked, so the old key has to be displayed again.
        display(m_key);
        return;
    }
    choose(key, true);
}

void DbLookupCombo::readFromField(db::Field* field) {
    display(field ? field->Value() : QVariant());
}

void DbLookupCombo::writeToField(db::Field& field) {
    field.SetValue(KeyValue());
}

void DbLookupCombo::showPopup() {
    if (!dataLink().canModify()) return;
    QComboBox::showPopup();
}

void DbLookupCombo::keyPressEvent(QKeyEvent* event) {
    // Tab and Shift+Tab still leave the control; other keys are ignored and so pass on to the
    // parent.
    if (!dataLink().canModify() && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DbLookupCombo::wheelEvent(QWheelEvent* event) {
    if (!dataLink().canModify()) return;
    QComboBox::wheelEvent(event);
}

} // namespace erp::ui
