// The frame-by-frame effect components, stepped through frame tables on game time.
#include "engine/Animator.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/AnimatorCtr.h"
#include "framework/FadeAction.h"
#include "framework/FlipAction.h"
#include "framework/FrameAnimation.h"
#include "framework/Move2d.h"
#include "framework/MoveLoop.h"
#include "framework/Rotate.h"
#include "framework/ScaleAction.h"
#include "framework/ShadeColor.h"
#include "support/TestSupport.h"

#include <cmath>

using namespace engine;

namespace {

class EffectsTest : public testsupport::RuntimeTest {};

// Covers the three meanings of times: zero puts the starting scale back, a positive number counts
// turning points down to zero, and -1 runs without end and is not counted down.
TEST_F(EffectsTest, ScaleActionRestoresWithZeroTimesAndPulsesForEver) {
    auto* o = SceneObject::Create("Button");
    auto* pulse = o->AddComponent<ScaleAction>();
    pulse->scaleTime = 0.5f;
    pulse->scaleTo = 1.5f;
    pulse->times = 0;
    Frame();
    // A foreign scale set after the component has started. With times at zero the next frame
    // overwrites it with the scale noted at the start, which is 1.
    o->SetLocalScale({1.3f, 1.3f, 1});
    Frame();
    EXPECT_EQ(o->LocalScale(), (Vec3{1, 1, 1}));

    // 6 bounds: three grow-and-shrink cycles of 1 s, then rest at the start
    pulse->times = 6;
    // Six bounds of 0.5 s take 3 s, while 200 frames of 0.05 s cover 10 s, so the last sample is
    // taken long after the pulse has come to rest.
    std::vector<float> xs;
    for (int i = 0; i < 200; ++i) {
        Frame(0.05);
        xs.push_back(o->LocalScale().x);
    }
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), 1.5f, 1e-4);
    EXPECT_EQ(pulse->times, 0);
    EXPECT_FLOAT_EQ(xs.back(), 1);
    // Sample 9 follows the tenth frame, at 0.5 s. The scale moves by 0.5 in 0.5 s, thus 0.05 a
    // frame, and the tolerance allows for being one frame off.
    EXPECT_NEAR(xs[9], 1.5f, 0.051f);  // 0.5 s: at the top
    EXPECT_NEAR(xs[19], 1.0f, 0.051f); // 1.0 s: back down

    pulse->times = -1;
    Frames(400, 0.05);
    EXPECT_EQ(pulse->times, -1);
    EXPECT_GT(o->LocalScale().x, 1.f);
}

