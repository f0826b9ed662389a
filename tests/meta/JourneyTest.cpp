// The journey: the city queue, the star box's arithmetic, the level rewards' bar, the trophies'
// looks, and the game booted as the program boots it, where won deals fill the star box and open
// its boxes, a city box announces and shows the next city, and a level-up pays its box once.
#include "MetaTestSupport.h"

#include "app/DataManager.h"
#include "app/JvResMgr.h"
#include "app/QoResourcesLoader.h"
#include "engine/Files.h"
#include "engine/ui/UiTest.h"
#include "meta/CityContainerPanel.h"
#include "meta/CityInfo.h"
#include "meta/CityPreview.h"
#include "meta/LevelUpRewardDialogs.h"
#include "meta/TaskCityMgr.h"
#include "meta/TaskLevelUpReward.h"
#include "meta/TaskStarBox.h"
#include "meta/Trophy.h"
#include "screens/BottomPanel.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemArt.h"
#include "table/GameData.h"
#include "table/GameMgr.h"
#include "table/GameUi.h"

#include <nlohmann/json.hpp>

#include <set>

using namespace metatest;
using Kestrel::eUIClassName;

namespace {

// A city table of original cities 1..originals and new-type cities 1000.. (newTypes of them).
std::string Cities(int originals, int newTypes) {
    nlohmann::json rows = nlohmann::json::array();
    auto add = [&](int index) {
        // City 1000 becomes "C1000" with the bundles "m_C1000" and "b_C1000". The names keep to
        // letters, digits and '_', since the table reader blanks any other name.
        std::string stem = "C" + std::to_string(index);
        rows.push_back({{"index", index},
                        {"code", stem},
                        {"country", "FR"},
                        {"prefabName", stem},
                        {"mainAbName", "m_" + stem},
                        {"bgAbName", "b_" + stem},
                        {"uiColor", "G"},
                        {"package", 1}});
    };
    for (int i = 1; i <= originals; ++i)
        add(i);
    // New-type cities are appended after the original ones, so a queue that starts with 1000 shows
    // that the journey's order does not come from the order of the rows.
    for (int i = 0; i < newTypes; ++i)
        add(1000 + i);
    return rows.dump();
}

// Three boxes per city (background, card back, city) of the given stars, for cities 0..cities-1.
std::string Boxes(int cities, int stars) {
    nlohmann::json rows = nlohmann::json::array();
    // Each city needs 3 * stars: Boxes(3, 5) gives nine rows and 45 stars in all, and Boxes(1, 0)
    // gives boxes that need none.
    for (int c = 0; c < cities; ++c)
        for (int type = 1; type <= 3; ++type)
            rows.push_back({{"CityIndex", c}, {"RewardType", type}, {"RequireNums", stars}});
    return rows.dump();
}

class JourneyTest : public MetaTest {
protected:
    // The bundles the build made, as the program reads them.
    void SetUp() override {
        // The directory is set before the caches are emptied and the base starts, so whatever is
        // loaded from then on comes from the built bundles and not from what an earlier test left.
        engine::Files::SetStreamingAssetsDir(std::string(SOLITAIRE_BINARY_DIR_PATH) + "/streaming-assets");
        QoResourcesLoader::S()->Clear();
        Jv::DataMgr::Reset();
        MetaTest::SetUp();
    }
    void TearDown() override {
        // What may hold assets is let go first: the tables, the base's state, then the loader's
        // cache. The bundles are unloaded after that, and the directory is reset last.
        Jv::DataMgr::Reset();
        MetaTest::TearDown();
        QoResourcesLoader::S()->Clear();
        engine::Bundle::UnloadAll(true);
        engine::Files::SetStreamingAssetsDir("");
    }
    TaskCityMgr& City() { return *TaskCityMgr::S(); }
    TaskStarBox& Stars() { return *TaskStarBox::S(); }
    // A star-box journey of these cities, started afresh.
    void Journey(int originals, int newTypes) {
        // The tables must be in place before OnStart, which builds the city queue from them. "FR"
        // is the one country here and matches every row that Cities makes.
        Jv::DataMgr::UseTables(R"([{"Code": "FR", "Name": "France"}])", Cities(originals, newTypes));
        City().OnStart();
    }
    void Set(const std::string& key, int value) {
        // Writes the value and saves at once, so it counts as stored when the game boots or a new
        // process begins.
        PlayerPrefsMgr::SetInt(key, value);
        PlayerPrefsMgr::Save(true);
    }
};

// ------------------------------------------------------------------------------------ cities

TEST_F(JourneyTest, ANewInstallationMeetsTheNewTypeCitiesFirstThenTheOriginalOnes) {
    Journey(3, 2);
    EXPECT_EQ(City().CityQueue(), (std::vector<int>{1000, 1001, 1, 2, 3}));
    EXPECT_EQ(PlayerPrefsMgr::GetString("Task_17_CityUnlockQueueInfo", ""), "1000,1001,1,2,3");
    // This index counts new-type cities from zero: with 1000 and 1001 queued it is 1. The default
    // of -1 tells a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_17_LastUpdateNewTypeCityIndex", -1), 1);
    // The displayed city is a position in the queue, not a city number: position 0 holds 1000 and
    // the next position holds 1001.
    EXPECT_EQ(City().GetDisplayedCity().index, 1000);
    EXPECT_EQ(City().GetNextCity().index, 1001);
    EXPECT_EQ(City().GetDisplayedCity().theme, Jv::CityInfo::Theme::Green);
}

TEST_F(JourneyTest, TheQueueReadsItsStoredPartsAndPlacesCitiesTheContentGained) {
    // lastNewType is the zero-based index of the last new-type city already merged, so 1 with
    // newTypes 4 leaves 1002 and 1003 to place. displayed is a queue position: 2 in
    // "1000,1001,1,2,3" is city 1. In the first case "x" is dropped, while 5 stays although the
    // table ends at 3.
    struct Case {
        const char* stored;
        int lastNewType;
        int displayed;
        int newTypes;
        std::vector<int> queue;
    };
    const std::vector<Case> cases = {
        {"1000,1001,3,x,5", 1, 0, 2, {1000, 1001, 3, 5}},
        // Two new-type cities more: right after the last new-type city already queued.
        {"1000,1001,1,2,3", 1, 0, 4, {1000, 1001, 1002, 1003, 1, 2, 3}},
        // ... or right after the displayed city when it lies further on.
        {"1000,1001,1,2,3", 1, 2, 4, {1000, 1001, 1, 1002, 1003, 2, 3}},
    };
    for (const Case& c : cases) {
        // OnStart stores the queue it built, so without this the next case would start from the
        // result of the one before.
        PlayerPrefsMgr::DeleteAllData();
        PlayerPrefsMgr::SetString("Task_17_CityUnlockQueueInfo", c.stored);
        Set("Task_17_LastUpdateNewTypeCityIndex", c.lastNewType);
        Set("Task_17_DisplayedCityIndex", c.displayed);
        Journey(3, c.newTypes);
        EXPECT_EQ(City().CityQueue(), c.queue) << c.stored << " with " << c.newTypes << " new-type cities";
    }
    // Without the default city and with the display at the last city, new-type cities go last.
    PlayerPrefsMgr::DeleteAllData();
    PlayerPrefsMgr::SetInt("Task_17_UseDefaultCity", 0);
    // Without a stored queue the originals come first here, and position 2 is city 3. New cities
    // never go in front of the displayed one, so 1000 and 1001 land at the end.
    Set("Task_17_DisplayedCityIndex", 2);
    Journey(3, 2);
    EXPECT_EQ(City().CityQueue(), (std::vector<int>{1, 2, 3, 1000, 1001}));
}

TEST_F(JourneyTest, PastTheJourneyTheLastCityShowsAndNoNextCityComes) {
    Journey(2, 1);
    // The queue is 1000, 1, 2 and position 9 lies past it. The displayed city falls back to the
    // last entry, city 2, while the next city is an empty record that isValidate rejects.
    Set("Task_17_DisplayedCityIndex", 9);
    EXPECT_EQ(City().GetDisplayedCity().index, 2);
    EXPECT_FALSE(City().GetNextCity().isValidate());
}

TEST_F(JourneyTest, NamesFromTheTableThatCouldFormAPathAreRefused) {
    Jv::DataMgr::UseTables("[]", R"([{"index": 1, "code": "A", "country": "FR", "prefabName": "../../x",
                                      "mainAbName": "main/../../etc", "bgAbName": "bg_ok", "package": 1},
                                     {"index": 2, "code": "B c", "country": "F/", "prefabName": "Ok_2",
                                      "mainAbName": "m.2", "bgAbName": "b2"}])");
    // Names are checked one by one: a bad one becomes empty and its neighbours stay, as "bg_ok"
    // does. In the second row the space, the slash and the dot are each enough to blank their
    // field, and the missing names make the whole city invalid.
    const Jv::CityInfo a = Jv::DataMgr::S().GetCityInfo(1), b = Jv::DataMgr::S().GetCityInfo(2);
    EXPECT_EQ(a.templateName, "");
    EXPECT_EQ(a.mainAbName, "");
    EXPECT_EQ(a.bgAbName, "bg_ok");
    EXPECT_EQ(b.cityCode, "");
    EXPECT_EQ(b.countryCode, "");
    EXPECT_FALSE(b.isValidate()) << "never prefetched";
    EXPECT_EQ(b.mainAbName, "") << "only letters, digits and '_'";
    EXPECT_EQ(a.GetPreviewSprite(), nullptr);
}

