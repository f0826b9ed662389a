// The player's options and counters: first run, tools, coins, frame-rate reports and the small
// rules of the setters.
#include "PlayerTestSupport.h"

#include "table/DealChoice.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

using namespace playertest;
using Msg = Kestrel::eUICommonMessage;
using Item = ConstData::eItemID;

namespace {
// Exercises the player's stored options and counters through Storage(), then checks each effect
// from outside: the raw keys in Store(), messages caught by a BusRecorder, values passed to the
// service hooks, and the JSON text of the backup. The fixture gives every test an empty in-memory
// store, a hand-moved clock at noon UTC on 2024-03-10 and cleared session values. InitData copies
// the cached keys out of the store, so a test that writes such a key directly must call InitData
// again before the getters show it.
class StorageTest : public PlayerTest {};
} // namespace

TEST_F(StorageTest, FirstRunStoresItsMarksOnceAndCountsDaysFromTheFirstPlay) {
    Storage().InitData();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Store().GetInt("FIRSTOPENAPP", -1), 0);
    EXPECT_EQ(Store().GetString("FIRSTPLAYDATE"), "2024-03-10");
    EXPECT_EQ(Store().GetInt("keyAnimSelect_0", -1), 1) << "the first win animation takes part in the pick";
    EXPECT_TRUE(Storage().isFirstPlayDay());
    EXPECT_FALSE(Storage().isFirstOpenApplication());
    EXPECT_EQ(Storage().daysAfterFirstPlayDate(), 0);
    auto snapshot = nlohmann::json::parse(PlayerPrefsMgr::Backup());
    EXPECT_TRUE(snapshot.contains("FIRSTOPENAPP") && snapshot.contains("FIRSTPLAYDATE") &&
                snapshot.contains("keyAnimSelect_0"))
        << "the first-run writes join the backup snapshot";

    // Three days later, in a new process, after the player turned the first animation off.
    PlayerPrefsMgr::SetInt("keyAnimSelect_0", 0);
    wall->Advance(3 * kDay);
    // The manager is a singleton that outlives the simulated restart, so its session values are
    // cleared by hand before InitData runs again on the same store.
    Storage().ResetSessionValues();
    Storage().InitData();
    EXPECT_EQ(Store().GetString("FIRSTPLAYDATE"), "2024-03-10");
    EXPECT_EQ(Store().GetInt("keyAnimSelect_0"), 0) << "not a first run any more";
    EXPECT_FALSE(Storage().isFirstPlayDay());
    EXPECT_EQ(Storage().daysAfterFirstPlayDate(), 3);
}

TEST_F(StorageTest, FirstPlayDateIsTheLocalDate) {
    wall->Set(kDay1Noon + 11 * 3600 + 1800); // 23:30 UTC
    wall->SetOffset(3600);                   // 00:30 the next day locally
    Storage().InitData();
    // The UTC date is still 2024-03-10 at this moment, so the expected date holds only if the zone
    // offset is applied before the day is cut off.
    EXPECT_EQ(Store().GetString("FIRSTPLAYDATE"), "2024-03-11");
}

TEST_F(StorageTest, CachedKeysReloadAtEveryEntryWithTheirDefaults) {
    Storage().InitData();
    EXPECT_TRUE(Storage().isOpenSound());
    EXPECT_FALSE(Storage().isDrawThreeCard());
    EXPECT_FLOAT_EQ(Storage().animationSpeed(), 1.0f);
    EXPECT_EQ(Storage().guideStep(), 1);
    EXPECT_EQ(Storage().name(), "player");
    EXPECT_TRUE(Storage().isAutoHint());
    EXPECT_TRUE(Storage().firstGeneratorBagItem());
    EXPECT_EQ(Storage().forcedWinAnimation(), -1);

    // These writes go past the manager's own setters, which is what leaves its cached copy stale
    // until the next InitData.
    PlayerPrefsMgr::SetInt("DRAWTHREECARD", 1);
    PlayerPrefsMgr::SetInt("GAMEITEM_1", 4);
    EXPECT_FALSE(Storage().isDrawThreeCard()) << "cached until the next entry";
    Storage().InitData();
    EXPECT_TRUE(Storage().isDrawThreeCard());
    EXPECT_EQ(Storage().GetItemCount(Item::Magic), 4);
}

