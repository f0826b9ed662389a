// The day's tasks of the player data store: the table, today's set, progress with its messages
// and analytics, claims and counts, and the day rollover.
#include "MetaTestSupport.h"

#include "native/TAData.h"

using namespace metatest;
using T = ConstData::eDailyTaskType;

namespace {

// Each test reads the same store through data, while sent collects the analytics events as
// "task_id@task_day" strings. The clock, wall, comes from the base fixture and moves only when a
// test advances it.
class DailyTaskTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        PlayerPrefsMgr::SetInt(TAData::kNeedSendKey, 1);
        // The listener is registered under this, the key TearDown removes it by. Events of other
        // names are ignored, and a missing field gives an empty part instead of an exception, so a
        // wrong event shows up as a failed comparison.
        TAData::eventSent.Add(this, [this](const std::string& name, const nlohmann::ordered_json& p) {
            if (name == "daily_task") sent.push_back(p.value("task_id", "") + "@" + p.value("task_day", ""));
        });
        PlayerStorageMgr::S()->InitData();
        data = DataManager::S();
        data->InitData();
    }
    void TearDown() override {
        // The lambda captures this and the fixture is destroyed after its test, so a listener left
        // behind would write into a dead vector.
        TAData::eventSent.Remove(this);
        MetaTest::TearDown();
    }
    // The raw stored list: entries joined by commas, each "kind-progress" while running and
    // "kind-finish-claimed" afterwards. "2-1" is one win for Play; "3-finish-0" is the finished,
    // unclaimed video task.
    std::string Stored() const { return PlayerPrefsMgr::GetString("DAILYTASKLIST"); }

    DataManager* data = nullptr;
    std::vector<std::string> sent;
};

TEST_F(DailyTaskTest, TheDayHoldsTheWinsTheVideosAndTheChallenge) {
    const auto& today = data->GetAllTodayDailyTasks();
    std::vector<int> kinds;
    for (auto& [kind, row] : today)
        kinds.push_back(kind);
    // 2 is Play, 3 WatchVideo and 5 Challenge. The comparison also fixes the iteration order of
    // the set.
    EXPECT_EQ(kinds, (std::vector<int>{2, 3, 5}));
    const DailyTaskData* play = data->GetDailyTaskDataByType(T::Play);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->conditionValue(), 3);
    EXPECT_EQ(play->rewardValue(), 40);
    EXPECT_EQ(play->title(), "Win 3 games");
    // A null row means that the kind is not in today's set, so callers have to check before they
    // read it.
    EXPECT_EQ(data->GetDailyTaskDataByType(T::UseMagicItem), nullptr);
    EXPECT_EQ(data->GetDailyTaskDataByType(T::FlipCard), nullptr);
}

// The target is 3. Progress goes 1, 2, and then 2 + 5 passes the target: that one call returns
// true, and later calls return false because the entry is closed.
TEST_F(DailyTaskTest, ProgressFinishesAtItsTargetOnceAndIsClaimedOnce) {
    playertest::BusRecorder bus(Kestrel::eUICommonMessage::RefreshDailyProcess);
    EXPECT_FALSE(data->AddDailyTaskProgress(T::Play, 1));
    EXPECT_EQ(Stored(), "2-1");
    EXPECT_EQ(data->GetTaskFinishCountByType(T::Play), 1);
    EXPECT_FALSE(data->AddDailyTaskProgress(T::Play, 1));
    EXPECT_TRUE(data->AddDailyTaskProgress(T::Play, 5)) << "beyond the target: finished, not more";
    EXPECT_EQ(Stored(), "2-finish-0");
    // The finished entry no longer holds a number, so the count comes from the target: 3, not the
    // 7 that was added up.
    EXPECT_EQ(data->GetTaskFinishCountByType(T::Play), 3);
    // One message for each of the three calls that changed the entry, but one analytics event,
    // sent at the finish. For Play, partial progress sends none.
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RefreshDailyProcess), 3);
    EXPECT_EQ(sent, std::vector<std::string>{"Play@2024-03-10 00:00:00"});
    // Finished: nothing more is written or sent.
    EXPECT_FALSE(data->AddDailyTaskProgress(T::Play, 1));
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RefreshDailyProcess), 3);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(data->GetUnclaimedDailyTaskCount(), 1);
    EXPECT_EQ(data->GetUnclaimedDailyTasks(), std::vector<T>{T::Play});
    // Despite its name this getter asks whether the reward was claimed: it is false for
    // "2-finish-0" and becomes true with "2-finish-1".
    EXPECT_FALSE(data->GetDailyTaskIsFinish(T::Play));
    data->SetDailyTaskIsClaimed(T::Play);
    // The repeated claim must leave the entry and the counts as the first one made them.
    data->SetDailyTaskIsClaimed(T::Play);
    EXPECT_EQ(Stored(), "2-finish-1");
    EXPECT_TRUE(data->GetDailyTaskIsFinish(T::Play));
    EXPECT_EQ(data->GetUnclaimedDailyTaskCount(), 0);
    EXPECT_EQ(data->GetFinishedDailyTaskCount(), 1);
    // A kind outside today's set writes nothing.
    EXPECT_FALSE(data->AddDailyTaskProgress(T::FlipCard, 9));
    EXPECT_EQ(Stored(), "2-finish-1");
}

