// Picture text, the typewriter, the underline, the emoji mask, the bubble and the toggles.
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/Widgets.h"
#include "framework/ArtText.h"
#include "framework/InputMaskEmoji.h"
#include "framework/UIBubble.h"
#include "framework/UIFixedToggle.h"
#include "framework/UITextTypeWriter.h"
#include "framework/UIToggleExt.h"
#include "framework/UIUnderLine.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Runs the text and toggle widgets on a fresh root canvas and steps time by hand to check what
// they show. Rect makes the objects, under the canvas unless a parent is given. The order of
// set-up matters: several widgets take over what is already on their object, such as the
// typewriter its text and the emoji mask the field's validator, so that content is put there
// first. Timed widgets are checked by counting frames of a known length.
class TextWidgetsTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::Reset();
        canvas = Canvas::CreateRoot();
    }
    SceneObject* Rect(const std::string& name, SceneObject* parent, Vec2 size = {200, 50}) {
        SceneObject* o = SceneObject::Create(name, parent ? parent : canvas);
        o->AddComponent<RectTransform>()->sizeDelta(size);
        return o;
    }
    SceneObject* canvas = nullptr;
};

TEST_F(TextWidgetsTest, ArtTextPlacesPictureCharacters) {
    // One pixel row of 40 opaque white pixels at four bytes each, hence 160 bytes. The width of 40
    // is what the positions below are built from.
    auto digit = [](const char* c) {
        return ArtCharacter{Sprite::FromRGBA(40, 1, std::vector<uint8_t>(160, 255), c), c};
    };
    // Positions are the centres of 40-wide pictures set 44 apart, gap included. "12" is 84 wide:
    // centred it starts at -42, so the centres are -22 and 22; on the left it starts at 0, on the
    // right at -84. "1x2" keeps three places, 128 wide, so its pictures sit at -44 and 44 with the
    // middle left empty.
    struct Case {
        ArtTextAlign align;
        std::string text;
        std::vector<float> xs;
    } cases[] = {
        {ArtTextAlign::Center, "12", {-22, 22}},
        {ArtTextAlign::Left, "12", {20, 64}},
        {ArtTextAlign::Right, "12", {-64, -20}},
        {ArtTextAlign::Center, "1x2", {-44, 44}}, // no picture for x: a gap of one character
    };
    for (auto& c : cases) {
        SceneObject* o = Rect("Score", nullptr);
        auto* art = o->AddComponent<ArtText>();
        art->artChars = {digit("1"), digit("2")};
        art->gapX = 4;
        art->align = c.align;
        art->SetText(c.text);
        std::vector<float> xs;
        for (SceneObject* ch : o->Children())
            xs.push_back(ch->LocalPosition().x);
        EXPECT_EQ(xs, c.xs) << c.text;
        EXPECT_EQ(o->Child(0)->GetComponent<RectTransform>()->Size(), (Vec2{40, 1}));
        SceneObject::Destroy(o);
    }
    // writing the same text does not rebuild; a colour always does
    SceneObject* o = Rect("Score", nullptr);
    auto* art = o->AddComponent<ArtText>();
    art->artChars = {digit("1")};
    art->SetText("1");
    SceneObject* first = o->Child(0);
    art->text("1");
    EXPECT_EQ(o->Child(0), first);
    art->textColor({1, 0, 0, 1});
    EXPECT_NE(o->Child(0), first);
    EXPECT_EQ(o->Child(0)->GetComponent<Image>()->color(), (Color{1, 0, 0, 1}));
}