TEST_F(StorageTest, AddItemCountChangesStockAndUsedCountsAndAnnouncesIt) {
    struct Case {
        Item id;
        int stock;
        int add;
        int stockAfter;
        int usedAfter;
    };
    // A spend either fits the stock entirely or leaves it alone; it is never paid in part. With
    // stock 1 and add -3 the stock stays 1, yet the used count rises by the full 3.
    const Case cases[] = {
        {Item::Magic, 0, -1, 0, 1},   // too few: the stock stays, the use still counts
        {Item::Shuffle, 2, -2, 0, 2}, // exactly the stock
        {Item::Shuffle, 1, -3, 1, 3}, // too few, larger spend
        {Item::Unlock, 1, 5, 6, 0},   // a grant counts no use
    };
    for (const auto& c : cases) {
        // Shuffle appears in two rows. Without the wipe, the 2 uses of the first would carry into
        // the second and give 5 instead of 3.
        PlayerPrefsMgr::DeleteAllData();
        const std::string id = std::to_string(static_cast<int>(c.id));
        PlayerPrefsMgr::SetInt("GAMEITEM_" + id, c.stock);
        Storage().InitData();
        // Created after InitData and anew for each row, so it holds only what this one
        // AddItemCount call sends.
        BusRecorder bus(Msg::RefreshItemCount);
        Storage().AddItemCount(c.id, c.add);
        SCOPED_TRACE("item " + id + " add " + std::to_string(c.add));
        EXPECT_EQ(Storage().GetItemCount(c.id), c.stockAfter);
        EXPECT_EQ(Storage().GetItemUsedCount(c.id), c.usedAfter);
        EXPECT_EQ(Store().GetInt("GAMEITEM_" + id, -1), c.stockAfter);
        EXPECT_EQ(Store().GetInt("GAMEITEMUSECOUNT_" + id, 0), c.usedAfter);
        // Fatal on failure, because the next line indexes the first recorded message.
        ASSERT_EQ(bus.Count(Msg::RefreshItemCount), 1);
        // any_cast needs the exact type: the message must carry the Item itself, and an int with
        // the same value would throw.
        EXPECT_EQ(std::any_cast<Item>(bus.Got()[0].second.at(0)), c.id);
    }
}

TEST_F(StorageTest, ToolIdsOutsideTheTableChangeNothing) {
    Storage().InitData();
    BusRecorder bus(Msg::RefreshItemCount);
    // Covers both ends of the valid range and a negative id. Each is tried with a grant and a
    // spend, since the two take different paths through the counts.
    for (Item id : {Item::None, Item::End, static_cast<Item>(-3)}) {
        Storage().AddItemCount(id, 5);
        Storage().AddItemCount(id, -5);
        EXPECT_EQ(Storage().GetItemCount(id), 0);
        EXPECT_EQ(Storage().GetItemUsedCount(id), 0);
    }
    EXPECT_EQ(bus.Count(Msg::RefreshItemCount), 0);
    EXPECT_FALSE(Store().HasKey("GAMEITEM_0"));
    EXPECT_FALSE(Store().HasKey("GAMEITEM_4"));
}

TEST_F(StorageTest, AGrantedToolReachesTheDiskWithinASecond) {
    Storage().InitData();
    Storage().AddItemCount(Item::Magic, 1); // first write of the key: the registry changes too
    Frame(1.5);
    // A zero baseline is needed here, so that the pending change seen after the second grant can
    // come only from that grant.
    ASSERT_EQ(Store().PendingChanges(), 0u);
    Storage().AddItemCount(Item::Magic, 2); // the key is known: only the value changes
    EXPECT_GT(Store().PendingChanges(), 0u);
    Frame(1.5);
    EXPECT_EQ(Store().PendingChanges(), 0u) << "a kill right after a grant must not lose it";
}

TEST_F(StorageTest, EarnedCoinCountsEveryRiseAndNeverFalls) {
    std::vector<std::pair<std::string, nlohmann::ordered_json>> props;
    // Installed before InitData. The later check that the first entry is the coin value 120
    // therefore also shows that loading sends no property of its own.
    PlayerServiceHooks::Get().setCommonProperty = [&](const std::string& n, const nlohmann::ordered_json& v) {
        props.emplace_back(n, v);
    };
    Storage().InitData();
    Storage().coin(120);
    EXPECT_EQ(Storage().earnedCoin(), 120);
    Storage().coin(150);
    EXPECT_EQ(Storage().earnedCoin(), 150) << "120 -> 150 adds 30";
    Storage().coin(10);
    EXPECT_EQ(Storage().earnedCoin(), 150) << "spending leaves it";
    EXPECT_EQ(Storage().coin(), 10);
    EXPECT_EQ(Store().GetInt("EARNEDCOIN"), 150);

    ASSERT_GE(props.size(), 2u);
    EXPECT_EQ(props[0].first, "coin");
    EXPECT_EQ(props[0].second, 120);
    EXPECT_EQ(props[1].first, "earned_coins");
    EXPECT_EQ(props[1].second, 120);
    // The last entry being the coin value shows that spending sends no earned_coins after it.
    EXPECT_EQ(props.back().first, "coin");
    EXPECT_EQ(props.back().second, 10);

    // The balance is 10 and the earned total 150, so the rise is max - 10 and the plain sum would
    // be max + 140, beyond the range of int.
    Storage().coin(std::numeric_limits<int>::max());
    EXPECT_EQ(Storage().earnedCoin(), std::numeric_limits<int>::max()) << "saturates instead of wrapping";
}

