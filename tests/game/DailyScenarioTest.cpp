// The daily loop played through scene "game" as the program builds it: wins advance the day's
// tasks and the claim pays each chest once, stored before its animation; the next day deals new
// tasks; the challenge calendar deals the chosen date's line, a win gives its crown through the
// success sequence and a month's tenth crown its medal; the statistics dialogs show the figures
// the table recorded.
#include "game/GameTestSupport.h"

#include "app/UIMgr.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "meta/DailyChallengePanel.h"
#include "meta/DailyChallengeSucceedDialog.h"
#include "meta/DailyTaskDialog.h"
#include "meta/MedalBar.h"
#include "meta/StatisticsDialogs.h"
#include "screens/BottomPanel.h"
#include "screens/SettingPanel.h"
#include "table/DealChoice.h"
#include "table/GameStatisticsStore.h"
#include "table/GameUi.h"
#include "table/ResultDialog.h"
#include "table/WinAni3dEvents.h"

using gametest::GameTest;
using Kestrel::eUIClassName;
using T = ConstData::eDailyTaskType;

namespace {

// Each test writes stored preferences, loads the home screen with Home, and then plays through
// taps on named buttons and counted frames. The helpers poll one frame at a time until a dialog
// appears, up to a frame limit, so a chain that stalls ends in a failed check and not in a hang.
// Results are read back from three places that have to agree: the stored strings, DataManager and
// the open dialogs. Preferences go in before Home, because loading the scene already acts on them
// and may pay a chest. Balances are compared as differences from a value taken just before the
// step under test.
class DailyScenario : public GameTest {
protected:
    DataManager& Data() { return *DataManager::S(); }
    // Lets the end-of-game chain run to the result, taking every task chest on the way; then Done.
    void FinishChain(int* chests = nullptr) {
        // Up to 1500 frames, 25 seconds at 60 a second. The tap sits in the condition, so the
        // chest dialog is dismissed even when the caller passes no counter; without that tap the
        // chain would wait there and the result would not come.
        for (int i = 0; i < 1500 && !Dialog<ResultDialog>(eUIClassName::ResultDialog); ++i) {
            if (Dialog<DailyTaskRewardDialog>(eUIClassName::DailyTaskRewardDialog) && Tap("ButtonChestDone"))
                if (chests) ++*chests;
            // A level reached on the way shows its notice, which the player closes.
            if (UIMgr::Current() && UIMgr::Current()->GetOpenedDialogByName(eUIClassName::LevelUpDialog))
                Tap("ButtonDone");
            Frame();
        }
        // A failed ASSERT leaves this helper only, not the test that called it, so the checks
        // after a FinishChain call still run.
        ASSERT_NE(Dialog<ResultDialog>(eUIClassName::ResultDialog), nullptr)
            << "the chain reached the result";
        // The result gets a second and a half to bring up its Done button, and a second after the
        // tap to close and return to the home screen.
        Frames(90);
        ASSERT_TRUE(Tap("ButtonDone"));
        Frames(60);
    }
    // One whole Play deal from start to closed result. WinNow comes 90 frames after the start so
    // that the deal is on the table first. A test that has to look at a dialog in mid-chain does
    // these steps itself.
    void PlayAndWin(int* chests = nullptr) {
        GameMgr& mgr = *GameMgr::S();
        mgr.StartGame(eGameDealType::Play);
        Frames(90);
        WinNow(mgr);
        FinishChain(chests);
    }
    std::string Stored(const char* key) { return PlayerPrefsMgr::GetString(key); }
    static std::string TextOf(const engine::Handle<engine::Text>& t) { return t ? t->text() : "<none>"; }
    // The day cell of the open calendar panel named after that day.
    engine::SceneObject* DayCell(DailyChallengePanel& panel, int day) {
        // Cells are matched by object name, the plain day number, which is also what Tap("8")
        // presses. Handles whose object is gone are skipped, and a day without a cell gives null.
        for (auto& h : panel.m_listGoDayItems)
            if (engine::SceneObject* c = h.Get(); c && c->Name() == std::to_string(day)) return c;
        return nullptr;
    }
    // Accepts null, so the result of DayCell can be passed straight in: a missing cell counts as
    // not crowned.
    static bool Crowned(engine::SceneObject* cell) {
        engine::SceneObject* crown = cell ? cell->FindChild("ImageCrown") : nullptr;
        return crown && crown->ActiveSelf();
    }
    // The daily-task dialog once it has started (waits for it to open).
    DailyTaskDialog* OpenedTaskDialog() {
        // Waits up to ten seconds, then two more frames so that the dialog has started and made
        // its claim. The dialog is looked up again at the end, so the caller gets null, not a
        // stale pointer, if it never opened or has gone.
        for (int i = 0; i < 600 && !Dialog<DailyTaskDialog>(eUIClassName::DailyTaskDialog); ++i)
            Frame();
        Frames(2);
        return Dialog<DailyTaskDialog>(eUIClassName::DailyTaskDialog);
    }
    // ... and once its opening animation has played.
    DailyTaskDialog* ShownTaskDialog() {
        DailyTaskDialog* dialog = OpenedTaskDialog();
        Frames(30);
        return dialog;
    }
    // Returns silently after 600 frames whether or not the dialog came, so the caller has to check
    // for it or for a successful tap.
    void WaitForRewardDialog() {
        for (int i = 0; i < 600 && !Dialog<DailyTaskRewardDialog>(eUIClassName::DailyTaskRewardDialog); ++i)
            Frame();
    }
    // Same limit and same silence as WaitForRewardDialog: callers look the dialog up afterwards
    // and assert on it.
    void WaitForSuccessSequence() {
        for (int i = 0;
             i < 600 && !Dialog<DailyChallengeSucceedDialog>(eUIClassName::DailyChallengeSuccessDialog); ++i)
            Frame();
    }
    DailyChallengePanel* OpenCalendar() {
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value. If the tap fails, the null panel stops the caller at its own ASSERT_NE.
        EXPECT_TRUE(Tap("ButtonDailyChallenge"));
        Frames(40);
        return Panel<DailyChallengePanel>(eUIClassName::DailyChallengePanel);
    }
};

} // namespace

