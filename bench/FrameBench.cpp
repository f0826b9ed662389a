// One frame of a busy screen: the frame's update (components, routines, 60 running tweens) and the
// draw list built from 300 objects (canvas images and texts, world sprites with texts).
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Replaces the whole runtime with a fresh scene driven by a manual clock. The runtime owns that
// clock; the returned pointer is only borrowed and must not be used after the next Runtime::Reset.
ManualTimeSource* BuildScene() {
    auto clock = std::make_unique<ManualTimeSource>(0.0);
    // Taken before the move, which leaves the unique_ptr empty.
    ManualTimeSource* raw = clock.get();
    Runtime::Reset(std::move(clock));
    Screen::Reset();
    auto sprite = Sprite::Create(Texture::Solid(64, 64, {1, 1, 1, 1}, "white"));
    SceneObject* canvas = Canvas::CreateRoot();
    int made = 0;
    // 20 panels of 9 objects: a background, a title, a button with its label, five icons
    for (int p = 0; p < 20; ++p) {
        SceneObject* panel = SceneObject::Create("Panel" + std::to_string(p), canvas);
        auto* rt = panel->AddComponent<RectTransform>();
        rt->sizeDelta({280, 90});
        // Two columns, with p / 2 as the integer row: panel 5 lands at x = 150, y = 480 - 2 * 100
        // = 280.
        rt->anchoredPosition({p % 2 ? 150.f : -150.f, 480.f - (p / 2) * 100});
        panel->AddComponent<Image>()->sprite(sprite);
        SceneObject* title = SceneObject::Create("Title", panel);
        title->AddComponent<RectTransform>()->StretchToParent();
        title->AddComponent<Text>()->text("Panel <color=#ff0000>" + std::to_string(p) + "</color> title");
        SceneObject* button = SceneObject::Create("Button", panel);
        button->AddComponent<RectTransform>()->sizeDelta({80, 40});
        button->AddComponent<Image>()->sprite(sprite);
        button->AddComponent<Button>();
        SceneObject* label = SceneObject::Create("Label", button);
        label->AddComponent<RectTransform>()->StretchToParent();
        label->AddComponent<Text>()->text("OK");
        // Panel, title, button and label; with the five icons that makes 9 per panel, or 180 after
        // 20 panels.
        made += 4;
        for (int i = 0; i < 5; ++i) {
            SceneObject* icon = SceneObject::Create("Icon", panel);
            icon->AddComponent<RectTransform>()->sizeDelta({20, 20});
            icon->GetComponent<RectTransform>()->anchoredPosition({-100.f + i * 25, -30});
            icon->AddComponent<Image>()->sprite(sprite);
            ++made;
        }
    }
    // 60 cards with a rank text each: 120 world objects
    for (int c = 0; made < 300; ++c) {
        // Starting from 180 and adding two objects per card, the loop ends at 300 with c running
        // from 0 to 59.
        SceneObject* card = SceneObject::Create("Card" + std::to_string(c));
        // Ten cards to a row: card 37 is column 7, row 3, so x = -1.5 + 7 * 0.33 = 0.81 and y =
        // -1.0 - 0.9 = -1.9.
        card->SetLocalPosition({-1.5f + (c % 10) * 0.33f, -1.0f - (c / 10) * 0.3f, 0});
        auto* sr = card->AddComponent<SpriteRenderer>();
        sr->sprite(sprite);
        sr->sortingOrder(c);
        SceneObject* rank = SceneObject::Create("Rank", card);
        auto* tm = rank->AddComponent<TextMesh>();
        tm->text("K");
        tm->sortingOrder(c);
        made += 2;
        if (c < 60) {
            // Durations run from 0.5 s to 1.09 s, so the cards drift out of step. Endless loops
            // keep the tweens from finishing, which holds the load steady however many iterations
            // run.
            Tweens::LocalMoveY(*card, card->LocalPosition().y + 0.5f, 0.5 + c * 0.01)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }
    return raw;
}

void BM_Frame(benchmark::State& state) {
    ManualTimeSource* clock = BuildScene();
    // One step before the timed loop keeps the new scene's first-frame work out of the
    // measurement.
    Runtime::Get().Step();
    size_t commands = 0;
    for (auto _ : state) {
        // A fixed step makes each iteration simulate the same 1/60 s, whatever the speed of the
        // machine.
        clock->Advance(1.0 / 60);
        Runtime::Get().Step();
        DrawList list = DrawList::Build(false);
        commands = list.commands.size();
        benchmark::DoNotOptimize(commands);
    }
    state.counters["draw_commands"] = static_cast<double>(commands);
    // Read while the scene is still up, before the reset below replaces the runtime.
    state.counters["tweens"] = Tweens::PlayingCount();
    Runtime::Reset();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// The same loop as BM_Frame without the draw list, so the difference between the two times is
// roughly the cost of building it.
void BM_UpdateOnly(benchmark::State& state) {
    ManualTimeSource* clock = BuildScene();
    Runtime::Get().Step();
    for (auto _ : state) {
        clock->Advance(1.0 / 60);
        Runtime::Get().Step();
    }
    Runtime::Reset();
}
BENCHMARK(BM_UpdateOnly)->Unit(benchmark::kMicrosecond);

// The busy screen with one long rule text (range(0) bytes) that fades, in a column that measures
// it: a frame that reads the text again costs its length each frame.
void BM_FrameWithLongText(benchmark::State& state) {
    ManualTimeSource* clock = BuildScene();
    SceneObject* canvas = Runtime::Get().Find("Canvas");
    SceneObject* column = SceneObject::Create("Column", canvas);
    column->AddComponent<RectTransform>()->sizeDelta({500, 900});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    SceneObject* label = SceneObject::Create("Rules", column);
    label->AddComponent<RectTransform>()->sizeDelta({480, 800});
    auto* text = label->AddComponent<Text>();
    std::string rules;
    // Whole pieces are added until the size reaches the argument, so the text can overshoot
    // slightly: for 51200 bytes, 517 rounds of seven pieces give 51183, and the next 33-byte red
    // piece ends it at 51216.
    for (int i = 0; rules.size() < static_cast<size_t>(state.range(0)); ++i)
        rules += i % 7 == 0 ? "<color=#ff0000>red words</color> " : "plain word ";
    text->text(rules);
    // At 1000 s per pass the fade moves only 1/60000 of its range per frame: the colour keeps
    // changing while the string stays the same.
    Tweens::Fade(*text, 0.f, 1000.0).SetLoops(-1, LoopType::Yoyo);
    Runtime::Get().Step();
    for (auto _ : state) {
        clock->Advance(1.0 / 60);
        Runtime::Get().Step();
        // Called directly so that the column is laid out in every iteration, not only when
        // something marks it as changed.
        group->SetLayout();
        DrawList list = DrawList::Build(true);
        benchmark::DoNotOptimize(list.commands.size());
    }
    Runtime::Reset();
}
BENCHMARK(BM_FrameWithLongText)->Arg(50 * 1024)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
