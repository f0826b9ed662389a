// The screen checker's rules, each on a small screen that shows the fault and on the same screen
// without it.
#include "ScreenRules.h"
#include "support/TestSupport.h"

#include "app/UIKit.h"
#include "engine/Camera.h"
#include "engine/FontFile.h"
#include "engine/Screen.h"
#include "engine/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <functional>

using namespace engine;

namespace {

// Builds small screens on a 640x1066 canvas, runs screencheck::CheckScreen over them and compares
// the findings with the fault each screen was given. Rules() runs a frame and flattens the
// findings to "rule path" strings, and Has() looks one up by rule alone or by rule and path. SetUp
// makes a new camera and canvas for each fixture test, so elements do not carry over between
// tests. The last test needs no screen and calls the text predicates directly.
class ScreenRulesTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::Reset();
        // The screen has the same size as the canvas root, so box sizes and offsets in the tests
        // read as screen units. Positions count from the centre: the visible x range is -320 to
        // 320.
        Screen::SetSize(640, 1066);
        FontFiles::Install();
        SceneObject::Create("Main Camera")->AddComponent<Camera>();
        canvas = Canvas::CreateRoot("Canvas", {640, 1066}, 0);
    }
    void TearDown() override {
        // The screen size is static state, so it is reset here rather than left for the next test
        // in the process.
        Screen::Reset();
        RuntimeTest::TearDown();
    }

    // Checks the tree under root, after a frame for the components just added. A finding on a
    // label comes back as, say, "word-broken Canvas/Panel/Label".
    std::vector<std::string> Rules(SceneObject* root) {
        Frame();
        screencheck::Scope scope;
        scope.roots = {root};
        std::set<std::string> keys = {"DoubleReward", "Day2"};
        // The scope holds a pointer, not a copy: the set has to live until CheckScreen returns.
        scope.termKeys = &keys;
        std::vector<std::string> rules;
        for (const auto& f : screencheck::CheckScreen(scope))
            rules.push_back(f.rule + " " + f.path);
        return rules;
    }
    // Whether a finding of that rule was made ("rule" alone) or made on that element ("rule path").
    bool Has(const std::vector<std::string>& rules, const std::string& what) {
        // The added space ends the searched name, so "text-too" does not match "text-too-tall
        // Canvas/...", and a path to "Open" does not match one to "Open/Back". A rule with its
        // full path matches by equality.
        for (const auto& r : rules)
            if (r == what || r.rfind(what + " ", 0) == 0) return true;
        return false;
    }

    SceneObject* Panel(const std::string& name, Vec2 at, Vec2 size) {
        SceneObject* p = UIKit::Centered(name, canvas, at, size);
        UIKit::AddImage(p, "panel");
        return p;
    }

    SceneObject* canvas = nullptr;
};

// A row with a rule passes even if other rules fire too, while a row with nullptr demands an empty
// list. A new rule that fires on a fitting label therefore breaks the nullptr rows first.
TEST_F(ScreenRulesTest, AFittingLabelPassesAndATooLongOneIsFound) {
    struct Case {
        std::string text;
        Vec2 box;
        bool wrapped;
        const char* rule; // nullptr: no finding
    } cases[] = {
        {"Klondike Solitaire", {600, 70}, true, nullptr},
        {"Klondike Solitaire", {300, 56}, true, "text-too-tall"},  // wraps to two lines in a one-line box
        {"Klondike Solitaire", {300, 56}, false, "text-too-wide"}, // runs past its box
        {"December", {120, 120}, true, "word-broken"},             // "Decembe" / "r"
        {"#nosuchicon#  Playing", {500, 50}, true, "tag-shown"},   // an icon nobody registered
        {"Level  5", {300, 50}, true, "doubled-space"},
        {"DoubleReward", {300, 50}, true, "term-key-shown"},
        {"Day2", {300, 50}, true, "term-key-shown"},
        {"Day 2", {300, 50}, true, nullptr},
        {"### Remove Ads", {400, 50}, true, "marks-shown"}, // the marks of a picture, drawn
        {"<color=#00000000>###</color> Remove Ads", {400, 50}, true, nullptr}, // their room only
        {"Unlocks at level {0}", {500, 50}, true, "placeholder-shown"},
    };
    for (const Case& c : cases) {
        SceneObject* panel = Panel("Panel", {0, 0}, {620, 400});
        SceneObject* label = UIKit::Centered("Label", panel, {0, 0}, c.box);
        Text* text = UIKit::AddText(label, c.text, 40, UIKit::kInk);
        text->resizeTextForBestFit(false); // drawn at its size, as a text that cannot shrink
        // With overflow allowed the line no longer wraps, so the same text in the same 300x56 box
        // is too wide instead of too tall.
        if (!c.wrapped) text->horizontalOverflow(Text::Overflow::Overflow);
        auto rules = Rules(panel);
        if (c.rule)
            EXPECT_TRUE(Has(rules, c.rule)) << c.text << " in " << c.box.x << "x" << c.box.y;
        else
            EXPECT_TRUE(rules.empty()) << c.text << ": " << (rules.empty() ? "" : rules.front());
        // All cases build a panel of the same name at the same place. The old one has to go before
        // the next is laid out, or both would count for overlaps.
        SceneObject::Destroy(panel);
        Frame();
    }
}

