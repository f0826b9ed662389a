// The application booted headless as on a device: the loading scene and its wait, scene "game"
// with its first-entry and later-entry paths, restarts through the scene transition, the consent
// question, the A/B version and the start-up account check.
#include "ShellTestSupport.h"

#include "app/Inits.h"
#include "app/LoadingTransition.h"
#include "app/QoGameConfig.h"
#include "engine/ui/EventSystem.h"
#include "framework/Messages.h"
#include "meta/FunctionMgr.h"
#include "meta/TasksMgr.h"
#include "native/MvSta.h"
#include "native/Platform.h"
#include "online/TaskBackup.h"
#include "screens/GuideMgr.h"
#include "shop/ShopItemBackground.h"
#include "table/GameMgr.h"

#include <gmock/gmock.h>

#include <map>

using namespace shelltest;
using JC = engine::JavaResult;

namespace {

// The fixture drives the whole application by simulated frames. A test prepares the bridge answers
// and the stored settings, calls BootUntilGame, then looks at the scene, the bridge log and the
// store. Settings have to be written after NewProcess and before BootUntilGame to be seen by that
// launch.
class StartupTest : public ShellTest {
protected:
    // Loads the first scene and runs frames of dt until scene "game" is there; the game time that
    // took, or -1 when it never came.
    double BootUntilGame(double dt = 0.05, double limit = 5) {
        // The clock is read once a frame, so the result is exact to one dt at best, and callers
        // allow a little more than dt as tolerance. The time is taken before the deal settles, so
        // SettleDeal adds nothing to it. Callers assert a result above 0, because the -1 of a
        // timeout would otherwise go unnoticed.
        engine::Runtime::Get().LoadScene(Boot());
        const double start = engine::Time::GameTime();
        while (engine::Time::GameTime() - start < limit) {
            Frame(dt);
            if (World().ActiveSceneName() == kGameSceneName) {
                double took = engine::Time::GameTime() - start;
                Frames(3);
                SettleDeal();
                return took;
            }
        }
        return -1;
    }
    static const char* Boot() { return kLoadingSceneName; }

    // The table blocks the screen while it lays out a deal (1.2 s of game time).
    void SettleDeal() {
        // 26 frames of 0.05 s make 1.3 s, two frames more than the 1.2 s the deal needs. With
        // fewer frames, taps and checks of the blocker could run while the screen is still
        // blocked.
        for (int i = 0; i < 26; ++i)
            Frame(0.05);
    }

    // Sends the restart message and lets the transition and the new deal finish.
    void Restart() {
        // The twenty frames are for the transition, which another test sees finished after
        // seventeen. The deal starts in the new scene, so its settling time has to come
        // afterwards.
        Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RestartApp);
        Frames(20);
        SettleDeal();
    }

    // Remote configuration values by key; other keys keep their built-in defaults.
    void Remote(std::map<std::string, std::string> values) {
        // The answer outlives this call, so the lambda holds its own copy of the map. A key that
        // is not in the map is answered with a null string, not an empty one; that is what leaves
        // the built-in default in place.
        bridge->AnswerWith(JavaClasses::kAppConfig, "getGameFunctionSettingString",
                           [values](const engine::JavaArgs& args) {
                               auto it = values.find(args.at(0).s.value_or(""));
                               return it != values.end() ? JC::String(it->second) : JC::String(std::nullopt);
                           });
    }

    size_t Calls(const char* javaClass, const char* method) { return bridge->Count(javaClass, method); }
    // Null means either that the dialog is not open or that there is no manager at the moment, for
    // example before the game scene exists. A check for null therefore says something only after a
    // successful boot.
    engine::SceneObject* Dialog(eUIClassName name) {
        UIMgr* mgr = UIMgr::Current();
        return mgr ? mgr->GetOpenedDialogByName(name) : nullptr;
    }
    // This is a sum over three events, useful for comparing before and after. Which event holds
    // the handler has to be checked separately with Contains.
    static size_t AdHandlers() {
        return MvAd::eventClick.Count() + MvAd::eventReward.Count() + MvAd::eventPresent.Count();
    }
};