TEST_F(JourneyTest, EveryShippedCityHasItsOwnPicturesInTheStreamingAssets) {
    // Drops any test tables so that S() reads the shipped ones; Journey is not called here for the
    // same reason.
    Jv::DataMgr::Reset();
    const auto& data = Jv::DataMgr::S();
    // This also stops an empty table from passing, since the loop below would then check nothing.
    ASSERT_GE(data.m_loadedCityInfos.size(), 12u) << "a long journey";
    std::set<std::string> stems;
    for (const auto& [number, city] : data.m_loadedCityInfos) {
        EXPECT_TRUE(city.isValidate()) << number;
        EXPECT_TRUE(city.GetPreviewSprite()) << city.templateName;
        EXPECT_TRUE(city.GetBackgroundPreviewSprite()) << city.templateName;
        EXPECT_TRUE(city.GetCardBackSprite()) << city.templateName;
        EXPECT_TRUE(data.GetCountryInfoByCode(city.countryCode).GetCountryFlagSprite()) << city.countryCode;
        EXPECT_TRUE(
            Jv::ResMgr::S()->LoadAsset(city.mainAbName, city.templateName, engine::AssetKind::Template))
            << city.mainAbName;
        EXPECT_TRUE(Jv::ResMgr::S()->LoadAsset(city.bgAbName, city.templateName + "_BigBG")) << city.bgAbName;
        stems.insert(city.templateName);
    }
    // A set keeps one copy of each name, so equal sizes mean that no two cities share a template
    // and show each other's pictures.
    EXPECT_EQ(stems.size(), data.m_loadedCityInfos.size());
}

