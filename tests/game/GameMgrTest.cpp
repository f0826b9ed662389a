// The game controller: the first screen, the home pop-up queue, the end of a lost deal, the
// application's pause and resume, and the back key.
#include "GameTestSupport.h"

#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Input.h"
#include "meta/TasksMgr.h"

#include <algorithm>

using gametest::GameTest;

namespace {

// The first screen depends on this count: with 0 wins the scene starts in a deal, with 1 or more
// it starts at home with a pop-up queue. A test that wants the home screen must therefore call
// this before StartScene.
void Win(PlayerStorageMgr& storage, int wins) {
    storage.totalWinCount(wins);
}

} // namespace

TEST_F(GameTest, FirstStartWithoutWinsGoesStraightIntoAPlayDealWithoutHomeQueue) {
    // The recorder has to exist before StartScene, because the one status change it counts is sent
    // while the scene starts.
    playertest::BusRecorder bus(Kestrel::eUICommonMessage::ChangeStatus);
    GameMgr& mgr = StartScene();
    EXPECT_TRUE(mgr.IsInGame());
    EXPECT_EQ(mgr.GameDealType(), eGameDealType::Play);
    EXPECT_EQ(mgr.HomeQueue(), nullptr);
    ASSERT_EQ(bus.Count(Kestrel::eUICommonMessage::ChangeStatus), 1);
    EXPECT_EQ(Storage().todayPlayCount(), 1);
    // 120 frames are 2 s at 60 frames a second, well past the 0.8 s after which a home queue would
    // hand out its first message.
    Frames(120);
    EXPECT_TRUE(queued.empty());

    // A second start while in a deal sends no status change.
    mgr.StartGame(eGameDealType::Play);
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::ChangeStatus), 1);
}

TEST_F(GameTest, HomeQueueHandsOutItsMessagesByPriorityOneFrameApart) {
    Win(Storage(), 1);
    GameMgr& mgr = StartScene();
    EXPECT_EQ(mgr.GameStatus(), eGameStatus::InMenu);
    ASSERT_NE(mgr.HomeQueue(), nullptr);

    // Nothing before 0.8 s of game time; a time scale of 0 holds the queue.
    engine::Runtime::Get().SetTimeScale(0);
    // With the time scale at 0 these 2 s add nothing to game time, so the 0.8 s wait still has its
    // full length when the scale goes back to 1.
    Frames(120);
    EXPECT_TRUE(queued.empty());
    engine::Runtime::Get().SetTimeScale(1);
    Frames(47); // 0.783 s
    EXPECT_TRUE(queued.empty());
    Frames(2); // 0.8 s passed, the first hand-out waits one more frame
    Frames(1);
    ASSERT_EQ(queued, (std::vector<int>{999}));
    // One more frame brings exactly one more message. The comparisons use the whole vector, so an
    // extra or misplaced message fails as well.
    Frame();
    EXPECT_EQ(queued, (std::vector<int>{999, 301}));
    Frames(5);
    // Five frames would leave room for further messages; that only 300 arrives shows that the
    // start queue ends after three.
    EXPECT_EQ(queued, (std::vector<int>{999, 301, 300}));

    // Into a deal and back home: the back-to-home order.
    queued.clear();
    // Starting a deal removes the queue and coming home makes a new one. Clearing the record first
    // keeps the start order 999, 301, 300 apart from the back-to-home order 999, 301, 100, 98.
    mgr.StartGame(eGameDealType::Play);
    EXPECT_EQ(mgr.HomeQueue(), nullptr);
    mgr.EnterMainMenu(false);
    EXPECT_EQ(mgr.GameStatus(), eGameStatus::InMenu);
    // 60 frames are 1 s: about 48 go into the 0.8 s wait, and the remaining dozen are enough for
    // four messages one frame apart.
    Frames(60);
    EXPECT_EQ(queued, (std::vector<int>{999, 301, 100, 98}));
}

TEST_F(GameTest, AStartedDealDropsAWaitingHomeQueue) {
    Win(Storage(), 2);
    GameMgr& mgr = StartScene();
    // 30 frames are 0.5 s, so the queue is still inside its 0.8 s wait when the deal starts. With
    // a longer wait here messages would already be out and the test would prove nothing.
    Frames(30);
    mgr.StartGame(eGameDealType::Play);
    Frames(120);
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(mgr.IsInGame());
}

