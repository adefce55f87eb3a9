/*
 * Builds planner items from the rows of a dataset and keeps both selections together. refresh
 * reads every row, filters by period and replaces all items; followCurrent carries the dataset's
 * current row to the planner, and itemSelected carries a planner click back through Locate.
 * m_locating stops the two directions from answering each other, and m_editing remembers the last
 * state so that the end of an edit can be noticed.
 */
#include "platform/ui/controls/PlannerItemSource.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/ui/Handlers.h"

namespace erp::ui {

QVariant PlannerItemSource::Row::value(const QString& fieldName) const {
    const db::Field* f = m_dataSet.FindField(fieldName);
    if (!f) return {};
    const QVariant raw = m_dataSet.valueAt(m_row, f->Index());
    if (!raw.isValid() || raw.isNull()) return {};
    switch (f->DataType()) {
    case db::FieldType::Date:
    case db::FieldType::DateTime:
        // A value not held as a QDateTime is taken as a day number and converted, so callers get a
        // date-time either way.
        return raw.typeId() == QMetaType::QDateTime ? raw : QVariant(core::DaysToDateTime(raw.toDouble()));
    case db::FieldType::String:
    case db::FieldType::Memo:
        return raw.toString();
    default:
        return raw;
    }
}

PlannerItemSource::PlannerItemSource(QObject* parent) : QObject(parent) {}

PlannerItemSource::~PlannerItemSource() {
    if (source()) source()->removeLink(this);
}

void PlannerItemSource::setPlanner(DayPlanner* planner) {
    // Without this the former planner's clicks would still move the dataset.
    if (m_planner) disconnect(m_planner, nullptr, this, nullptr);
    m_planner = planner;
    if (m_planner) {
        connect(m_planner, &DayPlanner::itemSelected, this, &PlannerItemSource::itemSelected);
        // The new planner gets the period before refresh hands it items chosen for that period.
        m_planner->setPeriod(m_start, m_end);
    }
    refresh();
}

void PlannerItemSource::setDataSource(db::DataSource* source) {
    if (this->source() == source) return;
    if (this->source()) this->source()->removeLink(this);
    if (source) source->addLink(this);
    refresh();
}

void PlannerItemSource::setPeriod(const QDate& start, const QDate& end) {
    m_start = start;
    m_end = end;
    if (m_planner) m_planner->setPeriod(start, end);
    refresh();
}

void PlannerItemSource::refresh() {
    if (!m_planner) return;
    std::vector<PlannerItem> items;
    const db::DataSet* ds = source() ? source()->dataSet() : nullptr;
    if (ds && ds->Active()) {
        const int n = ds->RecordCount();
        items.reserve(size_t(n));
        for (int r = 0; r < n; ++r) {
            const Row row(*ds, r);
            const QVariant start = row.value(StartTimeField);
            // A row without a start value has no day to stand on and gives no item.
            if (!start.isValid()) continue;
            const QDate day = start.toDateTime().date();
            // Both ends are included: for a period from the 1st to the 7th, a row on the 7th is
            // kept and one on the 8th is skipped.
            if (day < m_start || day > m_end) continue;
            PlannerItem item;
            item.day = day;
            item.key = row.value(KeyField);
            // Rounded to the nearest whole position, 1.6 to 2; a null resource gives position 0.
            item.position = int(std::lround(row.value(ResourceField).toDouble()));
            item.text = row.text(NotesField);
            // Runs after the standard fields are filled, so the hook can override them.
            if (OnFieldsToItem) OnFieldsToItem(item, row);
            items.push_back(std::move(item));
        }
    }
    m_planner->setItems(std::move(items));
    // Read again (a save, a state change), the rows leave the planner where the user or the screen put it.
    followCurrent(false);
}

void PlannerItemSource::stateChanged() {
    const db::DataSet* ds = source() ? source()->dataSet() : nullptr;
    const bool editing =
        ds && (ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert);
    // A row that was being edited or inserted was posted or cancelled: its item changed.
    if (m_editing && !editing) refresh();
    // Updated after the test: going from Edit to Browse refreshes, while going from Browse to Edit
    // only records the new state.
    m_editing = editing;
}

void PlannerItemSource::followCurrent(bool scroll) {
    // While Locate runs, scroll notifications arrive here and are ignored; itemSelected calls
    // again once it has finished.
    if (!m_planner || m_locating) return;
    const db::DataSet* ds = source() ? source()->dataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty()) {
        m_planner->selectKey(QVariant());
        return;
    }
    const db::Field* key = ds->FindField(KeyField);
    // If the dataset has no such key field, a null key is passed.
    m_planner->selectKey(key ? key->Value() : QVariant(), scroll);
}

void PlannerItemSource::itemSelected(const QVariant& key) {
    db::DataSet* ds = source() ? source()->dataSet() : nullptr;
    if (!ds || !ds->Active() || key.isNull()) return;
    // Moving the dataset may post a pending row and be refused: the refusal goes where every handler's does.
    m_locating = true;
    runHandler([&] { ds->Locate(KeyField, key); });
    m_locating = false;
    // Also runs when Locate failed or was refused, which puts the planner's selection back on the
    // row that is really current.
    followCurrent();
}

} // namespace erp::ui
