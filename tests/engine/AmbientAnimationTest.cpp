// Ambient animations (a drifting cloud, a glow, a pulse): their values move in steps a few times a
// second, the idle frame loop wakes for the next step instead of drawing every frame, and they
// stand still while what they move is covered by something opaque.
#include "TestSupport.h"

#include "engine/Application.h"
#include "engine/Tween.h"
#include "framework/FadeAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

using testsupport::RuntimeTest;

namespace {

using AmbientAnimationTest = RuntimeTest;

// A window stand-in whose picture never changes: the loop idles, and its waits are recorded.
class StillBackend : public engine::Backend {
public:
    const char* Name() const override { return "still"; }
    bool PacesFrames() const override { return true; }
    void Present() override { ++unchanged; }
    int64_t UnchangedFrames() const override { return unchanged; }
    void WaitForEvents(double seconds) override { waits.push_back(seconds); }
    int64_t unchanged = 0;
    std::vector<double> waits;
};

} // namespace

TEST_F(AmbientAnimationTest, AStepTweenMovesTenTimesASecondAndAsksToBeWokenForTheNext) {
    engine::SceneObject* cloud = engine::SceneObject::Create("Cloud");
    engine::Tweens::LocalMoveX(*cloud, 100, 10).SetEase(engine::Ease::Linear).SetFrameRate(10);
    std::set<float> positions;
    Frame(); // a tween starts in the frame after the one that made it
    for (int i = 0; i < 60; ++i) {
        Frame();
        positions.insert(cloud->LocalPosition().x);
        ASSERT_LE(World().WakeHint(), 0.1 + 1e-9) << "the next step is due within a tenth of a second";
    }
    // a second of 60 frames shows ten or eleven values, each that of a step (10 units a second)
    EXPECT_GE(positions.size(), 10u);
    EXPECT_LE(positions.size(), 11u);
    for (float x : positions)
        EXPECT_NEAR(x, std::round(x), 1e-3);
}

TEST_F(AmbientAnimationTest, TheIdleLoopSleepsOnlyUntilTheNextStep) {
    engine::SceneObject* glow = engine::SceneObject::Create("Glow");
    engine::Tweens::LocalMoveX(*glow, 1, 10).SetFrameRate(4); // a step every quarter second
    World().SetTargetFrameRate(1000);
    StillBackend backend;
    Frame();
    engine::Application::Run(backend, 6);
    ASSERT_FALSE(backend.waits.empty());
    for (double w : backend.waits) {
        EXPECT_GT(w, 0);
        EXPECT_LE(w, engine::Application::kIdleFrameSeconds);
    }
    // without an ambient animation the idle wait is the idle tick
    engine::Tweens::KillAll();
    Frame();
    StillBackend plain;
    engine::Application::Run(plain, 4);
    for (double w : plain.waits)
        EXPECT_DOUBLE_EQ(w, engine::Application::kIdleFrameSeconds);
}

TEST_F(AmbientAnimationTest, CoveredAmbientAnimationsStandStillAndGoOnWhenUncovered) {
    engine::SceneObject* cloud = engine::SceneObject::Create("Cloud");
    engine::SceneObject* card = engine::SceneObject::Create("Card");
    engine::Tweens::LocalMoveX(*cloud, 100, 10).SetEase(engine::Ease::Linear).SetFrameRate(10);
    engine::Tweens::LocalMoveX(*card, 100, 10).SetEase(engine::Ease::Linear); // not ambient
    auto* halo = card->AddComponent<FadeAction>();
    halo->steps.SetFrameRate(20);
    Frames(31);
    const float cloudAt = cloud->LocalPosition().x, cardAt = card->LocalPosition().x;
    EXPECT_GT(cloudAt, 0);
    // a full-screen panel now covers the cloud (and the card: but only ambient animations wait)
    World().SetCoveredObjects({cloud->InstanceId(), card->InstanceId()}, {});
    EXPECT_TRUE(World().IsCovered(*cloud));
    Frames(60);
    EXPECT_FLOAT_EQ(cloud->LocalPosition().x, cloudAt) << "a covered cloud does not drift";
    EXPECT_GT(card->LocalPosition().x, cardAt + 5) << "a card's move goes on under a panel";
    EXPECT_DOUBLE_EQ(halo->steps.Advance(0.1, *card), 0) << "a covered glow does not step";
    // something of its own shows again: it goes on
    World().SetCoveredObjects({cloud->InstanceId()}, {card->InstanceId()});
    EXPECT_FALSE(World().IsCovered(*card));
    World().SetCoveredObjects({}, {});
    Frames(30);
    EXPECT_GT(cloud->LocalPosition().x, cloudAt);
}