TEST_F(StorageTest, FrameRateReportsThreeNewLowsPerProcess) {
    std::vector<std::string> reports;
    PlayerServiceHooks::Get().onUserData = [&](const std::string& json) { reports.push_back(json); };
    Storage().InitData();
    Storage().averageFps(50); // lowest so far, but above the last report (40)
    EXPECT_TRUE(reports.empty());
    EXPECT_FLOAT_EQ(Store().GetFloat("AVERAGEFPS"), 50);
    // Each value is a new low. 38.5 is below the starting mark of 40, then 30 and 20 follow; 10 is
    // lower still but comes after the three allowed reports.
    for (float fps : {38.5f, 30.0f, 20.0f, 10.0f})
        Storage().averageFps(fps);
    Storage().averageFps(25); // not a new low
    EXPECT_THAT(reports, testing::ElementsAre("{\"fps\":38.5}", "{\"fps\":30}", "{\"fps\":20}"));
    EXPECT_FLOAT_EQ(Store().GetFloat("AVERAGEFPS"), 10);
    // The two keys part once the reports are used up: the measured low goes on to 10 while the
    // last reported value stays at 20.
    EXPECT_FLOAT_EQ(Store().GetFloat("POSTLOWERAVERAGEFPS"), 20);
    EXPECT_FLOAT_EQ(Storage().lowestAverageFps(), 10);
    auto snapshot = nlohmann::json::parse(PlayerPrefsMgr::Backup());
    EXPECT_FALSE(snapshot.contains("AVERAGEFPS")) << "a device measure stays out of the backup";
}

TEST_F(StorageTest, SettersKeepTheirSmallRules) {
    Storage().InitData();
    BusRecorder bus(Msg::RefreshMoreGameAddCoinHint, Msg::GuideStepOver, Msg::RefreshName,
                    Msg::RefreshWatchVideoCD);

    // A win-deal interval resets the random-deal wins first; other counts do not.
    Storage().totalSolitaireRandomWinCount(4);
    Storage().totalSolitaireRandomCount(6);
    EXPECT_EQ(Storage().totalSolitaireRandomWinCount(), 4);
    // 15 is one of the intervals in force without a remote row, while 6 above is not.
    Storage().totalSolitaireRandomCount(15);
    EXPECT_EQ(Storage().totalSolitaireRandomWinCount(), 0);
    EXPECT_EQ(Storage().totalSolitaireRandomCount(), 15);

    // The more-games flag announces only a change.
    Storage().todayOpenedMoreGame(false);
    EXPECT_EQ(bus.Count(Msg::RefreshMoreGameAddCoinHint), 0);
    Storage().todayOpenedMoreGame(true);
    Storage().todayOpenedMoreGame(true);
    EXPECT_EQ(bus.Count(Msg::RefreshMoreGameAddCoinHint), 1);

    // The guide's end: only as a key step is it stored and announced.
    Storage().SaveGuideStep(-1, false, true);
    // The step changes in memory even when it is not a key step; only the store and the bus are
    // left out.
    EXPECT_EQ(Storage().guideStep(), -1);
    EXPECT_FALSE(Store().HasKey("GUIDESTEP"));
    EXPECT_EQ(bus.Count(Msg::GuideStepOver), 0);
    Storage().SaveGuideStep(-1, true, true);
    EXPECT_EQ(Store().GetInt("GUIDESTEP"), -1);
    EXPECT_EQ(bus.Count(Msg::GuideStepOver), 1);

    // Set-false-only flags.
    Storage().isFirstSettingInGame(true);
    // Passing true is ignored and writes nothing, so the key appears only once the flag is set to
    // false.
    EXPECT_FALSE(Store().HasKey("SETTINGFIRSTHINT"));
    Storage().isFirstSettingInGame(false);
    EXPECT_FALSE(Storage().isFirstSettingInGame());

    Storage().name("Ann");
    Storage().watchCoinVideoTime("2024-03-10 12:00:00");
    EXPECT_EQ(bus.Count(Msg::RefreshName), 1);
    EXPECT_EQ(bus.Count(Msg::RefreshWatchVideoCD), 1);

    // The flip-card counter is not backed up; the other daily counters are.
    Storage().todayFlipCardCount(2);
    Storage().todayLuckySpinCount(1);
    auto snapshot = nlohmann::json::parse(PlayerPrefsMgr::Backup());
    EXPECT_FALSE(snapshot.contains("DAY_FLIP_CARD_COUNT"));
    EXPECT_TRUE(snapshot.contains("DAYLUCKYSPINCOUNT"));
}

