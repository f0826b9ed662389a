// Rectangles, the screen-size scaler, layout groups and the world <-> screen conversions.
#include "engine/ui/Canvas.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Checks canvas geometry by building small trees of rectangles and comparing sizes and positions
// with values worked out by hand. Rect makes a named object with a RectTransform under a parent,
// and the tests then set anchors, pivot, size and position on it. Plain rectangle properties are
// read back straight after a change, while layout groups, text fitting and the canvas's place
// before the camera are read after Canvas::ForceUpdateCanvases. Screen is state shared between
// tests, so the fixture resets it on both sides of each one.
class CanvasTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::Reset();
    }
    void TearDown() override {
        Screen::Reset();
        RuntimeTest::TearDown();
    }
    RectTransform* Rect(const std::string& name, SceneObject* parent) {
        return SceneObject::Create(name, parent)->AddComponent<RectTransform>();
    }
};

void ExpectNear(Vec2 a, Vec2 b, float eps = 0.01f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(CanvasTest, ScalerGivesTheCanvasSizeForTheScreen) {
    // The scale mixes screen width / 640 and screen height / 1066 by match, and the canvas is the
    // screen divided by it. For 1080x1920, match 0 gives 1.6875 and a height of 1920 / 1.6875 =
    // 1137.8; match 1 gives 1.801 and a width of 599.6. At 1280x2132 both ratios are 2, so the
    // weight makes no difference.
    struct Case {
        int w, h;
        float match;
        float cw, ch;
    } cases[] = {
        {640, 1066, 0, 640, 1066},     // the reference itself
        {1080, 1920, 0, 640, 1137.8f}, // taller phone, width matched
        {1080, 1920, 1, 599.6f, 1066}, // height matched
        {1536, 2048, 0, 640, 853.3f},  // tablet
        {1280, 2132, 0.5f, 640, 1066}, // same aspect, any weight
    };
    for (auto& c : cases) {
        // The screen size has to be set before the root is made, because the canvas size is read
        // with no frame or update in between.
        Screen::SetSize(c.w, c.h);
        SceneObject* root = Canvas::CreateRoot("Canvas", {640, 1066}, c.match);
        Vec2 size = root->GetComponent<RectTransform>()->Size();
        EXPECT_NEAR(size.x, c.cw, 0.2f) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_NEAR(size.y, c.ch, 0.2f) << c.w << "x" << c.h << " match " << c.match;
        SceneObject::Destroy(root);
        Frame();
    }
}

TEST_F(CanvasTest, AnchorsPivotAndOffsets) {
    SceneObject* root = Canvas::CreateRoot();
    auto* panel = Rect("Panel", root);
    panel->sizeDelta({200, 100});
    panel->anchoredPosition({10, 20});
    EXPECT_EQ(panel->rect().width, 200);
    ExpectNear(panel->Owner().LocalPosition().XY(), {10, 20});
    // The anchors and pivot are still centred, so the offsets are the position minus and plus half
    // the size: 10 - 100 and 20 - 50 here, 10 + 100 and 20 + 50 below.
    ExpectNear(panel->offsetMin(), {-90, -30});
    ExpectNear(panel->offsetMax(), {110, 70});

    // stretched child with insets
    auto* child = Rect("Child", &panel->Owner());
    child->SetAnchors({0, 0}, {1, 1});
    child->offsetMin({10, 5});
    child->offsetMax({-20, -15});
    // With stretched anchors the size follows from the parent: 200 - 10 - 20 = 170 wide and 100 -
    // 5 - 15 = 80 high.
    EXPECT_FLOAT_EQ(child->Size().x, 170);
    EXPECT_FLOAT_EQ(child->Size().y, 80);
    // The size delta is offsetMax - offsetMin = (-30, -20); with the centred pivot half of it is
    // added to offsetMin, giving (10 - 15, 5 - 10).
    ExpectNear(child->anchoredPosition(), {-5, -5});

    // a top-left anchored child keeps its distance to the corner when the parent grows
    auto* corner = Rect("Corner", &panel->Owner());
    corner->SetAnchors({0, 1}, {0, 1});
    corner->pivot({0, 1});
    corner->sizeDelta({30, 30});
    corner->anchoredPosition({4, -4});
    // Local positions count from the parent's pivot, its centre, so the top-left corner is at
    // (-100, 50) and the child at (-100 + 4, 50 - 4). After the parent grows to 400x300 that
    // corner is at (-200, 150).
    ExpectNear(corner->Owner().LocalPosition().XY(), {-96, 46});
    panel->sizeDelta({400, 300});
    ExpectNear(corner->Owner().LocalPosition().XY(), {-196, 146});
    ExpectNear(corner->anchoredPosition(), {4, -4});
    EXPECT_FLOAT_EQ(child->Size().x, 370);

    // moving the object moves its anchored position
    corner->Owner().SetLocalPosition({-190, 140, 0});
    // The anchored position is worked back from the local one: (-190, 140) minus the corner at
    // (-200, 150).
    ExpectNear(corner->anchoredPosition(), {10, -10});
}

TEST_F(CanvasTest, WorldCornersMeetTheScreenThroughTheCamera) {
    Screen::SetSize(640, 1066);
    SceneObject* root = Canvas::CreateRoot();
    auto* r = Rect("Box", root);
    r->SetAnchors({0, 0}, {0, 0});
    r->pivot({0, 0});
    r->sizeDelta({300, 100});
    r->anchoredPosition({50, 800});
    Canvas::ForceUpdateCanvases();
    auto corners = r->GetWorldCorners();
    // The test has made no Camera yet, so the main view has to work without one.
    Camera::View view = Camera::MainView();
    Vec2 bl = view.WorldToScreen().Apply(corners[0].XY());
    Vec2 tr = view.WorldToScreen().Apply(corners[2].XY());
    ExpectNear(bl, {50, 800}, 0.05f);
    ExpectNear(tr, {350, 900}, 0.05f);

    // a camera elsewhere: world objects move on screen, the canvas stays in front of it
    auto* cam = SceneObject::Create("Main Camera")->AddComponent<Camera>();
    cam->Owner().SetLocalPosition({1, 0, 0});
    Vec3 s = cam->WorldToScreenPoint({1, 0, 0});
    ExpectNear(s.XY(), {320, 533});
    // 1066 / 6.4 is about 166.6 pixels to a world unit, so a point that far right of the centre
    // lies one unit beyond the camera's x of 1.
    Vec3 back = cam->ScreenToWorldPoint({320 + 1066 / 6.4f, 533, 0});
    EXPECT_NEAR(back.x, 2, 0.001f);
    // The corners are world positions and the canvas follows the camera, so it must be updated and
    // the corners fetched again; the old ones belong to the former camera position.
    Canvas::ForceUpdateCanvases();
    corners = r->GetWorldCorners();
    ExpectNear(cam->WorldToScreenPoint(corners[0]).XY(), {50, 800}, 0.05f);
}

TEST_F(CanvasTest, VerticalLayoutStacksActiveChildren) {
    SceneObject* root = Canvas::CreateRoot();
    auto* list = Rect("List", root);
    list->sizeDelta({200, 500});
    auto* group = list->Owner().AddComponent<VerticalLayoutGroup>();
    // The first two values are the sides and the third is the top: the rows ask for a width of 50
    // and get 200 - 10 - 10 = 180, and the first one starts 20 below the top edge.
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    group->childControlWidth = true;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        auto* row = Rect("Row" + std::to_string(i), &list->Owner());
        row->sizeDelta({50, 40});
        rows.push_back(row);
    }
    // The middle row is the one switched off, so a group that still counted its height or its gap
    // would put the last row too low.
    rows[1]->Owner().SetActive(false);
    Canvas::ForceUpdateCanvases();
    // tops at 250 - 20 = 230, then 230 - 40 - 5 = 185 (the inactive row takes no room)
    EXPECT_FLOAT_EQ(rows[0]->Size().x, 180);
    EXPECT_NEAR(rows[0]->Owner().LocalPosition().y, 230 - 20, 0.01f);
    EXPECT_NEAR(rows[2]->Owner().LocalPosition().y, 185 - 20, 0.01f);
    EXPECT_NEAR(rows[2]->Owner().LocalPosition().x, 0, 0.01f);
}

