/*
 * Walks tables of units, where each unit's own counter decides whether its registration runs.
 */
#include "contracts/framework/ContractUnit.h"

namespace erp::contracts {

void TUnitInitialization::Initialization() {
    // Tests the old value: 0 registers and leaves -1, a repeat skips and leaves -2.
    if (m_counter-- != 0) return;
    m_register();
}

void TUnitInitialization::Finalization() {
    // Once back at 0, the next Initialization registers again.
    ++m_counter;
}

void InitializeUnits(TUnitInitialization* const* units, int count) {
    for (int i = 0; i < count; ++i)
        units[i]->Initialization();
}

void FinalizeUnits(TUnitInitialization* const* units, int count) {
    for (int i = count - 1; i >= 0; --i)
        units[i]->Finalization();
}

} // namespace erp::contracts
