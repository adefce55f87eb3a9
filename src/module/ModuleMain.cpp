// Only in the shared library: loading runs the module's start-up, unloading frees what it owns.
#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <iterator>

#include "contracts/fiscal/FiscalContracts.h"
#include "contracts/framework/ContractUnit.h"
#include "contracts/transport/TransportContracts.h"
#include "integrations/WS_CEP.h"
#include "module/Library.h"
#include "platform/soap/Registry.h"

namespace {

// The units that register SOAP contracts, in the module's unit order.
erp::contracts::TUnitInitialization* const kUnidadesContrato[] = {
    &WS_CEP, &WSNFe::Unit, &WSCTe::Unit, &WSMDFe::Unit, &WS_MDE::Unit,
    // The transport partners' contracts, after the fiscal ones.
    &WSIntegracaoRavex::Unit, &WSIntegracaoSafeTrace::Unit, &InvoiceCareServices1::Unit, &WSCargas::Unit,
    &U_RoterizacaoVisilogWS::Unit, &ApisulLogProd::Unit, &WS_PamCard::Unit, &U_AverbacaoSeguroATM::Unit,
    &ApisulLog::Unit};

// The SOAP registries belong to the module: made before its units register, gone after they finalise, so
// that a reload starts from empty registries.
void iniciaUnidades() {
    erp::soap::createRegistries();
    erp::contracts::InitializeUnits(kUnidadesContrato, int(std::size(kUnidadesContrato)));
}

void finalizaUnidades() {
    erp::contracts::FinalizeUnits(kUnidadesContrato, int(std::size(kUnidadesContrato)));
    erp::soap::destroyRegistries();
}

__attribute__((constructor)) void carregaModulo() {
    try {
        iniciaUnidades();
        ModuleLoad();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "compragado: start-up failed: %s\n", e.what());
    }
}

__attribute__((destructor)) void descarregaModulo() {
    // After the host's QApplication is gone the widgets cannot be freed any more; the process is ending.
    if (QCoreApplication::instance()) ModuleUnload();
    finalizaUnidades();
}

} // namespace
