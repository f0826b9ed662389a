// Eases, tween timing on game and real time, sequences with waits, loops and ids.
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "support/TestSupport.h"

#include <cmath>

using namespace engine;

namespace {

// Checks easing values directly, then runs tweens by stepping the runtime frame by frame and
// reading the animated values between steps. A frame lasts 1/60 s, so 30 frames are half a second
// and the expected values follow from counting frames. The runtime tests run one frame before they
// create their tweens, and the counts start after it. Most use linear easing, which makes the
// value at a given frame simple arithmetic.
class TweenTest : public testsupport::RuntimeTest {};

TEST(EaseTest, EndpointsAndKnownPoints) {
    // Walks the enumerators by number, so it covers the eases from Linear to InOutBounce only
    // while their values are contiguous and those two stay at the ends.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0), 0, 1e-6) << e;
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1), 1, 1e-6) << e;
    }
    // Points worked out from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad
    // at 0.25 is 2 * 0.25 * 0.25 = 0.125.
    struct Case {
        Ease ease;
        float t, value;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},    {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},   {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},   {Ease::InCirc, 0.5f, 0.13397f},     {Ease::InBack, 0.5f, -0.08770f},
        {Ease::OutBack, 0.5f, 1.08770f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::OutElastic, 0.1f, 1.25f},
    };
    for (auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.value, 1e-3) << static_cast<int>(c.ease);
    // the back eases leave the range on their way
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0);
    // About 1.08 here, and about -0.08 for InBack above: clamping the result to 0..1 would lose
    // the overshoot.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1);
}

// The "ease" prefix, capitals and hyphens are optional in a name.
TEST(EaseTest, NamesInTheirCommonSpellings) {
    EXPECT_EQ(EaseFromName("easeOutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("InBack"), Ease::InBack);
    EXPECT_EQ(EaseFromName("out-back"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("easeInOutSine"), Ease::InOutSine);
    EXPECT_EQ(EaseFromName("linear"), Ease::Linear);
    // An unknown name falls back to Linear, so a caller cannot tell it from a real "linear".
    EXPECT_EQ(EaseFromName("nonsense"), Ease::Linear);
}

TEST_F(TweenTest, ValueTweenStartsNextFrameAndEndsExactlyOnTime) {
    float v = 2;
    int done = 0;
    Frame();
    Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 8.f, 0.3)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++done; });
    Frames(9); // 0.15 s
    // Nine of 18 frames: 2 + (8 - 2) * 0.5 = 5.
    EXPECT_NEAR(v, 5, 1e-3);
    Frames(8);
    // Seventeen frames are one short of the end, so the callback must not have run yet.
    EXPECT_EQ(done, 0);
    Frame(); // 18 frames = 0.3 s
    EXPECT_FLOAT_EQ(v, 8);
    EXPECT_EQ(done, 1);
    Frames(5);
    // A finished tween does not report its completion again.
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItEnds) {
    auto* o = SceneObject::Create("O");
    Frame();
    Tweens::LocalMoveX(*o, 10, 1).SetDelay(0.5).SetEase(Ease::Linear);
    Frames(15); // 0.25 s
    // Moved halfway through the delay, to tell a start value read at creation from one read when
    // the delay ends.
    o->SetLocalPosition({4, 0, 0});
    Frames(15); // delay over: starts from 4
    Frames(30);
    // Halfway from 4 to 10 is 7; a start value of 0 read at creation would give 5. The delay is
    // not part of the one-second duration.
    EXPECT_NEAR(o->LocalPosition().x, 7, 1e-3);
    Frames(30);
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 10);
}

TEST_F(TweenTest, GameTimeStopsWithTheTimeScaleRealTimeDoesNot) {
    float game = 0, real = 0;
    Frame();
    Tweens::To<float>([&] { return game; }, [&](float x) { game = x; }, 1.f, 0.5).SetEase(Ease::Linear);
    Tweens::To<float>([&] { return real; }, [&](float x) { real = x; }, 1.f, 0.5)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // Set after both tweens exist, so it also holds for tweens already created.
    World().SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(game, 0);
    EXPECT_FLOAT_EQ(real, 1);
    World().SetTimeScale(1);
    Frames(30);
    // The stopped tween still needs its full half second once time runs again; the paused frames
    // are not made up for.
    EXPECT_FLOAT_EQ(game, 1);
}

