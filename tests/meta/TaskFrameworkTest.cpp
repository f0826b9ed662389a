// The task manager: its registry, acceptance by wins, settings, the one-time upgrade, the
// one-second tick, new days, pause, resume, quit, level-up and the guard around failing hooks.
#include "MetaTestSupport.h"

#include "app/TaskResLoader.h"
#include "meta/TaskCityMgr.h"
#include "meta/TaskDailyChallenge.h"
#include "meta/TaskDailySign.h"
#include "meta/TaskFBInvite.h"
#include "meta/TaskIdlePush.h"
#include "meta/TaskLevelUpReward.h"
#include "meta/TaskMagicWand.h"
#include "meta/TaskNightPush.h"
#include "meta/TaskNoonPush.h"
#include "meta/TaskRate.h"
#include "meta/TaskRetainBonus.h"
#include "meta/TaskStarBox.h"
#include "meta/TaskUIGuide.h"
#include "meta/TaskUpdateBonus.h"
#include "meta/TaskUpdateChecker.h"
#include "online/TaskBackup.h"
#include "screens/TaskLanguageSetting.h"

#include <typeinfo>

using namespace metatest;
using Kestrel::eTaskAppLaunchGroup;
using Kestrel::eTaskID;

namespace {

// Drives the task manager directly: tests register probes, call OnStart and then the manager's
// other entry points, and compare the shared log, the stored settings and the accepted list with
// what they expect. Probes are registered before OnStart, since that call accepts the tasks whose
// level is reached and then starts them. Two clocks matter: frames advance game time for the
// one-second step, while the wall clock supplies the date for new days. The fixture begins with
// zero wins, which is level 1.
class TaskFrameworkTest : public MetaTest {};

// One expected registration. Group and priority are plain integers so that the table pins the
// numeric values behind the enumerators.
struct Row {
    // Held by pointer because type_info can't be copied; the objects typeid refers to live until
    // the program ends.
    const std::type_info* type;
    int id;
    const char* name;
    int minLevel;
    int group;
    int priority;
    bool forceShow;
    bool repeat;
    bool countDown;
};

TEST_F(TaskFrameworkTest, TheRegistryHoldsTheEighteenTasksInHookOrder) {
    // Row order is the order in which hooks run, not id order: UpdateChecker (7) stands before
    // UpdateBonus (6). In rows with a launch group the priority is the group plus one, such as 800
    // and 801; the others have zero for both.
    const Row rows[] = {
        {&typeid(TaskDailySign), 1, "DailySign", 2, 800, 801, true, true, false},
        {&typeid(TaskRetainBonus), 2, "RetainBonus", 2, 900, 901, true, false, false},
        {&typeid(TaskRate), 3, "Rate", 6, 0, 0, false, false, false},
        {&typeid(TaskFBInvite), 4, "FBInvite", 6, 0, 0, false, false, false},
        {&typeid(TaskMagicWand), 5, "MagicWand", 1, 0, 0, false, false, false},
        {&typeid(TaskUpdateChecker), 7, "UpdateChecker", 1, 0, 0, false, false, false},
        {&typeid(TaskUpdateBonus), 6, "UpdateBonus", 1, 1000, 1001, true, false, false},
        {&typeid(TaskIdlePush), 8, "IdlePush", 1, 0, 0, false, false, false},
        {&typeid(TaskDailyChallenge), 9, "DailyChallenge", 1, 0, 0, false, false, false},
        {&typeid(TaskNightPush), 10, "NightPush", 1, 0, 0, false, false, false},
        {&typeid(TaskNoonPush), 11, "NoonPush", 1, 0, 0, false, false, false},
        {&typeid(TaskLevelUpReward), 13, "LevelUpReward", 1, 700, 701, false, false, false},
        {&typeid(TaskLanguageSetting), 14, "LanguageSetting", 1, 1100, 1101, true, false, false},
        {&typeid(TaskBackup), 15, "Backup", 1, 0, 0, false, false, true},
        {&typeid(TaskUIGuide), 16, "UIGuide", 2, 600, 601, false, false, false},
        {&typeid(TaskCityMgr), 17, "CityMgr", 1, 500, 501, false, false, false},
        {&typeid(TaskResLoader), 18, "ResLoader", 1, 0, 0, false, false, false},
        {&typeid(TaskStarBox), 19, "StarBox", 1, 710, 711, false, false, false},
    };
    const auto& tasks = TasksMgr::S()->GetAllTasks();
    // Has to be fatal, since the loop indexes rows by the size of tasks and would read past the
    // table if a task were added.
    ASSERT_EQ(tasks.size(), std::size(rows));
    for (size_t i = 0; i < tasks.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        const BaseTask& t = *tasks[i];
        // Applied to a reference to a polymorphic object, typeid gives the class of the actual
        // object, so a task registered under the right name but with the wrong class is caught.
        EXPECT_TRUE(typeid(t) == *rows[i].type);
        EXPECT_EQ(static_cast<int>(t.taskId), rows[i].id);
        EXPECT_EQ(t.taskName, rows[i].name);
        EXPECT_EQ(t.taskMinLevel, rows[i].minLevel);
        EXPECT_EQ(static_cast<int>(t.taskAppLaunchGroup), rows[i].group);
        EXPECT_EQ(static_cast<int>(t.taskAppLaunchPriority), rows[i].priority);
        EXPECT_EQ(t.isAppLaunchForceToShow, rows[i].forceShow);
        EXPECT_EQ(t.isRepeat, rows[i].repeat);
        EXPECT_EQ(t.isCountDown, rows[i].countDown);
        EXPECT_EQ(t.taskType(), Kestrel::eTaskType::BasicTask);
    }
    // Each accessor reaches the one registered object.
    EXPECT_EQ(TaskDailySign::S(), tasks[0].get());
    // Positions aren't ids: index 13 holds Backup, whose id is 15.
    EXPECT_EQ(TaskBackup::S(), tasks[13].get());
    EXPECT_EQ(TaskResLoader::S(), tasks[16].get());
    EXPECT_EQ(TasksMgr::S()->GetTaskById(eTaskID::StarBox), tasks[17].get());
    // An id can exist in the enumeration without a registered task; the lookup then gives null,
    // which callers have to expect.
    EXPECT_EQ(TasksMgr::S()->GetTaskById(eTaskID::CrossPromotion), nullptr);
    EXPECT_EQ(Kestrel::TaskIdName(eTaskID::TaskIdlePush), "TaskIdlePush");
}

TEST_F(TaskFrameworkTest, AFirstStartAcceptsTheLevelOneTasksWithoutAnUpgrade) {
    ProbeTask& probe = Probe(101, "Probe", 1);
    TasksMgr* mgr = TasksMgr::S();
    mgr->OnStart();
    // The version is stored even though no upgrade ran, so a player who wins later isn't taken for
    // one coming from an old version.
    EXPECT_EQ(PlayerPrefsMgr::GetString("Public_Task_LastVersion"), "4.0.0");
    EXPECT_EQ(PlayerPrefsMgr::GetString("Public_Task_PreDate"), "2024-03-10");
    EXPECT_EQ(log, (std::vector<std::string>{"Probe.OnAccept", "Probe.OnStart"}))
        << "accepted before started, no upgrade, no new day";
    EXPECT_TRUE(mgr->IsRunning());
    std::vector<std::string> accepted;
    for (BaseTask* t : *mgr->GetAllUserTasks())
        accepted.push_back(t->taskName);
    // Thirteen of the eighteen built-in tasks have minimum level 1; DailySign, RetainBonus, Rate,
    // FBInvite and UIGuide wait for a higher one. The probe comes last because it was registered
    // last.
    EXPECT_EQ(accepted, (std::vector<std::string>{"MagicWand", "UpdateChecker", "UpdateBonus", "IdlePush",
                                                  "DailyChallenge", "NightPush", "NoonPush", "LevelUpReward",
                                                  "LanguageSetting", "Backup", "CityMgr", "ResLoader",
                                                  "StarBox", "Probe"}));
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_5_IsAccept"), 1);
    // A task not yet accepted has no key at all, rather than a stored 0.
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("Task_1_IsAccept"));
    EXPECT_FALSE(probe.Bool("Missing"));
}

