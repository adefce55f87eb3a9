#pragma once
#include <QString>

struct sqlite3;

namespace erp::db {

// Sequence values kept apart from the transactional data: a connection of its own on a file of its own,
// each value committed as it is handed out.
class SequenceStore {
public:
    // ":memory:" keeps them in memory. An existing store must be there and be one: nothing is recreated.
    SequenceStore(const QString& path, bool create);
    ~SequenceStore();
    qint64 next(const QString& name); // throws EDatabaseError when the sequence does not exist
    void create(const QString& name, qint64 start);
    bool exists(const QString& name);

private:
    sqlite3* m_db = nullptr;
};

} // namespace erp::db
