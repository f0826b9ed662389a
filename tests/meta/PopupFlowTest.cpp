// The three pop-up flows of the task manager: one pop-up at a time, highest priority first, one per
// group in a launch flow, waiting tasks retried, force-show tasks kept over a deal, every callback
// acting once.
#include "MetaTestSupport.h"

using namespace metatest;
using G = Kestrel::eTaskAppLaunchGroup;

namespace {

class PopupFlowTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        Wins(0); // level 1: the built-in level-2 guide step stays out of these flows
    }
    // How many probes have a pop-up on screen.
    int OnScreen(std::initializer_list<ProbeTask*> probes) {
        int n = 0;
        for (ProbeTask* p : probes)
            n += p->pending != nullptr;
        return n;
    }
};

TEST_F(PopupFlowTest, TheLaunchFlowShowsOneAtATimeHighestFirstAndOnePerGroup) {
    ProbeTask& low = Probe(101, "Low", 1, G::CityMgr, 501);
    ProbeTask& high = Probe(102, "High", 1, G::RetainBonus, 901);
    ProbeTask& sameGroup = Probe(103, "SameGroup", 1, G::RetainBonus, 900);
    ProbeTask& none = Probe(104, "None", 1, G::DailyBonus, 801);
    for (ProbeTask* p : {&low, &high, &sameGroup})
        p->launchDue = true;
    TasksMgr* mgr = TasksMgr::S();
    mgr->OnStart();
    mgr->ShowAppLaunchNotification();
    EXPECT_EQ(Lines("High.show"), std::vector<std::string>{"High.show-launch"});
    EXPECT_EQ(OnScreen({&low, &high, &sameGroup, &none}), 1);
    EXPECT_TRUE(mgr->AppLaunchIsShowing());
    Frames(5, 0.5); // the retry does nothing while a pop-up is on screen
    EXPECT_EQ(OnScreen({&low, &high, &sameGroup, &none}), 1);
    high.Finish();
    EXPECT_EQ(Lines("Low.show").size(), 1u);
    EXPECT_EQ(OnScreen({&low, &high, &sameGroup, &none}), 1);
    low.Finish();
    EXPECT_FALSE(mgr->WillShowAppLaunchNotification()) << "the list is empty: the flow is over";
    EXPECT_TRUE(Lines("SameGroup.show").empty()) << "its group was shown";
    EXPECT_TRUE(Lines("None.show").empty());
    EXPECT_EQ(Lines("High.show").size(), 1u);
    // A late second report of a finished pop-up moves nothing.
    high.pending = nullptr;
}

TEST_F(PopupFlowTest, ACallbackCalledTwiceActsOnce) {
    ProbeTask& a = Probe(101, "A", 1, G::UpdateBonus, 1001);
    ProbeTask& b = Probe(102, "B", 1, G::DailyBonus, 801);
    a.launchDue = b.launchDue = true;
    TasksMgr* mgr = TasksMgr::S();
    mgr->OnStart();
    mgr->ShowAppLaunchNotification();
    BaseTask::TaskProcessFinishedCallback first = a.pending;
    first();
    ASSERT_TRUE(b.pending);
    first(); // again, while B is on screen
    EXPECT_TRUE(mgr->AppLaunchIsShowing()) << "B is still on screen";
    EXPECT_EQ(Lines("B.show").size(), 1u);
}

TEST_F(PopupFlowTest, AWaitingTaskIsPassedOverAndShownWhenReady) {
    ProbeTask& waiting = Probe(101, "Waiting", 1, G::RetainBonus, 901);
    ProbeTask& lower = Probe(102, "Lower", 1, G::DailyBonus, 801);
    waiting.launchDue = lower.launchDue = true;
    waiting.isAppLaunchNotificationWaitingForLoad = true;
    TasksMgr* mgr = TasksMgr::S();
    mgr->OnStart();
    mgr->ShowAppLaunchNotification();
    EXPECT_EQ(Lines("Lower.show").size(), 1u) << "the lower task is shown meanwhile";
    lower.Finish();
    EXPECT_TRUE(mgr->WillShowAppLaunchNotification()) << "the waiting task keeps the flow active";
    Frames(3, 0.5);
    EXPECT_TRUE(Lines("Waiting.show").empty());
    waiting.isAppLaunchNotificationWaitingForLoad = false; // its data arrived
    Frames(3, 0.5);
    EXPECT_EQ(Lines("Waiting.show").size(), 1u) << "shown at the next one-second step";
    waiting.Finish();
    EXPECT_FALSE(mgr->WillShowAppLaunchNotification());
}

