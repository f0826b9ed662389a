// The deal's own screens in scene "game": the readouts of the top bar, the level bar through a
// level-up, the hint bar's messages, the rule dialogs and the bottom bar's groups.
#include "GameTestSupport.h"
#include "app/QoResourcesLoader.h"
#include "engine/Files.h"
#include "native/JavaClasses.h"

#include "app/UIMgr.h"
#include "engine/TextLayout.h"
#include "engine/ui/UiTest.h"
#include "meta/TaskCityMgr.h"
#include "screens/BottomPanel.h"
#include "screens/TopPanel.h"
#include "table/GameHintArea.h"
#include "table/GameRuleDialog.h"
#include "table/GameUi.h"

using gametest::GameTest;
using Kestrel::eGameMessage;
using Kestrel::EventSystem;
using Kestrel::ObjectArray;

namespace {

// Adds to GameTest a way into a running deal and a lookup of the hint bar, both used by the tests
// below.
class GameScreensTest : public GameTest {
protected:
    // Two wins make the scene start at home, so the deal is begun here by an explicit StartGame.
    // The 90 frames, 1.5 s, let the deal and its bars settle before a test looks at them.
    GameMgr& InADeal() {
        Storage().totalWinCount(2);
        LoadGameScene();
        GameMgr& mgr = *GameMgr::S();
        mgr.StartGame(eGameDealType::Play);
        Frames(90);
        return mgr;
    }
    // Looks the panel up anew on each call and gives null while it is not open. A restart opens
    // the bar again, so a pointer from before a restart should not be used after it.
    GameHintArea* HintBar() {
        engine::SceneObject* o =
            UIMgr::Current()->GetOpenedUIPanelByName(Kestrel::eUIClassName::GameHintPanel);
        return o ? o->GetComponent<GameHintArea>() : nullptr;
    }
};

} // namespace

TEST_F(GameScreensTest, TheTopBarShowsMovesScoreAndTimeInADeal) {
    InADeal();
    TopPanel* top = GameUi::Top();
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->InMenu());
    // The readouts are driven by the messages alone, without playing a move. The values are plain
    // ints inside std::any; 75 seconds must come out as 01:15.
    EventSystem::S()->Send(eGameMessage::Move, ObjectArray{std::any(12)});
    EventSystem::S()->Send(eGameMessage::ChangeScore, ObjectArray{std::any(85)});
    EventSystem::S()->Send(eGameMessage::RefreshTime, ObjectArray{std::any(75)});
    // The score is checked both as text and as the shown number, so both must have arrived at 85
    // within these ten frames.
    Frames(10);
    EXPECT_EQ(top->m_textMove->text(), "Moves:\n12");
    EXPECT_EQ(top->m_textScore->text(), "Score:\n85");
    EXPECT_EQ(top->ShownScore(), 85);
    EXPECT_EQ(top->m_textTime->text(), "Time:\n01:15");
    // The bars keep one group for the deal and one for the home screen, and exactly one of the two
    // may be active in each bar.
    EXPECT_TRUE(top->m_goInGame->ActiveSelf());
    EXPECT_FALSE(top->m_goMainMenu->ActiveSelf());
    BottomPanel* bottom = GameUi::Bottom();
    ASSERT_NE(bottom, nullptr);
    EXPECT_TRUE(bottom->m_goInGame->ActiveSelf());
    EXPECT_FALSE(bottom->m_goHome->ActiveSelf());
}

