#pragma once
// The initialisations of the transport partners' contract units, for the module's unit table, in the
// order they register: delivery tracking, traceability, invoice care, cargo, route planning, trip
// monitoring, payment card, insurance endorsement and trip monitoring again.
#include "contracts/framework/ContractUnit.h"

namespace WSIntegracaoRavex {
extern erp::contracts::TUnitInitialization Unit;
}
namespace WSIntegracaoSafeTrace {
extern erp::contracts::TUnitInitialization Unit;
}
namespace InvoiceCareServices1 {
extern erp::contracts::TUnitInitialization Unit;
}
namespace WSCargas {
extern erp::contracts::TUnitInitialization Unit;
}
namespace U_RoterizacaoVisilogWS {
extern erp::contracts::TUnitInitialization Unit;
}
namespace ApisulLogProd {
extern erp::contracts::TUnitInitialization Unit;
}
namespace WS_PamCard {
extern erp::contracts::TUnitInitialization Unit;
}
namespace U_AverbacaoSeguroATM {
extern erp::contracts::TUnitInitialization Unit;
}
namespace ApisulLog {
extern erp::contracts::TUnitInitialization Unit;
}