TEST_F(ScreenRulesTest, AButtonOffTheScreenOrUnderAnotherIsFound) {
    SceneObject* root = UIKit::Stretched("Screen", canvas);
    UIKit::AddButton(root, "ButtonOk", "OK", {0, 0}, {200, 80});
    UIKit::AddButton(root, "ButtonHalfOut", "Bag", {300, 0}, {120, 80}); // right edge at 360 > 320
    // Added before ButtonOver on purpose: later siblings are drawn on top, so swapping the two
    // lines would make the other button the covered one.
    UIKit::AddButton(root, "ButtonUnder", "Play", {0, -200}, {200, 80});
    UIKit::AddButton(root, "ButtonOver", "Ad", {0, -200}, {120, 60});              // on top of Play's centre
    UIKit::AddButton(root, "ButtonBlank", "", {0, 200}, {100, 100}, "button_red"); // no mark
    SceneObject* close = UIKit::Centered("CloseCorner", root, {0, 350}, {64, 64});
    UIKit::AddButton(close, "ButtonClose", "X", {0, 0}, {64, 64}, "button_red"); // not the close art
    // All the buttons share one screen, so the expectations give full paths. The rule name alone
    // would not tell which button was found.
    auto rules = Rules(root);
    EXPECT_FALSE(Has(rules, "button-offscreen Canvas/Screen/ButtonOk"));
    EXPECT_TRUE(Has(rules, "button-offscreen Canvas/Screen/ButtonHalfOut"));
    EXPECT_TRUE(Has(rules, "button-covered Canvas/Screen/ButtonUnder"));
    // Covering goes one way: the button on top still gets its taps and must not be reported for
    // the overlap.
    EXPECT_FALSE(Has(rules, "button-covered Canvas/Screen/ButtonOver"));
    EXPECT_TRUE(Has(rules, "button-without-mark Canvas/Screen/ButtonBlank"));
    EXPECT_TRUE(Has(rules, "close-button-art Canvas/Screen/CloseCorner/ButtonClose"));
    EXPECT_FALSE(Has(rules, "button-without-mark Canvas/Screen/ButtonOk"));
}