// ------------------------------------------------------------------------------------ star box

TEST_F(JourneyTest, TheBoxesPastTheTableRepeatItsLastCityAndCoinBoxesFollowTheJourney) {
    Journey(4, 0);                  // a journey of 4 cities
    Stars().LoadTable(Boxes(3, 5)); // D = 45, L = 2, P = 5, G = 3
    // City 4 lies past the table: the 45 stars of its three cities plus one repeat of the last
    // city's 15 make 60.
    EXPECT_EQ(Stars().GetCityAppearNeededStars(4), 60);
    EXPECT_EQ(Stars().GetCityAppearNeededStars(1), 15);
    Stars().displayedStars(45);
    auto box = Stars().GetDisplayedRewardInfo();
    EXPECT_EQ(box->cityIndex, 3);
    EXPECT_EQ(box->boxIndex, 0);
    EXPECT_EQ(box->currentStarNums, 0);
    EXPECT_EQ(box->requireStarNums, 5);
    // 52 is 45 for the table plus 7: the first box of the repeated city takes 5, and 2 lie in the
    // second. The boxes are loaded again after OnStart so that the numbers below still rest on
    // boxes of 5.
    Stars().displayedStars(52);
    Stars().OnStart();
    Stars().LoadTable(Boxes(3, 5));
    box = Stars().GetDisplayedRewardInfo();
    EXPECT_EQ(box->boxIndex, 1);
    EXPECT_EQ(box->currentStarNums, 2);
    EXPECT_EQ(box->rewardData, 3);
    // Four cities of 15 stars are complete at 60, so the next win leaves realStars alone and goes
    // to the separate overload count that fills coin boxes.
    Stars().realStars(60);
    Stars().LevelWin();
    EXPECT_EQ(Stars().realStars(), 60);
    EXPECT_EQ(Stars().overloadRealStars(), 1) << "no city after the journey: an overload star";
    Stars().displayedStars(60);
    Stars().LoadTable(Boxes(3, 5));
    box = Stars().GetDisplayedRewardInfo();
    EXPECT_EQ(box->rewardType, TaskStarBox::RewardType::Coins);
    // A coin box belongs to no city, hence the -1.
    EXPECT_EQ(box->cityIndex, -1);
    EXPECT_FALSE(Stars().TestAddStars(1)) << "it would pass the last city";
}

TEST_F(JourneyTest, AJourneyThatGrewFinishesTheRunningCoinBoxFirst) {
    Journey(6, 0);
    Stars().LoadTable(Boxes(3, 5));
    Stars().realStars(60);
    // 60 stars cover four of the six cities, so ordinary boxes are available again, yet 13 stars
    // already lie in a coin box. Seven wins bring it to 20, where it ends; the eighth clears both
    // overload counts and adds the first ordinary star, 61.
    Stars().overloadRealStars(13);
    for (int i = 0; i < 7; ++i)
        Stars().LevelWin();
    EXPECT_EQ(Stars().overloadRealStars(), 20);
    EXPECT_EQ(Stars().realStars(), 60);
    Stars().LevelWin();
    EXPECT_EQ(Stars().overloadRealStars(), 0);
    EXPECT_EQ(Stars().overloadDisplayStars(), 0);
    EXPECT_EQ(Stars().realStars(), 61);
}

