// The art registry, the grade map of the resource-loader task and the card-face debug sheet,
// against the bundles the build made.
#include "ContentTestSupport.h"
#include "TestSupport.h"

#include "app/ArtRef.h"
#include "app/CardFaceSheetScene.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoConst.h"
#include "app/QoResourcesLoader.h"
#include "app/ResMgr.h"
#include "app/TaskResLoader.h"
#include "engine/Bundle.h"
#include "engine/Files.h"
#include "engine/SettingsStore.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"

#include <gtest/gtest.h>

#include "app/Boot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "table/CardArt.h"
#include "table/CardInfo.h"

#include <set>

namespace {

// Asks the ResMgr registry for card, sound, trophy and tool art and checks the answers against the
// bundles in the build's streaming-assets folder. SetUp points the file layer, the settings store
// and the table source at test data, and the tests then compare the asset names of the returned
// ArtRef values, read their bytes or turn them into sprites. The registry, the player storage, the
// grade map and the resource loader are singletons, so what one test changes would reach the next
// unless TearDown put it back. Later tests carry the same art on through Boot::ConnectArt into
// CardArt and the UI image.
class ArtRegistryTest : public testsupport::RuntimeTest {
protected:
    // Settings move to memory and the bundle folder is set before the first singleton below is
    // asked for, so keys that a test writes, such as keyCardGrade_13, go to the memory store.
    void SetUp() override {
        testsupport::RuntimeTest::SetUp();
        engine::SettingsStore::UseMemory();
        engine::Files::SetStreamingAssetsDir(contenttest::BinaryDir() + "/streaming-assets");
        // Table text is fetched by name from the kABDatas bundle when a table asks for it. The
        // hook is global, so TearDown takes it out again.
        DataManager::SetTableTextSource([](const std::string& name) {
            return QoResourcesLoader::GetInstance()->LoadText(QoConst::kABDatas, name);
        });
        // The same name reads without an argument and writes with one. The old value is kept and
        // the option switched off, because names such as g01_num_1 are expected only while it is
        // off.
        largerText = PlayerStorageMgr::S()->isLargerTextCard();
        PlayerStorageMgr::S()->isLargerTextCard(false);
        art = ResMgr::S();
    }
    // Also called by hand in the middle of one test, so it has to leave a state from which SetUp
    // can run again. The text option goes back before the runtime is reset.
    void TearDown() override {
        PlayerStorageMgr::S()->isLargerTextCard(largerText);
        DataManager::SetTableTextSource(nullptr);
        engine::Runtime::Reset();
        // The loader is a singleton and outlives the runtime reset, so it is cleared separately;
        // the next SetUp may serve a different folder.
        QoResourcesLoader::GetInstance()->Clear();
        engine::Files::SetStreamingAssetsDir("");
        testsupport::RuntimeTest::TearDown();
    }
    // Borrowed from the singleton and set in SetUp; the fixture doesn't own it.
    ResMgr* art = nullptr;
    bool largerText = false;
};

TEST_F(ArtRegistryTest, EveryTableEntryNamesArtThatTheBundlesHold) {
    // A copy, since the other tables are appended to it and the registry's own table must not
    // grow. Gathering the references first lets one loop at the end open them all.
    std::vector<ArtRef> all = art->m_spriteCardLargeNumber;
    for (auto* table : {&art->m_spriteCardfaceThumbnails, &art->m_spriteWinAnimationThumbnails,
                        &art->m_spriteMedalSmallIcon, &art->m_spriteGameRewardIcons,
                        &art->m_materialParticleSuits, &art->m_spriteGameTools})
        all.insert(all.end(), table->begin(), table->end());
    // Fixes the shape of the tables: 22 grades, each with 13 numbers and 4 suits in two sizes. A
    // short table would otherwise pass, as the loop below opens just what is listed.
    ASSERT_EQ(art->m_cardGradeInfos.size(), 22u);
    for (auto& g : art->m_cardGradeInfos) {
        EXPECT_EQ(g.spriteCardNormalNumber.size(), 13u);
        EXPECT_EQ(g.spriteCardNormalMainSuit.size(), 4u);
        EXPECT_EQ(g.spriteCardNormalThumbnailSuit.size(), 4u);
        all.push_back(g.spriteCardFrontBG);
        all.push_back(g.spriteUnlockedPreview);
        for (auto* t : {&g.spriteCardNormalNumber, &g.spriteCardNormalMainSuit,
                        &g.spriteCardNormalThumbnailSuit, &g.spriteCardRedHead, &g.spriteCardBlackHead})
            all.insert(all.end(), t->begin(), t->end());
        // A grade has court pictures exactly when the generator drew them.
        char name[32];
        // Two digits with a leading zero, so grade 3 gives g03_court_red_11. The red jack stands
        // for the whole set, and the comparison fails both ways: a picture without a table entry,
        // or an entry without a picture.
        std::snprintf(name, sizeof name, "g%02d_court_red_11", g.grade);
        EXPECT_EQ(ArtRef::Sprite(QoConst::kABCardFaces, name).Exists(), !g.spriteCardRedHead.empty())
            << g.grade;
    }
    for (auto& s : art->m_basicSounds)
        all.push_back(s.audioClip);
    for (auto& s : art->m_cardSounds)
        all.push_back(s.audioClip);
    for (auto& s : art->m_effectSounds)
        all.push_back(s.audioClip);
    all.push_back(art->spriteDefaultCardBack);
    all.push_back(art->spriteDefaultBackground);
    EXPECT_EQ(art->m_basicSounds.size(), 3u);
    EXPECT_EQ(art->m_cardSounds.size(), 5u);
    EXPECT_EQ(art->m_effectSounds.size(), 20u);
    EXPECT_EQ(art->m_templateWinAnimations.size(), 31u);
    // Existence alone would let a wrong file pass, so the first four bytes must fit the kind: RIFF
    // for a WAV sound, byte 0x89 and PNG for a picture. The assert stops the test before an empty
    // result is dereferenced.
    for (const ArtRef& ref : all) {
        auto bytes = ref.Bytes();
        ASSERT_TRUE(bytes) << ref.bundle << "/" << ref.asset;
        EXPECT_EQ(bytes->substr(0, 4), ref.kind == ArtRef::Kind::Audio ? "RIFF" : "\x89PNG") << ref.asset;
    }
    EXPECT_FALSE(art->GetGreyMaterial().Exists()); // a material, not a picture
}

TEST_F(ArtRegistryTest, CardArtByGradeSuitAndNumber) {
    // The arguments are number, suit, grade and the larger-text flag. In the next call number 5,
    // suit 3 and grade 7 give g07_small_3, so the number leaves no trace in a small suit's name.
    EXPECT_EQ(art->GetCardNumberSprite(1, 1, 1, false).asset, "g01_num_1");
    EXPECT_EQ(art->GetCardThumbnailSuitSprite(5, 3, 7, false).asset, "g07_small_3");
    EXPECT_EQ(art->GetCardFrontBGSprite(22).asset, "g22_bg");
    EXPECT_EQ(art->GetCardFrontUnlockedPreviewSprite(9).asset, "g09_preview");
    // Court pictures: black for the odd suits, red for the even ones; a grade without them shows
    // the large suit on J, Q and K.
    EXPECT_EQ(art->GetCardMainSuitSprite(13, 1, 1, false).asset, "g01_court_black_13");
    EXPECT_EQ(art->GetCardMainSuitSprite(11, 2, 1, false).asset, "g01_court_red_11");
    EXPECT_EQ(art->GetCardMainSuitSprite(12, 3, 9, false).asset, "g09_court_black_12");
    EXPECT_EQ(art->GetCardMainSuitSprite(11, 3, 3, false).asset, "g03_suit_3");
    // Grade 1 has court pictures, but a 10 is below the jack and still shows the plain large suit.
    EXPECT_EQ(art->GetCardMainSuitSprite(10, 4, 1, false).asset, "g01_suit_4");
    // The larger-numbers option serves the large glyphs for art grades up to 4 only; the argument
    // is not what decides.
    PlayerStorageMgr::S()->isLargerTextCard(true);
    // Grade 4 is the last one served here, and the large glyph's name carries no grade. Grade 5
    // keeps its own glyph even with the argument true.
    EXPECT_EQ(art->GetCardNumberSprite(10, 1, 4, false).asset, "large_num_10");
    EXPECT_EQ(art->GetCardNumberSprite(10, 1, 5, true).asset, "g05_num_10");
    PlayerStorageMgr::S()->isLargerTextCard(false);
    EXPECT_EQ(art->GetCardNumberSprite(10, 1, 4, true).asset, "g04_num_10");
    // The scale is 1.25 for true and 1 for false.
    EXPECT_FLOAT_EQ(ResMgr::GetSpriteScale(true).x, 1.25f);
    EXPECT_FLOAT_EQ(ResMgr::GetSpriteScale(false).y, 1.f);
}

TEST_F(ArtRegistryTest, IndexesFromStoredOrRemoteValuesNeverReadPastATable) {
    // Grades, numbers and suits outside their ranges give the first entry (grade 1).
    EXPECT_EQ(art->GetCardFrontBGSprite(0).asset, "g01_bg");
    EXPECT_EQ(art->GetCardFrontBGSprite(99).asset, "g01_bg");
    EXPECT_EQ(art->GetCardFrontBGSprite(-7).asset, "g01_bg");
    // Just the bad index falls back. Number 14 becomes 1 while grade 2 is kept, so the result is
    // g02_num_1 and not g01_num_1.
    EXPECT_EQ(art->GetCardNumberSprite(14, 1, 2, false).asset, "g02_num_1");
    EXPECT_EQ(art->GetCardNumberSprite(0, 1, 2, false).asset, "g02_num_1");
    EXPECT_EQ(art->GetCardThumbnailSuitSprite(1, 9, 2, false).asset, "g02_small_1");
    EXPECT_EQ(art->GetCardMainSuitSprite(1, -1, 2, false).asset, "g02_suit_1");
    // A grade map damaged in storage.
    TaskResLoader::S()->SetCardFrontUserGradeMap(6, 1000);
    // The lookup goes through the grade map first: grade 6 maps to 1000, which is outside the 22
    // grades, so the first entry is served.
    EXPECT_EQ(art->GetCardFrontBGSprite(6).asset, "g01_bg");
    // A stored -1 counts as no mapping rather than as a bad grade, so grade 6 shows its own art
    // again.
    TaskResLoader::S()->SetCardFrontUserGradeMap(6, -1);
    EXPECT_EQ(art->GetCardFrontBGSprite(6).asset, "g06_bg");
    // There are 31 win animations with indexes 0 to 30, so 31 is the first value past the end. The
    // particle suits' first entry is named with a 1, hence the different ending in the last check.
    for (int bad : {-1, 31, 1000}) {
        EXPECT_EQ(art->GetWinAnimationThumbnail(bad).asset, "winanim_thumb_0");
        EXPECT_EQ(art->GetCardFaceThumbnail(bad).asset, "cardface_thumb_0");
        EXPECT_EQ(art->GetMedalSmallSprite(bad).asset, "medal_small_0");
        EXPECT_EQ(art->GetParticleSuitMaterial(bad).asset, "particle_suit_1");
    }
    // The cast makes an enum value beyond the 20 effect sounds. It falls back to the first entry
    // instead of indexing past the table.
    EXPECT_EQ(art->GetEffectSound(static_cast<EffectSound>(77)).asset, "effect_AddCoin");
    EXPECT_EQ(art->GetEffectSound(EffectSound::GetMedal).asset, "effect_GetMedal");
    EXPECT_EQ(art->GetCardSound(CardSound::WinAnimation).asset, "card_WinAnimation");
    EXPECT_EQ(art->GetBasicSound(BasicSound::CloseDialog).asset, "basic_CloseDialog");
}

// The steps share one settings store and their order matters: both calls that must write nothing
// come before the one that swaps, because afterwards the map would no longer read -1.
TEST_F(ArtRegistryTest, GradeMapOfTheResourceLoaderTask) {
    auto* task = TaskResLoader::S();
    for (int g = 1; g <= 22; ++g)
        EXPECT_EQ(task->GetCardFrontResGradeOfUserGrade(g), g);
    // Newer data, or no card above grade 1: nothing is written.
    PlayerPrefsMgr::SetInt("keyCardGrade_13", 2);
    // The stored 2 meets the card condition, so the version alone has to stop the upgrade. The
    // second try turns this round, with a fitting version and a card of grade 1.
    task->OnVersionUpgrade("1.0.4");
    EXPECT_EQ(task->GetCardFrontUserGradeMap(2), -1);
    PlayerPrefsMgr::SetInt("keyCardGrade_13", 1);
    task->OnVersionUpgrade("1.0.3");
    EXPECT_EQ(task->GetCardFrontUserGradeMap(2), -1);
    // Data from 1.0.3 with a grade-2 card: grades 2 and 3 swap their art.
    PlayerPrefsMgr::SetInt("keyCardGrade_13", 2);
    task->OnVersionUpgrade("1.0.3");
    EXPECT_EQ(task->GetCardFrontResGradeOfUserGrade(2), 3);
    EXPECT_EQ(task->GetCardFrontResGradeOfUserGrade(3), 2);
    EXPECT_EQ(task->GetCardFrontResGradeOfUserGrade(4), 4);
    // Read straight from the store to pin the key, which ends in the user grade and holds the art
    // grade. Changing the key would orphan maps already saved.
    EXPECT_EQ(engine::SettingsStore::Get().GetInt("Task_18_CardFrontUserGrade_2", 0), 3);
    // Shows the registry following the map: the player's grade 2 now draws the art of grade 3.
    EXPECT_EQ(art->GetCardFrontBGSprite(2).asset, "g03_bg");
    // The key must also appear in the backup text, or a restored player would lose the swap.
    EXPECT_NE(PlayerPrefsMgr::Backup().find("Task_18_CardFrontUserGrade_2"), std::string::npos);
}

TEST_F(ArtRegistryTest, TrophiesAndBonusBoxesFromTheirBundles) {
    // Levels 1, 7, 13 and 19 are six apart and step through stars 1 to 4, and level 30 is back at
    // star 1. Levels 49, 97 and 145 are 48 apart and raise the second number. Zero and negative
    // levels count as the lowest.
    const std::pair<int, const char*> icons[] = {
        {1, "Trophy_star_1_1"}, {30, "Trophy_star_1_1"}, {7, "Trophy_star_2"},    {13, "Trophy_star_3"},
        {19, "Trophy_star_4"},  {49, "Trophy_star_1_2"}, {97, "Trophy_star_1_3"}, {145, "Trophy_star_1_4"},
        {0, "Trophy_star_1_1"}, {-40, "Trophy_star_1_1"}};
    for (auto& [level, name] : icons)
        EXPECT_EQ(ResMgr::TrophyIconName(level), name) << level;
    // A base lasts 24 levels, so 34 bases end at 34 * 24 = 816. Level 817 goes on with base 2, not
    // base 1, and base 1 comes up at 68 * 24 = 1632.
    const std::pair<int, int> bases[] = {{1, 1}, {24, 1}, {25, 2}, {816, 34}, {817, 2}, {68 * 24, 1}};
    for (auto& [level, base] : bases)
        EXPECT_EQ(ResMgr::TrophyBaseName(level), "Trophy_Base_" + std::to_string(base)) << level;
    // Every level's art is in the bundle.
    for (int level = 1; level <= 2000; level += 7) {
        // Steps of 7 put at least three samples into each full band of 24 levels, so no base in
        // the range is skipped.
        EXPECT_TRUE(art->GetTrophyIconByLevel(level)) << level;
        EXPECT_TRUE(art->GetTrophyBaseByLevel(level)) << level;
    }
    EXPECT_TRUE(art->GetBonusBoxSprite("dailytask_box_open_3"));
    EXPECT_FALSE(art->GetBonusBoxSprite("dailytask_box_9"));
    EXPECT_EQ(ResMgr::GetBonusBoxTemplate("DailyBonusChest"), "DailyBonusChest");
    EXPECT_EQ(ResMgr::GetBonusBoxTemplate("dailytask_box_1"), ""); // a sprite, no template
}

TEST_F(ArtRegistryTest, ToolIconsFollowTheItemTable) {
    // The item table is filled through the text source from SetUp before the icons are looked up.
    DataManager::S()->InitData();
    EXPECT_EQ(art->GetItemIconSprite(ConstData::eItemID::Magic).asset, "tool_magic");
    EXPECT_EQ(art->GetItemIconSprite(ConstData::eItemID::Unlock).asset, "tool_unlock");
    EXPECT_EQ(art->GetItemIconSprite(ConstData::eItemID::Shuffle).asset, "tool_shuffle");
    // The None item has no tool of its own and gets the magic icon rather than an empty reference.
    EXPECT_EQ(art->GetItemIconSprite(ConstData::eItemID::None).asset, "tool_magic");
    EXPECT_EQ(art->GetCoinIcon().asset, "icon_coin");
    EXPECT_EQ(art->GetExpIcon().asset, "icon_exp");
}

// The choice has three stages: a forced index wins and is used up, then one of the selected
// animations is drawn, and with none selected index 0 is returned.
TEST_F(ArtRegistryTest, WinAnimationChoice) {
    auto* storage = PlayerStorageMgr::S();
    storage->forcedWinAnimation(-1);
    EXPECT_EQ(art->GetWinAnimationIndex(), 0); // nothing selected
    storage->forcedWinAnimation(12);
    EXPECT_EQ(art->GetWinAnimationIndex(), 12);
    EXPECT_EQ(storage->forcedWinAnimation(), -1); // used once
    EXPECT_EQ(art->GetWinAnimationIndex(), 0);

    // The number at the end of the key is the animation's index, so 3 and 7 are the candidates.
    PlayerPrefsMgr::SetInt("keyAnimSelect_3", 1);
    PlayerPrefsMgr::SetInt("keyAnimSelect_7", 1);
    PlayerPrefsMgr::SetInt("keyAnimSelect_9", 2); // only 1 selects
    // A fixed seed makes the draws repeatable, and 60 of them are enough for both candidates to
    // turn up.
    Utils::SeedRandom(5);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i)
        seen.insert(art->GetWinAnimationIndex());
    EXPECT_EQ(seen, (std::set<int>{3, 7}));
    storage->forcedWinAnimation(55); // out of range: the selection decides
    int drawn = art->GetWinAnimationIndex();
    EXPECT_TRUE(drawn == 3 || drawn == 7);
    // The rejected 55 is used up like a good value, so it can't come back at the next win.
    EXPECT_EQ(storage->forcedWinAnimation(), -1);
    // 30 is the last valid index. GetWinAnimation makes the same choice and puts it into the
    // template's name.
    storage->forcedWinAnimation(30);
    EXPECT_EQ(art->GetWinAnimation(), "WinAnimation_30");
}

