// The game record and the statistics records: score floors, the clock on game time, counters and
// records at the end of a deal, record precedence, and tolerant reading of stored records.
#include "table/GameData.h"
#include "app/PlayerStorageMgr.h"
#include "engine/SettingsStore.h"
#include "framework/EventSystem.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Timer.h"
#include "table/GameStatisticsData.h"
#include "table/TableHooks.h"
#include "table/TablePlayerData.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using T = ConstData::eNewRecordType;

// Takes GameData through scoring, its clock and the end of a deal, and checks what reaches the
// statistics records, the player's counters and the hooks. The fixture keeps settings in memory
// and empties three hooks, so a test starts without stored games or native calls. SetResult is
// where the parts meet: it adds the win bonus, writes the records and calls the hooks. Settings,
// hooks and events are shared by the whole process, so each test has to leave them as the next one
// expects. The plain GameStatistics tests run without the fixture and switch to memory settings
// themselves.
class GameDataTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The switch to memory comes before InitData, so that the storage manager is set up on the
        // memory settings.
        engine::SettingsStore::UseMemory();
        PlayerStorageMgr::S()->InitData();
        TableHooks::Reset();
        auto& h = TableHooks::Get(); // no native bridge here
        h.staLevelEnd = nullptr;
        h.pluginLevelEnd = nullptr;
        h.pluginExitLevel = nullptr;
    }
    void TearDown() override {
        // A hook may capture a test's local variables by reference, as those of the win test do
        // with its list of calls. The locals are gone by now, so the hooks must go too.
        TableHooks::Reset();
        RuntimeTest::TearDown();
    }
};

} // namespace

// The floor holds at each change: 3 - 15 gives 0, and then + 15 - 2 gives 13. A floor put on the
// final sum alone would leave 1.
TEST_F(GameDataTest, ScoreNeverGoesBelowZeroAtAnyChange) {
    auto data = GameData::Create(1, -1);
    data->AddScore(3, true);
    data->AddScore(-15, true);
    EXPECT_EQ(data->Score(), 0);
    EXPECT_EQ(data->RealScore(), 0);
    data->AddScore(15, true);
    data->AddScore(-2, true);
    EXPECT_EQ(data->Score(), 13);
}

TEST_F(GameDataTest, TheClockStartsWithTheFirstMoveRunsOnGameTimeAndResetStopsIt) {
    auto data = GameData::Create(1, -1);
    // Starts at -1, a time the clock does not send, so a value of 0 or more shows that a message
    // came.
    int lastTime = -1;
    int tag = 0;
    Kestrel::EventSystem::S()->Register(Kestrel::eGameMessage::RefreshTime,
                                        Kestrel::OnEvent(&tag, 1, [&](int, const Kestrel::ObjectArray& p) {
                                            lastTime = std::any_cast<int>(p.at(0));
                                        }));
    Frames(120, 1.0 / 60);
    EXPECT_EQ(data->PlayedTime(), 0) << "no clock before the first move";
    data->AddOneMove();
    EXPECT_TRUE(data->ClockRunning());
    Frames(185, 1.0 / 60); // a little over 3 s
    EXPECT_EQ(data->PlayedTime(), 3);
    EXPECT_EQ(lastTime, 3);
    engine::Time::SetTimeScale(0);
    // These frames are worth two seconds; a clock on real time would reach 5.
    Frames(120, 1.0 / 60);
    EXPECT_EQ(data->PlayedTime(), 3) << "the clock stands while game time does";
    // The scale is global, so it has to be back at 1 before the later frames can count.
    engine::Time::SetTimeScale(1);

    data->Reset();
    EXPECT_FALSE(data->ClockRunning());
    // lastTime held 3, so the 0 shows that Reset itself sends RefreshTime and a display need not
    // wait for the next tick.
    EXPECT_EQ(lastTime, 0);
    Frames(180, 1.0 / 60);
    EXPECT_EQ(data->PlayedTime(), 0) << "a reset record has no ticking clock";
    data->AddOneMove();
    // 65 frames are about 1.08 s, a few more than a second needs, so rounding cannot hide the
    // tick. A clock left over from before Reset would tick as well and make this 2.
    Frames(65, 1.0 / 60);
    EXPECT_EQ(data->PlayedTime(), 1) << "one clock only";
    // The registered callback writes to a local variable, so it has to be removed before the test
    // returns. The owner &tag and the number 1 repeat those of the registration; the callback
    // itself is not needed to find it.
    Kestrel::EventSystem::S()->UnRegister(Kestrel::eGameMessage::RefreshTime,
                                          Kestrel::OnEvent(&tag, 1, nullptr));
}