TEST_F(CanvasTest, HorizontalLayoutCentresTheActiveChildrenInARow) {
    SceneObject* root = Canvas::CreateRoot();
    auto* row = Rect("Row", root);
    row->sizeDelta({600, 100});
    auto* group = row->Owner().AddComponent<HorizontalLayoutGroup>();
    group->spacing = 4;
    group->childAlignment = TextAnchor::MiddleCenter;
    // Without forced expansion the children stay packed at the spacing of 4 instead of sharing out
    // the 600 of the row.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    std::vector<RectTransform*> buttons;
    for (int i = 0; i < 4; ++i) {
        auto* b = Rect("Button" + std::to_string(i), &row->Owner());
        b->sizeDelta({84, 96});
        buttons.push_back(b);
    }
    buttons[3]->Owner().SetActive(false);
    Canvas::ForceUpdateCanvases();
    // three of 84 with two gaps of 4: 260 wide, from -130 to 130; the hidden one takes no room
    EXPECT_NEAR(buttons[0]->Owner().LocalPosition().x, -130 + 42, 0.01f);
    EXPECT_NEAR(buttons[1]->Owner().LocalPosition().x, 0, 0.01f);
    EXPECT_NEAR(buttons[2]->Owner().LocalPosition().x, 130 - 42, 0.01f);
    EXPECT_NEAR(buttons[1]->Owner().LocalPosition().y, 0, 0.01f);
    EXPECT_FLOAT_EQ(buttons[0]->Size().x, 84);
    buttons[3]->Owner().SetActive(true);
    Canvas::ForceUpdateCanvases();
    // Four buttons and three gaps take 348, so the first centre moves from -88 to -174 + 42 =
    // -132.
    EXPECT_NEAR(buttons[0]->Owner().LocalPosition().x, -(4 * 84 + 3 * 4) / 2.f + 42, 0.01f);
}

