// The reward-token fly effect and the flying icon: what shows, and when the callbacks come.
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/IconFlyLinerAni.h"
#include "framework/TokensFlyBehaviour.h"
#include "support/TestSupport.h"

#include <optional>

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 128; // exact in binary

class FlyEffectsTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Screen settings are global, so each test starts from their defaults before the canvas is
        // built.
        Screen::Reset();
        canvas = Canvas::CreateRoot();
    }
    SceneObject* Rect(const std::string& name, SceneObject* parent, Vec2 size = {60, 60}) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->AddComponent<RectTransform>()->sizeDelta(size);
        return o;
    }
    // The effect template: a content with the token slots, and a count label.
    TokensFlyBehaviour* Make(int tokens, int slots, SceneObject* custom = nullptr) {
        // Slots, label and callbacks are all assigned while the scope is open. The effect's hooks
        // run after it closes and find a complete template.
        Runtime::BuildScope build;
        SceneObject* root = Rect("TokensFly", canvas);
        auto* fly = root->AddComponent<TokensFlyBehaviour>();
        SceneObject* content = Rect("Content", root);
        for (int i = 0; i < slots; ++i) {
            SceneObject* slot = Rect("Token" + std::to_string(i), content);
            auto* img = slot->AddComponent<Image>();
            Rect("Shine", slot); // template decoration, removed by the effect
            // Slot order matters: with fewer tokens than slots, the tests below expect the last
            // one to be used.
            fly->m_tokenObjs.emplace_back(img);
        }
        SceneObject* label = Rect("Count", root, {100, 40});
        fly->m_tokensNumText = Handle<Text>(label->AddComponent<Text>());
        fly->m_contentObj = Handle<SceneObject>(content);
        fly->tokensNum = tokens;
        fly->startPosition = {0, 0, 0};
        fly->endPosition = {1, 2, 0};
        fly->endRectTransformSize = {30, 30};
        fly->customTokenObject = Handle<SceneObject>(custom);
        // Both callbacks note the game time, so the tests can measure delays between events. The
        // counter also reveals a second call.
        fly->finishedCallback = [this] {
            finishedAt = World().Clock().gameTime;
            ++finished;
        };
        fly->tokenArrivedCallback = [this](float s) {
            arrivedAt = World().Clock().gameTime;
            arrivedArg = s;
        };
        return fly;
    }
    SceneObject* canvas = nullptr;
    int finished = 0;
    // Empty until the callback has come, which tells "never called" apart from a call at time 0.
    std::optional<double> finishedAt, arrivedAt;
    // Starts at -1 because 0 is a real argument, passed when a single token flies.
    float arrivedArg = -1;
};

// Without tokens the finish callback comes on the first frame, the object is gone after the
// second, and no arrival is reported.
TEST_F(FlyEffectsTest, NoTokensFinishAtOnce) {
    Make(0, 3);
    Frame(kDt);
    EXPECT_EQ(finished, 1);
    Frame(kDt);
    EXPECT_EQ(World().Find("TokensFly"), nullptr);
    EXPECT_FALSE(arrivedAt.has_value());
}

TEST_F(FlyEffectsTest, OneTokenFadesInFliesAfterThirtyOneHundredthsAndArrives) {
    TokensFlyBehaviour* fly = Make(1, 3);
    // One token takes the last of the three slots, and the others are switched off.
    Handle<Image> used = fly->m_tokenObjs[2];
    Handle<Image> unused = fly->m_tokenObjs[0];
    Frame(kDt); // starts here
    double start = World().Clock().gameTime;
    EXPECT_TRUE(used->Owner().ActiveSelf());
    EXPECT_FALSE(unused->Owner().ActiveSelf());
    EXPECT_FALSE(fly->m_tokensNumText->Owner().ActiveSelf()); // no label for one token
    EXPECT_EQ(used->Owner().ChildCount(), 0u);                // its decoration is gone
    Vec3 home = used->Owner().Position();
    std::optional<double> movedAt;
    // Stops at the finish, with a limit of 200 frames, about 1.56 s, so a broken effect fails
    // instead of hanging the test.
    for (int i = 0; i < 200 && !finishedAt; ++i) {
        Frame(kDt);
        // The handle is tested first because the token may be destroyed while the loop still runs.
        if (!movedAt && used && (used->Owner().Position() - home).Length() > 1e-6f)
            movedAt = World().Clock().gameTime - start;
    }
    ASSERT_TRUE(movedAt.has_value());
    // The fade takes 0.3 s and the flight starts 0.01 s later. A flight of 0.4 s then brings the
    // arrival to 0.71 s. With one token there is nothing left to wait for, so the finish falls on
    // the same moment.
    EXPECT_NEAR(*movedAt, 0.31, 0.02);
    ASSERT_TRUE(arrivedAt.has_value());
    EXPECT_FLOAT_EQ(arrivedArg, 0);
    EXPECT_NEAR(*arrivedAt - start, 0.71, 0.02);
    ASSERT_TRUE(finishedAt.has_value());
    EXPECT_NEAR(*finishedAt, *arrivedAt, 1e-9);
    EXPECT_EQ(finished, 1);
    Frame(kDt);
    EXPECT_EQ(World().Find("TokensFly"), nullptr);
}