// The shake moves the card by 1 unit a second between 2.98 and 3.02 for 0.25 s, then holds it at
// its start. Removing the component puts the start position back once more.
TEST_F(EffectsTest, WrongMoveShakeOfACard) {
    auto* table = SceneObject::Create("Cards");
    auto* card = SceneObject::Create("Card", table);
    card->SetLocalPosition({3.0f, 1, 0});
    Frame();
    auto* shake = card->AddComponent<MoveLoop>();
    shake->velocityX = 1;
    shake->minX = 3.0f - 0.02f;
    shake->maxX = 3.0f + 0.02f;
    shake->timer = 0.25f;
    Handle<MoveLoop> h(shake);
    float lo = 10, hi = -10;
    double t = 0;
    const double dt = 0.01;
    // The small margin keeps rounding in the summed time from adding one more frame. Times between
    // 0.25 and 0.27 are left unchecked below, since the frame on which the timer runs out may fall
    // on either side.
    while (t < 0.4 - 1e-9) {
        Frame(dt);
        t += dt;
        float x = card->LocalPosition().x;
        if (t <= 0.25) {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        } else if (t > 0.27) {
            EXPECT_FLOAT_EQ(x, 3.0f) << t; // held at its start until the shake is removed
        }
    }
    EXPECT_NEAR(lo, 2.98f, 0.011f);
    EXPECT_NEAR(hi, 3.02f, 0.011f);
    // Moves the card off its start so that the restore on removal can be seen. Only the component
    // is destroyed, so the card can still be read afterwards.
    card->SetLocalPosition({3.01f, 1, 0});
    World().Destroy(h.Get());
    EXPECT_FLOAT_EQ(card->LocalPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(card->LocalPosition().y, 1.0f);
}

// After seven frames 0.49 s have passed and the object is still short of its target. The eighth
// makes 0.56 s, beyond the duration of 0.5, and must land on the target itself instead of past it.
// The target has no z, so the depth of 5 stays.
TEST_F(EffectsTest, Move2dLandsExactlyAndRemovesItself) {
    auto* ghost = SceneObject::Create("FakeCard");
    ghost->SetLocalPosition({0, 0, 5});
    auto* move = ghost->AddComponent<Move2d>();
    move->to = {1, 2};
    move->duration = 0.5f;
    Frame(0.07); // starts, and its first step
    for (int i = 0; i < 6; ++i)
        Frame(0.07);
    EXPECT_LT(ghost->LocalPosition().x, 1);
    Frame(0.07); // 0.56 s: would overshoot
    EXPECT_EQ(ghost->LocalPosition(), (Vec3{1, 2, 5}));
    EXPECT_EQ(ghost->GetComponent<Move2d>(), nullptr);
}

TEST_F(EffectsTest, FlipActionTurnsThenReturnsAndStops) {
    auto* back = SceneObject::Create("FlipBack");
    auto* flip = back->AddComponent<FlipAction>();
    flip->SetFlipInfo(0.2f, 90, true, true);
    std::vector<float> angles;
    for (int i = 0; i < 7; ++i) {
        Frame(0.05);
        angles.push_back(flip->AngleY());
    }
    // 90 degrees in 0.2 s make 22.5 degrees for each frame of 0.05 s. The target is reached on the
    // fourth frame, and the fifth goes back to 0 in one jump, after which the angle stays there.
    EXPECT_EQ(angles, (std::vector<float>{22.5f, 45, 67.5f, 90, 0, 0, 0}));
    EXPECT_FALSE(flip->canFlip);
    // drawn narrower while turned
    auto* tilt = back->GetComponent<Tilt>();
    ASSERT_NE(tilt, nullptr);
    EXPECT_FLOAT_EQ(Tilt::ScaleOf(*back).x, 1);
}

// Each sprite is named after its index, so the renderer's sprite name shows which frame is drawn.
// Two rounds of four sprites take eight steps of 0.1 s. The eighth wraps to 0, and the animation
// then rests there.
TEST_F(EffectsTest, FrameAnimationCyclesThenRests) {
    auto* o = SceneObject::Create("Sparkle");
    auto* sr = o->AddComponent<SpriteRenderer>();
    auto* anim = o->AddComponent<FrameAnimation>();
    for (int i = 0; i < 4; ++i)
        anim->sprites.push_back(Sprite::FromRGBA(1, 1, {0, 0, 0, 255}, std::to_string(i)));
    anim->interval = 0.1f;
    anim->times = 2;
    // A frame of no length lets the component start without using up any of the first interval.
    Frame(0); // starts on frame 0
    EXPECT_EQ(sr->sprite()->Name(), "0");
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        Frame(0.1);
        frames.push_back(anim->frameNO);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(sr->sprite()->Name(), "0");
}

TEST_F(EffectsTest, FadeActionTurnsAndRestores) {
    SceneObject* canvas = Canvas::CreateRoot();
    auto* o = SceneObject::Create("Hint", canvas);
    o->AddComponent<RectTransform>();
    auto* img = o->AddComponent<Image>();
    auto* child = SceneObject::Create("Label", o);
    child->AddComponent<RectTransform>();
    auto* text = child->AddComponent<Text>();
    auto* fade = o->AddComponent<FadeAction>();
    fade->fadeTime = 0.5f;
    fade->times = 2;
    fade->minOpacity = 0.2f;
    fade->maxOpacity = 1;
    // it starts at the top, which counts as a turn, goes down to the bottom (the second turn), then
    // restores the alpha it had
    std::vector<float> alphas;
    // Alpha falls by 0.8 in 0.5 s, which is 0.2 for each frame of 0.125 s. Sample 1 is still at
    // the top, sample 2 reads 0.8, and four steps below the top sample 5 reads 0.2.
    for (int i = 0; i < 14; ++i) {
        Frame(0.125);
        alphas.push_back(img->alpha());
    }
    // The fade sits on the image's object but also drives the graphic on its child, so both carry
    // the same alpha.
    EXPECT_FLOAT_EQ(text->color().a, img->alpha());
    EXPECT_FLOAT_EQ(alphas[1], 1);
    EXPECT_NEAR(alphas[2], 0.8f, 1e-4);
    EXPECT_NEAR(alphas[5], 0.2f, 1e-4);
    EXPECT_EQ(fade->times, 0);
    EXPECT_FLOAT_EQ(alphas.back(), 1); // the alpha it had at the start
}

// With a duration of zero, dividing elapsed time by it would give infinity or NaN. Each effect
// must go straight to its end state instead: the fade returns to its 0.7, the pulse to scale 1,
// the flip stays at 90 as restore is off, and the move stands on its target.
TEST_F(EffectsTest, ZeroTimesFinishAtOnce) {
    auto* o = SceneObject::Create("O");
    o->AddComponent<SpriteRenderer>()->color({1, 1, 1, 0.7f});
    auto* fade = o->AddComponent<FadeAction>();
    fade->fadeTime = 0;
    fade->times = 3;
    auto* pulse = o->AddComponent<ScaleAction>();
    pulse->scaleTime = 0;
    pulse->times = 3;
    auto* flip = o->AddComponent<FlipAction>();
    flip->flipTime = 0;
    flip->targetAngleY = 90;
    flip->restore = false;
    auto* move = o->AddComponent<Move2d>();
    move->to = {4, 4};
    move->duration = 0;
    Frames(3);
    EXPECT_FLOAT_EQ(o->GetComponent<SpriteRenderer>()->color().a, 0.7f);
    EXPECT_EQ(fade->times, 0);
    EXPECT_EQ(o->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(flip->AngleY(), 90);
    EXPECT_EQ(o->LocalPosition(), (Vec3{4, 4, 0}));
    EXPECT_FALSE(std::isnan(o->LocalPosition().x));
}

TEST_F(EffectsTest, RotateSpinsForItsTimeThenRestores) {
    auto* o = SceneObject::Create("Container");
    o->SetLocalRotation(10);
    auto* spin = o->AddComponent<Rotate>();
    // Starts the component with no time passed, while the object still has its rotation of 10, the
    // value it returns to at the end.
    Frame(0);
    spin->rotateTime = 1;
    Frames(10, 0.05);
    EXPECT_NEAR(o->LocalRotation(), 10 - 30, 1e-3); // 60 degrees a second, clockwise
    // Ten frames were 0.5 s and 30 degrees. Twenty more bring the total to 1.5 s, beyond the
    // rotate time of 1 s, so the spin is over and undone.
    Frames(20, 0.05);
    EXPECT_FLOAT_EQ(o->LocalRotation(), 10);
}

TEST_F(EffectsTest, AnimatorCtrPlaysForItsDurationEveryInterval) {
    SceneObject* o = nullptr;
    Animator* animator = nullptr;
    AnimatorCtr* ctr = nullptr;
    {
        Runtime::BuildScope build; // the values are set before its hooks run, as in a template
        o = SceneObject::Create("Gift");
        animator = o->AddComponent<Animator>();
        animator->AddState("Shake", AnimationClip::Make("shake", 1, true));
        ctr = o->AddComponent<AnimatorCtr>();
        ctr->delay = 0.5f;
        ctr->duration = 0.3f;
        ctr->interval = 3;
    }
    // Collects the moments at which the animator is switched, with the new state. The 160 frames
    // cover 5 s, enough for on at 0.5, off at 0.8 and on again at 3.8. The interval of 3 s thus
    // counts from the stop, not from the previous start. The tolerance is just above one frame of
    // 0.03125 s.
    std::vector<std::pair<double, bool>> changes;
    bool last = animator->Enabled();
    for (int i = 0; i < 160; ++i) {
        Frame(1.0 / 32); // exact in binary: no drift of the summed clock
        if (animator->Enabled() != last) {
            last = animator->Enabled();
            changes.push_back({World().Clock().gameTime, last});
        }
    }
    ASSERT_GE(changes.size(), 3u);
    EXPECT_NEAR(changes[0].first, 0.5, 0.032);
    EXPECT_TRUE(changes[0].second);
    EXPECT_NEAR(changes[1].first, 0.8, 0.032);
    EXPECT_FALSE(changes[1].second);
    EXPECT_NEAR(changes[2].first, 3.8, 0.032);
    // hidden, it stops and forgets its calls
    o->SetActive(false);
    o->SetActive(true);
    // Activating again schedules a new Execute but leaves the animator off until that call comes.
    // No StopExe may be left over from before, as it could cut the next run short.
    EXPECT_FALSE(animator->Enabled());
    EXPECT_TRUE(ctr->IsInvoking("Execute"));
    EXPECT_FALSE(ctr->IsInvoking("StopExe"));
}

TEST(ShadeColorTest, FlatMeshTakesTheBlendAtTheColourScale) {
    ShadeColor shade;
    shade._buttomColor = {0, 0, 0, 1};
    shade._topColor = {1, 1, 1, 1};
    shade._colorScale = 0.25f;
    // All three vertices share one height, so there is no range to place them in and the colour
    // scale alone picks the blend: 0.25 * 255 = 63.75, rounded to 64. The differing x of one
    // vertex has no influence.
    std::vector<UIVertex> flat(3, UIVertex{{0, 5}, {1, 0, 0, 1}, {}});
    flat[1].position.x = 10;
    shade.ModifyMesh(flat);
    for (auto& v : flat)
        EXPECT_FLOAT_EQ(v.color.r, 64 / 255.f);
    // With a height range of 0 to 10 the blend follows y. The vertex at 5 gets one half, 127.5 of
    // 255, which is rounded up to 128.
    std::vector<UIVertex> quad = {{{0, 0}, {}, {}}, {{0, 10}, {}, {}}, {{0, 5}, {}, {}}};
    shade._colorScale = 0;
    shade.ModifyMesh(quad);
    EXPECT_FLOAT_EQ(quad[0].color.r, 0);
    EXPECT_FLOAT_EQ(quad[1].color.r, 1);
    EXPECT_FLOAT_EQ(quad[2].color.r, 128 / 255.f);
}

} // namespace
