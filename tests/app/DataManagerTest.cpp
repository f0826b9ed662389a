// The player data store: coins, levels, tables, time texts, the day change, the data upgrade and
// the account id.
#include "PlayerTestSupport.h"

#include <gmock/gmock.h>

using namespace playertest;
using Msg = Kestrel::eUICommonMessage;
using Item = ConstData::eItemID;

namespace {
// Brings up the player data store in a prepared world and compares what it reports with what it
// saves. A test plants preferences or replaces tables first, then calls Enter(), which loads the
// store from them, so anything planted later is not what that entry saw. Date tests move the wall
// clock and the frame time separately, because the calendar day and the minute check depend on
// different clocks. Messages are counted by a BusRecorder, and outside services are lambdas put
// into PlayerServiceHooks. Tests that compare several tables or old installations call
// NewDataStore() between cases, so that no case inherits the loaded state of the one before.
class DataTest : public PlayerTest {};
} // namespace

// ---- Coins

TEST_F(DataTest, CoinsHaveNoFloorAndAnnounceThemselves) {
    // The balance is planted before Enter(), so the store starts from 30. Spending 50 then gives
    // -20, neither clamped to 0 nor refused, and the saved value follows at once.
    PlayerPrefsMgr::SetInt("COIN", 30);
    DataManager& data = Enter();
    BusRecorder bus(Msg::RefreshCoins, Msg::PlayAddCoinAction);
    data.AddCoin(-50, false);
    EXPECT_EQ(data.CoinNum(), -20);
    EXPECT_EQ(Storage().coin(), -20);
    EXPECT_EQ(bus.Count(Msg::RefreshCoins), 1);
    // The flag picks the announcement: false sent RefreshCoins above, true sends PlayAddCoinAction
    // instead. The two are exclusive, which is why RefreshCoins still counts 1 at the end.
    data.AddCoin(25, true);
    ASSERT_EQ(bus.Count(Msg::PlayAddCoinAction), 1);
    // The message carries the amount added, 25, and not the new balance, which is -20 + 25 = 5.
    EXPECT_EQ(std::any_cast<int>(bus.Got().back().second.at(0)), 25);
    // Changing the balance and announcing it can be split. The first call adds 100 silently, the
    // second only sends the animation message, so the balance is 5 + 100 = 105 and not 205.
    data.AddCoinWithoutUIRefresh(100);
    data.RefreshUICoinsAnimation(100);
    EXPECT_EQ(data.CoinNum(), 105);
    EXPECT_EQ(bus.Count(Msg::RefreshCoins), 1);
    EXPECT_EQ(bus.Count(Msg::PlayAddCoinAction), 2);
    // Spending does not lower the earned total: it holds 125 although the balance rose only from
    // 30 to 105.
    EXPECT_EQ(Storage().earnedCoin(), 125) << "the rises of 25 and 100";
}

// ---- Levels

TEST_F(DataTest, ShippedLevelTableRisesGentlyFromLevelTwoAfterAFewWins) {
    DataManager& data = Enter();
    EXPECT_EQ(data.Level(), 1);
    EXPECT_EQ(data.GetNextLevelNeedExp(), 30) << "three wins of 10";
    // Holds the previous gap between two thresholds. Starting at 0 lets the first gap, from level
    // 2 to level 3, be any size that is not negative and within the cap.
    int step = 0;
    for (int level = 3; level <= DataManager::kMaxLevel; ++level) {
        const int next = data.GetLevelExp(level) - data.GetLevelExp(level - 1);
        // ASSERT stops at the first bad level, where EXPECT could print thousands of failures for
        // one wrong row.
        ASSERT_GE(next, step) << "a level never needs less than the one before, level " << level;
        ASSERT_LE(next, DataManager::kLevelExpStep) << level;
        step = next;
    }
    // The loop only bounds the gaps from above. This shows that the growth really reaches the cap
    // by the top level.
    EXPECT_EQ(step, DataManager::kLevelExpStep);
}

