// The retention features that talk to the device and the game server: the seven-day sign-in, the
// local-notification plans (checked in the desktop stand-in's journal) and the retain bonus with
// the game server on loopback (its chests paid once for a claim the server confirms, also when the
// game stops with the claim on its way).
#include "GameTestSupport.h"

#include "GameServerStub.h"

#include "app/DataManager.h"
#include "app/UIMgr.h"
#include "engine/ui/UiTest.h"
#include "framework/PlayerPrefsMgr.h"
#include "meta/DailySignDialog.h"
#include "meta/QoPush.h"
#include "meta/RetainBonusChestDialog.h"
#include "meta/TaskDailySign.h"
#include "meta/TaskIdlePush.h"
#include "meta/TaskNightPush.h"
#include "meta/TaskNoonPush.h"
#include "meta/TaskRetainBonus.h"
#include "meta/TasksMgr.h"
#include "native/DesktopSdk.h"
#include "native/Platform.h"
#include "online/QoIServer.h"
#include "online/QoReward.h"
#include "table/GameStatisticsData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Kestrel::eUIClassName;

constexpr double kSunday = 1710072000.0 - 12 * 3600; // 2024-03-10 00:00 UTC, a Sunday
double At(int day, int hour, int minute) {
    return kSunday + day * 86400.0 + hour * 3600.0 + minute * 60.0;
}

class RetentionTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Platform::Reset(); // each test is a fresh process: the start-up builds the kept objects again
        for (const char* key :
             {"IsFirst", "DailyAwardDay", "DailyAwardTime", "DailyAwardMultipleList", "QoPush_DailyHistory"})
            PlayerPrefsMgr::DeleteKey(std::string("Task_1_") + key); // a player who never signed in
        sdk = std::make_shared<desktop::DesktopSdk>("");
        engine::JavaBridge::Set(sdk);
        QoRewardMgr::S()->Reset();
    }
    void TearDown() override {
        engine::JavaBridge::Set(nullptr);
        GameTest::TearDown();
    }
    const desktop::DesktopSdk::Notification* Planned(int id) const {
        auto it = sdk->Notifications().find(id);
        return it == sdk->Notifications().end() ? nullptr : &it->second;
    }
    // Lets a dialog's animations run (game time).
    void Wait(double seconds) { Frames(static_cast<int>(seconds * 60)); }
    int Coins() const { return DataManager::S()->CoinNum(); }
    bool Open(eUIClassName name) const {
        return UIMgr::Current() && UIMgr::Current()->GetOpenedDialogByName(name);
    }

    std::shared_ptr<desktop::DesktopSdk> sdk;
};

TEST_F(RetentionTest, TheDailyCoinsFollowTheSevenDayTable) {
    const int want[] = {100, 110, 120, 130, 140, 150, 180};
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(DailySignDialog::DayCoins(day), want[day - 1]);
    EXPECT_EQ(DailySignDialog::CountdownText(30), "");
    // The term, then the clock: the time to the next day's bonus, whether today's is claimed or not.
    EXPECT_EQ(DailySignDialog::CountdownText(3 * 3600 + 4 * 60 + 5), "Tomorrow's bonus in 03:04:05");
    EXPECT_NE(DailySignDialog::CountdownText(3 * 3600 + 4 * 60 + 5).find("03:04:05"), std::string::npos);
}

