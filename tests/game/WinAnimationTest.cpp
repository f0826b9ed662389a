// The win animations: every template plays to its end and reports it once through its relay;
// a relay without a callback removes its own animation and nothing else.
#include "TestSupport.h"

#include "engine/Runtime.h"
#include "engine/World.h"
#include "table/WinAni3dEvents.h"
#include "table/WinAnimations.h"

#include <gtest/gtest.h>

namespace {

// Plays the win animations on a hand-driven clock and checks how they end. A template is
// instantiated, its relay is given the root and a callback, and frames are advanced until the
// relay reports the end and the callback destroys the root. Handles to the scene objects tell
// whether an object still lives, since a raw pointer can't. The other tests call the relay's end
// by hand without a callback, or destroy the animation before its end.
class WinAnimationTest : public testsupport::RuntimeTest {};

// The root is asked first and the tree below it second, so the lookup works wherever in the
// template the relay sits.
WinAni3dEvents* RelayOf(engine::SceneObject& root) {
    if (auto* r = root.GetComponent<WinAni3dEvents>()) return r;
    return root.GetComponentInChildren<WinAni3dEvents>(true);
}

} // namespace

TEST_F(WinAnimationTest, EveryTemplatePlaysItsPiecesAndReportsItsEndOnce) {
    for (int i = 0; i < WinAnimations::kCount; ++i) {
        SCOPED_TRACE(WinAnimations::TemplateName(i));
        engine::SceneObject* root = WinAnimations::Instantiate(i);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Name(), WinAnimations::TemplateName(i));
        auto relays = root->GetComponentsInChildren<WinAni3dEvents>(true);
        ASSERT_EQ(relays.size(), 1u) << "a template carries exactly one relay";
        WinAni3dEvents* relay = relays[0];
        EXPECT_NE(&relay->Owner(), root) << "the relay sits on the stage below the root";

        // The callback destroys the root during a frame, so the loop below tests this handle
        // before it touches `root` again.
        engine::Handle<engine::SceneObject> handle(root);
        int calls = 0;
        double endedAt = -1;
        // The callback gets nothing but the relay and finds what to destroy through `AniRoot()`,
        // so the root must be set before the first frame.
        relay->AniRoot(root);
        relay->SetAniFinishedCallback([&](WinAni3dEvents& r) {
            ++calls;
            endedAt = World().Clock().gameTime;
            engine::SceneObject::Destroy(r.AniRoot());
        });

        double start = World().Clock().gameTime;
        const double dt = 0.05;
        float d = WinAnimations::Duration(i);
        bool sawPieces = false;
        // 200 frames of 0.05 s cap the wait at 10 s; an animation that failed to end would leave
        // `calls` at 0 and fail below.
        for (int f = 0; f < 200 && handle; ++f) {
            Frame(dt);
            double t = World().Clock().gameTime - start;
            // Pieces are sampled between 45% and 60% of the duration: for a 2 s animation that is
            // from 0.9 s to 1.2 s, a handful of frames at this step.
            if (!sawPieces && t > d * 0.45 && t < d * 0.6 && handle) {
                auto* player = root->GetComponent<WinAnimationPlayer>();
                ASSERT_NE(player, nullptr);
                for (size_t p = 0; p < player->pieces.size(); ++p) {
                    auto s = player->Evaluate(static_cast<int>(p), player->Time());
                    if (s.alpha > 0.05f && std::fabs(s.position.x) < 2.3f && std::fabs(s.position.y) < 3.4f)
                        sawPieces = true;
                }
            }
        }
        EXPECT_TRUE(sawPieces) << "something is on screen half-way through";
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(handle) << "the callback removed the animation";
        EXPECT_GE(endedAt - start, d - 1e-6);
        // The end is noticed on a frame boundary, so it may come up to two steps, 0.1 s, after the
        // nominal duration.
        EXPECT_LE(endedAt - start, d + 2 * dt + 1e-6);
    }
}

TEST_F(WinAnimationTest, ARelayWithoutCallbackRemovesOnlyItsOwnAnimation) {
    struct Case {
        const char* name;
        bool parentUnderCanvas;
        bool rootSetToCanvas;
    };
    for (Case c : {Case{"at the top, no root", false, false}, Case{"under the canvas, no root", true, false},
                   Case{"root set to the tree around it", true, true}}) {
        SCOPED_TRACE(c.name);
        auto* canvas = engine::SceneObject::Create("Canvas");
        engine::Handle<engine::SceneObject> canvasHandle(canvas);
        engine::SceneObject* root = WinAnimations::Instantiate(7);
        ASSERT_NE(root, nullptr);
        if (c.parentUnderCanvas) root->SetParent(canvas);
        engine::Handle<engine::SceneObject> rootHandle(root);
        WinAni3dEvents* relay = RelayOf(*root);
        ASSERT_NE(relay, nullptr);
        // The relay is given a root that holds more than its animation; the canvas must still
        // survive the call below.
        if (c.rootSetToCanvas) relay->AniRoot(canvas);
        testsupport::LogCapture log;
        relay->OnAniFinished();
        Frame();
        EXPECT_FALSE(rootHandle) << "the animation is gone";
        EXPECT_TRUE(canvasHandle) << "what the relay does not belong to stays";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "动画未注册结束回调事件!"));
        // The missing-root error is expected in the two cases that set no root; the
        // missing-callback warning comes in all three.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "未设置动画的根节点!"), !c.rootSetToCanvas);
        if (canvasHandle) engine::SceneObject::Destroy(canvasHandle.Get());
        Frame();
    }
}

TEST_F(WinAnimationTest, AnAnimationRemovedEarlyNeverReportsItsEnd) {
    engine::SceneObject* root = WinAnimations::Instantiate(0);
    ASSERT_NE(root, nullptr);
    int calls = 0;
    WinAni3dEvents* relay = RelayOf(*root);
    relay->AniRoot(root);
    relay->SetAniFinishedCallback([&](WinAni3dEvents&) { ++calls; });
    Frames(10, 0.05);
    engine::SceneObject::Destroy(root); // a tap ended it
    // Half a second was played before the removal; 6 s more give a late report time to show up.
    Frames(120, 0.05);
    EXPECT_EQ(calls, 0);
}
