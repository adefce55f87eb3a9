/*
 * Builds the demo database on first use, as a local file or on a PostgreSQL server, and then opens
 * the session in which the module runs. ensureDemoDatabase must come before login, which connects
 * to the same path, and writeHandOver needs the session login returns. Settings carries the
 * passwords used only while the database is created. login and writeHandOver share one company
 * number, so the session and the hand-over rows agree.
 */
#include "host/DemoSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/db/postgresql/PostgresConnection.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpDatabase.h"
#include "platform/serial/LeitorSimulado.h"
#include "platform/serial/SerialError.h"

namespace erp::host {

namespace {
// The default applies only when the variable is not set at all; one set to an empty text is taken
// as it is.
QString setting(const char* name) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QStringLiteral("demo");
}
constexpr int kCompany = 1;
} // namespace

Settings Settings::fromEnvironment() {
    // Filled by position: the order must match the fields of Settings, or the two passwords change
    // places without a compile error.
    return {setting("TORQA_OWNER_PASSWORD"), setting("TORQA_DEMO_PASSWORD")};
}

std::unique_ptr<serial::LeitorSimulado> startSimulatedReader() {
    // An empty variable counts as unset here, unlike in setting, so the simulated reader still
    // starts.
    if (!qEnvironmentVariableIsEmpty("TORQA_SERIAL_COM2")) return nullptr;
    try {
        auto leitor = std::make_unique<serial::LeitorSimulado>();
        leitor->apontaPorta(2);
        return leitor;
    } catch (const serial::ESerialError&) {
        return nullptr;
    }
}

QString defaultDatabasePath() {
    // The folder depends on the application and organisation names, so these must be set before
    // the first call or the path will differ.
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/demo.db");
}

namespace {
bool isServerAddress(const QString& database) {
    // The scheme is matched in any letter case; everything else is treated as a file path.
    return database.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive);
}

// The ERP's schema and the demo data on an existing, empty PostgreSQL base; the URI names an account that
// may create roles. A base that has them already is left alone; one a broken run left half made is named.
bool ensureDemoOnServer(const QString& server, const Settings& settings) {
    {
        // The probe lives in its own block so that its connection is closed before the schema is
        // created.
        auto probe = db::PostgresConnection::open(server);
        db::ResultSet rs;
        // PostgreSQL folds unquoted names to lower case, hence 'torqa' here although the SQL
        // elsewhere writes TORQA.
        probe->execute(QStringLiteral("SELECT COUNT(*) FROM PG_NAMESPACE WHERE NSPNAME = 'torqa'"), {}, &rs);
        if (!rs.rows.empty() && rs.rows[0][0].toInt() > 0) {
            probe->execute(
                QStringLiteral("SELECT COUNT(*) FROM ALL_USERS WHERE USERNAME = :U"),
                [] {
                    db::Binds b;
                    // The first demo user stands for the whole demo data: schema present but this
                    // user absent means the set-up stopped between the two steps.
                    b.set(QStringLiteral("U"), QString::fromLatin1(erpdb::kDemoUsers[0]));
                    return b;
                }(),
                &rs);
            if (rs.rows.empty() || rs.rows[0][0].toInt() == 0)
                throw std::runtime_error(
                    "the database " + db::PostgresConnection::maskedServer(server).toStdString() +
                    " has the ERP schema without the demo data (an interrupted set-up): drop and create it "
                    "again");
            return false;
        }
    }
    auto owner = erpdb::trustedSession(erpdb::createErpDatabasePostgres(server, settings.ownerPassword),
                                       QString::fromLatin1(erpdb::kOwner), 1);
    erpdb::DemoOptions options;
    options.userPassword = settings.demoPassword;
    erpdb::generateDemoData(*owner, options);
    return true;
}
} // namespace

bool ensureDemoDatabase(const QString& path, const Settings& settings) {
    if (isServerAddress(path)) return ensureDemoOnServer(path, settings);
    // Existence alone decides, without opening the file; this is why the finished name must appear
    // only at the very end.
    if (QFileInfo::exists(path)) return false;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            throw std::runtime_error("cannot create the folder " + folder.toStdString());
        // Only a folder created just now is narrowed to its owner; one that was already there
        // keeps its permissions.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Built aside and renamed at the end, so that an interrupted first run leaves nothing half made.
    const QString draft = path + QStringLiteral(".novo");
    const QString sequences = QStringLiteral(".seq");
    const QString log = QStringLiteral(".log");
    // Leftovers of an interrupted run would otherwise be taken up by the new draft. Removing a
    // file that is not there simply returns false.
    for (const QString& f : {draft, draft + sequences, draft + log})
        QFile::remove(f);
    {
        // The owner's session ends with this block, so the files are closed before they are
        // renamed; some systems refuse to rename an open file.
        auto owner = erpdb::trustedSession(erpdb::createErpDatabase(draft, settings.ownerPassword),
                                           QString::fromLatin1(erpdb::kOwner), 1);
        erpdb::DemoOptions options;
        options.userPassword = settings.demoPassword;
        erpdb::generateDemoData(*owner, options);
    }
    // Side files move first, for example demo.db.novo.seq to demo.db.seq, and the database last,
    // since its name marks the set-up as complete. QFile::rename does not overwrite, so a file
    // already at the target raises the error.
    for (const QString& side : {sequences, log})
        if (QFileInfo::exists(draft + side) && !QFile::rename(draft + side, path + side))
            throw std::runtime_error("cannot create " + (path + side).toStdString());
    if (!QFile::rename(draft, path)) throw std::runtime_error("cannot create " + path.toStdString());
    return true;
}

std::unique_ptr<db::Session> login(const QString& path, const QString& user, const QString& password) {
    erpdb::registerStoredPackages();
    auto session = db::Session::connect(path, user, password);
    // The default session is given as a plain pointer while ownership goes to the caller, who must
    // keep the returned session alive as long as host or module uses it.
    db::Session::setDefaultSession(session.get());
    db::Binds b;
    b.set(QStringLiteral("EMPRESA"), kCompany);
    session->execute(QStringLiteral("BEGIN TORQA.PKG_TORQA.SET_EMPRESA(:EMPRESA); END;"), b);
    return session;
}

void writeHandOver(db::Session& session, int language, const QString& password) {
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("LANGUAGE"), QString::number(language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(kCompany)},
        {QStringLiteral("SERVER NAME"), session.serverName()},
        {QStringLiteral("USER NAME"), session.user()},
        {QStringLiteral("PASSWORD"), password},
    };
    int order = 0;
    for (const auto& [name, value] : rows) {
        db::Binds b;
        b.set(QStringLiteral("NOME"), QStringLiteral("*BDE*") + name);
        // Each name gets the "*BDE*" prefix and its position, from 1 for LANGUAGE to 5 for
        // PASSWORD; numbers are stored as text in C_VALUE. Nothing is committed here.
        b.set(QStringLiteral("ORDEM"), ++order);
        b.set(QStringLiteral("VALOR"), value);
        session.execute(
            QStringLiteral(
                "INSERT INTO torqa.torqa_session (NAME, N_VALUE, C_VALUE) VALUES (:NOME, :ORDEM, :VALOR)"),
            b);
    }
}

} // namespace erp::host
