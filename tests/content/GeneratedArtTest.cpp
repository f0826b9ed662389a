// The generated art as a player meets it, against the bundles the build made: the pictures the
// screens name come from the art generator and read as what they stand for, a card's index is
// never covered by the picture below it, the cities' recipes agree with the journey's table, and
// the generator draws the same bytes on every run.
#include "ContentTestSupport.h"
#include "TestSupport.h"

#include "app/ArtRef.h"
#include "app/Boot.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoConst.h"
#include "app/QoResourcesLoader.h"
#include "app/ResMgr.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Files.h"
#include "engine/Runtime.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "meta/DailyChallengePanel.h"
#include "meta/DailySignDialog.h"
#include "meta/OnlineTaskTemplates.h"
#include "table/Card.h"
#include "table/CardArt.h"
#include "table/CardInfo.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace {

namespace fs = std::filesystem;

// A sprite's pixels, decoded from its sheet.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Rows are stored top to bottom with four bytes a pixel, so in a picture 10 wide the pixel (3,
    // 2) starts at byte (2 * 10 + 3) * 4 = 92. Nothing is checked here: x and y must lie inside w
    // and h, which is why the tests assert a width first.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
    float Alpha(int x, int y) const { return At(x, y)[3] / 255.f; }
    // Straight colour, 0..1.
    float R(int x, int y) const { return At(x, y)[0] / 255.f; }
    float G(int x, int y) const { return At(x, y)[1] / 255.f; }
    float B(int x, int y) const { return At(x, y)[2] / 255.f; }
    // Each channel has to pass by itself, from byte 217 of 255 upwards, so a bright yellow with
    // little blue is not light.
    bool Light(int x, int y) const {
        return Alpha(x, y) > 0.9f && R(x, y) > 0.85f && G(x, y) > 0.85f && B(x, y) > 0.85f;
    }
    // Red is judged by its lead over the other two channels, at least 77 of 255, and not by its
    // brightness. Dark and bright reds both pass, while white and grey fail because their channels
    // are equal.
    bool Red(int x, int y) const {
        return Alpha(x, y) > 0.9f && R(x, y) > G(x, y) + 0.3f && R(x, y) > B(x, y) + 0.3f;
    }
};

// On failure the result is an empty Pixels with w at 0, not an exception, so a caller must test
// the width before it reads a pixel. The rectangle, when given, has to lie inside the decoded
// sheet.
Pixels Decode(const std::string& png, std::optional<engine::SpriteRect> rect) {
    Pixels out;
    // The closing 1 hands the stream to SDL_image, which closes it whether or not the picture
    // decodes. The stream only points into png, so the string has to live until this call returns.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!loaded) return out;
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is what the
    // indexes 0 to 3 in Pixels rely on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return out;
    int x0 = rect ? rect->x : 0, y0 = rect ? rect->y : 0;
    out.w = rect ? rect->width : s->w;
    out.h = rect ? rect->height : s->h;
    out.rgba.resize(static_cast<size_t>(out.w) * out.h * 4);
    // Rows are copied one at a time because the sheet's pitch can be wider than the cut-out and
    // may include padding. A rectangle at x 64, y 10 starts its first row 10 pitches plus 256
    // bytes into the sheet.
    for (int y = 0; y < out.h; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * out.w * 4],
                    static_cast<uint8_t*>(s->pixels) + (y0 + y) * s->pitch + x0 * 4,
                    static_cast<size_t>(out.w) * 4);
    SDL_FreeSurface(s);
    return out;
}

// A reference without bytes gives the same empty Pixels as a picture that fails to decode, so one
// width check catches both.
Pixels Decode(const ArtRef& ref) {
    auto bytes = ref.Bytes();
    return bytes ? Decode(*bytes, ref.Rect()) : Pixels{};
}

class GeneratedArtTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        testsupport::RuntimeTest::SetUp();
        engine::SettingsStore::UseMemory();
        engine::Files::SetStreamingAssetsDir(contenttest::BinaryDir() + "/streaming-assets");
        // Kept so that TearDown can put it back: the index test switches this setting for each
        // print size.
        largerText = PlayerStorageMgr::S()->isLargerTextCard();
        art = ResMgr::S();
        Boot::ConnectArt();
    }
    void TearDown() override {
        // The art source goes first, before the runtime is reset and the loader's bundles are
        // cleared, so the kit no longer asks the registry while those are taken down. The base
        // fixture is torn down last, as it was set up first.
        UIKit::SetArtSource(nullptr);
        PlayerStorageMgr::S()->isLargerTextCard(largerText);
        engine::Runtime::Reset();
        QoResourcesLoader::GetInstance()->Clear();
        engine::Files::SetStreamingAssetsDir("");
        testsupport::RuntimeTest::TearDown();
    }
    static ArtRef Interface(const std::string& name) { return ArtRef::Sprite(QoConst::kABInterface, name); }
    ResMgr* art = nullptr;
    bool largerText = false;
};

// HasRGBA() tells the two sources apart: a texture that holds its raw pixels was drawn by the kit,
// and one without them came from the bundles through the registry.
TEST_F(GeneratedArtTest, ThePicturesTheScreensNameAreTheGeneratorsAndTheChromeStaysTheKits) {
    for (const char* name : {"button_close", "icon_close", "icon_coin", "icon_video", "icon_check",
                             "icon_point", "icon_coins", "icon_coins_big", "icon_glow", "icon_crown_gold",
                             "icon_crown_plain", "icon_chest_coins", "icon_resign"}) {
        engine::SpritePtr sprite = UIKit::Art(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_FALSE(sprite->GetTexture()->HasRGBA())
            << name << " is the kit's stand-in, not the generated art";
    }
    // This compares the sprites themselves, so a second sprite that merely looks like the coin
    // would not do.
    EXPECT_EQ(UIKit::CoinSprite(), UIKit::Art("icon_coin"))
        << "the #coin# of every text is the generated coin";
    EXPECT_FALSE(UIKit::LogoTexture()->HasRGBA()) << "the loading and home screens show the generated mark";
    EXPECT_TRUE(UIKit::Art("button_green")->GetTexture()->HasRGBA())
        << "plain buttons keep the kit's drawing";
    EXPECT_TRUE(UIKit::Art("logo")->GetTexture()->HasRGBA()) << "the level badge is not the game's mark";
    // Without the registry every name still gives a picture.
    UIKit::SetArtSource(nullptr);
    // The registry answered for this same name earlier in the test, so the changed answer shows
    // that Art() follows the current source and does not hold on to the first sprite it gave.
    EXPECT_TRUE(UIKit::Art("icon_coin")->GetTexture()->HasRGBA());
    EXPECT_TRUE(UIKit::LogoTexture()->HasRGBA());
}

// A close button shows a white X across its red face: light on both diagonals, red beside them.
void ExpectCross(const Pixels& p, const std::string& what) {
    // An ASSERT in a helper leaves only the helper, and the calling test goes on. Here it keeps an
    // empty picture from being read below.
    ASSERT_GT(p.w, 0) << what;
    // For a picture 100 wide, c is 50 and d is 14, so the strokes are sampled at (36, 36), (64,
    // 36), (36, 64) and (64, 64). c serves both axes, so the picture is taken to be about square.
    const int c = p.w / 2, d = p.w * 14 / 100;
    EXPECT_TRUE(p.Light(c, c)) << what << ": the strokes cross in the middle";
    for (auto [dx, dy] : {std::pair{-d, -d}, {d, -d}, {-d, d}, {d, d}})
        EXPECT_TRUE(p.Light(c + dx, c + dy)) << what << ": a stroke at " << dx << "," << dy;
    // These points lie straight above, below and beside the middle, about 0.7 * d from either
    // diagonal. At 100 wide that is some 10 pixels, so strokes thicker than about 20 would run
    // into them and fail.
    for (auto [dx, dy] : {std::pair{0, -d}, {0, d}, {-d, 0}, {d, 0}})
        EXPECT_TRUE(p.Red(c + dx, c + dy)) << what << ": red between the strokes at " << dx << "," << dy;
}

TEST_F(GeneratedArtTest, EveryCloseMarkShowsAnX) {
    ExpectCross(Decode(Interface("button_close")), "button_close");
    ExpectCross(Decode(Interface("icon_close")), "icon_close");
    // The kit's own close button (a screen built without the registry) too.
    UIKit::SetArtSource(nullptr);
    engine::SpritePtr own = UIKit::Art("button_close");
    ASSERT_TRUE(own->GetTexture()->HasRGBA());
    // The kit's texture already carries its pixels, so no sheet is decoded. The values fill w, h
    // and rgba in the order Pixels declares them.
    Pixels kit{own->GetTexture()->Width(), own->GetTexture()->Height(), own->GetTexture()->RGBA()};
    ExpectCross(kit, "the kit's button_close");
}

TEST_F(GeneratedArtTest, TheVideoMarkIsALightPlayTriangleOnARedScreen) {
    Pixels p = Decode(Interface("icon_video"));
    ASSERT_GT(p.w, 0);
    // The tolerance admits ratios from about 1.28 to 1.38. The cast matters, since a division of
    // whole numbers would give 1 for a 4:3 picture.
    EXPECT_NEAR(float(p.w) / p.h, 4.f / 3, 0.05f)
        << "a screen's shape, filling the buttons' small rectangles";
    // The points are shares of the size, so the test holds at any resolution. At 128 by 96 the
    // middle row is 48, the triangle is read at x 57, the screen at x 25 and 96, and the point
    // above at y 17.
    const int cy = p.h / 2;
    EXPECT_TRUE(p.Light(p.w * 45 / 100, cy)) << "the triangle";
    EXPECT_TRUE(p.Red(p.w * 20 / 100, cy)) << "the screen left of it";
    EXPECT_TRUE(p.Red(p.w * 75 / 100, cy)) << "the screen beyond its tip";
    EXPECT_TRUE(p.Red(p.w * 45 / 100, p.h * 18 / 100)) << "the screen above it";
}

TEST_F(GeneratedArtTest, TheReceivedMarkIsATickOnItsBadgeAndAPointIsNotACoin) {
    Pixels check = Decode(Interface("icon_check"));
    ASSERT_GT(check.w, 0);
    // The tick's corner, low in the middle, is light; the badge around it is green.
    EXPECT_TRUE(check.Light(check.w * 43 / 100, check.h * 64 / 100));
    // Only the lead over red is tested. The light tick cannot pass for the badge, because its red
    // and green are nearly equal.
    auto green = [&](int x, int y) {
        return check.G(x, y) > check.R(x, y) + 0.2f && check.Alpha(x, y) > 0.9f;
    };
    EXPECT_TRUE(green(check.w * 50 / 100, check.h * 25 / 100));
    EXPECT_TRUE(green(check.w * 30 / 100, check.h * 75 / 100));
    // The activity point is blue where the coin is gold.
    Pixels point = Decode(Interface("icon_point")), coin = Decode(Interface("icon_coin"));
    ASSERT_GT(point.w, 0);
    ASSERT_GT(coin.w, 0);
    int px = point.w / 2, py = point.h * 80 / 100, cx = coin.w / 4, cy = coin.h * 47 / 100;
    // The two checks pull opposite ways, blue leading red in one and red leading blue in the
    // other, so the same colouring at both points could not pass both.
    EXPECT_GT(point.B(px, py), point.R(px, py) + 0.3f);
    EXPECT_GT(coin.R(cx, cy), coin.B(cx, cy) + 0.3f);
}

// The chests' three states differ where a player looks: the open one shows its coins above the
// front, the one not earned yet carries a padlock and duller colours.
TEST_F(GeneratedArtTest, ShutOpenAndLockedChestsReadApart) {
    for (int level = 1; level <= 3; ++level) {
        std::string n = std::to_string(level);
        // The plain name is the shut chest, and the name with \"close\" is the locked one that is
        // not earned yet. The two are easy to swap when a name is edited.
        Pixels shut = Decode(ArtRef::Sprite(QoConst::kAssetBundleBonusBox, "dailytask_box_" + n));
        Pixels open = Decode(ArtRef::Sprite(QoConst::kAssetBundleBonusBox, "dailytask_box_open_" + n));
        Pixels locked = Decode(ArtRef::Sprite(QoConst::kAssetBundleBonusBox, "dailytask_box_close_" + n));
        ASSERT_GT(shut.w, 0);
        // Equal widths let one set of coordinates read all three pictures at matching places.
        ASSERT_EQ(open.w, shut.w);
        ASSERT_EQ(locked.w, shut.w);
        // The open chest covers every pixel of the shut one's outline, so it can lie over it.
        int uncovered = 0;
        // Half opacity is the dividing line on both sides, so the faint rim of a smoothed edge
        // does not count as outline. One solid pixel of the shut chest showing past the open one
        // is enough to fail.
        for (int y = 0; y < shut.h; ++y)
            for (int x = 0; x < shut.w; ++x)
                if (shut.Alpha(x, y) > 0.5f && open.Alpha(x, y) < 0.5f) ++uncovered;
        EXPECT_EQ(uncovered, 0) << "chest " << level;
        // Gold coins where the shut chest has its lid.
        int x = shut.w / 3, y = shut.h * 40 / 100;
        EXPECT_GT(open.R(x, y), open.B(x, y) + 0.3f) << "chest " << level;
        // The padlock hangs below the latch, gold on the locked chest only.
        int lx = shut.w / 2 - shut.w / 12, ly = shut.h * 74 / 100;
        // High red with low blue is the test for gold here. Grey or silver fails it because its
        // blue is as high as its red.
        auto gold = [](const Pixels& p, int x, int y) { return p.R(x, y) > 0.7f && p.B(x, y) < 0.35f; };
        EXPECT_TRUE(gold(locked, lx, ly)) << "chest " << level;
        EXPECT_FALSE(gold(shut, lx, ly)) << "chest " << level;
        // Dull: its body has less colour than the shut chest's.
        auto chroma = [](const Pixels& p, int x, int y) {
            // The spread between the strongest and the weakest channel: any grey gives 0, and a
            // brown of 0.6, 0.4, 0.2 gives 0.4.
            return std::max({p.R(x, y), p.G(x, y), p.B(x, y)}) - std::min({p.R(x, y), p.G(x, y), p.B(x, y)});
        };
        int bx = shut.w * 30 / 100, by = shut.h * 72 / 100;
        // The two chests are compared with each other and not with a fixed figure, so a new
        // palette passes as long as the locked chest stays the duller one at this point of the
        // body.
        EXPECT_LT(chroma(locked, bx, by), chroma(shut, bx, by)) << "chest " << level;
    }
}

// A picture the generator draws is a shape, not the kit's filled square: at twice its units, with
// its corners clear.
void ExpectDrawnShape(const Pixels& p, int unitsW, int unitsH, const std::string& what) {
    ASSERT_EQ(p.w, 2 * unitsW) << what;
    ASSERT_EQ(p.h, 2 * unitsH) << what;
    for (auto [x, y] : {std::pair{0, 0}, {p.w - 1, 0}})
        EXPECT_LT(p.Alpha(x, y), 0.1f) << what << ": its corner at " << x << "," << y;
}

// Points on a picture in its units (the pictures are drawn at two pixels a unit).
struct At {
    // Only a reference is held, so the Pixels must outlive this view. That is why the tests decode
    // into a named variable before they wrap it.
    const Pixels& p;
    // The doubled position is cut to a whole pixel, so half units reach the odd rows: (24, 38.5)
    // reads pixel (48, 77). A position has to stay below the picture's size in units.
    float R(float x, float y) const { return p.R(int(x * 2), int(y * 2)); }
    float G(float x, float y) const { return p.G(int(x * 2), int(y * 2)); }
    float B(float x, float y) const { return p.B(int(x * 2), int(y * 2)); }
    float A(float x, float y) const { return p.Alpha(int(x * 2), int(y * 2)); }
    float Chroma(float x, float y) const {
        return std::max({R(x, y), G(x, y), B(x, y)}) - std::min({R(x, y), G(x, y), B(x, y)});
    }
};

TEST_F(GeneratedArtTest, TheChallengesCrownsHaveTheirPointsAndJewelsGoldAndSilver) {
    Pixels gold = Decode(Interface("icon_crown_gold")), plain = Decode(Interface("icon_crown_plain"));
    ExpectDrawnShape(gold, 48, 40, "icon_crown_gold");
    ExpectDrawnShape(plain, 48, 40, "icon_crown_plain");
    // Both crowns share one outline and the same jewels, so these points are checked on each. Only
    // the metal differs, and it is checked after the loop.
    for (const Pixels* p : {&gold, &plain}) {
        At c{*p};
        EXPECT_GT(c.A(24, 5), 0.9f) << "the middle point's ball";
        EXPECT_GT(c.A(4, 12), 0.9f) << "the outer point's ball";
        EXPECT_LT(c.A(10, 10), 0.1f) << "clear between the points";
        EXPECT_LT(c.A(24, 38.5f), 0.1f) << "clear under the band";
        EXPECT_GT(c.R(24, 31.5f), c.G(24, 31.5f) + 0.3f) << "the red jewel in the band's middle";
        EXPECT_GT(c.B(13, 31.5f), c.R(13, 31.5f) + 0.2f) << "a blue jewel beside it";
    }
    At g{gold}, s{plain};
    EXPECT_GT(g.R(10, 24), g.B(10, 24) + 0.4f) << "the gold crown is gold";
    // A small spread alone would also accept black or dark grey. Together with the next check, red
    // above 0.7, it puts the other two channels above 0.6, a light grey.
    EXPECT_LT(s.Chroma(10, 24), 0.1f) << "the other is silver";
    EXPECT_GT(s.R(10, 24), 0.7f);
}

TEST_F(GeneratedArtTest, TheReturningPlayersChestAndTheResignPageReadAsWhatTheyAre) {
    Pixels chest = Decode(Interface("icon_chest_coins"));
    ExpectDrawnShape(chest, 100, 90, "icon_chest_coins");
    At c{chest};
    EXPECT_GT(c.R(30, 76), c.B(30, 76) + 0.2f) << "a wooden body";
    // This and the next check belong together: strong red with little blue is gold, while white
    // would pass the first and fail the second.
    EXPECT_GT(c.R(46, 56), 0.8f) << "its gold latch";
    EXPECT_LT(c.B(46, 56), 0.4f);
    EXPECT_LT(c.A(50, 10), 0.1f) << "shut: nothing above the lid";

    Pixels page = Decode(Interface("icon_resign"));
    ExpectDrawnShape(page, 100, 100, "icon_resign");
    At r{page};
    EXPECT_GT(r.R(50, 30), r.G(50, 30) + 0.4f) << "the page's red head";
    EXPECT_GT(r.R(20, 86), 0.85f) << "the white page";
    // With red above 0.85 and a spread below 0.15, green and blue are above 0.7, so the page may
    // be slightly tinted but not coloured.
    EXPECT_LT(r.Chroma(20, 86), 0.15f);
    EXPECT_GT(r.R(36, 70), r.B(36, 70) + 0.3f) << "the coin";
    EXPECT_GT(r.G(84, 67), r.R(84, 67) + 0.25f) << "the arrow turning back";
    EXPECT_GT(r.G(57, 52), r.R(57, 52) + 0.25f) << "its head";
}

// The screens ask for these pictures by name: the challenge's crowns (calendar, banner, medal bar
// and success), the returning player's chests and the re-sign dialog's page.
TEST_F(GeneratedArtTest, TheChallengeTheReturningPlayerAndTheResignShowTheGeneratedPictures) {
    // Registration has to come before the templates are instantiated by name below. SetUp has
    // connected the art source by then, so pictures looked up during registration come from the
    // registry too.
    RegisterDailyChallengeTemplates();
    RegisterRetainBonusTemplates();
    RegisterDailySignTemplates();
    // A missing sprite counts as not generated, so it fails the expectation and is not
    // dereferenced.
    auto generated = [](const engine::SpritePtr& s) { return s && !s->GetTexture()->HasRGBA(); };
    EXPECT_EQ(engine::TextIcons::Find("icon"), UIKit::Art("icon_crown_gold")) << "the date banner's crown";
    EXPECT_TRUE(generated(engine::TextIcons::Find("icon")));

    using N = Kestrel::eUIClassName;
    engine::SceneObject* calendar =
        engine::Templates::Instantiate(UIMgr::TemplateNameOf(N::DailyChallengePanel));
    ASSERT_TRUE(calendar);
    auto* panel = calendar->GetComponent<DailyChallengePanel>();
    ASSERT_TRUE(panel);
    // The exact size is asserted first because the next lines index entries 1 and 2 directly.
    ASSERT_EQ(panel->m_spriteCalendarCrowns.size(), 3u);
    EXPECT_EQ(panel->m_spriteCalendarCrowns[1], UIKit::Art("icon_crown_plain")) << "a day won later";
    EXPECT_EQ(panel->m_spriteCalendarCrowns[2], UIKit::Art("icon_crown_gold")) << "a day won on its day";
    for (const auto& crown : panel->m_spriteCrowns)
        EXPECT_TRUE(generated(crown));
    engine::SceneObject::Destroy(calendar);

    engine::SceneObject* chest = engine::Templates::Instantiate("RetainBonusChest");
    ASSERT_TRUE(chest);
    engine::SceneObject* box = chest->FindChild("ImageBox");
    // The child is tested before its component is asked for, so a renamed ImageBox ends the test
    // with a failure and not a null access.
    ASSERT_TRUE(box && box->GetComponent<engine::Image>());
    EXPECT_EQ(box->GetComponent<engine::Image>()->sprite(), UIKit::Art("icon_chest_coins"));
    EXPECT_TRUE(generated(box->GetComponent<engine::Image>()->sprite()));
    engine::SceneObject::Destroy(chest);

    engine::SceneObject* resign = engine::Templates::Instantiate(UIMgr::TemplateNameOf(N::DailyResignDialog));
    ASSERT_TRUE(resign);
    auto* dialog = resign->GetComponent<DailyResignDialog>();
    ASSERT_TRUE(dialog && dialog->m_dayImage.Get());
    EXPECT_EQ(dialog->m_dayImage->sprite(), UIKit::Art("icon_resign"));
    EXPECT_TRUE(generated(dialog->m_dayImage->sprite()));
    engine::SceneObject::Destroy(resign);
}

// Where a piece of a card lies on the face, in the face art's pixels (168 wide).
struct Placed {
    // x and y are the top left corner and y runs downwards, as in the decoded pictures.
    float x = 0, y = 0, w = 0, h = 0;
};
// The local position is taken as the piece's middle, measured from the face's middle in world
// units with y upwards. With a face of 336 by 480, both sprites at 100 pixels a unit and a piece
// of 80 by 60 at scale 1 placed at (-1, 1.5), k is 2 and the result is x 14, y 30, w 40, h 30.
Placed PlacedOn(const engine::SpriteRenderer& piece, const engine::Sprite& face) {
    const float ppu = face.PixelsPerUnit(), k = face.Size().x / 168.f;
    engine::Vec3 scale = piece.Owner().LocalScale(), pos = piece.Owner().LocalPosition();
    engine::Vec2 size = piece.sprite()->Size();
    float w = size.x * scale.x * piece.sprite()->PixelsPerUnit() / ppu;
    float h = size.y * scale.y * piece.sprite()->PixelsPerUnit() / ppu;
    return {(pos.x * ppu - w / 2 + face.Size().x / 2) / k, (face.Size().y / 2 - pos.y * ppu - h / 2) / k,
            w / k, h / k};
}

TEST_F(GeneratedArtTest, TheIndexOfEveryFaceStaysClearOfThePictureBelowItAtBothSizes) {
    Card::RegisterTemplate();
    std::map<std::string, Pixels> decoded;
    // Each picture is decoded once per name and print size. The references handed out stay valid
    // while more are added, since a std::map does not move its entries; the loop below holds two
    // of them at once.
    auto pixelsOf = [&](const std::string& name, bool large) -> const Pixels& {
        auto key = name + (large ? "+L" : "");
        if (!decoded.count(key)) {
            int number = 0, suit = 0, grade = 0;
            // the registry's own answer for the piece the table asked for
            ArtRef ref;
            // The name is taken apart again to ask the registry: card_num_12_s1_g2 gives number
            // 12, suit 1, grade 2. Only a result of 3 means that the whole pattern matched,
            // otherwise the pattern for the big pictures is tried.
            if (std::sscanf(name.c_str(), "card_num_%d_s%d_g%d", &number, &suit, &grade) == 3)
                ref = art->GetCardNumberSprite(number, suit, grade, large);
            else if (std::sscanf(name.c_str(), "card_suit_big_%d_s%d_g%d", &number, &suit, &grade) == 3)
                ref = art->GetCardMainSuitSprite(number, suit, grade, large);
            decoded[key] = Decode(ref);
        }
        return decoded[key];
    };
    for (bool large : {false, true}) {
        // The print size is set both in the stored setting and in each card's info, so the two
        // agree whichever is consulted.
        PlayerStorageMgr::S()->isLargerTextCard(large);
        for (int grade = 1; grade <= ResMgr::kGradeCount; ++grade)
            for (int suit : {1, 2})
                for (int number : {10, 11, 12, 13}) {
                    engine::SceneObject* o = engine::Templates::Instantiate(Card::kTemplate);
                    ASSERT_TRUE(o);
                    auto* card = o->GetComponent<Card>();
                    auto info = std::make_shared<CardInfo>();
                    info->cardGrade = grade;
                    info->cardSuit = static_cast<ConstData::eCardSuit>(suit);
                    info->cardNum = number;
                    info->isLarge = large;
                    // The sprites and their places are read only after this call, once the card
                    // has its grade, suit, number and size.
                    card->SetInfo(info);
                    auto face = CardArt::Get(CardArt::FrontName(*info));
                    ASSERT_TRUE(face && card->numSR->sprite() && card->suitSR2->sprite());
                    const Pixels& index = pixelsOf(CardArt::NumberName(*info), large);
                    const Pixels& picture = pixelsOf(CardArt::SuitName(*info, true), large);
                    ASSERT_GT(index.w, 0);
                    ASSERT_GT(picture.w, 0);
                    Placed a = PlacedOn(*card->numSR.Get(), *face), b = PlacedOn(*card->suitSR2.Get(), *face);
                    int covered = 0;
                    // The loops walk only the rectangle the two pieces share. If the index spans y
                    // 8 to 48 and the picture starts at 44, rows 44 to 47 are visited; if they do
                    // not meet, the start is not below the end and covered stays 0.
                    for (int y = int(std::max(a.y, b.y)); y < int(std::min(a.y + a.h, b.y + b.h)); ++y)
                        for (int x = int(std::max(a.x, b.x)); x < int(std::min(a.x + a.w, b.x + b.w)); ++x) {
                            auto at = [&](const Pixels& p, const Placed& r) {
                                // The middle of a face pixel is mapped into the piece's own
                                // pixels: with r.x 14, r.w 40 and a picture 80 wide, x 20 gives
                                // (20.5 - 14) / 40 * 80 = 13. The shared rectangle was cut to
                                // whole pixels, so a sample can fall just outside the piece, and
                                // the clamp keeps it in range.
                                int u = std::clamp(int((x + 0.5f - r.x) / r.w * p.w), 0, p.w - 1);
                                int v = std::clamp(int((y + 0.5f - r.y) / r.h * p.h), 0, p.h - 1);
                                return p.Alpha(u, v);
                            };
                            // Only solid pixels of both pieces count, so their transparent margins
                            // may overlap freely.
                            if (at(index, a) > 0.5f && at(picture, b) > 0.5f) ++covered;
                        }
                    EXPECT_EQ(covered, 0) << "grade " << grade << ", " << number << " of suit " << suit
                                          << (large ? ", large print" : "");
                    engine::SceneObject::Destroy(o);
                }
    }
}

TEST_F(GeneratedArtTest, EveryCityHasALandmarkOfItsOwnAndItsCountrysFlag) {
    std::ifstream recipes(contenttest::SourceDir() + "/assets/art/cities.json");
    std::ifstream table(contenttest::SourceDir() + "/assets/bundles/city_datas/City.json");
    // Checked before parsing, because the JSON library throws on an empty or unreadable stream and
    // the failure would not say which step went wrong.
    ASSERT_TRUE(recipes && table);
    nlohmann::json looks = nlohmann::json::parse(recipes), cities = nlohmann::json::parse(table);
    std::map<std::string, nlohmann::json> byStem;
    std::set<std::string> landmarks;
    for (const auto& look : looks.at("cities")) {
        // A repeated templateName would replace the earlier recipe and leave the map one entry
        // short, which the size comparison with the journey's table then shows.
        byStem[look.at("templateName").get<std::string>()] = look;
        landmarks.insert(look.at("landmark").get<std::string>());
        EXPECT_TRUE(looks.at("flags").contains(look.at("country").get<std::string>()))
            << look.at("templateName");
    }
    // The set drops repeats: three cities with two landmarks between them give 2 against 3.
    EXPECT_EQ(landmarks.size(), byStem.size()) << "no two cities share a landmark";
    // Equal counts catch a recipe without a city, and the loop below catches a city without a
    // recipe.
    ASSERT_EQ(byStem.size(), cities.size());
    for (const auto& city : cities) {
        std::string stem = city.at("prefabName").get<std::string>();
        // This has to stop the test, since operator[] on the next line would add an empty entry
        // for an unknown stem.
        ASSERT_TRUE(byStem.count(stem)) << stem;
        EXPECT_EQ(byStem[stem].at("country"), city.at("country")) << stem;
    }
}

// Regular files under a folder, by their path within it.
std::map<std::string, fs::path> FilesUnder(const fs::path& root) {
    std::map<std::string, fs::path> out;
    // Keys are relative to the root, so the same picture has the same key in two different folders
    // and the two maps can be compared directly.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) out[fs::relative(entry.path(), root).string()] = entry.path();
    return out;
}

TEST_F(GeneratedArtTest, TheGeneratorDrawsTheSameBytesOnEveryRun) {
    const std::string generator = contenttest::BinaryDir() + "/tools/art_generator";
    ASSERT_TRUE(fs::exists(generator));
    contenttest::TempDir out;
    // The variables before the program apply to this one command and let SDL run without a display
    // or sound device. The paths are quoted for the shell because they may hold spaces, and errors
    // still appear, as only standard output is dropped.
    std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + generator + "' --out '" +
                          out.Path() + "/bundles' --recipes '" + contenttest::SourceDir() +
                          "/assets/art' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto fresh = FilesUnder(out.Path() + "/bundles");
    auto built = FilesUnder(contenttest::BinaryDir() + "/generated/bundles");
    // rfind with position 0 matches only at the start of the path: pz_sounds/a goes,
    // other/pz_sounds/a stays. Without this step each sound would be reported as not drawn again.
    std::erase_if(built,
                  [](const auto& f) { return f.first.rfind("pz_sounds/", 0) == 0; }); // the synthesiser's
    // Two empty folders would agree with each other, so a run that wrote nothing is caught here.
    ASSERT_FALSE(fresh.empty());
    // The names are compared in both directions, here for pictures the new run lacks and below for
    // pictures it adds.
    for (const auto& [name, path] : built)
        EXPECT_TRUE(fresh.count(name)) << name << " was not drawn again";
    for (const auto& [name, path] : fresh) {
        // Asserted before built[name] is read, which would otherwise add an empty path for an
        // unknown name.
        ASSERT_TRUE(built.count(name)) << name << " is new";
        EXPECT_EQ(contenttest::ReadFile(path.string()), contenttest::ReadFile(built[name].string())) << name;
    }
}

} // namespace
