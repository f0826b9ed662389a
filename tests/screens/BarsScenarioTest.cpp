// The home screen's bars, the pause and back menus and the settings, played through scene "game"
// as the program builds it: each bar button leads to its screen or is locked by the feature table,
// the settings panel's choices reach the store and the table, and the pause and back menus do
// what their buttons say.
#include "game/GameTestSupport.h"

#include "app/UIMgr.h"
#include "engine/Input.h"
#include "engine/SettingsStore.h"
#include "engine/System.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/UiTest.h"
#include "meta/DailySignDialog.h"
#include "meta/FunctionMgr.h"
#include "meta/TaskDailySign.h"
#include "native/MvSta.h"
#include "screens/BackDialog.h"
#include "screens/BottomPanel.h"
#include "screens/InGameSettingDialog.h"
#include "screens/SettingPanel.h"
#include "screens/SettingSwitch.h"
#include "screens/TopPanel.h"
#include "table/GameManager.h"
#include "table/GameUi.h"
#include "table/TableGeometry.h"

#include <filesystem>

using gametest::GameTest;
using Kestrel::eGameMessage;
using Kestrel::eUIClassName;
using Kestrel::EventSystem;

namespace {

// Taps and key presses drive the home bars, the settings and the back and quit menus, and the
// checks compare what is on screen with the stored options behind it. The win count set before
// LoadGameScene decides where a test begins: with none the player lands in a deal, with some on
// the home screen. Frames run after a tap until slides and dialogs have settled. Feature locks
// follow the A/B version and the feature table and show when the home screen is entered, so
// TearDown puts the version back.
class BarsScenario : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        TaskDailySign().SetTodayIsSigned(1); // the sign-in of the day is done: no pop-up covers the bars
    }
    void TearDown() override {
        MvSta::SetABVersionByCloud("1.1.0.0.0");
        FunctionMgr::S()->RefreshVersionByCloud();
        GameTest::TearDown();
    }
    // Returns false if no button took the tap, which is also how a locked button answers.
    bool Tap(const std::string& nameOrText) {
        if (!engine::UiTest::TapButton(nameOrText)) return false;
        Frames(3);
        return true;
    }
    UIMgr& Ui() { return *UIMgr::Current(); }
    bool PanelOpen(eUIClassName name) { return Ui().GetOpenedUIPanelByName(name) != nullptr; }
    bool DialogOpen(eUIClassName name) { return Ui().GetOpenedDialogByName(name) != nullptr; }
    // Gives null while the panel is not open, which ShowRow() checks before use.
    SettingPanel* Settings() {
        engine::SceneObject* o = Ui().GetOpenedUIPanelByName(eUIClassName::SettingPanel);
        return o ? o->GetComponent<SettingPanel>() : nullptr;
    }
    // Scrolls the settings list so that the row is on screen.
    void ShowRow(const std::string& row) {
        SettingPanel* panel = Settings();
        ASSERT_NE(panel, nullptr);
        engine::SceneObject* o = panel->m_goContent->FindChild(row);
        ASSERT_NE(o, nullptr);
        // Rows lie below the top of the list at negative y. A row at -900 scrolls the content to
        // 600; one at -200 gives -100, which the clamp below turns into 0, so the list is not
        // pulled past its top.
        float y = -o->LocalPosition().y - 300;
        engine::Vec3 p = panel->m_goContent->LocalPosition();
        panel->m_goContent->SetLocalPosition({p.x, std::max(0.0f, y), p.z});
        Frames(2);
    }
    void OpenSettings() {
        ASSERT_TRUE(Tap("ButtonSetting"));
        Frames(30);
        // Asserted here, but a failed ASSERT ends this helper and not the test that called it.
        ASSERT_TRUE(PanelOpen(eUIClassName::SettingPanel));
    }
};

} // namespace

