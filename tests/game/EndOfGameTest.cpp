// The end of a won deal in scene "game": the chain's steps and their dialogs (experience, records,
// the result with its reward and Done), the experience rules, and the dialogs' timings.
#include "GameTestSupport.h"
#include "native/JavaClasses.h"

#include "app/UIDialog.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/ui/UiTest.h"
#include "online/TaskBackup.h"
#include "shop/ResultRewardDialog.h"
#include "table/BestScoreDialog.h"
#include "table/GameUi.h"
#include "table/ResultDialog.h"
#include "table/WinAni3dEvents.h"

using gametest::GameTest;
using Kestrel::eUIClassName;

namespace {

// The tests bring the end-of-game chain to one chosen step, by winning a deal or by opening the
// step's dialog directly, and then check what the player gets and what the chain does next. Steps
// report back through bus messages or callbacks, so counting those shows whether a step ended
// once, early or not at all. Frames stand for time at 60 a second, which turns the dialogs'
// durations into frame counts. The number of wins is stored before the scene is loaded, since the
// offers on the result depend on it. A dialog pointer is good only while its dialog is open, so
// the tests look it up again by name after a close.
class EndOfGameTest : public GameTest {
protected:
    // A home screen for a player with that many wins (no saved deal).
    GameMgr& Home(int wins) {
        Storage().totalWinCount(wins);
        LoadGameScene();
        return *GameMgr::S();
    }
    // A home screen with five wins, a deal, and its result with the reward box due and a slot-42
    // video ready; then Done is pressed.
    GameMgr& DoneWithTheBoxDue(bool boxAvailable) {
        RemoteDefaults();
        GameMgr& mgr = Home(5);
        // Replaces the dialog's template with one that adds no component, so the box is due but
        // there is no ResultRewardDialog to open.
        if (!boxAvailable)
            UIMgr::RegisterTemplate(eUIClassName::ResultRewardDialog, [](engine::SceneObject&) {});
        Storage().countTimesOfResultBox(10);
        // The video is reported ready before the result opens, because the result chooses its
        // button then; High is the choice expected below.
        bridge->Answer(JavaClasses::kXkJni, "hasAdWithGrades", engine::JavaResult::Boolean(true));
        mgr.StartGame(eGameDealType::Play);
        ResultDialog* result = nullptr;
        GameUi::OpenDialog(GameUi::Dialog::ResultDialog,
                           [&](engine::SceneObject* o) { result = o->GetComponent<ResultDialog>(); });
        EXPECT_NE(result, nullptr);
        Frames(90);
        if (result) {
            EXPECT_EQ(result->videoButtonType(), ResultDialog::VideoButtonType::High);
        }
        EXPECT_TRUE(engine::UiTest::TapButton("ButtonDone"));
        Frames(2);
        // Withdrawn again once Done has been handled, so that later steps see no video.
        bridge->Answer(JavaClasses::kXkJni, "hasAdWithGrades", engine::JavaResult::Boolean(false));
        return mgr;
    }
    // Gives up quietly after the given number of frames and taps nothing on the way, unlike a
    // player. Callers check for the result themselves.
    void RunUntilResult(int frames = 400) {
        for (int i = 0; i < frames && !Dialog<ResultDialog>(eUIClassName::ResultDialog); ++i)
            Frame();
    }
};

} // namespace

TEST_F(EndOfGameTest, WithoutTheTopBarTheExperienceIsKeptAndTheChainGoesOnToTheResult) {
    GameMgr& mgr = Home(1);
    mgr.StartGame(eGameDealType::Play);
    Frames(90);
    engine::SceneObject::Destroy(UIMgr::Current()->GetOpenedUIPanelByName(eUIClassName::TopPanel));
    // One frame for the destruction to take effect, so that GameUi::Top() gives null when the game
    // is won.
    Frame();
    ASSERT_EQ(GameUi::Top(), nullptr);
    int exp = DataManager::S()->Exp();
    WinNow(mgr);
    RunUntilResult();
    EXPECT_NE(Dialog<ResultDialog>(eUIClassName::ResultDialog), nullptr);
    // The 10 points are booked without the panel that would show them, so the gain does not hang
    // on the display.
    EXPECT_EQ(DataManager::S()->Exp() - exp, 10);
}

