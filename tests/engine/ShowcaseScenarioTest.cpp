// The showcase screen driven as a person would: read what is shown, tap, type, scroll.
#include "app/Showcase.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/TextLayout.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/Widgets.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class ShowcaseScenarioTest : public testsupport::RuntimeTest {
protected:
    // The base class goes first because the world is used right after it. The scene is registered
    // before it is loaded by name, and one frame runs so that the tests find it on screen.
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::Reset();
        Showcase::Register();
        World().LoadScene("showcase");
        Frame();
    }
    void TearDown() override {
        // Icons are registered outside the world, so they are cleared here to keep them from the
        // next test.
        TextIcons::Clear();
        RuntimeTest::TearDown();
    }
};

TEST_F(ShowcaseScenarioTest, ShowsItsTextsAndControls) {
    DrawList list = UiTest::Snapshot();
    EXPECT_NE(list.FindText("Engine showcase"), nullptr);
    const VisibleItem* reward = list.FindText("Daily reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->text, "Daily reward: +25 #coin# and 2 hints"); // tags stripped, the icon kept
    for (const char* control : {"Play", "Shop", "OK", "SoundToggle", "SpeedSlider", "NameField"})
        EXPECT_NE(list.FindControl(control), nullptr) << control << "\n" << list.Dump();
    // the list is clipped to its view: the first rows show, the last ones do not
    EXPECT_NE(list.FindText("1.  Klondike, draw one"), nullptr);
    EXPECT_EQ(list.FindText("12.  Card backs"), nullptr);
}

TEST_F(ShowcaseScenarioTest, PlaySpinsTheCardAndTheToggleSwitchesOff) {
    SceneObject* back = World().Find("CardBack");
    ASSERT_NE(back, nullptr);
    float before = back->LocalRotation();
    ASSERT_TRUE(UiTest::TapButton("Play"));
    // Two frames let the tap take effect; the sixty after them give the spin time to finish.
    Frames(2);
    Frames(60);
    // The angle is expected to be a full turn higher, not wrapped back to where it began.
    EXPECT_NEAR(back->LocalRotation(), before + 360, 0.01f);

    auto* toggle = World().Find("Canvas")->FindByPath("Panel/SoundToggle")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    ASSERT_TRUE(UiTest::TapButton("SoundToggle"));
    Frames(2);
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(ShowcaseScenarioTest, TypingANameAndScrollingTheList) {
    // The tap gives the field the focus, so the typed text goes there.
    ASSERT_TRUE(UiTest::TapButton("NameField"));
    Frames(2);
    UiTest::Type("Ada Lovelace the first");
    Frame();
    auto* field = World().Find("Canvas")->FindByPath("BottomBar/NameField")->GetComponent<InputField>();
    // The typed text has 22 characters, and the cut falls just after "the".
    EXPECT_EQ(field->text(), "Ada Lovelace the"); // 16 characters at most

    RectTransform* content =
        World().Find("Canvas")->FindByPath("Panel/List/Content")->GetComponent<RectTransform>();
    Rect row;
    // Fills in the row's rectangle, so that the drag starts on a visible row of the list.
    ASSERT_TRUE(UiTest::FindText("3.  Daily challenge", row));
    Vec2 from = UiTest::Centre(row);
    UiTest::Drag(from, from + Vec2{0, 150}, 5);
    Frames(8);
    // Asks for over 100 of the 150 units dragged, leaving room for movement that does not scroll.
    EXPECT_GT(content->anchoredPosition().y, 100);
}

} // namespace
