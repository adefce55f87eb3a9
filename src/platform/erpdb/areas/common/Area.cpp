// The ERP's common schemas and packages, and the demo rows every area builds on.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

// Gathers the common area's schema declarations, package registrations and demo generator into a
// single ERP_AREA entry. The prototypes are repeated here by hand, so each must match its
// definition or the program does not link. A further schema or package needs both a prototype and
// a call in declare or registerPackages.
void declareTorqa(Catalogue& c);
void declareTorqaFis(Catalogue& c);
void declareTorqaVen(Catalogue& c);
void declareTorqaMat(Catalogue& c);
void declareTorqaFin(Catalogue& c);
void registerTorqaPackages();
void registerPermissaoEmpresa();
void registerConsultaCadastroFunctions();
void registerInconsistenciaContabilPackage();
void registerIntegracaoLogPackage();
void registerDiasUteisFunctions();
void generateDemoComum(db::Session& owner, const DemoOptions& options);

namespace {
void declare(Catalogue& c) {
    declareTorqa(c);
    declareTorqaFis(c);
    declareTorqaVen(c);
    declareTorqaMat(c);
    declareTorqaFin(c);
}
void registerPackages() {
    registerTorqaPackages();
    registerPermissaoEmpresa();
    registerConsultaCadastroFunctions();
    registerInconsistenciaContabilPackage();
    registerIntegracaoLogPackage();
    registerDiasUteisFunctions();
}
} // namespace

// Designated initializers must keep the order in which the fields are declared.
ERP_AREA(.name = "common", .rank = 10, .declare = declare, .registerPackages = registerPackages,
         .demo = generateDemoComum)

} // namespace erp::erpdb