TEST_F(EndOfGameTest, AtTheLastLevelNoExperienceIsShown) {
    GameMgr& mgr = Home(1);
    DataManager::S()->TestUpgradeToLevel(DataManager::kMaxLevel);
    ASSERT_EQ(DataManager::S()->Level(), DataManager::kMaxLevel);
    mgr.StartGame(eGameDealType::Play);
    Frames(90);
    // Created after the deal has started, so the count covers the end of the game alone. An
    // experience display would make it 2.
    playertest::BusRecorder bus(Kestrel::eUICommonMessage::OpenDialog);
    int exp = DataManager::S()->Exp();
    WinNow(mgr);
    RunUntilResult();
    ASSERT_NE(Dialog<ResultDialog>(eUIClassName::ResultDialog), nullptr);
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::OpenDialog), 1) << "only the result";
    EXPECT_EQ(DataManager::S()->Exp(), exp);
}

// The fifth, tenth and twentieth wins of a day give 20 points, the fifteenth and the others tried
// here 10. An unfinished guide holds even the fifth and tenth at 10.
TEST_F(EndOfGameTest, ExperiencePerWin) {
    struct Case {
        bool guideFinished;
        int todayWins;
        int exp;
    };
    Home(1);
    for (Case c : {Case{true, 4, 10}, Case{true, 5, 20}, Case{true, 6, 10}, Case{true, 10, 20},
                   Case{true, 20, 20}, Case{false, 5, 10}, Case{false, 10, 10}, Case{true, 15, 10}}) {
        SCOPED_TRACE(c.todayWins);
        // Step -1 stands for a finished guide; step 2 is still inside it.
        Storage().SaveGuideStep(c.guideFinished ? -1 : 2, true, false);
        Storage().todayWinCount(c.todayWins);
        EXPECT_EQ(GameMgr::WinExperience(), c.exp);
    }
}

TEST_F(EndOfGameTest, ARecordOnALaterDayShowsTheRecordDisplayFirst) {
    GameMgr& mgr = Home(3);
    Storage().todayWinCount(3);
    mgr.StartGame(eGameDealType::Play);
    Frames(90);
    playertest::BusRecorder bus(Kestrel::eGameMessage::ProcessBestScoreOver);
    BestScoreDialog* best = nullptr;
    GameUi::OpenDialog(GameUi::Dialog::BestScoreDialog, [&](engine::SceneObject* o) {
        best = o->GetComponent<BestScoreDialog>();
        best->ShowNewRecords(static_cast<int>(ConstData::eNewRecordType::BestTodayMove));
    });
    ASSERT_NE(best, nullptr);
    // Status 1 is the record display and 2 the experience display; one dialog class serves both,
    // so the status tells them apart.
    EXPECT_EQ(best->ShowingStatus(), 1);
    EXPECT_TRUE(best->m_textNewRecordTitles[1]->text() == "Fewest moves today");
    // The titles and value scale in (0.8 s), stay 2.5 s, then the dialog shrinks away (0.2 s).
    Frames(180); // 3 s
    EXPECT_EQ(bus.Count(Kestrel::eGameMessage::ProcessBestScoreOver), 0);
    // The phases add up to 3.5 seconds, 210 frames. The check at 180 falls before the end and this
    // one, at 225, after it.
    Frames(45);
    EXPECT_EQ(bus.Count(Kestrel::eGameMessage::ProcessBestScoreOver), 1);
    // The chain went on to the experience display.
    auto* exp = Dialog<BestScoreDialog>(eUIClassName::BestScoreDialog);
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->ShowingStatus(), 2);
}