TEST_F(StartupTest, TheFirstLaunchWaitsTwoSecondsAndALaterOneAThird) {
    double first = BootUntilGame();
    // Frames are 0.05 s long, so the scene may appear up to one frame after the two seconds; 0.06
    // covers that.
    EXPECT_NEAR(first, 2.0, 0.06);
    EXPECT_EQ(PlayerPrefsMgr::GetString("ab_version"), "1.1.0.0.0");
    EXPECT_FALSE(engine::SettingsStore::Get().HasKey(MvAd::kConsentKey)) << "a new install is asked";

    // The next process: the version is stored, so the wait is short and the install counts as answered.
    NewProcess();
    // Shorter frames are used because the wait is only 0.3 s: a 0.05 s step would be a sixth of
    // it. The tolerance of 0.03 is again a little more than one frame.
    EXPECT_NEAR(BootUntilGame(0.02), 0.3, 0.03);
    EXPECT_TRUE(engine::SettingsStore::Get().HasKey(MvAd::kConsentKey));
}

TEST_F(StartupTest, TheFirstEntryStartsThePlatformAndBuildsTheProcessWideObjects) {
    // A boot that times out returns -1 and ends the test here, before the checks below use objects
    // that scene "game" creates.
    ASSERT_GT(BootUntilGame(), 0);
    EXPECT_TRUE(Platform::isInited);
    EXPECT_EQ(Calls(JavaClasses::kXkJni, "doInitSdk"), 1u);
    ASSERT_EQ(Calls(JavaClasses::kMorvelSta, "startV2"), 1u);
    // The arguments are checked by position: 0 is the application name, 2 the A/B version, 4 the
    // extra text. The version must already be picked when statistics start, or position 2 could
    // not carry it.
    const engine::RecordedCall* sta = bridge->Last(JavaClasses::kMorvelSta, "startV2");
    EXPECT_EQ(sta->args.at(0).s, "palisade");
    EXPECT_EQ(sta->args.at(2).s, "1.1.0.0.0");
    EXPECT_THAT(sta->args.at(4).s.value_or(""), testing::HasSubstr("\"os_info\"")) << "a player without wins";
    EXPECT_EQ(Calls(JavaClasses::kMorvelCloud, "start"), 1u);
    // The call may go through either Java class. Adding both counts accepts either route and still
    // fails if the call is made twice or not at all.
    EXPECT_EQ(Calls(JavaClasses::kMorvelKit, "setBackgroundModeEnable") +
                  Calls(JavaClasses::kXkJni, "setBackgroundModeEnable"),
              1u);

    engine::SceneObject* global = World().Find("Global");
    ASSERT_NE(global, nullptr);
    // Surviving scene loads is what lets a restart find this object again instead of building a
    // second one.
    EXPECT_TRUE(global->IsKeptAcrossLoads());
    EXPECT_EQ(QoGameConfig::current(), global->GetComponent<QoGameConfig>());
    ASSERT_NE(LoadingTransition::S(), nullptr);
    EXPECT_FALSE(LoadingTransition::S()->GetIsShowing());

    UIMgr* mgr = UIMgr::Current();
    ASSERT_NE(mgr, nullptr);
    // The block panel must exist but be inactive: by now the requests made during loading and
    // dealing have been released.
    engine::SceneObject* block = mgr->GetOpenedUIPanelByName(eUIClassName::BlockPanel);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->ActiveSelf());
    EXPECT_NE(mgr->GetOpenedUIPanelByName(eUIClassName::TopPanel), nullptr);
    EXPECT_NE(mgr->GetOpenedUIPanelByName(eUIClassName::BottomPanel), nullptr);

    EXPECT_EQ(engine::Runtime::Get().TargetFrameRate(), 60);
    // Both operands are integers, so the expected threshold is 21 and not 21.32.
    EXPECT_FLOAT_EQ(engine::EventSystem::Current().pixelDragThreshold, 1066 / 50);
    // The default passed here is 1, so reading -1 proves that the value was really stored.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("GUIDESTEP", 1), -1);
    EXPECT_TRUE(TasksMgr::S()->IsRunning());
    // The counter goes up with every entry into the game scene, the first included. The restart
    // test relies on this when it expects 3 after two restarts.
    EXPECT_EQ(TasksMgr::S()->startCount(), 1);
    EXPECT_TRUE(GameMgr::S()->IsInGame()) << "a player without wins goes straight into a deal";
    EXPECT_TRUE(MvAd::eventPresent.Contains(Inits::AdSubscriber()));
}