TEST_F(JourneyTest, EmptyTablesAndBoxesOfNoStarsNeverDivideByZero) {
    Journey(3, 0);
    Stars().LoadTable("");
    // With no rows there is no box to count towards, so the win is dropped, and the reward info is
    // null rather than an empty box.
    Stars().LevelWin();
    EXPECT_EQ(Stars().realStars(), 0) << "no boxes: a won deal changes no count";
    EXPECT_EQ(Stars().GetDisplayedRewardInfo(), nullptr);
    EXPECT_EQ(Stars().GetCurrentCityTotalStars(), 0);
    EXPECT_FALSE(Stars().hasAppLaunchNotificationUI());
    // The last city's boxes hold no stars: nothing comes after the table.
    Stars().LoadTable(Boxes(1, 0));
    // The whole table needs 0 stars, so any displayed count lies past it. Repeating the last city
    // would divide by its 0 stars; a coin box must come instead, and the win below counts as
    // overload.
    Stars().displayedStars(3);
    auto box = Stars().GetDisplayedRewardInfo();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->rewardType, TaskStarBox::RewardType::Coins);
    Stars().LevelWin();
    EXPECT_EQ(Stars().overloadRealStars(), 1);
    EXPECT_GE(Stars().GetCurrentCityCollectedStars(), 0);
    // A level bar between two levels without experience shows an empty step.
    std::vector<TaskLevelUpReward::LevelUpRewardInfo> rows(3);
    rows[2].level = 9;
    TaskLevelUpReward::LevelUpRewardInfo next;
    next.subIndex = 1;
    // 5 of 0 experience would divide by zero: the bar stays at the start of the step. The next
    // line has 1 of 2 and stands halfway between 0.318 and 0.66, at 0.489. Without rows the bar is
    // at 0.
    EXPECT_FLOAT_EQ(LevelUpProgressBar::ProgressOf(rows, 3, &next, 5, 0),
                    LevelUpProgressBar::kNodePositions[0]);
    EXPECT_FLOAT_EQ(LevelUpProgressBar::ProgressOf(rows, 3, &next, 1, 2), (0.318f + 0.66f) / 2);
    EXPECT_FLOAT_EQ(LevelUpProgressBar::ProgressOf({}, 3, &next, 1, 2), 0.f);
}

TEST_F(JourneyTest, AWonDealInTheLevelJourneyAddsNoStar) {
    Journey(3, 0);
    // Unlock type 1 is the level journey. The same table and win would add a star in the star-box
    // journey.
    Set("Task_17_CityUnlockType", 1);
    Stars().LoadTable(Boxes(3, 5));
    Stars().LevelWin();
    EXPECT_EQ(Stars().realStars(), 0);
}

TEST_F(JourneyTest, APlayerOfTheOldLevelTableMovesToTheNewOneAtTheNextCityGroup) {
    Journey(6, 0);
    Set("Task_17_CityUnlockType", 1);
    // Journey already called OnStart once, before the unlock type was changed, so it runs again
    // under the level journey.
    City().OnStart();
    TaskLevelUpReward& rewards = *TaskLevelUpReward::S();
    // The stored name picks the table, so it is written before rewards.OnStart reads it.
    PlayerPrefsMgr::SetString("Task_13_UsingConfigFile", TaskLevelUpReward::kTable010000);
    rewards.OnStart();
    ASSERT_FALSE(rewards.Rows().empty());
    // Levels 5 and 8 of the old table, then 9 of the new one (cities at levels 1, 4, 8, ...).
    rewards.LevelUp(4, 9);
    ASSERT_TRUE(rewards.hasAppLaunchNotificationUI());
    // Several boxes are pending between levels 4 and 9, but the callback must come once, after the
    // last of them; a second call would continue the launch flow twice.
    int finished = 0;
    rewards.ShowAppLaunchNotificationUI([&] { ++finished; }); // no interface: each box passes at once
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(rewards.UsingConfigFile(), TaskLevelUpReward::kTable020002);
    EXPECT_EQ(rewards.GetDisplayedLevel(), 9);
    EXPECT_FALSE(rewards.hasAppLaunchNotificationUI());
    // A stored table name is never a path: anything else reads the current table.
    PlayerPrefsMgr::SetString("Task_13_UsingConfigFile", "../../x");
    rewards.OnStart();
    EXPECT_FALSE(rewards.Rows().empty());
}

TEST_F(JourneyTest, TheShopsCityItemsShowTheirCitysPictures) {
    // The shop needs the shipped cities here, and OnStart then rebuilds the queue from them.
    Jv::DataMgr::Reset();
    City().OnStart();
    const auto& backgrounds = DataManager::S()->GetAllShopBackgrounds();
    const auto& backs = DataManager::S()->GetAllShopCardBacks();
    // Item 0 is the built-in one, so item i shows the city at queue position i - 1. ShopItemArt
    // below counts cities from 0 instead, and there 99 is past the end and must give 0 or null.
    ASSERT_EQ(backgrounds.size(), City().GetAllCityInfos().size() + 1)
        << "one item per city and the built-in one";
    ASSERT_EQ(backs.size(), backgrounds.size());
    EXPECT_TRUE(backgrounds[1]->itemThumbnailSprite());
    EXPECT_TRUE(backs.back()->itemThumbnailSprite());
    EXPECT_FALSE(ShopItemArt::Get().isCityBackgroundDownloading(0)) << "a local bundle";
    EXPECT_FLOAT_EQ(ShopItemArt::Get().cityBackgroundDownloadingProgress(99), 0.f) << "past the journey";
    EXPECT_EQ(ShopItemArt::Get().cityCardBack(99), nullptr);
}

