// The Klondike solver on 1,000 seeded random deals per draw mode, with the quick search the deal
// verifier uses: deals per second on one core and the shares won, lost and unknown.
//   bench_SolverBench [--benchmark_filter=...]
#include "klondike/KlondikeSolver.h"

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

constexpr int kDeals = 1000;

std::vector<int> Deal(uint64_t index) {
    uint64_t state = 0x5EED'0000ull + index * 0x9E37'79B9'7F4A'7C15ull;
    auto next = [&state] {
        uint64_t z = (state += 0x9E37'79B9'7F4A'7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
        return z ^ (z >> 31);
    };
    std::vector<int> ids(52);
    std::iota(ids.begin(), ids.end(), 1);
    for (int i = 51; i > 0; --i)
        std::swap(ids[i], ids[next() % static_cast<uint64_t>(i + 1)]);
    return ids;
}

void BM_SolveRandomDeals(benchmark::State& state) {
    const bool drawThree = state.range(0) != 0;
    int won = 0, lost = 0, unknown = 0;
    long nodes = 0;
    for (auto _ : state) {
        won = lost = unknown = 0;
        for (int i = 0; i < kDeals; ++i) {
            auto solution = KlondikeSolver::Solve(Deal(static_cast<uint64_t>(i)),
                                                  KlondikeSolver::Options::Check(drawThree));
            nodes += solution.nodes;
            switch (solution.result) {
            case KlondikeSolver::Result::Win:
                ++won;
                break;
            case KlondikeSolver::Result::Loss:
                ++lost;
                break;
            case KlondikeSolver::Result::Unknown:
                ++unknown;
                break;
            }
        }
    }
    state.SetLabel(drawThree ? "draw three" : "draw one");
    state.counters["deals/s"] =
        benchmark::Counter(static_cast<double>(kDeals) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["won%"] = 100.0 * won / kDeals;
    state.counters["lost%"] = 100.0 * lost / kDeals;
    state.counters["unknown%"] = 100.0 * unknown / kDeals;
    state.counters["nodes/deal"] = static_cast<double>(nodes) / (kDeals * state.iterations());
}

} // namespace

BENCHMARK(BM_SolveRandomDeals)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
