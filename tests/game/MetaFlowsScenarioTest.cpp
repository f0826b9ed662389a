// Flows of the meta-game around a deal, played through scene "game" as the program builds it and
// driven by taps: leaving a challenge deal through the back menu brings the calendar back on the
// deal's month; the in-game statistics light the tab shown and say what each page counts; a win
// whose experience spans several levels shows the level it reached; the challenge's date banner
// goes away only for a touch on the table.
#include "game/GameTestSupport.h"

#include "app/UIMgr.h"
#include "engine/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/Widgets.h"
#include "meta/DailyChallengePanel.h"
#include "meta/LevelUpRewardDialogs.h"
#include "meta/StatisticsDialogs.h"
#include "screens/TopPanel.h"
#include "table/GameStatisticsStore.h"
#include "table/GameUi.h"
#include "table/ResultDialog.h"
#include "table/WinAni3dEvents.h"

using gametest::GameTest;
using Kestrel::eUIClassName;

namespace {

class MetaFlows : public GameTest {
protected:
    static std::string TextOf(const engine::Handle<engine::Text>& t) { return t ? t->text() : "<none>"; }
    DailyChallengePanel* OpenCalendar() {
        EXPECT_TRUE(Tap("ButtonDailyChallenge"));
        Frames(40);
        return Panel<DailyChallengePanel>(eUIClassName::DailyChallengePanel);
    }
    // Lets the end-of-game chain run to the result (closing what opens on the way), then Done.
    void FinishChain() {
        for (int i = 0; i < 1500 && !Dialog<ResultDialog>(eUIClassName::ResultDialog); ++i) {
            if (Ui().GetOpenedDialogByName(eUIClassName::DailyTaskRewardDialog)) Tap("ButtonChestDone");
            if (Ui().GetOpenedDialogByName(eUIClassName::LevelUpDialog)) Tap("ButtonDone");
            Frame();
        }
        ASSERT_NE(Dialog<ResultDialog>(eUIClassName::ResultDialog), nullptr)
            << "the chain reached the result";
        Frames(90);
        ASSERT_TRUE(Tap("ButtonDone"));
        Frames(60);
    }
    void PlayAndWin() {
        GameMgr& mgr = *GameMgr::S();
        mgr.StartGame(eGameDealType::Play);
        Frames(90);
        WinNow(mgr);
        FinishChain();
    }
    // The challenge of a day of the shown calendar month, dealt and left through the back menu
    // after one move.
    void PlayChallengeAndGoBack(const std::string& day) {
        ASSERT_TRUE(Tap(day));
        ASSERT_TRUE(Tap("ButtonPlay"));
        Frames(90);
        GameMgr& mgr = *GameMgr::S();
        ASSERT_TRUE(mgr.IsInGame());
        ASSERT_EQ(mgr.GameDealType(), eGameDealType::Challenge);
        mgr.m_pGameData->AddOneMove();
        ASSERT_TRUE(Tap("ButtonMenu"));
        Frames(5);
        ASSERT_TRUE(engine::UiTest::HasText("Back")) << "a challenge deal's menu goes back to its calendar";
        ASSERT_TRUE(Tap("ButtonNewDeal"));
        Frames(70);
    }
    std::shared_ptr<GameStatisticsData> TodayRecord(int mode) {
        return GameStatisticsStore::GetTodayGameStatisticsDataByKey("SOLITAIRETODAYSTATISTICSDATA_" +
                                                                    std::to_string(mode));
    }
    static bool Lit(engine::Toggle* toggle) {
        return toggle && toggle->graphic() && toggle->graphic()->IsActiveAndEnabled();
    }
};

} // namespace