TEST_F(BarsScenario, EveryHomeButtonLeadsToItsScreenAndTheSettingsPanelSlidesInAndOut) {
    Storage().totalWinCount(4);
    LoadGameScene();
    Frames(70);
    BottomPanel* bottom = GameUi::Bottom();
    TopPanel* top = GameUi::Top();
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(bottom->m_goHome->ActiveSelf());
    for (const char* name : {"ButtonShop", "ButtonBag", "ButtonDailyTask", "ButtonDailySign",
                             "ButtonDailyChallenge", "ButtonPlay", "ButtonTrophy", "ButtonSetting",
                             "ButtonCoinShop", "ButtonCloudLogin", "ButtonCityPreview"})
        EXPECT_TRUE(engine::UiTest::Snapshot().FindControl(name)) << name << " is on the home screen";

    // The shop and the bag slide in over the home screen.
    for (auto [name, panel] :
         {std::pair{"ButtonShop", eUIClassName::ShopPanel}, std::pair{"ButtonBag", eUIClassName::BagPanel}}) {
        ASSERT_TRUE(Tap(name)) << name;
        Frames(30);
        EXPECT_TRUE(PanelOpen(panel)) << name;
        ASSERT_TRUE(Tap("ButtonPanelClose"));
        Frames(30);
        // The count has to be back at 0, as a panel still open would lie over the home buttons
        // tapped next.
        EXPECT_EQ(Ui().openPanelCount(), 0) << name;
    }

    // The daily bonus opens the sign-in for the current day of the cycle.
    ASSERT_TRUE(Tap("ButtonDailySign"));
    Frames(20);
    engine::SceneObject* sign = Ui().GetOpenedDialogByName(eUIClassName::DailySignDialog);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetComponent<DailySignDialog>()->currentDay, 1) << "signed today: day 1 is shown";
    ASSERT_TRUE(Tap("ButtonClose"));
    Frames(20);
    EXPECT_EQ(Ui().GetOpenedDialogByName(eUIClassName::DailySignDialog), nullptr);

    OpenSettings();
    EXPECT_FALSE(top->IsMainMenuShown()) << "the top bar shows the panel's sub menu";
    // A loose bound that proves direction and a clear distance, independent of the exact width of
    // the slide.
    EXPECT_LT(bottom->Owner().LocalPosition().x, -100) << "the bottom bar slid away with the panel";
    ASSERT_TRUE(Tap("ButtonPanelClose"));
    Frames(30);
    EXPECT_FALSE(PanelOpen(eUIClassName::SettingPanel));
    EXPECT_TRUE(top->IsMainMenuShown());
    // The slide ends on a computed position, so a small tolerance replaces an exact match.
    EXPECT_NEAR(bottom->Owner().LocalPosition().x, 0, 0.5);

    // The on-sale shortcut shows from 4 wins (purchases are supported by the stand-in).
    EXPECT_EQ(top->m_goOnSale->ActiveSelf(), XkJni::IsIAPSupported() && !XkJni::IsIAPNoAD());

    ASSERT_TRUE(Tap("ButtonPlay"));
    Frames(90);
    EXPECT_TRUE(GameMgr::S()->IsInGame());
    EXPECT_TRUE(bottom->m_goInGame->ActiveSelf());
    EXPECT_TRUE(bottom->m_buttonMagic->Owner().ActiveSelf());
    EXPECT_TRUE(bottom->m_buttonShuffle->Owner().ActiveSelf());
}

TEST_F(BarsScenario, FeatureGatingLocksTheShopUntilItsLevelAndShowsTheLevel) {
    UseTables({{"Function",
                R"([{"ID":1,"Name":"Shop","OpenLevel":5},{"ID":3,"Name":"DailySign","OpenLevel":2}])"}});
    Storage().totalWinCount(4);
    LoadGameScene();
    Frames(70);
    GameMgr* mgr = GameMgr::Peek();
    ASSERT_NE(mgr, nullptr);
    ASSERT_FALSE(mgr->IsInGame());
    // The version that turns the locks on is set once the scene is up. The assert below confirms
    // that the shop is locked before the bar is blamed for not showing it.
    MvSta::SetABVersionByCloud("1.1.0.1.0");
    FunctionMgr::S()->RefreshVersionByCloud();
    ASSERT_TRUE(FunctionMgr::S()->IsLockFunction(ConstData::eFunctions::Shop));
    // The home screen is entered again (the home entry refreshes the locks).
    EventSystem::S()->Send(Kestrel::eUICommonMessage::ChangeStatus);
    BottomPanel* bottom = GameUi::Bottom();
    Frames(2);
    EXPECT_FALSE(bottom->m_buttonShop->interactable());
    EXPECT_TRUE(bottom->m_goShopLock->ActiveSelf());
    // The number is the OpenLevel of the Shop row in the table above.
    EXPECT_TRUE(engine::UiTest::HasText("LV.5"));
    EXPECT_FALSE(Tap("ButtonShop")) << "a locked button takes no tap";
    EXPECT_TRUE(bottom->m_buttonBag->interactable()) << "a feature without a row is never locked";

    MvSta::SetABVersionByCloud("1.1.0.0.0");
    // Only the version string was changed this time, so entering the home screen has to lift the
    // lock by itself.
    EventSystem::S()->Send(Kestrel::eUICommonMessage::ChangeStatus);
    Frames(10);
    EXPECT_TRUE(bottom->m_buttonShop->interactable()) << "outside function-guide mode nothing is locked";
    EXPECT_FALSE(bottom->m_goShopLock->ActiveSelf());
}

