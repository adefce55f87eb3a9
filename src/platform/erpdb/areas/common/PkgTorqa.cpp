// TORQA's session package, its error package and the session's formats.
#include <QRegularExpression>

#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

namespace {
const QString kCompany = QStringLiteral("TORQA.PKG_TORQA.EMPRESA");

// The rights row of the session user for the current program, falling back to a row for every program.
QVariant right(Session& s, const char* column) {
    db::Binds b;
    b.set(QStringLiteral("USUARIO"), s.user());
    b.set(QStringLiteral("PROGRAMA"), s.packageVar(QString::fromLatin1(kProgramVariable)));
    db::ResultSet rs;
    s.execute(QStringLiteral("SELECT %1 FROM TORQA.DIREITO_USUARIO_PROGRAMA WHERE USUARIO = :USUARIO"
                             " AND (PROGRAMA = :PROGRAMA OR PROGRAMA IS NULL) ORDER BY PROGRAMA NULLS LAST")
                  .arg(QLatin1String(column)),
              b, &rs);
    return rs.rows.empty() ? QVariant() : rs.rows.front().front();
}
} // namespace

QString mensagemErro(const QString& raw) {
    // "ORA-20xxx: text" gives the text, without the server's trailing stack lines.
    static const QRegularExpression re(QStringLiteral(R"(^ORA-20\d{3}:\s?)"));
    const auto m = re.match(raw);
    if (!m.hasMatch()) return raw;
    QString text = raw.mid(m.capturedLength());
    const int stack = text.indexOf(QRegularExpression(QStringLiteral(R"(\r?\nORA-\d{5})")));
    if (stack >= 0) text.truncate(stack);
    return text;
}

void registerTorqaPackages() {
    auto& r = db::StoredPackages::instance();
    r.registerFunction("TORQA.PKG_TORQA.GET_EMPRESA", 0, [](Session& s, const StoredArgs&) {
        const QVariant v = s.packageVar(kCompany);
        return v.isValid() ? v : QVariant(qlonglong(1));
    });
    r.registerProcedure("TORQA.PKG_TORQA.SET_EMPRESA", 1, [](Session& s, const StoredArgs& a) {
        if (a[0].isNull()) throw db::RaiseApplicationError(20001, QStringLiteral("Empresa não informada."));
        s.setPackageVar(kCompany, qlonglong(a[0].toDouble()));
        return QVariant();
    });
    r.registerProcedure("TORQA.PKG_TORQA.SET_PROGRAMA", 1, [](Session& s, const StoredArgs& a) {
        s.setPackageVar(QString::fromLatin1(kProgramVariable), a[0]);
        return QVariant();
    });
    r.registerFunction("TORQA.PKG_TORQA.GET_NO_INSERT", 0,
                       [](Session& s, const StoredArgs&) { return right(s, "NO_INSERT"); });
    r.registerFunction("TORQA.PKG_TORQA.GET_NO_UPDATE", 0,
                       [](Session& s, const StoredArgs&) { return right(s, "NO_UPDATE"); });
    r.registerFunction("TORQA.PKG_TORQA.GET_NO_DELETE", 0,
                       [](Session& s, const StoredArgs&) { return right(s, "NO_DELETE"); });
    r.registerFunction("TORQA.PKG_ERRO.MENSAGEM_ERRO", 1, [](Session&, const StoredArgs& a) {
        return a[0].isNull() ? QVariant() : QVariant(mensagemErro(a[0].toString()));
    });
    // The server's date and number formats are fixed in this stand-in (pt-BR); the call only has to succeed.
    r.registerProcedure("TORQA.SET_NLS_PARAMETERS", 0, [](Session& s, const StoredArgs&) {
        s.setPackageVar(QStringLiteral("TORQA.NLS"), QStringLiteral("BRAZILIAN PORTUGUESE"));
        return QVariant();
    });
}

} // namespace erp::erpdb
