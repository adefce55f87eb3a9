/*
 * Writes a pipeline's rows to an xlsx workbook through libxlsxwriter, with the display labels in
 * the first row. Each value is written by its kind, so numbers and dates remain real spreadsheet
 * values and the rest becomes display text. Library errors and refused file names end as
 * ReportError. The export moves the pipeline's cursor from the first row to the end and leaves it
 * there.
 */
#include "platform/report/XlsxExport.h"

#include "platform/core/ValueKind.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/ReportError.h"

#include <QDateTime>
#include <memory>
#include <xlsxwriter.h>

namespace erp::report {
namespace {

[[noreturn]] void fail(lxw_error error) {
    throw ReportError(
        QStringLiteral("Erro ao gerar a planilha: %1").arg(QString::fromUtf8(lxw_strerror(error))));
}

void check(lxw_error error) {
    if (error != LXW_NO_ERROR) fail(error);
}

// Closes the workbook when an exception leaves write(). The result is ignored because an error is
// already on its way.
struct WorkbookCloser {
    void operator()(lxw_workbook* wb) const {
        if (wb) workbook_close(wb);
    }
};

lxw_datetime toLxw(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Milliseconds join the seconds as a fraction: 30 s and 250 ms become 30.25.
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

} // namespace

void XlsxExport::write(DataPipeline& pipeline, const QString& fileName, const QString& sheetName) {
    // Has to come before the workbook is created, as closing it writes to this name, even on the
    // error path.
    refuseDatabaseFile(fileName);
    const QByteArray path = fileName.toUtf8();
    std::unique_ptr<lxw_workbook, WorkbookCloser> book(workbook_new(path.constData()));
    if (!book) fail(LXW_ERROR_CREATING_XLSX_FILE);
    const QByteArray sheetUtf8 = sheetName.toUtf8();
    // An empty name skips the check and is passed on as null, which lets the library choose its
    // default sheet name.
    if (!sheetName.isEmpty()) check(workbook_validate_sheet_name(book.get(), sheetUtf8.constData()));
    lxw_worksheet* sheet =
        workbook_add_worksheet(book.get(), sheetName.isEmpty() ? nullptr : sheetUtf8.constData());
    if (!sheet) fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
    lxw_format* dateFormat = workbook_add_format(book.get());
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    lxw_format* dateTimeFormat = workbook_add_format(book.get());
    format_set_num_format(dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
    lxw_format* integerFormat = workbook_add_format(book.get());
    format_set_num_format(integerFormat, "0");

    const QStringList fields = pipeline.FieldNames();
    for (int c = 0; c < fields.size(); ++c)
        check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                                     pipeline.DisplayLabel(fields[c]).toUtf8().constData(), nullptr));

    // Row 0 holds the labels, so data starts at 1.
    lxw_row_t row = 1;
    for (pipeline.First(); !pipeline.Eof(); pipeline.Next(), ++row) {
        for (int c = 0; c < fields.size(); ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            const QVariant v = pipeline.Value(fields[c]);
            switch (core::KindOf(v)) {
            case core::ValueKind::Null:
                // Writes nothing, which leaves the cell empty rather than zero or blank text.
                break;
            case core::ValueKind::Real:
                check(worksheet_write_number(sheet, row, col, v.toDouble(), nullptr));
                break;
            case core::ValueKind::Integer:
                // Spreadsheet cells store numbers as doubles; the "0" format shows them without
                // decimals.
                check(worksheet_write_number(sheet, row, col, v.toDouble(), integerFormat));
                break;
            case core::ValueKind::Date: {
                lxw_datetime dt = toLxw(v.toDate().startOfDay());
                check(worksheet_write_datetime(sheet, row, col, &dt, dateFormat));
                break;
            }
            case core::ValueKind::DateTime: {
                const QDateTime qdt = v.toDateTime();
                lxw_datetime dt = toLxw(qdt);
                // A time of exactly midnight is shown as a date alone; 00:00:01 already gets the
                // format with the time.
                check(worksheet_write_datetime(sheet, row, col, &dt,
                                               qdt.time() == QTime(0, 0) ? dateFormat : dateTimeFormat));
                break;
            }
            case core::ValueKind::Boolean:
            case core::ValueKind::Binary:
            case core::ValueKind::Text:
                // Uses the pipeline's display text instead of the raw value, so these cells read
                // as the pipeline formats them.
                check(worksheet_write_string(sheet, row, col,
                                             pipeline.DisplayText(fields[c]).toUtf8().constData(), nullptr));
                break;
            }
        }
    }
    // workbook_close() frees the workbook even when it reports an error, so ownership is given up
    // first; otherwise the closer would close it a second time. The file is written here, which is
    // why this result is checked.
    lxw_workbook* raw = book.release();
    check(workbook_close(raw));
}

} // namespace erp::report
