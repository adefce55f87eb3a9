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

// Registers every stored package of the stand-in (idempotent).
void registerStoredPackages();
void registerTorqaPackages();
void registerPermissaoEmpresa();
void registerOrdemCompraPackages();
// The state procedures of TORQA_PEC.PKG_ORDEM_COMPRA_GADO.
void registerOrdemCompraEstados();
// TORQA.DIAS_UTEIS and TORQA_FIN.PKG_FINANCEIRO.DIA_UTIL over weekends and TORQA.FERIADO.
void registerDiasUteisFunctions();
// "PE" → "Pendente", ... as TORQA_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO gives it.
QString descricaoSituacaoOrdemCompra(const QString& situacao);
void registerConsultaCadastroFunctions();
void registerIntegracaoLogPackage();
// TORQA_PEC.PKG_PRECO_ORIGINACAO: the negotiated prices of an order loaded from its price table.
void registerPrecoOriginacaoPackage();
// The slaughter schedule: forecast closing, lot sequence, reprogramming, receiving link, modification.
void registerEscalaAbatePackages();
// The slaughter lots' names, prices and discounts: TORQA_PEC.PKG_LOTE_ABATE, the lot-price generation of
// a live-weight negotiation, a weight band's discount in a currency, a currency's symbol, the purchase
// unit.
void registerLoteAbatePackages();
void registerLoteOperacoesPackages();
void registerRomaneioFunctions();
void registerContratosPackages();
void registerAcertoPackages();
void registerAlcadaCompraDiaria();
void registerMonitoramentoFunctions();
// TORQA_FIN.PKG_TITULO_PAGAR (values of a title, the due-date release), TORQA_FIN.VALOR_INDICE,
// TORQA_FIN.DESCRICAO_TITULO and TORQA_MAT.SITUACAO_FORNECEDOR.
void registerTituloPagarPackages();
// The ICMS advance proposal and the ledger accounts' children.
void registerAdiantamentoFunctions();

// "ORA-20xxx: text" → text; anything else unchanged.
QString mensagemErro(const QString& raw);

// Creates the ERP database at `path` (a new file, or ":memory:"): schema, sequences, the owner account.
std::unique_ptr<db::SqliteConnection> createErpDatabase(const QString& path, const QString& ownerPassword);

// The same on an empty PostgreSQL base that `server` names with an owner's credentials: the server's
// objects, the schema, sequences and the owner account (a login role).
std::unique_ptr<db::PostgresConnection> createErpDatabasePostgres(const QString& server,
                                                                  const QString& ownerPassword);

// A session on an open connection without a password check: for the stand-in's own set-up and tests.
std::unique_ptr<db::Session> trustedSession(std::unique_ptr<db::Connection> connection, const QString& login,
                                            qint64 userId = 0);

} // namespace erp::erpdb
