// The bars' flows in scene "game" as the program builds it: the daily-bonus red dot follows the
// day's award, the top bar's close button ends the close guide of its panel, the bag finger of a
// deal opens the bag on the page it points at, and the level badge is the trophy of the level.
#include "game/GameTestSupport.h"

#include "app/PlayerServiceHooks.h"
#include "app/QoGameConfig.h"
#include "app/UIMgr.h"
#include "engine/Files.h"
#include "engine/ui/UiTest.h"
#include "framework/PlayerPrefsMgr.h"
#include "meta/FunctionMgr.h"
#include "meta/TaskDailySign.h"
#include "meta/Trophy.h"
#include "native/DesktopSdk.h"
#include "native/MvSta.h"
#include "native/NativeTestSupport.h"
#include "screens/BottomPanel.h"
#include "screens/TopPanel.h"
#include "shop/BagPanel.h"
#include "table/GameUi.h"

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

using gametest::GameTest;
using Kestrel::eUIClassName;
using Guide = ConstData::eFunctionExtraGuideID;

namespace {

// Plays the top and bottom bars of scene "game" by tapping controls and sending events, then
// checks panel state, the visible items and stored values. A test seeds the win count, and the
// tables it needs, before LoadGameScene, because the scene starts from them. FunctionGuides()
// follows the load, while DesktopServices() precedes it. Changes made through events or taps are
// given some frames where they move or open something. The A/B version and the Java bridge are
// global, so TearDown puts them back.
class BarFlows : public GameTest {
protected:
    void TearDown() override {
        // The version outlives the scene, so it is put back for every test, whether or not the
        // test changed it. FunctionMgr is refreshed right after, so that it follows the new
        // string.
        MvSta::SetABVersionByCloud("1.1.0.0.0");
        FunctionMgr::S()->RefreshVersionByCloud();
        if (sdk) {
            sdk.reset();
            engine::JavaBridge::Set(nullptr);
            std::filesystem::remove_all(dataDir);
        }
        GameTest::TearDown();
    }
    // The variant of the game with the function guides, every feature open (the A/B version as
    // the cloud gives it once the game has started).
    void FunctionGuides() {
        MvSta::SetABVersionByCloud("1.1.0.0.1");
        FunctionMgr::S()->RefreshVersionByCloud();
        // These checks stop a test from passing for the wrong reason: outside guide mode the
        // finger would be missing whatever the bars do. ASSERT macros return from the function
        // they stand in, which is why the helper returns void.
        ASSERT_TRUE(QoGameConfig::IsFunctionGuideMode());
        ASSERT_TRUE(FunctionMgr::S()->IsFunctionVersion2);
    }
    // The desktop stand-in of the phone's services, whose rewarded videos are always there.
    void DesktopServices() {
        nativetest::ResetNativeState();
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        dataDir = (std::filesystem::temp_directory_path() / ("solitaire-bars-" + std::to_string(::getpid())))
                      .string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        sdk = desktop::DesktopSdk::Install(dataDir);
    }
    // Returns false without running a frame if the tap is not taken, so callers can assert on it.
    // After a taken tap three frames run; a panel that slides needs more, which the caller adds.
    bool Tap(const std::string& nameOrText) {
        if (!engine::UiTest::TapButton(nameOrText)) return false;
        Frames(3);
        return true;
    }
    UIMgr& Ui() { return *UIMgr::Current(); }
    // The top bar's hint finger is drawn just under the control.
    void ExpectFingerUnder(const std::string& control) {
        TopPanel* top = GameUi::Top();
        ASSERT_NE(top, nullptr);
        // Both rectangles come from one snapshot, so they describe the same moment. The pointers
        // below point into it, so it must stay alive to the end of the method.
        auto list = engine::UiTest::Snapshot();
        const engine::VisibleItem* finger = nullptr;
        for (const auto& item : list.items)
            if (item.object.Get() == top->m_goHintFinger.Get()) finger = &item;
        const engine::VisibleItem* button = list.FindControl(control);
        ASSERT_NE(finger, nullptr) << "the finger is drawn";
        ASSERT_NE(button, nullptr) << control;
        const float fx = finger->rect.x + finger->rect.width / 2,
                    bx = button->rect.x + button->rect.width / 2;
        EXPECT_NEAR(fx, bx, 40) << control;
        // The y axis points up and rect.y is the lower edge. For a button at y 1000 with height
        // 80, the finger's lower edge must be under 1040 and its upper edge above 920: it may
        // overlap the lower half of the button or hang up to 80 below it.
        EXPECT_LT(finger->rect.y, button->rect.y + button->rect.height / 2) << "below " << control;
        EXPECT_GT(finger->rect.y + finger->rect.height, button->rect.y - 80) << "close to " << control;
    }

