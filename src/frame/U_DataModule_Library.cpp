/*
 * Sets up the module's database component and the grid translations. The constructor gives
 * Database1 its start-up parameters and a handler; when Database1 opens a connection of its own,
 * that handler runs the statements from afterConnectStatements, which set the role, the session
 * formats and the company. Server, user and passwords come from environment variables with
 * built-in fallbacks. DataModuleCreate runs apart from this, through AfterConstruction, and
 * touches only the localizer.
 */
#include "frame/U_DataModule_Library.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "platform/os/Os.h"

namespace erp::frame {

namespace {
// A variable that is set but empty counts as set, so it yields an empty text and not the fallback.
QString setting(const char* name, const QString& fallback) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : fallback;
}
} // namespace

QString rolePassword() {
    return setting("TORQA_ROLE_PASSWORD", QStringLiteral("demo"));
}

QStringList designTimeParams() {
    // The demo host keeps its database in the user's data folder; a developer points elsewhere.
    const QString server =
        setting("TORQA_DEV_SERVER", QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                                        QStringLiteral("/demo.db"));
    // The password is taken from TORQA_DEV_PASSWORD, else from TORQA_DEMO_PASSWORD, else from the
    // built-in default.
    return {
        QStringLiteral("SERVER NAME=") + server,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + setting("TORQA_DEV_USER", QStringLiteral("COMPRADOR")),
        QStringLiteral("PASSWORD=") +
            setting("TORQA_DEV_PASSWORD", setting("TORQA_DEMO_PASSWORD", QStringLiteral("demo"))),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

std::vector<Statement> afterConnectStatements(const erp::db::Database& database) {
    double empresa = 1;
    // "7" gives company 7; a missing or unreadable value gives 1, assigned again in case the
    // failed parse changed it.
    if (!erp::core::TryStrToFloat(database.Param(QStringLiteral("DEFAULT COMPANY")), empresa)) empresa = 1;
    std::vector<Statement> s(3);
    // SET ROLE takes no bind, so the password is part of the SQL text; that text must stay out of
    // logs.
    s[0].sql = QStringLiteral("SET ROLE TORQA_USER IDENTIFIED BY ") + rolePassword();
    s[1].sql = QStringLiteral("BEGIN TORQA.SET_NLS_PARAMETERS; END;");
    s[2].sql = QStringLiteral("BEGIN TORQA.PKG_TORQA.SET_EMPRESA(:empresa); END;");
    s[2].binds.set(QStringLiteral("empresa"), empresa);
    return s;
}

} // namespace erp::frame

TDataModule_Library::TDataModule_Library(QObject* parent)
    : QObject(parent), Database1(QStringLiteral("Data_Base")),
      siLangDispatcher_Main(new erp::ui::TsiLangDispatcher(this)) {
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    Database1.Params() = erp::frame::designTimeParams();
    Database1.AfterConnect = [this](erp::db::Database& sender) { Database1AfterConnect(sender); };
}

TDataModule_Library::~TDataModule_Library() {
    // Closing forgets an attached handle: the host's session stays open.
    Database1.AfterConnect = nullptr;
    Database1.Close();
}

// The flag is set before the call, so DataModuleCreate is not tried again even if it throws.
void TDataModule_Library::AfterConstruction() {
    if (m_created) return;
    m_created = true;
    DataModuleCreate();
}

// Runs the list in order on the connection that has just opened, with a fresh query for each
// statement. An exception stops the rest. Binds go in as numbers only, so a statement with a text
// or date parameter would need another branch here.
void TDataModule_Library::Database1AfterConnect(erp::db::Database& Sender) {
    for (const auto& statement : erp::frame::afterConnectStatements(Sender)) {
        erp::db::Query q(&Sender);
        q.SQL().SetText(statement.sql);
        for (const auto& [name, value] : statement.binds.items())
            q.ParamByName(name).SetAsFloat(value.toDouble());
        q.ExecSQL();
    }
}

void TDataModule_Library::DataModuleCreate() {
    const QString path = erp::os::hostProgramFolder() + QLatin1String(erp::frame::kGridTranslationFile);
    if (!QFileInfo::exists(path)) return;
    cxLocalizer.LoadFromFile(path);
    cxLocalizer.SetLanguageIndex(1);
    cxLocalizer.SetActive(true);
}

// Goes through the alias, so it also reaches an attached host session, for which
// Database1AfterConnect does not run.
void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    erp::db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL().Add(QStringLiteral("BEGIN TORQA.PKG_TORQA.SET_EMPRESA(:empresa); END;"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(codigo_empresa);
    q.ExecSQL();
}
