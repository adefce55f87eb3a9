#pragma once
#include <QString>

namespace erp::db {
class Session;
}

namespace erp::erpdb {

struct DemoOptions {
    int entities = 2500;
    QString userPassword; // password of the demo users
};

// The demo data set: companies with logos, configuration, demo users with rights, entities. Later
// subsystems extend it. Runs on a session of the schema owner.
void generateDemoData(db::Session& owner, const DemoOptions& options);
void generateDemoPurchasing(db::Session& owner);
void generateDemoOrdemCompra(db::Session& owner);
// Price tables, reference prices, quotas, discount tables and commission types of the demo companies.
void generateDemoPrecos(db::Session& owner);
// The slaughter schedule of the demo orders (after them).
void generateDemoEscalaAbate(db::Session& owner);
void generateDemoDocumentosOrdemCompra(db::Session& owner);
void generateDemoPagamentoOrdemCompra(db::Session& owner);
void generateDemoMonitoramento(db::Session& owner);
// Lots in every state with weighings, price rows and discount tables (after the schedule).
void generateDemoLotes(db::Session& owner);
void generateDemoLotesAcerto(db::Session& owner);
// The romaneio's rows and the configured layout (after the lots).
void generateDemoRomaneio(db::Session& owner);
void generateDemoOperacoesLote(db::Session& owner);
// The report romaneios' rows (after the romaneio's).
void generateDemoRomaneioRelatorios(db::Session& owner);
void generateDemoContratos(db::Session& owner);
void generateDemoAcerto(db::Session& owner);
// Titles of some advances, endorsed and approved ones among them, and species per user (after the advances).
void generateDemoTitulos(db::Session& owner);

// Demo logins, for the host's login and the README.
inline constexpr const char* kDemoUsers[] = {"COMPRADOR", "SUPERVISOR", "FINANCEIRO"};

} // namespace erp::erpdb
