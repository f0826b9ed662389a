// The Klondike solver on 1,000 seeded random deals per draw mode, one core, 10 s per deal: the
// shares won, lost and unknown, the time per deal (median, 90th percentile, slowest) and the most
// memory one search held. Every verdict is checked independently: each win is replayed on the
// rules model, and on small random positions (most cards already home) each verdict is compared
// with an exhaustive search that plays every legal step (KlondikeExhaustive). A contradiction is
// counted in "faults" (it must stay 0).
//   bench_SolverBench [--benchmark_filter=...]
//   SOLVER_BENCH_DEALS=200 SOLVER_BENCH_MS=2000 bench_SolverBench   (a quicker run)
#include "klondike/KlondikeExhaustive.h"
#include "klondike/KlondikeSolver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <sys/resource.h>

namespace {

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

struct Rng {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9E37'79B9'7F4A'7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
};

std::vector<int> Deal(uint64_t index) {
    Rng rng{0x5EED'0000ull + index * 0x9E37'79B9'7F4A'7C15ull};
    std::vector<int> ids(52);
    std::iota(ids.begin(), ids.end(), 1);
    for (int i = 51; i > 0; --i)
        std::swap(ids[i], ids[rng.Below(i + 1)]);
    return ids;
}

// A small random position that can be lost: both black suits home, each red one home up to a
// random card (6 to 10), the red cards left (6 to 14) dealt one or two to each column (random
// face-down counts), then the waste and the stock. With no black card out, a red card can only
// move onto a black king brought down from its foundation into an emptied column, so red cards
// block each other and some of these positions are lost, while the exhaustive search can still
// finish on most of the rest.
KlondikeLayout SmallPosition(uint64_t index) {
    Rng rng{0xA11'5A1Eull + index * 0xD1B5'4A32'D192'ED03ull};
    KlondikeLayout::Piles p;
    std::vector<int> loose;
    for (int suit = 1; suit <= 4; ++suit) {
        int home = suit % 2 == 1 ? 13 : 13 - 3 - rng.Below(5);
        for (int n = 1; n <= home; ++n)
            p.foundations[suit - 1].push_back(KlondikeCard::Id(suit, n));
        for (int n = home + 1; n <= 13; ++n)
            loose.push_back(KlondikeCard::Id(suit, n));
    }
    for (size_t i = loose.size() - 1; i > 0; --i)
        std::swap(loose[i], loose[rng.Below(static_cast<int>(i) + 1)]);
    size_t at = 0;
    for (int c = 0; c < KlondikeLayout::kColumns && at < loose.size(); ++c) {
        int n = std::min<int>(1 + rng.Below(2), static_cast<int>(loose.size() - at));
        for (int i = 0; i < n; ++i)
            p.columns[c].push_back(loose[at++]);
        p.down[c] = n ? rng.Below(n) : 0;
    }
    int waste = std::min<int>(rng.Below(3), static_cast<int>(loose.size() - at));
    for (int i = 0; i < waste; ++i)
        p.waste.push_back(loose[at++]);
    while (at < loose.size())
        p.stock.push_back(loose[at++]);
    KlondikeLayout l;
    l.Restore(p);
    return l;
}

size_t PeakRssBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

void BM_SolveRandomDeals(benchmark::State& state) {
    const bool drawThree = state.range(0) != 0;
    const int deals = EnvInt("SOLVER_BENCH_DEALS", 1000);
    auto options = KlondikeSolver::Options::Check(drawThree);
    options.maxNodes = std::numeric_limits<int64_t>::max();
    options.maxMillis = EnvInt("SOLVER_BENCH_MS", 10000);
    int won = 0, lost = 0, unknown = 0, faults = 0;
    int64_t nodes = 0;
    size_t memory = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        won = lost = unknown = faults = 0;
        ms.clear();
        for (int i = 0; i < deals; ++i) {
            std::vector<int> ids = Deal(static_cast<uint64_t>(i));
            auto started = std::chrono::steady_clock::now();
            auto solution = KlondikeSolver::Solve(ids, options);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                             .count());
            nodes += solution.nodes;
            memory = std::max(memory, solution.memoryBytes);
            switch (solution.result) {
            case KlondikeSolver::Result::Win:
                ++won;
                state.PauseTiming();
                if (!KlondikeSolver::Replay(ids, drawThree, solution.steps)) ++faults;
                state.ResumeTiming();
                break;
            case KlondikeSolver::Result::Loss:
                ++lost;
                break;
            default:
                ++unknown;
                break;
            }
        }
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
    };
    state.SetLabel(drawThree ? "draw three" : "draw one");
    state.counters["won%"] = 100.0 * won / deals;
    state.counters["lost%"] = 100.0 * lost / deals;
    state.counters["unknown%"] = 100.0 * unknown / deals;
    state.counters["median_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["max_ms"] = ms.empty() ? 0.0 : ms.back();
    state.counters["nodes/deal"] =
        static_cast<double>(nodes) / (deals * static_cast<double>(state.iterations()));
    state.counters["search_MiB"] = static_cast<double>(memory) / (1 << 20);
    state.counters["rss_MiB"] = static_cast<double>(PeakRssBytes()) / (1 << 20);
    state.counters["faults"] = faults;
}

// Small positions judged by the solver and by the exhaustive search: they must agree.
void BM_CheckAgainstExhaustive(benchmark::State& state) {
    const bool drawThree = state.range(0) != 0;
    const int positions = EnvInt("SOLVER_BENCH_SMALL", 2000);
    int wins = 0, losses = 0, skipped = 0, faults = 0;
    for (auto _ : state) {
        wins = losses = skipped = faults = 0;
        for (int i = 0; i < positions; ++i) {
            KlondikeLayout start = SmallPosition(static_cast<uint64_t>(i));
            auto solution = KlondikeSolver::Solve(start, KlondikeSolver::Options::Check(drawThree));
            auto truth = KlondikeExhaustive::Solve(start, drawThree, 300000);
            if (truth.result == KlondikeExhaustive::Result::Unknown ||
                solution.result == KlondikeSolver::Result::Unknown) {
                ++skipped;
                continue;
            }
            bool solverWins = solution.result == KlondikeSolver::Result::Win;
            if (solverWins != (truth.result == KlondikeExhaustive::Result::Win)) ++faults;
            (solverWins ? wins : losses)++;
        }
    }
    state.SetLabel(drawThree ? "draw three" : "draw one");
    state.counters["wins"] = wins;
    state.counters["losses"] = losses;
    state.counters["skipped"] = skipped;
    state.counters["faults"] = faults;
}

} // namespace

BENCHMARK(BM_SolveRandomDeals)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CheckAgainstExhaustive)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