TEST_F(ArtRegistryTest, TheCardFaceDebugSheetShowsEveryGrade) {
    // The scene is looked up by name, so it has to be registered before it is loaded.
    CardFaceSheetScene::Register();
    ASSERT_TRUE(World().LoadScene(CardFaceSheetScene::kSceneName));
    Frame();
    auto* sheet = World().Find("CardFaceSheet");
    ASSERT_TRUE(sheet);
    auto views = sheet->GetComponentsInChildren<CardFaceView>();
    // 110 cards are five for each of the 22 grades. The set of grades at the end shows that no
    // grade is left out.
    ASSERT_EQ(views.size(), 110u);
    // Brings the layout up to date, since the corners read below come from it.
    engine::Canvas::ForceUpdateCanvases();
    std::set<int> grades;
    for (auto* v : views) {
        grades.insert(v->grade);
        for (auto* piece : {&v->background, &v->numberGlyph, &v->smallSuit, &v->mainSuit})
            EXPECT_TRUE(piece->art.Exists()) << piece->art.asset;
        // Every card lies inside the canvas.
        auto card = v->Owner().GetComponent<engine::RectTransform>()->GetWorldCorners();
        auto whole = World().Find("Canvas")->GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Corner 0 holds the lowest x and y and corner 2 the highest. The small margin absorbs
        // float rounding for cards that touch the edge.
        EXPECT_GE(card[0].x, whole[0].x - 1e-3);
        EXPECT_GE(card[0].y, whole[0].y - 1e-3);
        EXPECT_LE(card[2].x, whole[2].x + 1e-3);
        EXPECT_LE(card[2].y, whole[2].y + 1e-3);
    }
    EXPECT_EQ(grades.size(), 22u);
}

} // namespace

