// The SDL drawing itself, on the offscreen software renderer at 1080 x 2340: the game booted as
// the program boots it (generated art from the built bundles), then one drawn frame of the dealt
// table, of a drag across it, and of the back dialog over it. The frame benchmarks stop before
// this point; here the draw list goes through the renderer into pixels.
//
// Run from the build folder: build/release/bench/bench_SdlDrawBench (it finds the bundles beside
// the program, in ../streaming-assets).
#include "app/Boot.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiTest.h"
#include "native/DesktopSdk.h"
#include "table/GameManager.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr int kWidth = 1080, kHeight = 2340;

// The booted game, a software renderer on a surface of the screen's size.
struct Game {
    engine::ManualTimeSource* clock = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::SdlRenderer> draw;

    Game() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_Init(0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        draw = std::make_unique<engine::SdlRenderer>(renderer);

        auto source = std::make_unique<engine::ManualTimeSource>(0.0);
        clock = source.get();
        engine::Runtime::Reset(std::move(source));
        engine::Screen::SetSize(kWidth, kHeight);
        std::string program = engine::Files::ProgramDir();
        engine::Files::SetStreamingAssetsDir(engine::Files::Join(program, "../streaming-assets"));
        engine::Files::SetResourcesDir(engine::Files::Join(program, "../resources"));
        std::string data = (std::filesystem::temp_directory_path() / "solitaire-sdl-bench").string();
        std::filesystem::remove_all(data);
        engine::Files::SetDataDir(data);
        engine::SettingsStore::UseMemory();
        desktop::DesktopSdk::Install(engine::Files::DataDir());
        Boot::ConnectArt();
        Boot::RegisterContent();
        engine::Runtime::Get().LoadScene(Boot::FirstScene());
        Frames(400); // start-up, the game scene, a new player's first deal dealt
    }
    ~Game() {
        draw.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        engine::Runtime::Reset();
        engine::SettingsStore::Close();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(1.0 / 60);
            engine::Runtime::Get().Step();
        }
    }
    void Report(benchmark::State& state, const engine::DrawList& list) {
        state.counters["commands"] = static_cast<double>(list.commands.size());
        state.counters["renderer_calls"] = static_cast<double>(draw->LastFrameCalls());
        if (!GameManager::Instance()) state.SkipWithError("no table");
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

// A drawn frame of the dealt table: the draw list into pixels.
void BM_SdlDrawDealtTable(benchmark::State& state) {
    Game& g = TheGame();
    engine::DrawList list = engine::DrawList::Build(false);
    g.draw->Render(list); // textures made once
    for (auto _ : state)
        g.draw->Render(list);
    g.Report(state, list);
}
BENCHMARK(BM_SdlDrawDealtTable)->Unit(benchmark::kMillisecond);

// A frame of a drag: a face-up card follows the finger; update, draw list and drawing.
void BM_SdlDrawDrag(benchmark::State& state) {
    Game& g = TheGame();
    GameManager* gm = GameManager::Instance();
    Card* card = nullptr;
    if (gm)
        for (auto& column : gm->tableLists)
            if (!column.empty() && column.back()->isFront) card = column.back().Get();
    if (!card) {
        state.SkipWithError("no face-up card");
        return;
    }
    engine::Rect r = card->cardCollider->Bounds();
    engine::Vec2 from =
        engine::Camera::MainView().WorldToScreen().Apply({r.x + r.width / 2, r.y + r.height / 2});
    engine::Input::InjectPointerDown(from);
    g.Frames(1);
    float dx = 6;
    engine::DrawList list;
    for (auto _ : state) {
        dx = -dx;
        engine::Input::InjectPointerMove(from + engine::Vec2{dx, 2 * dx});
        g.Frames(1);
        list = engine::DrawList::Build(false);
        g.draw->Render(list);
    }
    engine::Input::InjectPointerUp(from);
    g.Frames(30);
    if (!card->touchedThis && state.iterations() == 0) state.SkipWithError("the card was not picked up");
    g.Report(state, list);
}
BENCHMARK(BM_SdlDrawDrag)->Unit(benchmark::kMillisecond);

// A drawn frame of the back dialog over the table.
void BM_SdlDrawDialog(benchmark::State& state) {
    Game& g = TheGame();
    if (!engine::UiTest::TapButton("Menu")) {
        state.SkipWithError("no Menu button");
        return;
    }
    g.Frames(60);
    engine::DrawList list = engine::DrawList::Build(false);
    g.draw->Render(list);
    for (auto _ : state)
        g.draw->Render(list);
    g.Report(state, list);
}
BENCHMARK(BM_SdlDrawDialog)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