TEST_F(PopupFlowTest, ADealKeepsTheForceShowTasksForTheRemainingFlow) {
    ProbeTask& first = Probe(101, "First", 1, G::LanguageSetting, 1101);
    ProbeTask& kept = Probe(102, "Kept", 1, G::DailyBonus, 801);
    ProbeTask& dropped = Probe(103, "Dropped", 1, G::StarBoxReward, 711);
    kept.isAppLaunchForceToShow = true;
    for (ProbeTask* p : {&first, &kept, &dropped})
        p->launchDue = true;
    TasksMgr* mgr = TasksMgr::S();
    mgr->OnStart();
    mgr->ShowAppLaunchNotification();
    ASSERT_TRUE(first.pending);
    mgr->StopShowAppLaunchNotification(); // the player starts a deal
    first.Finish();                       // finishes normally; its walk does nothing
    EXPECT_TRUE(Lines("Kept.show").empty());
    EXPECT_FALSE(mgr->WillShowAppLaunchNotification());

    int done = 0;
    mgr->ShowRemainingAppLaunchNotifications([&] { ++done; });
    EXPECT_EQ(Lines("Kept.show").size(), 1u);
    EXPECT_EQ(done, 0);
    kept.Finish();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Lines("Dropped.show").empty());
    EXPECT_EQ(Lines("First.show").size(), 1u);
    // Nothing is left: the next remaining flow completes at once.
    mgr->ShowRemainingAppLaunchNotifications([&] { ++done; });
    EXPECT_EQ(done, 2);
}

TEST_F(PopupFlowTest, WithoutALaunchFlowTheRemainingFlowCompletesAtOnce) {
    int done = 0;
    TasksMgr::S()->OnStart();
    TasksMgr::S()->ShowRemainingAppLaunchNotifications([&] { ++done; });
    EXPECT_EQ(done, 1);
}

TEST_F(PopupFlowTest, TheBackToHomeFlowShowsEveryDueTaskInPriorityOrder) {
    ProbeTask& zero = Probe(101, "Zero", 1);
    ProbeTask& mid = Probe(102, "Mid", 1, G::LevelUpReward, 701);
    ProbeTask& top = Probe(103, "Top", 1, G::DailyBonus, 801);
    Probe(104, "NotDue", 1, G::StarBoxReward, 711);
    zero.homeDue = mid.homeDue = top.homeDue = true;
    mid.finishAtOnce = true; // decides to show nothing
    TasksMgr* mgr = TasksMgr::S();
    mgr->OnStart();
    int done = 0;
    mgr->ShowBackToHomeNotification([&] { ++done; });
    EXPECT_EQ(Lines("Top.show").size(), 1u);
    EXPECT_TRUE(Lines("Zero.show").empty());
    top.Finish();
    EXPECT_EQ(Lines("Mid.show").size(), 1u);
    EXPECT_EQ(Lines("Zero.show").size(), 1u) << "a pop-up that finishes at once lets the flow go on";
    EXPECT_EQ(done, 0);
    zero.Finish();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Lines("NotDue.show").empty());

    // A new run of the flow: a pop-up of the earlier run that reports late moves nothing.
    zero.finishAtOnce = false;
    mid.finishAtOnce = false;
    mgr->ShowBackToHomeNotification([&] { ++done; });
    BaseTask::TaskProcessFinishedCallback stale = top.pending;
    mgr->ShowBackToHomeNotification([&] { done += 10; });
    stale();
    EXPECT_FALSE(mid.pending) << "the stale report did not walk the new run";
    top.Finish();
    mid.Finish();
    zero.Finish();
    EXPECT_EQ(done, 11);
}

TEST_F(PopupFlowTest, APopUpThatThrowsCountsAsFinished) {
    ProbeTask& bad = Probe(101, "Bad", 1, G::UpdateBonus, 1001);
    ProbeTask& good = Probe(102, "Good", 1, G::DailyBonus, 801);
    bad.launchDue = good.launchDue = true;
    bad.throwIn = "show";
    testsupport::LogCapture capture;
    TasksMgr::S()->OnStart();
    TasksMgr::S()->ShowAppLaunchNotification();
    EXPECT_EQ(Lines("Good.show").size(), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "ShowAppLaunchNotificationUI of task Bad failed"));
}

} // namespace