TEST_F(DailyScenario, TwoWinsFinishTheWinTaskWhoseChestIsPaidOnceAndTheNextDayDealsNewTasks) {
    // The stored date equals the test clock's day, so the list below counts as today's and is
    // kept; a different day would have new tasks dealt over it.
    PlayerPrefsMgr::SetString("DAILYTASKDATE", "2024-03-10");
    // Entries read type-progress: "2-1" is the Play task with one win so far. After the next win
    // it is "2-2", and the video point adds "3-1". A finished task reads "2-finish-0" until its
    // chest is claimed and "2-finish-1" afterwards.
    PlayerPrefsMgr::SetString("DAILYTASKLIST", "2-1");
    Home(5);
    PlayAndWin();
    EXPECT_EQ(Data().GetTaskFinishCountByType(T::Play), 2);
    EXPECT_EQ(Data().GetTaskFinishCountByType(T::WatchVideo), 1) << "a win counts one video point";
    EXPECT_EQ(Stored("DAILYTASKLIST"), "2-2,3-1");

    // The second win finishes "Win 3 games": the chain opens the claim, which pays chest 1 at once.
    GameMgr& mgr = *GameMgr::S();
    mgr.StartGame(eGameDealType::Play);
    Frames(90);
    // Taken after the first game has paid its own rewards, and read again while the claim is open
    // and before the result appears, so the difference is the chest alone.
    const int coins = Data().CoinNum();
    WinNow(mgr);
    auto* dialog = OpenedTaskDialog();
    ASSERT_NE(dialog, nullptr);
    // m_autoOpen tells the claim mode from the plain list. It follows from there being something
    // to claim, not from who opened the dialog.
    EXPECT_TRUE(dialog->m_autoOpen);
    EXPECT_FALSE(dialog->m_buttonClose->Owner().ActiveSelf()) << "claim mode: no close button";
    EXPECT_EQ(Stored("DAILYTASKLIST"), "2-finish-1,3-2") << "claimed and stored before the animation";
    EXPECT_EQ(Data().CoinNum() - coins, 50);
    EXPECT_EQ(Storage().coin(), Data().CoinNum()) << "the coins are in the store too";
    int chests = 0;
    // Goes on from the open claim: the reward dialog is tapped away inside the loop, which is how
    // the one chest gets counted.
    FinishChain(&chests);
    EXPECT_EQ(chests, 1);
    EXPECT_EQ(Dialog<DailyTaskDialog>(eUIClassName::DailyTaskDialog), nullptr);
    EXPECT_EQ(Data().GetFinishedDailyTaskCount(), 1);

    // Opened again from the bar: nothing to claim, nothing paid.
    const int after = Data().CoinNum();
    ASSERT_TRUE(Tap("ButtonDailyTask"));
    // The plain list stays open until it is closed, so the test can let the opening animation
    // finish before it reads texts and taps the close button.
    dialog = ShownTaskDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->m_autoOpen);
    EXPECT_TRUE(engine::UiTest::HasText("Win 3 games"));
    EXPECT_TRUE(engine::UiTest::HasText("3/3"));
    ASSERT_TRUE(Tap("ButtonClose"));
    Frames(10);
    EXPECT_EQ(Dialog<DailyTaskDialog>(eUIClassName::DailyTaskDialog), nullptr);
    EXPECT_EQ(Data().CoinNum(), after);

    // The next day: new tasks.
    wall->Advance(playertest::kDay);
    // 61 seconds of frames, so a check for the new day that runs once a minute still falls inside
    // the wait.
    Frames(60 * 61);
    EXPECT_EQ(Stored("DAILYTASKDATE"), "2024-03-11");
    EXPECT_EQ(Data().GetTaskFinishCountByType(T::Play), 0);
    EXPECT_EQ(Data().GetFinishedDailyTaskCount(), 0);
}