TEST_F(CanvasTest, ABestFitTextShrinksUntilItsWordsAndLinesFitItsBox) {
    SceneObject* root = Canvas::CreateRoot();
    struct Case {
        std::string text;
        Vec2 box;
        float size, least;
        bool fits;   // at some size from least to size
        bool shrunk; // drawn below its size
    } cases[] = {
        {"Play", {300, 60}, 40, 24, true, false},                // fits as it is
        {"December", {150, 60}, 40, 24, true, true},             // one word wider than the box
        {"Klondike Solitaire", {300, 50}, 40, 24, true, true},   // two lines in a one-line box
        {"Supercalifragilistic", {60, 40}, 40, 24, false, true}, // too long even at the least size
    };
    for (const Case& c : cases) {
        auto* rt = Rect("Label", root);
        rt->sizeDelta(c.box);
        auto* text = rt->Owner().AddComponent<Text>();
        text->text(c.text);
        text->fontSize(c.size);
        text->resizeTextForBestFit(true);
        text->resizeTextMinSize(c.least);
        Canvas::ForceUpdateCanvases();
        const TextLayoutResult layout = text->Layout();
        // A layout without runs counts as size 0, which then fails the check against the least
        // size.
        const float drawn = layout.runs.empty() ? 0 : layout.runs.front().size;
        EXPECT_FLOAT_EQ(text->fontSize(), c.size) << "the set size stays: " << c.text;
        EXPECT_EQ(drawn < c.size, c.shrunk) << c.text << " drawn at " << drawn;
        EXPECT_GE(drawn, c.least) << c.text;
        // Fitting means no word broken and a height within the box, with a slack of 0.3 of the
        // drawn size: at size 40 a box 50 high accepts up to 62. Comparing with c.fits also
        // requires the overlong word not to fit at its least size.
        EXPECT_EQ(layout.brokenWords == 0 && layout.height <= c.box.y + 0.3f * drawn, c.fits)
            << c.text << " at " << drawn << ": " << layout.width << " x " << layout.height << ", "
            << layout.brokenWords;
        SceneObject::Destroy(&rt->Owner());
        Frame();
    }
}

} // namespace