// ------------------------------------------------------------------------------ trophies, lists

TEST_F(JourneyTest, TrophyLooksFollowTheCycleOfSixAndTheFirstBaseHasItsSpecialLook) {
    // Without the special look, 8 would be 2 in the cycle. The cycle runs from 1 to 6 and not from
    // 0: 26 is four rounds and 2, and 6 stays 6. The flag changes nothing for 1 and 6.
    EXPECT_EQ(TrophyItem::LookOf(8, true), 0) << "special";
    EXPECT_EQ(TrophyItem::LookOf(26, false), 2);
    EXPECT_EQ(TrophyItem::LookOf(6, true), 6);
    EXPECT_EQ(TrophyItem::LookOf(1, true), 1);
    // The displayed city's row at the top, unless the list ends first.
    EXPECT_FLOAT_EQ(CityPreviewPanel::ScrollOffset(100, 4, 10, 200), 200);
    // The values fit two cities to a row of height 100. City 4 is in row 2, offset 200. City 9 is
    // in row 4, at 400, but ten cities make 500 of content, and a view of 200 can scroll by no
    // more than 300.
    EXPECT_FLOAT_EQ(CityPreviewPanel::ScrollOffset(100, 9, 10, 200), 300);
}

// ------------------------------------------------------------------------ the game as it runs

class JourneyScenario : public JourneyTest {
protected:
    // A player of this version: the task data need no upgrade (which would put a player with wins
    // from before 3.0.0 into the level journey).
    void CurrentPlayer() {
        PlayerPrefsMgr::SetString("Public_Task_LastVersion", "4.0.0");
        PlayerPrefsMgr::Save(true);
    }
    void Boot() {
        World().LoadScene(kLoadingSceneName);
        // At most 200 frames of 0.05 s, ten seconds of game time. The ASSERT below leaves only
        // this helper, so callers wrap Boot in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        for (int i = 0; i < 200 && World().ActiveSceneName() != kGameSceneName; ++i)
            Frame(0.05);
        ASSERT_EQ(World().ActiveSceneName(), kGameSceneName);
    }
    // There may be no current UIMgr, for example between scenes; that counts as not open.
    bool Open(eUIClassName name) { return UIMgr::Current() && UIMgr::Current()->GetOpenedDialogByName(name); }
    // Frames until the dialog is open (at most seconds of game time).
    bool WaitFor(eUIClassName name, double seconds = 20) {
        // 20 seconds are 600 frames. The dialog is looked for before each frame, so one that is
        // already open costs no game time.
        for (int i = 0; i < seconds * 30 && !Open(name); ++i)
            Frame(1.0 / 30);
        return Open(name);
    }
    bool WaitGone(eUIClassName name, double seconds = 20) {
        // A dialog that has not opened yet also counts as gone. Wait for it to open first, or run
        // the frames that open it, or this returns true too early.
        for (int i = 0; i < seconds * 30 && Open(name); ++i)
            Frame(1.0 / 30);
        return !Open(name);
    }
    // Taps the named control once it is shown.
    StarBoxRewardDialog* RewardDialog() {
        // Null while the dialog is closed. Unlike Open, this needs a current UIMgr, so call it
        // after Boot only.
        engine::SceneObject* o = UIMgr::Current()->GetOpenedDialogByName(eUIClassName::StarBoxRewardDialog);
        return o ? o->GetComponent<StarBoxRewardDialog>() : nullptr;
    }
    bool TapWhenShown(const std::string& name, double seconds = 10) {
        for (int i = 0; i < seconds * 30; ++i) {
            // A tap on a control that is not there yet fails and is tried again in the next frame.
            // The three frames after a hit let the game react before the caller looks.
            if (engine::UiTest::TapButton(name)) {
                Frames(3);
                return true;
            }
            Frame(1.0 / 30);
        }
        return false;
    }
    ShopItem::ItemStatus Background(int index) {
        // Index 0 is the built-in background, so index 1 belongs to the first city. An index past
        // the list throws instead of reading beyond it.
        return DataManager::S()->GetAllShopBackgrounds().at(index)->status();
    }
    ShopItem::ItemStatus CardBack(int index) {
        return DataManager::S()->GetAllShopCardBacks().at(index)->status();
    }
    void WinADeal() {
        // The inner helper has fatal checks of its own, which would otherwise end only that helper
        // and let this one tap on. The lambda runs its frames at 30 per second, and two seconds
        // pass before "ButtonDone" is tapped.
        ASSERT_NO_FATAL_FAILURE(WinADealToTheResult([this](int frames) { Frames(frames, 1.0 / 30); }));
        Frames(60, 1.0 / 30);
        ASSERT_TRUE(Tap("ButtonDone"));
    }
    std::string BarText() {
        StarBoxProgressBar* bar = StarBoxProgressBar::S();
        // Without a bar this is an empty string, so a comparison fails instead of crashing.
        return bar && bar->m_textStarInfo ? bar->m_textStarInfo->text() : "";
    }
};