TEST_F(TaskFrameworkTest, APlayerWithWinsAndNoStoredVersionUpgradesOnce) {
    // Wins are what separate an old player from a new one here: with no stored version and zero
    // wins no upgrade runs, but with three wins the missing version is reported as 1.0.0.
    Wins(3);
    Probe(101, "Probe", 1);
    TasksMgr::S()->OnStart();
    EXPECT_EQ(Count("Probe.OnVersionUpgrade(1.0.0)"), 1);
    // The upgrade hook runs between acceptance and start, so a task can convert its old settings
    // before OnStart reads them.
    EXPECT_EQ(Lines("Probe."),
              (std::vector<std::string>{"Probe.OnAccept", "Probe.OnVersionUpgrade(1.0.0)", "Probe.OnStart"}));
    EXPECT_EQ(PlayerPrefsMgr::GetString("Public_Task_LastVersion"), "4.0.0");
    // The next start runs no upgrade.
    TasksMgr::S()->OnStart();
    EXPECT_EQ(Count("Probe.OnVersionUpgrade(1.0.0)"), 1);
    EXPECT_EQ(Count("Probe.OnStart"), 2);
}

TEST_F(TaskFrameworkTest, AMalformedStoredVersionUpgradesOnceAndIsReplaced) {
    // Two parts instead of three. The hook receives the stored text unchanged, and the upgrade
    // runs although this player has no wins. Replacing the text with 4.0.0 is what keeps the
    // second start from upgrading again.
    PlayerPrefsMgr::SetString("Public_Task_LastVersion", "4.0");
    Probe(101, "Probe", 1);
    TasksMgr::S()->OnStart();
    TasksMgr::S()->OnStart();
    EXPECT_EQ(Count("Probe.OnVersionUpgrade(4.0)"), 1);
    EXPECT_EQ(PlayerPrefsMgr::GetString("Public_Task_LastVersion"), "4.0.0");
}