TEST_F(StartupTest, ARestartRunsOnlyTheLaterEntryAndKeepsOneHandlerPerAdEvent) {
    ASSERT_GT(BootUntilGame(), 0);
    const size_t handlers = AdHandlers();
    UIMgr* before = UIMgr::Current();
    // A handle turns false when its object is destroyed, which a raw pointer cannot show. The old
    // manager's pointer above is only compared and never followed.
    engine::Handle<engine::SceneObject> oldCanvas(World().Find("Canvas"));

    // The message is sent by hand here because Restart would run past the states in between:
    // overlay up, scene replaced, still fading, finished.
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RestartApp);
    LoadingTransition* transition = LoadingTransition::S();
    ASSERT_NE(transition, nullptr);
    EXPECT_TRUE(transition->GetIsShowing()) << "the overlay covers the reload";
    // Two frames are enough to replace the scene but not to finish the fade, so the overlay must
    // outlast the load. The next fifteen frames complete it.
    Frames(2);
    EXPECT_FALSE(oldCanvas) << "the old scene is gone";
    EXPECT_NE(UIMgr::Current(), before);
    EXPECT_TRUE(transition->GetIsShowing()) << "still fading";
    Frames(15);
    EXPECT_FALSE(transition->GetIsShowing());

    // A second restart tells "once per process" from "once per entry": doInitSdk stays at 1 while
    // the task start count reaches 1 + 2 = 3.
    Restart();
    EXPECT_EQ(Calls(JavaClasses::kXkJni, "doInitSdk"), 1u) << "the process-wide start ran once";
    EXPECT_EQ(Calls(JavaClasses::kMorvelSta, "startV2"), 1u);
    EXPECT_EQ(TasksMgr::S()->startCount(), 3);
    // Subscribing again under the same subscriber must replace the old handler or be skipped. If
    // handlers piled up, one ad would be reported several times after a few restarts.
    EXPECT_EQ(AdHandlers(), handlers);
    for (auto* e : {&MvAd::eventClick, &MvAd::eventReward, &MvAd::eventPresent})
        EXPECT_TRUE(e->Contains(Inits::AdSubscriber()));
    // A second kept object would also be a root of the scene, so counting roots by name finds a
    // duplicate that Find would hide by returning a single object.
    int globals = 0;
    for (engine::SceneObject* root : World().Roots())
        globals += root->Name() == "Global";
    EXPECT_EQ(globals, 1);
    UIMgr* mgr = UIMgr::Current();
    EXPECT_NE(mgr->GetOpenedUIPanelByName(eUIClassName::TopPanel), nullptr) << "the new scene has its panels";
    // A count above zero would mean that the restart left a block request behind, and the new
    // scene would stay deaf to touches.
    EXPECT_EQ(mgr->blockTime(), 0);
}

TEST_F(StartupTest, ARestartDoesNotWaitForABackgroundStillDownloading) {
    ASSERT_GT(BootUntilGame(), 0);
    // Nothing in the test completes this operation, so the download stays pending for as long as
    // the transition keeps it.
    auto download = std::make_shared<engine::ManualOperation>();
    int aborted = 0;
    LoadingTransition::SetBackgroundSource([&](ShopItemBackground&) {
        return std::optional<LoadingTransition::BackgroundRequest>(LoadingTransition::BackgroundRequest{
            download, [] { return std::shared_ptr<engine::Texture>(); }, [&] { ++aborted; }});
    });
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RestartApp);
    LoadingTransition* transition = LoadingTransition::S();
    // No frame has run since the message, so the request is made while the message is being
    // handled.
    EXPECT_TRUE(transition->IsBackgroundLoading());
    Frames(3);
    // The abort callback must run exactly once: zero would leave the download running, and two
    // would cancel it again after it was dropped.
    EXPECT_EQ(aborted, 1) << "the scene is there: the download is dropped";
    EXPECT_FALSE(transition->IsBackgroundLoading());
    // The source is static and its lambda refers to local variables of this test. Left in place,
    // it would reach into a dead stack frame at the next test's restart.
    LoadingTransition::SetBackgroundSource(nullptr);
}