TEST_F(StorageTest, ForcedWinAnimationOutsideTheListReadsAsNone) {
    // 31 is the first value past the upper end, as 30 is accepted below, and -2 lies just under
    // the -1 that means none.
    for (int stored : {31, 1000, -2}) {
        PlayerPrefsMgr::SetInt("FORCEDWINANIMATION", stored);
        EXPECT_EQ(Storage().forcedWinAnimation(), -1) << stored;
    }
    Storage().forcedWinAnimation(30);
    EXPECT_EQ(Storage().forcedWinAnimation(), 30);
}

TEST_F(StorageTest, ProcessCountersLoadTheRemoteIntervalOnFirstRead) {
    // Must come before the first read: Remote() also installs the bridge and the configuration
    // component that the counter loads from, and the value is loaded only once.
    Remote().SetRemoteValue("resultBoxAppearInterval", 4);
    EXPECT_EQ(Storage().countTimesOfResultBox(), 4);
    Remote().SetRemoteValue("resultBoxAppearInterval", 9);
    EXPECT_EQ(Storage().countTimesOfResultBox(), 4) << "loaded once";
    // Zero is a real count and not a sign of "not loaded yet"; otherwise the next read would fetch
    // the remote 9.
    Storage().countTimesOfResultBox(0);
    EXPECT_EQ(Storage().countTimesOfResultBox(), 0);
    EXPECT_EQ(Storage().countTimesOfHomeSpinButton(), 1);
    EXPECT_TRUE(Storage().showWakeupFull());
}

TEST_F(StorageTest, TheRandomWinCountResetsAtTheRemoteIntervalsTheDealChoiceReads) {
    // The deal choice reads the remote rows of the player's group; the counter resets at the same.
    Remote().SetRemoteValue("WinDealIntervals_A_All", "[4,12]");
    // Stops the test here if the row was not read, since the next line dereferences the optional.
    ASSERT_TRUE(DealChoiceConfig::Remote().winDealIntervals);
    EXPECT_EQ(*DealChoiceConfig::Remote().winDealIntervals, (std::vector<int>{4, 12}));
    // 15 resets the count under the built-in intervals but must not here, which shows that the
    // remote list replaces them instead of adding to them.
    for (auto [count, resets] :
         std::vector<std::pair<int, bool>>{{4, true}, {5, false}, {12, true}, {15, false}}) {
        // Refilled on every pass, because a reset in the pass before leaves the count at 0.
        Storage().totalSolitaireRandomWinCount(3);
        Storage().totalSolitaireRandomCount(count);
        EXPECT_EQ(Storage().totalSolitaireRandomWinCount(), resets ? 0 : 3) << count;
    }
}

TEST_F(StorageTest, TheAutoHintOptionGoesToAnalyticsAsABool) {
    std::vector<nlohmann::ordered_json> values;
    PlayerServiceHooks::Get().setCommonProperty = [&](const std::string& n, const nlohmann::ordered_json& v) {
        // The hook receives other properties too, so only this name is kept and the count of two
        // stays exact.
        if (n == "auto_hint") values.push_back(v);
    };
    Storage().isAutoHint(false);
    Storage().isAutoHint(true);
    ASSERT_EQ(values.size(), 2u);
    // Checks the JSON type as well as the value, because the store keeps the same option as an
    // integer and that form must not reach the hook.
    EXPECT_TRUE(values[0].is_boolean() && values[1].is_boolean());
    EXPECT_EQ(values[0], false);
    EXPECT_EQ(values[1], true);
    EXPECT_EQ(Store().GetInt("AUTO_HINT"), 1) << "stored as an integer";
}
