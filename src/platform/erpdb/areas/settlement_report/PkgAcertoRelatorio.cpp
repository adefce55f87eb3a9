// The text functions the settlement report's statements call.
#include <QStringList>

#include "platform/core/Format.h"
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"

namespace erp::erpdb {

namespace {

// Binds the single key of both queries as :ID, passing it through double to a whole number, so
// 1234.0 is bound as 1234. A null would turn into 0, which is why both functions test their
// argument before calling this.
db::Binds chave(const QVariant& v) {
    db::Binds b;
    b.set(QStringLiteral("ID"), qlonglong(v.toDouble()));
    return b;
}

// Takes the first column of each row in the statement's own order, so an ORDER BY in the SQL
// decides the order of the list. Nulls are skipped and leave no empty piece between separators in
// the joined text.
QStringList coluna(db::Session& s, const QString& sql, const db::Binds& b) {
    db::ResultSet rs;
    s.execute(sql, b, &rs);
    QStringList out;
    for (const auto& linha : rs.rows)
        if (!linha.front().isNull()) out << linha.front().toString();
    return out;
}

} // namespace

void registerAcertoRelatorioPackages() {
    auto& r = db::StoredPackages::instance();
    // (lot) → the due dates of the instalments of the lot's live settlements, "dd/mm/yyyy" in date order
    // and once each, joined with ", "; NULL without one.
    r.registerFunction(
        "TORQA_PEC.PKG_LOTE_ABATE.VENCIMENTO_ACERTO", 1, [](db::Session& s, const db::StoredArgs& a) {
            // A null lot gives NULL without running the query.
            if (a[0].isNull()) return QVariant();
            db::ResultSet rs;
            // Sorting happens on the date itself, before formatting: as text, 02/01/2025 would
            // come before 31/12/2024. A settlement whose CANCELADO is null counts as live.
            s.execute(QStringLiteral("SELECT DISTINCT F.DATA FROM TORQA_PEC.ACERTO_FORMA_PAGAMENTO F,"
                                     " TORQA_PEC.ACERTO A, TORQA_PEC.ACERTO_LOTE AL WHERE F.ID_ACERTO ="
                                     " A.ID_ACERTO AND AL.ID_ACERTO = A.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0"
                                     " AND AL.ID_LOTE_ABATE = :ID AND F.DATA IS NOT NULL ORDER BY F.DATA"),
                      chave(a[0]), &rs);
            QStringList datas;
            for (const auto& linha : rs.rows)
                datas << core::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                              core::DaysToDateTime(linha.front().toDouble()));
            return datas.isEmpty() ? QVariant() : QVariant(datas.join(QStringLiteral(", ")));
        });
    // (order) → the numbers of the order's producer invoices in key order, joined with ", "; NULL without
    // one.
    r.registerFunction("TORQA_PEC.PKG_NOTA_FISCAL_PRODUTOR.CONCATENA_NOTA_PRODUTOR", 1,
                       [](db::Session& s, const db::StoredArgs& a) {
                           if (a[0].isNull()) return QVariant();
                           const QStringList numeros =
                               coluna(s,
                                      QStringLiteral("SELECT NUMERO FROM TORQA_PEC.NOTA_FISCAL_PRODUTOR WHERE"
                                                     " ID_ORDEM_COMPRA_GADO = :ID ORDER BY"
                                                     " ID_NOTA_FISCAL_PRODUTOR"),
                                      chave(a[0]));
                           // No numbers gives a null variant, not an empty string, so the calling
                           // statement sees NULL.
                           return numeros.isEmpty() ? QVariant()
                                                    : QVariant(numeros.join(QStringLiteral(", ")));
                       });
}

} // namespace erp::erpdb