TEST_F(TextWidgetsTest, TypewriterRevealsOneCharacterAtATime) {
    SceneObject* o = Rect("Narrator", nullptr);
    o->AddComponent<Text>()->text("abc");
    // Adding the component moves the present text into story and blanks the display, so the text
    // has to be set beforehand.
    auto* tw = o->AddComponent<UITextTypeWriter>();
    EXPECT_EQ(tw->story, "abc");
    EXPECT_EQ(tw->txt->text(), "");
    int done = 0;
    double doneAt = -1;
    tw->textDoneCallback = [&] {
        ++done;
        doneAt = World().Clock().gameTime;
    };
    // 1/128 s is exact in binary, so the summed frame times carry no rounding error.
    Frame(1.0 / 128);
    double start = World().Clock().gameTime;
    tw->StartPlayText();
    EXPECT_EQ(tw->txt->text(), "a");
    EXPECT_TRUE(tw->isShowing());
    std::vector<std::pair<double, std::string>> seen;
    for (int i = 0; i < 10; ++i) { // to 0.078 s
        Frame(1.0 / 128);
        seen.push_back({World().Clock().gameTime - start, tw->txt->text()});
    }
    // Gives the text of the last frame at or before t. Characters come 0.03 s apart, the first at
    // once: b is due at 0.03 and shows in the frame at 0.031, c is due at 0.06 and shows at
    // 0.0625. The callback waits one more interval, to 0.09, which the ten frames recorded so far
    // do not reach.
    auto textAt = [&](double t) {
        std::string last;
        for (auto& [time, text] : seen)
            if (time <= t + 1e-9) last = text;
        return last;
    };
    EXPECT_EQ(textAt(0.025), "a");
    EXPECT_EQ(textAt(0.04), "ab");
    EXPECT_EQ(textAt(0.07), "abc");
    EXPECT_EQ(done, 0);
    Frames(5, 1.0 / 128);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(doneAt - start, 0.09, 1.0 / 128);
    EXPECT_FALSE(tw->isShowing());

    // shown at once during a reveal: everything, and the callback right away
    tw->Reset("xyz");
    tw->StartPlayText();
    tw->ShowDirectly();
    EXPECT_EQ(tw->txt->text(), "xyz");
    EXPECT_EQ(done, 2);
    // Twenty frames are about 0.16 s, longer than the whole reveal would have taken. An unchanged
    // count shows that ShowDirectly also ended the running reveal, which would otherwise call back
    // a second time.
    Frames(20, 1.0 / 128);
    EXPECT_EQ(done, 2);
}

TEST_F(TextWidgetsTest, UnderlineCountsUnderscoresHalvesToEven) {
    // The underline is the text width divided by the width of one underscore, rounded to a whole
    // count. Halves go to the even number: at size 20 an underscore is 10 wide and the small one
    // 5, so 25 / 10 = 2.5 gives 2, where rounding up would give 3, and 3.5 gives 4.
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"__<size=10>_</size>", "__"},    // 2.5 underscores wide
        {"___<size=10>_</size>", "____"}, // 3.5
        {"Link", "____"},                 // 2.05 em over 0.5 em: 4.1
    };
    for (auto& c : cases) {
        SceneObject* o = Rect("Link", nullptr);
        auto* t = o->AddComponent<Text>();
        t->fontSize(20);
        t->text(c.text);
        auto* ul = o->AddComponent<UIUnderLine>();
        Frame();
        SceneObject* line = o->FindChild("Underline");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetComponent<Text>()->text(), c.expected) << c.text;
        EXPECT_EQ(line->GetComponent<Text>()->alignment(), TextAnchor::LowerCenter);
        EXPECT_EQ(line->GetComponent<RectTransform>()->Size(), (Vec2{200, 50}));
        // The line is a text object as well; with the component on it, it would get an underline
        // of its own.
        EXPECT_EQ(line->GetComponent<UIUnderLine>(), nullptr);
        (void)ul;
        SceneObject::Destroy(o);
    }
}

TEST_F(TextWidgetsTest, EmojiMaskRefusesSymbolsAndMarks) {
    SceneObject* o = Rect("Name", nullptr);
    auto* field = o->AddComponent<InputField>();
    // Returning 0 refuses the character. It is set before the mask's first frame, so the mask has
    // a check in place that it must keep and not replace.
    field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t { return c == '#' ? 0 : c; };
    o->AddComponent<InputMaskEmoji>();
    Frame();
    field->ActivateInputField();
    // emoji, joiner, variation selector, modifier symbol: refused; the earlier check still applies
    field->ProcessTyping("\xF0\x9F\x98\x80\xE2\x80\x8D\xEF\xB8\x8F^#");
    EXPECT_EQ(field->text(), "");
    // Letters, a space, a digit and punctuation all pass, and the text comes back byte for byte.
    field->ProcessTyping("Ab 1,\xD0\x96\xE4\xB8\xAD\xD8\xB9!");
    EXPECT_EQ(field->text(), "Ab 1,\xD0\x96\xE4\xB8\xAD\xD8\xB9!");
}