TEST_F(TweenTest, SequenceWithWaitsAndCallbacks) {
    SceneObject* canvas = Canvas::CreateRoot();
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->alpha(0);
    std::vector<std::string> log;
    Frame();
    auto& seq = Tweens::Sequence();
    seq.SetId("bubble");
    seq.Append(Tweens::Fade(*group, 1, 0.5).SetEase(Ease::Linear))
        .AppendInterval(1.5)
        .AppendCallback([&] { log.push_back("held"); })
        .Append(
            Tweens::Fade(*group, 0, 0.5).SetEase(Ease::Linear).OnComplete([&] { log.push_back("faded"); }));
    seq.OnComplete([&] { log.push_back("done"); });
    // 0.5 + 1.5 + 0.5; the callback takes no time.
    EXPECT_DOUBLE_EQ(seq.Duration(), 2.5);
    Frames(15);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-3);
    Frames(15);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    // 119 frames so far, one short of the 2.0 s at which the wait ends.
    Frames(89);
    EXPECT_TRUE(log.empty());
    Frame(); // 2.0 s
    EXPECT_EQ(log, (std::vector<std::string>{"held"}));
    Frames(15);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-3);
    EXPECT_TRUE(Tweens::IsTweening("bubble"));
    Frames(15);
    // The last fade and the sequence end on the same frame, and the inner callback runs before the
    // sequence's own.
    EXPECT_EQ(log, (std::vector<std::string>{"held", "faded", "done"}));
    EXPECT_FALSE(Tweens::IsTweening("bubble"));
}

TEST_F(TweenTest, IdsStopOrCompleteRunningTweens) {
    float a = 0, b = 0, c = 0;
    int completed = 0;
    Frame();
    // The lambdas hold references to the caller's variable, so v must outlive its tween.
    auto make = [&](float& v, const char* id) -> Tween& {
        return Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 1)
            .SetId(id)
            .OnComplete([&] { ++completed; });
    };
    make(a, "LoadingIndicator_0");
    make(b, "LoadingIndicator_1");
    make(c, "other");
    Frames(6);
    // Returns how many tweens it stopped. The value stays where it was and the completion callback
    // does not run, unlike Complete, which jumps to the end value and calls it.
    EXPECT_EQ(Tweens::Kill("LoadingIndicator_0"), 1);
    float frozen = a;
    EXPECT_EQ(Tweens::Complete("LoadingIndicator_1"), 1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(completed, 1);
    Frames(6);
    EXPECT_FLOAT_EQ(a, frozen);
    EXPECT_EQ(Tweens::Kill("LoadingIndicator_0"), 0);
    EXPECT_TRUE(Tweens::IsTweening("other"));
    Frames(60);
    // One from Complete and one from "other" reaching its end; the killed tween adds none.
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    float v = 0, w = 0;
    int done = 0;
    Frame();
    Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    Tweens::To<float>([&] { return w; }, [&](float x) { w = x; }, 1.f, 0.5)
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .OnComplete([&] { ++done; });
    Frames(45); // 0.75 s: on the way back / in the second cycle
    // Both values are 0.5 at this moment, one falling and one rising; the yoyo's return to 0 after
    // the next 15 frames sets it apart from a restart.
    EXPECT_NEAR(v, 0.5f, 1e-3);
    EXPECT_NEAR(w, 0.5f, 1e-3);
    Frames(15);
    EXPECT_FLOAT_EQ(v, 0);
    Frames(600);
    EXPECT_EQ(done, 0); // endless
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutCallbacks) {
    auto* o = SceneObject::Create("O");
    int done = 0;
    Frame();
    Tweens::Scale(*o, 2, 0.5).OnComplete([&] { ++done; });
    Frames(5);
    SceneObject::Destroy(o);
    // Far beyond the 0.5 s, so a tween that outlived its target would have completed by now.
    Frames(60);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTest, LoopingSequenceOfScalesWithLeadingWait) {
    // the loading indicator's icon flip: wait i x 0.3, squeeze, restore, wait the rest of 2.3 s
    auto* icon = SceneObject::Create("Icon");
    Frame();
    auto& seq = Tweens::Sequence();
    seq.AppendInterval(0.3)
        .Append(Tweens::Scale(*icon, Vec3{0.1f, 1, 1}, 0.15).SetEase(Ease::Linear))
        .Append(Tweens::Scale(*icon, Vec3{1, 1, 1}, 0.15).SetEase(Ease::Linear))
        .AppendInterval(2.0 - 0.3)
        .SetLoops(-1)
        .SetId("LoadingIndicator_1");
    // Compared with a tolerance because the decimal parts do not add up exactly in binary.
    EXPECT_NEAR(seq.Duration(), 2.3, 1e-9);
    Frames(27); // 0.45 s: squeezed
    EXPECT_NEAR(icon->LocalScale().x, 0.1f, 1e-3);
    Frames(9);
    EXPECT_NEAR(icon->LocalScale().x, 1, 1e-3);
    // A cycle is 2.3 s or 138 frames, of which 36 have passed: 102 finish it and 27 more reach the
    // squeeze, 165 frames or 2.75 s from the start.
    Frames(138 - 36 + 27); // the next cycle's squeeze at 2.3 + 0.45 s
    EXPECT_NEAR(icon->LocalScale().x, 0.1f, 1e-3);
    // An endless sequence does not finish by itself, so it is stopped by its id.
    Tweens::Kill("LoadingIndicator_1");
    EXPECT_FALSE(Tweens::IsTweening("LoadingIndicator_1"));
}

} // namespace
