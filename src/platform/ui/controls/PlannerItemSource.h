#pragma once
// Feeds a DayPlanner from a dataset: one item per row, its day from a date field, its position, key and
// text from further fields. The planner's selection follows the dataset's current row, and selecting an
// item moves the dataset to that item's row. A hook gives each item its colours from the row.
#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/db/DataSet.h"
#include "platform/ui/controls/DayPlanner.h"

namespace erp::ui {

class PlannerItemSource : public QObject, public db::DataLink {
    Q_OBJECT
public:
    // Reads a field of one row of the dataset, typed as the field's Value().
    class Row {
    public:
        Row(const db::DataSet& dataSet, int row) : m_dataSet(dataSet), m_row(row) {}
        QVariant value(const QString& fieldName) const;
        QString text(const QString& fieldName) const { return value(fieldName).toString(); }
        int row() const { return m_row; }

    private:
        const db::DataSet& m_dataSet;
        int m_row;
    };
    using FieldsToItem = std::function<void(PlannerItem& item, const Row& row)>;

    explicit PlannerItemSource(QObject* parent = nullptr);
    ~PlannerItemSource() override;

    void setPlanner(DayPlanner* planner);
    DayPlanner* planner() const { return m_planner; }
    void setDataSource(db::DataSource* source);

    QString StartTimeField; // the item's day
    QString KeyField;
    QString ResourceField; // the item's position
    QString NotesField;    // the item's text, in planner markup
    FieldsToItem OnFieldsToItem;

    // The period the planner shows; items are built for rows inside it.
    void setPeriod(const QDate& start, const QDate& end);
    QDate startDate() const { return m_start; }
    QDate endDate() const { return m_end; }

    // Rebuilds the items from every row now.
    void refresh();

    void activeChanged() override { refresh(); }
    void dataSetChanged() override { refresh(); }
    void dataSetScrolled() override { followCurrent(); }
    void stateChanged() override;

private:
    // The planner selects the dataset's current row; `scroll` brings it into sight.
    void followCurrent(bool scroll = true);
    void itemSelected(const QVariant& key);

    QPointer<DayPlanner> m_planner;
    QDate m_start;
    QDate m_end;
    bool m_locating = false;
    bool m_editing = false;
};

} // namespace erp::ui
