// Touches on the canvas: which target a touch reaches, buttons, toggles, scroll views, input
// fields, and the touch phases that the card table reads.
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/Widgets.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Plays touches and keys into a canvas and checks what the widgets and Input report frame by
// frame. Box and MakeButton build the targets, with positions counted from the canvas centre,
// while touches use screen pixels from the bottom left, so canvas (0, 0) is Centre at (320, 533).
// Injected input takes effect in the frames that follow, a press in one and its release in the
// next, which is why a tap is followed by two frames before its result is checked.
class InteractionTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::Reset();
        canvas = Canvas::CreateRoot();
    }
    // An image of size at a position relative to the canvas centre.
    Image* Box(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta(size);
        rt->anchoredPosition(pos);
        return o->AddComponent<Image>();
    }
    // The label is stretched over the image but takes no touches, so a press anywhere on the
    // button reaches the image's object, which carries the Button. Without a parent the button
    // goes directly on the canvas.
    Button* MakeButton(const std::string& name, const std::string& label, Vec2 pos,
                       SceneObject* parent = nullptr) {
        Image* img = Box(name, parent ? parent : canvas, pos, {200, 80});
        auto* b = img->Owner().AddComponent<Button>();
        b->targetGraphic(img);
        SceneObject* t = SceneObject::Create("Text", &img->Owner());
        t->AddComponent<RectTransform>()->StretchToParent();
        auto* text = t->AddComponent<Text>();
        text->text(label);
        text->raycastTarget(false);
        return b;
    }
    static Vec2 Centre() { return {320, 533}; }
    SceneObject* canvas = nullptr;
};

TEST_F(InteractionTest, RaycastFindsTheTopmostTarget) {
    Image* back = Box("Back", canvas, {0, 0}, {400, 400});
    Image* front = Box("Front", canvas, {0, 0}, {100, 100});
    Image* ghost = Box("Ghost", canvas, {0, 0}, {50, 50});
    ghost->raycastTarget(false);
    Frame();
    EXPECT_EQ(EventSystem::Raycast(Centre()), &front->Owner());
    // 150 right of the centre is outside Front, which reaches 50 to each side, but inside Back,
    // which reaches 200.
    EXPECT_EQ(EventSystem::Raycast({320 + 150, 533}), &back->Owner());
    EXPECT_EQ(EventSystem::Raycast({10, 10}), nullptr);

    // reordering the siblings changes the topmost one
    front->Owner().SetAsFirstSibling();
    EXPECT_EQ(EventSystem::Raycast(Centre()), &back->Owner());

    // a nested canvas with its own sorting order draws, and is hit, above later siblings
    SceneObject* dialog = SceneObject::Create("Dialog", canvas);
    dialog->AddComponent<RectTransform>()->StretchToParent();
    auto* dc = dialog->AddComponent<Canvas>();
    dc->overrideSorting(true);
    dc->sortingOrder(5);
    Image* inDialog = Box("InDialog", dialog, {0, 0}, {60, 60});
    Box("Later", canvas, {0, 0}, {80, 80});
    // Later is the last sibling and would be on top by order alone; the dialog's sorting order of
    // 5 puts InDialog before it.
    auto hits = EventSystem::RaycastAll(Centre());
    ASSERT_GE(hits.size(), 3u);
    EXPECT_EQ(hits[0], &inDialog->Owner());
    EXPECT_EQ(hits[1]->Name(), "Later");

    // a group that does not block raycasts lets touches through
    dialog->AddComponent<CanvasGroup>()->blocksRaycasts(false);
    EXPECT_EQ(EventSystem::Raycast(Centre())->Name(), "Later");

    // a rectangle mask clips the targets of its children
    Image* masked = Box("Masked", canvas, {0, -300}, {100, 100});
    masked->Owner().AddComponent<RectMask2D>();
    masked->raycastTarget(false);
    Image* wide = Box("Wide", &masked->Owner(), {0, 0}, {400, 40});
    EXPECT_EQ(EventSystem::Raycast({320, 233}), &wide->Owner());
    // Wide reaches from x 120 to 520, so 470 is inside its own rectangle and outside the mask's
    // 270 to 370. The mask clips although its own image takes no touches.
    EXPECT_NE(EventSystem::Raycast({320 + 150, 233}), &wide->Owner());
}

