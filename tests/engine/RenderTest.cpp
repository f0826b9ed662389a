// What reaches the screen: text layout with tags and icons, the draw list's order, the headless
// dump, and an offscreen picture whose pixels are checked.
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/TextLayout.h"
#include "engine/Unicode.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "support/TestSupport.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

// Adds two things to the runtime fixture: the screen size goes back to its default before each
// test, because one test changes it, and registered icons are dropped afterwards.
class RenderTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::Reset();
    }
    void TearDown() override {
        // Icons are released while the runtime is still up, hence before the base class tears
        // down.
        TextIcons::Clear();
        RuntimeTest::TearDown();
    }
    // pos is the offset of the box's centre from the parent's centre, with y pointing up. At {0,
    // 0} the box sits in the middle of its parent.
    Image* Box(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size, Color c) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta(size);
        rt->anchoredPosition(pos);
        auto* img = o->AddComponent<Image>();
        img->color(c);
        return img;
    }
};

TEST(TextLayoutTest, ColourAndSizeTagsSplitTheRuns) {
    TextSettings st;
    st.fontSize = 20;
    st.color = {0, 0, 0, 1};
    TextLayoutResult r = LayoutText("Win <color=#ff0000>500</color> <size=40>big</size>", st);
    ASSERT_EQ(r.runs.size(), 3u); // the lone space between the tags draws nothing
    EXPECT_EQ(r.runs[0].text, "Win ");
    EXPECT_EQ(r.runs[1].text, "500");
    EXPECT_EQ(r.runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(r.runs[2].text, "big");
    EXPECT_FLOAT_EQ(r.runs[2].size, 40);
    // The space that makes no run is still part of the plain text, so plain is more than the runs
    // joined together.
    EXPECT_EQ(r.plain, "Win 500 big");
    // the bigger run sets the line's baseline: the small runs sit lower in the line box
    EXPECT_GT(r.runs[0].y, r.runs[2].y);
    // unknown or broken tags stay as typed
    EXPECT_EQ(LayoutText("<colour=red>x</color> <size=abc>", st).plain, "<colour=red>x <size=abc>");
}

TEST(TextLayoutTest, IconTagsBecomeSpritesOneLineHigh) {
    // Two pixels by one at four bytes each make the 8 bytes. The 2:1 shape is what the width check
    // below depends on.
    auto coin = Sprite::FromRGBA(2, 1, std::vector<uint8_t>(8, 255), "coin");
    TextIcons::Register("coin", coin);
    TextSettings st;
    st.fontSize = 30;
    // Only coin is registered, so #gem# gives no icon.
    TextLayoutResult r = LayoutText("+25 #coin# #gem#", st);
    ASSERT_EQ(r.icons.size(), 1u);
    EXPECT_EQ(r.icons[0].sprite, coin);
    // The line is 1.1 times the font size, 30 x 1.1 = 33, and the 2:1 sprite is then 66 wide.
    EXPECT_NEAR(r.icons[0].height, 33, 1e-3);
    EXPECT_NEAR(r.icons[0].width, 66, 1e-3); // keeps the sprite's aspect
    EXPECT_EQ(r.plain, "+25 #coin# #gem#");
    // This test has no fixture to clear the icons for it, so it must do so itself or coin would
    // stay registered for later tests in the process.
    TextIcons::Clear();
}

TEST(TextLayoutTest, WrapsAtSpacesAndMeasuresThePreferredWidth) {
    TextSettings st;
    st.fontSize = 10;
    st.wrap = false;
    float one = LayoutText("aaaa", st).width;
    EXPECT_NEAR(one, 4 * 6.13f, 1e-3); // DejaVu Sans: 'a' is 0.613 em
    st.wrap = true;
    // One word is 24.52 wide, so the box is 36.78. Two words need more than 49, which puts each of
    // the three on its own line.
    st.width = one * 1.5f;
    TextLayoutResult r = LayoutText("aaaa aaaa aaaa", st);
    EXPECT_EQ(r.lines, 3);
    // The result's width is that of the widest line, not of the box, and the space at a break is
    // not counted.
    EXPECT_NEAR(r.width, one, 1e-3);
    EXPECT_NEAR(r.height, 3 * 10 * FontMetrics::kLineHeight, 1e-3);
    // a word longer than the box breaks inside
    EXPECT_EQ(LayoutText("aaaaaaaaaaaa", st).lines, 2);
    // alignment: centred lines
    st.alignment = TextAnchor::UpperCenter;
    st.width = 100;
    TextLayoutResult c = LayoutText("aaaa", st);
    // (100 - 24.52) / 2 = 37.74 is left free on each side.
    EXPECT_NEAR(c.runs[0].x, (100 - one) / 2, 1e-3);
}

TEST(UnicodeTest, CategoriesAndUtf8) {
    EXPECT_EQ(GetUnicodeCategory(U'a'), UnicodeCategory::LowercaseLetter);
    EXPECT_EQ(GetUnicodeCategory(U'\u4E2D'), UnicodeCategory::OtherLetter);
    EXPECT_EQ(GetUnicodeCategory(U'\u0301'), UnicodeCategory::NonSpacingMark);
    EXPECT_EQ(GetUnicodeCategory(U'\u200D'), UnicodeCategory::Format);
    EXPECT_EQ(GetUnicodeCategory(U'\uFE0F'), UnicodeCategory::NonSpacingMark);
    EXPECT_EQ(GetUnicodeCategory(U'\U0001F600'), UnicodeCategory::OtherSymbol);
    EXPECT_EQ(GetUnicodeCategory(U'^'), UnicodeCategory::ModifierSymbol);
    EXPECT_EQ(GetUnicodeCategory(static_cast<char32_t>(0xD800)), UnicodeCategory::Surrogate);
    EXPECT_EQ(GetUnicodeCategory(U'5'), UnicodeCategory::DecimalDigitNumber);
    EXPECT_EQ(GetUnicodeCategory(U' '), UnicodeCategory::SpaceSeparator);
    // Cyrillic, Vietnamese, Hangul, CJK punctuation and the ends of the code space (from utf8proc)
    EXPECT_EQ(GetUnicodeCategory(U'\u0416'), UnicodeCategory::UppercaseLetter);
    EXPECT_EQ(GetUnicodeCategory(U'\u1ec7'), UnicodeCategory::LowercaseLetter);
    EXPECT_EQ(GetUnicodeCategory(U'\u0323'), UnicodeCategory::NonSpacingMark);
    EXPECT_EQ(GetUnicodeCategory(U'\ud55c'), UnicodeCategory::OtherLetter);
    EXPECT_EQ(GetUnicodeCategory(U'\u3002'), UnicodeCategory::OtherPunctuation);
    EXPECT_EQ(GetUnicodeCategory(U'\u20ac'), UnicodeCategory::CurrencySymbol);
    EXPECT_EQ(GetUnicodeCategory(static_cast<char32_t>(0xE000)), UnicodeCategory::PrivateUse);
    // One past U+10FFFF, the last code point: out of range input gets a category too and must not
    // index beyond a table.
    EXPECT_EQ(GetUnicodeCategory(static_cast<char32_t>(0x110000)), UnicodeCategory::OtherNotAssigned);
    EXPECT_EQ(GetUnicodeCategory(static_cast<char32_t>(0x0378)), UnicodeCategory::OtherNotAssigned);
    // Sequences of one, two, three and four bytes, then 0xFF, which no UTF-8 text can contain. The
    // bad byte becomes one U+FFFD and does not end the decoding.
    std::u32string s = DecodeUtf8("a\xC3\xA9\xE2\x99\xA0\xF0\x9F\x98\x80\xFF");
    EXPECT_EQ(s, (std::u32string{U'a', U'\u00E9', U'\u2660', U'\U0001F600', 0xFFFD}));
    // The replacement character is left out because it would encode as its own three bytes and not
    // as the original 0xFF.
    EXPECT_EQ(EncodeUtf8(s.substr(0, 4)), "a\xC3\xA9\xE2\x99\xA0\xF0\x9F\x98\x80");
}

TEST_F(RenderTest, DrawOrderFollowsSortingLayersOrdersAndHierarchy) {
    // The layer list is global, so the test empties it again at its end.
    SortingLayers::Define({"Cards", "PopupLayer"});
    SceneObject* canvas = Canvas::CreateRoot();
    canvas->GetComponent<Canvas>()->sortingLayerName("Cards");
    canvas->GetComponent<Canvas>()->sortingOrder(1);
    Box("First", canvas, {0, 0}, {10, 10}, {1, 0, 0, 1});
    Box("Second", canvas, {0, 0}, {10, 10}, {0, 1, 0, 1});
    auto tex = Texture::Solid(4, 4, {1, 1, 1, 1}, "white");
    auto sprite = Sprite::Create(tex);
    // The higher order is created first, so creation order alone cannot produce the expected list.
    for (int order : {2, 0}) {
        auto* sr = SceneObject::Create("Card" + std::to_string(order))->AddComponent<SpriteRenderer>();
        sr->sprite(sprite);
        sr->sortingLayerName("Cards");
        sr->sortingOrder(order);
    }
    DrawList list = DrawList::Build();
    std::vector<std::string> names;
    for (auto& i : list.items)
        names.push_back(i.name);
    // All four share one layer. Order 0 comes before the canvas at 1, which comes before 2, and
    // inside the canvas the siblings keep their hierarchy order.
    EXPECT_EQ(names, (std::vector<std::string>{"Card0", "First", "Second", "Card2"}));
    SortingLayers::Define({});
}

TEST_F(RenderTest, HeadlessBackendKeepsADumpOfTheLastFrame) {
    SceneObject* canvas = Canvas::CreateRoot();
    Image* panel = Box("Panel", canvas, {0, 0}, {400, 200}, {1, 1, 1, 1});
    SceneObject* t = SceneObject::Create("Title", &panel->Owner());
    t->AddComponent<RectTransform>()->StretchToParent();
    t->AddComponent<Text>()->text("<color=#ff0000>Hello</color> world");
    panel->Owner().AddComponent<Button>();
    Frame();
    HeadlessBackend backend; // takes over the clock: no more test frames after this
    backend.Present();
    std::string dump = backend.Dump();
    EXPECT_NE(dump.find("screen 640x1066"), std::string::npos);
    // The dump gives the top left corner in screen pixels: (640 - 400) / 2 = 120 and (1066 - 200)
    // / 2 = 433.
    EXPECT_NE(dump.find("image Canvas/Panel [120,433 400x200]"), std::string::npos) << dump;
    // The title is stretched to its parent and so reports the same rectangle. Its colour tags are
    // gone from the dump.
    EXPECT_NE(dump.find("text Canvas/Panel/Title [120,433 400x200] \"Hello world\""), std::string::npos)
        << dump;
    // The button has no text of its own; the label comes from the Text on its child.
    EXPECT_NE(dump.find("button Canvas/Panel [120,433 400x200] \"Hello world\""), std::string::npos) << dump;
    // hidden objects are not listed
    panel->Owner().SetActive(false);
    // Each Present replaces the dump, so this one must run before the next check, or that would
    // read the old frame.
    backend.Present();
    EXPECT_EQ(backend.Dump().find("Panel"), std::string::npos);
}

TEST_F(RenderTest, OffscreenPictureShowsTheScene) {
    // The last argument 0 keeps a driver already set in the environment. Both variables must be
    // set before SDL starts, since it reads them then.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(0) != 0) GTEST_SKIP() << "SDL cannot start: " << SDL_GetError();
    // The size is set before the canvas is made with the same 200 x 300, so one canvas unit is one
    // pixel and the positions below can be checked directly.
    Screen::SetSize(200, 300);
    auto* cam = SceneObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor({0, 0, 1, 1});
    SceneObject* canvas = Canvas::CreateRoot("Canvas", {200, 300}, 0);
    // The centre lands at x 100 - 50 = 50, y 150, and the box covers x 30 to 70.
    Image* red = Box("Red", canvas, {-50, 0}, {40, 40}, {1, 0, 0, 1});
    (void)red;
    auto sprite =
        Sprite::FromRGBA(2, 2, {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}, "green");
    auto* sr = SceneObject::Create("Green")->AddComponent<SpriteRenderer>();
    sr->sprite(sprite);
    sr->Owner().SetLocalScale({30, 30, 1}); // 0.6 world units = 28 px at 300 px for 6.4 units
    sr->Owner().SetLocalPosition({1, 0, 0});
    auto* label = SceneObject::Create("Label", canvas)->AddComponent<RectTransform>();
    label->sizeDelta({200, 40});
    label->anchoredPosition({0, 100});
    auto* text = label->Owner().AddComponent<Text>();
    // The UTF-8 bytes of a spade (U+2660), a space and a heart (U+2665).
    text->text("\xE2\x99\xA0 \xE2\x99\xA5");
    text->fontSize(32);
    text->color({1, 1, 1, 1});
    text->alignment(TextAnchor::MiddleCenter);
    Frame();
    std::string path = (std::filesystem::temp_directory_path() / "solitaire_render_test.png").string();
    ASSERT_TRUE(SdlBackend::RenderToPng(DrawList::Build(), path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 means the bytes R, G, B, A in memory order on any machine. The pixel reader below
    // counts on this, whatever format the PNG loads as.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 200);
    EXPECT_EQ(s->h, 300);
    // Rows are stepped by pitch, as a surface may pad them beyond width x 4. Alpha is left out,
    // and ints make a failed comparison print as numbers.
    auto pixel = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{0, 0, 255}));    // background
    EXPECT_EQ(pixel(50, 150), (std::array<int, 3>{255, 0, 0})); // the red image centred at x 50
    // 300 / 6.4 = 46.875 pixels per world unit, so gx is 146, well inside the 28 pixel sprite.
    int gx = 100 + static_cast<int>(300 / 6.4f);                // one world unit right of the centre
    EXPECT_EQ(pixel(gx, 150), (std::array<int, 3>{0, 255, 0})); // the world sprite
    int white = 0;                                              // the suit glyphs were drawn
    // The label is 100 above the centre, at y 50, and 40 high, which gives rows 30 to 69. Glyphs
    // are centred, so the middle columns are enough.
    for (int y = 30; y < 70; ++y)
        for (int x = 50; x < 150; ++x)
            if (pixel(x, y)[0] > 200 && pixel(x, y)[2] > 200 && pixel(x, y)[1] > 200) ++white;
    EXPECT_GT(white, 50);
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
}

} // namespace
