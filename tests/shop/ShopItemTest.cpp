// Cosmetic items: statuses and their storage, the lists of the data store, rewards, the bag bonus
// and the shop's red dot.
#include "../app/PlayerTestSupport.h"

#include "shop/ShopItemBackground.h"
#include "shop/ShopItemCardBack.h"
#include "shop/ShopItemCardFace.h"
#include "shop/ShopItemWinAnimation.h"

#include <gmock/gmock.h>

#include <set>

using namespace playertest;
using Status = ShopItem::ItemStatus;
using Type = ShopItem::ItemType;
using Msg = Kestrel::eUICommonMessage;
using Fn = ConstData::eFunctions;

namespace {

// Preferences written before Enter() are the saved state that the item lists are built from, so
// tests seed first and enter second. Enter() returns the DataManager that the rest of the test
// works on.
class ShopTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The hook reads cities at the time of each call, so a test can change the count after
        // SetUp. With 4 cities the background and card back lists hold 5 items: index 0 is built
        // in and index n belongs to the nth city.
        PlayerServiceHooks::Get().cityCount = [this] { return cities; };
    }
    // Statuses of a list as read now.
    static std::vector<Status> Statuses(const DataManager::ShopItemList& list) {
        std::vector<Status> out;
        for (auto& item : list)
            out.push_back(item->status());
        return out;
    }
    // Reads the raw number in the store, which can differ from item->status(): a win animation can
    // read NewAvailable while Locked is what is stored. A missing key gives -1.
    int StoredStatus(const std::string& key) { return Store().GetInt(key, -1); }
    int cities = 4;
};

} // namespace

TEST_F(ShopTest, FreshInstallation) {
    DataManager& data = Enter();
    EXPECT_THAT(Statuses(data.GetAllShopBackgrounds()),
                testing::ElementsAre(Status::Selected, Status::Locked, Status::Locked, Status::Locked,
                                     Status::Locked));
    EXPECT_EQ(data.GetAllShopCardBacks().size(), 5u) << "one per city and the built-in one";
    EXPECT_EQ(data.GetSelectedShopCardBack()->index, 0);
    EXPECT_FALSE(Store().HasKey("ShopItem_Background_0")) << "a default is cached, not stored";

    const auto& animations = data.GetAllShopWinAnimations();
    ASSERT_EQ(animations.size(), 31u);
    EXPECT_EQ(animations[0]->status(), Status::Selected) << "the free animation";
    EXPECT_EQ(animations[1]->status(), Status::Locked) << "no coins yet";
    // From index 6 the three prices checked here rise by 100 per index: index 30 costs 1000 + 24 *
    // 100 = 3400.
    EXPECT_EQ(animations[6]->price(), 1000);
    EXPECT_EQ(animations[7]->price(), 1100);
    EXPECT_EQ(animations[30]->price(), 3400);

    const auto& faces = data.GetAllShopCardFaces();
    ASSERT_EQ(faces.size(), 22u);
    // Index 0 is grade 1. It reads Normal rather than Selected, so a fresh player has no selected
    // face and the current grade falls back to 1.
    EXPECT_EQ(faces[0]->status(), Status::Normal);
    // Unlike backgrounds, the locked faces are written to the store. The loop starts at 1 because
    // grade 1 never gets a key.
    for (int i = 1; i < 22; ++i)
        EXPECT_EQ(StoredStatus("ShopItem_CardFace_" + std::to_string(i)), static_cast<int>(Status::Locked))
            << i;
    EXPECT_FALSE(Store().HasKey("ShopItem_CardFace_0"));
    EXPECT_EQ(data.GetSelectedShopCardFace(), nullptr);
    EXPECT_EQ(data.GetCurrentCardGroupGrade(), 1);
}

