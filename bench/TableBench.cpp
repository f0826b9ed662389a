// Frame cost of the card table, headless: one frame of an idle table in the middle of a deal, and
// one frame of a drag that carries a 12-card run (every card of the run moves and is lifted above
// the others each frame).
#include "app/PlayerStorageMgr.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "framework/Singleton.h"
#include "table/GameManager.h"
#include "table/GameMgr.h"
#include "table/SavedGame.h"
#include "table/TableHooks.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Table {
    engine::ManualTimeSource* clock = nullptr;
    GameManager* gm = nullptr;

    Table() {
        auto source = std::make_unique<engine::ManualTimeSource>(0.0);
        // The runtime takes ownership of the source below, so this raw pointer is taken before the
        // move and is usable only until the runtime is reset.
        clock = source.get();
        engine::Runtime::Reset(std::move(source));
        Kestrel::MonoSingleton::isApplicationQuit = false;
        engine::SettingsStore::UseMemory();
        PlayerStorageMgr::S()->InitData();
        TableHooks::Reset();
        auto& h = TableHooks::Get();
        h.staLevelEnd = nullptr;
        h.pluginLevelEnd = nullptr;
        h.pluginExitLevel = nullptr;
        h.staPlayLevel = nullptr;
        h.pluginPlayLevel = nullptr;
        h.hasCutout = nullptr;
        engine::Screen::SetSize(1080, 2340);
        // The position must be in the memory store before StartGame runs, and so after UseMemory
        // above.
        SaveRunPosition();
        gm = GameManager::Create();
        Frames(1);
        GameMgr::S()->StartGame(eGameDealType::Play);
        // 90 frames at 1/60 s advance the clock by 1.5 s before anything is timed.
        Frames(90);
    }
    ~Table() {
        engine::Runtime::Reset();
        engine::Screen::Reset();
        TableHooks::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(1.0 / 60);
            engine::Runtime::Get().Step();
        }
    }
    // Column 0: six face-down cards under a king-to-two run of spades and hearts; the rest in the
    // other columns and the stock.
    static void SaveRunPosition() {
        KlondikeLayout::Piles p;
        p.columns[0] = {27, 28, 29, 30, 31, 32};
        p.down[0] = 6;
        // Odd ranks keep their number and even ranks add 13, which alternates the colours: 13, 25,
        // 11, 23 and so on down to 3, 15. These twelve ids don't collide with the six face-down
        // ones, so the column holds 18 cards.
        for (int n = 13; n >= 2; --n)
            p.columns[0].push_back(n % 2 ? n : 13 + n);
        // Ids run from 1 to 52 and index this directly, so slot 0 stays unused.
        std::vector<bool> used(53);
        for (int id : p.columns[0])
            used[id] = true;
        int c = 1;
        for (int id = 1; id <= 52; ++id) {
            if (used[id]) continue;
            // Column c takes c + 1 cards from the unused ids in rising order: column 1 gets 1 and
            // 2, column 2 gets 4, 6 and 8. Columns 1 to 6 take 27 cards, which leaves 46 to 52 for
            // the stock. The c < 7 test comes first because c reaches 7 once the columns are full.
            if (c < 7 && p.columns[c].size() < static_cast<size_t>(c + 1)) {
                p.columns[c].push_back(id);
                // Recomputed after each push, so in the end all but the last card are face down,
                // such as 6 of the 7 in column 6.
                p.down[c] = static_cast<int>(p.columns[c].size()) - 1;
                if (p.columns[c].size() == static_cast<size_t>(c + 1)) ++c;
            } else {
                p.stock.push_back(id);
            }
        }
        KlondikeTable t;
        t.Restore(p);
        auto& store = engine::SettingsStore::Get();
        store.SetString(SavedGame::kGameData, "1,-1,10,100,60,bench,0,0");
        store.SetString(SavedGame::kTableCards, SavedGame::EncodeColumns(t.Layout()));
        store.SetString(SavedGame::kPileCards, SavedGame::EncodeIds(t.Layout().Stock()));
    }
};

void BM_IdleTableFrame(benchmark::State& state) {
    Table table;
    for (auto _ : state)
        table.Frames(1);
    state.counters["cards"] = static_cast<double>(table.gm->allCards.size());
}
BENCHMARK(BM_IdleTableFrame);

void BM_DragTwelveCardRunFrame(benchmark::State& state) {
    Table table;
    // Id 13 heads the face-up run in column 0, so picking it up should carry all twelve cards.
    Card* king = table.gm->FindCard(13);
    engine::Rect r = king->cardCollider->Bounds();
    // Injected pointer positions are in screen space, so the centre of the king's collider is
    // converted from world space.
    engine::Vec2 from =
        engine::Camera::MainView().WorldToScreen().Apply({r.x + r.width / 2, r.y + r.height / 2});
    engine::Input::InjectPointerDown(from);
    // Handles the press before timing starts, so the loop measures only frames of the drag.
    table.Frames(1);
    int run = static_cast<int>(king->GetSelfAndNextCards().size());
    float dx = 4;
    for (auto _ : state) {
        // The pointer swings between 4 below and 4 above the press point on both axes, so every
        // timed frame moves the run and it never drifts away.
        dx = -dx;
        engine::Input::InjectPointerMove(from + engine::Vec2{dx, dx});
        table.Frames(1);
    }
    // Tested while the pointer is still down; without it, a missed press would pass off plain
    // frames as a drag.
    if (!king->touchedThis) state.SkipWithError("the king was not picked up");
    state.counters["run"] = run;
}
BENCHMARK(BM_DragTwelveCardRunFrame);

} // namespace

BENCHMARK_MAIN();
