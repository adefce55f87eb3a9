#pragma once
// Fresh registries holding one fiscal contract unit, as a module load leaves them.
#include <gtest/gtest.h>

#include "contracts/fiscal/WSCTe.h"
#include "contracts/fiscal/WSMDFe.h"
#include "contracts/fiscal/WSNFe.h"
#include "contracts/fiscal/WS_MDE.h"
#include "platform/soap/Registry.h"

namespace fiscaltest {

using erp::contracts::TUnitInitialization;
using namespace erp::contracts::fiscal;

inline TUnitInitialization* const kUnidades[] = {&WSNFe::Unit, &WSCTe::Unit, &WSMDFe::Unit, &WS_MDE::Unit};

// Empty registries and every unit's counter back at 0, then the start-up of `unit` alone.
inline void registraSo(TUnitInitialization& unit) {
    erp::soap::destroyRegistries();
    erp::soap::createRegistries();
    for (TUnitInitialization* u : kUnidades)
        while (u->Counter() < 0)
            u->Finalization();
    unit.Initialization();
}

// All four, in the module's unit order.
inline void registraTodas() {
    erp::soap::destroyRegistries();
    erp::soap::createRegistries();
    for (TUnitInitialization* u : kUnidades)
        while (u->Counter() < 0)
            u->Finalization();
    erp::contracts::InitializeUnits(kUnidades, int(std::size(kUnidades)));
}

struct UnitFixture : ::testing::Test {
    void TearDown() override { erp::soap::destroyRegistries(); }
};

} // namespace fiscaltest
