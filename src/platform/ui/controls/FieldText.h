#pragma once
// Texts of a field's value in any row of its dataset (grids and lookup lists show every row, while a
// field reads only the current one).
#include <QString>
#include <QVariant>

namespace erp::db {
class DataSet;
class Field;
} // namespace erp::db

namespace erp::ui {

// As Field::DisplayText gives it for the current row: the display format for numbers and dates, else the
// value as text. A field's OnGetText is only run for the current row.
QString displayTextAt(const db::DataSet& dataSet, int row, const db::Field& field);

// A stored value as a number (texts are read with Brazilian separators; 0 when they are no number).
double numberOf(const QVariant& raw);

// A value reduced to a text that compares equal for equal keys of any type (9, 9.0 and the date-time
// number of the same day give one text each); empty for NULL.
QString keyText(const QVariant& value);

} // namespace erp::ui
