#pragma once
#include <QString>

namespace erp::db {

enum class FieldType {
    Unknown,
    String,
    Memo,
    Integer,
    LargeInt,
    Float,
    Currency,
    BCD,
    Date,
    DateTime,
    Time,
    Boolean,
    Blob
};

// Maps a declared column type ("VARCHAR2(60)", "NUMBER(15,2)", "DATE", "BLOB", "INTEGER") to a field type.
FieldType fieldTypeFromDeclared(const QString& declared);
bool isNumericType(FieldType t);
bool isDateType(FieldType t);
bool isTextType(FieldType t);

} // namespace erp::db