TEST_F(GameScreensTest, AnExperienceGainAcrossALevelShowsTheNextLevelAndTheChainGoesOn) {
    InADeal();
    auto* data = DataManager::S();
    // The gain is measured from the current experience, so the test does not depend on the level
    // table. One point more than needed lands just past the border: with 40 missing, 41 would be
    // added.
    int need = data->GetNextLevelNeedExp() - data->Exp();
    ASSERT_GT(need, 0);
    int level = data->Level();
    // This message lets the end-of-game chain continue, so its count tells whether the chain is
    // still waiting.
    playertest::BusRecorder bus(eGameMessage::ProcessAddExpOver);
    TopPanel* top = GameUi::Top();
    top->AutoShowMenu(TopPanel::eAddType::EXP, need + 1);
    EXPECT_TRUE(top->m_goMainMenu->ActiveSelf()) << "the main menu comes back for the reward";
    // 300 frames are 5 s, enough for the whole display of the gain. The message is still missing
    // after that, so it is the open notice that holds it back.
    Frames(300);
    EXPECT_EQ(data->Level(), level + 1);
    EXPECT_EQ(top->m_textLevel->text(), "Lv." + std::to_string(level + 1));
    ASSERT_TRUE(UIMgr::Current()->GetOpenedDialogByName(Kestrel::eUIClassName::LevelUpDialog))
        << "the level-up notice shows the new level's trophy";
    EXPECT_EQ(bus.Count(eGameMessage::ProcessAddExpOver), 0) << "the chain waits for the notice";
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonDone"));
    Frames(30);
    EXPECT_EQ(bus.Count(eGameMessage::ProcessAddExpOver), 1) << "closing the notice lets the chain go on";
}

TEST_F(GameScreensTest, TheHintBarFollowsTheTablesMessages) {
    InADeal();
    GameHintArea* bar = HintBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->m_goEditorObjects->ActiveSelf()) << "no test buttons without the developer switch";
    auto* bus = EventSystem::S();
    // The first parameter shows or hides the hint and the second carries the text. The hiding
    // message below has no second parameter, so the bar must not expect one when the first is
    // false.
    bus->Send(eGameMessage::TriggerMoveHint,
              ObjectArray{std::any(true), std::any(std::string("Move the 7"))});
    EXPECT_TRUE(bar->m_goTextHintBG->ActiveSelf());
    EXPECT_EQ(bar->m_textGameMoveHint->text(), "Move the 7");
    bus->Send(eGameMessage::TriggerMoveHint, ObjectArray{std::any(false)});
    EXPECT_FALSE(bar->m_goTextHintBG->ActiveSelf());
    EXPECT_EQ(bar->m_textGameMoveHint->text(), "Move the 7") << "hiding keeps the text";

    // The second parameter is the count, shown out of three: 2 becomes 2/3. The following message
    // with 0 keeps the readout visible but does not write 0/3.
    bus->Send(eGameMessage::RefreshPileCount, ObjectArray{std::any(true), std::any(2), std::any(false)});
    EXPECT_EQ(bar->m_textPileFlipCount->text(), "2/3");
    bus->Send(eGameMessage::RefreshPileCount, ObjectArray{std::any(true), std::any(0), std::any(false)});
    EXPECT_TRUE(bar->m_textPileFlipCount->Owner().ActiveSelf());
    EXPECT_EQ(bar->m_textPileFlipCount->text(), "2/3") << "a count of 0 leaves the text";
    EXPECT_FALSE(bar->m_buttonUnlockPile->Owner().ActiveSelf());

    bus->Send(eGameMessage::TriggerFinishHint, ObjectArray{std::any(true)});
    EXPECT_TRUE(bar->m_goCanFinish->ActiveSelf());
    // Closing the full form of the offer does not withdraw it: it shrinks to a button, and the
    // player can still finish from there.
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonAutoFinishClose"));
    Frames(2);
    EXPECT_FALSE(bar->m_goAutoFinishFullType->ActiveSelf());
    EXPECT_TRUE(bar->m_goAutoFinishButtonType->ActiveSelf());
    // Set up just before the tap, so that the one message counted comes from the small button,
    // which also takes the whole offer off the bar.
    playertest::BusRecorder autoWin(eGameMessage::ClickAutoWin);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonAutoFinish2"));
    Frames(2);
    EXPECT_EQ(autoWin.Count(eGameMessage::ClickAutoWin), 1);
    EXPECT_FALSE(bar->m_goCanFinish->ActiveSelf());

    // The lose hint's restart deals the same cards again.
    bus->Send(eGameMessage::TriggerLoseHint, ObjectArray{std::any(true)});
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonRestart"));
    Frames(5);
    EXPECT_TRUE(GameMgr::S()->IsInGame());
    // Asks for the bar again instead of using the earlier pointer, which belongs to the time
    // before the restart.
    EXPECT_NE(HintBar(), nullptr) << "the hint bar opens again after the restart";
}

