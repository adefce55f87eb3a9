#pragma once
// Fresh registries holding transport contract units, as a module load leaves them.
#include <gtest/gtest.h>

#include "contracts/transport/ApisulLog.h"
#include "contracts/transport/ApisulLogProd.h"
#include "contracts/transport/InvoiceCareServices1.h"
#include "contracts/transport/TransportNamespaces.h"
#include "contracts/transport/U_AverbacaoSeguroATM.h"
#include "contracts/transport/U_RoterizacaoVisilogWS.h"
#include "contracts/transport/WSCargas.h"
#include "contracts/transport/WSIntegracaoRavex.h"
#include "contracts/transport/WSIntegracaoSafeTrace.h"
#include "contracts/transport/WS_PamCard.h"
#include "platform/soap/Registry.h"

namespace transporttest {

using erp::contracts::TUnitInitialization;
using namespace erp::contracts::transport;

// The module's order of these units.
inline TUnitInitialization* const kUnidades[] = {
    &WSIntegracaoRavex::Unit, &WSIntegracaoSafeTrace::Unit,  &InvoiceCareServices1::Unit,
    &WSCargas::Unit,          &U_RoterizacaoVisilogWS::Unit, &ApisulLogProd::Unit,
    &WS_PamCard::Unit,        &U_AverbacaoSeguroATM::Unit,   &ApisulLog::Unit};

inline void limpa() {
    erp::soap::destroyRegistries();
    erp::soap::createRegistries();
    for (TUnitInitialization* u : kUnidades)
        while (u->Counter() < 0)
            u->Finalization();
}

// Empty registries and every unit's counter back at 0, then the start-up of `units` in order.
inline void registra(std::initializer_list<TUnitInitialization*> units) {
    limpa();
    for (TUnitInitialization* u : units)
        u->Initialization();
}

inline void registraTodas() {
    limpa();
    erp::contracts::InitializeUnits(kUnidades, int(std::size(kUnidades)));
}

struct UnitFixture : ::testing::Test {
    void TearDown() override { erp::soap::destroyRegistries(); }
};

inline QString dc(const char* path) {
    return DataContractNamespaceRoot() + QString::fromLatin1(path);
}

inline QString rastreamento() {
    return TrackingServiceRoot() + QStringLiteral("/sivirafull/Service.asmx");
}

} // namespace transporttest