TEST_F(DailyScenario, TheHomeQueueAndTheBarOpenTheClaimWhichPaysEachChestOnce) {
    PlayerPrefsMgr::SetString("DAILYTASKDATE", "2024-03-10");
    // Two finished tasks, one claimed and one not. The claimed one makes the next chest the day's
    // second, worth 100 and not 50.
    PlayerPrefsMgr::SetString("DAILYTASKLIST", "5-finish-1,2-finish-0");
    // Read from the store before Home, because the home queue opens the claim and pays it while
    // the scene comes up; a later reading would already contain the 100.
    const int coins = Storage().coin();
    Home(5);
    // The home pop-up queue offers the claim: chest 2 (chest 1 was opened earlier today).
    auto* dialog = OpenedTaskDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->m_autoOpen);
    EXPECT_FALSE(dialog->m_buttonClose->Owner().ActiveSelf()) << "claim mode: no close button";
    EXPECT_EQ(Data().CoinNum() - coins, 100) << "the second chest of the day, paid before the animation";
    EXPECT_EQ(Stored("DAILYTASKLIST"), "5-finish-1,2-finish-1");
    // Box 0 belongs to the chest opened earlier. Box 1 is still shut although its coins are in the
    // balance, which shows that payment does not wait for the animation.
    EXPECT_TRUE(dialog->m_goRewardBoxs[0]->FindChild("ImageBoxOpen")->ActiveSelf());
    EXPECT_FALSE(dialog->m_goRewardBoxs[1]->FindChild("ImageBoxOpen")->ActiveSelf());
    WaitForRewardDialog();
    ASSERT_NE(Dialog<DailyTaskRewardDialog>(eUIClassName::DailyTaskRewardDialog), nullptr);
    Frames(10);
    EXPECT_TRUE(engine::UiTest::HasText("#coin#+100"));
    // chestLevel counts from 1 while m_goRewardBoxs counts from 0, so level 2 is box 1.
    EXPECT_EQ(Dialog<DailyTaskRewardDialog>(eUIClassName::DailyTaskRewardDialog)->chestLevel, 2);
    ASSERT_TRUE(Tap("ButtonChestDone"));
    Frames(30);
    EXPECT_EQ(Dialog<DailyTaskDialog>(eUIClassName::DailyTaskDialog), nullptr) << "it closed itself";
    EXPECT_EQ(Data().CoinNum() - coins, 100) << "the reward dialog pays nothing itself";

    // A task finished at home: the bar's button opens the claim mode too, and chest 3 pays 150.
    Data().AddDailyTaskProgress(T::WatchVideo, 12);
    ASSERT_TRUE(Tap("ButtonDailyTask"));
    dialog = OpenedTaskDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->m_autoOpen) << "something to claim: claim mode, whoever opened it";
    // 100 for chest 2 and 150 for chest 3, both measured from the balance before the scene was
    // loaded.
    EXPECT_EQ(Data().CoinNum() - coins, 250);
    WaitForRewardDialog();
    ASSERT_TRUE(Tap("ButtonChestDone"));
    Frames(30);
    EXPECT_EQ(Dialog<DailyTaskDialog>(eUIClassName::DailyTaskDialog), nullptr);

    // Nothing left: the list with its close button, and no coin more.
    ASSERT_TRUE(Tap("ButtonDailyTask"));
    dialog = ShownTaskDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->m_autoOpen);
    EXPECT_TRUE(dialog->m_buttonClose->Owner().ActiveSelf());
    EXPECT_EQ(Data().CoinNum() - coins, 250) << "paid once";
    // The tasks of types 5 and 2 from the stored list, and the video task finished at home.
    EXPECT_EQ(Data().GetFinishedDailyTaskCount(), 3);
    EXPECT_FALSE(GameUi::Bottom()->m_goDailyTaskRedDot->ActiveSelf()) << "every task of the day is claimed";
    ASSERT_TRUE(Tap("ButtonClose"));
    Frames(10);
    EXPECT_EQ(Dialog<DailyTaskDialog>(eUIClassName::DailyTaskDialog), nullptr);
}