TEST_F(DailyTaskTest, TheVideoAndChallengeEventsFollowTheirRules) {
    EXPECT_FALSE(data->AddDailyTaskProgress(T::WatchVideo, 1)); // a win: nothing sent
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(data->AddDailyTaskProgress(T::WatchVideo, 6)); // a video
    EXPECT_TRUE(sent.empty()) << "a later video that does not finish sends nothing";
    // The amounts add up to 1, 7, 11 and then 12. This call must not be the one that finishes the
    // task, or the next one would find the entry closed and return false.
    data->AddDailyTaskProgress(T::WatchVideo, 4);
    EXPECT_TRUE(data->AddDailyTaskProgress(T::WatchVideo, 1)) << "a win finishes it";
    // The event's id follows the amount that came in, not the kind of the task: a 1 counts as a
    // win, so finishing the video task with it reports "Play".
    EXPECT_EQ(sent, std::vector<std::string>{"Play@2024-03-10 00:00:00"});
    sent.clear();
    // The challenge finishes with a single step, so its first progress is also its finish and
    // sends its event at once.
    data->AddDailyTaskProgress(T::Challenge, 1);
    EXPECT_EQ(sent, std::vector<std::string>{"Challenge@2024-03-10 00:00:00"});
    EXPECT_EQ(Stored(), "3-finish-0,5-finish-0");
}

TEST_F(DailyTaskTest, AFirstVideoSendsItsEventAndAnOlderFinishedFormCountsAsClaimed) {
    // No entry for the task exists yet, and that is why this video sends its event without
    // finishing anything. In the test above a win had opened the entry first, and the same amount
    // sent nothing.
    data->AddDailyTaskProgress(T::WatchVideo, 6);
    EXPECT_EQ(sent, std::vector<std::string>{"WatchVideo@2024-03-10 00:00:00"});
    // The older form has no claimed part. It is put straight into the live list and must read as
    // finished at the target of 3 and already claimed, or an old reward could be collected again.
    data->listDailyTask().push_back("2-finish");
    EXPECT_EQ(data->GetTaskFinishCountByType(T::Play), 3);
    EXPECT_TRUE(data->GetDailyTaskIsFinish(T::Play));
    EXPECT_EQ(data->GetFinishedDailyTaskCount(), 1);
    EXPECT_EQ(data->GetUnclaimedDailyTaskCount(), 0);
    EXPECT_FALSE(data->AddDailyTaskProgress(T::Play, 1));
}

TEST_F(DailyTaskTest, StoredWandProgressKeepsTheWandTaskInsteadOfTheChallenge) {
    PlayerPrefsMgr::SetString("DAILYTASKLIST", "1-2");
    // The set is chosen while the stored list is read, so the entry has to be in place before this
    // second InitData. "1-2" is the wand task with 2 steps done, and one more finishes it.
    data->InitData();
    EXPECT_NE(data->GetDailyTaskDataByType(T::UseMagicItem), nullptr);
    EXPECT_EQ(data->GetDailyTaskDataByType(T::Challenge), nullptr);
    EXPECT_TRUE(data->AddDailyTaskProgress(T::UseMagicItem, 1));
}

TEST_F(DailyTaskTest, TheNextDayStartsWithNewTasks) {
    data->AddDailyTaskProgress(T::Play, 2);
    data->InitData();
    EXPECT_EQ(data->GetTaskFinishCountByType(T::Play), 2) << "the same day keeps the entries";
    wall->Advance(playertest::kDay);
    // Advancing the clock alone changes nothing; this call notices the new date. It removes the
    // stored list altogether and moves the stored date to the 11th.
    data->OnUpdateTime(true);
    EXPECT_EQ(data->GetTaskFinishCountByType(T::Play), 0);
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("DAILYTASKLIST"));
    EXPECT_EQ(PlayerPrefsMgr::GetString("DAILYTASKDATE"), "2024-03-11");
    // A clock turned back is no new day: the rolled-over day's tasks stay and are never dealt
    // again, neither on the earlier date nor when the clock comes back.
    data->AddDailyTaskProgress(T::Play, 1);
    wall->Advance(-playertest::kDay);
    data->OnUpdateTime(true);
    EXPECT_EQ(data->GetTaskFinishCountByType(T::Play), 1);
    EXPECT_EQ(PlayerPrefsMgr::GetString("DAILYTASKDATE"), "2024-03-11");
    // The clock shows the 10th, but this progress still goes to the tasks dealt for the 11th: 1
    // becomes 2, and that 2 must survive both InitData and the return to the 11th.
    data->AddDailyTaskProgress(T::Play, 1);
    data->InitData(); // an entry of the game scene on the earlier date
    EXPECT_EQ(data->GetTaskFinishCountByType(T::Play), 2);
    wall->Advance(playertest::kDay);
    data->OnUpdateTime(true);
    EXPECT_EQ(data->GetTaskFinishCountByType(T::Play), 2);
}