TEST_F(RetentionTest, ASevenDaySignInFromTheLaunchPopupThenTheCycleStartsAgain) {
    wall->Set(At(0, 12, 0));
    PlayerStorageMgr::S()->totalWinCount(1); // level 2: the sign-in task is accepted
    LoadGameScene();
    for (int i = 0; i < 600 && !Open(eUIClassName::DailySignDialog); ++i)
        Frame();
    TaskDailySign* task = TaskDailySign::S();
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(Open(eUIClassName::DailySignDialog)) << "the first launch shows the sign-in";
    const int before = Coins();
    Wait(3); // the sign animation of day 1
    // The very first time the doubling is free: the guide's video button pays without a video.
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonVideo"));
    Frames(3);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonDone"));
    Frames(3);
    EXPECT_EQ(Coins(), before + 200);
    EXPECT_FALSE(Open(eUIClassName::DailySignDialog));
    EXPECT_FALSE(task->IsFirst());
    EXPECT_TRUE(task->GetTodayIsSigned());
    EXPECT_EQ(task->GetDailyAwardMultiple(1), 2);
    EXPECT_EQ(PlayerPrefsMgr::GetString("Task_1_DailyAwardTime"),
              std::to_string(static_cast<int64_t>(At(0, 0, 0))));

    // Days 2 to 7, one a day, from the bottom bar's button.
    for (int day = 2; day <= 7; ++day) {
        wall->Set(At(day - 1, 9, 0));
        ASSERT_EQ(task->GetCurrentSignedDay(), day);
        const int coins = Coins();
        DailySignDialog::Show(task->GetCurrentSignedDay(), nullptr);
        Wait(3);
        ASSERT_TRUE(engine::UiTest::TapButton("ButtonDone")) << "day " << day;
        Frames(3);
        EXPECT_EQ(Coins(), coins + DailySignDialog::DayCoins(day)) << "day " << day;
        EXPECT_EQ(task->GetCurrentSignedDay(), day) << "signed today";
    }
    EXPECT_EQ(task->GetDailyAwardMultiple(3), 1);

    // After day 7 the cycle starts again with all seven days open.
    wall->Set(At(7, 9, 0));
    EXPECT_EQ(task->GetCurrentSignedDay(), 1);
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(task->GetDailyAwardMultiple(day), 0);

    // A clock set back before the last sign gives day 0: no pop-up is due.
    wall->Set(At(5, 9, 0));
    EXPECT_EQ(task->GetCurrentSignedDay(), 0);
    EXPECT_FALSE(task->hasAppLaunchNotificationUI());
    EXPECT_FALSE(task->hasBackToHomeNotificationUI());

    // A missed day starts the cycle again.
    wall->Set(At(7, 9, 0));
    DailySignDialog::Show(task->GetCurrentSignedDay(), nullptr);
    Wait(3);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonDone"));
    Frames(3);
    wall->Set(At(9, 9, 0));
    EXPECT_EQ(task->GetCurrentSignedDay(), 1);
}

TEST_F(RetentionTest, NotificationPlansFollowTheClockAndTheSwitches) {
    TaskIdlePush idle;
    TaskDailySign sign;
    TaskNightPush night;
    TaskNoonPush noon;
    QoPush* push = QoPush::S();
    ASSERT_NE(push, nullptr);

    // Idle: a pause at 19:58 plans 08:00 the next morning; a second pause a second later does nothing.
    wall->Set(At(0, 19, 58));
    idle.OnEnterBackground();
    ASSERT_TRUE(Planned(TaskIdlePush::kPushId));
    EXPECT_DOUBLE_EQ(Planned(TaskIdlePush::kPushId)->fireAt, At(1, 8, 0));
    EXPECT_EQ(Planned(TaskIdlePush::kPushId)->body,
              "Your cards are waiting! Come back to Klondike Solitaire for a quick game.");
    const int pauses = PlayerPrefsMgr::GetInt("Task_8_PauseTimes");
    wall->Advance(1);
    idle.OnEnterBackground();
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_8_PauseTimes"), pauses);
    // Coming back cancels it.
    wall->Set(At(1, 9, 0));
    idle.OnEnterForeground();
    EXPECT_FALSE(Planned(TaskIdlePush::kPushId));
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_8_PushStrIndex"), 1)
        << "the reminder's time passed: the text moves on";

    // Daily bonus: a sign at 06:00 plans 09:00 the next day, a sign at 22:30 plans 21:00 the next day.
    wall->Set(At(2, 6, 0));
    sign.SetTodayIsSigned(1);
    ASSERT_TRUE(Planned(TaskDailySign::kPushId));
    EXPECT_DOUBLE_EQ(Planned(TaskDailySign::kPushId)->fireAt, At(3, 9, 0));
    wall->Set(At(3, 22, 30));
    sign.SetTodayIsSigned(2);
    EXPECT_DOUBLE_EQ(Planned(TaskDailySign::kPushId)->fireAt, At(4, 21, 0));
    // Once that time has passed without a new sign, no reminder is planned.
    wall->Set(At(5, 22, 0));
    sign.OnEnterBackground();
    EXPECT_FALSE(Planned(TaskDailySign::kPushId));

    // Evenings: at 18:00 with no daily task claimed, thirty evenings from today 19:45.
    wall->Set(At(7, 18, 0));
    night.OnEnterBackground();
    EXPECT_FALSE(Planned(TaskNightPush::kDailyTaskPushId));
    for (int k = 0; k < TaskNightPush::kNights; ++k) {
        ASSERT_TRUE(Planned(TaskNightPush::kNightPushId + k)) << k;
        EXPECT_DOUBLE_EQ(Planned(TaskNightPush::kNightPushId + k)->fireAt, At(7 + k, 19, 45)) << k;
    }
    EXPECT_EQ(Planned(TaskNightPush::kNightPushId)->body, "Wind down with a game of Klondike Solitaire.");
    // With the reward switch off the series starts tomorrow.
    push->rewardPushIsOpen(false);
    night.OnRefreshPush();
    EXPECT_DOUBLE_EQ(Planned(TaskNightPush::kNightPushId)->fireAt, At(8, 19, 45));
    push->rewardPushIsOpen(true);

    // Noons: on a Friday without wins today, the next four Saturdays at 12:30 from tomorrow.
    wall->Set(At(5, 10, 0)); // Friday 2024-03-15
    noon.OnEnterBackground();
    EXPECT_FALSE(Planned(TaskNoonPush::kNextNoonPushId));
    for (int k = 0; k < TaskNoonPush::kSaturdays; ++k)
        EXPECT_DOUBLE_EQ(Planned(TaskNoonPush::kSaturdayPushId + k)->fireAt, At(6 + 7 * k, 12, 30)) << k;

    // Returning after evenings passed moves the evening texts on by as many, once.
    wall->Set(At(10, 9, 0));
    night.OnEnterForeground(); // the evenings of days 8 and 9 passed (re-planned from day 8 above)
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_10_NightPushStrIndex"), 2);
    night.OnEnterForeground();
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_10_NightPushStrIndex"), 2);

    // The common switch off cancels the reminders it governs.
    push->commonPushIsOpen(false);
    idle.OnRefreshPush();
    night.OnRefreshPush();
    noon.OnRefreshPush();
    EXPECT_FALSE(Planned(TaskIdlePush::kPushId));
    EXPECT_FALSE(Planned(TaskNightPush::kNightPushId));
    EXPECT_FALSE(Planned(TaskNoonPush::kSaturdayPushId));
    push->commonPushIsOpen(true);
}