TEST_F(StartupTest, ARestoredABVersionTakesEffectAtTheRestartWithoutANewPick) {
    ASSERT_GT(BootUntilGame(), 0);
    Restart();
    // The figures are read by position: the second one switches the guide version, the fifth the
    // function version. "1.1.0.0.0" therefore gives on and off, and "1.0.0.0.1" below gives off
    // and on.
    EXPECT_TRUE(GuideMgr::S()->IsGuideVersion2) << "1.1.0.0.0: the second flag is on";
    EXPECT_FALSE(FunctionMgr::S()->IsFunctionVersion2);
    // Writing the preference changes nothing by itself; the flags are read again during the
    // restart that follows.
    PlayerPrefsMgr::SetString("ab_version", "1.0.0.0.1"); // as a cloud restore writes it
    Restart();
    EXPECT_EQ(MvSta::GetABVersion(), "1.0.0.0.1");
    EXPECT_FALSE(GuideMgr::S()->IsGuideVersion2);
    EXPECT_TRUE(FunctionMgr::S()->IsFunctionVersion2);
    // The restart must leave the stored string as it is. A new pick here would overwrite what the
    // restore brought back.
    EXPECT_EQ(PlayerPrefsMgr::GetString("ab_version"), "1.0.0.0.1");
}

TEST_F(StartupTest, AStoredVersionMovesOneStepAlongTheChangeMap) {
    // The map is a bracketed list of from:to pairs. The result of the first pair is the start of
    // the second, so a loop that kept applying pairs would end at 1.1.1.1.1 instead of 1.1.0.1.0.
    Remote({{"08_ABVersionChange", "[1.1.0.0.0:1.1.0.1.0,1.1.0.1.0:1.1.1.1.1]"}});
    PlayerPrefsMgr::SetString("ab_version", "1.1.0.0.0");
    ASSERT_GT(BootUntilGame(), 0);
    EXPECT_EQ(PlayerPrefsMgr::GetString("ab_version"), "1.1.0.1.0") << "one step per start-up";
    // Statistics must be given the version after the step, so the step has to come before startV2.
    EXPECT_EQ(bridge->Last(JavaClasses::kMorvelSta, "startV2")->args.at(2).s, "1.1.0.1.0");

    NewProcess();
    // This version stands on the left of no pair, so it must come through the start-up unchanged.
    PlayerPrefsMgr::SetString("ab_version", "1.2.0.0.0"); // not in the map
    ASSERT_GT(BootUntilGame(), 0);
    EXPECT_EQ(PlayerPrefsMgr::GetString("ab_version"), "1.2.0.0.0");
}

TEST_F(StartupTest, TheWeightedPickFollowsTheWeightsAndNeverTakesAZeroWeight) {
    // With weights 1 and 3 the total is 4, so the second version is expected in 3 of 4 draws.
    std::vector<std::pair<std::string, int>> table{{"1.1.0.0.0", 1}, {"1.1.1.0.0", 3}};
    int second = 0;
    for (int i = 0; i < 4000; ++i)
        second += Inits::PickABVersion(table) == "1.1.1.0.0";
    // The standard deviation of the share over 4000 draws is about 0.007, so 0.03 is more than
    // four deviations wide and a chance failure is very unlikely.
    EXPECT_NEAR(second / 4000.0, 0.75, 0.03);
    // The entry with weight 0 stands first on purpose: a draw of 0 compared with "not above"
    // instead of "below" the running sum would pick it.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(Inits::PickABVersion({{"1.1.0.0.0", 0}, {"1.1.1.0.0", 3}}), "1.1.1.0.0");
    EXPECT_EQ(Inits::PickABVersion({}), "1.1.0.0.0");
    EXPECT_EQ(Inits::PickABVersion({{"1.0.0.0.0", 0}}), "1.1.0.0.0") << "nothing drawable: the default";
}

TEST_F(StartupTest, TheStatisticsExtraNamesTheSystemOnlyForNewPlayers) {
    for (int wins : {0, 1}) {
        // Parsing throws on malformed text, so this also checks that the result is valid JSON.
        auto extra = nlohmann::json::parse(Inits::StatisticsExtra(wins));
        EXPECT_TRUE(extra.contains("os_info"));
        EXPECT_TRUE(extra.contains("os_type"));
    }
    // Two wins are the first count that no longer belongs to a new player, and the result is then
    // an empty string, not an empty JSON object.
    EXPECT_EQ(Inits::StatisticsExtra(2), "");
}

