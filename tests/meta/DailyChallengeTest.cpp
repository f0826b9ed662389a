// The daily challenge's records, the next unplayed day, the pruning of the day check, the medal
// count, the guarded deal line, the medal rules and the statistics figures.
#include "MetaTestSupport.h"

#include "app/ChallengeCalendar.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "meta/DailyChallengePanel.h"
#include "meta/DailyChallengeSucceedDialog.h"
#include "meta/MedalBar.h"
#include "meta/StatisticsDialogs.h"
#include "meta/TaskDailyChallenge.h"
#include "table/DealChoice.h"

using namespace metatest;
using T = ConstData::eDailyTaskType;

namespace {

// Noon of a date in the shell's clock (UTC, no offset).
double Noon(int y, int m, int d) {
    Utils::DateTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    t.hour = 12;
    return t.ClockSeconds();
}

// Sets the date fields and leaves the time of day at its default, enough for pruning, which is
// given a day to compare with.
Utils::DateTime Date(int y, int m, int d) {
    Utils::DateTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    return t;
}

class DailyChallengeTest : public MetaTest {
protected:
    // The fixture loads the stored player data before the data manager, and the tests then start
    // from the day 2024-03-10.
    void SetUp() override {
        MetaTest::SetUp();
        PlayerStorageMgr::S()->InitData();
        data = DataManager::S();
        data->InitData();
    }
    // Moves the wall clock without telling the data manager; a day change is noticed at the next
    // `OnUpdateTime` or `InitData`.
    void At(int y, int m, int d) { wall->Set(Noon(y, m, d)); }
    std::string Stored(const char* key) const { return PlayerPrefsMgr::GetString(key); }
    DataManager* data = nullptr;
};

// A record is stored as month-day-flag without its year. The flag is 1 for a day won on its own
// date, as 3-10 here, and 0 for a day made up later, as 3-8.
TEST_F(DailyChallengeTest, AWonDayIsRecordedOnceWithItsFlagAndCountsTowardsTheMonthsMedal) {
    // 2024-03-10: the latest unplayed days are today and the last day of February (a leap year).
    EXPECT_EQ(data->GetNextDailyChallengeDay(true), "2024-3-10");
    // The argument picks the month searched: true the current one, false the one before it.
    EXPECT_EQ(data->GetNextDailyChallengeDay(false), "2024-2-29");
    data->AddDailyChallengeData(2024, "3-10");
    data->AddDailyChallengeData(2024, "3-10"); // the same day again: nothing
    data->AddDailyChallengeData(2024, "3-8");
    data->AddDailyChallengeData(2024, "3"); // no day: nothing
    data->challengeDateStr("2024-3");
    data->AddDailyChallengeProgress(); // no three fields: nothing
    data->challengeDateStr("2024-2-29");
    data->AddDailyChallengeProgress();
    // Six calls leave three records: the repeated day and the two incomplete dates add nothing.
    // The medal list holds year-month-crowns, so two wins in March give 2024-3-2.
    EXPECT_EQ(Stored("DAILYCHALLENGELIST"), "3-10-1,3-8-0,2-29-0");
    EXPECT_EQ(Stored("MEDALLIST"), "2024-3-2,2024-2-1");
    EXPECT_EQ(PlayerPrefsMgr::GetInt("LASTCHALLENGEYEAR"), 2024);
    EXPECT_TRUE(data->HaveDailyChallengeRecord("2024", "3", "8"));
    EXPECT_FALSE(data->HaveDailyChallengeRecord("2024", "3", "9"));
    // The search runs back from the latest day: the 10th is won, so the 9th comes next, although
    // the 8th is won too.
    EXPECT_EQ(data->GetNextDailyChallengeDay(true), "2024-3-9");
    EXPECT_EQ(data->GetNextDailyChallengeDay(false), "2024-2-28");
    EXPECT_EQ(data->GetMedalCrowns(2024, 3), 2);
    EXPECT_EQ(data->GetMedalCrowns(2024, 4), 0);
}

TEST_F(DailyChallengeTest, PruningKeepsOnlyTheMonthsACalendarCanShow) {
    // Records carry no year, so `lastYear` decides which year they belong to. In March 2024
    // January is too old and 3-12 lies ahead, while "bad" can't be read and stays. In January 2025
    // the December before is still kept. In February 2025 a list last written in 2024 goes
    // entirely, even 2-1, whose month would match.
    struct Case {
        Utils::DateTime now;
        int lastYear;
        std::vector<std::string> before, after;
        bool removedFuture;
    } cases[] = {
        {Date(2024, 3, 10),
         2024,
         {"3-5-1", "2-20-0", "1-3-1", "3-12-0", "bad"},
         {"3-5-1", "2-20-0", "bad"},
         true},
        {Date(2025, 1, 5), 2024, {"12-30-1", "1-2-0", "11-1-1"}, {"12-30-1", "1-2-0"}, false},
        {Date(2025, 2, 5), 2024, {"1-2-0", "2-1-1"}, {}, false},
        {Date(2024, 1, 31), 0, {"12-31-1", "1-31-1"}, {"12-31-1", "1-31-1"}, false},
    };
    for (auto& c : cases) {
        // `PruneRecords` edits the list in place, so it works on a copy and `before` stays
        // available for the comparison.
        std::vector<std::string> records = c.before;
        auto result = TaskDailyChallenge::PruneRecords(records, c.lastYear, c.now);
        EXPECT_EQ(records, c.after) << c.now.DateString();
        EXPECT_EQ(result.removed, c.before != c.after) << c.now.DateString();
        EXPECT_EQ(result.removedFuture, c.removedFuture) << c.now.DateString();
    }
}

// When pruning empties the list its key must leave the store as well, or `InitData` would read the
// old records back.
TEST_F(DailyChallengeTest, TheDayCheckOfALaterYearDeletesTheEmptiedListForGood) {
    data->AddDailyChallengeData(2024, "3-9");
    At(2025, 2, 5);
    data->OnUpdateTime(true);
    EXPECT_TRUE(data->GetDailyChallengeDataList().empty());
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("DAILYCHALLENGELIST"));
    data->InitData();
    EXPECT_TRUE(data->GetDailyChallengeDataList().empty()) << "the old records do not come back";
}