TEST_F(TaskFrameworkTest, TheFirstWinAcceptsTheLevelTwoTasksInRegistryOrder) {
    Probe(101, "Early", 1);
    Probe(102, "Second", 2);
    TasksMgr* mgr = TasksMgr::S();
    mgr->OnStart();
    // Drops the lines from the start, so the exact comparison below covers the level-up alone.
    log.clear();
    Wins(1);
    mgr->OnLevelUp();
    // Second is accepted before the level-up hooks run, so it gets OnLevelUp in the same call that
    // accepted it.
    EXPECT_EQ(log, (std::vector<std::string>{"Second.OnAccept", "Early.OnLevelUp", "Second.OnLevelUp"}))
        << "accepted, level-up hooks in list order, no OnStart until the next start";
    // One win makes level 2, which admits the built-in tasks 1, 2 and 16. Their minimum level in
    // the registry is 2.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_1_IsAccept"), 1);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_2_IsAccept"), 1);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_16_IsAccept"), 1);
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("Task_3_IsAccept")) << "the rating waits for level 6";
    EXPECT_NE(std::find(mgr->GetAllUserTasks()->begin(), mgr->GetAllUserTasks()->end(), TaskDailySign::S()),
              mgr->GetAllUserTasks()->end());
}

TEST_F(TaskFrameworkTest, TheStepRunsOnceASecondOfGameTime) {
    ProbeTask& probe = Probe(101, "Tick", 1);
    // This flag is what lets a task receive OnUpdateTime; Quiet is accepted and started too, but
    // leaves it unset.
    probe.isCountDown = true;
    Probe(102, "Quiet", 1);
    TasksMgr* mgr = TasksMgr::S();
    mgr->OnStart();
    Frame(0.4); // the first frame after the start runs the step at once
    EXPECT_EQ(Count("Tick.OnUpdateTime"), 1);
    // Three frames of 0.4 s make 1.2 s and pass the one-second mark, so six frames add two steps:
    // 1 + 2 = 3.
    Frames(6, 0.4);
    EXPECT_EQ(Count("Tick.OnUpdateTime"), 3) << "every third frame of 0.4 s";
    EXPECT_EQ(Count("Quiet.OnUpdateTime"), 0) << "only count-down tasks";
    // The 2.5 s are not made up for with two steps. A task that counts down by one per call would
    // fall behind, so elapsed time has to come from GetDeltaTime or a clock.
    Frame(2.5);
    EXPECT_EQ(Count("Tick.OnUpdateTime"), 4) << "a long frame runs the step once";
    EXPECT_FLOAT_EQ(mgr->GetDeltaTime(), 2.5f);
    // The pause screen holds game time at zero: no step.
    World().SetTimeScale(0);
    // Five seconds of frames, but scaled to zero game time.
    Frames(10, 0.5);
    EXPECT_EQ(Count("Tick.OnUpdateTime"), 4);
    World().SetTimeScale(1);
    // Stopped: no step until the next start.
    mgr->OnStop();
    Frames(5, 0.5);
    EXPECT_EQ(Count("Tick.OnUpdateTime"), 4);
    mgr->OnStart();
    // One second in two frames adds a single step, 4 + 1 = 5.
    Frames(2, 0.5);
    EXPECT_EQ(Count("Tick.OnUpdateTime"), 5);
}