TEST_F(GameTest, ALostDealOfMoreThanSixtySecondsAsksForTheSlotEightInterstitial) {
    struct Case {
        int seconds;
        int moves;
        bool asks;
    };
    // The limit is strict: 60 s does not ask, 61 s does. The case of 61 s without a move still
    // asks, so time alone decides about the ad, while the case of 5 s with one move shows that a
    // short deal is recorded without an ad.
    for (Case c : {Case{60, 3, false}, Case{61, 3, true}, Case{61, 0, true}, Case{5, 1, false}}) {
        SCOPED_TRACE(c.seconds);
        GameMgr& mgr = StartScene();
        auto data = mgr.m_pGameData;
        ASSERT_TRUE(data);
        for (int i = 0; i < c.moves; ++i)
            data->AddOneMove();
        // Feeds the seconds 1, 2, 3 and so on by hand, which brings the deal to its played time
        // without running a minute of frames.
        for (int i = 0; i < c.seconds; ++i)
            data->RefreshOneSecTime(i + 1);
        // Both counters can carry counts from earlier passes of the loop, so the checks below
        // compare differences instead of totals.
        int asksBefore = ADMgr::S()->InterstitialAsks(8);
        int playsBefore = Storage().totalPlayCount();
        // Drops the events sent while the scene started, so that the counts below belong to the
        // restart alone.
        events.clear();
        mgr.RestartGame(false, false);
        EXPECT_EQ(ADMgr::S()->InterstitialAsks(8) - asksBefore, c.asks ? 1 : 0);
        EXPECT_EQ(CountEvents("ad_should_show"), c.asks ? 1 : 0);
        // The finish event is sent for a deal without moves too; only the play count depends on a
        // move.
        EXPECT_EQ(CountEvents("game_finish"), 1);
        // Recorded only when a move was made.
        EXPECT_EQ(Storage().totalPlayCount() - playsBefore, c.moves > 0 ? 1 : 0);
        EXPECT_TRUE(mgr.IsInGame());
        // The data object was fetched before the restart, so a zero here shows that this same
        // object was reset for the new deal.
        EXPECT_EQ(data->PlayedTime(), 0);
    }
}