TEST_F(TextWidgetsTest, BubbleFadesInStaysAndRestartsOnASecondShow) {
    SceneObject* o = Rect("Bubble", nullptr);
    auto* group = o->AddComponent<CanvasGroup>();
    auto* bubble = o->AddComponent<UIBubble>();
    bubble->m_text = Handle<Text>(Rect("Text", o)->AddComponent<Text>());
    // Eighths of a second add up exactly, so the alpha can be compared right at the end of a fade.
    Frame(0.125);
    bubble->Show("Clipboard");
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_EQ(bubble->m_text->text(), "Clipboard");
    Frames(4, 0.125); // 0.5 s
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    Frames(12, 0.125); // 2.0 s: still up
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    // Comes while the first bubble is still up. The fade has to start again from 0, so that 0.25 s
    // into the 0.5 s fade the alpha is one half, and nothing of the first run may disturb it.
    bubble->Show("Again");
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    Frames(2, 0.125);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    Frames(26, 0.125); // 3.5 s in all, and a little more
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FALSE(Tweens::IsTweening(UIBubble::kTweenId));
    // without a group only the text changes
    SceneObject* plain = Rect("Plain", nullptr);
    auto* b2 = plain->AddComponent<UIBubble>();
    b2->m_text = Handle<Text>(Rect("Text", plain)->AddComponent<Text>());
    b2->Show("x");
    EXPECT_EQ(b2->m_text->text(), "x");
}

TEST_F(TextWidgetsTest, FixedToggleSilencesOnlyItsOwnGroup) {
    // The list is static and shared by all toggles, so it is emptied here and again at the end to
    // keep the counts below independent of other tests.
    UIFixedToggle::s_currentToggles().clear();
    auto* groupA = canvas->AddComponent<ToggleGroup>();
    groupA->allowSwitchOff = true;
    std::vector<UIFixedToggle*> toggles;
    std::vector<int> calls(4, 0);
    for (int i = 0; i < 4; ++i) {
        SceneObject* o = Rect("T" + std::to_string(i), nullptr);
        auto* t = o->AddComponent<UIFixedToggle>();
        if (i < 2) t->group(groupA); // two grouped, two without a group
        // The index is captured by value, so each toggle keeps its own counter after the loop
        // variable has moved on.
        t->onValueChanged.Add(this, [&calls, i](bool) { ++calls[i]; });
        toggles.push_back(t);
    }
    Frame();
    EXPECT_EQ(UIFixedToggle::s_currentToggles().size(), 4u);
    // Switching one toggle off takes its whole group out: toggle 1 loses its listeners although it
    // is still active itself.
    toggles[0]->Owner().SetActive(false);
    toggles[1]->isOn(true);
    EXPECT_EQ(calls[1], 0); // its listeners are gone with the group's
    toggles[2]->Owner().SetActive(false);
    toggles[3]->isOn(true);
    EXPECT_EQ(calls[3], 1); // ungrouped toggles do not match one another
    // Of the four entries, 0 and 1 left with their group and 2 left alone. Having no group must
    // not count as sharing one, or toggle 3 would be gone as well.
    EXPECT_EQ(UIFixedToggle::s_currentToggles().size(), 1u);
    UIFixedToggle::s_currentToggles().clear();
}

TEST_F(TextWidgetsTest, ToggleExtSwapsTheContents) {
    SceneObject* o = Rect("Switch", nullptr);
    auto* toggle = o->AddComponent<Toggle>();
    auto* ext = o->AddComponent<UIToggleExt>();
    ext->checkedContent = Handle<SceneObject>(Rect("On", o));
    ext->uncheckedContent = Handle<SceneObject>(Rect("Off", o));
    // The test does the wiring itself: the toggle's new state reaches OnValueChanged through this
    // listener, which shows one content and hides the other.
    toggle->onValueChanged.Add(ext, [ext](bool on) { ext->OnValueChanged(on); });
    toggle->isOn(true);
    EXPECT_TRUE(ext->checkedContent->ActiveSelf());
    EXPECT_FALSE(ext->uncheckedContent->ActiveSelf());
    toggle->isOn(false);
    EXPECT_FALSE(ext->checkedContent->ActiveSelf());
    EXPECT_TRUE(ext->uncheckedContent->ActiveSelf());
}

} // namespace