TEST_F(DailyScenario, TheCalendarDealsTheDatesLineAndAWinCrownsItsDayThroughTheSuccessSequence) {
    Home(5);
    // Counts messages from its creation on, so it has to stand before the game is won.
    playertest::BusRecorder bus(Kestrel::eGameMessage::ProcessDailyChallengeOver);
    EXPECT_TRUE(GameUi::Bottom()->m_goDailyChallengeRedDot->ActiveSelf()) << "a day is still to play";
    DailyChallengePanel* panel = OpenCalendar();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextOf(panel->m_textMonth), "March");
    EXPECT_EQ(panel->m_nChooseDayID, 10) << "today, the latest unplayed day";
    EXPECT_EQ(TextOf(panel->m_textDate), "March 10");
    EXPECT_TRUE(engine::UiTest::HasText("Play"));
    ASSERT_NE(DayCell(*panel, 11), nullptr);
    // The cell exists but cannot be pressed, so a day after today cannot be chosen.
    EXPECT_FALSE(DayCell(*panel, 11)->GetComponent<engine::Button>()->interactable()) << "a future day";
    ASSERT_TRUE(Tap("8"));
    EXPECT_EQ(panel->m_nChooseDayID, 8);
    EXPECT_EQ(TextOf(panel->m_textDate), "March 8");
    ASSERT_TRUE(Tap("ButtonPlay"));
    Frames(90);
    GameMgr& mgr = *GameMgr::S();
    ASSERT_TRUE(mgr.IsInGame());
    EXPECT_EQ(mgr.GameDealType(), eGameDealType::Challenge);
    // The line is month times day, wrapped to the number of lines: March 8 gives 3 * 8 = 24, taken
    // modulo the count. The same date therefore deals the same line as long as the count stays the
    // same.
    const int line = (3 * 8) % DealChoice().ChallengeLineCount();
    EXPECT_EQ(Data().challengeID(), line);
    // Challenge dates carry no leading zeros, unlike DAILYTASKDATE with its "2024-03-10".
    // Comparing the two forms as strings would not match.
    EXPECT_EQ(Data().challengeDateStr(), "2024-3-8");
    EXPECT_EQ(mgr.m_pGameData->GameInfo(), "challenge: " + std::to_string(line));
    EXPECT_TRUE(GameUi::IsDialogOpen(GameUi::Dialog::DailyChallengeDateDialog));
    EXPECT_TRUE(engine::UiTest::HasText("#icon#     Playing Daily Challenge 2024/3/8"));

    WinNow(mgr);
    WaitForSuccessSequence();
    auto* success = Dialog<DailyChallengeSucceedDialog>(eUIClassName::DailyChallengeSuccessDialog);
    ASSERT_NE(success, nullptr);
    EXPECT_TRUE(Data().GetDailyChallengeDataList().empty()) << "recorded only after the sequence";
    // The waits follow the sequence: after two seconds its calendar is up, a second later the
    // crown has landed, and four seconds after that the sequence has ended and sent its message.
    Frames(120);
    auto* calendar = success->m_scriptChallengeDialog.Get();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->Owner().ActiveSelf());
    Frames(60);
    EXPECT_TRUE(Crowned(calendar->GetFlyTarget(8))) << "the crown landed on its day";
    Frames(240);
    EXPECT_EQ(bus.Count(Kestrel::eGameMessage::ProcessDailyChallengeOver), 1);
    int chests = 0;
    FinishChain(&chests);
    EXPECT_EQ(chests, 1) << "the challenge task of the day was finished and claimed";
    // A record reads month-day-flag. The flag is 0 here because March 8 was won on March 10; a day
    // won on its own date gets 1.
    EXPECT_EQ(Data().GetDailyChallengeDataList(), std::vector<std::string>{"3-8-0"});
    // The medal list keeps year-month-crowns, so one crown in March reads "2024-3-1".
    EXPECT_EQ(Stored("MEDALLIST"), "2024-3-1");
    // Checked a second time, because finishing the chain and closing its dialogs must not send the
    // message again.
    EXPECT_EQ(bus.Count(Kestrel::eGameMessage::ProcessDailyChallengeOver), 1);

    // The calendar now crowns day 8 and offers a replay of it.
    panel = OpenCalendar();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Crowned(DayCell(*panel, 8)));
    // Winning an earlier day does not move the default choice: the 10th is still unplayed.
    EXPECT_EQ(panel->m_nChooseDayID, 10);
    ASSERT_TRUE(Tap("8"));
    EXPECT_TRUE(engine::UiTest::HasText("Replay"));
}

