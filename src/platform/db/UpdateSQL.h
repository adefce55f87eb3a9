#pragma once
#include <QHash>

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/SqlLines.h"

namespace erp::db {

class Database;

// The statements that write a dataset's cached rows: ModifySQL, InsertSQL and DeleteSQL, with ":FIELD"
// for the row's value and ":OLD_FIELD" for the value as read. A statement that is only a comment (or
// empty) accepts the row and runs nothing. A modify or delete must touch exactly the row that was read: a
// modify also requires every written column that was read as a plain column to still hold the value read,
// so another user's change since the read is refused instead of overwritten.
class UpdateSQL {
public:
    UpdateSQL();
    SqlLines ModifySQL;
    SqlLines InsertSQL;
    SqlLines DeleteSQL;
    SqlLines& SQL(UpdateKind kind);
    Database* DatabaseOverride = nullptr; // defaults to the dataset's database

    void Apply(UpdateKind kind, DataSet& dataSet, const Record& record);
    // Applies the rows in order, as Apply does one by one; rows in a row that run the same statement go to
    // the database together.
    void ApplyAll(const std::vector<std::pair<UpdateKind, const Record*>>& rows, DataSet& dataSet);
    static bool IsOnlyComment(const QString& sql);

private:
    // Each statement's text and parameters, read once per change of its lines (applying runs per row).
    struct Prepared {
        bool valid = false;
        bool onlyComment = true;
        QString text;
        bool isBlock = false;
        std::vector<std::pair<QString, bool>> params; // name, takes the value as read (OLD_)
        // ModifySQL: "COLUMN = :PARAM" assignments and where the WHERE clause ends (or -1 without one).
        struct Assignment {
            QString column;
            QString param;
            bool quotedParam = false;
        };
        std::vector<Assignment> assignments;
        int whereStart = -1; // offset of the WHERE's condition, -1 when there is none
        struct Checked {
            QString text;
            std::vector<std::pair<QString, bool>> params;
        };
        QHash<QString, Checked> checked; // the text with its comparisons, by the columns compared
        // Worked out once per opening of the dataset: the text to run and the field of each parameter.
        quint64 resolvedFor = 0;
        bool resolvedComparing = true; // whether `resolved` compares old values
        Checked resolved;
        std::vector<int> fieldOf; // per parameter of `resolved`, -1 without a field
    };
    void resolve(Prepared& p, UpdateKind kind, const DataSet& dataSet, bool compareOld);
    // The statement's resolved text for the row (empty when it runs nothing) and its values.
    const Prepared* bind(UpdateKind kind, DataSet& dataSet, const Record& record, Binds& binds);
    Database* databaseOf(DataSet& dataSet) const;

    const Prepared& prepared(UpdateKind kind);
    Prepared m_prepared[3];
};

} // namespace erp::db