    std::string dataDir;
    std::shared_ptr<desktop::DesktopSdk> sdk;
};

} // namespace

TEST_F(BarFlows, TheDailyBonusDotShowsWhileTheDaysBonusWaits) {
    // Wins have to be there before the scene loads: a player without any goes straight into a
    // deal, and the home bars would not be up.
    Storage().totalWinCount(4);
    LoadGameScene();
    Frames(70);
    BottomPanel* bottom = GameUi::Bottom();
    ASSERT_NE(bottom, nullptr);
    TaskDailySign* sign = TaskDailySign::S();
    ASSERT_NE(sign, nullptr);
    const int day = sign->GetCurrentSignedDay();
    ASSERT_GT(day, 0);
    ASSERT_TRUE(bottom->m_buttonDailySign->interactable());
    // With a video on offer, multiple 1 would keep the dot and the second case below would not
    // hold.
    ASSERT_FALSE(sign->HasVideoFunction()) << "no video on this device";
    struct Case {
        int multiple;
        bool dot;
    };
    // 0: not claimed yet; 1: claimed, the doubling video not on offer; 2: claimed and doubled.
    for (Case c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{0, true}}) {
        // The last case returns to 0 after 2, which shows that the dot can come back and is not
        // merely switched off once.
        sign->SetDailyAwardMultiple(c.multiple, day);
        // Storing the multiple does not ask for a redraw, the event does. No frame runs before the
        // check, so the dot has to change during Send.
        Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshDailySignIcon);
        EXPECT_EQ(bottom->m_goDailySignRedDot->ActiveSelf(), c.dot) << "multiple " << c.multiple;
    }
    // The home screen entered again shows the same.
    sign->SetDailyAwardMultiple(2, day);
    // This takes the other way to the dot: no refresh event is sent, so entering the home screen
    // must work it out from the stored multiple, first hiding it and then showing it again.
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ChangeStatus);
    Frames(2);
    EXPECT_FALSE(bottom->m_goDailySignRedDot->ActiveSelf());
    sign->SetDailyAwardMultiple(0, day);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ChangeStatus);
    Frames(2);
    EXPECT_TRUE(bottom->m_goDailySignRedDot->ActiveSelf());
    EXPECT_TRUE(engine::UiTest::Snapshot().FindControl("ButtonDailySign"));
}

TEST_F(BarFlows, AClaimedBonusWhoseDoublingVideoIsOnOfferKeepsTheDot) {
    // Installed before the scene loads, so that the game finds the video service from its start.
    DesktopServices();
    Storage().totalWinCount(4);
    LoadGameScene();
    Frames(70);
    BottomPanel* bottom = GameUi::Bottom();
    TaskDailySign* sign = TaskDailySign::S();
    ASSERT_NE(sign, nullptr);
    const int day = sign->GetCurrentSignedDay();
    ASSERT_FALSE(sign->IsFirst());
    // The video becomes ready after some frames. The loop ends as soon as it is there and gives up
    // after 300 frames, when the assert below reports it.
    for (int i = 0; i < 300 && !sign->HasVideoFunction(); ++i)
        Frame();
    ASSERT_TRUE(sign->HasVideoFunction()) << "the stand-in has a video ready";
    // The same multiple hides the dot in the test without videos. Together they fix the rule: the
    // dot shows for 0, and for 1 while a video can double the award.
    sign->SetDailyAwardMultiple(1, day);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshDailySignIcon);
    EXPECT_TRUE(bottom->m_goDailySignRedDot->ActiveSelf()) << "the doubling still waits";
    sign->SetDailyAwardMultiple(2, day);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshDailySignIcon);
    EXPECT_FALSE(bottom->m_goDailySignRedDot->ActiveSelf());
}