TEST_F(DailyChallengeTest, AClockSetBackPrunesTheFutureCrownsOnceAndNeverDealsTheDayAgain) {
    // Day 11: a win and a claimed task.
    At(2024, 3, 11);
    data->OnUpdateTime(true);
    // Won on the 11th, this record gets flag 1, and the 9th gets 0. March then counts two crowns,
    // which the step back to the 10th must lower to one.
    data->AddDailyChallengeData(2024, "3-11");
    data->AddDailyChallengeData(2024, "3-9");
    data->AddDailyTaskProgress(T::Challenge, 1);
    data->SetDailyTaskIsClaimed(T::Challenge);
    // The recorder is created after the setup, so it counts just the messages sent from here on.
    playertest::BusRecorder bus(Kestrel::eUICommonMessage::RefreshDailyProcess);
    PlayerStorageMgr::S()->todayWinCount(4);
    // Back to day 10: the 11th's crown goes, this month's count is rewritten; the tasks stay.
    At(2024, 3, 10);
    data->OnUpdateTime(true);
    // A pause and a resume give the day check two more chances to run; the single refresh counted
    // below shows that they do not repeat it.
    data->OnApplicationPause(true);
    data->OnApplicationPause(false);
    EXPECT_EQ(data->GetDailyChallengeDataList(), std::vector<std::string>{"3-9-0"});
    EXPECT_EQ(data->GetMedalCrowns(2024, 3), 1);
    EXPECT_EQ(Stored("DAILYTASKLIST"), "5-finish-1");
    EXPECT_EQ(data->GetUnclaimedDailyTaskCount(), 0);
    EXPECT_EQ(PlayerStorageMgr::S()->todayWinCount(), 4) << "the counters of the day are not reset";
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RefreshDailyProcess), 1) << "checked once";
    // The clock comes back: still the same day, nothing dealt again.
    At(2024, 3, 11);
    // Returning to the 11th must not look like a new day, or the claimed task could be earned a
    // second time.
    data->OnUpdateTime(true);
    EXPECT_EQ(Stored("DAILYTASKLIST"), "5-finish-1");
    EXPECT_EQ(PlayerStorageMgr::S()->todayWinCount(), 4);
}

