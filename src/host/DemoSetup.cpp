#include "host/DemoSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::host {

namespace {
QString setting(const char* name) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QStringLiteral("demo");
}
constexpr int kCompany = 1;
} // namespace

Settings Settings::fromEnvironment() {
    return {setting("TORQA_OWNER_PASSWORD"), setting("TORQA_DEMO_PASSWORD")};
}

QString defaultDatabasePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/demo.db");
}

bool ensureDemoDatabase(const QString& path, const Settings& settings) {
    if (QFileInfo::exists(path)) return false;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            throw std::runtime_error("cannot create the folder " + folder.toStdString());
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Built aside and renamed at the end, so that an interrupted first run leaves nothing half made.
    const QString draft = path + QStringLiteral(".novo");
    const QString sequences = QStringLiteral(".seq");
    const QString log = QStringLiteral(".log");
    for (const QString& f : {draft, draft + sequences, draft + log})
        QFile::remove(f);
    {
        auto owner = erpdb::trustedSession(erpdb::createErpDatabase(draft, settings.ownerPassword),
                                           QString::fromLatin1(erpdb::kOwner), 1);
        erpdb::DemoOptions options;
        options.userPassword = settings.demoPassword;
        erpdb::generateDemoData(*owner, options);
    }
    for (const QString& side : {sequences, log})
        if (QFileInfo::exists(draft + side) && !QFile::rename(draft + side, path + side))
            throw std::runtime_error("cannot create " + (path + side).toStdString());
    if (!QFile::rename(draft, path)) throw std::runtime_error("cannot create " + path.toStdString());
    return true;
}

std::unique_ptr<db::Session> login(const QString& path, const QString& user, const QString& password) {
    erpdb::registerStoredPackages();
    auto session = db::Session::connect(path, user, password);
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
        b.set(QStringLiteral("ORDEM"), ++order);
        b.set(QStringLiteral("VALOR"), value);
        session.execute(
            QStringLiteral(
                "INSERT INTO torqa.torqa_session (NAME, N_VALUE, C_VALUE) VALUES (:NOME, :ORDEM, :VALOR)"),
            b);
    }
}

} // namespace erp::host
