/*
 * Prepares an ERP database on SQLite or PostgreSQL, or wraps an already open connection in a
 * session. Each of these paths registers the stored packages before it touches its connection. The
 * two creators then build the catalogue's schema, add the owner account and hand the open
 * connection to the caller.
 */
#include "platform/erpdb/ErpDatabase.h"

#include "platform/db/postgresql/PostgresConnection.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void registerStoredPackages() {
    // The initialiser of a function-local static runs once per process, and concurrent callers
    // wait for it. If a registration throws, the static stays uninitialised and the next call runs
    // the whole list again.
    static const bool once = [] {
        // Declared here because the header does not list it; a block-scope declaration still names
        // the function in erp::erpdb.
        void registerInconsistenciaContabilPackage();
        registerTorqaPackages();
        registerPermissaoEmpresa();
        registerConsultaCadastroFunctions();
        registerInconsistenciaContabilPackage();
        registerIntegracaoLogPackage();
        registerOrdemCompraPackages();
        registerOrdemCompraEstados();
        registerDiasUteisFunctions();
        registerPrecoOriginacaoPackage();
        registerEscalaAbatePackages();
        registerAlcadaCompraDiaria();
        registerMonitoramentoFunctions();
        registerLoteAbatePackages();
        registerTituloPagarPackages();
        registerAdiantamentoFunctions();
        registerLoteOperacoesPackages();
        registerRomaneioFunctions();
        registerContratosPackages();
        registerAcertoPackages();
        return true;
    }();
    (void)once;
}

std::unique_ptr<db::SqliteConnection> createErpDatabase(const QString& path, const QString& ownerPassword) {
    registerStoredPackages();
    auto connection = db::SqliteConnection::open(path, db::SqliteConnection::OpenMode::Create);
    Catalogue::instance().createAll(*connection);
    connection->createAccount(QString::fromLatin1(kOwner), ownerPassword, 1, QVariant());
    return connection;
}

std::unique_ptr<db::PostgresConnection> createErpDatabasePostgres(const QString& server,
                                                                  const QString& ownerPassword) {
    registerStoredPackages();
    auto connection = db::PostgresConnection::open(server);
    connection->installSystemObjects();
    Catalogue::instance().createAll(*connection);
    connection->createAccount(QString::fromLatin1(kOwner), ownerPassword, 1, QVariant());
    return connection;
}

std::unique_ptr<db::Session> trustedSession(std::unique_ptr<db::Connection> connection, const QString& login,
                                            qint64 userId) {
    registerStoredPackages();
    db::Account account;
    // Upper case matches the form of kOwner: "torqa" becomes "TORQA".
    account.login = login.toUpper();
    account.userId = userId;
    // The session takes over the connection, leaving the caller's pointer empty.
    return std::make_unique<db::Session>(std::move(connection), account);
}

} // namespace erp::erpdb