TEST_F(DataTest, LevelTableIsExtendedByEightHundredPerLevel) {
    // Row i holds the threshold of level i + 1: the first row, 500, belongs to level 2 and the
    // hundredth to level 101. Level 1 has no row because it needs nothing.
    std::vector<int> rows;
    for (int i = 1; i <= 100; ++i)
        rows.push_back(i * 500); // level 101 needs 50000
    UseTables({{"LevelExp_1_0_3", LevelTable(rows)}});
    DataManager& data = Enter();
    EXPECT_EQ(data.GetLevelExp(2), 500);
    EXPECT_EQ(data.GetLevelExp(101), 50000);
    EXPECT_EQ(data.GetLevelExp(102), 50800);
    // Level 9999 lies 9999 - 101 = 9898 steps above the last row, so it needs 50000 + 7918400 =
    // 7968400.
    EXPECT_EQ(data.GetLevelExp(9999), 50000 + 800 * 9898);
    EXPECT_EQ(data.GetLevelExp(12000), 50000 + 800 * 9898) << "above the top: the top's threshold";
    EXPECT_EQ(data.GetLevelExp(1), 0);
    EXPECT_EQ(data.GetLevelExp(-4), 0);
    // The result is the difference of the two thresholds: level 3 needs 1000 and level 1 needs 0.
    // The second call crosses the end of the table, 50800 - 50000.
    EXPECT_EQ(data.GetTotalExpsBetweenToLevel(1, 3), 1000);
    EXPECT_EQ(data.GetTotalExpsBetweenToLevel(101, 102), 800);
    // The ranges that give 0: a start below level 1, equal ends, ends in the wrong order, and an
    // end above level 9999.
    for (auto [small, big] : {std::pair{0, 5}, {5, 5}, {6, 5}, {1, 10000}})
        EXPECT_EQ(data.GetTotalExpsBetweenToLevel(small, big), 0) << small << ".." << big;
}

TEST_F(DataTest, ExperienceBelowLevelTwoIsLevelOneEverywhere) {
    UseTables({{"LevelExp_1_0_3", LevelTable({100, 300, 600})}});
    // Nothing, the smallest gain, and the last value below the threshold of 100.
    for (int exp : {0, 1, 99}) {
        PlayerPrefsMgr::SetInt("EXP", exp);
        // Marks the saved experience as being in the current layout. Without a version, Enter()
        // would take it for an old installation's and convert it, and the value under test would
        // change.
        PlayerPrefsMgr::SetString("DataManagerLastVersion", "4.0.0");
        DataManager& data = Enter();
        EXPECT_EQ(data.Level(), 1) << exp;
        // The need is the absolute threshold of the next level, not the rest still missing: with
        // 99 experience it is still 100, not 1.
        EXPECT_EQ(data.GetNextLevelNeedExp(), 100);
        EXPECT_EQ(data.GetLevelOfExp(exp, "4.0.0"), 1) << exp;
        EXPECT_EQ(data.GetCurrentExtraExpsFromLevel(1), exp);
    }
    DataManager& data = *DataManager::S();
    EXPECT_EQ(data.GetLevelOfExp(100, "4.0.0"), 2);
    // Level 4 starts at 600 and level 5, past the table, at 600 + 800 = 1400, so 650 is level 4.
    EXPECT_EQ(data.GetLevelOfExp(650, "1.0.3"), 4);
    // The top threshold here is 600 + 800 x 9995 = 7996600. Experience far beyond it still gives
    // the top level and no higher one.
    EXPECT_EQ(data.GetLevelOfExp(2000000000, "4.0.0"), DataManager::kMaxLevel);
}