TEST_F(ShopTest, StatusKeysNameTheKindAndIndex) {
    // The item is made without entering the data store: kind and index are enough to form its key.
    ShopItemCardBack back;
    back.index = 2;
    EXPECT_EQ(back.StatusKey(), "ShopItem_CardBack_2");
    back.status(Status::Normal);
    // The literal 1 pins the number saved for Normal. Renumbering the enum would change the
    // meaning of statuses already stored.
    EXPECT_EQ(StoredStatus("ShopItem_CardBack_2"), 1);
    auto snapshot = nlohmann::json::parse(PlayerPrefsMgr::Backup());
    EXPECT_TRUE(snapshot.contains("ShopItem_CardBack_2")) << "statuses join the backup snapshot";
}

TEST_F(ShopTest, AWinAnimationReadsNewAvailableOnlyWhileTheCoinsReachItsPrice) {
    DataManager& data = Enter();
    auto item = data.GetAllShopWinAnimations()[4];
    // The coin steps below rely on this price: 199 is one short, and one more reaches exactly 200,
    // which already counts as enough.
    ASSERT_EQ(item->price(), 200);
    data.AddCoin(199, false);
    EXPECT_EQ(item->status(), Status::Locked);
    data.AddCoin(1, false);
    EXPECT_EQ(item->status(), Status::NewAvailable);
    EXPECT_FALSE(Store().HasKey("ShopItem_WinAnimation_4")) << "the coin-dependent reading is never stored";
    data.AddCoin(-1, false);
    EXPECT_EQ(item->status(), Status::Locked);

    // The balance is 199 again. NewAvailable is derived from the coins, so writing it stores
    // Locked instead.
    item->status(Status::NewAvailable);
    EXPECT_EQ(StoredStatus("ShopItem_WinAnimation_4"), static_cast<int>(Status::Locked));
    item->status(Status::Selected);
    EXPECT_EQ(item->status(), Status::Selected);
    auto selected = data.GetSelectedShopWinAnimations();
    ASSERT_TRUE(selected.has_value());
    // The two are animation 0, selected by default, and animation 4. Selecting one leaves the
    // other selected, unlike backgrounds and card backs.
    EXPECT_EQ(selected->size(), 2u) << "several win animations may be in use";
}

TEST_F(ShopTest, NoSelectedWinAnimationIsNoneNotAnEmptyList) {
    // Animation 0 would be Selected by default, so it takes an explicit Normal to leave none
    // selected.
    PlayerPrefsMgr::SetInt("ShopItem_WinAnimation_0", static_cast<int>(Status::Normal));
    DataManager& data = Enter();
    EXPECT_FALSE(data.GetSelectedShopWinAnimations().has_value());
}

TEST_F(ShopTest, CardFaceGradeOneAndNewAvailableWritesChangeNothing) {
    DataManager& data = Enter();
    auto gradeOne = data.GetAllShopCardFaces()[0];
    gradeOne->status(Status::Selected);
    EXPECT_EQ(gradeOne->status(), Status::Normal);
    EXPECT_FALSE(Store().HasKey("ShopItem_CardFace_0"));
    // Index 4 is grade 5. Faces refuse NewAvailable as a written status, and both the reading and
    // the store stay Locked.
    auto gradeFive = data.GetAllShopCardFaces()[4];
    gradeFive->status(Status::NewAvailable);
    EXPECT_EQ(gradeFive->status(), Status::Locked);
    EXPECT_EQ(StoredStatus("ShopItem_CardFace_4"), static_cast<int>(Status::Locked));
}