TEST_F(MetaFlows, LeavingAChallengeDealThroughTheBackMenuBringsTheCalendarBackOnTheDealsMonth) {
    Home(5);
    DailyChallengePanel* panel = OpenCalendar();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Tap("ButtonLeft"));
    Frames(5);
    ASSERT_EQ(TextOf(panel->m_textMonth), "February");
    EXPECT_EQ(panel->m_nChooseDayID, 29) << "the latest unplayed day of the month";

    ASSERT_NO_FATAL_FAILURE(PlayChallengeAndGoBack("20"));
    EXPECT_FALSE(GameMgr::S()->IsInGame());
    panel = Panel<DailyChallengePanel>(eUIClassName::DailyChallengePanel);
    ASSERT_NE(panel, nullptr) << "back in the calendar";
    EXPECT_TRUE(panel->backFromGame);
    EXPECT_FALSE(panel->m_bThisMonth);
    EXPECT_EQ(TextOf(panel->m_textMonth), "February") << "the month of the deal just left";
    EXPECT_EQ(panel->m_nChooseDayID, 29) << "with its latest unplayed day chosen";
    // The deal was left with a move: it counts as a game played and lost (challenge deals are not
    // saved, so that day deals again from its first move).
    EXPECT_EQ(TodayRecord(1)->playCount(), 1);
    EXPECT_EQ(TodayRecord(1)->winCount(), 0);

    // A deal of this month comes back to this month.
    ASSERT_TRUE(Tap("ButtonRight"));
    Frames(5);
    ASSERT_EQ(TextOf(panel->m_textMonth), "March");
    ASSERT_NO_FATAL_FAILURE(PlayChallengeAndGoBack("4"));
    panel = Panel<DailyChallengePanel>(eUIClassName::DailyChallengePanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->m_bThisMonth);
    EXPECT_EQ(TextOf(panel->m_textMonth), "March");
    EXPECT_EQ(panel->m_nChooseDayID, 10) << "today, the latest unplayed day";
}

TEST_F(MetaFlows, TheInGameStatisticsLightTheTabShownAndNameWhatEachPageCounts) {
    Home(5);
    PlayAndWin(); // draw one: one game, one win
    // A draw-three challenge deal left after a move: one game, no win.
    Storage().isDrawThreeCard(true);
    ASSERT_NE(OpenCalendar(), nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayChallengeAndGoBack("9"));
    ASSERT_TRUE(Tap("ButtonPanelClose"));
    Frames(30);
    Storage().isDrawThreeCard(false);
    GameMgr& mgr = *GameMgr::S();
    mgr.StartGame(eGameDealType::Play);
    Frames(90);

    ASSERT_TRUE(Tap("ButtonInGameStat"));
    Frames(5);
    auto* dialog = Dialog<DailyStatisticsDialog>(eUIClassName::DailyStatisticsDialog);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->m_listReviewModeToggles.size(), 2u);
    engine::Toggle* last = dialog->m_listReviewModeToggles[0].Get();
    engine::Toggle* today = dialog->m_listReviewModeToggles[1].Get();
    EXPECT_TRUE(Lit(last));
    EXPECT_FALSE(Lit(today));
    // The first page: the draw-one games of the day.
    EXPECT_EQ(TextOf(dialog->m_textSubTitles[0]), "Draw 1"); // the term "1 Card"
    EXPECT_EQ(TextOf(dialog->m_infoTexts[4]).substr(0, 7), "1\n1\n100");

    ASSERT_TRUE(Tap("Toggle1"));
    EXPECT_EQ(dialog->m_nReviewModeIndex, 1);
    EXPECT_TRUE(dialog->m_goShowModes[1]->ActiveSelf());
    EXPECT_FALSE(dialog->m_goShowModes[0]->ActiveSelf());
    EXPECT_TRUE(Lit(today)) << "the tab shown is the one lit";
    EXPECT_FALSE(Lit(last));
    // The second page sums both modes, and its subtitle says so.
    EXPECT_EQ(TextOf(dialog->m_textSubTitles[1]), "Draw 1 + Draw 3");
    EXPECT_EQ(TextOf(dialog->m_textTodayDatas[0]), "1");
    EXPECT_EQ(TextOf(dialog->m_textTodayDatas[1]), "2");
    EXPECT_EQ(TextOf(dialog->m_textTodayDatas[2]), "50.0%");

    ASSERT_TRUE(Tap("Toggle0"));
    EXPECT_TRUE(Lit(last));
    EXPECT_FALSE(Lit(today));
    EXPECT_TRUE(dialog->m_goShowModes[0]->ActiveSelf());
}

