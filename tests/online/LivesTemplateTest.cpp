// The social template: the lives regenerator, the friends list's expiry and the interval timers.
#include "app/ShellTestSupport.h"

#include "online/QoGameData.h"
#include "online/QoRecovery.h"
#include "online/QoTimer.h"

using namespace shelltest;

namespace {

// Checks three time-driven parts of the social template: lives that regenerate from a stored time
// stamp, a friends list that ages, and timers advanced by hand. The regenerator takes its clock,
// life count and stamp from delegates, so a test moves time by changing the fixture's clock and
// running frames. The timers are ticked directly, and the friends list is aged by moving its stamp
// back.
class LivesTest : public ShellTest {
protected:
    QoRecovery& Recovery(int lives, double stamp) {
        auto* r = engine::SceneObject::Create("Global")->AddComponent<QoRecovery>();
        // The clock is read through the fixture, so later changes to it are seen, while lives and
        // stamp are captured as fixed starting values. The delegates are set before the frame in
        // which the component starts.
        r->nowTimeStampDelegate = [this] { return now; };
        r->timesDelegate = [lives] { return lives; };
        r->nextTimeStampDelegate = [stamp] { return stamp; };
        Frame();
        return *r;
    }
    double now = 1'800'000'000.0;
};

} // namespace

TEST_F(LivesTest, LivesComeBackEveryFiveMinutesWithoutACapInTheRegenerator) {
    QoRecovery& r = Recovery(8, now - 700);
    // The stamp passed 700 s ago, which gives one life, and 700 / 300 gives two more whole
    // intervals. The next stamp is three intervals on, at now + 200.
    EXPECT_EQ(r.Times(), 11) << "8 + 1 + 2";
    EXPECT_DOUBLE_EQ(r.TimeStamp(), now - 700 + 900);
    EXPECT_FALSE(r.Counting());
}

TEST_F(LivesTest, TheStampIsKeptWithinOneLifeAndTheCountDownWithinFiveMinutes) {
    QoRecovery& r = Recovery(3, 0);
    EXPECT_EQ(r.Times(), 3) << "a stored stamp of 0 starts now and gives no extra life";
    EXPECT_TRUE(r.Counting());
    r.TimeStamp(now + 1000);
    EXPECT_DOUBLE_EQ(r.TimeStamp(), now + 300) << "pulled back to one life ahead";
    EXPECT_EQ(r.GetCountDown(), 0) << "exactly 300 s ahead";
    r.TimeStamp(now + 120);
    EXPECT_EQ(r.GetCountDown(), 120);
    EXPECT_DOUBLE_EQ(r.FullTimeStamp(), now + 120 + 300 * 6);
    // One second past the stamp at now + 120, so exactly one life is due: 3 becomes 4.
    now += 121;
    Frames(70); // once a second the lives catch up
    EXPECT_EQ(r.Times(), 4);
    r.SetFull();
    EXPECT_TRUE(r.IsFull());
    EXPECT_FALSE(r.Counting());
    EXPECT_EQ(r.GetCountDown(), 0);
}

TEST_F(LivesTest, AFriendsListIsRefetchedOnlyWhenEmpty) {
    QoGameData::ResetForTests();
    QoGameData* data = QoGameData::ShareInstance();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->IsFriendExpired()) << "no friends";
    data->OnFriends(R"([{"id":"7","name":"Bo","picture":{"data":{"url":"http://p"}}}])");
    ASSERT_EQ(data->account.friends.size(), 1u);
    EXPECT_EQ(data->account.friends[0].uid, "7@facebook");
    EXPECT_EQ(data->account.friends[0].picture, "http://p");
    EXPECT_FALSE(data->IsFriendExpired());
    // 259200 s is three days. The list now counts as expired, yet UpdateFriends still fetches
    // nothing because it is not empty.
    data->account.timestamp -= 259200;
    EXPECT_TRUE(data->IsFriendExpired()) << "three days old";
    bridge->ClearCalls();
    data->UpdateFriends();
    EXPECT_EQ(bridge->Count(JavaClasses::kNimboFB, "fetchFriends"), 0u) << "a list is never refreshed";
    QoAccount stored;
    stored.ReadOnLocal();
    EXPECT_EQ(stored.friends.size(), 1u);
    QoGameData::ResetForTests();
}

TEST_F(LivesTest, ARepeatingTimerFiresOncePerIntervalAndKeepsTheRest) {
    auto* mgr = engine::SceneObject::Create("Timers")->AddComponent<QoTimerMgr>();
    auto timer = std::make_shared<QoTimer>();
    timer->interval = 1;
    timer->repeated = true;
    int fired = 0;
    timer->timeoutDelegate = [&](QoTimer&) { ++fired; };
    mgr->AddTimer(timer);
    mgr->Tick(2.5f);
    // A tick of 2.5 spans two whole intervals but fires once; one interval is subtracted and 1.5
    // stays on the timer for the next tick.
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(timer->duration, 1.5f);
    auto once = std::make_shared<QoTimer>();
    once->timeoutDelegate = [&](QoTimer&) { ++fired; };
    mgr->AddTimer(once);
    mgr->Tick(1.0f);
    EXPECT_EQ(mgr->timers.size(), 1u) << "a timer that does not repeat leaves after it fired";
}