TEST_F(TaskFrameworkTest, ANewDayDuringPlayIsSeenByEveryTaskOnce) {
    Probe(101, "A", 1);
    Probe(102, "B", 1);
    TasksMgr::S()->OnStart();
    // Lets the immediate first step pass on the starting date, so the change is found by a later
    // step during play.
    Frame(0.5);
    wall->Advance(playertest::kDay); // the next noon
    Frames(3, 0.5);
    EXPECT_EQ(Count("A.OnNewDay"), 1);
    EXPECT_EQ(Count("B.OnNewDay"), 1);
    // Five more seconds of steps on the same date add nothing, because the stored date has caught
    // up.
    Frames(10, 0.5);
    EXPECT_EQ(Count("A.OnNewDay"), 1);
    EXPECT_EQ(PlayerPrefsMgr::GetString("Public_Task_PreDate"), "2024-03-11");
    // A clock turned back is another day change, seen once too.
    wall->Advance(-2 * playertest::kDay);
    Frames(3, 0.5);
    EXPECT_EQ(Count("A.OnNewDay"), 2);
    // A day change while the app is closed is seen at the next start, after the OnStart hooks.
    log.clear();
    // Moves on to 14 March with no frame in between, so OnStart itself has to find the change.
    wall->Advance(5 * playertest::kDay);
    TasksMgr::S()->OnStart();
    EXPECT_EQ(Lines("A."), (std::vector<std::string>{"A.OnStart", "A.OnNewDay"}));
}

TEST_F(TaskFrameworkTest, AFailingHookIsLoggedAndSkippedAndTheOthersStillRun) {
    ProbeTask& bad = Probe(101, "Bad", 1);
    Probe(102, "Good", 1);
    // Matches by prefix, so each hook whose name begins with On throws. The probe logs its line
    // before throwing, which is why calls to Bad can still be counted.
    bad.throwIn = "On";
    bad.isCountDown = true;
    testsupport::LogCapture capture;
    TasksMgr* mgr = TasksMgr::S();
    // OnAccept throws here as well, yet Bad has to stay in the accepted list; otherwise its later
    // hooks would not be counted.
    mgr->OnStart();
    // True leads to the background hooks and false to the foreground hooks.
    mgr->OnApplicationPauseManagerByGame(true);
    mgr->OnApplicationPauseManagerByGame(false);
    mgr->OnRefreshPush();
    // The first step runs on the old date and the next one, after the clock moves, reports the new
    // day.
    Frame(1);
    wall->Advance(playertest::kDay);
    Frame(1);
    // OnUpdateTime is left out because Good is no count-down task and would have a count of zero;
    // the log message below covers it for Bad.
    for (const char* hook :
         {"OnStart", "OnEnterBackground", "OnEnterForeground", "OnRefreshPush", "OnNewDay"}) {
        SCOPED_TRACE(hook);
        EXPECT_EQ(Count(std::string("Good.") + hook), 1);
        EXPECT_EQ(Count(std::string("Bad.") + hook), 1);
    }
    EXPECT_TRUE(mgr->IsRunning());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "OnStart of task Bad failed"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "OnUpdateTime of task Bad failed"));
}