TEST_F(GameScreensTest, RuleDialogsShowTheirTextAndCancelAPendingBanner) {
    RemoteDefaults();
    Storage().totalWinCount(2); // big banners open at level 3 (two wins)
    LoadGameScene();
    Frames(60); // the home queue's start holds the block panel for 0.8 s
    RuleDialogBase* dialog = nullptr;
    // The callback stores the component in the local pointer. The assertion follows without a
    // frame in between, so the callback has to run before OpenDialog returns.
    GameUi::OpenDialog(GameUi::Dialog::ScoreRuleDialog,
                       [&](engine::SceneObject* o) { dialog = o->GetComponent<ScoreRuleDialog>(); });
    ASSERT_NE(dialog, nullptr);
    Frame();
    // The cast down is valid because the pointer was filled from GetComponent<ScoreRuleDialog>.
    auto* score = static_cast<ScoreRuleDialog*>(dialog);
    EXPECT_EQ(score->m_textScoreContents->text(), engine::Localization::Translate("ScoreRule") + "\n");
    // Without a fill no banner is planned; with one it comes 0.5 s later unless the dialog closes.
    dialog->ShowGameRuleBbanner();
    // -1 means that no banner timer is running. The same call gives another value once the bridge
    // answers that an ad is there.
    EXPECT_EQ(dialog->m_nTimer, -1);
    bridge->Answer(JavaClasses::kXkJni, "hasAdWithGrades", engine::JavaResult::Boolean(true));
    dialog->ShowGameRuleBbanner();
    EXPECT_NE(dialog->m_nTimer, -1);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonClose"));
    // 60 frames are 1 s, longer than the 0.5 s delay of the banner. A timer that survived the
    // closing would have fired by now.
    Frames(60);
    // Takes the answer back before the final checks, so the bridge no longer reports an ad.
    bridge->Answer(JavaClasses::kXkJni, "hasAdWithGrades", engine::JavaResult::Boolean(false));
    EXPECT_EQ(UIMgr::Current()->GetOpenedDialogByName(Kestrel::eUIClassName::ScoreRuleDialog), nullptr);
    EXPECT_EQ(ADMgr::S()->currentBBannerType(), ADMgr::AdType::None) << "no banner after the dialog went";
}

TEST_F(GameScreensTest, TheBarsTakeTheColourOfTheDisplayedCityTheme) {
    using T = Jv::CityInfo::Theme;
    Jv::CityInfo green;
    green.theme = T::Green;
    // Set before the scene loads, so the bars must pick up the colour by themselves when they
    // open, without a RefreshCity message.
    TaskCityMgr::S()->SetDisplayedCity(green);
    InADeal();
    // The two bars have different classes, and a braced list in a loop needs one common type,
    // hence the casts to Component.
    for (engine::Component* bar : {static_cast<engine::Component*>(GameUi::Bottom()),
                                   static_cast<engine::Component*>(GameUi::Top())}) {
        ASSERT_NE(bar, nullptr);
        auto* base = bar->Owner().GetComponent<engine::Image>();
        ASSERT_NE(base, nullptr);
        // The colour channels run from 0 to 1, so 148 of 255 is about 0.580. The tolerance absorbs
        // float rounding only. The bar's name tells which of the two failed.
        EXPECT_NEAR(base->color().g, 148 / 255.f, 1e-6) << bar->Owner().Name();
        EXPECT_NEAR(base->color().b, 158 / 255.f, 1e-6);
    }
    // A newly unlocked city changes them.
    Jv::CityInfo red;
    red.theme = T::Red;
    TaskCityMgr::S()->SetDisplayedCity(red);
    // The bars are already open here, so the message is what tells them to read the displayed city
    // again.
    EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshCity);
    EXPECT_NEAR(GameUi::Bottom()->Owner().GetComponent<engine::Image>()->color().r, 188 / 255.f, 1e-6);
    // The displayed city lives in a singleton; the default city is put back so that later tests do
    // not inherit the red theme.
    TaskCityMgr::S()->SetDisplayedCity(Jv::CityInfo{});
}