TEST_F(DailyChallengeTest, MidnightAndDaysAwayRollTheDayOverOnce) {
    data->AddDailyTaskProgress(T::Play, 2);
    PlayerStorageMgr::S()->todayWinCount(2);
    wall->Set(Noon(2024, 3, 10) + 12 * 3600 - 30); // 23:59:30
    data->OnUpdateTime(true);
    EXPECT_EQ(data->GetTaskFinishCountByType(T::Play), 2);
    // 23:59:30 plus 60 s is 00:00:30 on the 11th, so the next update sees a new date.
    wall->Advance(60);
    playertest::BusRecorder bus(Kestrel::eUICommonMessage::RefreshDailyProcess);
    data->OnUpdateTime(true);
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RefreshDailyProcess), 1) << "after the timer";
    // The pause comes after the rollover and must not roll again: a second one would move today's
    // 0 wins over yesterday's 2.
    data->OnApplicationPause(true);
    EXPECT_EQ(data->GetTaskFinishCountByType(T::Play), 0);
    EXPECT_EQ(PlayerStorageMgr::S()->yesterdayWinCount(), 2);
    EXPECT_EQ(PlayerStorageMgr::S()->todayWinCount(), 0);
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RefreshDailyProcess), 1);
    // Five days away, then a new process: one rollover at the entry.
    data->AddDailyTaskProgress(T::Play, 1);
    PlayerStorageMgr::S()->todayWinCount(1);
    bus.Clear();
    At(2024, 3, 16);
    // `InitData` stands for the new process. It rolls over once however many days have passed, so
    // the one win counted before the gap becomes yesterday's, though five days lie between.
    data->InitData();
    EXPECT_EQ(Stored("DAILYTASKDATE"), "2024-03-16");
    EXPECT_EQ(data->GetTaskFinishCountByType(T::Play), 0);
    EXPECT_EQ(PlayerStorageMgr::S()->yesterdayWinCount(), 1);
    data->OnUpdateTime(true);
    // The count starts before `InitData`, so it also shows that the rollover at the entry sends no
    // refresh message.
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RefreshDailyProcess), 0)
        << "rolled over at the entry only";
}

// The line index fits 31 * (month - 1) + day, with every month given 31 places: 31 May is 124 + 31
// = 155, and 31 December is 341 + 31 = 372, the last index of a 373-line list. An empty list gives
// -1.
TEST_F(DailyChallengeTest, TheDealLineIsGuardedAgainstAnEmptyOrShortList) {
    EXPECT_EQ(ChallengeDays::ChallengeLine(5, 31, 365), 155);
    EXPECT_EQ(ChallengeDays::ChallengeLine(12, 31, 373), 372);
    EXPECT_EQ(ChallengeDays::ChallengeLine(3, 10, 0), -1);
    // A list shorter than the index, or none at all: a shuffled deal of all 52 cards.
    for (std::vector<std::string> lines :
         {std::vector<std::string>{}, std::vector<std::string>{"not a deal"}}) {
        // The first function replaces the random source with a fixed pick, the second the file of
        // lines. "not a deal" does not count as a line, so both lists come out at 0 and all three
        // ids fall outside them.
        DealChoice choice([](int n) { return n - 1; }, [lines](const std::string&) { return lines; });
        EXPECT_EQ(choice.ChallengeLineCount(), 0);
        for (int id : {-1, 0, 155}) {
            DealChoice::Deal deal = choice.ChooseNewDeal(true, id, {}, {});
            EXPECT_EQ(deal.ids.size(), 52u);
        }
    }
    EXPECT_GT(DealChoice().ChallengeLineCount(), 300) << "the shipped lines are read";
}

