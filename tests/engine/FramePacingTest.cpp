// The frame loop's pacing: a window whose picture stops changing sleeps until input or the next
// idle tick, frames go on for the clocks, and a frame-rate meter leaves the idle frames out.
#include "TestSupport.h"

#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/ui/DrawList.h"

#include <gtest/gtest.h>

#include <vector>

using testsupport::RuntimeTest;

namespace {

// A window stand-in: the picture changes in the frames listed, and waits are recorded.
class PacedBackend : public engine::Backend {
public:
    const char* Name() const override { return "paced"; }
    bool PacesFrames() const override { return true; }
    void Present() override {
        ++frame;
        bool changed = frame <= 3 || frame == 8;
        unchanged = changed ? 0 : unchanged + 1;
        wokeFromIdle.push_back(engine::Runtime::Get().WokeFromIdle());
    }
    int64_t UnchangedFrames() const override { return unchanged; }
    void WaitForEvents(double seconds) override { waits.push_back(seconds); }
    int frame = 0;
    int64_t unchanged = 0;
    std::vector<double> waits;
    std::vector<bool> wokeFromIdle;
};

using FramePacingTest = RuntimeTest;

} // namespace

TEST_F(FramePacingTest, AnUnchangedPictureSleepsUntilTheNextIdleTick) {
    World().SetTargetFrameRate(1000); // the busy frames wait only a millisecond
    PacedBackend backend;
    engine::Application::Run(backend, 12);
    // frames 1-3 change, 4 and 5 are the first unchanged ones, 8 changes again
    ASSERT_EQ(backend.frame, 12);
    // idle waits after frames 5, 6, 7 (two unchanged frames before), none after 8 and 9, then 10, 11, 12
    ASSERT_EQ(backend.waits.size(), 6u);
    for (double w : backend.waits)
        EXPECT_DOUBLE_EQ(w, engine::Application::kIdleFrameSeconds);
    // frames 6, 7, 8 and 11, 12 follow an idle wait
    std::vector<bool> expected = {false, false, false, false, false, true,
                                  true,  true,  false, false, true,  true};
    EXPECT_EQ(backend.wokeFromIdle, expected);
}

TEST(FrameChangeTrackerTest, OnlyAChangedListIsDrawnAndInvalidateDrawsAgain) {
    engine::DrawList a;
    a.screenWidth = 100;
    a.screenHeight = 100;
    engine::DrawCommand quad;
    quad.vertices = {{0, 0, {1, 1, 1, 1}, 0, 0}, {10, 0, {1, 1, 1, 1}, 1, 0}, {0, 10, {1, 1, 1, 1}, 0, 1}};
    a.commands.push_back(quad);
    engine::FrameChangeTracker t;
    EXPECT_TRUE(t.NeedsDraw(a));
    EXPECT_FALSE(t.NeedsDraw(a));
    EXPECT_FALSE(t.NeedsDraw(a));
    EXPECT_EQ(t.UnchangedFrames(), 2);
    engine::DrawList b = a;
    b.commands[0].vertices[1].x = 11; // a vertex moved
    EXPECT_TRUE(t.NeedsDraw(b));
    engine::DrawList c = b;
    engine::DrawCommand text;
    text.kind = engine::DrawCommand::Kind::Text;
    text.text = "00:01";
    c.commands.push_back(text);
    EXPECT_TRUE(t.NeedsDraw(c));
    c.commands.back().text = "00:02"; // a text changed
    EXPECT_TRUE(t.NeedsDraw(c));
    EXPECT_FALSE(t.NeedsDraw(c));
    t.Invalidate(); // the window lost its picture
    EXPECT_TRUE(t.NeedsDraw(c));
    EXPECT_EQ(t.DrawnFrames(), 5);
}
