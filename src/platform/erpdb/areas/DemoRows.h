#pragma once
// Small helpers of the areas' demo rows and stand-in packages.
#include <QDate>
#include <QVariant>
#include <initializer_list>
#include <utility>

#include "platform/core/Format.h"
#include "platform/db/Session.h"

namespace erp::erpdb::demo {

inline db::Binds binds(std::initializer_list<std::pair<const char*, QVariant>> values) {
    db::Binds b;
    for (const auto& [name, value] : values)
        b.set(QString::fromLatin1(name), value);
    return b;
}

// The day number the tables store for a date.
inline double dia(const QDate& d) {
    return core::DateTimeToDays(d.startOfDay());
}

inline db::ResultSet linhas(db::Session& s, const QString& sql, const db::Binds& b = {}) {
    db::ResultSet rs;
    s.execute(sql, b, &rs);
    return rs;
}

} // namespace erp::erpdb::demo
