// What a text costs a frame: a text is read (tags, icons, faces) once per change of the text, not
// once per frame, however often it is laid out, measured, faded or listed on screen; tags and icon
// names have a bounded length; a term too long for any screen is left out of its table.
#include "engine/Localization.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TextCostTest : public testsupport::RuntimeTest {
protected:
    void TearDown() override {
        Localization::Reset();
        TextIcons::Clear();
        RuntimeTest::TearDown();
    }
};

// A long rule text: words, colour tags and line breaks.
std::string LongText(size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += i % 7 == 0 ? "<color=#ff0000>red words</color> " : i % 11 == 0 ? "line\n" : "plain word ";
    return text;
}

TEST_F(TextCostTest, ALongTextIsReadOncePerChangeNotOncePerFrame) {
    SceneObject* canvas = Canvas::CreateRoot();
    SceneObject* column = SceneObject::Create("Column", canvas);
    column->AddComponent<RectTransform>()->sizeDelta({500, 900});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    SceneObject* label = SceneObject::Create("Rules", column);
    label->AddComponent<RectTransform>()->sizeDelta({480, 800});
    auto* text = label->AddComponent<Text>();
    text->text(LongText(50 * 1024));
    Tweens::Fade(*text, 0.f, 10.0); // the dialog fades: a new colour every frame

    const uint64_t before = TextParseCount();
    for (int frame = 0; frame < 300; ++frame) {
        Frame();
        group->SetLayout(); // measures the text (preferred width and height)
        DrawList list = DrawList::Build(true);
        ASSERT_FALSE(list.items.empty());
    }
    EXPECT_LE(TextParseCount() - before, 1u) << "300 frames read the text once";

    text->text(LongText(50 * 1024) + " more");
    Frame();
    DrawList::Build(true);
    EXPECT_LE(TextParseCount() - before, 3u) << "a change of the text reads it again";
    text->text(text->text()); // the same text set again is no change
    const uint64_t settled = TextParseCount();
    DrawList::Build(true);
    EXPECT_EQ(TextParseCount(), settled);
}

TEST_F(TextCostTest, AFadedLayoutIsTheLayoutOfItsNewColour) {
    SceneObject* canvas = Canvas::CreateRoot();
    SceneObject* label = SceneObject::Create("Label", canvas);
    label->AddComponent<RectTransform>()->sizeDelta({300, 200});
    auto* text = label->AddComponent<Text>();
    text->text("Coins <color=#00ff00>green</color> and <b>bold</b> words that wrap in the box");
    text->color({1, 1, 1, 1});
    (void)text->Layout();
    const Color faded{0.2f, 0.4f, 0.6f, 0.5f};
    text->color(faded);
    TextLayoutResult kept = text->Layout();

    TextSettings st;
    st.fontSize = text->fontSize();
    st.color = faded;
    st.width = 300;
    st.height = 200;
    TextLayoutResult fresh = LayoutText(text->text(), st);
    ASSERT_EQ(kept.runs.size(), fresh.runs.size());
    for (size_t i = 0; i < kept.runs.size(); ++i) {
        SCOPED_TRACE(kept.runs[i].text);
        EXPECT_EQ(kept.runs[i].text, fresh.runs[i].text);
        EXPECT_EQ(kept.runs[i].color, fresh.runs[i].color);
        EXPECT_FLOAT_EQ(kept.runs[i].x, fresh.runs[i].x);
        EXPECT_FLOAT_EQ(kept.runs[i].y, fresh.runs[i].y);
    }
    bool green = false;
    for (auto& run : kept.runs)
        green = green || (run.text == "green" && run.color == Color{0, 1, 0, 1});
    EXPECT_TRUE(green) << "a tag's colour stays the tag's";
}

TEST_F(TextCostTest, TagsAndIconNamesLongerThanAnyRealOneArePlainText) {
    TextIcons::Register("coin", Sprite::Create(Texture::Solid(4, 4, {1, 1, 1, 1}, "coin")));
    const std::string longSize = "<size=" + std::string(70, '0') + "12>";
    const std::string longIcon = "#" + std::string(70, 'c') + "#";
    TextIcons::Register(std::string(70, 'c'), Sprite::Create(Texture::Solid(4, 4, {1, 1, 1, 1}, "c")));
    EXPECT_EQ(StripRichText("<size=12>a</size> #coin#"), "a #coin#");
    EXPECT_EQ(StripRichText(longSize + "a"), longSize + "a");
    TextLayoutResult layout = LayoutText(longIcon, TextSettings{});
    EXPECT_TRUE(layout.icons.empty());
    EXPECT_EQ(layout.plain, longIcon);
    // A text of nothing but openings ends its tags' search within a tag's length.
    const std::string opens(200000, '<');
    EXPECT_EQ(StripRichText(opens + ">").size(), opens.size() + 1);
}

TEST_F(TextCostTest, ATermTooLongForAnyScreenIsLeftOutOfItsTable) {
    testsupport::LogCapture log;
    Localization::SetTable("en", {{"Rules", "Play the cards."}, {"Huge", std::string(50 * 1024, 'x')}});
    Localization::SetTable("fr", {{"Rules", std::string(Localization::kMaxTermBytes + 1, 'y')},
                                  {"Short", std::string(Localization::kMaxTermBytes, 'z')}});
    EXPECT_EQ(Localization::Translate("Huge", "English"), "Huge") << "left out: the term itself";
    EXPECT_EQ(Localization::Translate("Rules", "French"), "Play the cards.") << "the English text";
    EXPECT_EQ(Localization::Translate("Short", "French").size(), Localization::kMaxTermBytes);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Huge\" of en is 51200 bytes"));
}

} // namespace
