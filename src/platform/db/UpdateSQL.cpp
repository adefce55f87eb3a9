/*
 * Turns cached rows into executions of the modify, insert or delete statement. prepared() parses a
 * statement's text and keeps the result until its lines change, resolve() adds the comparisons
 * with old values and maps parameters to fields, and bind() fills in one row's values. Apply and
 * ApplyAll run what bind() returns and check the affected row counts. The state between these
 * steps lives in m_prepared, one entry per UpdateKind.
 */
#include "platform/db/UpdateSQL.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/dialect/OracleLexer.h"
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

// Skips spaces and comments and answers false at the first other character. A comment that is
// never closed runs to the end of the text and counts as a comment.
bool UpdateSQL::IsOnlyComment(const QString& sql) {
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c.isSpace()) continue;
        if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) return true;
            // This is the index of the closing slash; the loop's own increment then steps past it.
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

// An edit only clears the flag. The parsing waits for the next prepared() call, so a series of Add
// calls costs one parse.
UpdateSQL::UpdateSQL() {
    ModifySQL.OnChange = [this] { m_prepared[int(UpdateKind::Modify)].valid = false; };
    InsertSQL.OnChange = [this] { m_prepared[int(UpdateKind::Insert)].valid = false; };
    DeleteSQL.OnChange = [this] { m_prepared[int(UpdateKind::Delete)].valid = false; };
}

namespace {
const QString kChangedByAnother = QStringLiteral("O registro foi alterado ou excluído por outro usuário.");

bool isWord(const Token& t, const char* word) {
    return t.kind == TokenKind::Word &&
           QString::fromStdString(t.text).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool startsWithBlockKeyword(const std::vector<Token>& tokens) {
    for (const auto& t : tokens) {
        if (t.kind == TokenKind::Space || t.kind == TokenKind::Comment) continue;
        return isWord(t, "BEGIN") || isWord(t, "DECLARE");
    }
    return false;
}

// The flag is true for names beginning with OLD_ in any case; bind() then takes the value from the
// row as read.
std::vector<std::pair<QString, bool>> paramsOf(const QString& text) {
    std::vector<std::pair<QString, bool>> params;
    for (const auto& name : parameterNames(text.toStdString())) {
        const QString n = QString::fromStdString(name);
        params.emplace_back(n, n.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive));
    }
    return params;
}
} // namespace

const UpdateSQL::Prepared& UpdateSQL::prepared(UpdateKind kind) {
    Prepared& p = m_prepared[int(kind)];
    if (p.valid) return p;
    // Starting from a fresh Prepared also drops the cached checked texts and sets resolvedFor to
    // 0, which makes bind() resolve again.
    p = Prepared();
    p.text = SQL(kind).Text();
    p.onlyComment = IsOnlyComment(p.text);
    p.params = paramsOf(p.text);
    const std::string source = p.text.toStdString();
    const auto tokens = lexOracle(source);
    p.isBlock = startsWithBlockKeyword(tokens);
    if (kind == UpdateKind::Modify && !p.onlyComment && !p.isBlock) {
        // The plain "COLUMN = :PARAM" assignments between the statement's SET and WHERE.
        int depth = 0;
        bool inSet = false;
        std::vector<const Token*> part;
        // Keeps a part only when it is exactly a column, "=" and a parameter. "A = :A" is kept; "A
        // = :A + 1" has five tokens and is left out, so it gets no comparison with the old value.
        auto endPart = [&] {
            std::vector<const Token*> t;
            for (const auto* x : part)
                if (x->kind != TokenKind::Space && x->kind != TokenKind::Comment) t.push_back(x);
            part.clear();
            if (t.size() != 3 || (t[0]->kind != TokenKind::Word && t[0]->kind != TokenKind::QuotedIdent) ||
                t[1]->text != "=" || t[2]->kind != TokenKind::Param)
                return;
            Prepared::Assignment a;
            a.column = QString::fromStdString(t[0]->text);
            a.param = QString::fromStdString(t[2]->text);
            // Remembers a parameter written as :"Name", since its OLD_ counterpart must be quoted
            // the same way.
            a.quotedParam = t[2]->pos + 1 < source.size() && source[t[2]->pos + 1] == '"';
            p.assignments.push_back(a);
        };
        for (const auto& t : tokens) {
            if (t.kind == TokenKind::LParen) ++depth;
            if (t.kind == TokenKind::RParen) --depth;
            if (depth == 0 && isWord(t, "SET") && !inSet && p.whereStart < 0) {
                inSet = true;
                continue;
            }
            // Only a WHERE outside parentheses counts, as one inside belongs to a subquery. For
            // "UPDATE T SET A = :A WHERE ID = :OLD_ID" whereStart becomes 25, just after the word,
            // counted in QString characters because resolve() cuts the QString.
            if (depth == 0 && isWord(t, "WHERE")) {
                if (inSet) endPart();
                inSet = false;
                // Offsets are in bytes of the UTF-8 text.
                p.whereStart = int(QString::fromUtf8(source.data(), qsizetype(t.pos + t.text.size())).size());
                break;
            }
            if (!inSet) continue;
            if (depth == 0 && t.kind == TokenKind::Comma)
                endPart();
            else
                part.push_back(&t);
        }
        // Without a WHERE nothing has closed the last assignment yet.
        if (inSet) endPart();
    }
    p.valid = true;
    return p;
}