TEST_F(RetentionTest, TheRetainBonusChestsArePaidOnlyWhenTheServerTakesTheClaim) {
    onlinetest::GameServerStub server;
    sdk->SetRemoteValue(QoIServer::kAddressKey, server.BaseUrl());
    server.Answer("/user/info_data", {200, R"({"item": 3, "bonus": [[1, 30, 1], [1, 70, 1]]})"});
    server.Answer("/user/get_reward", {503, ""});
    wall->Set(At(0, 12, 0));
    PlayerStorageMgr::S()->totalWinCount(1);
    TaskDailySign().SetTodayIsSigned(1); // today's sign-in is done: the bonus is the launch pop-up
    LoadGameScene();
    auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    auto until = [&](auto done) {
        for (int i = 0; i < 3000 && !done(); ++i)
            frames(1);
        return done();
    };
    ASSERT_TRUE(until([&] { return Open(eUIClassName::RetainChestDialog); }))
        << "the reward is shown at launch";
    frames(60 * 3);
    const std::string screen = engine::UiTest::Dump();
    EXPECT_NE(screen.find("+30"), std::string::npos) << screen;
    EXPECT_NE(screen.find("+70"), std::string::npos);
    const int before = Coins();
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonClaim"));
    ASSERT_TRUE(until([&] { return server.Count("/user/get_reward") == 1; }));
    frames(30);
    EXPECT_EQ(Coins(), before) << "a refused claim pays nothing";
    EXPECT_TRUE(Open(eUIClassName::RetainChestDialog)) << "and can be tried again";

    server.Answer("/user/get_reward", {200, "{}"});
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonClaim"));
    ASSERT_TRUE(until([&] { return !Open(eUIClassName::RetainChestDialog); }));
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(server.LastBody("/user/get_reward")["id"], 3);
    EXPECT_FALSE(QoRewardMgr::S()->reward().IsValid());
}