TEST_F(BarFlows, ALockedDailyBonusShowsNoDot) {
    // The feature opens at level 50, far above a player with 4 wins.
    UseTables({{"Function", R"([{"ID":3,"Name":"DailySign","OpenLevel":50}])"}});
    Storage().totalWinCount(4);
    LoadGameScene();
    Frames(70);
    // Set after the load, like the guide version, and then refreshed. The lock reaches the button
    // when the home screen is entered again.
    MvSta::SetABVersionByCloud("1.1.0.1.0");
    FunctionMgr::S()->RefreshVersionByCloud();
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ChangeStatus); // the home screen again
    Frames(2);
    BottomPanel* bottom = GameUi::Bottom();
    ASSERT_FALSE(bottom->m_buttonDailySign->interactable());
    // An unclaimed bonus would show the dot on an open feature, so here nothing but the lock can
    // keep it hidden.
    TaskDailySign::S()->SetDailyAwardMultiple(0, TaskDailySign::S()->GetCurrentSignedDay());
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshDailySignIcon);
    EXPECT_FALSE(bottom->m_goDailySignRedDot->ActiveSelf());
}

TEST_F(BarFlows, TheTopCloseButtonEndsTheCloseGuideOfThePanelItCloses) {
    // Empty tables hold no row for any feature, and a feature without a row is not locked, so all
    // three buttons take taps.
    UseTables({{"FunctionV2", "[]"}, {"Function", "[]"}});
    Storage().totalWinCount(4);
    LoadGameScene();
    Frames(70);
    FunctionGuides();
    DataManager& data = *DataManager::S();
    struct Case {
        const char* button;
        eUIClassName panel;
        Guide guide;
    };
    // The three panels share one close button. Each round proves that it ends the guide of the
    // panel that is open, and leaves the home screen clear for the next.
    for (Case c :
         {Case{"ButtonShop", eUIClassName::ShopPanel, Guide::CloseShopPanel},
          Case{"ButtonBag", eUIClassName::BagPanel, Guide::CloseBagPanel},
          Case{"ButtonDailyChallenge", eUIClassName::DailyChallengePanel, Guide::CloseDailyChallengePanel}}) {
        ASSERT_TRUE(Tap(c.button)) << c.button;
        Frames(30);
        ASSERT_NE(Ui().GetOpenedUIPanelByName(c.panel), nullptr) << c.button;
        // Checked before the tap, so that the guide being done afterwards can be credited to the
        // close button.
        ASSERT_TRUE(data.NeedShowFunctionExtraGuide(c.guide)) << c.button << ": its close guide is due";
        // The panel's idle watcher asks for the finger: it points at the close button.
        Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ShowClosePanelHintFinger);
        Frames(2);
        ExpectFingerUnder("ButtonPanelClose");
        ASSERT_TRUE(Tap("ButtonPanelClose"));
        Frames(30);
        EXPECT_EQ(Ui().GetOpenedUIPanelByName(c.panel), nullptr) << c.button;
        EXPECT_FALSE(data.NeedShowFunctionExtraGuide(c.guide)) << c.button << ": the close guide is done";
        // The guide is also stored under a key ending in its number. A missing key reads as 0, so
        // 1 proves that it was written.
        EXPECT_EQ(PlayerPrefsMgr::GetInt("FUNCTIONEXGUIDE_" + std::to_string(static_cast<int>(c.guide)), 0),
                  1)
            << c.button;
    }
    // A close button that marked every guide at once would pass the loop but fail here.
    EXPECT_TRUE(data.NeedShowFunctionExtraGuide(Guide::CloseDailyTaskDialog)) << "only the closed panels'";
}