TEST_F(ShopTest, OnlyTheFirstSelectedItemKeepsItsSelection) {
    // Background 0 has no key and defaults to Selected, so this makes two selected backgrounds.
    // The lower index wins and 3 is written back as Normal, which keeps it owned.
    PlayerPrefsMgr::SetInt("ShopItem_Background_3", static_cast<int>(Status::Selected));
    PlayerPrefsMgr::SetInt("ShopItem_CardFace_2", static_cast<int>(Status::Selected));
    // Here both selections are stored ones: index 2 comes first and stays, index 5 drops to
    // Normal.
    PlayerPrefsMgr::SetInt("ShopItem_CardFace_5", static_cast<int>(Status::Selected));
    DataManager& data = Enter();
    data.GetAllShopBackgrounds();
    EXPECT_EQ(StoredStatus("ShopItem_Background_3"), static_cast<int>(Status::Normal));
    EXPECT_EQ(data.GetSelectedShopBackground()->index, 0);
    data.GetAllShopCardFaces();
    EXPECT_EQ(StoredStatus("ShopItem_CardFace_5"), static_cast<int>(Status::Normal));
    EXPECT_EQ(data.GetSelectedShopCardFace()->index, 2);
}

TEST_F(ShopTest, StoredStatusesThatAreNoStatusFallBackToTheDefault) {
    PlayerPrefsMgr::SetInt("ShopItem_Background_0", 9);
    PlayerPrefsMgr::SetInt("ShopItem_CardBack_2", -7);
    PlayerPrefsMgr::SetInt("ShopItem_WinAnimation_0", 12);
    PlayerPrefsMgr::SetInt("ShopItem_CardFace_3", 4);
    // The capture has to exist before the lists are read, or the errors about the bad numbers
    // would be missed. There are four bad keys, and the check is for at least four errors because
    // one key may be reported more than once.
    testsupport::LogCapture log;
    DataManager& data = Enter();
    EXPECT_EQ(data.GetAllShopBackgrounds()[0]->status(), Status::Selected);
    EXPECT_EQ(data.GetAllShopCardBacks()[2]->status(), Status::Locked);
    EXPECT_EQ(data.GetAllShopWinAnimations()[0]->status(), Status::Selected);
    EXPECT_EQ(data.GetAllShopCardFaces()[3]->status(), Status::Locked) << "recomputed: no card owns grade 4";
    // The recomputed status also replaces the bad number in the store.
    EXPECT_EQ(StoredStatus("ShopItem_CardFace_3"), static_cast<int>(Status::Locked));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 4u);
}

TEST_F(ShopTest, ListsAreKeptUntilTheNextEntryAndFollowTheCityList) {
    DataManager& data = Enter();
    auto first = data.GetAllShopBackgrounds()[1];
    // This compares the item pointers, so it proves that the same object is handed out, not merely
    // an equal one.
    EXPECT_EQ(data.GetAllShopBackgrounds()[1], first) << "kept";
    cities = 6;
    // The count is still 4 + 1 although the hook now answers 6. Only the next Enter() rebuilds the
    // list, giving 6 + 1 = 7.
    EXPECT_EQ(data.GetAllShopBackgrounds().size(), 5u);
    Enter();
    EXPECT_EQ(data.GetAllShopBackgrounds().size(), 7u) << "rebuilt from the city list of the moment";
    EXPECT_NE(data.GetAllShopBackgrounds()[1], first);
}