TEST(GameStatistics, AddRecordPrecedenceAndFloors) {
    engine::SettingsStore::UseMemory();
    struct Case {
        const char* what;
        int best, fewest, shortest; // the record before
        bool win;
        int score, moves, seconds;
        bool allTime;
        T expected;
    };
    // A 0 for fewest moves or shortest time means no record yet, not a value to beat. When several
    // values are beaten, one type is returned, in the order score, moves, time.
    const Case cases[] = {
        {"first win of the day sets everything: score outranks", 0, 0, 0, true, 500, 100, 200, false,
         T::BestTodayScore},
        {"first win ever, all-time record", 0, 0, 0, true, 500, 100, 200, true, T::BestHistoryScore},
        {"lower score, fewer moves", 900, 120, 100, true, 500, 110, 300, false, T::BestTodayMove},
        {"only the time beaten", 900, 100, 300, true, 500, 120, 200, false, T::BestTodayTime},
        {"a tie of the best score is no record", 500, 100, 200, true, 500, 100, 200, false, T::None},
        {"moves and time beaten: moves outrank time", 900, 120, 300, true, 500, 110, 200, false,
         T::BestTodayMove},
        {"a loss is never a record", 0, 0, 0, false, 9000, 1, 1, true, T::None},
    };
    for (const Case& c : cases) {
        engine::SettingsStore::Get().DeleteAll();
        // The fields are new-record flag, plays, wins, best score, fewest moves, shortest time and
        // total time. Hence 4 plays become 5 below, 2 wins become 3 only on a win, and the 1000
        // seconds grow on a loss too.
        PlayerPrefsMgr::SetString("rec", "0,4,2," + std::to_string(c.best) + "," + std::to_string(c.fewest) +
                                             "," + std::to_string(c.shortest) + ",1000");
        GameStatisticsData rec("rec");
        EXPECT_EQ(rec.AddRecord(c.win, c.score, c.moves, c.seconds, c.allTime), c.expected) << c.what;
        EXPECT_EQ(rec.playCount(), 5) << c.what;
        EXPECT_EQ(rec.winCount(), c.win ? 3 : 2) << c.what;
        EXPECT_EQ(rec.totalTime(), 1000 + c.seconds) << c.what;
        EXPECT_EQ(GameStatisticsData("rec").ToText(), rec.ToText()) << "stored at once: " << c.what;
    }
}

TEST(GameStatistics, StoredTextsAreReadOrReset) {
    engine::SettingsStore::UseMemory();
    PlayerPrefsMgr::SetString("a", "1,3,2,4100,110,180,900");
    GameStatisticsData a("a");
    EXPECT_TRUE(a.haveNewRecord());
    EXPECT_EQ(a.playCount(), 3);
    EXPECT_EQ(a.winCount(), 2);
    EXPECT_EQ(a.bestScore(), 4100);
    EXPECT_EQ(a.fewestMoves(), 110);
    EXPECT_EQ(a.shorestTime(), 180);
    EXPECT_EQ(a.totalTime(), 900);
    // One field too few, one too many, a word, an exponent and an empty field. A single bad field
    // resets the whole record, and the good ones are not kept.
    for (const char* bad : {"1,3,2,4100,110,180", "1,3,2,4100,110,180,900,1", "1,3,two,4100,110,180,900",
                            "1,3,2,4100,110,180,9e9", "1,3,2,,110,180,900"}) {
        PlayerPrefsMgr::SetString("b", bad);
        GameStatisticsData b("b");
        EXPECT_EQ(b.ToText(), "0,0,0,0,0,0,0") << bad;
        EXPECT_EQ(PlayerPrefsMgr::GetString("b"), "0,0,0,0,0,0,0") << "the zeros are stored: " << bad;
    }
    GameStatisticsData none("absent");
    EXPECT_EQ(none.ToText(), "0,0,0,0,0,0,0");
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("absent")) << "an absent record is not written";
}