TEST_F(EndOfGameTest, TheExperienceDisplayWaitsLongerForTheWinOfTheDayAndASkipEndsIt) {
    Home(1);
    struct Case {
        int exp;
        bool skip;
        double endsBefore; // seconds
        double notBefore;
    };
    // Each case gives a span in which the display must end. An ordinary win ends between 1.2 and
    // 1.5 seconds, a 20-point win between 2.7 and 3.0, and a skipped one within 0.1.
    for (Case c : {Case{10, false, 1.5, 1.2}, Case{20, false, 3.0, 2.7}, Case{20, true, 0.1, 0}}) {
        SCOPED_TRACE(c.exp);
        Storage().todayWinCount(5);
        BestScoreDialog* best = nullptr;
        GameUi::OpenDialog(GameUi::Dialog::BestScoreDialog,
                           [&](engine::SceneObject* o) { best = o->GetComponent<BestScoreDialog>(); });
        ASSERT_NE(best, nullptr);
        int calls = 0;
        bool skipped = false;
        best->ShowWinAddExp(c.exp, {0, 0, 0}, [&](bool s) {
            ++calls;
            skipped = s;
        });
        // The special line is tied to the amount: more than the ordinary 10 points shows it, with
        // today's win count in the text.
        EXPECT_EQ(best->m_textSpecialWin->Owner().ActiveSelf(), c.exp > 10);
        if (c.exp > 10) {
            EXPECT_EQ(best->m_textSpecialWin->text(), "Win 5 of the day!");
        }
        if (c.skip) {
            Frame();
            best->onClickSkip();
        } else {
            // For the first case, 1.2 seconds is 72 frames without a call; the wait below adds 18
            // and one spare, so the call has to come by frame 91.
            Frames(static_cast<int>(c.notBefore * 60));
            EXPECT_EQ(calls, 0);
        }
        // The cast drops fractions, and a difference such as 3.0 - 2.7 can come out just under 18
        // frames; the extra frame makes up for it.
        Frames(static_cast<int>((c.endsBefore - c.notBefore) * 60) + 1);
        // Exactly one call in all cases: a skip must not be followed by the normal end of the
        // display.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(skipped, c.skip);
        EXPECT_EQ(Dialog<BestScoreDialog>(eUIClassName::BestScoreDialog), nullptr);
    }
}

TEST_F(EndOfGameTest, TheSecondWinOffersTheGuideDoublingThatPaysFiveTimesWithoutAVideo) {
    GameMgr& mgr = Home(2);
    mgr.StartGame(eGameDealType::Play);
    // Read before the result opens, because opening it already pays the 25 coins of the win.
    int coins = DataManager::S()->CoinNum();
    ResultDialog* result = nullptr;
    GameUi::OpenDialog(GameUi::Dialog::ResultDialog,
                       [&](engine::SceneObject* o) { result = o->GetComponent<ResultDialog>(); });
    ASSERT_NE(result, nullptr);
    Frames(90);
    EXPECT_EQ(result->videoButtonType(), ResultDialog::VideoButtonType::GuideVideo);
    EXPECT_EQ(DataManager::S()->CoinNum() - coins, 25);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonFreeCoin"));
    Frames(2);
    EXPECT_TRUE(result->multipleVideoIsWatched());
    // The button adds 100 to the 25 already paid, five times the reward in total and not five
    // times on top of it.
    EXPECT_EQ(DataManager::S()->CoinNum() - coins, 125);
    EXPECT_TRUE(engine::UiTest::HasText("+125"));
    EXPECT_FALSE(result->m_buttonShowFreeCoin->Owner().ActiveSelf());
}

TEST_F(EndOfGameTest, DoneClosesTheResultAndAsksForABackupOnEveryThirdWin) {
    for (int wins : {3, 4}) {
        SCOPED_TRACE(wins);
        GameMgr& mgr = Home(wins);
        mgr.StartGame(eGameDealType::Play);
        GameUi::OpenDialog(GameUi::Dialog::ResultDialog, nullptr);
        Frames(90);
        // The request count runs on across both rounds of the loop, so the difference is checked:
        // 3 % 3 is 0 and asks for one backup, 4 % 3 is 1 and asks for none.
        int backups = TaskBackup::S()->backupRequests();
        ASSERT_TRUE(engine::UiTest::TapButton("ButtonDone"));
        Frames(2);
        EXPECT_EQ(TaskBackup::S()->backupRequests() - backups, wins % 3 == 0 ? 1 : 0);
        EXPECT_EQ(Dialog<ResultDialog>(eUIClassName::ResultDialog), nullptr);
        EXPECT_EQ(mgr.GameStatus(), eGameStatus::InMenu);
    }
}