void UpdateSQL::resolve(Prepared& p, UpdateKind kind, const DataSet& dataSet, bool compareOld) {
    // The written columns read as plain columns must still hold the values read.
    QString key;
    if (kind == UpdateKind::Modify)
        for (const auto& a : p.assignments) {
            const Field* f = dataSet.FindField(a.param);
            const QString column =
                a.column.startsWith(u'"') ? a.column.mid(1, a.column.size() - 2) : a.column;
            // One character per assignment: '1' when the parameter's field was read from the very
            // column being written. With A computed and B read from column B, the key is "01" and
            // only B is compared.
            key += QLatin1Char(compareOld && f && !f->Origin.isEmpty() &&
                                       f->Origin.compare(column, Qt::CaseInsensitive) == 0
                                   ? '1'
                                   : '0');
        }
    // Rows that compare the same columns share one built text.
    auto it = p.checked.find(key);
    if (it == p.checked.end()) {
        QStringList checks;
        for (size_t i = 0; i < p.assignments.size() && i < size_t(key.size()); ++i) {
            if (key[qsizetype(i)] != u'1') continue;
            const auto& a = p.assignments[i];
            const QString old = a.quotedParam ? QStringLiteral(":\"OLD_%1\"").arg(a.param)
                                              : QStringLiteral(":OLD_") + a.param;
            // The IS NULL pair is needed because NULL = NULL is not true in SQL: an unchanged NULL
            // would otherwise look like another user's change.
            checks << QStringLiteral("(%1 = %2 OR (%1 IS NULL AND %2 IS NULL))").arg(a.column, old);
        }
        Prepared::Checked c;
        // The written condition goes into parentheses so that an OR inside it cannot escape the
        // added comparisons. The line break before the closing parenthesis ends a trailing "--"
        // comment, which would otherwise swallow the rest.
        if (checks.isEmpty())
            c.text = p.text;
        else if (p.whereStart < 0)
            c.text = p.text + QStringLiteral("\nWHERE ") + checks.join(QStringLiteral(" AND "));
        else
            c.text = p.text.left(p.whereStart) + QStringLiteral(" (") + p.text.mid(p.whereStart) +
                     QStringLiteral("\n) AND ") + checks.join(QStringLiteral(" AND "));
        // Read again from the new text, as the comparisons may bring in OLD_ parameters that the
        // written statement lacks.
        c.params = paramsOf(c.text);
        it = p.checked.insert(key, c);
    }
    p.resolved = *it;
    p.fieldOf.clear();
    for (const auto& [n, old] : p.resolved.params) {
        // OLD_NAME looks for the field NAME first, then for a field that is itself called
        // OLD_NAME.
        const Field* f = dataSet.FindField(old ? n.mid(4) : n);
        if (!f) f = dataSet.FindField(n);
        p.fieldOf.push_back(f ? f->Index() : -1);
    }
    // fieldOf holds positions that fit only this generation of the dataset's fields; bind()
    // compares the number before using them.
    p.resolvedFor = dataSet.FieldsGeneration();
    p.resolvedComparing = compareOld;
}

