// Logging gate, stack dump, frame-rate meter and the scene object pools.
#include "TestSupport.h"
#include "engine/ui/RectTransform.h"

#include "app/PlayerStorageMgr.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/CalculateFPS.h"
#include "framework/DebugLogger.h"
#include "framework/Log.h"
#include "framework/ObjectPool.h"

#include <gmock/gmock.h>

using testsupport::LogCapture;
using testsupport::RuntimeTest;

// Calls are gated by a level shared through the Log class. At the level in force by default the
// info and warning calls leave no record at all, so the capture holds one entry instead of three.
TEST(KestrelLog, OnlyErrorsPrintAtTheFixedLevel) {
    LogCapture log;
    Kestrel::Log::i("info {0}", 1);
    Kestrel::Log::w("warning {0}", 2);
    Kestrel::Log::e("error {0} of {1}", 3, "x");
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].message, "error 3 of x");
    // Placeholders are filled by index, not in order of appearance: {1} gives b and {0} gives a.
    // Doubled braces print as single ones, and {7}, which has no argument, stays in the text as
    // written instead of failing.
    EXPECT_EQ(Kestrel::Format("{1}{0}{{}}{7}", "a", "b"), "ba{}{7}");
}

TEST(KestrelLog, StackDumpFormatsAtMostFiveFramesThroughTheWarningChannel) {
    using Frame = Kestrel::DebugLogger::StackFrame;
    // The first frame stands for the dump routine itself and is left out of the text, so three
    // frames give two lines.
    std::vector<Frame> frames{{"self", "DumpStack", 1}, {"a.cpp", "Foo", 10}, {"b.cpp", "Bar", 20}};
    EXPECT_EQ(Kestrel::DebugLogger::FormatStack(frames), "a.cpp: Foo() :[10]\nb.cpp: Bar() :[20]\n");
    // Of nine frames the first is skipped and eight remain. The limit then cuts them to five, and
    // since every frame ends in a newline, counting newlines counts frames.
    std::vector<Frame> many(9, Frame{"f", "m", 1});
    auto text = Kestrel::DebugLogger::FormatStack(many);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);

    // The level is static and outlives this test, so it is saved here and put back before the
    // ASSERT below, which would leave the test early on failure. Without the raised level the
    // warnings would not reach the capture.
    auto saved = Kestrel::Log::m_LogLevel;
    Kestrel::Log::m_LogLevel = Kestrel::LogLevel::Max;
    LogCapture log;
    Kestrel::DebugLogger::LogStack(frames);
    Kestrel::DebugLogger::LogStack({frames[0]}); // nothing above the dump routine: silent
    Kestrel::Log::m_LogLevel = saved;
    // The three records are the header, the formatted frames as one message, and the footer. The
    // second LogStack call adds none, not even its header and footer.
    ASSERT_EQ(log.Records().size(), 3u);
    EXPECT_EQ(log.Records()[0].message, "********** BEGIN STACK **********");
    EXPECT_EQ(log.Records()[2].message, "**********  END STACK **********");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
}

namespace {
// Drives the meter with hand-made frame lengths, so each reading can be worked out on paper as
// frames divided by seconds.
class FpsTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The counters are static and would otherwise carry readings over from the previous test,
        // which would upset the SecCount checks.
        CalculateFPS::ResetCounters();
        meter = engine::SceneObject::Create("meter")->AddComponent<CalculateFPS>();
    }
    // One measuring window of `frames` frames lasting `seconds`: short frames, then the frame
    // that closes the window. The first window also counts the frame that opened it. Steps are
    // powers of two so the millisecond clock reads exact values.
    void Window(int frames, double seconds, bool first = false) {
        // Window(90, 1.5, true) spends one frame on opening and is left with 89. Of these, 88 last
        // 1/1024 s, about 0.086 s together, and the closing frame takes the remaining 1.414 s. The
        // second mark is therefore crossed only by the last frame, and exactly 90 frames are
        // counted.
        const double tiny = 1.0 / 1024;
        if (first) {
            Frame(tiny); // opens the window
            --frames;
        }
        Frames(frames - 1, tiny);
        Frame(seconds - (frames - 1) * tiny);
    }
    CalculateFPS* meter = nullptr;
};
} // namespace

// The first window gives 90 / 1.5 = 60 and the second 30 / 1.2 = 25. The second call leaves out
// the flag, because the frame that closes one window also opens the next.
TEST_F(FpsTest, MeasuresOncePerSecondAndCapsAtSixty) {
    Window(90, 1.5, true);
    EXPECT_EQ(CalculateFPS::SecCount(), 1);
    EXPECT_EQ(CalculateFPS::LastFps(), 60) << "90 frames in 1.5 s";
    Window(30, 1.2);
    EXPECT_EQ(CalculateFPS::SecCount(), 2);
    EXPECT_EQ(CalculateFPS::LastFps(), 25) << "30 frames in 1.2 s";
}

TEST_F(FpsTest, PauseStartsAFreshWindow) {
    // This frame and the ten after it last about 0.33 s, less than the second a measurement needs,
    // so a partly filled window exists when the pause comes.
    Frame(1.0 / 64);
    Frames(10, 1.0 / 32);
    World().SetApplicationPaused(true);
    Frame(30.0); // paused: nothing measured
    World().SetApplicationPaused(false);
    EXPECT_EQ(CalculateFPS::SecCount(), 0);
    // The flag is set again because the pause dropped the partial window and the next frame has to
    // open a new one. Were the 30 s of pause counted, the reading would fall to about 1.
    Window(30, 1.0, true);
    EXPECT_EQ(CalculateFPS::SecCount(), 1);
    EXPECT_EQ(CalculateFPS::LastFps(), 30) << "the paused time is not measured";
}

