// Cost of saving the settings store to its SQLite file: one changed key among 1,000, and all 1,000
// changed; plus the cost of opening (and loading) such a file.
#include "engine/SqliteSettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 1000;

std::string KeyOf(int i) {
    return "bench.key." + std::to_string(i);
}

// Ints, floats and strings in turn, like the game's mix of counters, options and saved texts.
void Fill(engine::SettingsStore& store, int round) {
    // Every value depends on round, so a fill with the next round changes all 1,000 keys: key 4
    // goes from 2.0 in round 0 to 2.5 in round 1.
    for (int i = 0; i < kKeys; ++i) {
        switch (i % 3) {
        case 0:
            store.SetInt(KeyOf(i), i + round);
            break;
        case 1:
            store.SetFloat(KeyOf(i), static_cast<float>(i + round) * 0.5f);
            break;
        default:
            store.SetString(KeyOf(i), "value " + std::to_string(i + round) + " of the bench store");
            break;
        }
    }
}

// Owns a store and the unique directory holding its file, so benchmarks never share a database.
class TempStore {
public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "settings-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own buffer, and the real
        // name can be copied only afterwards.
        if (!::mkdtemp(pattern.data())) std::abort();
        m_dir = pattern;
        m_path = m_dir + "/settings.db";
        store = std::make_unique<engine::SqliteSettingsStore>(m_path);
        Fill(*store, 0);
        // Saved once here, so the timed saves start from a file that already holds all the keys.
        if (!store->Save()) std::abort();
    }
    ~TempStore() {
        // The store goes first, because its file lies in the directory removed next; left to
        // member destruction, it would outlive that directory.
        store.reset();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    const std::string& Path() const { return m_path; }

    std::unique_ptr<engine::SqliteSettingsStore> store;

private:
    std::string m_dir;
    std::string m_path;
};

void BM_SaveOneChangedOf1000(benchmark::State& state) {
    TempStore temp;
    int round = 0;
    for (auto _ : state) {
        // Key 300 is one of Fill's int keys (300 % 3 is 0), and the rising round gives it a new
        // value on each pass.
        temp.store->SetInt(KeyOf(300), ++round);
        if (!temp.store->Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveOneChangedOf1000)->Unit(benchmark::kMicrosecond);

void BM_SaveAll1000Changed(benchmark::State& state) {
    TempStore temp;
    int round = 0;
    for (auto _ : state) {
        // Refilling is kept off the clock, so only Save is measured.
        state.PauseTiming();
        Fill(*temp.store, ++round);
        state.ResumeTiming();
        if (!temp.store->Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveAll1000Changed)->Unit(benchmark::kMicrosecond);

void BM_SaveNothingChanged(benchmark::State& state) {
    TempStore temp;
    for (auto _ : state) {
        if (!temp.store->Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_Open1000(benchmark::State& state) {
    TempStore temp;
    // Closes the writing store, so the loop opens a file nothing else here holds; Path() stays
    // valid because the string belongs to TempStore.
    temp.store.reset();
    for (auto _ : state) {
        engine::SqliteSettingsStore store(temp.Path());
        // The local store is destroyed at the end of each pass, so closing it is timed too.
        benchmark::DoNotOptimize(store.Keys().size());
    }
}
BENCHMARK(BM_Open1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