TEST_F(InteractionTest, ButtonClicksOnReleaseOverItself) {
    Button* ok = MakeButton("OkButton", "OK", {0, 0});
    int clicks = 0, starts = 0, ends = 0;
    ok->onClick.Add(this, [&] { ++clicks; });
    ok->onPressStart.Add(this, [&] { ++starts; });
    ok->onPressEnd.Add(this, [&] { ++ends; });
    Frame();

    ASSERT_TRUE(UiTest::TapButton("OK"));
    // The press and release of the tap are spread over two frames: this one shows the button held,
    // the next one brings the click.
    Frame();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ok->IsPressed());
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ends, 1);

    // released elsewhere: no click
    Input::InjectPointerDown(Centre());
    Frame();
    Input::InjectPointerMove({20, 20});
    Frame();
    // The point is far outside the button's 220 to 420 by 493 to 573. The press still ends, so
    // onPressEnd fires without a click.
    Input::InjectPointerUp({20, 20});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ends, 2);

    // not interactable, or under a group that forbids interaction: nothing
    ok->interactable(false);
    EXPECT_FALSE(UiTest::TapButton("OkButton"));
    // TapButton refuses a disabled button by itself, so a tap by position is needed to show that
    // the button ignores a real touch too.
    UiTest::TapAt(Centre());
    Frames(2);
    EXPECT_EQ(clicks, 1);
    ok->interactable(true);
    // The button itself is interactable again, so what blocks the tap now is the group on its
    // ancestor.
    canvas->AddComponent<CanvasGroup>()->interactable(false);
    UiTest::TapAt(Centre());
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InteractionTest, ButtonsAreFoundByNameOrTextInTheDump) {
    MakeButton("PlayButton", "Play", {0, 200});
    MakeButton("ShopButton", "Shop", {0, -200});
    Frame();
    DrawList list = UiTest::Snapshot();
    const VisibleItem* shop = list.FindControl("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->name, "ShopButton");
    // The rectangle is given by its bottom-left corner in screen pixels: 320 - 100 = 220 and 533 -
    // 200 - 40 = 293.
    EXPECT_NEAR(shop->rect.x, 220, 0.01f);
    EXPECT_NEAR(shop->rect.y, 293, 0.01f);
    EXPECT_NEAR(shop->rect.width, 200, 0.01f);
    std::string dump = list.Dump();
    EXPECT_NE(dump.find("button Canvas/PlayButton [220,693 200x80] \"Play\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("text Canvas/ShopButton/Text"), std::string::npos) << dump;
}

TEST_F(InteractionTest, TogglesOfAGroupSwitchEachOtherOff) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        Image* img = Box("T" + std::to_string(i), canvas, {-200.f + 200 * i, 0}, {80, 80});
        auto* t = img->Owner().AddComponent<Toggle>();
        t->group(group);
        // The index is captured by value because the loop variable is gone by the time the toggle
        // calls back; the counters are shared by reference.
        t->onValueChanged.Add(this, [&changes, i](bool) { ++changes[i]; });
        toggles.push_back(t);
    }
    toggles[0]->isOn(true);
    Frame();
    UiTest::TapAt({320, 533});
    Frames(2);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The first toggle reports twice, once when the code switched it on and once when the group
    // switched it off.
    EXPECT_EQ(changes[0], 2);
    EXPECT_EQ(changes[1], 1);
    // tapping the one that is on keeps it on (the group allows no switch-off)
    UiTest::TapAt({320, 533});
    Frames(2);
    EXPECT_TRUE(toggles[1]->isOn());
}

TEST_F(InteractionTest, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
    Image* view = Box("View", canvas, {0, 0}, {300, 400});
    view->Owner().AddComponent<RectMask2D>();
    auto* scroll = view->Owner().AddComponent<ScrollRect>();
    // Clamping without inertia leaves the content exactly where the drag put it, so the positions
    // below can be compared with plain numbers.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    SceneObject* content = SceneObject::Create("Content", &view->Owner());
    auto* crt = content->AddComponent<RectTransform>();
    // Hung from the view's top edge with its pivot at the top, the content has an anchored y of 0
    // at the start, growing as it scrolls up to 1000 - 400 = 600 at the end.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->pivot({0.5f, 1});
    crt->sizeDelta({0, 1000});
    scroll->content(crt);
    // The row is placed from the content's centre, 500 below the top, so 300 up puts it 200 below
    // the top of the view, which is the screen centre where the drags begin.
    Button* row = MakeButton("Row", "Row", {0, 300}, content); // under the press
    int clicks = 0, changes = 0;
    row->onClick.Add(this, [&] { ++clicks; });
    scroll->onValueChanged.Add(this, [&](Vec2) { ++changes; });
    Frame();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 0.001f);

    // The content follows the pointer 200 up and carries the row along to the release point, so it
    // is the drag, not the pointer leaving the row, that has to suppress the click.
    UiTest::Drag({320, 533}, {320, 733}, 4);
    Frames(8);
    EXPECT_NEAR(crt->anchoredPosition().y, 200, 0.5f);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(changes, 0);
    // clamped at the end of the content
    UiTest::Drag({320, 533}, {320, 1033}, 4);
    Frames(8);
    // 200 + 500 would be 700, which is cut to the 600 that can be scrolled.
    EXPECT_NEAR(crt->anchoredPosition().y, 600, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 0.001f);
    scroll->verticalNormalizedPosition(0.5f);
    EXPECT_NEAR(crt->anchoredPosition().y, 300, 0.5f);
}