TEST_F(StartupTest, OnlyShownAdsOfTheCountedKindsReachStatistics) {
    using A = MvAd::AdType;
    using S = MvSta::AdType;
    // The ad side and the statistics side have enums of their own, so each counted kind is checked
    // by name; a cast between the two would depend on their order.
    EXPECT_EQ(Inits::PresentedKind(A::Banner), S::Banner);
    EXPECT_EQ(Inits::PresentedKind(A::Bbanner), S::Bbanner);
    EXPECT_EQ(Inits::PresentedKind(A::Interstitial), S::Interstitial);
    EXPECT_EQ(Inits::PresentedKind(A::RewardedVideo), S::Rewardedvideo);
    EXPECT_EQ(Inits::PresentedKind(A::Native), S::Native);
    // These kinds give an empty result, which is how a caller knows that there is nothing to
    // report.
    for (A other : {A::Unknown, A::Hbanner, A::Splash})
        EXPECT_FALSE(Inits::PresentedKind(other));
}

TEST_F(StartupTest, ARefusedConsentKeepsTheGameSceneAwayForThisLaunch) {
    bridge->Answer(JavaClasses::kXkJni, "needConsent", JC::Boolean(true));
    // The limit of 3 s is longer than the 2 s wait of a first launch, so the negative result means
    // that consent held the scene back and not that time was short.
    EXPECT_LT(BootUntilGame(0.05, 3), 0);
    EXPECT_EQ(Calls(JavaClasses::kXkJni, "showConsent"), 1u);
    MvAd::OnConsentDismissMessage("0");
    // After the refusal the loading scene must neither move on nor ask again, however many frames
    // pass.
    Frames(60);
    EXPECT_EQ(World().ActiveSceneName(), kLoadingSceneName);
    EXPECT_EQ(Calls(JavaClasses::kXkJni, "showConsent"), 1u);

    NewProcess();
    bridge->Answer(JavaClasses::kXkJni, "needConsent", JC::Boolean(true));
    // With a stored version the launch would count as a later one, and the consent as already
    // given, so the question would not be asked.
    PlayerPrefsMgr::DeleteKey("ab_version"); // the consent question comes before the version pick
    engine::SettingsStore::Get().DeleteKey(MvAd::kConsentKey);
    EXPECT_LT(BootUntilGame(0.05, 3), 0);
    // "1" is the accepting answer and "0" above the refusing one. The scene then follows within
    // three frames, since the wait is already over.
    MvAd::OnConsentDismissMessage("1");
    Frames(3);
    EXPECT_EQ(World().ActiveSceneName(), kGameSceneName);
}

TEST_F(StartupTest, APendingDeletionOffersToCancelIt) {
    // The stamp lies one day (86400 s) after the test's noon, so the deletion is pending but not
    // yet due.
    engine::SettingsStore::Get().SetFloat(TaskBackup::kDeleteTimeStampKey,
                                          static_cast<float>(playertest::kDay1Noon + 86400));
    ASSERT_GT(BootUntilGame(), 0);
    ASSERT_NE(Dialog(eUIClassName::CancelDeleteAccountDialog), nullptr);
    ASSERT_TRUE(Tap("ButtonPlay"));
    EXPECT_EQ(Dialog(eUIClassName::CancelDeleteAccountDialog), nullptr);
    EXPECT_EQ(Dialog(eUIClassName::LoadingIndicator), nullptr);
    // Cancelling must remove the stamp; otherwise the same question would come back at the next
    // start and the deletion would still fall due.
    EXPECT_FALSE(engine::SettingsStore::Get().HasKey(TaskBackup::kDeleteTimeStampKey));
    EXPECT_FALSE(engine::Runtime::Get().QuitRequested());
}