TEST_F(FlyEffectsTest, MoreTokensThanSlotsFlyAsManyAsSlots) {
    TokensFlyBehaviour* fly = Make(100, 5);
    Handle<Text> label = fly->m_tokensNumText;
    Frame(kDt);
    double start = World().Clock().gameTime;
    EXPECT_EQ(label->text(), "+100");
    EXPECT_TRUE(label->Owner().ActiveSelf());
    // The label starts at scale zero and has grown to full size after the 51 frames below, just
    // under 0.4 s.
    EXPECT_EQ(label->Owner().LocalScale(), (Vec3{0, 0, 1}));
    Frames(static_cast<int>(0.4 / kDt), kDt);
    EXPECT_NEAR(label->Owner().LocalScale().x, 1, 1e-3);
    for (int i = 0; i < 300 && !finishedAt; ++i)
        Frame(kDt);
    ASSERT_TRUE(arrivedAt.has_value());
    // Five tokens have four gaps of 0.035 s between them, 0.14 s in all. The arrival callback is
    // given this span, and the finish comes that much later.
    EXPECT_NEAR(arrivedArg, 0.035f * 4, 1e-6);
    // the last fade ends at 0.08 + 0.3, the flight starts 0.01 later and lasts 0.4
    EXPECT_NEAR(*arrivedAt - start, 0.79, 0.02);
    ASSERT_TRUE(finishedAt.has_value());
    EXPECT_NEAR(*finishedAt - *arrivedAt, 0.14, 0.02);
}

TEST_F(FlyEffectsTest, CustomObjectTravelsInsideTheToken) {
    SceneObject* picture = Rect("BackgroundPicture", canvas, {110, 110});
    Handle<SceneObject> pic(picture);
    TokensFlyBehaviour* fly = Make(1, 1, picture);
    fly->startRectTransformSize = {110, 110};
    Handle<Image> slot = fly->m_tokenObjs[0];
    Frame(kDt);
    // The picture is moved under the token with its scale kept at 1, and the token takes on the
    // starting size of 110.
    EXPECT_EQ(picture->Parent(), &slot->Owner());
    EXPECT_EQ(picture->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(slot->Owner().GetComponent<RectTransform>()->Size(), (Vec2{110, 110}));
    // 76 frames are about 0.59 s, between take-off at 0.31 and arrival at 0.71. The token is by
    // then shrinking from 110 towards the end size of 30, with the picture still at its centre.
    Frames(static_cast<int>(0.6 / kDt), kDt); // mid-flight
    ASSERT_TRUE(pic);
    EXPECT_NEAR((pic->Position() - slot->Owner().Position()).Length(), 0, 1e-4);
    EXPECT_LT(slot->Owner().GetComponent<RectTransform>()->Size().x, 110);
    for (int i = 0; i < 100 && !finishedAt; ++i)
        Frame(kDt);
    EXPECT_EQ(finished, 1);
}

// After 0.25 of 0.5 s the icon is halfway to (2, 4), at (1, 2). The 33 frames that follow bring
// the total to 65, or 0.508 s, just past the end, and the object must be gone.
TEST_F(FlyEffectsTest, IconFliesHalfASecondThenGoes) {
    SceneObject* icon = Rect("Coin", canvas);
    icon->AddComponent<Image>();
    auto* ani = icon->AddComponent<IconFlyLinerAni>();
    Handle<SceneObject> h(icon);
    Frame(kDt);
    EXPECT_EQ(icon->LocalScale(), (Vec3{0.6f, 0.6f, 1}));
    ani->SetCoinsFly({0, 0, 0}, {2, 4, 0});
    Frames(32, kDt); // 0.25 s
    EXPECT_NEAR(icon->Position().x, 1, 1e-3);
    EXPECT_NEAR(icon->Position().y, 2, 1e-3);
    ani->AlphaChage(0.5f);
    EXPECT_FLOAT_EQ(icon->GetComponent<Image>()->alpha(), 0.5f);
    Frames(33, kDt);
    EXPECT_FALSE(h);
    // The line is not clamped: a parameter of 1.5 gives 1.5 * 2 = 3, beyond the end point.
    EXPECT_EQ(IconFlyLinerAni::CalculateLinerPoint(1.5f, {0, 0, 0}, {2, 0, 0}), (Vec3{3, 0, 0}));
}

} // namespace