TEST_F(DailyScenario, TheTenthCrownOfAMonthShowsTheBronzeMedalAndRaisesTheBadge) {
    std::string records;
    // Builds "3-1-1,3-2-1" and so on up to "3-9-1": nine days of March, each won on its own date,
    // with a comma before all but the first.
    for (int d = 1; d <= 9; ++d)
        records += (d > 1 ? "," : "") + std::string("3-") + std::to_string(d) + "-1";
    PlayerPrefsMgr::SetString("DAILYCHALLENGELIST", records);
    // Agrees with the nine records above. The win of the 10th then makes it "2024-3-10", the count
    // the bronze medal needs.
    PlayerPrefsMgr::SetString("MEDALLIST", "2024-3-9");
    Home(5);
    DailyChallengePanel* panel = OpenCalendar();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_goMedalBar.Get(), nullptr);
    EXPECT_EQ(TextOf(panel->m_goMedalBar->m_TextGrownText), "9/31");
    ASSERT_TRUE(Tap("ButtonPlay")); // today, the 10th
    Frames(90);
    GameMgr& mgr = *GameMgr::S();
    WinNow(mgr);
    WaitForSuccessSequence();
    auto* success = Dialog<DailyChallengeSucceedDialog>(eUIClassName::DailyChallengeSuccessDialog);
    ASSERT_NE(success, nullptr);
    // Index 1 is the crown for a day won on its own date, in line with the flag 1 in its record.
    EXPECT_EQ(success->m_SpriteCrown->sprite(), success->m_ImageCrown[1])
        << "won on its own day: the gold crown";
    // Five and a half seconds, enough for the sequence to go past the crown to the medal but with
    // the dialog still there to be read.
    Frames(60 * 5 + 30);
    EXPECT_EQ(success->trophxType, 1);
    EXPECT_EQ(TextOf(success->m_SprtieTrophxText), "bronze medal");
    EXPECT_EQ(Storage().newMedalCount(), 1);
    FinishChain();
    EXPECT_EQ(Stored("MEDALLIST"), "2024-3-10");
    EXPECT_EQ(Data().GetDailyChallengeDataList().back(), "3-10-1");

    // The medal room shows the month's bronze and clears the badge for good.
    panel = OpenCalendar();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->m_goMedalBar->m_SpriteRedIcon->Owner().ActiveSelf());
    ASSERT_TRUE(Tap("ButtonShowMedalDialog"));
    Frames(10);
    auto* room = Dialog<MedalRoomDialog>(eUIClassName::MedalRoomDailog);
    ASSERT_NE(room, nullptr);
    // Opening the room is what clears the count; nothing in it has been tapped yet.
    EXPECT_EQ(Storage().newMedalCount(), 0);
    EXPECT_EQ(TextOf(room->m_textDate), "March 2024");
    // Silver comes at 20 crowns, so a player with 10 is told that 10 are left.
    EXPECT_EQ(TextOf(room->m_textContent), "10/31 crowns: 10 more for the silver medal");
    EXPECT_FALSE(room->m_buttonLastYear->Owner().ActiveSelf());
    ASSERT_TRUE(Tap("ButtonClose"));
}