TEST_F(BarsScenario, SettingsChosenInThePanelSurviveARestartAndChangeTheTable) {
    // The process id keeps the database of this run apart from that of another test process.
    std::string dir = testing::TempDir() + "/bars_settings_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string db = dir + "/settings.db";
    ASSERT_TRUE(engine::SettingsStore::Open(db));
    // SetUp marked the day before this store was opened. The mark is made again so that it is in
    // the store the scene will read.
    TaskDailySign().SetTodayIsSigned(1);
    Storage().totalWinCount(3);
    LoadGameScene();
    Frames(70);
    OpenSettings();
    // The row is a toggle, so it has to start off for one tap to turn it on.
    ASSERT_FALSE(Storage().isDrawThreeCard());
    ASSERT_TRUE(Tap("RowDrawThree"));
    ASSERT_TRUE(Tap("RowHand"));
    EXPECT_TRUE(Storage().isDrawThreeCard());
    EXPECT_TRUE(Storage().isUseLeftHand());
    SettingPanel* panel = Settings();
    EXPECT_TRUE(SettingSwitch::LooksOn(&panel->options.m_buttonDrawThree->Owner()));
    EXPECT_FALSE(SettingSwitch::LooksOn(&panel->options.m_buttonHand->Owner()))
        << "the switch is on for right hand";
    // The row lies further down the list and has to be scrolled into view before it can be tapped.
    ShowRow("RowCardSize");
    ASSERT_TRUE(Tap("RowCardSizeToggle1")) << "larger card text";
    EXPECT_TRUE(Storage().isLargerTextCard());
    Frames(90); // the once-a-second flush

    // A restart of the program: the store is read again from the disk.
    engine::Tweens::KillAll();
    engine::SettingsStore::Close();
    // A new data store drops the values held in memory, so the options checked after the reload
    // can only have come from the file.
    NewDataStore();
    ASSERT_TRUE(engine::SettingsStore::Open(db));
    LoadGameScene();
    Frames(70);
    EXPECT_TRUE(Storage().isDrawThreeCard());
    EXPECT_TRUE(Storage().isUseLeftHand());
    EXPECT_TRUE(Storage().isLargerTextCard());

    ASSERT_TRUE(Tap("ButtonPlay"));
    Frames(120);
    GameMgr* mgr = GameMgr::S();
    ASSERT_TRUE(mgr->IsInGame());
    // The choice reaches the deal as difficulty 3, and the table's own flag is checked separately
    // below.
    EXPECT_EQ(mgr->m_pGameData->GameDifficulty(), 3);
    GameManager* table = GameManager::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->Table().DrawThree()) << "draw three deals three";
    EXPECT_FLOAT_EQ(table->pileGO->LocalPosition().x, TableGeometry::TopRowFor(true).stockX)
        << "left hand mirrors the top row";
    // If both layouts had the same stockX, the check above would pass for either hand.
    EXPECT_NE(TableGeometry::TopRowFor(true).stockX, TableGeometry::TopRowFor(false).stockX);
    // The store goes back to memory before the folder is deleted, so it no longer works on the
    // file there.
    engine::SettingsStore::UseMemory();
    std::filesystem::remove_all(dir);
}