TEST_F(RetentionTest, BadClaimRepliesPayNothingAndTheChestsCanBeClosedForTheNextLaunch) {
    onlinetest::GameServerStub server;
    sdk->SetRemoteValue(QoIServer::kAddressKey, server.BaseUrl());
    server.Answer("/user/info_data", {200, R"({"item": 2, "bonus": [[1, 40, 1]]})"});
    wall->Set(At(0, 12, 0));
    PlayerStorageMgr::S()->totalWinCount(1);
    TaskDailySign().SetTodayIsSigned(1);
    LoadGameScene();
    auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    auto until = [&](auto done) {
        for (int i = 0; i < 3000 && !done(); ++i)
            frames(1);
        return done();
    };
    ASSERT_TRUE(until([&] { return Open(eUIClassName::RetainChestDialog); }));
    frames(60 * 3);
    EXPECT_FALSE(engine::UiTest::TapButton("ButtonClose")) << "no way out before a claim was tried";
    const int before = Coins();
    size_t claims = 0;
    for (const char* reply :
         {R"({"err": 5})", R"({"err": {}})", R"({"err": true})", R"({"err": null})", "", "[]"}) {
        SCOPED_TRACE(reply);
        server.Answer("/user/get_reward", {200, reply});
        ASSERT_TRUE(engine::UiTest::TapButton("ButtonClaim"));
        ASSERT_TRUE(until([&] { return server.Count("/user/get_reward") == claims + 1; }));
        ++claims;
        frames(30);
        EXPECT_EQ(Coins(), before) << "a claim the server did not confirm pays nothing";
        EXPECT_TRUE(Open(eUIClassName::RetainChestDialog));
    }
    // The player gives up: the dialog closes unpaid, the launch flow goes on, and the reward stays
    // held for the next launch.
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonClose"));
    frames(10);
    EXPECT_FALSE(Open(eUIClassName::RetainChestDialog));
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(QoRewardMgr::S()->reward().IsValid());
    EXPECT_TRUE(until([] { return !TasksMgr::S()->AppLaunchIsShowing(); })) << "the launch flow finished";
    EXPECT_EQ(server.Count("/user/get_reward"), claims);
}

TEST_F(RetentionTest, AStopWhileTheChestsClaimIsOnItsWayNeitherLosesTheRewardNorPaysItTwice) {
    onlinetest::GameServerStub server;
    sdk->SetRemoteValue(QoIServer::kAddressKey, server.BaseUrl());
    const std::string held = R"({"item": 3, "bonus": [[1, 30, 1], [1, 70, 1]]})";
    wall->Set(At(0, 12, 0));
    PlayerStorageMgr::S()->totalWinCount(1);
    TaskDailySign().SetTodayIsSigned(1);
    auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    auto until = [&](auto done) {
        for (int i = 0; i < 3000 && !done(); ++i)
            frames(1);
        return done();
    };
    for (bool serverTookIt : {true, false}) {
        SCOPED_TRACE(serverTookIt ? "the server took the claim" : "the claim never reached the server");
        Platform::Reset();
        QoRewardMgr::S()->Reset();
        server.Answer("/user/info_data", {200, held});
        server.Answer("/user/get_reward", {200, "{}", 1500});
        const size_t claims = server.Count("/user/get_reward");
        LoadGameScene();
        ASSERT_TRUE(until([&] { return Open(eUIClassName::RetainChestDialog); }));
        frames(60 * 3);
        const int before = Coins();
        ASSERT_TRUE(engine::UiTest::TapButton("ButtonClaim"));
        ASSERT_TRUE(until([&] { return server.Count("/user/get_reward") == claims + 1; }));
        ASSERT_EQ(Coins(), before);

        // Killed here, and started again: the requests on their way die with the process.
        QoIServer::current()->StopAllRoutines();
        Platform::Reset();
        QoRewardMgr::S()->Reset();
        server.Answer("/user/get_reward", {200, "{}"});
        server.Answer("/user/info_data", {200, serverTookIt ? "{}" : held});
        LoadGameScene();
        if (serverTookIt) {
            ASSERT_TRUE(until([&] { return Coins() == before + 100; })) << "paid at the next start";
            frames(60);
            EXPECT_FALSE(Open(eUIClassName::RetainChestDialog));
        } else {
            ASSERT_TRUE(until([&] { return Open(eUIClassName::RetainChestDialog); })) << "offered again";
            EXPECT_EQ(Coins(), before);
            frames(60 * 3);
            ASSERT_TRUE(engine::UiTest::TapButton("ButtonClaim"));
            ASSERT_TRUE(until([&] { return !Open(eUIClassName::RetainChestDialog); }));
        }
        EXPECT_EQ(Coins(), before + 100) << "once";
        EXPECT_FALSE(PlayerPrefsMgr::HasKey(QoRewardMgr::kClaimKey));
    }
}