TEST_F(EndOfGameTest, DoneStillClosesTheResultWhenTheRewardBoxCannotBeOpened) {
    // The reward box is due (first result of the process) and a slot-42 video is ready, but the
    // reward box dialog is not available.
    GameMgr& mgr = DoneWithTheBoxDue(false);
    // Without this the player would be stuck on the result, since the box whose closing would
    // release it never opened.
    EXPECT_EQ(Dialog<ResultDialog>(eUIClassName::ResultDialog), nullptr) << "Done closed the result";
    EXPECT_EQ(mgr.GameStatus(), eGameStatus::InMenu);
}

TEST_F(EndOfGameTest, ADueRewardBoxHoldsTheResultUntilItCloses) {
    GameMgr& mgr = DoneWithTheBoxDue(true);
    auto* box = Dialog<ResultRewardDialog>(eUIClassName::ResultRewardDialog);
    ASSERT_NE(box, nullptr) << "the reward box opened over the result";
    EXPECT_NE(Dialog<ResultDialog>(eUIClassName::ResultDialog), nullptr) << "the result waits for the box";
    // Ten seconds without a tap. The box has to stay open by itself for that long, as the pointer
    // taken above is used right after.
    Frames(600);
    box->OnClickClose();
    Frames(2);
    EXPECT_EQ(Dialog<ResultRewardDialog>(eUIClassName::ResultRewardDialog), nullptr);
    // In click-done mode the box's close closes the result; otherwise the result is back with its
    // Done button, which closes it.
    if (Dialog<ResultDialog>(eUIClassName::ResultDialog)) {
        ASSERT_TRUE(engine::UiTest::TapButton("ButtonDone"));
        Frames(2);
    }
    EXPECT_EQ(Dialog<ResultDialog>(eUIClassName::ResultDialog), nullptr);
    EXPECT_EQ(mgr.GameStatus(), eGameStatus::InMenu);
}

TEST_F(EndOfGameTest, OneWinEverShowsNoStatisticsButton) {
    for (int wins : {1, 2}) {
        GameMgr& mgr = Home(wins);
        mgr.StartGame(eGameDealType::Play);
        ResultDialog* result = nullptr;
        GameUi::OpenDialog(GameUi::Dialog::ResultDialog,
                           [&](engine::SceneObject* o) { result = o->GetComponent<ResultDialog>(); });
        // A single frame is enough: the button is shown or hidden as the result starts, not after
        // its animation.
        Frame();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->m_buttonStat->Owner().ActiveSelf(), wins != 1);
    }
}

// The cases sit on both sides of each limit: 29 and 30 for the step from small to middle, 79 and
// 80 for the step to the largest.
TEST(ResultBeatLine, ColourAndSizeByPercentile) {
    struct Case {
        int percent;
        const char* color;
        int size;
    };
    for (Case c : {Case{0, "FF6F6F", 40}, Case{29, "FF6F6F", 40}, Case{30, "FFFFFF", 44},
                   Case{79, "FFFFFF", 44}, Case{80, "FFF600", 48}, Case{99, "FFF600", 48}}) {
        const char* color = nullptr;
        int size = 0;
        ResultDialog::BeatStyle(c.percent, color, size);
        EXPECT_STREQ(color, c.color) << c.percent;
        EXPECT_EQ(size, c.size) << c.percent;
    }
}

TEST_F(EndOfGameTest, TheHomeQueueOfAnOldSceneNeverUnblocksANewOne) {
    Home(3);
    // The scene is loaded again while the home queue still waits (and holds the block).
    LoadGameScene();
    // Fetched after the second load, because UIMgr::Current() now belongs to the new scene.
    UIMgr* ui = UIMgr::Current();
    ASSERT_NE(ui, nullptr);
    // blockTime counts the blocks held. A value of 2 would mean that the old queue's block was
    // carried over, and 0 that its end had released the new one.
    EXPECT_EQ(ui->blockTime(), 1) << "the new home queue's own block";
    Frames(60);
    // The new queue has released its own block, and the old one has not taken the count below
    // zero.
    EXPECT_EQ(ui->blockTime(), 0);
    EXPECT_EQ(queued.front(), 999);
}
