// TORQA.PERMISSAO_EMPRESA(company): 1 when the session's user may work with the company, else 0.
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

void registerPermissaoEmpresa() {
    db::StoredPackages::instance().registerFunction(
        "TORQA.PERMISSAO_EMPRESA", 1, [](db::Session& s, const db::StoredArgs& a) {
            if (a[0].isNull()) return QVariant(qlonglong(0));
            // A user without rows in USUARIO_EMPRESA is not restricted to any company.
            db::Binds b;
            b.set(QStringLiteral("USUARIO"), s.user());
            b.set(QStringLiteral("EMPRESA"), qlonglong(a[0].toDouble()));
            db::ResultSet rs;
            s.execute(QStringLiteral("SELECT COUNT(*), SUM(DECODE(CODIGO_EMPRESA, :EMPRESA, 1, 0))"
                                     " FROM TORQA.USUARIO_EMPRESA WHERE USUARIO = :USUARIO"),
                      b, &rs);
            const auto& row = rs.rows.front();
            const bool restrito = row[0].toLongLong() > 0;
            return QVariant(qlonglong(!restrito || row[1].toLongLong() > 0 ? 1 : 0));
        });
}

} // namespace erp::erpdb