TEST_F(GameDataTest, AWinCountsRecordsAndAddsTheBonus) {
    TablePlayerData::TotalWinCount(9);
    std::vector<std::string> calls;
    auto& hooks = TableHooks::Get();
    hooks.staLevelEnd = [&](int level, bool passed, int moves, const std::string& extra) {
        calls.push_back("sta " + std::to_string(level) + " " + std::to_string(passed) + " " +
                        std::to_string(moves) + " " + extra);
    };
    hooks.adjustBuyPoint = [&](const std::string& p) { calls.push_back("buy " + p); };
    hooks.levelPassed = [&](int level) { calls.push_back("passed " + std::to_string(level)); };

    auto data = GameData::Create(3, -1);
    for (int i = 0; i < 90; ++i)
        data->AddOneMove();
    data->AddScore(700, true);
    // 51 calls, with arguments 0 to 50, bring the played time to 51 seconds.
    for (int i = 0; i < 51; ++i)
        data->RefreshOneSecTime(i);
    data->SetResult(true, true, true);

    EXPECT_EQ(data->Score(), 700 + 3921) << "200000 / 51";
    EXPECT_EQ(data->RewardStar(), 1);
    EXPECT_EQ(data->NewScoreType(), T::BestHistoryScore);
    EXPECT_EQ(TablePlayerData::TotalWinCount(), 10);
    EXPECT_EQ(TablePlayerData::TodayWinCount(), 1);
    EXPECT_EQ(TablePlayerData::TotalPlayCount(), 1);
    EXPECT_EQ(TablePlayerData::TotalSolitaireWinCount(), 1);
    // Score 700 + 3921 = 4621, 90 moves, and 51 seconds as both shortest and total time. The 3
    // given to Create picks the key's ending, so the record ending in 1 stays absent.
    EXPECT_EQ(GameStatisticsData("SOLITAIREHISTORYSTATISTICSDATA_3").ToText(), "1,1,1,4621,90,51,51");
    EXPECT_EQ(GameStatisticsData("SOLITAIRETODAYSTATISTICSDATA_3").ToText(), "1,1,1,4621,90,51,51");
    // The last record takes the score, moves and time of this deal, but leaves the flag, the
    // counts and the total at 0.
    EXPECT_EQ(GameStatisticsData("SOLITAIRELASTSTATISTICSDATA_3").ToText(), "0,0,0,4621,90,51,0");
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("SOLITAIREHISTORYSTATISTICSDATA_1"));
    // Stops the test here if the count is off, since the lines below index the list. The level
    // reported is the total win count after this win, 9 + 1 = 10, and not the 3 given to Create.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "sta 10 1 90 {\"remain_life\":51}");
    EXPECT_EQ(calls[1], "passed 10");
    EXPECT_EQ(calls[2], "buy IS") << "the tenth win is the first offer-wall level";
}

TEST_F(GameDataTest, WinBonusTable) {
    // The bonus is 200000 divided by the seconds, rounded down: 200000 / 3600 gives 55. Up to 50
    // seconds it stays at 4000, which also covers a time of 0, where there is nothing to divide
    // by.
    const std::pair<int, int> cases[] = {{0, 4000},  {30, 4000},  {50, 4000},
                                         {51, 3921}, {100, 2000}, {3600, 55}};
    for (auto [seconds, bonus] : cases)
        EXPECT_EQ(KlondikeTable::WinBonus(seconds), bonus) << seconds;
}

TEST_F(GameDataTest, AnUnrecordedLossOnlyClearsTheSavedGame) {
    engine::SettingsStore::Get().SetString("SAVE_GAME_DATA", "1,-1,0,0,0,x,0,0");
    engine::SettingsStore::Get().SetString("SAVE_STEP0", "Pile;1;Pile;-1;0;0");
    engine::SettingsStore::Get().SetString("RoundInfo", "win-0--0-0-0-0-0");
    auto data = GameData::Create(1, -1);
    // The second argument decides whether the result is recorded. With false the play count stays
    // 0; the call further down passes true and counts one play.
    data->SetResult(false, false, false);
    EXPECT_FALSE(GameData::HaveSavedDeal());
    EXPECT_TRUE(engine::SettingsStore::Get().HasKey("SAVE_STEP0")) << "per-step keys stay";
    EXPECT_TRUE(engine::SettingsStore::Get().HasKey("RoundInfo"));
    EXPECT_EQ(TablePlayerData::TotalPlayCount(), 0);

    data->SetResult(false, true, false);
    EXPECT_EQ(TablePlayerData::TotalPlayCount(), 1);
    // A recorded loss adds to the plays only. Best score, fewest moves and shortest time stay 0,
    // and so does the total, as no clock ran.
    EXPECT_EQ(GameStatisticsData("SOLITAIREHISTORYSTATISTICSDATA_1").ToText(), "0,1,0,0,0,0,0");
    EXPECT_EQ(data->NewScoreType(), T::None);
}
