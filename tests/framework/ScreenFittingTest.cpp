// Fitting the interface to the screen: cut-out and inset fixes, the filler strip, the scaler's
// match choice, background and content scaling.
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ContentMode.h"
#include "framework/EventSystem.h"
#include "framework/FixIphoneX.h"
#include "framework/Messages.h"
#include "framework/SafeArea.h"
#include "framework/ScaleBg.h"
#include "framework/ScaleCanvas.h"
#include "framework/Utils.h"
#include "native/XkJni.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Checks how interface parts adapt to screen size and safe area, on a root canvas of 640 x 1066
// units at scale 1. SetUp feeds the native bridge from the simulated Screen, and each test then
// changes that screen or its insets. The components respond either in the first frame after they
// are added or to the ScreenSizeChanged message, so a test sets the screen before it triggers one
// of the two. Expected values are plain arithmetic on the sizes given in each test.
class ScreenFittingTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::Reset();
        // the bridge reads this platform's screen, as the program wires it
        XkJni::SetScreenMetricsSource([] {
            // Filled anew on each call, so insets or sizes set later in a test are seen. The
            // canvas scale is also read at that moment, which is why the source can be set before
            // the canvas exists.
            XkJni::ScreenMetrics m;
            m.screenWidth = static_cast<float>(Screen::Width());
            m.screenHeight = static_cast<float>(Screen::Height());
            m.safeArea = Screen::SafeArea();
            m.canvasScaleY = Utils::GetCanvasScaleY();
            return m;
        });
        canvas = Canvas::CreateRoot();
    }
    void TearDown() override {
        // The source and the screen outlive the fixture, so both are put back for the tests that
        // follow.
        XkJni::SetScreenMetricsSource(nullptr);
        Screen::Reset();
        RuntimeTest::TearDown();
    }
    // A bottom bar 100 high along the bottom edge.
    RectTransform* Bar(FixIphoneX::FixType type) {
        SceneObject* o = SceneObject::Create("Bar", canvas);
        auto* rt = o->AddComponent<RectTransform>();
        // Stretched sideways and fixed to the bottom edge, so the y of sizeDelta is the height.
        // With the pivot at the bottom too, the bar spans y 10 to 110, which is offsetMin.y and
        // offsetMax.y before any fix.
        rt->SetAnchors({0, 0}, {1, 0});
        rt->pivot({0.5f, 0});
        rt->sizeDelta({0, 100});
        rt->anchoredPosition({0, 10});
        o->AddComponent<FixIphoneX>()->m_fixType = type;
        return rt;
    }
    // Insets in pixels (the canvas is 640 x 1066 at scale 1).
    static void Insets(float top, float bottom) {
        // The rectangle is x, y, width and height with y counted from the bottom, so the bottom
        // inset is its y. Insets of 44.6 and 33.8 leave a height of 987.6.
        Screen::SetSafeArea({0, bottom, 640, 1066 - top - bottom});
    }
    SceneObject* canvas = nullptr;
};

TEST_F(ScreenFittingTest, NoCutOutChangesNothing) {
    RectTransform* bar = Bar(FixIphoneX::FixType::Full);
    SceneObject* strip = SceneObject::Create("Strip", canvas);
    auto* srt = strip->AddComponent<RectTransform>();
    // A height other than zero tells "left alone" apart from "set to an inset of zero".
    srt->sizeDelta({0, 7});
    strip->AddComponent<SafeArea>();
    Frame();
    EXPECT_EQ(bar->anchoredPosition(), (Vec2{0, 10}));
    EXPECT_EQ(bar->offsetMin(), (Vec2{0, 10}));
    EXPECT_EQ(srt->sizeDelta(), (Vec2{0, 7}));
}

TEST_F(ScreenFittingTest, InsetsAreWholeCanvasUnitsByFixType) {
    // All rows start from a bottom edge at 10 and a top edge at 110. Bottom moves both up by 33,
    // to 43 and 143; Top moves both down by 44, to -34 and 66; Full brings the edges in to 43 and
    // 66; TopFill only raises the top edge, to 154.
    struct Case {
        FixIphoneX::FixType type;
        Vec2 anchored, offsetMin, offsetMax;
    } cases[] = {
        {FixIphoneX::FixType::Bottom, {0, 43}, {0, 43}, {0, 143}},
        {FixIphoneX::FixType::Top, {0, -34}, {0, -34}, {0, 66}},
        {FixIphoneX::FixType::Full, {0, 43}, {0, 43}, {0, 66}}, // the pivot is at the bottom edge
        {FixIphoneX::FixType::TopFill, {0, 10}, {0, 10}, {0, 154}},
    };
    Insets(44.6f, 33.8f); // top 44, bottom 33 once cut to whole units
    for (auto& c : cases) {
        // Each case needs a new bar, because a fix is added to the offsets the bar already has.
        RectTransform* bar = Bar(c.type);
        Frame();
        Vec2 a = bar->anchoredPosition(), mn = bar->offsetMin(), mx = bar->offsetMax();
        EXPECT_NEAR(a.y, c.anchored.y, 1e-3) << static_cast<int>(c.type);
        EXPECT_NEAR(mn.y, c.offsetMin.y, 1e-3) << static_cast<int>(c.type);
        EXPECT_NEAR(mx.y, c.offsetMax.y, 1e-3) << static_cast<int>(c.type);
        SceneObject::Destroy(&bar->Owner());
        Frame();
    }
}