// Three readings of 60 and three of 30 average 270 / 6 = 45. The sixth measurement also hands this
// average to the player storage as the lowest one.
TEST_F(FpsTest, EverySixthMeasurementReportsTheRunningAverage) {
    bool first = true;
    for (int fps : {60, 60, 60, 30, 30, 30}) {
        Window(fps, 1.0, first);
        first = false;
    }
    EXPECT_EQ(CalculateFPS::SecCount(), 6);
    EXPECT_EQ(CalculateFPS::RunningAverage(), 45);
    EXPECT_FLOAT_EQ(PlayerStorageMgr::S()->lowestAverageFps(), 45);
}

namespace {
// Registers two templates with empty builders. The pools find them by name, so the names here must
// match those set on the pools.
struct PoolTest : RuntimeTest {
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::Templates::Register("pooled", [](engine::SceneObject&) {});
        engine::Templates::Register("other", [](engine::SceneObject&) {});
    }
};
} // namespace

TEST_F(PoolTest, SingleTemplatePoolFillsBeforeItsFirstFrameAndHandsOutLastFirst) {
    ObjectPool* pool = nullptr;
    {
        // The scope holds back the component's hooks until it closes, so capacity and template
        // name are in place before the pool reads them.
        engine::Runtime::BuildScope scope;
        pool = engine::SceneObject::Create("pool")->AddComponent<ObjectPool>();
        pool->capacity = 3;
        pool->templateName = "pooled";
    }
    // Closing the scope does not fill this pool yet. The stock appears during the next frame.
    EXPECT_EQ(pool->StockCount(), 0u);
    Frame();
    ASSERT_EQ(pool->StockCount(), 3u);
    std::vector<engine::SceneObject*> got;
    // Four requests against a stock of three: the last one finds the pool empty and still gets a
    // new copy, not null.
    for (int i = 0; i < 4; ++i)
        got.push_back(pool->GetObject());
    for (auto* o : got) {
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_EQ(o->Parent(), nullptr) << "copies sit at the scene top";
    }
    EXPECT_EQ(pool->StockCount(), 0u);
    // The copy is switched on first so that the check below proves PutObject switches it off
    // again.
    got[0]->SetActive(true);
    pool->PutObject(got[0]);
    EXPECT_FALSE(got[0]->ActiveSelf());
    EXPECT_EQ(pool->GetObject(), got[0]);

    // Handles turn false when their object dies, which a raw pointer could not show. At this point
    // got[1] is with the caller and got[2] is back in the stock.
    engine::Handle<engine::SceneObject> handedOut(got[1]);
    pool->PutObject(got[2]);
    engine::Handle<engine::SceneObject> stocked(got[2]);
    engine::SceneObject::Destroy(&pool->Owner());
    EXPECT_FALSE(stocked) << "stocked copies die with the pool";
    EXPECT_TRUE(handedOut) << "handed-out copies survive it";
}

// Capacities and templates are parallel lists joined by index: pool 0 holds two copies of pooled,
// pool 1 starts empty. Unlike the single pool, the stock is there as soon as the scope closes,
// without a frame.
TEST_F(PoolTest, MultiTemplatePoolsFillAtCreationAndHandOutActive) {
    ObjectPools* pools = nullptr;
    {
        engine::Runtime::BuildScope scope;
        pools = engine::SceneObject::Create("pools")->AddComponent<ObjectPools>();
        pools->capacities = {2, 0};
        pools->templates = {"pooled", "other"};
    }
    EXPECT_EQ(pools->StockCount(0), 2u);
    EXPECT_FALSE(pools->HasObject(1));
    // HasObject only tells about the stock. GetObject on an empty pool still makes a copy, and it
    // comes out active, whereas ObjectPool leaves activation to the caller.
    auto* made = pools->GetObject(1);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->ActiveSelf());
    EXPECT_EQ(made->Name(), "other");
    pools->DryPools();
    EXPECT_EQ(pools->StockCount(0), 0u);
}

TEST_F(FpsTest, OverlayShowsTheReadingInItsColourWhenSwitchedOn) {
    engine::Canvas::CreateRoot("Canvas");
    meter->drawOnGUI(true);
    // This frame opens the measuring window, which is why the Window call below does not pass the
    // first flag.
    Frame(1.0 / 1024);
    EXPECT_EQ(World().Find("FpsOverlay"), nullptr) << "nothing before the first measurement";
    Window(90, 1.5, false);
    auto* overlay = World().Find("Canvas/FpsOverlay");
    ASSERT_NE(overlay, nullptr);
    auto* text = overlay->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), "Fps: 60\nAverage: 60");
    EXPECT_EQ(text->color(), (engine::Color{0, 1, 0, 1}));
    auto* rect = overlay->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin(), (engine::Vec2{0, 0.25f})) << "a quarter of the screen above its bottom";
    EXPECT_EQ(rect->pivot(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vec2{0, -32})) << "the lower left 32 under that line";
    // Both lines whole, each on one line: nothing wraps.
    const engine::TextLayoutResult layout = text->Layout();
    EXPECT_EQ(layout.lines, 2);
    EXPECT_EQ(layout.brokenWords, 0);
    EXPECT_LE(layout.height, rect->sizeDelta().y);
    Window(30, 1.0);
    EXPECT_EQ(text->color(), (engine::Color{1, 0, 0, 1})) << "30 fps is red";
    World().SetApplicationPaused(true);
    // The overlay is switched off when a frame runs in the paused state, so one is needed before
    // the check.
    Frame();
    EXPECT_FALSE(overlay->ActiveSelf()) << "hidden while paused";
}