TEST_F(DataTest, AddExpRaisesThroughEveryThresholdOneLevelAtATime) {
    UseTables({{"LevelExp_1_0_3", LevelTable({100, 300, 600, 1000})}});
    std::vector<int> reported;
    std::vector<std::pair<int, int>> levelUps;
    auto& hooks = PlayerServiceHooks::Get();
    // Two hooks report a rise differently. This one runs for every level passed, while levelUp
    // runs once per gain with the first and the last level, so 650 experience gives 2, 3, 4 here
    // and a single pair 1, 4 there.
    hooks.onUserLevel = [&](int level) { reported.push_back(level); };
    hooks.cityUnlockByLevel = [] { return true; };
    hooks.levelUp = [&](int from, int to) { levelUps.emplace_back(from, to); };
    DataManager& data = Enter();

    data.AddExp(650); // crosses 100, 300 and 600
    EXPECT_EQ(data.Level(), 4);
    EXPECT_THAT(reported, testing::ElementsAre(2, 3, 4));
    EXPECT_THAT(levelUps, testing::ElementsAre(std::pair{1, 4}));
    EXPECT_EQ(Storage().exp(), 650);
    // The extra experience is counted from the level's own threshold: 650 - 600 = 50.
    EXPECT_EQ(data.GetCurrentExtraExpsFromLevel(4), 50);

    data.AddExp(10); // no threshold
    EXPECT_EQ(levelUps.size(), 1u);
    // With this hook answering false the level still rises and is still saved, but levelUp stays
    // silent.
    hooks.cityUnlockByLevel = [] { return false; };
    data.AddExp(400); // 1060: level 5, but the journey does not unlock by level
    EXPECT_EQ(data.Level(), 5);
    EXPECT_EQ(levelUps.size(), 1u);

    data.TestUpgradeToLevel(9999);
    EXPECT_EQ(data.Level(), 9999);
    EXPECT_EQ(data.Exp(), data.GetLevelExp(9999));
    // One report for each level from 2 to 9999. Level 5 is among them, so onUserLevel does not
    // depend on cityUnlockByLevel.
    EXPECT_EQ(reported.size(), 9998u);
    data.AddExp(10);
    EXPECT_EQ(data.Exp(), data.GetLevelExp(9999)) << "no experience at the top level";
    // There is no next level at the top, so the need falls back to the top's own threshold and the
    // extra experience is 0.
    EXPECT_EQ(data.GetNextLevelNeedExp(), data.GetLevelExp(9999));
    EXPECT_EQ(data.GetCurrentExtraExpsFromLevel(9999), 0);
}

TEST_F(DataTest, BrokenLevelTablesNeverCrashAndKeepASoundPrefix) {
    struct Case {
        const char* text;
        int level2; // threshold of level 2, 0 when there is no table
        int level4;
    };
    // Reading stops at the first row that is out of sequence or does not rise, and the rows before
    // it stay in use. In both cut tables only level 2 at 100 survives, so level 4 is extended to
    // 100 + 2 x 800 = 1700. A table that is not an array, or whose first row is unusable, leaves
    // every threshold asked for here at 0.
    const Case cases[] = {
        {"", 0, 0},
        {"{\"LevelID\":1}", 0, 0},
        {"[{\"LevelID\":1,\"Exp\":100},{\"LevelID\":3,\"Exp\":200}]", 100, 1700}, // a gap ends the table
        {"[{\"LevelID\":1,\"Exp\":100},{\"LevelID\":2,\"Exp\":50}]", 100, 1700},  // a falling row too
        {"[{\"LevelID\":1,\"Exp\":\"x\"}]", 0, 0},
    };
    for (const auto& c : cases) {
        UseTables({{"LevelExp_1_0_3", c.text}});
        // A new store is needed for each case, or thresholds read from the previous table could
        // answer for this one.
        NewDataStore();
        DataManager& data = Enter();
        SCOPED_TRACE(c.text);
        EXPECT_EQ(data.Level(), 1);
        EXPECT_EQ(data.GetLevelExp(2), c.level2);
        EXPECT_EQ(data.GetLevelExp(4), c.level4);
        // Experience must be accepted without a usable table too. The check asks only that the
        // value in memory and the saved one agree, not how much was added.
        data.AddExp(10);
        EXPECT_EQ(data.Exp(), Storage().exp());
    }
}

// ---- Tables