TEST_F(MetaFlows, AWinWhoseExperienceSpansSeveralLevelsShowsTheLevelItReached) {
    // The developer switch's experience of a win: 10 x 10, from level 1 past levels 2 and 3.
    bridge->AnswerWith(JavaClasses::kXkJni, "isTestOn", [](const engine::JavaArgs& a) {
        return engine::JavaResult::Boolean(a.at(0).s.value_or("") == "TestButton");
    });
    PlayerPrefsMgr::SetInt("TestExp", 10);
    Home(5);
    DataManager& data = *DataManager::S();
    ASSERT_EQ(data.Level(), 1);
    GameMgr& mgr = *GameMgr::S();
    mgr.StartGame(eGameDealType::Play);
    Frames(90);
    WinNow(mgr);
    for (int i = 0; i < 1500 && !Ui().GetOpenedDialogByName(eUIClassName::LevelUpDialog); ++i)
        Frame();
    ASSERT_NE(Ui().GetOpenedDialogByName(eUIClassName::LevelUpDialog), nullptr);
    Frames(3);
    EXPECT_EQ(data.Level(), 4);
    auto* notice = Dialog<LevelUpDialog>(eUIClassName::LevelUpDialog);
    ASSERT_TRUE(notice && notice->m_textLevels);
    EXPECT_EQ(notice->m_textLevels->text(), "Level 4");
    TopPanel* top = GameUi::Top();
    ASSERT_TRUE(top && top->m_textLevel);
    EXPECT_EQ(top->m_textLevel->text(), "Lv.4") << "the badge says what the notice says";
    // 100 experience: 10 into level 4's step of 30.
    EXPECT_NEAR(top->m_sliderExp->value(), 10.0f / 30.0f, 0.01f);
    FinishChain();
    EXPECT_EQ(top->m_textLevel->text(), "Lv.4");
}

TEST_F(MetaFlows, TheChallengeDateBannerGoesAwayOnlyForATouchOnTheTable) {
    Home(5);
    ASSERT_NE(OpenCalendar(), nullptr);
    ASSERT_TRUE(Tap("ButtonPlay"));
    Frames(2);
    ASSERT_TRUE(GameUi::IsDialogOpen(GameUi::Dialog::DailyChallengeDateDialog));
    const engine::Vec2 table{static_cast<float>(engine::Screen::Width()) * 0.5f,
                             static_cast<float>(engine::Screen::Height()) * 0.55f};
    // While the cards are being dealt the table takes no touch: the banner stays.
    engine::UiTest::TapAt(table);
    Frames(30);
    EXPECT_TRUE(GameUi::IsDialogOpen(GameUi::Dialog::DailyChallengeDateDialog));
    Frames(70);
    // With the menu over the table, a touch beside it is the menu's: the banner stays.
    ASSERT_NE(GameUi::OpenDialog(GameUi::Dialog::BackDialog, nullptr), nullptr);
    Frames(20);
    engine::UiTest::TapAt({static_cast<float>(engine::Screen::Width()) * 0.06f, table.y});
    Frames(30);
    ASSERT_TRUE(GameUi::IsDialogOpen(GameUi::Dialog::BackDialog));
    EXPECT_TRUE(GameUi::IsDialogOpen(GameUi::Dialog::DailyChallengeDateDialog));
    ASSERT_TRUE(Tap("ButtonClose"));
    Frames(5);
    ASSERT_FALSE(GameUi::IsDialogOpen(GameUi::Dialog::BackDialog));
    ASSERT_TRUE(GameUi::IsDialogOpen(GameUi::Dialog::DailyChallengeDateDialog)) << "its 3 s are not over";
    // A touch on the table sends it away.
    engine::UiTest::TapAt(table);
    Frames(30);
    EXPECT_FALSE(GameUi::IsDialogOpen(GameUi::Dialog::DailyChallengeDateDialog));
}

TEST_F(MetaFlows, TheChallengeDateComesBackOnlyToADealThatGoesOn) {
    Home(5);
    ASSERT_NE(OpenCalendar(), nullptr);
    ASSERT_TRUE(Tap("ButtonPlay"));
    Frames(60 * 5); // the date banner has come and gone
    ASSERT_FALSE(GameUi::IsDialogOpen(GameUi::Dialog::DailyChallengeDateDialog));
    // Back to the deal after more than 5 s in the menu: the date shows again.
    ASSERT_TRUE(Tap("ButtonMenu"));
    wall->Advance(6);
    Frames(5);
    ASSERT_TRUE(Tap("ButtonClose"));
    Frames(5);
    EXPECT_TRUE(GameUi::IsDialogOpen(GameUi::Dialog::DailyChallengeDateDialog));
    Frames(60 * 5);
    // Leaving the deal after more than 5 s in the menu: no date over the calendar.
    ASSERT_TRUE(Tap("ButtonMenu"));
    wall->Advance(6);
    Frames(5);
    ASSERT_TRUE(Tap("ButtonNewDeal"));
    Frames(60);
    EXPECT_FALSE(GameMgr::S()->IsInGame());
    EXPECT_NE(Panel<DailyChallengePanel>(eUIClassName::DailyChallengePanel), nullptr);
    EXPECT_FALSE(GameUi::IsDialogOpen(GameUi::Dialog::DailyChallengeDateDialog));
}
