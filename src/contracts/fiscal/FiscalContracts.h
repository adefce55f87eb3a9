#pragma once
// The initialisations of the fiscal-document contract units, for the module's unit table: the
// electronic-invoice, transport-document and cargo-manifest units one after the other, the
// received-document unit later. Declared here so that the table holds address constants.
#include "contracts/framework/ContractUnit.h"

namespace WSNFe {
extern erp::contracts::TUnitInitialization Unit;
}
namespace WSCTe {
extern erp::contracts::TUnitInitialization Unit;
}
namespace WSMDFe {
extern erp::contracts::TUnitInitialization Unit;
}
namespace WS_MDE {
extern erp::contracts::TUnitInitialization Unit;
}
