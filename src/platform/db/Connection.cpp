/*
 * Holds the driver-neutral parts of a connection: named bind values, a cursor over rows already in
 * memory, and plain versions of cursor and batch calls built on execute, for drivers that offer
 * nothing better.
 */
#include "platform/db/Connection.h"

namespace erp::db {

namespace {

// Case-insensitive equality, without folding the ASCII names statements use.
bool mesmoNome(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (x == y) continue;
        if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
        // Setting bit 0x20 folds letters, 'A' (0x41) to 'a' (0x61), but also '[' to '{', so the
        // result must also lie within a to z.
        if ((x | 0x20) != (y | 0x20) || (x | 0x20) < u'a' || (x | 0x20) > u'z') return false;
    }
    return true;
}

} // namespace

void Binds::set(const QString& name, const QVariant& value) {
    const QString key = name.isUpper() ? name : name.toUpper();
    for (auto& [n, v] : m_items)
        if (n == key) {
            // Setting a name again keeps its place in items().
            v = value;
            return;
        }
    m_items.emplace_back(key, value);
}

const QVariant* Binds::find(const QString& name) const {
    // The pointer goes into m_items, so a later set that adds a name can invalidate it.
    for (const auto& [n, v] : m_items)
        if (mesmoNome(n, name)) return &v;
    return nullptr;
}

ReadCursor::ReadCursor(ResultSet&& rs) : m_rows(std::move(rs.rows)) {
    m_columns = std::move(rs.columns);
}

bool ReadCursor::fetch(size_t count, std::vector<std::vector<QVariant>>& rows) {
    for (; count > 0 && m_next < m_rows.size(); --count)
        rows.push_back(std::move(m_rows[m_next++]));
    // Of 5 rows, fetches of 2 answer true, true, then false with the last row.
    if (m_next < m_rows.size()) return true;
    m_rows.clear();
    return false;
}

std::unique_ptr<Cursor> Connection::openCursor(const QString& sql, const Binds& binds) {
    ResultSet rs;
    execute(sql, binds, &rs);
    return std::make_unique<ReadCursor>(std::move(rs));
}

std::vector<int> Connection::executeBatch(const QString& sql, const std::vector<Binds>& runs) {
    std::vector<int> affected;
    affected.reserve(runs.size());
    for (const auto& binds : runs)
        affected.push_back(execute(sql, binds, nullptr));
    return affected;
}

} // namespace erp::db