TEST_F(RetentionTest, WithoutAServerTheRetainBonusStaysQuiet) {
    wall->Set(At(0, 12, 0));
    PlayerStorageMgr::S()->totalWinCount(1);
    LoadGameScene();
    Frames(120);
    EXPECT_FALSE(Open(eUIClassName::RetainChestDialog));
    TaskRetainBonus* task = TaskRetainBonus::S();
    ASSERT_NE(task, nullptr);
    EXPECT_FALSE(task->hasAppLaunchNotificationUI());
}

} // namespace

TEST_F(RetentionTest, ALaterDaysDoublingPlaysThePlaceholderVideoAndPaysOnce) {
    sdk->SetDeveloperSettings({{"rewarded_video_seconds", 2}, {"ads_auto_close", false}});
    wall->Set(At(0, 12, 0));
    PlayerStorageMgr::S()->totalWinCount(1);
    LoadGameScene();
    for (int i = 0; i < 600 && !Open(eUIClassName::DailySignDialog); ++i)
        Frame();
    ASSERT_TRUE(Open(eUIClassName::DailySignDialog));
    Wait(3);
    // Day 1 with its free doubling.
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonVideo"));
    Frames(3);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonDone"));
    Frames(3);

    wall->Set(At(1, 9, 0));
    TaskDailySign* task = TaskDailySign::S();
    ASSERT_EQ(task->GetCurrentSignedDay(), 2);
    Wait(2); // the stand-in's video has loaded
    const int coins = Coins();
    DailySignDialog::Show(2, nullptr);
    Wait(3);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonVideo"));
    for (int i = 0; i < 180 && !sdk->Ad().showing; ++i)
        Frame();
    ASSERT_TRUE(sdk->Ad().showing) << "the desktop's placeholder video plays";
    EXPECT_EQ(sdk->Ad().kind, desktop::DesktopSdk::AdPlaceholder::Kind::RewardedVideo);
    ASSERT_TRUE(sdk->WatchAd());
    Frames(5);
    engine::UiTest::TapButton("ButtonDone");
    Wait(2);
    EXPECT_EQ(Coins(), coins + 2 * DailySignDialog::DayCoins(2)) << "the day's coins, doubled";
    EXPECT_EQ(task->GetDailyAwardMultiple(2), 2);

    // The same native result again pays nothing more.
    engine::JavaBridge::Deliver("NimboMessenger", "videoDismiss", "1");
    Frames(3);
    EXPECT_EQ(Coins(), coins + 2 * DailySignDialog::DayCoins(2));
}

TEST_F(RetentionTest, TheNextNoonReminderCountsTodaysWinsInTheLanguagesOwnNumber) {
    TaskNoonPush noon;
    PlayerPrefsMgr::SetString(std::string(GameStatisticsData::kHistoryPrefix) + "1", "0,3,1,640,90,200,200");
    struct Case {
        const char* language;
        int wins;
        const char* body;
    } cases[] = {
        {"English", 1, "Yesterday you won 1 game. Your best score is 640. Play again?"},
        {"English", 3, "Yesterday you won 3 games. Your best score is 640. Play again?"},
        {"German", 1, "Gestern hast du 1 Spiel gewonnen. Deine Bestpunktzahl ist 640. Noch eine Runde?"},
        {"French", 1, "Hier, vous avez gagné 1 partie. Votre meilleur score est de 640. On rejoue ?"},
    };
    for (const Case& c : cases) {
        engine::Localization::SetCurrent(c.language);
        PlayerStorageMgr::S()->todayWinCount(c.wins);
        PlayerPrefsMgr::DeleteKey("Task_11_NextNoonIsPushed");
        wall->Set(At(1, 20, 0));
        noon.OnEnterBackground();
        ASSERT_TRUE(Planned(TaskNoonPush::kNextNoonPushId)) << c.language << " " << c.wins;
        EXPECT_EQ(Planned(TaskNoonPush::kNextNoonPushId)->body, c.body);
    }
}