TEST_F(JourneyScenario, WonDealsFillTheStarBoxAndTheBoxThatFillsPaysTheCitysBackground) {
    Wins(3);
    CurrentPlayer();
    // No displayed count is stored, so both stars are still to be shown. The first box needs 3,
    // which leaves it one short and closed until the win below.
    Set("Task_19_RealStars", 2); // two wins not shown yet
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitFor(eUIClassName::StarFlyToBoxDialog)) << "the launch flow flies the stars";
    // One star at a time: the first has reached the bar before the second flies.
    for (int i = 0; i < 90 && Stars().displayedStars() < 1; ++i)
        Frame(1.0 / 30);
    EXPECT_EQ(Stars().displayedStars(), 1);
    EXPECT_TRUE(Open(eUIClassName::StarFlyToBoxDialog)) << "the second star";
    ASSERT_TRUE(WaitGone(eUIClassName::StarFlyToBoxDialog, 5));
    Frames(30, 1.0 / 30);
    EXPECT_EQ(Stars().displayedStars(), 2);
    EXPECT_EQ(BarText(), "2/3");
    EXPECT_FALSE(Open(eUIClassName::StarBoxRewardDialog));
    ASSERT_EQ(Background(1), ShopItem::ItemStatus::Locked);

    ASSERT_NO_FATAL_FAILURE(WinADeal());
    EXPECT_EQ(Stars().realStars(), 3) << "the win earned a star";
    ASSERT_TRUE(WaitFor(eUIClassName::StarBoxRewardDialog)) << "its star fills the first box";
    // The buttons come after the dialog itself, so up to five seconds are allowed. Only when Claim
    // is shown does a missing Use button mean anything.
    for (int i = 0; i < 150 && !RewardDialog()->m_buttonClaim->Owner().ActiveSelf(); ++i)
        Frame(1.0 / 30);
    EXPECT_FALSE(RewardDialog()->m_buttonUse->Owner().ActiveSelf()) << "item 1 is still locked: only Claim";
    ASSERT_TRUE(TapWhenShown("ButtonClaim"));
    ASSERT_TRUE(WaitGone(eUIClassName::StarBoxClaimingDialog, 5));
    Frames(30, 1.0 / 30);
    // Any status but Locked will do, since a background just granted may be marked as new.
    EXPECT_NE(Background(1), ShopItem::ItemStatus::Locked) << "the first city's background is the player's";
    EXPECT_EQ(Background(2), ShopItem::ItemStatus::Locked);
    EXPECT_EQ(Stars().displayedStars(), 3);
    // The third star emptied into the first box, so the bar starts again at 0 of the next box's 4.
    EXPECT_EQ(BarText(), "0/4") << "the card-back box is next";
}

TEST_F(JourneyScenario, SeveralPendingStarsOpenEveryBoxTheyCrossAndAStarFillsTheCityBox) {
    Wins(12);
    CurrentPlayer();
    // 3 + 4 + 5 stars fill the first city's three boxes: all of them arrive at once.
    Set("Task_19_RealStars", 12);
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitFor(eUIClassName::StarBoxRewardDialog, 30)) << "the third star fills the first box";
    ASSERT_TRUE(TapWhenShown("ButtonClaim"));
    ASSERT_TRUE(WaitGone(eUIClassName::StarBoxClaimingDialog, 5));
    EXPECT_EQ(Background(1), ShopItem::ItemStatus::NewAvailable);
    // The player has seen the new background in the bag: a card back may now be used at once.
    DataManager::S()->GetAllShopBackgrounds().at(1)->status(ShopItem::ItemStatus::Normal);
    ASSERT_TRUE(WaitFor(eUIClassName::StarBoxRewardDialog, 30)) << "the seventh star fills the second box";
    // The boxes fill at 3, 7 and 12 stars. While a box's dialog is open, the star that filled it
    // is not yet counted as displayed, hence 6 and not 7; a game that ends here can show that star
    // and its box again.
    EXPECT_EQ(Stars().displayedStars(), 6);
    for (int i = 0; i < 150 && !RewardDialog()->m_buttonUse->Owner().ActiveSelf(); ++i)
        Frame(1.0 / 30);
    ASSERT_TRUE(RewardDialog()->m_buttonUse->Owner().ActiveSelf());
    Frames(20, 1.0 / 30);
    ASSERT_TRUE(TapWhenShown("ButtonUse"));
    ASSERT_TRUE(WaitGone(eUIClassName::StarBoxClaimingDialog, 5));
    EXPECT_EQ(CardBack(1), ShopItem::ItemStatus::Selected);
    ASSERT_TRUE(WaitFor(eUIClassName::StarBoxRewardDialog, 30)) << "the twelfth star fills the city box";
    // The pointer is read at once, before another frame runs; the dialog may be gone after the
    // wait below.
    StarBoxRewardDialog* cityBox = RewardDialog();
    ASSERT_NE(cityBox, nullptr);
    EXPECT_EQ(cityBox->m_rewardInfo.rewardType, TaskStarBox::RewardType::City);
    ASSERT_TRUE(WaitFor(eUIClassName::NewCityDialog, 10)) << "the next city is announced, with no Claim";
    // Read before "ButtonContinue" is tapped: afterwards the displayed position has moved on, and
    // GetNextCity would name the city after this one.
    const Jv::CityInfo next = City().GetNextCity();
    EXPECT_TRUE(next.isValidate());
    ASSERT_TRUE(TapWhenShown("ButtonContinue"));
    Frames(60, 1.0 / 30);
    EXPECT_EQ(City().GetDisplayedCityIndex(), 1);
    EXPECT_EQ(City().GetDisplayedCity().index, next.index);
    EXPECT_EQ(Stars().displayedStars(), 12);
    // The home screen loads the new city's scene from its bundle.
    for (int i = 0; i < 120 && !Jv::ResMgr::S()->IsHeld(next.mainAbName); ++i)
        Frame(1.0 / 30);
    EXPECT_TRUE(Jv::ResMgr::S()->IsHeld(next.mainAbName));
    BottomPanel* bottom = GameUi::Bottom();
    ASSERT_TRUE(bottom && bottom->m_goCityBG);
    Frames(30, 1.0 / 30);
    // Exactly one child means that the old city's scene was removed when the new one was added.
    ASSERT_EQ(bottom->m_goCityBG->ChildCount(), 1u);
    auto* scene = bottom->m_goCityBG->Child(0)->GetComponent<Jv::City>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->cityName, next.templateName);
}