TEST_F(ArtRegistryTest, ServedArtBecomesSpritesThatShareTheirSheet) {
    auto face = art->GetCardFrontBGSprite(1).MakeSprite();
    ASSERT_TRUE(face);
    EXPECT_GT(face->Size().x, 0);
    EXPECT_GT(face->Size().y, face->Size().x) << "a card face is taller than wide";
    auto seven = art->GetCardNumberSprite(7, 2, 1, false).MakeSprite();
    auto eight = art->GetCardNumberSprite(8, 2, 1, false).MakeSprite();
    ASSERT_TRUE(seven && eight);
    // Rect is present when the glyph is cut from a sheet. Glyphs packed as separate images have no
    // texture to share, so the check is left out for them.
    if (art->GetCardNumberSprite(7, 2, 1, false).Rect()) {
        EXPECT_EQ(seven->GetTexture(), eight->GetTexture()) << "sprites of one sheet share one texture";
    }
    EXPECT_FALSE(art->GetCoinIcon().MakeSprite() == nullptr);
}

TEST_F(ArtRegistryTest, TheTableAndTheSoundsDrawOnTheRegistry) {
    Boot::ConnectArt();
    // A queen at grade 3, a grade without court pictures, so the suit names also take the way that
    // falls back to the large suit.
    CardInfo info;
    info.cardNum = 12;
    info.cardSuit = ConstData::eCardSuit::Heart;
    info.cardGrade = 3;
    // The last element is spelled as a std::string because a braced list needs one common element
    // type.
    for (const std::string& name :
         {CardArt::FrontName(info), CardArt::NumberName(info), CardArt::SuitName(info, true),
          CardArt::SuitName(info, false), std::string("card_back_0")}) {
        auto sprite = CardArt::Get(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_FALSE(sprite->GetTexture()->HasRGBA())
            << name << " should be generated art, not a placeholder";
    }
}

TEST_F(ArtRegistryTest, ANewStartReadsTheCardArtAnEarlierStartMissed) {
    // An empty folder plays the part of a start without bundles. It replaces the folder that SetUp
    // chose.
    contenttest::TempDir empty;
    engine::Files::SetStreamingAssetsDir(empty.Path());
    Boot::ConnectArt();
    auto missing = CardArt::Get("card_front_g2");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->GetTexture()->HasRGBA()) << "without the bundles the placeholder stands in";
    // The next start, with the bundles there.
    TearDown();
    // Points the file layer back at the built bundles. The framework's own TearDown at the end
    // then pairs with this second SetUp.
    SetUp();
    Boot::ConnectArt();
    // The same name as before, so a placeholder kept from the first start would show up here.
    auto face = CardArt::Get("card_front_g2");
    ASSERT_TRUE(face);
    EXPECT_FALSE(face->GetTexture()->HasRGBA()) << "the generated face, not the placeholder";
}