TEST_F(ShopTest, UnlockingACardBackForUseSwitchesTheSelectionAndTellsEveryone) {
    std::vector<std::string> events;
    PlayerServiceHooks::Get().sendThemeChange = [&](const std::string& type, const std::string& change,
                                                    const std::string& id, int cost) {
        events.push_back(type + "/" + change + "/" + id + "/" + std::to_string(cost));
    };
    DataManager& data = Enter();
    // Created after Enter(), so messages sent while entering do not enter the counts.
    BusRecorder bus(Kestrel::ePropertyMessage::ChangeCardBack, Kestrel::ePropertyMessage::ChangeTheme,
                    Msg::RefreshBagNew);
    auto backs = data.GetAllShopCardBacks();
    // The first flag asks for the RefreshBagNew notice and the second puts the item in use at
    // once. Using it moves the old selection to Normal, so one card back stays selected.
    data.UnlockShopItem(backs[2], true, true);
    EXPECT_EQ(backs[0]->status(), Status::Normal);
    EXPECT_EQ(backs[2]->status(), Status::Selected);
    EXPECT_EQ(data.GetSelectedShopCardBack(), backs[2]);
    EXPECT_THAT(events, testing::ElementsAre("cardback/unlock/2/0"));
    EXPECT_EQ(bus.Count(Kestrel::ePropertyMessage::ChangeCardBack), 1);
    EXPECT_EQ(bus.Count(Msg::RefreshBagNew), 1);

    auto backgrounds = data.GetAllShopBackgrounds();
    // Without use the item waits as NewAvailable, and this is what makes the bag report something
    // new.
    data.UnlockShopItem(backgrounds[3], false, false);
    EXPECT_EQ(backgrounds[3]->status(), Status::NewAvailable);
    EXPECT_TRUE(data.GetBagHasNew());
    EXPECT_EQ(bus.Count(Msg::RefreshBagNew), 1) << "no notice asked";
    // Unlocking the waiting item again, now for use, selects it, sends ChangeTheme and clears the
    // bag's new mark.
    data.UnlockShopItem(backgrounds[3], false, true);
    EXPECT_EQ(bus.Count(Kestrel::ePropertyMessage::ChangeTheme), 1);
    EXPECT_EQ(events.back(), "bg/unlock/3/0");
    EXPECT_FALSE(data.GetBagHasNew());
    data.UnlockShopItem(nullptr, true, true); // logged, nothing else
}

TEST_F(ShopTest, UnselectAllShopItemsTouchesOnlyBackgroundsAndCardBacks) {
    DataManager& data = Enter();
    // These two calls must leave their kinds alone: animation 0 is still Selected afterwards.
    data.UnselectAllShopItems(Type::WinAnimation);
    data.UnselectAllShopItems(Type::CardFace);
    EXPECT_EQ(data.GetAllShopWinAnimations()[0]->status(), Status::Selected);
    data.UnselectAllShopItems(Type::Background);
    EXPECT_EQ(data.GetSelectedShopBackground(), nullptr);
    // Normal has to be stored here, because without a key background 0 would read its default,
    // Selected, again.
    EXPECT_EQ(StoredStatus("ShopItem_Background_0"), static_cast<int>(Status::Normal));
}

TEST_F(ShopTest, TheFirstBagBonusIsABackgroundWhateverIsDrawn) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        // Each round needs a clean store: the previous one cleared the first-bonus flag and took
        // background 1 out of the locked items.
        PlayerPrefsMgr::DeleteAllData();
        Utils::SeedRandom(seed);
        DataManager& data = Enter();
        auto item = data.GeneratorNewBagItemBonus();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->itemType, Type::Background) << "seed " << seed;
        EXPECT_EQ(item->index, 1) << "the lowest locked one";
        EXPECT_EQ(item->status(), Status::NewAvailable);
        EXPECT_FALSE(Storage().firstGeneratorBagItem());
    }
}

TEST_F(ShopTest, TheFirstBagBonusTakesACardBackWhenNoBackgroundIsLocked) {
    // Index 0 is the selected default and 1 to 4 become owned, so no background is locked while
    // the card backs still are.
    for (int i = 1; i <= cities; ++i)
        PlayerPrefsMgr::SetInt("ShopItem_Background_" + std::to_string(i), static_cast<int>(Status::Normal));
    DataManager& data = Enter();
    BusRecorder bus(Msg::RefreshBagNew);
    auto item = data.GeneratorNewBagItemBonus();
    ASSERT_TRUE(item) << "a locked card back is still there to give";
    EXPECT_EQ(item->itemType, Type::CardBack);
    EXPECT_EQ(item->index, 1);
    EXPECT_EQ(bus.Count(Msg::RefreshBagNew), 1);
}