TEST_F(ScreenRulesTest, ATextUnderAPictureOrAcrossItsEdgeIsFoundButNotOnItsBackground) {
    SceneObject* root = UIKit::Stretched("Screen", canvas);
    SceneObject* tile = Panel("Tile", {0, 0}, {170, 170});
    // Panel() hangs the tile on the canvas. Moving it under root puts it in the checked tree and
    // gives the path Canvas/Screen/Tile.
    tile->SetParent(root);
    // The day label sits inside the tile: the tile is its background.
    UIKit::AddText(UIKit::Centered("DayText", tile, {0, 50}, {170, 36}), "Day 2", 24, UIKit::kInk);
    // A title under a bar drawn after it.
    UIKit::AddText(UIKit::Centered("Title", root, {0, 300}, {600, 70}), "Klondike Solitaire", 44,
                   UIKit::kWhite);
    // The bar spans x -50 to 250 and y 270 to 330, inside the title's box of x -300 to 300 and y
    // 265 to 335, so it hides part of the words and not all of them.
    SceneObject* bar = UIKit::Centered("StarBar", root, {100, 300}, {300, 60});
    UIKit::AddImage(bar, "panel_dark");
    // An amount with a coin over its digits.
    UIKit::AddText(UIKit::Centered("Amount", root, {0, -300}, {200, 50}), "+ 100", 34, UIKit::kWhite);
    // The coin spans x -12 to 32, across the middle of the amount's box.
    SceneObject* coin = UIKit::Centered("Coin", root, {10, -300}, {44, 44});
    UIKit::AddImage(coin, "round");
    auto rules = Rules(root);
    EXPECT_FALSE(Has(rules, "text-covered Canvas/Screen/Tile/DayText"));
    EXPECT_FALSE(Has(rules, "text-across-picture Canvas/Screen/Tile/DayText"));
    EXPECT_TRUE(Has(rules, "text-covered Canvas/Screen/Title"));
    EXPECT_TRUE(Has(rules, "text-covered Canvas/Screen/Amount"));
}

TEST_F(ScreenRulesTest, APictureLargerThanItsTileIsFoundUnlessTheTileClipsIt) {
    SceneObject* root = UIKit::Stretched("Screen", canvas);
    for (bool clips : {false, true}) {
        SceneObject* tile =
            UIKit::Centered(clips ? "Clipping" : "Open", root, {clips ? 150.f : -150.f, 0}, {120, 160});
        UIKit::AddImage(tile, "panel");
        if (clips) tile->AddComponent<RectMask2D>();
        // The picture is 150x200 in a 120x160 cell, so it sticks out by 15 at each side and 20
        // above and below. The tiles stand 300 apart, so the two pictures do not touch.
        SceneObject* picture = UIKit::Centered("Back", tile, {0, 0}, {150, 200});
        picture->AddComponent<Image>()->sprite(UIKit::CoinSprite());
    }
    auto rules = Rules(root);
    EXPECT_TRUE(Has(rules, "sprite-overflows-cell Canvas/Screen/Open/Back"));
    EXPECT_FALSE(Has(rules, "sprite-overflows-cell Canvas/Screen/Clipping/Back"));
}

TEST(ScreenRuleTexts, TagsKeysAndSpaces) {
    EXPECT_EQ(screencheck::UnresolvedIconTags("#nosuchicon#  Playing"),
              std::vector<std::string>{"#nosuchicon#"});
    // A lone "#" with no closing one is not a tag.
    EXPECT_TRUE(screencheck::UnresolvedIconTags("No tags # here").empty());
    EXPECT_TRUE(screencheck::HasDoubledSpace("Level  5"));
    EXPECT_FALSE(screencheck::HasDoubledSpace("Level 5"));
    EXPECT_FALSE(screencheck::HasDoubledSpace("#coin#  100")) << "room beside an inline picture";
    EXPECT_TRUE(screencheck::HasPlaceholder("Unlocks at level {0}"));
    EXPECT_TRUE(screencheck::HasPlaceholder("Move {12} of"));
    EXPECT_FALSE(screencheck::HasPlaceholder("Unlocks at level 5"));
    // A placeholder needs digits between both braces: empty braces, a letter and an unclosed brace
    // do not count.
    EXPECT_FALSE(screencheck::HasPlaceholder("{} {x} {"));
    std::set<std::string> keys = {"Day2"};
    EXPECT_TRUE(screencheck::LooksLikeTermKey("Day2", keys));
    // This key and the next are not in the set, so their shape alone has to give them away.
    EXPECT_TRUE(screencheck::LooksLikeTermKey("DoubleReward", keys));
    EXPECT_TRUE(screencheck::LooksLikeTermKey("Text_Title", keys));
    // The plain words people do see on buttons must pass: one capitalised word, a name with a
    // space, and a word all in capitals.
    EXPECT_FALSE(screencheck::LooksLikeTermKey("Claim", keys));
    EXPECT_FALSE(screencheck::LooksLikeTermKey("Cloud 1", keys));
    EXPECT_FALSE(screencheck::LooksLikeTermKey("OK", keys));
}

} // namespace
