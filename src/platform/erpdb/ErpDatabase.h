#pragma once
#include <QString>
#include <memory>

#include "platform/db/Session.h"

namespace erp::db {
class SqliteConnection;
class PostgresConnection;
} // namespace erp::db

namespace erp::erpdb {

// The session variable naming the program whose rights get_NO_INSERT & co. answer.
inline constexpr const char* kProgramVariable = "TORQA.PKG_TORQA.PROGRAMA";
inline constexpr const char* kOwner = "TORQA";

// Registers every area's stored packages (idempotent).
void registerStoredPackages();
// "PE" → "Pendente", ... as TORQA_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO gives it.
QString descricaoSituacaoOrdemCompra(const QString& situacao);

// "ORA-20xxx: text" → text; anything else unchanged.
QString mensagemErro(const QString& raw);

// Creates the ERP database at `path` (a new file, or ":memory:"): schema, sequences, the owner account.
std::unique_ptr<db::SqliteConnection> createErpDatabase(const QString& path, const QString& ownerPassword);

// The same on an empty PostgreSQL base that `server` names with an owner's credentials: the server's
// objects, the schema, sequences and the owner account (a login role).
std::unique_ptr<db::PostgresConnection> createErpDatabasePostgres(const QString& server,
                                                                  const QString& ownerPassword);

// What a database made by an earlier build lacks of the declared schema: the first missing table or column
// ("TORQA_PEC.ORDEM_COMPRA_GADO.SITUACAO"), empty when it has them all. Read through `session`.
QString missingFromSchema(db::Session& session);

// A session on an open connection without a password check: for the stand-in's own set-up and tests.
std::unique_ptr<db::Session> trustedSession(std::unique_ptr<db::Connection> connection, const QString& login,
                                            qint64 userId = 0);

} // namespace erp::erpdb