TEST_F(BarFlows, TheBagFingerOfADealOpensTheBagOnThePageItPointsAt) {
    struct Case {
        int wins;
        Guide guide;
        int page;
    };
    // The win count decides which guide is due: 3 wins lead to the backgrounds on page 0, 5 wins
    // to the card backs on page 1. Each round loads the scene again with its own tables and wins.
    for (Case c :
         {Case{3, Guide::InGameOpenBagForBackGround, 0}, Case{5, Guide::InGameOpenBagForCardBack, 1}}) {
        SCOPED_TRACE(c.wins);
        PlayerServiceHooks::Get().cityCount = [] { return 3; }; // a journey of three cities
        UseTables({{"FunctionV2", "[]"}, {"Function", "[]"}});
        Storage().totalWinCount(c.wins);
        LoadGameScene();
        Frames(70);
        FunctionGuides();
        DataManager& data = *DataManager::S();
        // A new item of the kind waits while the first one is in use.
        const auto& items = c.page == 0 ? data.GetAllShopBackgrounds() : data.GetAllShopCardBacks();
        // Guards the access to items[1] below.
        ASSERT_GT(items.size(), 1u);
        data.UnlockShopItem(items[1], false, false);
        ASSERT_TRUE(Tap("ButtonPlay"));
        Frames(120);
        ASSERT_TRUE(GameMgr::S()->IsInGame());
        TopPanel* top = GameUi::Top();
        // The guide must still be due once the deal is running, since the finger depends on it.
        ASSERT_TRUE(data.NeedShowFunctionExtraGuide(c.guide));
        EXPECT_TRUE(top->m_goHintFinger->ActiveSelf()) << "the finger points at the bag";
        ExpectFingerUnder("ButtonInGameBag");
        ASSERT_TRUE(Tap("ButtonInGameBag"));
        Frames(10);
        engine::SceneObject* dialog = Ui().GetOpenedDialogByName(eUIClassName::InGameBagDialog);
        ASSERT_NE(dialog, nullptr);
        // Opening the bag is not enough: a bag that always opened on its first page would pass the
        // first round and fail the second.
        EXPECT_EQ(dialog->GetComponent<BagPanel>()->m_currentPageIndex, c.page);
        EXPECT_FALSE(top->m_goHintFinger->ActiveSelf());
        ASSERT_TRUE(Tap("ButtonClose"));
        Frames(10);
        // Leaves the deal, so that the next round does not load the scene over a running one.
        GameMgr::S()->EnterMainMenu(false);
        Frames(10);
    }
}

// Same wins, tables and guide mode as the first round of the test before, but no item is unlocked.
// That leaves the missing new item as the reason for no finger.
TEST_F(BarFlows, WithTheGuideDoneOrNothingNewTheDealShowsNoBagFinger) {
    UseTables({{"FunctionV2", "[]"}, {"Function", "[]"}});
    Storage().totalWinCount(3);
    LoadGameScene();
    Frames(70);
    FunctionGuides();
    ASSERT_TRUE(Tap("ButtonPlay"));
    Frames(120);
    EXPECT_FALSE(GameUi::Top()->m_goHintFinger->ActiveSelf()) << "no new background";
}