TEST_F(BarsScenario, TheInGameSettingsHoldTheDealAndADrawModeChangeAsksToRestart) {
    Storage().totalWinCount(3);
    LoadGameScene();
    GameMgr& mgr = *GameMgr::S();
    mgr.StartGame(eGameDealType::Play);
    Frames(120);
    // Created once the deal is running, so the count holds the updates sent from the opening of
    // the dialog on.
    playertest::BusRecorder bus(eGameMessage::TriggerGameUpdate);
    ASSERT_TRUE(Tap("ButtonSetting"));
    Frames(5);
    ASSERT_TRUE(DialogOpen(eUIClassName::InGameSettingDialog));
    EXPECT_FALSE(GameUi::Bottom()->m_goSettingRedDot->ActiveSelf()) << "the first look clears the dot";
    ASSERT_TRUE(Tap("RowDrawThree"));
    Frames(5);
    // The dialog compares the running deal with the option. Turning the option on makes them
    // differ, which is what brings up the question.
    ASSERT_TRUE(DialogOpen(eUIClassName::CommitOptionDialog)) << "the deal is draw one, the option now three";
    ASSERT_TRUE(Tap("ButtonRestart"));
    Frames(120);
    EXPECT_FALSE(DialogOpen(eUIClassName::CommitOptionDialog));
    EXPECT_FALSE(DialogOpen(eUIClassName::InGameSettingDialog));
    ASSERT_TRUE(mgr.IsInGame());
    EXPECT_EQ(mgr.m_pGameData->GameDifficulty(), 3) << "the same cards again in the new mode";
    // Two in all, one to hold and one to release: the question on top of the settings must not
    // hold the deal a second time, and the restart must not leave it held.
    EXPECT_EQ(bus.Count(eGameMessage::TriggerGameUpdate), 2)
        << "held when it opened, released when it closed";
}

TEST_F(BarsScenario, TheBackMenuOffersOnlyReplayBeforeTheFirstWinAndHomeEndsTheDeal) {
    // No win count is set here, which is what sends the player into a deal without passing the
    // home screen.
    LoadGameScene();
    GameMgr& mgr = *GameMgr::S();
    ASSERT_TRUE(mgr.IsInGame()) << "a new player goes straight into a deal";
    Frames(120);
    ASSERT_TRUE(Tap("ButtonMenu"));
    Frames(5);
    auto* dialog = Ui().GetOpenedDialogByName(eUIClassName::BackDialog)->GetComponent<BackDialog>();
    ASSERT_NE(dialog, nullptr);
    // ActiveInHierarchy is also false when a parent is hidden, so the test does not depend on
    // which object the dialog switches off.
    EXPECT_FALSE(dialog->m_buttonShowBack->Owner().ActiveInHierarchy());
    EXPECT_FALSE(dialog->m_buttonShowHome->Owner().ActiveInHierarchy());
    EXPECT_TRUE(dialog->m_buttonShowReplay->Owner().ActiveInHierarchy());
    ASSERT_TRUE(Tap("ButtonClose"));
    Frames(5);

    // The win arrives while the deal is running. The menu has to read the count when it opens, as
    // the scene is not loaded again.
    Storage().totalWinCount(1);
    ASSERT_TRUE(Tap("ButtonMenu"));
    Frames(5);
    EXPECT_TRUE(engine::UiTest::HasText("New Deal"));
    ASSERT_TRUE(Tap("ButtonHome"));
    Frames(60);
    EXPECT_FALSE(mgr.IsInGame());
    EXPECT_TRUE(GameUi::Bottom()->m_goHome->ActiveSelf());
}

TEST_F(BarsScenario, TheBackKeyOpensTheQuitPanelWhoseSoundSwitchIsStoredAtOnce) {
    Storage().totalWinCount(2);
    LoadGameScene();
    Frames(70);
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    // A frame runs between press and release, so that the game sees the key go down.
    Frame();
    engine::Input::InjectKeyUp(engine::KeyCode::Escape);
    Frames(5);
    ASSERT_TRUE(PausePanel::IsShown());
    EXPECT_EQ(PausePanel::ShownType(), PausePanel::PanelType::Quit);
    EXPECT_TRUE(engine::UiTest::HasText("Quit the game?"));
    EXPECT_TRUE(engine::UiTest::Snapshot().FindControl("ButtonQuit"));
    // The starting value is read and not assumed, and the checks below expect its opposite.
    bool sound = Storage().isOpenSound();
    playertest::BusRecorder bus(Kestrel::ePropertyMessage::TriggerSoundByPause);
    ASSERT_TRUE(Tap("SoundRow"));
    EXPECT_EQ(Storage().isOpenSound(), !sound);
    // The key holds 1 for on and 0 for off. With the sound on at first, 0 is expected; the default
    // of 1 would show up a value that was not written.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("SOUNDOPEN", 1), sound ? 0 : 1);
    EXPECT_EQ(bus.Count(Kestrel::ePropertyMessage::TriggerSoundByPause), 1);

    ASSERT_TRUE(Tap("ButtonQuitStart"));
    Frames(5);
    EXPECT_FALSE(PausePanel::IsShown());
    // The panel changes the flow of time while it is open, and a scale left at another value would
    // slow or stop the deal after it.
    EXPECT_DOUBLE_EQ(engine::Time::TimeScale(), 1.0);
}