// Medals come at 10 crowns, 20 crowns and every day of the month, so the last one depends on the
// month's length: 28 of 28 is gold, 28 of 30 would not be.
TEST_F(DailyChallengeTest, MedalRulesAndTheBar) {
    struct Case {
        int crowns, days, level;
        float bar;
    } cases[] = {{0, 30, 0, 0.f},     {9, 30, 0, 0.297f}, {10, 30, 1, 0.33f}, {20, 30, 2, 0.66f},
                 {29, 30, 2, 0.966f}, {30, 30, 3, 1.f},   {28, 28, 3, 1.f},   {24, 28, 2, 0.83f}};
    for (auto& c : cases) {
        EXPECT_EQ(Medals::Level(c.crowns, c.days), c.level) << c.crowns << "/" << c.days;
        // The bar fills in three stretches that end at 0.33, 0.66 and 1. Nine crowns give 0.9 *
        // 0.33 = 0.297; 24 of 28 give 0.66 + 0.34 * 4/8 = 0.83.
        EXPECT_NEAR(Medals::BarValue(c.crowns, c.days), c.bar, 0.001) << c.crowns << "/" << c.days;
    }
    // The crown that completes a medal: the 10th (stored 9), the 20th (19), the last day of the month.
    EXPECT_EQ(DailyChallengeDialog::TrophyOf(9, 30), 1);
    // `TrophyOf` takes the count before the new crown is added, so 19 means the 20th is being won.
    // With 10 stored the 11th completes nothing, and no stored count gives 0.
    EXPECT_EQ(DailyChallengeDialog::TrophyOf(19, 30), 2);
    EXPECT_EQ(DailyChallengeDialog::TrophyOf(29, 30), 3);
    EXPECT_EQ(DailyChallengeDialog::TrophyOf(27, 28), 3);
    EXPECT_EQ(DailyChallengeDialog::TrophyOf(10, 30), 0);
    EXPECT_EQ(DailyChallengeDialog::TrophyOf(std::nullopt, 30), 0);
    // The start value of -1 is no medal level, so a later 0 proves that the call wrote it.
    int icon = -1;
    EXPECT_EQ(MedalRoomDialog::DetailText(30, 30, &icon), "Every day won: all medals!");
    EXPECT_EQ(icon, 3);
    // The icon shows the medal already reached while the text names the next one: 29 of 30 has
    // level 2 and lacks one crown for gold.
    EXPECT_EQ(MedalRoomDialog::DetailText(29, 30, &icon), "29/30 crowns: 1 more for the gold medal");
    EXPECT_EQ(icon, 2);
    EXPECT_EQ(MedalRoomDialog::DetailText(3, 31, &icon), "3/31 crowns: 7 more for the bronze medal");
    EXPECT_EQ(icon, 0);
    EXPECT_EQ(ChallengeCalendar::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(ChallengeCalendar::FirstWeekday(2024, 3), 5) << "1 March 2024 was a Friday";
    EXPECT_EQ(ChallengeCalendar::FirstWeekday(2023, 1), 0) << "1 January 2023 was a Sunday";
}

TEST_F(DailyChallengeTest, StatisticsFiguresAndTheirHighlights) {
    // The rate is rounded to a whole percent before the decimals are added, and a half goes to the
    // even number: 12.5 becomes 12, 37.5 becomes 38. Exactly one half prints a single decimal, and
    // no games played gives a dash.
    const std::pair<std::pair<int, int>, std::string> rates[] = {
        {{2, 3}, "67.00%"}, {{3, 4}, "75.00%"}, {{1, 2}, "50.0%"}, {{1, 1}, "100%"},
        {{1, 8}, "12.00%"}, {{3, 8}, "38.00%"}, {{0, 5}, "0%"},    {{1, 0}, "-"}};
    for (auto& [q, text] : rates)
        EXPECT_EQ(StatisticsText::WinRate(q.first, q.second), text) << q.first << "/" << q.second;
    using D = DailyStatisticsDialog;
    using R = D::RecordType;
    using C = D::CompareType;
    // The second number is the one compared with. EGT lights a value that is at least as high, ELT
    // one that is at most as high.
    const std::string lit = "<color=#DF3222>";
    // The day's first win: its score, moves and time are today's bests, so the last column lights.
    EXPECT_EQ(D::GetFormatString(D::Column::Last, 900, 900, R::Number, C::EGT), lit + "900</color>");
    EXPECT_EQ(D::GetFormatString(D::Column::Last, 800, 900, R::Number, C::EGT), "800");
    // A comparison value of 0 means no best yet, so 95 is lit although it isn't below 0.
    EXPECT_EQ(D::GetFormatString(D::Column::Last, 95, 0, R::Number, C::ELT), lit + "95</color>");
    EXPECT_EQ(D::GetFormatString(D::Column::Last, 95, 90, R::Number, C::ELT), "95");
    // A zero in the best column means nothing was recorded and prints a dash.
    EXPECT_EQ(D::GetFormatString(D::Column::Best, 0, 5, R::Number, C::EGT), "-");
    EXPECT_EQ(D::GetFormatString(D::Column::Last, 125, 130, R::TimeMinute, C::ELT), lit + "02:05</color>");
    // 3725 s is 1 h, 2 min and 5 s; with -1 as the comparison value nothing is lit.
    EXPECT_EQ(D::GetFormatString(D::Column::Last, 3725, -1, R::TimeHour), "01:02:05");
    EXPECT_EQ(D::GetFormatString(D::Column::Last, 4, 4, R::Percent), "100%");
    EXPECT_EQ(D::GetFormatString(D::Column::Last, 0, 4, R::Percent), "0%");
    // For a percentage the second number is the divisor: 0 prints a dash, and -1 leaves the cell
    // empty.
    EXPECT_EQ(D::GetFormatString(D::Column::Last, 2, 0, R::Percent), "-");
    EXPECT_EQ(D::GetFormatString(D::Column::Last, 2, -1, R::Percent), "");
}

} // namespace
