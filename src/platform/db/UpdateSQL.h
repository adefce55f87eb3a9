#pragma once
#include "platform/db/DataSet.h"
#include "platform/db/SqlLines.h"

namespace erp::db {

class Database;

// The statements that write a dataset's cached rows: ModifySQL, InsertSQL and DeleteSQL, with ":FIELD"
// for the row's value and ":OLD_FIELD" for the value as read. A statement that is only a comment (or
// empty) accepts the row and runs nothing.
class UpdateSQL {
public:
    SqlLines ModifySQL;
    SqlLines InsertSQL;
    SqlLines DeleteSQL;
    SqlLines& SQL(UpdateKind kind);
    Database* DatabaseOverride = nullptr;  // defaults to the dataset's database

    void Apply(UpdateKind kind, DataSet& dataSet, const Record& record);
    static bool IsOnlyComment(const QString& sql);
};

} // namespace erp::db