TEST_F(TaskFrameworkTest, PauseResumeAndQuitReachEveryAcceptedTask) {
    Probe(101, "A", 1);
    // Level 9 is out of reach with zero wins, so Late is registered but not accepted. The exact
    // comparison of the log shows that it gets no hook.
    Probe(102, "Late", 9);
    TasksMgr* mgr = TasksMgr::S();
    mgr->OnStart();
    log.clear();
    mgr->OnEnterBackground();
    EXPECT_TRUE(mgr->InBackground());
    mgr->OnEnterForeground();
    // Quits through the world instead of calling the manager, so the path from the engine to the
    // hook is tested too.
    World().Quit();
    EXPECT_EQ(
        log, (std::vector<std::string>{"A.OnEnterBackground", "A.OnEnterForeground", "A.OnApplicationQuit"}));
}

TEST_F(TaskFrameworkTest, SettingsKeysAndTheirKinds) {
    ProbeTask& probe = Probe(101, "Probe", 1);
    // The key is built from the id and the name, here Task_101_Flag, so two tasks can use the same
    // setting name without clashing.
    probe.Set("Flag", 1);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_101_Flag"), 1);
    EXPECT_TRUE(probe.Bool("Flag"));
    probe.Set("Flag", 2);
    EXPECT_FALSE(probe.Bool("Flag")) << "only 1 reads as true";
    EXPECT_EQ(TasksMgr::GetSettingRealKey(eTaskID::DailySign, "DailyAwardDay", false),
              "Task_1_DailyAwardDay");
    // With the last argument true the name is used as it stands, without the task prefix.
    EXPECT_EQ(TasksMgr::GetSettingRealKey(eTaskID::DailySign, "Raw", true), "Raw");
    EXPECT_EQ(TasksMgr::GetPublicSettingRealKey("PreDate"), "Public_Task_PreDate");
    TasksMgr::SetPublicSettingBool("On", true, false);
    EXPECT_TRUE(TasksMgr::GetPublicSettingBool("On", false));
    // The magic wand's first use.
    ASSERT_NE(TaskMagicWand::S(), nullptr);
    // Nothing is stored yet, so a missing value counts as a first use.
    EXPECT_TRUE(TaskMagicWand::S()->isFirstUse());
    TaskMagicWand::S()->isFirstUse(false);
    EXPECT_FALSE(TaskMagicWand::S()->isFirstUse());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Task_5_IsFirstUse", -1), 0);
    // A finished task leaves the accepted list; a repeating one counts instead.
    TasksMgr* mgr = TasksMgr::S();
    mgr->OnStart();
    // The probe doesn't repeat, so finishing it sets its finished flag and takes it out of the
    // accepted list.
    mgr->SetTaskIsFinished(static_cast<eTaskID>(101), false);
    EXPECT_TRUE(TasksMgr::GetTaskIsFinished(static_cast<eTaskID>(101)));
    for (BaseTask* t : *mgr->GetAllUserTasks())
        EXPECT_NE(t->taskName, "Probe");
    // DailySign repeats, so finishing raises its count to 1 and leaves it unfinished. At level 1
    // it isn't accepted either, so the call works by id and doesn't need the task in the accepted
    // list.
    mgr->SetTaskIsFinished(eTaskID::DailySign, false);
    EXPECT_EQ(TasksMgr::GetTaskFinishedTimes(eTaskID::DailySign), 1);
    EXPECT_FALSE(TasksMgr::GetTaskIsFinished(eTaskID::DailySign));
}

} // namespace
