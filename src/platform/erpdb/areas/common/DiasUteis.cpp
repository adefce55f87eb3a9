// Working days of a company: TORQA.DIAS_UTEIS counts them in a span, TORQA_FIN.PKG_FINANCEIRO.DIA_UTIL
// gives the first one on or after a day. Saturdays, Sundays and the company's holidays (TORQA.FERIADO,
// rows without a company count for all) are not working days.
#include <QDateTime>
#include <cmath>

#include "platform/core/DayNumber.h"
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

namespace {

// A DATE argument as a whole day number.
double dia(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return core::DayNumber(v.toDate());
    if (v.typeId() == QMetaType::QDateTime) return core::DayNumber(v.toDateTime().date());
    return std::floor(v.toDouble());
}

bool feriado(Session& s, const QVariant& empresa, double d) {
    db::Binds b;
    b.set(QStringLiteral("EMPRESA"), empresa.isNull() ? QVariant() : QVariant(qlonglong(empresa.toDouble())));
    b.set(QStringLiteral("DIA"), d);
    db::ResultSet rs;
    s.execute(QStringLiteral("SELECT COUNT(*) FROM TORQA.FERIADO WHERE TRUNC(DATA_FERIADO) = :DIA"
                             " AND (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :EMPRESA)"),
              b, &rs);
    return !rs.rows.empty() && rs.rows.front().front().toInt() > 0;
}

bool diaUtil(Session& s, const QVariant& empresa, double d) {
    const int semana = core::SplitDayNumber(d).date.dayOfWeek();
    return semana != Qt::Saturday && semana != Qt::Sunday && !feriado(s, empresa, d);
}

} // namespace

void registerDiasUteisFunctions() {
    auto& r = db::StoredPackages::instance();
    r.registerFunction("TORQA.DIAS_UTEIS", 3, [](Session& s, const StoredArgs& a) {
        if (a[1].isNull() || a[2].isNull()) return QVariant();
        int dias = 0;
        for (double d = dia(a[1]), fim = dia(a[2]); d <= fim; ++d)
            if (diaUtil(s, a[0], d)) ++dias;
        return QVariant(dias);
    });
    r.registerFunction("TORQA_FIN.PKG_FINANCEIRO.DIA_UTIL", 2, [](Session& s, const StoredArgs& a) {
        if (a[1].isNull()) return QVariant();
        double d = dia(a[1]);
        // A year of holidays in a row would be a broken calendar, not a search to go on with.
        for (int i = 0; i < 366 && !diaUtil(s, a[0], d); ++i)
            ++d;
        return QVariant(d);
    });
}

} // namespace erp::erpdb
