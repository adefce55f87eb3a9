#pragma once

#include <QString>

namespace erp::report {

class DataPipeline;

// Writes a pipeline to an .xlsx file: row 1 holds the fields' display labels, then one row per
// record from the first. Cells take the value's type: floating point as a number, integers as a
// whole number, dates and date-times as date-time cells ("dd/mm/yyyy", with the time when it is
// not midnight), everything else as its display text (a text of digits stays text). NULL leaves
// the cell blank. An empty pipeline gives the header row only. Errors are ReportError; the file
// may then be partly written or missing.
class XlsxExport {
public:
    static void write(DataPipeline& pipeline, const QString& fileName, const QString& sheetName = {});
};

} // namespace erp::report