TEST_F(InteractionTest, InputFieldValidatesEveryCharacterAndKeepsItsLimit) {
    Image* img = Box("Field", canvas, {0, 0}, {300, 60});
    SceneObject* t = SceneObject::Create("Text", &img->Owner());
    t->AddComponent<RectTransform>()->StretchToParent();
    auto* text = t->AddComponent<Text>();
    text->raycastTarget(false);
    auto* field = img->Owner().AddComponent<InputField>();
    field->textComponent(text);
    field->characterLimit(5);
    field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t { return c == 'x' ? 0 : c; };
    std::string ended;
    field->onEndEdit.Add(this, [&](const std::string& s) { ended = s; });
    Frame();
    UiTest::TapAt(Centre());
    Frames(2);
    EXPECT_TRUE(field->isFocused());
    // The validator returns 0 for each x, which drops it without using up the limit. That leaves
    // a, b, c, the two-byte accented letter and d as five characters, so the limit counts
    // characters and not bytes, and e and f are refused. The literal is split because the hex
    // escape would otherwise take in the letters d, e and f as further digits.
    UiTest::Type("axbxc\xC3\xA9"
                 "def");
    Frame();
    EXPECT_EQ(field->text(), "abc\xC3\xA9"
                             "d");
    Input::InjectKeyDown(KeyCode::Backspace);
    Frame();
    EXPECT_EQ(field->text(), "abc\xC3\xA9");
    // a press elsewhere ends the editing
    UiTest::TapAt({10, 10});
    Frames(2);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "abc\xC3\xA9");
}

TEST_F(InteractionTest, TouchPhasesFollowThePressOverFrames) {
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    Input::InjectPointerDown({100, 100});
    Input::InjectPointerUp({100, 100}); // a quick tap still shows both phases
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    // The release was injected together with the press but is held back a frame, so code that
    // polls once a frame sees both; the touch is gone in the frame after.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    Input::InjectPointerDown({100, 100});
    Frame();
    // The first frame after the press is Began; it takes a second one without movement to reach
    // Stationary.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectPointerMove({130, 90});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the way since the last frame, from (100, 100) to (130, 90).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{30, -10}));
    Input::InjectPointerCancel();
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

    // Keys are spread like touches: down shows in the first frame and up in the second, though
    // both were injected at once.
    Input::InjectKeyDown(KeyCode::Escape);
    Input::InjectKeyUp(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

} // namespace