TEST_F(JourneyScenario, ALevelUpInTheLevelJourneyPaysItsBoxOnce) {
    Wins(5);
    Set("Task_17_CityUnlockType", 1);
    Set("Task_13_OldLevel", 1);
    Set("Task_13_NewLevel", 2); // the card back of the first city group
    // Equal old and new values leave nothing pending here, so the card-back box is the only one
    // the launch has to show.
    Set("Task_17_OldLevel", 2);
    Set("Task_17_NewLevel", 2);
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_EQ(CardBack(1), ShopItem::ItemStatus::Locked);
    ASSERT_TRUE(WaitFor(eUIClassName::LevelUpRewardDialog));
    ASSERT_TRUE(TapWhenShown("ButtonClaim"));
    ASSERT_TRUE(WaitGone(eUIClassName::LevelUpClaimingDialog, 5));
    Frames(30, 1.0 / 30);
    EXPECT_NE(CardBack(1), ShopItem::ItemStatus::Locked);
    // Moving the old level up to the new one records the payment. If it stayed at 1, the box would
    // open again at every start.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_13_OldLevel", 0), 2);
    EXPECT_FALSE(TaskLevelUpReward::S()->hasAppLaunchNotificationUI());

    // The stored data outlive the process, so this boot sees what a player's next start would see.
    NewProcess();
    ASSERT_NO_FATAL_FAILURE(Boot());
    // Nearly seven seconds of frames, because a pop-up that must not come can only be ruled out by
    // giving it time.
    Frames(200, 1.0 / 30);
    EXPECT_FALSE(Open(eUIClassName::LevelUpRewardDialog)) << "paid once";
}

TEST_F(JourneyScenario, AStarBoxFilledOnTheWayHomeOpensAfterTheDailyBonusIsClaimed) {
    Wins(5);
    CurrentPlayer();
    Set("Task_19_RealStars", 2);
    Set("Task_19_DisplayedStars", 2);                   // the first box holds 2 of its 3 stars
    PlayerPrefsMgr::DeleteKey("Task_1_DailyAwardTime"); // today's bonus is not claimed
    ASSERT_NO_FATAL_FAILURE(Boot());
    Frames(60, 1.0 / 30);
    ASSERT_FALSE(Open(eUIClassName::DailySignDialog)) << "no video: not a launch pop-up";
    ASSERT_NO_FATAL_FAILURE(WinADeal());
    std::vector<std::string> seen; // the pop-ups in the order they came
    auto note = [&](eUIClassName name, const std::string& what) {
        // A dialog stays open for many frames, so a name is added only when it differs from the
        // last one. Two openings of the same dialog in a row would thus show as one.
        if (Open(name) && (seen.empty() || seen.back() != what)) seen.push_back(what);
    };
    // The loop runs its full 40 seconds instead of stopping at the expected end, so an extra
    // pop-up afterwards would spoil the order too. Dialogs are noted before they are tapped, or
    // one that closes at once could be missed.
    for (int i = 0; i < 30 * 40; ++i) {
        note(eUIClassName::DailySignDialog, "sign");
        note(eUIClassName::StarFlyToBoxDialog, "star");
        note(eUIClassName::StarBoxRewardDialog, "box");
        note(eUIClassName::StarBoxClaimingDialog, "claiming");
        if (Open(eUIClassName::DailySignDialog)) engine::UiTest::TapButton("ButtonDone");
        if (Open(eUIClassName::StarBoxRewardDialog)) engine::UiTest::TapButton("ButtonClaim");
        Frame(1.0 / 30);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"sign", "star", "box", "claiming"}));
    EXPECT_EQ(Stars().displayedStars(), 3);
    EXPECT_NE(Background(1), ShopItem::ItemStatus::Locked);
}

