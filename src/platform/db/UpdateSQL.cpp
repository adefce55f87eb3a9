#include "platform/db/UpdateSQL.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/dialect/OracleTranslator.h"

namespace erp::db {

SqlLines& UpdateSQL::SQL(UpdateKind kind) {
    switch (kind) {
    case UpdateKind::Modify:
        return ModifySQL;
    case UpdateKind::Insert:
        return InsertSQL;
    case UpdateKind::Delete:
        return DeleteSQL;
    }
    return ModifySQL;
}

bool UpdateSQL::IsOnlyComment(const QString& sql) {
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c.isSpace()) continue;
        if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) return true;
            i = end + 1;
            continue;
        }
        if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            const int end = sql.indexOf(QLatin1Char('\n'), i);
            if (end < 0) return true;
            i = end;
            continue;
        }
        return false;
    }
    return true;
}

UpdateSQL::UpdateSQL() {
    ModifySQL.OnChange = [this] { m_prepared[int(UpdateKind::Modify)].valid = false; };
    InsertSQL.OnChange = [this] { m_prepared[int(UpdateKind::Insert)].valid = false; };
    DeleteSQL.OnChange = [this] { m_prepared[int(UpdateKind::Delete)].valid = false; };
}

const UpdateSQL::Prepared& UpdateSQL::prepared(UpdateKind kind) {
    Prepared& p = m_prepared[int(kind)];
    if (p.valid) return p;
    p.text = SQL(kind).Text();
    p.onlyComment = IsOnlyComment(p.text);
    p.params.clear();
    for (const auto& name : parameterNames(p.text.toStdString())) {
        const QString n = QString::fromStdString(name);
        p.params.emplace_back(n, n.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive));
    }
    p.valid = true;
    return p;
}

void UpdateSQL::Apply(UpdateKind kind, DataSet& dataSet, const Record& record) {
    const Prepared& p = prepared(kind);
    if (p.onlyComment) return;
    Database* db = DatabaseOverride ? DatabaseOverride : dataSet.database();
    if (!db) throw EDatabaseError(QStringLiteral("UpdateSQL: no database"));
    Binds binds;
    for (const auto& [n, old] : p.params) {
        Field* f = dataSet.FindField(old ? n.mid(4) : n);
        if (!f) f = dataSet.FindField(n);
        QVariant v;
        if (f) {
            const auto& src = (old && !record.original.empty()) ? record.original : record.values;
            if (f->Index() < int(src.size())) v = src[size_t(f->Index())];
        }
        binds.set(n, v);
    }
    db->Execute(p.text, binds, nullptr);
}

} // namespace erp::db