TEST_F(ShopTest, BagBonusesRunOutWithTheLockedItems) {
    // One city leaves one locked background and one locked card back. Two bonuses use up both
    // kinds, and the third call has nothing to give and returns null.
    cities = 1;
    DataManager& data = Enter();
    auto a = data.GeneratorNewBagItemBonus();
    auto b = data.GeneratorNewBagItemBonus();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->itemType, b->itemType);
    EXPECT_EQ(data.GeneratorNewBagItemBonus(), nullptr);
}

TEST_F(ShopTest, ShopRedDotFollowsTheFeatureGates) {
    // The hook holds this set by reference, so each assignment below changes the gates at once
    // without entering again.
    std::set<Fn> locked;
    PlayerServiceHooks::Get().isLockFunction = [&](Fn id) { return locked.count(id) > 0; };
    DataManager& data = Enter();
    EXPECT_FALSE(data.GetShopHasNew());
    data.AddCoin(20, false); // affords a card (20) and win animation 1 (10)
    EXPECT_TRUE(data.GetShopCardFacesHasNew());
    EXPECT_TRUE(data.GetShopHasNew());

    locked = {Fn::BuyAnimation};
    EXPECT_TRUE(data.GetShopHasNew()) << "the card still counts";
    locked = {Fn::BuyCardFace};
    EXPECT_TRUE(data.GetShopHasNew()) << "animation 1 costs 10";
    locked = {Fn::BuyCardFace, Fn::BuyAnimation};
    EXPECT_FALSE(data.GetShopHasNew());
    locked = {Fn::Shop};
    EXPECT_FALSE(data.GetShopHasNew()) << "a locked shop shows no dot at all";
    // 20 - 15 leaves 5, below both 10 and 20. The gates are opened again afterwards, so the
    // missing dot is due to the coins alone.
    data.AddCoin(-15, false); // 5 coins: nothing affordable
    locked = {};
    EXPECT_FALSE(data.GetShopHasNew());
}

TEST_F(ShopTest, ThumbnailsComeFromTheArtAtEveryReadAndBadArtGradesFallBack) {
    auto& art = ShopItemArt::Get();
    std::vector<int> cityPreviews, faceArt;
    // The art hooks only record what they are asked for; returning null is enough for these
    // checks.
    art.cityBackgroundPreview = [&](int city) {
        cityPreviews.push_back(city);
        return nullptr;
    };
    // Grade g is drawn with the art of grade g + 1, except grade 3, which gets 99. Recorded art
    // indices are one below the art grade: grade 1 gives art grade 2, index 1, while grade 3 falls
    // back to its own index 2.
    art.cardFrontResGradeOfUserGrade = [](int grade) { return grade == 3 ? 99 : grade + 1; };
    art.cardFaceThumbnail = [&](int artIndex) {
        faceArt.push_back(artIndex);
        return nullptr;
    };
    art.isCityBackgroundDownloading = [](int city) { return city == 1; };
    DataManager& data = Enter();
    auto backgrounds = data.GetAllShopBackgrounds();
    backgrounds[2]->itemThumbnailSprite();
    backgrounds[2]->itemThumbnailSprite();
    EXPECT_THAT(cityPreviews, testing::ElementsAre(1, 1)) << "index 2 is city 1, looked up each time";
    auto* second = dynamic_cast<ShopItemBackground*>(backgrounds[2].get());
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->GetBackgroundIsDownloading());
    // Background 0 belongs to no city, so it is never downloading.
    EXPECT_FALSE(dynamic_cast<ShopItemBackground*>(backgrounds[0].get())->GetBackgroundIsDownloading());

    data.GetAllShopCardFaces();
    // Fetching the list already asks for the thumbnail of each of the 22 faces once.
    ASSERT_EQ(faceArt.size(), 22u);
    EXPECT_EQ(faceArt[0], 1) << "grade 1 drawn by art grade 2";
    EXPECT_EQ(faceArt[2], 2) << "an art grade out of range: the grade's own art";
}
