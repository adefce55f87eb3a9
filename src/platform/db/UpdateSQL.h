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
    UpdateSQL();
    SqlLines ModifySQL;
    SqlLines InsertSQL;
    SqlLines DeleteSQL;
    SqlLines& SQL(UpdateKind kind);
    Database* DatabaseOverride = nullptr; // defaults to the dataset's database

    void Apply(UpdateKind kind, DataSet& dataSet, const Record& record);
    static bool IsOnlyComment(const QString& sql);

private:
    // Each statement's text and parameters, read once per change of its lines (applying runs per row).
    struct Prepared {
        bool valid = false;
        bool onlyComment = true;
        QString text;
        std::vector<std::pair<QString, bool>> params; // name, takes the value as read (OLD_)
    };
    const Prepared& prepared(UpdateKind kind);
    Prepared m_prepared[3];
};

} // namespace erp::db
