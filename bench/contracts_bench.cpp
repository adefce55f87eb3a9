// Registration of the contract units at module load: fresh registries, then each unit's start-up; the
// fiscal units and the transport units, all together and one by one with the time per registration call.
#include <benchmark/benchmark.h>

#include <iterator>

#include "contracts/fiscal/WSCTe.h"
#include "contracts/fiscal/WSMDFe.h"
#include "contracts/fiscal/WSNFe.h"
#include "contracts/fiscal/WS_MDE.h"
#include "contracts/transport/ApisulLog.h"
#include "contracts/transport/ApisulLogProd.h"
#include "contracts/transport/InvoiceCareServices1.h"
#include "contracts/transport/U_AverbacaoSeguroATM.h"
#include "contracts/transport/U_RoterizacaoVisilogWS.h"
#include "contracts/transport/WSCargas.h"
#include "contracts/transport/WSIntegracaoRavex.h"
#include "contracts/transport/WSIntegracaoSafeTrace.h"
#include "contracts/transport/WS_PamCard.h"
#include "platform/soap/Registry.h"

namespace {

// Measures how long contract units take to register themselves, in groups and one at a time. A
// table pairs each unit with the function that tells its number of registrations, and the
// benchmarks pick units by index. Each iteration first returns units and registries to their
// unloaded state with the clock stopped, then creates fresh registries and initialises the chosen
// units. Registries and unit counters are global to the process, so each benchmark also cleans up
// when it ends.
struct Unit {
    erp::contracts::TUnitInitialization* unit;
    int (*calls)();
};

// The order matters: the fiscal units come first, and the group benchmark splits the table by
// position.
const Unit kUnits[] = {
    {&WSNFe::Unit, &WSNFe::RegistrationCount},
    {&WSCTe::Unit, &WSCTe::RegistrationCount},
    {&WSMDFe::Unit, &WSMDFe::RegistrationCount},
    {&WS_MDE::Unit, &WS_MDE::RegistrationCount},
    {&WSIntegracaoRavex::Unit, &WSIntegracaoRavex::RegistrationCount},
    {&WSIntegracaoSafeTrace::Unit, &WSIntegracaoSafeTrace::RegistrationCount},
    {&InvoiceCareServices1::Unit, &InvoiceCareServices1::RegistrationCount},
    {&WSCargas::Unit, &WSCargas::RegistrationCount},
    {&U_RoterizacaoVisilogWS::Unit, &U_RoterizacaoVisilogWS::RegistrationCount},
    {&ApisulLogProd::Unit, &ApisulLogProd::RegistrationCount},
    {&WS_PamCard::Unit, &WS_PamCard::RegistrationCount},
    {&U_AverbacaoSeguroATM::Unit, &U_AverbacaoSeguroATM::RegistrationCount},
    {&ApisulLog::Unit, &ApisulLog::RegistrationCount},
};
// The number of leading fiscal entries above. A fiscal unit added to the table must go before this
// boundary and raise it.
constexpr int kFiscal = 4;

// A negative counter marks a unit that is still initialised. Finalization repeats until the
// counter is back at zero or above, so a unit initialised more than once is fully undone; the loop
// relies on each call raising the counter.
void reset() {
    erp::soap::destroyRegistries();
    for (const Unit& u : kUnits)
        while (u.unit->Counter() < 0)
            u.unit->Finalization();
}

// range(0): 0 the fiscal units, 1 the transport units, 2 both.
void BM_RegisterAllUnits(benchmark::State& state) {
    // The half-open range [first, last) for the 13 entries: 0 gives 0 to 4, 1 gives 4 to 13 and 2
    // gives 0 to 13.
    const int first = state.range(0) == 1 ? kFiscal : 0;
    const int last = state.range(0) == 0 ? kFiscal : int(std::size(kUnits));
    state.SetLabel(state.range(0) == 0 ? "fiscal" : state.range(0) == 1 ? "transport" : "all");
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        // Creating the registries is timed here, unlike in the one-unit benchmark, where it
        // happens while the clock is stopped.
        erp::soap::createRegistries();
        for (int i = first; i < last; ++i)
            kUnits[i].unit->Initialization();
    }
    // The last iteration leaves its units initialised, so they are undone before another benchmark
    // starts.
    reset();
}
BENCHMARK(BM_RegisterAllUnits)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_RegisterOneUnit(benchmark::State& state) {
    // The benchmark's argument is an index into the table, so the range registered below must stay
    // within its size.
    const Unit& unit = kUnits[state.range(0)];
    state.SetLabel(unit.unit->Name().toStdString());
    int calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        erp::soap::createRegistries();
        state.ResumeTiming();
        unit.unit->Initialization();
        calls = unit.calls();
    }
    state.counters["calls"] = calls;
    // A rate divides by the elapsed time and the inversion turns it into seconds per call: 200
    // calls over 50 iterations in 0.01 s are 10,000 calls, so 1 microsecond each.
    state.counters["per_call"] =
        benchmark::Counter(double(calls) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    reset();
}
BENCHMARK(BM_RegisterOneUnit)->DenseRange(0, int(std::size(kUnits)) - 1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