TEST_F(DailyScenario, ASuccessSequenceClosedEarlyLetsTheChainGoOnOnce) {
    Home(5);
    playertest::BusRecorder bus(Kestrel::eGameMessage::ProcessDailyChallengeOver);
    // No day is tapped afterwards, so the button plays the panel's default choice, today the 10th.
    ASSERT_NE(OpenCalendar(), nullptr);
    ASSERT_TRUE(Tap("ButtonPlay"));
    Frames(90);
    GameMgr& mgr = *GameMgr::S();
    WinNow(mgr);
    WaitForSuccessSequence();
    ASSERT_NE(Dialog<DailyChallengeSucceedDialog>(eUIClassName::DailyChallengeSuccessDialog), nullptr);
    Frames(60);
    // One second in, before the sequence has sent its message. Closing the dialog has to send it
    // instead, or the chain would wait for good.
    Ui().CloseUIDialog(eUIClassName::DailyChallengeSuccessDialog);
    Frames(2);
    EXPECT_EQ(bus.Count(Kestrel::eGameMessage::ProcessDailyChallengeOver), 1);
    FinishChain();
    EXPECT_EQ(bus.Count(Kestrel::eGameMessage::ProcessDailyChallengeOver), 1) << "once per won challenge";
    // The crown is recorded although the sequence was cut short.
    EXPECT_EQ(Data().GetDailyChallengeDataList(), std::vector<std::string>{"3-10-1"});
}

