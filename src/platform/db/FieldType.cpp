/*
 * Turns the type text declared for a column into a FieldType and sorts field types into numeric,
 * date and text groups. The mapping tests the trimmed, upper-cased text in a fixed order and the
 * first match wins. Text that matches nothing gives Unknown, on which inferType falls back to the
 * column's values.
 */
#include "platform/db/FieldType.h"

#include <QRegularExpression>

namespace erp::db {

FieldType fieldTypeFromDeclared(const QString& declared) {
    const QString d = declared.trimmed().toUpper();
    if (d.isEmpty()) return FieldType::Unknown;
    if (d.startsWith(u"VARCHAR") || d.startsWith(u"CHAR") || d.startsWith(u"NVARCHAR") ||
        d.startsWith(u"TEXT"))
        return FieldType::String;
    if (d.startsWith(u"CLOB") || d.startsWith(u"LONG") || d == u"MEMO") return FieldType::Memo;
    if (d.startsWith(u"BLOB") || d.startsWith(u"RAW") || d.startsWith(u"LONG RAW")) return FieldType::Blob;
    // DATE becomes DateTime rather than Date, because an Oracle DATE also carries a time of day.
    if (d == u"DATE" || d.startsWith(u"TIMESTAMP") || d == u"DATETIME") return FieldType::DateTime;
    if (d == u"TIME") return FieldType::Time;
    if (d == u"BOOLEAN") return FieldType::Boolean;
    if (d.startsWith(u"INT") || d == u"SMALLINT" || d == u"BIGINT") return FieldType::Integer;
    if (d.startsWith(u"NUMBER") || d.startsWith(u"NUMERIC") || d.startsWith(u"DECIMAL")) {
        static const QRegularExpression re(QStringLiteral(R"(\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))"));
        const auto m = re.match(d);
        // NUMBER(10) and NUMBER(15,0) have no scale or a zero one and become Integer. NUMBER(15,2)
        // captures "2" and becomes Float, as does a bare NUMBER, where the pattern finds no
        // parentheses.
        if (m.hasMatch() && (m.captured(2).isEmpty() || m.captured(2).toInt() == 0))
            return FieldType::Integer;
        return FieldType::Float;
    }
    if (d.startsWith(u"FLOAT") || d.startsWith(u"REAL") || d.startsWith(u"DOUBLE")) return FieldType::Float;
    return FieldType::Unknown;
}

bool isNumericType(FieldType t) {
    switch (t) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        return true;
    default:
        return false;
    }
}

bool isDateType(FieldType t) {
    return t == FieldType::Date || t == FieldType::DateTime || t == FieldType::Time;
}

bool isTextType(FieldType t) {
    return t == FieldType::String || t == FieldType::Memo;
}

} // namespace erp::db