TEST_F(GameTest, ResumeShowsThePauseScreenOnlyAfterMoreThanOneSecondAway) {
    struct Case {
        const char* name;
        // Seconds the wall clock moves between pause and resume. The limit is strict, so exactly
        // 1.0 shows no pause screen.
        double away;
        bool noAds;
        bool adOnScreen;
        // Stands for a pause caused by the game itself. The test raises it after the pause and
        // before the resume, and the resume must lower it again in every case, whether or not the
        // pause screen appears.
        bool pausedByApp;
        bool pauseShown;
    };
    const Case cases[] = {
        {"exactly 1 s", 1.0, false, false, false, false},
        {"1.5 s", 1.5, false, false, false, true},
        {"1.5 s with no-ads", 1.5, true, false, false, false},
        {"1.5 s with an ad on screen", 1.5, false, true, false, false},
        {"1.5 s after the game's own native screen", 1.5, false, false, true, false},
        {"6 s", 6.0, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A player without wins gets no pause screen on resume, so without this win the cases that
        // expect one would fail.
        Win(Storage(), 1);
        GameMgr& mgr = StartScene();
        // The lambda copies the flag instead of referring to the loop's case. The delegate is
        // static and outlives this pass unless it is cleared, as happens at the end of the loop
        // body.
        MvIAP::delegateCheckNoAd = [noAds = c.noAds] { return noAds; };
        ADMgr::S()->m_adIsPresenting = c.adOnScreen;
        World().SetApplicationPaused(true);
        XkJni::IsPausedByApp(c.pausedByApp);
        wall->Advance(c.away);
        World().SetApplicationPaused(false);
        EXPECT_EQ(PausePanel::IsShown(), c.pauseShown);
        EXPECT_EQ(mgr.IsPausingByFull(), c.pauseShown);
        // The pause screen stops game time. A resume that shows no screen must leave the scale at
        // 1, or the game would stand still with nothing to close.
        EXPECT_EQ(World().Clock().timeScale, c.pauseShown ? 0.0 : 1.0);
        EXPECT_FALSE(XkJni::IsPausedByApp());
        if (c.pauseShown) {
            EXPECT_FALSE(mgr.PausePanelIsQuit());
            EXPECT_EQ(PausePanel::ShownType(), PausePanel::PanelType::Pause);
        }
        // Closing the screen has to bring the time scale back to 1, which the next line checks;
        // otherwise the next case would start with frozen time.
        if (PausePanel::IsShown()) PausePanel::ForceClose();
        EXPECT_EQ(World().Clock().timeScale, 1.0);
        // The ad flag and the no-ads delegate are shared state, so both are put back before the
        // next case reads them.
        ADMgr::S()->m_adIsPresenting = false;
        MvIAP::delegateCheckNoAd = nullptr;
    }
}

TEST_F(GameTest, ResumeAfterMoreThanTwoMinutesSendsTheLaunchEventAgain) {
    // 120 s exactly is still a return to the same session; 121 s counts as a new launch.
    for (double away : {120.0, 121.0}) {
        SCOPED_TRACE(away);
        Win(Storage(), 1);
        StartScene();
        World().SetApplicationPaused(true);
        wall->Advance(away);
        // Cleared between pause and resume, so a launch event from the scene's start is not
        // counted.
        events.clear();
        World().SetApplicationPaused(false);
        EXPECT_EQ(CountEvents("app_launch"), away > 120 ? 1 : 0);
        if (away > 120) {
            // Only the names were cleared, so the two lists no longer share indexes. The last
            // entry is the right one as long as the launch event is the last event of the resume.
            EXPECT_EQ(eventProperties.back()["is_first_launch"], false);
        }
        if (PausePanel::IsShown()) PausePanel::ForceClose();
    }
}

TEST_F(GameTest, AResumeWithNoRecordedPauseSendsTheLaunchEvent) {
    // The controller keeps no pause time until a pause of a player with a win: a resume before
    // that counts as a launch, whatever the clock says.
    for (bool pausedWithoutWins : {false, true}) {
        SCOPED_TRACE(pausedWithoutWins ? "the pause came before the first win" : "no pause at all");
        // With 0 wins the pause below leaves no time behind. The count is then raised to 1 while
        // the application is paused, so that the resume treats the player as one with a win.
        Win(Storage(), pausedWithoutWins ? 0 : 1);
        GameMgr& mgr = StartScene();
        if (pausedWithoutWins) {
            World().SetApplicationPaused(true);
            Win(Storage(), 1);
        }
        ASSERT_EQ(mgr.PausedSecs(), 0);
        // 2 s would be enough for the pause screen and is far from the two minutes of a new
        // launch. The event below can thus come only from the missing pause time.
        wall->Advance(2);
        events.clear();
        eventProperties.clear();
        World().SetApplicationPaused(false);
        ASSERT_EQ(CountEvents("app_launch"), 1);
        // Both lists were cleared together, so the position of the name is also the position of
        // its properties, even if other events were sent around it.
        const size_t at = std::find(events.begin(), events.end(), "app_launch") - events.begin();
        EXPECT_EQ(eventProperties[at]["is_first_launch"], false);
        EXPECT_FALSE(PausePanel::IsShown()) << "no time away to pause for";
        if (PausePanel::IsShown()) PausePanel::ForceClose();
    }
}

TEST_F(GameTest, APlayerWithoutWinsIsNeverPausedOnResume) {
    GameMgr& mgr = StartScene();
    ASSERT_TRUE(mgr.IsInGame());
    World().SetApplicationPaused(true);
    // Raised to show that the resume lowers the flag for a player without wins too, although
    // nothing else is done for that player.
    XkJni::IsPausedByApp(true);
    // 600 s is past both the limit of the pause screen and that of the launch event, so the
    // missing win is the only reason why neither comes.
    wall->Advance(600);
    events.clear();
    World().SetApplicationPaused(false);
    EXPECT_FALSE(PausePanel::IsShown());
    EXPECT_FALSE(XkJni::IsPausedByApp());
    EXPECT_EQ(CountEvents("app_launch"), 0);
    EXPECT_EQ(mgr.PausedSecs(), 0);
    // The tasks hear of both.
    EXPECT_FALSE(TasksMgr::S()->InBackground());
}

TEST_F(GameTest, BackKeyOpensTheQuitPauseAndASecondOneClosesIt) {
    Win(Storage(), 3);
    GameMgr& mgr = StartScene();
    ASSERT_EQ(mgr.GameStatus(), eGameStatus::InMenu);
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    engine::Input::InjectKeyUp(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(PausePanel::IsShown());
    EXPECT_EQ(PausePanel::ShownType(), PausePanel::PanelType::Quit);
    EXPECT_TRUE(mgr.IsPausingByFull());
    EXPECT_TRUE(mgr.PausePanelIsQuit());
    EXPECT_EQ(World().Clock().timeScale, 0.0);

    // The time scale is 0 at this point, so this press also shows that the back key is still
    // handled while game time stands still.
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    engine::Input::InjectKeyUp(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(PausePanel::IsShown());
    EXPECT_FALSE(mgr.IsPausingByFull());
    EXPECT_EQ(World().Clock().timeScale, 1.0);
}

TEST_F(GameTest, TheTutorialFlagIsLoweredWhenTheTutorialEnds) {
    playertest::BusRecorder bus(Kestrel::eUICommonMessage::ChangeStatus);
    GameMgr& mgr = StartScene();
    // Removes the status change of the scene's start; the counts below begin with the tutorial.
    bus.Clear();
    mgr.ShowTutorial();
    EXPECT_TRUE(mgr.isInTutorial);
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::ChangeStatus), 1);
    // The tutorial's end deals a game while the status is still in-game.
    mgr.StartGame(eGameDealType::Play, 0, 0, -1);
    // A second StartGame inside a deal normally sends no status change. Here it must, because the
    // tutorial flag fell: one message from ShowTutorial and one from this call make 2.
    EXPECT_FALSE(mgr.isInTutorial);
    // The bars hear of it, although the status did not change.
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::ChangeStatus), 2);
    EXPECT_TRUE(mgr.IsInGame());

    // Leaving for the home screen during the tutorial lowers it too.
    mgr.ShowTutorial();
    mgr.EnterMainMenu(false);
    EXPECT_FALSE(mgr.isInTutorial);
}