Database* UpdateSQL::databaseOf(DataSet& dataSet) const {
    Database* db = DatabaseOverride ? DatabaseOverride : dataSet.database();
    if (!db) throw EDatabaseError(QStringLiteral("UpdateSQL: no database"));
    return db;
}

const UpdateSQL::Prepared* UpdateSQL::bind(UpdateKind kind, DataSet& dataSet, const Record& record,
                                           Binds& binds) {
    Prepared& p = m_prepared[int(kind)];
    prepared(kind);
    if (p.onlyComment) return nullptr;
    const bool compareOld = record.asStored;
    // A change in record.asStored between rows also resolves again, because it decides whether old
    // values are compared.
    if (p.resolvedFor == 0 || p.resolvedFor != dataSet.FieldsGeneration() ||
        p.resolvedComparing != compareOld)
        resolve(p, kind, dataSet, compareOld);
    for (size_t i = 0; i < p.resolved.params.size(); ++i) {
        const auto& [n, old] = p.resolved.params[i];
        const int index = p.fieldOf[i];
        // An OLD_ parameter falls back to the current values when the record has no original ones.
        // A parameter without a field, or with an index beyond the values, is bound as null.
        const auto& src = (old && !record.original.empty()) ? record.original : record.values;
        binds.set(n, index >= 0 && index < int(src.size()) ? src[size_t(index)] : QVariant());
    }
    return &p;
}

void UpdateSQL::Apply(UpdateKind kind, DataSet& dataSet, const Record& record) {
    Binds binds;
    const Prepared* p = bind(kind, dataSet, record, binds);
    if (!p) return;
    const int rows = databaseOf(dataSet)->Execute(p->resolved.text, binds, nullptr);
    // Zero rows and several rows are both refused. Inserts and blocks are exempt from the count.
    if (kind != UpdateKind::Insert && !p->isBlock && rows != 1) throw EDatabaseError(kChangedByAnother);
}

void UpdateSQL::ApplyAll(const std::vector<std::pair<UpdateKind, const Record*>>& rows, DataSet& dataSet) {
    // Consecutive rows of one statement text make one batch; each run must still touch its one row.
    QString text;
    UpdateKind kind = UpdateKind::Modify;
    bool checked = false;
    std::vector<Binds> runs;
    // The lambda reads text and checked by reference, so it must run before the loop overwrites
    // them for the next statement.
    const auto flush = [&] {
        if (runs.empty()) return;
        const std::vector<int> affected = databaseOf(dataSet)->ExecuteBatch(text, runs);
        runs.clear();
        if (checked)
            for (const int n : affected)
                if (n != 1) throw EDatabaseError(kChangedByAnother);
    };
    for (const auto& [k, record] : rows) {
        Binds binds;
        const Prepared* p = bind(k, dataSet, *record, binds);
        if (!p) continue;
        // Only neighbours are joined, which keeps the order: modify, modify, delete gives two
        // batches, while modify, delete, modify gives three. Two modifies with different
        // comparisons have different texts and are split as well.
        if (!runs.empty() && (k != kind || p->resolved.text != text)) flush();
        kind = k;
        // Copied, because a later bind() of the same kind may replace the resolved text.
        text = p->resolved.text;
        checked = k != UpdateKind::Insert && !p->isBlock;
        runs.push_back(std::move(binds));
    }
    flush();
}

} // namespace erp::db