TEST_F(StartupTest, ADeletedAccountWithNothingToKeepRestartsAfterTheNotice) {
    // The stamp is ten seconds in the past, and the service time answered below is noon itself, so
    // both clocks agree that the deletion is due.
    engine::SettingsStore::Get().SetFloat(TaskBackup::kDeleteTimeStampKey,
                                          static_cast<float>(playertest::kDay1Noon - 10));
    bridge->Answer(JavaClasses::kMorvelKit, "getServerTime", JC::Double(playertest::kDay1Noon));
    ASSERT_GT(BootUntilGame(), 0);
    EXPECT_FALSE(engine::SettingsStore::Get().HasKey(TaskBackup::kDeleteTimeStampKey))
        << "the due stamp wiped the store";
    EXPECT_EQ(Calls(JavaClasses::kNimboFB, "logout"), 1u);
    ASSERT_NE(Dialog(eUIClassName::AccountIsDeleteDialog), nullptr);
    // The recorder has to exist before the tap, because the restart message is sent while the tap
    // is handled.
    BusRecorder bus(Kestrel::eUICommonMessage::RestartApp);
    ASSERT_TRUE(Tap("ButtonConfirm"));
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RestartApp), 1)
        << "level 1 and no coins: no choice to make";
    Frames(20);
    EXPECT_EQ(Dialog(eUIClassName::AccountIsDeleteDialog), nullptr);
    // The choice between keeping and erasing must not appear here, as the wiped store has no
    // progress to choose about.
    EXPECT_EQ(Dialog(eUIClassName::AccountSelectData), nullptr);
}

TEST_F(StartupTest, ADueStampThatTheServiceClockDoesNotConfirmWipesNothing) {
    // The device clock is a day ahead of the service's: by the device the deletion is due.
    wall->Set(playertest::kDay1Noon + 86400);
    // The stamp is one hour after noon. The device clock reads 24 hours after noon, so by it the
    // deletion is 23 hours overdue; by the service clock an hour remains.
    engine::SettingsStore::Get().SetFloat(TaskBackup::kDeleteTimeStampKey,
                                          static_cast<float>(playertest::kDay1Noon + 3600));
    // The coins serve as a marker: a wipe would remove this key together with the stamp.
    PlayerPrefsMgr::SetInt("COIN", 77);
    bridge->Answer(JavaClasses::kMorvelKit, "getServerTime", JC::Double(playertest::kDay1Noon));
    ASSERT_GT(BootUntilGame(), 0);
    EXPECT_TRUE(engine::SettingsStore::Get().HasKey(TaskBackup::kDeleteTimeStampKey));
    EXPECT_EQ(PlayerPrefsMgr::GetInt("COIN"), 77) << "nothing wiped";
    EXPECT_NE(Dialog(eUIClassName::CancelDeleteAccountDialog), nullptr) << "still pending: cancel or quit";
    EXPECT_EQ(Dialog(eUIClassName::AccountIsDeleteDialog), nullptr);
}

TEST_F(StartupTest, AfterADeletedAccountOnlyTheEraseChoiceDropsTheLocalData) {
    struct Case {
        const char* button;
        bool kept;
    };
    // The closing and confirming buttons must have the same effect, so that leaving the dialog by
    // accident does not cost the player the data.
    for (Case c : {Case{"ButtonClose", true}, Case{"ButtonConfirm", true}, Case{"ButtonDelete", false}}) {
        SCOPED_TRACE(c.button);
        NewProcess();
        // Without a fresh store the 50 coins kept by one case would be added to those of the next,
        // which would then show 100.
        engine::SettingsStore::UseMemory(); // each case on a device of its own
        ASSERT_GT(BootUntilGame(), 0);
        // The coins make the local data worth keeping, so the notice leads to the choice dialog
        // instead of straight to a restart.
        DataManager::S()->AddCoin(50, false);
        // The cloud reports the account deleted while this device still holds its data.
        Inits::OnAccountStatus(static_cast<int>(TaskBackup::AccountStatusEnum::Deleted));
        Frame();
        // This confirms the notice. In the second case the same button name is tapped again below,
        // but then it belongs to the choice dialog.
        ASSERT_TRUE(Tap("ButtonConfirm"));
        ASSERT_NE(Dialog(eUIClassName::AccountSelectData), nullptr);
        EXPECT_TRUE(Shows("50"));
        // Created after the notice is confirmed, the recorder counts the restart caused by the
        // choice alone.
        BusRecorder bus(Kestrel::eUICommonMessage::RestartApp);
        ASSERT_TRUE(Tap(c.button));
        EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RestartApp), 1);
        Frames(20);
        EXPECT_EQ(DataManager::S()->CoinNum(), c.kept ? 50 : 0);
        // The key itself is checked as well, because a stored 0 would give the same coin count as
        // erased data.
        EXPECT_EQ(PlayerPrefsMgr::HasKey("COIN"), c.kept);
    }
}

} // namespace
