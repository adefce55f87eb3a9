// Registration of the fiscal contract units at module load: fresh registries, then each unit's start-up.
#include <benchmark/benchmark.h>

#include <iterator>

#include "contracts/fiscal/FiscalContracts.h"
#include "platform/soap/Registry.h"

namespace {

erp::contracts::TUnitInitialization* const kUnits[] = {&WSNFe::Unit, &WSCTe::Unit, &WSMDFe::Unit,
                                                       &WS_MDE::Unit};

void reset() {
    erp::soap::destroyRegistries();
    for (auto* u : kUnits)
        while (u->Counter() < 0)
            u->Finalization();
}

void BM_RegisterAllUnits(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        erp::soap::createRegistries();
        erp::contracts::InitializeUnits(kUnits, int(std::size(kUnits)));
    }
    reset();
}
BENCHMARK(BM_RegisterAllUnits)->Unit(benchmark::kMillisecond);

void BM_RegisterOneUnit(benchmark::State& state) {
    erp::contracts::TUnitInitialization* unit = kUnits[state.range(0)];
    state.SetLabel(unit->Name().toStdString());
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        erp::soap::createRegistries();
        state.ResumeTiming();
        unit->Initialization();
    }
    reset();
}
BENCHMARK(BM_RegisterOneUnit)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