TEST_F(JourneyScenario, AStarBoxFilledAtLaunchOpensAfterTheFirstDailyBonus) {
    Wins(3);
    CurrentPlayer();
    Set("Task_19_RealStars", 3);
    Set("Task_19_DisplayedStars", 2); // the third star, which fills the first box, is still to fly
    PlayerPrefsMgr::DeleteKey("Task_1_DailyAwardTime");
    PlayerPrefsMgr::DeleteKey("Task_1_IsFirst"); // the very first daily bonus is due at launch
    ASSERT_NO_FATAL_FAILURE(Boot());
    std::vector<std::string> seen;
    auto note = [&](eUIClassName name, const std::string& what) {
        if (Open(name) && (seen.empty() || seen.back() != what)) seen.push_back(what);
    };
    for (int i = 0; i < 30 * 40; ++i) {
        note(eUIClassName::DailySignDialog, "sign");
        note(eUIClassName::StarFlyToBoxDialog, "star");
        note(eUIClassName::StarBoxRewardDialog, "box");
        note(eUIClassName::StarBoxClaimingDialog, "claiming");
        if (Open(eUIClassName::DailySignDialog)) {
            // Both buttons are tried in every frame; a tap that finds no button does nothing, so
            // the loop need not know which one the dialog is showing.
            engine::UiTest::TapButton("ButtonVideo");
            engine::UiTest::TapButton("ButtonDone");
        }
        if (Open(eUIClassName::StarBoxRewardDialog)) engine::UiTest::TapButton("ButtonClaim");
        Frame(1.0 / 30);
    }
    // The star must wait for the sign dialog: both are due at launch, and the order shows that
    // they come one after the other.
    EXPECT_EQ(seen, (std::vector<std::string>{"sign", "star", "box", "claiming"}));
    EXPECT_EQ(Stars().displayedStars(), 3);
}

TEST_F(JourneyScenario, ABoxWhoseDialogEndsWithTheGameOpensAgainAtTheNextStart) {
    Wins(3);
    CurrentPlayer();
    Set("Task_19_RealStars", 3);
    Set("Task_19_DisplayedStars", 2);
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitFor(eUIClassName::StarBoxRewardDialog)) << "the third star fills the first box";
    // A second passes with the dialog open, so anything that would store the reward early has had
    // time to do so.
    Frames(30, 1.0 / 30);
    // The game ends with the box on screen, unclaimed.
    NewProcess();
    EXPECT_EQ(Background(1), ShopItem::ItemStatus::Locked) << "no reward granted in silence";
    // The displayed count goes to 3 only with the claim. Had it been stored when the star arrived,
    // the box would count as opened and its reward would be lost.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_19_DisplayedStars", 0), 2) << "its star is still to be shown";
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitFor(eUIClassName::StarFlyToBoxDialog)) << "the star flies again";
    ASSERT_TRUE(WaitFor(eUIClassName::StarBoxRewardDialog)) << "and opens its box";
    ASSERT_TRUE(TapWhenShown("ButtonClaim"));
    ASSERT_TRUE(WaitGone(eUIClassName::StarBoxClaimingDialog, 5));
    Frames(30, 1.0 / 30);
    EXPECT_NE(Background(1), ShopItem::ItemStatus::Locked);
    // The star flew twice but is counted once.
    EXPECT_EQ(Stars().displayedStars(), 3);
}

TEST_F(JourneyScenario, ALevelBoxWhoseDialogEndsWithTheGameOpensAgainAtTheNextStart) {
    Wins(5);
    Set("Task_17_CityUnlockType", 1);
    Set("Task_13_OldLevel", 1);
    Set("Task_13_NewLevel", 2); // the card back of the first city group
    Set("Task_17_OldLevel", 2);
    Set("Task_17_NewLevel", 2);
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitFor(eUIClassName::LevelUpRewardDialog));
    Frames(30, 1.0 / 30);
    NewProcess(); // the game ends with the box on screen, unclaimed
    // The old level moves only when the box is claimed, so 1 against 2 still marks it as pending
    // for the next boot.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_13_OldLevel", 0), 1) << "the box is still to be shown";
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitFor(eUIClassName::LevelUpRewardDialog)) << "it opens again";
    ASSERT_TRUE(TapWhenShown("ButtonClaim"));
    ASSERT_TRUE(WaitGone(eUIClassName::LevelUpClaimingDialog, 5));
    Frames(30, 1.0 / 30);
    // The second showing pays the card back and brings the old level to 2, which closes the box
    // for good.
    EXPECT_NE(CardBack(1), ShopItem::ItemStatus::Locked);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_13_OldLevel", 0), 2);
}

} // namespace