TEST_F(GameTest, UnlockPileWithoutATrueParameterChangesNothing) {
    StartScene();
    // Created after the scene's start, so pile count messages sent while dealing are not counted.
    playertest::BusRecorder bus(Kestrel::eGameMessage::RefreshPileCount);
    auto* es = Kestrel::EventSystem::S();
    // A message without parameters must be ignored as well; the handler may not read the first
    // parameter before it knows that there is one.
    es->Send(Kestrel::eGameMessage::UnlockPile);
    es->Send(Kestrel::eGameMessage::UnlockPile, Kestrel::ObjectArray{std::any(false)});
    EXPECT_EQ(bus.Count(Kestrel::eGameMessage::RefreshPileCount), 0);
    es->Send(Kestrel::eGameMessage::UnlockPile, Kestrel::ObjectArray{std::any(true)});
    ASSERT_EQ(bus.Count(Kestrel::eGameMessage::RefreshPileCount), 1);
    auto& p = bus.Got()[0].second;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_FALSE(std::any_cast<bool>(p[0]));
    EXPECT_EQ(std::any_cast<int>(p[1]), 0);
}

TEST_F(GameTest, ASecondSceneStartDoesNotDoubleTheHandlers) {
    GameMgr& mgr = StartScene();
    // Runs the scene's setup once more on the same controller. With two listeners left, one
    // ProcessAddExpOver message would be handled twice.
    mgr.InitGameScene();
    EXPECT_EQ(
        Kestrel::EventSystem::S()->ListenerCount(static_cast<int>(Kestrel::eGameMessage::ProcessAddExpOver)),
        1u);
}

TEST_F(GameTest, ResumeAfterMoreThanFiveSecondsInAChallengeDealOpensItsDateDialog) {
    // The calendar's date dialog comes with the daily challenge; an empty stand-in shows that it opens.
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::DailyChallengeDateDialog,
                            [](engine::SceneObject& root) { UIKit::StretchRoot(root); });
    struct Case {
        double away;
        bool noAds;
        bool dialog;
    };
    // The date dialog needs more than 5 s, so 5.0 brings the pause screen alone. The last case
    // shows that no-ads suppresses the pause screen but not the date dialog.
    for (Case c : {Case{5.0, false, false}, Case{6.0, false, true}, Case{6.0, true, true}}) {
        SCOPED_TRACE(c.away);
        Storage().totalWinCount(1);
        LoadGameScene();
        GameMgr& mgr = *GameMgr::S();
        mgr.StartGame(eGameDealType::Challenge);
        // Gives the deal's own date dialog time to open, so that the close below really removes it
        // and a dialog found after the resume was opened by the resume.
        Frames(5);
        // The deal shows its date when it starts; the player closed it.
        UIMgr::Current()->CloseUIDialog(Kestrel::eUIClassName::DailyChallengeDateDialog);
        MvIAP::delegateCheckNoAd = [noAds = c.noAds] { return noAds; };
        World().SetApplicationPaused(true);
        wall->Advance(c.away);
        World().SetApplicationPaused(false);
        // Both times away are past the 1 s limit of the pause screen, which leaves the no-ads flag
        // to decide.
        EXPECT_EQ(PausePanel::IsShown(), !c.noAds);
        EXPECT_EQ(UIMgr::Current()->GetOpenedDialogByName(Kestrel::eUIClassName::DailyChallengeDateDialog) !=
                      nullptr,
                  c.dialog);
        if (PausePanel::IsShown()) PausePanel::ForceClose();
        MvIAP::delegateCheckNoAd = nullptr;
    }
}
