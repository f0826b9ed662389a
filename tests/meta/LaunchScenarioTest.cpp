// The pop-up flows of the home screen in the game booted as the program boots it: a launch after
// an update with the update check and the update bonus, a later launch, coming home after a won
// deal, and a new day during play.
#include "MetaTestSupport.h"

#include "engine/ui/UiTest.h"

#include "framework/Messages.h"
#include "meta/TaskUIGuide.h"
#include "meta/TaskUpdateBonus.h"
#include "table/GameData.h"
#include "table/GameMgr.h"
#include "table/GameUi.h"
#include "table/ResultDialog.h"
#include "table/WinAni3dEvents.h"

using namespace metatest;
using Kestrel::eUIClassName;

namespace {

// Plays whole launches through the running shell: a test stores its wins, settings and probe tasks
// first, then boots, advances frames and taps buttons as a player would. The state has to be in
// place before Boot, because the task manager starts during it. An event handler collects the
// names of opened dialogs, while probes write to the fixture's log, so order can be checked from
// either record. Frames go through Run, which also watches that the two retention dialogs never
// overlap.
class LaunchScenario : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        Kestrel::EventSystem::S()->RegisterId(
            static_cast<int>(Kestrel::eUICommonMessage::OpenDialog),
            Kestrel::OnEvent(this, 1, [this](int, const Kestrel::ObjectArray& p) {
                // The pointer form of any_cast gives null for another payload type, so such an
                // event is skipped instead of throwing.
                if (!p.empty())
                    if (auto* n = std::any_cast<Kestrel::eUIClassName>(&p[0])) opened.push_back(*n);
            }));
    }
    void TearDown() override {
        // The handler captures this, so it has to go before the fixture does. The empty function
        // is enough here because the owner and the number 1 repeat those given at registration.
        Kestrel::EventSystem::S()->UnRegisterId(static_cast<int>(Kestrel::eUICommonMessage::OpenDialog),
                                                Kestrel::OnEvent(this, 1, {}));
        MetaTest::TearDown();
    }

    // The loading scene, then frames until scene "game" is there.
    void Boot() {
        World().LoadScene(kLoadingSceneName);
        // The limit is 200 frames of 0.05 s, 10 s of game time, so a boot that hangs fails below
        // instead of looping forever.
        for (int i = 0; i < 200 && World().ActiveSceneName() != kGameSceneName; ++i)
            Frame(0.05);
        ASSERT_EQ(World().ActiveSceneName(), kGameSceneName);
    }
    // Runs frames, failing when two retention dialogs are ever open at once.
    void Run(int frames, double dt = 1.0 / 30) {
        for (int i = 0; i < frames; ++i) {
            Frame(dt);
            UIMgr* ui = UIMgr::Current();
            // Without a UI manager there are no dialogs to count, so the frame passes unchecked.
            if (!ui) continue;
            int open = 0;
            for (auto name : {eUIClassName::NewUpdateDialog, eUIClassName::UpdateBonusDialog})
                open += ui->GetOpenedDialogByName(name) != nullptr;
            ASSERT_LE(open, 1) << "two pop-ups at once";
        }
    }
    bool Open(eUIClassName name) { return UIMgr::Current() && UIMgr::Current()->GetOpenedDialogByName(name); }

    // Dialog names in the order of their events, repeats included. They accumulate over several
    // boots in one test until cleared.
    std::vector<eUIClassName> opened;
};

TEST_F(LaunchScenario, ALaunchAfterAnUpdateRunsTheCheckThenTheBonusAndALaterLaunchOnlyTheCheck) {
    // A player with wins whose last launch was version 1.2.0; 1.3.0 is installed and 1.4.0 is out.
    Wins(2);
    // Id 6 is the update bonus, so this is that task's own setting, separate from the manager's
    // Public_Task_LastVersion.
    PlayerPrefsMgr::SetString("Task_6_LastVersion", "1.2.0");
    PlayerPrefsMgr::Save(true);
    InstalledVersion("1.3.0");
    Remote({{"01_CurrentVersion", "1.4.0"}});
    ASSERT_NO_FATAL_FAILURE(Boot());
    EXPECT_FALSE(GameMgr::S()->IsInGame()) << "the home screen";
    // Read before the bonus dialog opens, so the later checks measure the 150 coins as a
    // difference.
    const int coins = DataManager::S()->CoinNum();

    ASSERT_NO_FATAL_FAILURE(Run(40));
    ASSERT_TRUE(Open(eUIClassName::NewUpdateDialog)) << "message 999 first";
    EXPECT_FALSE(Open(eUIClassName::UpdateBonusDialog)) << "the queue waits for the check";
    ASSERT_TRUE(Tap("ButtonClose"));
    ASSERT_NO_FATAL_FAILURE(Run(40));
    ASSERT_TRUE(Open(eUIClassName::UpdateBonusDialog)) << "then the launch flow's update bonus";
    EXPECT_TRUE(Shows("+150"));
    ASSERT_TRUE(Tap("ButtonClaim"));
    ASSERT_NO_FATAL_FAILURE(Run(60));
    EXPECT_EQ(DataManager::S()->CoinNum(), coins + 150);
    EXPECT_FALSE(TasksMgr::S()->WillShowAppLaunchNotification()) << "the guide step finished at once";
    // Comparing the whole list also rules out a third dialog or a repeated one.
    EXPECT_EQ(opened,
              (std::vector<eUIClassName>{eUIClassName::NewUpdateDialog, eUIClassName::UpdateBonusDialog}));

    // The next launch: the check offers the update again, the bonus is not paid twice.
    opened.clear();
    NewProcess();
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(Run(40));
    ASSERT_TRUE(Open(eUIClassName::NewUpdateDialog));
    ASSERT_TRUE(Tap("ButtonClose"));
    // The bonus needed 40 frames after the tap in the first launch; 90 frames, 3 s, leave a
    // wrongly due one ample time to appear.
    ASSERT_NO_FATAL_FAILURE(Run(90));
    EXPECT_EQ(opened, std::vector<eUIClassName>{eUIClassName::NewUpdateDialog});
    EXPECT_EQ(DataManager::S()->CoinNum(), coins + 150);
}

