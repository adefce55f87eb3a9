// Functions the registry and postal-code clients call inside SQL: TORQA.SO_NUMERO and SYS_CONTEXT.
#include <QRegularExpression>
#include <QSysInfo>

#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"
#include "platform/os/Os.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

void registerConsultaCadastroFunctions() {
    auto& r = db::StoredPackages::instance();
    // The digits of a text; NULL for NULL (and for a text without digits, as '' is NULL).
    r.registerFunction("TORQA.SO_NUMERO", 1, [](Session&, const StoredArgs& a) {
        if (a[0].isNull()) return QVariant();
        QString digits = a[0].toString();
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        return digits.isEmpty() ? QVariant() : QVariant(digits);
    });
    // The USERENV values the screens read. The stand-in's database is named TORQA.
    r.registerFunction("SYS_CONTEXT", 2, [](Session& s, const StoredArgs& a) -> QVariant {
        if (a[0].toString().toUpper() != QLatin1String("USERENV")) return QVariant();
        const QString key = a[1].toString().toUpper();
        if (key == QLatin1String("DB_NAME")) return QStringLiteral("TORQA");
        if (key == QLatin1String("SERVER_HOST")) return QSysInfo::machineHostName().toLower();
        if (key == QLatin1String("HOST")) return os::workstationName();
        if (key == QLatin1String("OS_USER")) return qEnvironmentVariable("USER");
        if (key == QLatin1String("SESSION_USER")) return s.user().toUpper();
        return QVariant();
    });
}

} // namespace erp::erpdb