TEST_F(DataTest, ToolTableHoldsTheThreeToolsAndReadsTolerantly) {
    DataManager& data = Enter();
    const ItemData* magic = data.GetItemConfigData(Item::Magic);
    const ItemData* unlock = data.GetItemConfigData(Item::Unlock);
    const ItemData* shuffle = data.GetItemConfigData(Item::Shuffle);
    // Stops the test on a null row, since the lines below dereference all three pointers.
    ASSERT_TRUE(magic && unlock && shuffle);
    EXPECT_EQ(magic->iconName(), "Magic");
    EXPECT_EQ(unlock->iconName(), "Unlock");
    EXPECT_EQ(shuffle->iconName(), "Shuffle");
    for (const ItemData* item : {magic, unlock, shuffle}) {
        EXPECT_GT(item->costCoin(), 0);
        EXPECT_GE(item->useCount(), 1);
        EXPECT_GE(item->freeCount(), 0);
    }
    // An item without a row gives null, not a row of defaults, so a caller has to check the
    // pointer.
    EXPECT_EQ(data.GetItemConfigData(Item::End), nullptr);

    ItemData row;
    // One row shows three rules of reading. The text in CoinCount is ignored, 2.9 is cut to 2
    // rather than rounded to 3, and the absent icon column stays distinct from an empty name.
    row.ReadRowData(JsonData::parse(R"({"ID": 3, "CoinCount": "many", "UseCount": 2.9})"));
    EXPECT_EQ(row.itemID(), Item::Shuffle);
    EXPECT_EQ(row.costCoin(), 0) << "a mistyped column keeps its default";
    EXPECT_EQ(row.useCount(), 2);
    EXPECT_FALSE(row.iconName().has_value()) << "no icon column: none";
}