TEST_F(ScreenFittingTest, RevertThenReapplyIsStableReapplyAloneDoubles) {
    Insets(0, 33.8f);
    RectTransform* bar = Bar(FixIphoneX::FixType::Bottom);
    auto* fix = bar->Owner().GetComponent<FixIphoneX>();
    Frame();
    EXPECT_NEAR(bar->anchoredPosition().y, 43, 1e-3);
    // ScreenSizeChanged adds the inset to the present position, so a caller has to revert first:
    // 10 + 33 = 43 again. Without the revert it becomes 43 + 33 = 76.
    fix->RevertToOriginal();
    fix->ScreenSizeChanged();
    EXPECT_NEAR(bar->anchoredPosition().y, 43, 1e-3);
    fix->ScreenSizeChanged();
    EXPECT_NEAR(bar->anchoredPosition().y, 76, 1e-3);
}

TEST_F(ScreenFittingTest, SafeAreaStripTakesTheBottomInset) {
    Insets(20, 33.8f);
    SceneObject* strip = SceneObject::Create("Strip", canvas);
    auto* rt = strip->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 0});
    rt->sizeDelta({0, 0});
    strip->AddComponent<SafeArea>();
    Frame();
    // The bottom inset alone counts: 33.8 is cut to 33 and the 20 at the top is not added.
    EXPECT_EQ(rt->sizeDelta(), (Vec2{0, 33}));
}

TEST_F(ScreenFittingTest, ScaleCanvasMatchesHeightOnlyOnWiderScreens) {
    // Width over height is compared with 640 / 1066, about 0.600. 1080 x 2340 gives 0.46 and
    // matches the width; 1536 x 2048 gives 0.75 and matches the height. 1280 x 2132 has exactly
    // the reference ratio, and equal does not count as wider.
    struct Case {
        int w, h;
        float match;
    } cases[] = {{640, 1066, 0}, {1080, 2340, 0}, {1536, 2048, 1}, {1280, 2132, 0}};
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    canvas->AddComponent<ScaleCanvas>();
    for (auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        // No frame runs in this test, so the scaler has to be changed within Send.
        Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::ScreenSizeChanged);
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match) << c.w << "x" << c.h;
    }
}

TEST_F(ScreenFittingTest, ScaleBgCoversTheCanvas) {
    Screen::SetSize(1000, 2000);
    // Makes one canvas unit one pixel, so the canvas to cover is 1000 x 2000.
    canvas->GetComponent<CanvasScaler>()->uiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    // Both sides grow by one factor, 1.2, 2 and 2 in turn, so the picture keeps its proportions
    // and no side ends up shorter than the canvas.
    struct Case {
        Vec2 size, expected;
    } cases[] = {{{1200, 1800}, {1440, 2160}}, {{500, 1000}, {1000, 2000}}, {{800, 1000}, {1600, 2000}}};
    for (auto& c : cases) {
        SceneObject* bg = SceneObject::Create("Bg", canvas);
        bg->AddComponent<RectTransform>()->sizeDelta(c.size);
        bg->AddComponent<ScaleBg>();
        Frame();
        Vec2 s = bg->GetComponent<RectTransform>()->sizeDelta();
        EXPECT_NEAR(s.x, c.expected.x, 0.5f);
        EXPECT_NEAR(s.y, c.expected.y, 0.5f);
        SceneObject::Destroy(bg);
        Frame();
    }
}

TEST_F(ScreenFittingTest, ContentModeScalesIntoTheParent) {
    SceneObject* parent = SceneObject::Create("Parent", canvas);
    parent->AddComponent<RectTransform>()->sizeDelta({300, 300});
    SceneObject* child = SceneObject::Create("Child", parent);
    child->AddComponent<RectTransform>()->sizeDelta({200, 100});
    auto* mode = child->AddComponent<ContentMode>();
    // The child fits 300 / 200 = 1.5 times across and 300 / 100 = 3 times down. Fit takes the
    // smaller factor for both axes, fill the larger, and ScaleToFill uses each on its own axis,
    // giving up the proportions.
    struct Case {
        ContentMode::EnumContentMode mode;
        Vec3 scale;
    } cases[] = {{ContentMode::EnumContentMode::ScaleAspectFit, {1.5f, 1.5f, 1}},
                 {ContentMode::EnumContentMode::ScaleAspectFill, {3, 3, 1}},
                 {ContentMode::EnumContentMode::ScaleToFill, {1.5f, 3, 1}}};
    for (auto& c : cases) {
        mode->contentMode = c.mode;
        // The new mode takes effect with this message. The scale comes from the sizes and not from
        // the previous scale, so the cases do not build on one another.
        Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::ScreenSizeChanged);
        EXPECT_EQ(child->LocalScale(), c.scale) << static_cast<int>(c.mode);
    }
    EXPECT_EQ(Utils::GetCanvasSize(), (Vec2{640, 1066}));
}

} // namespace
