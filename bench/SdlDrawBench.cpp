// The SDL drawing itself, in software at 1080 x 2340: the game booted as the program boots it
// (generated art from the built bundles), then frames of the dealt table as the window draws them,
// only where the picture changed: a still frame, a frame in which one card follows a drag, and a
// frame of a dialog sliding in over the table; and for comparison the whole picture of the dealt
// table and of the back dialog over it, drawn from nothing. The frame benchmarks stop before this
// point; here the draw list goes through the renderer into pixels.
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
#include "engine/sdl/SoftwareRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "native/DesktopSdk.h"
#include "table/GameManager.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// 1080 x 2340 unless SOLITAIRE_BENCH_SIZE says another (as "600x1000", the desktop window).
struct Size {
    int width = 1080, height = 2340;
    Size() {
        if (const char* s = std::getenv("SOLITAIRE_BENCH_SIZE")) {
            int w = 0, h = 0;
            if (std::sscanf(s, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192) {
                width = w;
                height = h;
            }
        }
    }
};
const Size kSize;
const int kWidth = kSize.width, kHeight = kSize.height;

// The booted game and a surface of the screen's size that keeps its picture, as a window's does.
struct Game {
    engine::ManualTimeSource* clock = nullptr;
    SDL_Surface* surface = nullptr;
    std::unique_ptr<engine::SoftwareRenderer> draw;

    Game() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_Init(0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        draw = std::make_unique<engine::SoftwareRenderer>();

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
    // What the window does in a frame after the update: the draw list, drawn where it changed.
    void Draw() {
        engine::DrawList list = engine::DrawList::Build(false);
        draw->Render(list, surface);
        commands = list.commands.size();
    }
    void Report(benchmark::State& state) {
        state.counters["commands"] = static_cast<double>(commands);
        state.counters["drawn_commands"] = static_cast<double>(draw->LastFrameCalls());
        state.counters["drawn_pixels"] = static_cast<double>(draw->LastDrawnPixels());
        state.counters["painted_pixels"] = static_cast<double>(draw->LastPaintedPixels());
        if (!GameManager::Instance()) state.SkipWithError("no table");
    }
    size_t commands = 0;
};

Game& TheGame() {
    static Game game;
    return game;
}

// The whole picture of the dealt table, drawn from nothing (as after the window was uncovered).
void BM_SdlDrawDealtTable(benchmark::State& state) {
    Game& g = TheGame();
    g.draw->SetDamageTracking(false);
    for (auto _ : state)
        g.Draw();
    g.Report(state);
    g.draw->SetDamageTracking(true);
}
BENCHMARK(BM_SdlDrawDealtTable)->Unit(benchmark::kMillisecond);

// A frame of the dealt table in which nothing changed: the draw list is built and compared, no
// pixel is drawn.
void BM_SdlDrawStillFrame(benchmark::State& state) {
    Game& g = TheGame();
    g.Draw();
    for (auto _ : state) {
        g.Frames(1);
        g.Draw();
    }
    g.Report(state);
    if (g.draw->LastDrawnPixels() != 0) state.SkipWithError("a still frame drew");
}
BENCHMARK(BM_SdlDrawStillFrame)->Unit(benchmark::kMillisecond);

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
    g.Draw();
    float dx = 6;
    for (auto _ : state) {
        dx = -dx;
        engine::Input::InjectPointerMove(from + engine::Vec2{dx, 2 * dx});
        g.Frames(1);
        g.Draw();
    }
    g.Report(state);
    engine::Input::InjectPointerUp(from);
    g.Frames(30);
    g.Draw();
    if (!card->touchedThis && state.iterations() == 0) state.SkipWithError("the card was not picked up");
}
BENCHMARK(BM_SdlDrawDrag)->Unit(benchmark::kMillisecond);

// A move as a player makes it: a tap on the stock turns a card, and the frames go on at 60 a
// second until the picture is still again (the CPU time of a whole move).
void BM_SdlDrawStockTap(benchmark::State& state) {
    Game& g = TheGame();
    GameManager* gm = GameManager::Instance();
    engine::SceneObject* pile = gm ? gm->pileGO.Get() : nullptr;
    if (!pile) {
        state.SkipWithError("no stock");
        return;
    }
    const engine::Vec2 at = engine::Camera::MainView().WorldToScreen().Apply(pile->Position().XY());
    g.Draw();
    int64_t frames = 0, taps = 0, painted = 0, calls = 0;
    for (auto _ : state) {
        engine::Input::InjectTap(at);
        ++taps;
        int still = 0;
        for (int i = 0; i < 180 && still < 3; ++i) {
            g.Frames(1);
            g.Draw();
            ++frames;
            painted += g.draw->LastPaintedPixels();
            calls += g.draw->LastFrameCalls();
            still = g.draw->LastDrawnPixels() ? 0 : still + 1;
        }
    }
    g.Report(state);
    state.counters["frames_per_move"] = taps ? static_cast<double>(frames) / taps : 0;
    state.counters["painted_per_move"] = taps ? static_cast<double>(painted) / taps : 0;
    state.counters["drawn_commands_per_move"] = taps ? static_cast<double>(calls) / taps : 0;
}
BENCHMARK(BM_SdlDrawStockTap)->Unit(benchmark::kMillisecond);

// A frame of the back dialog sliding in over the table: its panel rises from below the screen to
// its place in 24 frames (an eased slide, about 60 pixels a frame at first), and again.
void BM_SdlDrawDialogSlide(benchmark::State& state) {
    Game& g = TheGame();
    if (!engine::UiTest::TapButton("Menu")) {
        state.SkipWithError("no Menu button");
        return;
    }
    g.Frames(60);
    engine::SceneObject* dialog = engine::Runtime::Get().Find("BackDialog");
    engine::SceneObject* panel = dialog ? dialog->FindChild("Panel") : nullptr;
    engine::RectTransform* rt = panel ? engine::RectTransform::Of(panel) : nullptr;
    if (!rt) {
        state.SkipWithError("no dialog panel");
        return;
    }
    const engine::Vec2 home = rt->anchoredPosition();
    const float below = -static_cast<float>(kHeight);
    constexpr int kSlideFrames = 24;
    int frame = 0;
    g.Draw();
    for (auto _ : state) {
        float t = static_cast<float>(frame % (kSlideFrames + 1)) / kSlideFrames;
        float eased = 1 - (1 - t) * (1 - t) * (1 - t);
        rt->anchoredPosition({home.x, below + (home.y - below) * eased});
        ++frame;
        g.Frames(1);
        g.Draw();
    }
    g.Report(state);
    rt->anchoredPosition(home);
    g.Frames(1);
    g.Draw();
}
BENCHMARK(BM_SdlDrawDialogSlide)->Unit(benchmark::kMillisecond);

// The whole picture of the back dialog over the table, drawn from nothing.
void BM_SdlDrawDialog(benchmark::State& state) {
    Game& g = TheGame();
    if (!engine::Runtime::Get().Find("BackDialog") && !engine::UiTest::TapButton("Menu")) {
        state.SkipWithError("no Menu button");
        return;
    }
    g.Frames(60);
    g.draw->SetDamageTracking(false);
    for (auto _ : state)
        g.Draw();
    g.Report(state);
    g.draw->SetDamageTracking(true);
}
BENCHMARK(BM_SdlDrawDialog)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
