// Spreadsheet export read back from the written .xlsx (its XML parts, unzipped in the test).
#include "platform/report/XlsxExport.h"
#include "platform/report/ReportError.h"
#include "platform/report/VectorPipeline.h"
#include "support/ReportTestUtil.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace erp::report;

namespace {

struct Cell {
    QString type;   // the "t" attribute: "s" shared string, empty = number
    QString format; // number format code of the cell's style, empty = general
    QString value;  // the text for strings, else the stored number
};

// The first sheet as "A1" -> cell, with shared strings and number formats resolved.
class Sheet {
public:
    // The order of the three parts matters: cells store only indexes into the shared strings and
    // the styles, so both lists have to be complete before the sheet is read.
    explicit Sheet(const QString& file) {
        QStringList strings;
        // Texts are collected in file order and a cell's index picks from this list, which holds
        // as long as each shared string has a single t element.
        QXmlStreamReader ss(test::zipMember(file, "xl/sharedStrings.xml"));
        while (!ss.atEnd())
            if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
                strings << ss.readElementText();

        // Formats 0 (general) and 1 (plain integer) are built into the file format and not listed
        // in the styles part, so they are put in by hand. Another built-in id would resolve to an
        // empty format.
        QHash<QString, QString> numFmts{{"0", QString()}, {"1", "0"}};
        QStringList xfFormats;
        QXmlStreamReader st(test::zipMember(file, "xl/styles.xml"));
        // The styles part also has xf elements in other lists, such as cellStyleXfs. A cell's
        // style number counts only those inside cellXfs, so taking in the others would shift each
        // index.
        bool inCellXfs = false;
        while (!st.atEnd()) {
            const auto token = st.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (st.name() == QLatin1String("numFmt"))
                    numFmts.insert(st.attributes().value("numFmtId").toString(),
                                   st.attributes().value("formatCode").toString());
                else if (st.name() == QLatin1String("cellXfs"))
                    inCellXfs = true;
                else if (inCellXfs && st.name() == QLatin1String("xf"))
                    xfFormats << numFmts.value(st.attributes().value("numFmtId").toString());
            } else if (token == QXmlStreamReader::EndElement && st.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }

        const QByteArray xml = test::zipMember(file, "xl/worksheets/sheet1.xml");
        // An empty part leaves the sheet invalid. Tests check this first, because without cells
        // each lookup would just answer <blank>.
        valid = !xml.isEmpty();
        QXmlStreamReader ws(xml);
        while (!ws.atEnd()) {
            if (ws.readNext() != QXmlStreamReader::StartElement || ws.name() != QLatin1String("c")) continue;
            // The attributes must be read before the loop below moves the reader on to the
            // children of the cell.
            const QString ref = ws.attributes().value("r").toString();
            Cell c;
            c.type = ws.attributes().value("t").toString();
            // A cell without a style attribute converts to 0 and so takes the first style; an
            // index past the end gives an empty format.
            c.format = xfFormats.value(ws.attributes().value("s").toInt());
            // The loop visits the direct children of the cell and stops at its end tag. Other
            // children have to be skipped whole, or the reader would step down into them and end
            // the loop too early.
            while (ws.readNextStartElement())
                if (ws.name() == QLatin1String("v"))
                    c.value = ws.readElementText();
                else
                    ws.skipCurrentElement();
            // For strings the stored value is an index, replaced here by its text.
            if (c.type == QLatin1String("s")) c.value = strings.value(c.value.toInt());
            cells.insert(ref, c);
        }
    }
    // Puts a cell into one comparable text, such as "number|dd/mm/yyyy|45292". Every type other
    // than a shared string is shown as a number, and a cell absent from the sheet as <blank>.
    QString describe(const QString& ref) const {
        if (!cells.contains(ref)) return QStringLiteral("<blank>");
        // On a const hash the operator returns a copy, which this reference keeps alive until the
        // method ends.
        const Cell& c = cells[ref];
        return QStringLiteral("%1|%2|%3").arg(c.type == "s" ? "text" : "number", c.format, c.value);
    }
    bool valid = false;
    QHash<QString, Cell> cells;
};

TEST(XlsxExport, HeaderOfLabelsThenTypedCells) {
    VectorPipeline pipe({"CODIGO", "NOME", "DOC", "VALOR", "DATA", "MOMENTO", "OBS"});
    pipe.setDisplayLabel("CODIGO", "Código");
    pipe.setDisplayLabel("VALOR", "Valor (R$)");
    // Dates are stored as day numbers: 1 January 2024 is 45292, and noon adds half a day, 45292.5.
    // The code "00123" is a string and must stay text to keep its zeros, and the null value leaves
    // no cell at all.
    pipe.addRow({7, "Fazenda Boa Vista", "00123", 1234.5, QDate(2024, 1, 1),
                 QDateTime(QDate(2024, 1, 1), QTime(12, 0)), QVariant()});
    // A date with time at midnight in the DATA column still gets the format without a time, and
    // the day number is whole: 45293.
    pipe.addRow(
        {qlonglong(8), "Sítio", "4", -0.25, QDateTime(QDate(2024, 1, 2), QTime(0, 0)), QVariant(), "x"});
    QTemporaryDir dir;
    XlsxExport::write(pipe, dir.filePath("export.xlsx"), "Relatório");

    const Sheet sheet(dir.filePath("export.xlsx"));
    ASSERT_TRUE(sheet.valid);
    // Row 1 shows the display label where one was set and the field name otherwise. A4 checks that
    // nothing follows the two data rows.
    const struct {
        const char* ref;
        const char* expected;
    } cases[] = {
        {"A1", "text||Código"},
        {"B1", "text||NOME"},
        {"D1", "text||Valor (R$)"},
        {"G1", "text||OBS"},
        {"A2", "number|0|7"},
        {"B2", "text||Fazenda Boa Vista"},
        {"C2", "text||00123"},
        {"D2", "number||1234.5"},
        {"E2", "number|dd/mm/yyyy|45292"},
        {"F2", "number|dd/mm/yyyy hh:mm:ss|45292.5"},
        {"G2", "<blank>"},
        {"A3", "number|0|8"},
        {"B3", "text||Sítio"},
        {"C3", "text||4"},
        {"D3", "number||-0.25"},
        {"E3", "number|dd/mm/yyyy|45293"},
        {"F3", "<blank>"},
        {"G3", "text||x"},
        {"A4", "<blank>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sheet.describe(c.ref), c.expected) << c.ref;
    EXPECT_TRUE(
        test::zipMember(dir.filePath("export.xlsx"), "xl/workbook.xml").contains("name=\"Relatório\""));
}

TEST(XlsxExport, EmptyPipelineGivesTheHeaderRowOnly) {
    VectorPipeline pipe({"A", "B"});
    QTemporaryDir dir;
    XlsxExport::write(pipe, dir.filePath("vazio.xlsx"));
    const Sheet sheet(dir.filePath("vazio.xlsx"));
    ASSERT_TRUE(sheet.valid);
    // Two fields give two header cells, and no other cell may exist.
    EXPECT_EQ(sheet.cells.keys().size(), 2);
    EXPECT_EQ(sheet.describe("B1"), "text||B");
}

TEST(XlsxExport, FailuresAreReportErrors) {
    // The data is valid, so the errors below come from the missing folder and from the slash,
    // which a sheet name may not contain.
    VectorPipeline pipe({"A"}, {{1}});
    QTemporaryDir dir;
    EXPECT_THROW(XlsxExport::write(pipe, dir.filePath("nao/existe/x.xlsx")), ReportError);
    EXPECT_THROW(XlsxExport::write(pipe, dir.filePath("x.xlsx"), "nome/inválido"), ReportError);
}

} // namespace