TEST_F(DailyScenario, TheStatisticsDialogsShowWhatTheTablesRecordedInEachDrawMode) {
    Home(5);
    GameMgr& mgr = *GameMgr::S();
    // Draw one: a win and a loss (a new deal over one with moves).
    PlayAndWin();
    mgr.StartGame(eGameDealType::Play);
    Frames(90);
    // A single move makes the deal count: the new deal after it records the first as a loss.
    // Without the move the restart would leave no trace in the figures.
    mgr.m_pGameData->AddOneMove();
    mgr.RestartGame(true, true);
    Frames(90);
    // Draw three: two wins and a loss.
    Storage().isDrawThreeCard(true);
    // Draw three has just been switched on, so a fresh deal is made for the win that follows.
    mgr.RestartGame(true, true); // no move yet: not counted
    Frames(90);
    WinNow(mgr);
    FinishChain();
    PlayAndWin();
    mgr.StartGame(eGameDealType::Play);
    Frames(90);
    mgr.m_pGameData->AddOneMove();
    mgr.RestartGame(true, true);
    Frames(90);
    // The deal left behind has no move, so leaving it adds no loss: draw three stays at three
    // games.
    mgr.EnterMainMenu(true);
    Frames(90);

    ASSERT_NE(GameUi::OpenDialog(GameUi::Dialog::SolitaireDailyStatisticsDialog, nullptr), nullptr);
    Frames(5);
    auto* today = Dialog<SolitaireDailyStatisticsDialog>(eUIClassName::SolitaireDailyStatisticsDialog);
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(TextOf(today->m_textTitle), "Today's Statistics");
    EXPECT_FALSE(today->m_buttonClearData->Owner().ActiveSelf());
    // Reads the first n figures of a column as strings; n must not exceed the number of texts. The
    // first three are wins, games played and win rate.
    auto texts = [](const std::vector<engine::Handle<engine::Text>>& t, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i)
            out.push_back(TextOf(t[static_cast<size_t>(i)]));
        return out;
    };
    EXPECT_EQ(texts(today->m_textTodayOneCardDatas, 3), (std::vector<std::string>{"1", "2", "50.0%"}));
    // Two wins in three games is 66.67 percent, shown rounded to a whole 67. The strings are
    // compared exactly, decimals included.
    EXPECT_EQ(texts(today->m_textTodayThreeCardsDatas, 3), (std::vector<std::string>{"2", "3", "67.00%"}));
    // The all-time dialog has the same class and UI name, so today's is closed before the other is
    // looked up.
    ASSERT_TRUE(Tap("ButtonClose"));
    Frames(5);

    // All time, from the settings: the same figures, and a reset empties them (today's stay).
    ASSERT_TRUE(Tap("ButtonSetting"));
    Frames(30);
    auto* settings = Panel<SettingPanel>(eUIClassName::SettingPanel);
    ASSERT_NE(settings, nullptr);
    // Scrolls the list so that the row is on screen.
    engine::SceneObject* row = settings->m_goContent->FindChild("RowStatistics");
    ASSERT_NE(row, nullptr);
    engine::Vec3 p = settings->m_goContent->LocalPosition();
    // Moves the content up until the row sits 300 below the top, but never below its starting
    // position: a row at y -700 gives 400, one at -200 would give -100 and stays at 0.
    settings->m_goContent->SetLocalPosition({p.x, std::max(0.0f, -row->LocalPosition().y - 300), p.z});
    Frames(2);
    ASSERT_TRUE(Tap("RowStatistics"));
    Frames(5);
    auto* history = Dialog<SolitaireDailyStatisticsDialog>(eUIClassName::SolitaireDailyStatisticsDialog);
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->m_bHistoryData);
    EXPECT_EQ(TextOf(history->m_textTitle), "Statistics");
    EXPECT_EQ(texts(history->m_textTodayThreeCardsDatas, 3), (std::vector<std::string>{"2", "3", "67.00%"}));
    ASSERT_TRUE(Tap("ButtonClearData"));
    Frames(5);
    ASSERT_TRUE(engine::UiTest::HasText("Are you sure you want to reset your statistics?"));
    // This button belongs to the confirmation; the tap on ButtonClearData has not emptied anything
    // by itself.
    ASSERT_TRUE(Tap("ButtonDone"));
    Frames(5);
    // All seven figures of the column fall back to a dash, not to zero.
    EXPECT_EQ(texts(history->m_textTodayOneCardDatas, 7), std::vector<std::string>(7, "-"));
    // Today's draw-three record is stored under its own key and still holds its three games after
    // the reset.
    EXPECT_EQ(
        GameStatisticsStore::GetTodayGameStatisticsDataByKey("SOLITAIRETODAYSTATISTICSDATA_3")->playCount(),
        3);
}