TEST_F(DataTest, ScorePercentInterpolatesBetweenBands) {
    UseTables({{"ScoreLevelInfo", R"([{"MaxScore":100,"MaxLevel":0.2},{"MaxScore":200,"MaxLevel":0.4},
                                     {"MaxScore":400,"MaxLevel":0.65}])"}});
    DataManager& data = Enter();
    // MaxLevel is a fraction and the result a percentage. Between bands the value is linear: 150
    // lies halfway from 100 to 200 and gives 30, and 300 gives 40 + 0.5 x 25 = 52.5, shown as 52.
    // Scores at or below the first band take its 20, and scores above the last take its 65.
    const std::pair<int, int> cases[] = {
        {100, 20}, {50, 20}, {-5, 20}, {150, 30}, {200, 40}, {300, 52}, {400, 65}, {900, 65},
    };
    for (auto [score, percent] : cases)
        EXPECT_EQ(data.GetScorePercent(score), percent) << score;
}

TEST_F(DataTest, ScorePercentRoundsAHalfToTheEvenNeighbour) {
    // 0.25 and 0.5 are exact in binary, so the middle scores give true halves and the result
    // depends on the rounding alone. Rounding halves up would turn 12.5 into 13, and cutting them
    // off would turn 37.5 into 37.
    UseTables({{"ScoreLevelInfo", R"([{"MaxScore":0,"MaxLevel":0},{"MaxScore":200,"MaxLevel":0.25},
                                     {"MaxScore":400,"MaxLevel":0.5}])"}});
    DataManager& data = Enter();
    EXPECT_EQ(data.GetScorePercent(100), 12) << "12.5";
    EXPECT_EQ(data.GetScorePercent(300), 38) << "37.5";
}

TEST_F(DataTest, ScoreBandsOutOfOrderAreSkipped) {
    UseTables({{"ScoreLevelInfo", R"([{"MaxScore":100,"MaxLevel":0.2},{"MaxScore":100,"MaxLevel":0.9},
                                     {"MaxScore":50,"MaxLevel":0.9},{"MaxScore":200,"MaxLevel":0.4}])"}});
    // The capture starts before Enter(), so that errors logged while the table is read are
    // counted.
    testsupport::LogCapture log;
    DataManager& data = Enter();
    EXPECT_EQ(data.GetScorePercent(100), 20) << "the first row of a score is kept";
    // Interpolated between the two rows that were kept, 100 and 200. Had a row of 0.9 been used,
    // the result would not be 30.
    EXPECT_EQ(data.GetScorePercent(150), 30);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(DataTest, ShippedScoreBandsClimbFromOneToNinetyNine) {
    DataManager& data = Enter();
    int last = 0;
    for (int score = 0; score <= 6000; score += 50) {
        const int p = data.GetScorePercent(score);
        ASSERT_GE(p, last) << score;
        last = p;
    }
    EXPECT_EQ(data.GetScorePercent(0), 1);
    EXPECT_EQ(data.GetScorePercent(6000), 99);
}

TEST_F(DataTest, TimeTexts) {
    // The first text lets the minutes grow without limit, the second splits off hours only from
    // one hour on. 3725 s is 62 min 5 s, or 1 h 2 min 5 s. Two digits are a minimum width and not
    // a limit, as 100:00:00 shows.
    const std::tuple<int, const char*, const char*> cases[] = {
        {65, "01:05", "01:05"},      {59, "00:59", "00:59"},        {0, "00:00", "00:00"},
        {3725, "62:05", "01:02:05"}, {36000, "600:00", "10:00:00"}, {360000, "6000:00", "100:00:00"},
    };
    for (auto [seconds, minSec, hourSec] : cases) {
        EXPECT_EQ(DataManager::GetMinSecString(seconds), minSec) << seconds;
        EXPECT_EQ(DataManager::GetHourSecString(seconds), hourSec) << seconds;
    }
}

// ---- Day change

TEST_F(DataTest, ANewDayIsRolledOverWithinAMinuteOfPlay) {
    DataManager& data = Enter();
    EXPECT_EQ(Store().GetString("DAILYTASKDATE"), "2024-03-10") << "the first start is a new day";
    // Every counter gets a value other than 0, so that a reset which misses one is noticed.
    Storage().todayWinCount(4);
    Storage().todayPlayCount(6);
    Storage().todayWatchVideoCount(2);
    Storage().todayLuckySpinCount(1);
    Storage().todayFlipCardCount(3);
    Storage().todayHomepageVideoCount(2);
    // The task list lives both in the preferences and in memory, and the rollover has to clear
    // both.
    data.SetStringArray("DAILYTASKLIST", ",", {"2-1", "3-finish-0"});
    data.listDailyTask() = {"2-1", "3-finish-0"};
    int statisticsCleared = 0;
    PlayerServiceHooks::Get().deleteTodayStatistics = [&] { ++statisticsCleared; };

    BusRecorder bus(Msg::RefreshDailyProcess);
    Frames(10, 5.0); // 50 s on the same day: nothing
    EXPECT_EQ(bus.Count(Msg::RefreshDailyProcess), 0);

    // Only the calendar moves here. The minute check counts frame time, so the new date goes
    // unnoticed until enough frames have passed.
    wall->Advance(kDay); // midnight passes while the game runs
    Frame(5.0);          // 55 s
    EXPECT_EQ(Storage().todayWinCount(), 4) << "checked once a minute";
    Frame(5.0); // 60 s after the first InitData: the first check came at 59 s
    EXPECT_EQ(bus.Count(Msg::RefreshDailyProcess), 1);
    EXPECT_EQ(Store().GetString("DAILYTASKDATE"), "2024-03-11");
    // The wins of the old day are kept as yesterday's before today's count is set to 0. In the
    // other order the 4 would be lost.
    EXPECT_EQ(Storage().yesterdayWinCount(), 4);
    for (int counter : {Storage().todayWinCount(), Storage().todayPlayCount(),
                        Storage().todayWatchVideoCount(), Storage().todayLuckySpinCount(),
                        Storage().todayFlipCardCount(), Storage().todayHomepageVideoCount()})
        EXPECT_EQ(counter, 0);
    EXPECT_TRUE(data.listDailyTask().empty());
    EXPECT_FALSE(Store().HasKey("DAILYTASKLIST"));
    EXPECT_EQ(statisticsCleared, 1);
    EXPECT_FALSE(Storage().showWakeupFull()) << "the timed check clears the resume interstitial";

    // 150 s pass, enough for the minute check to run again. The stored date now equals the current
    // one, so nothing is cleared twice.
    Frames(30, 5.0); // the same day again: no second rollover
    EXPECT_EQ(bus.Count(Msg::RefreshDailyProcess), 1);
}

TEST_F(DataTest, PauseAndResumeCheckTheDayAndADayChangeClearsTheResumeInterstitial) {
    DataManager& data = Enter();
    Storage().todayWinCount(2);
    BusRecorder bus(Msg::RefreshDailyProcess);
    World().SetApplicationPaused(true);
    EXPECT_EQ(bus.Count(Msg::RefreshDailyProcess), 0) << "same day";
    EXPECT_TRUE(Storage().showWakeupFull());
    // The date changes while the program is paused and no frames run, so the resume itself has to
    // look at the date.
    wall->Advance(kDay);
    World().SetApplicationPaused(false);
    EXPECT_EQ(bus.Count(Msg::RefreshDailyProcess), 1);
    EXPECT_EQ(Storage().todayWinCount(), 0);
    EXPECT_FALSE(Storage().showWakeupFull()) << "the first resume of a new day shows no interstitial";

    // With the 60-second check stopped (before a restore), a pause still looks at the date.
    data.StopRunning();
    wall->Advance(kDay);
    // 100 s of frames would be enough for a minute check if it were still running.
    Frames(20, 5.0);
    EXPECT_EQ(bus.Count(Msg::RefreshDailyProcess), 1) << "the timed check is stopped";
    World().SetApplicationPaused(true);
    EXPECT_EQ(bus.Count(Msg::RefreshDailyProcess), 2);
    EXPECT_EQ(Store().GetString("DAILYTASKDATE"), "2024-03-12");
}

TEST_F(DataTest, DestroyingTheStoreWithItsObjectLeavesTheSingletonsOpen) {
    DataManager& data = Enter();
    engine::SceneObject::Destroy(&data.Owner());
    Frame();
    // The loss of one object must not be taken for the end of the program.
    EXPECT_FALSE(Kestrel::MonoSingleton::isApplicationQuit);
    EXPECT_NE(DataManager::S(), nullptr) << "made again on the next use";
}

TEST_F(DataTest, EnteringTheGameOnANewDayRollsOverAtOnce) {
    Enter();
    Storage().todayPlayCount(3);
    wall->Advance(kDay);
    // The second entry compares the saved date itself. No frame has run since the clock moved, so
    // the minute check cannot have done it.
    DataManager& data = Enter();
    EXPECT_TRUE(data.playedToday());
    EXPECT_EQ(Storage().todayPlayCount(), 0);
    Storage().todayPlayCount(1);
    Enter(); // the same day
    EXPECT_EQ(Storage().todayPlayCount(), 1);
}

TEST_F(DataTest, StringArraysRoundTripAndAnEmptyListStoresNothing) {
    DataManager& data = Enter();
    // The empty middle element must survive: it is stored as two separators in a row and read back
    // as an element of its own.
    EXPECT_TRUE(data.SetStringArray("MEDALLIST", ",", {"3-1", "", "4-2"}));
    EXPECT_EQ(Store().GetString("MEDALLIST"), "3-1,,4-2");
    EXPECT_THAT(data.GetStringArray("MEDALLIST", ",").value(), testing::ElementsAre("3-1", "", "4-2"));
    // An empty list is refused with false and does not erase the key. Code that wants the list
    // gone has to delete the key itself.
    EXPECT_FALSE(data.SetStringArray("MEDALLIST", ",", {}));
    EXPECT_EQ(Store().GetString("MEDALLIST"), "3-1,,4-2") << "the old value stays";
    // A missing key gives no value at all, which a caller can tell from a list.
    EXPECT_FALSE(data.GetStringArray("ABSENT", ",").has_value());
    Enter();
    EXPECT_THAT(data.dailyChallengeMedalList(), testing::ElementsAre("3-1", "", "4-2"));
    EXPECT_EQ(data.lastChallengeYear(), 2024) << "default: this year";
}

// ---- Data upgrade

TEST_F(DataTest, OldInstallationIsConvertedOnceFromTheOldLevelTable) {
    // Old: level 2 at 100, 3 at 200 (then +800). Current: level 2 at 30, 3 at 90.
    UseTables({{"LevelExp_1_0_0", LevelTable({100, 200})}, {"LevelExp_1_0_3", LevelTable({30, 90})}});
    // Experience without a stored version marks an old installation. It has to be there before
    // Enter(), which does the conversion.
    PlayerPrefsMgr::SetInt("EXP", 150); // old level 2, halfway to 3
    DataManager& data = Enter();
    EXPECT_EQ(data.Exp(), 60) << "30 + 0.5 x (90 - 30)";
    EXPECT_EQ(Storage().exp(), 60);
    EXPECT_EQ(data.Level(), 2);
    EXPECT_EQ(Store().GetString("DataManagerLastVersion"), "4.0.0");
    // The saved version stops a second conversion. Run again, it would take 60 for 0.6 of the old
    // first level and leave 18.
    Enter();
    EXPECT_EQ(data.Exp(), 60) << "converted only once";
}

TEST_F(DataTest, DataUpgradeCases) {
    struct Case {
        const char* storedVersion; // nullptr: no key
        int exp;
        int expAfter;
    };
    const Case cases[] = {
        {nullptr, 0, 0},     // a new installation: nothing to convert
        {nullptr, 50, 15},   // below the old level 2: level 1 progress carries over (0.5 of 30)
        {nullptr, 100, 30},  // exactly old level 2
        {"1.0.0", 175, 75},  // 30 + 0.75 x 60
        {"1.0.2", 200, 90},  // old level 3
        {"1.0.3", 150, 150}, // already in the current layout
        {"3.9.9", 150, 150}, {"4.0.0", 150, 150}, {"garbage", 150, 150},
    };
    // The table ends at level 3, and each of the 9996 levels above it adds 800. The tops are
    // therefore 7997000 in the old layout and 7996890 in the current one.
    const int oldTop = 200 + 800 * (9999 - 3);
    const int newTop = 90 + 800 * (9999 - 3);
    for (const auto& c : cases) {
        // Each case ends with version 4.0.0 in the preferences. Left there, it would keep the next
        // case from being converted.
        PlayerPrefsMgr::DeleteAllData();
        UseTables({{"LevelExp_1_0_0", LevelTable({100, 200})}, {"LevelExp_1_0_3", LevelTable({30, 90})}});
        if (c.storedVersion) PlayerPrefsMgr::SetString("DataManagerLastVersion", c.storedVersion);
        PlayerPrefsMgr::SetInt("EXP", c.exp);
        NewDataStore();
        DataManager& data = Enter();
        SCOPED_TRACE(std::string(c.storedVersion ? c.storedVersion : "(none)") + " exp " +
                     std::to_string(c.exp));
        EXPECT_EQ(data.Exp(), c.expAfter);
        EXPECT_EQ(Store().GetString("DataManagerLastVersion"), "4.0.0");
    }
    // The two tables set last in the loop above still apply. Experience 5 above the old top has no
    // next level to be measured against, so it lands exactly on the current top.
    for (int exp : {oldTop, oldTop + 5}) {
        PlayerPrefsMgr::DeleteAllData();
        PlayerPrefsMgr::SetInt("EXP", exp);
        NewDataStore();
        EXPECT_EQ(Enter().Exp(), newTop) << "the old top level becomes the current one";
        EXPECT_EQ(DataManager::S()->Level(), 9999);
    }
}

TEST_F(DataTest, UpgradeWithoutTheOldTableKeepsTheExperience) {
    UseTables({{"LevelExp_1_0_0", ""}});
    PlayerPrefsMgr::SetInt("EXP", 500);
    EXPECT_EQ(Enter().Exp(), 500);
    // The version is written even though nothing could be converted, so later entries treat the
    // 500 as current experience.
    EXPECT_EQ(Store().GetString("DataManagerLastVersion"), "4.0.0");
}

// ---- Lives, more games, account id

TEST_F(DataTest, HeartsAreCappedAndNeverNegative) {
    // Starts at a value SetHearts never passes on, so a missing call would show.
    int lives = -1;
    PlayerServiceHooks::Get().setLives = [&](int n) { lives = n; };
    DataManager& data = Enter();
    PlayerPrefsMgr::SetInt("keyHearts", 12);
    // With true the 25 is cut to 12, with false the 30 below goes through. The stored number alone
    // is not the limit: 7 is accepted while 0 is stored. Negative numbers become 0 without the cap
    // too.
    data.SetHearts(25, true);
    EXPECT_EQ(Store().GetInt("keyHearts"), 12);
    EXPECT_EQ(lives, 12);
    data.SetHearts(-3, false);
    EXPECT_EQ(Store().GetInt("keyHearts"), 0);
    data.SetHearts(7, true);
    EXPECT_EQ(Store().GetInt("keyHearts"), 7);
    data.SetHearts(30, false);
    EXPECT_EQ(lives, 30);
}

TEST_F(DataTest, MoreGamesNeedTodaysWinsAndAList) {
    // Captured by reference, so the test can take the list away and give it back without setting
    // the hook again.
    bool hasList = true;
    PlayerServiceHooks::Get().hasMoreGames = [&](bool) { return hasList; };
    DataManager& data = Enter();
    EXPECT_FALSE(data.CanShowMoreGameIcon(false)) << "no win today";
    Storage().todayWinCount(1);
    EXPECT_TRUE(data.CanShowMoreGameIcon(false));
    EXPECT_FALSE(data.CanShowMoreGameIcon(true)) << "the result list needs one more";
    hasList = false;
    EXPECT_FALSE(data.CanShowMoreGameIcon(false));
    hasList = true;
    // A limit of -1 switches the icon off although there is a win today and a list.
    Remote().SetRemoteValue("MoreGameEntranceLevelLimit", -1);
    EXPECT_FALSE(data.CanShowMoreGameIcon(false));

    BusRecorder bus(Msg::UpdateMoreGameIconFinish);
    Enter(); // a second entry keeps one subscription
    // Only one of these three events may lead to a message. A second subscription from the
    // repeated entry would raise the count to 2.
    PlayerServiceHooks::Get().eventReadyMore.Invoke(3, 2);
    PlayerServiceHooks::Get().eventReadyMore.Invoke(0, 0);
    PlayerServiceHooks::Get().eventReadyMore.Invoke(3, 3);
    EXPECT_EQ(bus.Count(Msg::UpdateMoreGameIconFinish), 1);
}

TEST_F(DataTest, AccountIdIsMadeOnceFromTheAttributionId) {
    std::vector<std::string> logins;
    auto& hooks = PlayerServiceHooks::Get();
    hooks.taLogin = [&](const std::string& id) { logins.push_back(id); };
    // An empty id stands for an attribution that has not arrived. LoadAccountId() then subscribes
    // to the change event instead of making an account id.
    hooks.adjustGetAdid = [] { return std::string(); };
    DataManager& data = Enter();

    data.LoadAccountId(); // no attribution yet: waits for it
    EXPECT_TRUE(data.account_id().empty());
    hooks.eventAttributionChanged.Invoke("adid42");
    // The id is the attribution id followed directly by the clock's seconds, with no separator.
    const std::string expected = "adid42" + std::to_string(static_cast<long long>(kDay1Noon));
    EXPECT_EQ(data.account_id(), expected);
    hooks.eventAttributionChanged.Invoke("other"); // unsubscribed
    data.SetData("again");
    EXPECT_EQ(data.account_id(), expected) << "never replaced";
    data.LoadAccountId();
    // Two logins with the same id: one when the id was made, one from the second LoadAccountId().
    // Neither the later event nor SetData() logs in again.
    EXPECT_THAT(logins, testing::ElementsAre(expected, expected));

    // Starts with old text to show that the output is overwritten: a failed parse leaves it empty
    // and does not keep the earlier id.
    std::string id = "stale";
    EXPECT_TRUE(DataManager::ParseBackedupAccountID(JsonData::parse(R"({"account_id":"a1"})"), id));
    EXPECT_EQ(id, "a1");
    EXPECT_FALSE(DataManager::ParseBackedupAccountID(JsonData::parse(R"({"account_id":""})"), id));
    EXPECT_FALSE(DataManager::ParseBackedupAccountID(JsonData::parse("[1]"), id));
    EXPECT_EQ(id, "");
    EXPECT_EQ(DataManager::ParseBackedupCanUpload(JsonData::parse(R"({"NeedSendTaData":1})")), 1);
    // JSON that is not an object counts as no permission, 0, and does not throw.
    EXPECT_EQ(DataManager::ParseBackedupCanUpload(JsonData::parse("7")), 0);
    EXPECT_EQ(data.GetMvCloudUserId(), "null");
}