TEST_F(BarsScenario, ALevelThatNeedsNoExperienceShowsAFullBarAndAZeroGainLetsTheChainGoOn) {
    Storage().totalWinCount(2);
    LoadGameScene();
    Frames(10);
    auto* data = DataManager::S();
    data->AddExp(100000000); // the top of the table: no step after it
    // Confirms the case under test: there is no experience left between this level and the next,
    // so a share of the step cannot be worked out by dividing by it.
    ASSERT_LE(data->GetNextLevelNeedExp() - data->GetLevelExp(data->Level()), 0) << data->Level();
    TopPanel* top = GameUi::Top();
    top->refreshExp(0);
    EXPECT_FLOAT_EQ(top->m_sliderExp->value(), 1.0f);
    playertest::BusRecorder bus(eGameMessage::ProcessAddExpOver);
    // Nothing has to be animated for a gain of 0, but the steps waiting for this message would
    // hang without it. No frame runs before the check, so it has to be sent within the call.
    top->AutoShowMenu(TopPanel::eAddType::EXP, 0);
    EXPECT_EQ(bus.Count(eGameMessage::ProcessAddExpOver), 1);
}

TEST_F(BarsScenario, AClockSetBackBeforeTheLastSignInLogsAnErrorAndWarnsOfTheLocalTime) {
    Storage().totalWinCount(3);
    LoadGameScene();
    Frames(70);
    // Two full days, 172800 seconds, put the clock before the day that SetUp marked as signed
    // whatever the hour is.
    wall->Advance(-2 * 86400.0); // before the sign-in of the day
    // Day 0 stands for no valid day, and the button must answer it with the warning instead of the
    // sign-in.
    ASSERT_EQ(TaskDailySign::S()->GetCurrentSignedDay(), 0);
    // Starts before the tap, so that the error logged by the tap is caught.
    testsupport::LogCapture log;
    ASSERT_TRUE(Tap("ButtonDailySign"));
    Frames(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Daily Sign Time Error!"));
    EXPECT_FALSE(DialogOpen(eUIClassName::DailySignDialog));
    ASSERT_TRUE(DialogOpen(eUIClassName::CommonDialog));
    // The warning's own term, which the dialog shows in the player's language.
    EXPECT_TRUE(
        engine::UiTest::HasText("Your device's clock seems to be set back. Please check the date and time."));
}

TEST_F(BarsScenario, TheFeedbackMailNamesTheDeviceByTheCloudBackupsCachedId) {
    // The bridge offers a second id that differs from the cached one, so a mail built from the
    // wrong source can be told by its text.
    bridge->Answer(JavaClasses::kXkJni, "getDeviceId", engine::JavaResult::String("native-id-5"));
    // Opens the settings, taps the contact row and closes the panel again, so it can run twice in
    // one test. System is reset first, so the last opened address belongs to this tap; an empty
    // string means that none was opened.
    auto mailOf = [&] {
        engine::System::Reset();
        OpenSettings();
        ShowRow("RowContact");
        EXPECT_TRUE(Tap("RowContact"));
        const auto& urls = engine::System::OpenedURLs();
        std::string url = urls.empty() ? "" : urls.back();
        EXPECT_TRUE(Tap("ButtonPanelClose"));
        Frames(30);
        return url;
    };
    Storage().totalWinCount(3);
    PlayerPrefsMgr::SetString("Task_15_CachedDeviceId", "adid-77");
    LoadGameScene();
    Frames(70);
    std::string mail = mailOf();
    EXPECT_EQ(mail.rfind("mailto:", 0), 0u) << mail;
    // In a mail link %0A is a line break and %20 a space. The id therefore stands on a line of its
    // own after an empty one, and the next line begins with a space.
    EXPECT_NE(mail.find("%0A%0Aadid-77%0A%20"), std::string::npos) << mail;
    EXPECT_EQ(mail.find("native-id-5"), std::string::npos) << mail;
    // With no cached id the line stays, empty.
    PlayerPrefsMgr::DeleteKey("Task_15_CachedDeviceId");
    mail = mailOf();
    // The two breaks before the id and the one after it now meet, which makes three in a row. The
    // device's own id must not step in for the missing one.
    EXPECT_NE(mail.find("%0A%0A%0A%20"), std::string::npos) << mail;
    EXPECT_EQ(mail.find("native-id-5"), std::string::npos) << mail;
}