TEST_F(GameScreensTest, TheHomeScreenNamesTheDisplayedCityWithItsCountrysFlag) {
    // The bundles the build made, as the program reads them.
    engine::Files::SetStreamingAssetsDir(std::string(SOLITAIRE_BINARY_DIR_PATH) + "/streaming-assets");
    // Both caches are emptied after the directory changes and before the scene loads. Data read
    // earlier would otherwise stay in use and the shipped bundles would not be tested.
    QoResourcesLoader::S()->Clear();
    Jv::DataMgr::Reset();
    Storage().totalWinCount(2);
    LoadGameScene();
    Frames(70);
    TopPanel* top = GameUi::Top();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(top->m_textCityLabel);
    const auto& cities = Jv::DataMgr::S().GetOriginalCityInfos();
    ASSERT_FALSE(cities.empty()) << "the shipped journey's cities";
    const Jv::CityInfo city = cities.front();
    TaskCityMgr::S()->SetDisplayedCity(city);
    EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshCity);
    EXPECT_EQ(top->m_textCityLabel->text(), "#Flag# " + city.name());
    // A find result of 0 would mean that the name starts with its text key, so this checks that
    // the name was really translated.
    EXPECT_NE(city.name().find("CITY_NAME_"), 0u) << city.name();
    EXPECT_TRUE(engine::TextIcons::Find("Flag")) << "the flag is the label's inline icon";
    // Undoes the setup: the city, both caches and the directory are shared by the whole program,
    // and a later test would otherwise read this one's data.
    TaskCityMgr::S()->SetDisplayedCity(Jv::CityInfo{});
    Jv::DataMgr::Reset();
    QoResourcesLoader::S()->Clear();
    engine::Files::SetStreamingAssetsDir("");
}

TEST_F(GameScreensTest, TheCitySceneBelongsToTheHomeScreenAndADealHidesIt) {
    Storage().totalWinCount(2);
    LoadGameScene();
    Frames(70);
    BottomPanel* bottom = GameUi::Bottom();
    ASSERT_NE(bottom, nullptr);
    ASSERT_TRUE(bottom->m_goCityBG);
    // Switched on by hand, since this test is about who hides the scene and not about loading it.
    bottom->m_goCityBG->SetActive(true); // as once the city's scene has loaded
    EXPECT_TRUE(bottom->m_goCityBG->ActiveInHierarchy()) << "at home";
    GameMgr::S()->StartGame(eGameDealType::Play);
    Frames(90);
    // ActiveInHierarchy also takes the parents into account, so the check holds whether the deal
    // hides the object itself or a group above it.
    EXPECT_FALSE(bottom->m_goCityBG->ActiveInHierarchy()) << "no city scene behind the table";
    EXPECT_FALSE(bottom->m_imageCityPlaceholder->Owner().ActiveInHierarchy());
    GameMgr::S()->EnterMainMenu(false);
    Frames(30);
    // The test does not switch the scene on a second time, so the way home alone must bring it
    // back.
    EXPECT_TRUE(bottom->m_goCityBG->ActiveInHierarchy()) << "home again";
}