TEST_F(LaunchScenario, TheLaunchFlowShowsDuePopUpsInPriorityOrderOnePerGroup) {
    Wins(3);
    using G = Kestrel::eTaskAppLaunchGroup;
    ProbeTask& city = Probe(101, "City", 1, G::CityMgr, 502);
    ProbeTask& sign = Probe(102, "Sign", 1, G::DailyBonus, 802);
    // At 799 the twin ranks below Sign (802) but above the guide (601) and City (502), so by
    // priority alone it would come before City. Its absence therefore shows the group rule at
    // work.
    ProbeTask& signTwin = Probe(103, "SignTwin", 1, G::DailyBonus, 799);
    for (ProbeTask* p : {&city, &sign, &signTwin})
        p->launchDue = true;
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(Run(60));
    EXPECT_EQ(Lines("Sign.show"), std::vector<std::string>{"Sign.show-launch"});
    EXPECT_TRUE(Lines("City.show").empty()) << "one at a time";
    // Finish calls the stored callback directly, and the flow moves on inside that call, so no
    // frame is needed before the next check.
    sign.Finish();
    EXPECT_EQ(Lines("City.show").size(), 1u) << "the guide step (601) finished at once, then the city (502)";
    city.Finish();
    EXPECT_TRUE(Lines("SignTwin.show").empty()) << "its group was shown in this flow";
    EXPECT_FALSE(TasksMgr::S()->WillShowAppLaunchNotification());
}

TEST_F(LaunchScenario, ComingHomeAfterAWonDealRunsTheBackToHomeFlow) {
    Wins(3);
    ProbeTask& home = Probe(101, "Home", 1, Kestrel::eTaskAppLaunchGroup::LevelUpReward, 702);
    home.homeDue = true;
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(Run(60));
    ASSERT_NO_FATAL_FAILURE(WinADealToTheResult([this](int frames) { Run(frames); }));
    Run(60);
    ASSERT_TRUE(Tap("ButtonDone"));
    // The tap alone shows nothing yet; the flow starts in the frames that follow.
    EXPECT_TRUE(Lines("Home.show").empty());
    Run(60);
    EXPECT_EQ(Lines("Home.show"), std::vector<std::string>{"Home.show-home"});
    EXPECT_EQ(PlayerStorageMgr::S()->totalWinCount(), 4);
    EXPECT_EQ(DataManager::S()->GetTaskFinishCountByType(ConstData::eDailyTaskType::Play), 1)
        << "the win counts towards the day's tasks";
    EXPECT_EQ(DataManager::S()->GetTaskFinishCountByType(ConstData::eDailyTaskType::WatchVideo), 1);
    home.Finish();
    Run(10);
    // homeDue is still true here, so a second line would mean the flow had asked the task again.
    EXPECT_EQ(Lines("Home.show").size(), 1u);
}

TEST_F(LaunchScenario, ANewDayDuringPlayIsSeenByEveryAcceptedTaskOnce) {
    Wins(3);
    Probe(101, "A", 1);
    Probe(102, "B", 2);
    ASSERT_NO_FATAL_FAILURE(Boot());
    GameMgr::S()->StartGame(eGameDealType::Play);
    Run(60);
    // Moves the date but not game time; the frames after it let the one-second step notice the
    // change.
    wall->Advance(playertest::kDay);
    Run(90);
    EXPECT_EQ(Count("A.OnNewDay"), 1);
    EXPECT_EQ(Count("B.OnNewDay"), 1);
}

} // namespace