TEST_F(DailyTaskTest, AClockCorrectedFromAFutureDayDealsTodaysTasksAtOnce) {
    // The clock was set to a day in 2030 and the tasks of that day were played; it is corrected.
    PlayerPrefsMgr::SetString("DAILYTASKDATE", "2030-01-01");
    // A claimed Play task and a video task at 4: both must be gone after the correction, as must
    // the day's win count set below.
    PlayerPrefsMgr::SetString("DAILYTASKLIST", "2-finish-1,3-4");
    // With the list of dealt days gone, only the stored date tells which day was dealt last.
    // InitData has to add that date to the list itself, which is why 2030-01-01 appears there
    // beside today.
    PlayerPrefsMgr::DeleteKey("DAILYTASKDAYS");
    PlayerStorageMgr::S()->todayWinCount(3);
    data->InitData();
    EXPECT_EQ(PlayerPrefsMgr::GetString("DAILYTASKDATE"), "2024-03-10") << "another date is a new day";
    EXPECT_EQ(data->GetTaskFinishCountByType(T::Play), 0);
    EXPECT_EQ(data->GetFinishedDailyTaskCount(), 0);
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("DAILYTASKLIST"));
    EXPECT_EQ(PlayerStorageMgr::S()->todayWinCount(), 0);
    EXPECT_EQ(PlayerPrefsMgr::GetString("DAILYTASKDAYS"), "2024-03-10,2030-01-01");
    EXPECT_TRUE(data->AddDailyTaskProgress(T::Play, 3));
}

TEST_F(DailyTaskTest, AClockCorrectedWhileTheGameRunsDealsTodaysTasksAtTheNextCheck) {
    wall->Advance(365 * playertest::kDay); // wrong by a year
    data->OnUpdateTime(true);
    ASSERT_EQ(PlayerPrefsMgr::GetString("DAILYTASKDATE"), "2025-03-10");
    data->AddDailyTaskProgress(T::Play, 3);
    // 365 days forward and 364 back leave the clock one day past the start. The 10th itself would
    // not do, because SetUp already dealt it and a dealt day gets no new tasks.
    wall->Advance(-364 * playertest::kDay); // corrected: the 11th, never dealt
    data->OnUpdateTime(true);
    EXPECT_EQ(PlayerPrefsMgr::GetString("DAILYTASKDATE"), "2024-03-11");
    EXPECT_EQ(data->GetTaskFinishCountByType(T::Play), 0);
}

TEST_F(DailyTaskTest, NoDayIsDealtTwiceWhicheverWayTheClockGoes) {
    data->AddDailyTaskProgress(T::Play, 3);
    data->SetDailyTaskIsClaimed(T::Play); // the 10th: one chest paid
    wall->Advance(3 * playertest::kDay);  // set forward to the 13th
    data->OnUpdateTime(true);
    EXPECT_EQ(data->GetFinishedDailyTaskCount(), 0) << "a new day";
    data->AddDailyTaskProgress(T::WatchVideo, 1);
    wall->Advance(-3 * playertest::kDay); // corrected, back to the 10th
    data->OnUpdateTime(true);
    EXPECT_EQ(data->GetFinishedDailyTaskCount(), 0) << "the 10th is not dealt again";
    EXPECT_EQ(data->GetTaskFinishCountByType(T::WatchVideo), 1) << "the entries stay as they were";
    // While the clock stands on a day already dealt, the stored date stays at the 13th along with
    // its entries.
    EXPECT_EQ(PlayerPrefsMgr::GetString("DAILYTASKDATE"), "2024-03-13");
    data->InitData();
    EXPECT_EQ(data->GetTaskFinishCountByType(T::WatchVideo), 1);
    // The 11th lies before the stored 13th and is dealt all the same: what counts is whether the
    // day is in the list, not whether it is later than the last one.
    wall->Advance(playertest::kDay); // the 11th was never dealt
    data->OnUpdateTime(true);
    EXPECT_EQ(PlayerPrefsMgr::GetString("DAILYTASKDATE"), "2024-03-11");
    EXPECT_EQ(data->GetTaskFinishCountByType(T::WatchVideo), 0);
    // The list is kept in date order, not in the order of dealing, and the skipped 12th is not in
    // it.
    EXPECT_EQ(PlayerPrefsMgr::GetString("DAILYTASKDAYS"), "2024-03-10,2024-03-11,2024-03-13");
}

} // namespace