TEST_F(ArtRegistryTest, InterfaceSpritesAreMadeAtTwiceTheirUnitsAndDrawAtTheirUnits) {
    auto button = ArtRef::Sprite(QoConst::kABInterface, "button_blue").MakeSprite();
    ASSERT_TRUE(button);
    // Twice the reference density of 100, so 240 pixels are 240 * 100 / 200 = 120 units.
    EXPECT_EQ(button->PixelsPerUnit(), 200.f);
    EXPECT_EQ(button->Size().x, 240.f) << "120 units at two pixels each";
    // The coin and the tools were drawn at twice their shown size already.
    auto coin = art->GetCoinIcon().MakeSprite();
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->PixelsPerUnit(), 100.f);

    auto* object = engine::SceneObject::Create("Button");
    auto* rt = object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    image->sprite(button);
    image->SetNativeSize();
    // The native size is in units: had the density been ignored, the width would be 240.
    EXPECT_EQ(rt->Size().x, 120.f);
    EXPECT_EQ(rt->Size().y, 64.f);

    // Sliced: the corners keep their size in units (24 of them), whatever the rectangle.
    image->type(engine::Image::Type::Sliced);
    // Wider than the native 120 units, so the middle has to stretch while the corners must not.
    rt->sizeDelta({300, 64});
    engine::GraphicOutput out;
    image->Populate(out);
    ASSERT_FALSE(out.meshes.empty());
    // The first pass finds the left edge and the second the next column of vertices; their
    // distance is the width of the left corner. Vertices within 0.01 of the edge count as the same
    // column. At this density 24 units are 48 pixels.
    float minX = 1e9f, second = 1e9f;
    for (const auto& v : out.meshes[0].vertices)
        minX = std::min(minX, v.position.x);
    for (const auto& v : out.meshes[0].vertices)
        if (v.position.x > minX + 0.01f) second = std::min(second, v.position.x);
    EXPECT_NEAR(second - minX, 24.f, 0.01f);
}