TEST_F(BarFlows, TheLevelBadgeIsTheTrophyOfThePlayersLevel) {
    // The trophies' art from the bundles the build made.
    const std::string streamingAssets = engine::Files::StreamingAssetsDir();
    engine::Files::SetStreamingAssetsDir(std::string(SOLITAIRE_BINARY_DIR_PATH) + "/streaming-assets");
    // A failed ASSERT returns early from the test, so the directory is put back by a destructor,
    // which runs on that way out too.
    struct Restore {
        std::string dir;
        ~Restore() { engine::Files::SetStreamingAssetsDir(dir); }
    } restore{streamingAssets};
    Storage().totalWinCount(4);
    LoadGameScene();
    Frames(70);
    TopPanel* top = GameUi::Top();
    ASSERT_NE(top, nullptr);
    TrophyItem* trophy = top->m_trophyItem.Get();
    ASSERT_NE(trophy, nullptr) << "the trophy stands on the trophy button";
    EXPECT_TRUE(trophy->Owner().ActiveInHierarchy());
    DataManager& data = *DataManager::S();
    // Turns the active object into the numbering of TrophyItem::LookOf: m_goLevels[2] active gives
    // 3, the special look gives 0, and -1 means that nothing is shown and matches no expected
    // look.
    auto shownLook = [&] {
        for (int j = 0; j < 6; ++j)
            if (trophy->m_goLevels[static_cast<size_t>(j)]->ActiveSelf()) return j + 1;
        return trophy->m_goLevelSpecial->ActiveSelf() ? 0 : -1;
    };
    EXPECT_EQ(shownLook(), TrophyItem::LookOf(data.Level(), true));
    // Level 8: the special look of the first base.
    data.AddExp(data.GetLevelExp(8) - data.Exp());
    // The gain was the exact difference: with 300 needed and 120 held it would be 180. This
    // confirms that it lands on level 8 and not beside it.
    ASSERT_EQ(data.Level(), 8);
    // The badge is read after the home screen is entered again, which is when it takes up the new
    // level.
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ChangeStatus);
    Frames(2);
    EXPECT_EQ(shownLook(), 0);
    EXPECT_TRUE(engine::UiTest::HasText("Lv.8"));
    // A tap on the badge opens the trophy list.
    ASSERT_TRUE(Tap("ButtonTrophy"));
    Frames(30);
    EXPECT_NE(Ui().GetOpenedUIPanelByName(eUIClassName::TrophyPanel), nullptr);
}

// The top bar's main menu and a panel's sub menu trade places however often they are asked, and
// a call that comes twice or before the last move ended leaves them where that state puts them.
TEST_F(BarFlows, TheTopMenusComeBackToTheirPlacesAfterRepeatedAndOverlappingMoves) {
    Storage().totalWinCount(4);
    LoadGameScene();
    Frames(70);
    TopPanel* top = GameUi::Top();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(top->m_goMainMenu && top->m_goSubMenu);
    // The resting places are taken before the first move, as every later position is compared with
    // them.
    const float mainY = top->m_goMainMenu->LocalPosition().y;
    const float subY = top->m_goSubMenu->LocalPosition().y;
    // Every sequence ends with true, so the main menu has to rest at its first place after each,
    // however the calls before it overlapped.
    const std::vector<std::vector<bool>> sequences = {
        {true, true},               // shown twice
        {false, false, true},       // hidden twice, shown once
        {false, true, false, true}, // each before the last move ended
        {false, false, true, true},
    };
    for (const auto& moves : sequences) {
        for (bool show : moves) {
            top->MoveTopMenu(show, 0.4f, "ShopPanel");
            // Two frames are far too few for a 0.4 second move, so the next call comes while the
            // menus are still on their way. A move counted from the current position instead of
            // the resting place would leave them shifted.
            Frames(2);
        }
        Frames(70);
        EXPECT_FLOAT_EQ(top->m_goMainMenu->LocalPosition().y, mainY) << moves.size() << " moves";
        EXPECT_FLOAT_EQ(top->m_goSubMenu->LocalPosition().y, subY) << moves.size() << " moves";
    }
    top->MoveTopMenu(false, 0.4f, "ShopPanel");
    Frames(70);
    // Hidden, the main menu stands one offset higher and the sub menu one offset lower. This also
    // shows that the moves above were not simply ignored.
    EXPECT_FLOAT_EQ(top->m_goMainMenu->LocalPosition().y, mainY + TopPanel::TOP_MOVE_OFFSETY);
    EXPECT_FLOAT_EQ(top->m_goSubMenu->LocalPosition().y, subY - TopPanel::TOP_MOVE_OFFSETY);
    top->MoveTopMenu(true, 0.4f, "");
    Frames(70);
}
