// The developer test menu: it exists only with the native test switch, and its buttons change
// coins, the experience of a win, the frame rate, the rank and the stars.
#include "game/GameTestSupport.h"

#include "app/TestInterstitial.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/UiTest.h"
#include "framework/PlayerPrefsMgr.h"
#include "meta/TestDialog.h"
#include "native/VxNimboMessenger.h"
#include "screens/TopPanel.h"
#include "table/GameUi.h"

using gametest::GameTest;
using Kestrel::eUIClassName;

namespace {

// Drives the developer menu inside the running game scene and reads the effects back from
// DataManager, the dialog manager, the engine runtime and the recorded bridge calls. A test that
// opens the menu first answers the native switch with SwitchOn, then loads the scene with Boot,
// then fills the number field and taps a button or calls the handler itself. The helpers run a few
// frames after a tap because dialogs open and close over frames, not within the call. The two text
// parsers are checked on their own, without a scene.
class TestMenuTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RemoteDefaults();
    }
    void SwitchOn() { bridge->Answer(JavaClasses::kXkJni, "isTestOn", engine::JavaResult::Boolean(true)); }
    // The win count is stored before the scene loads, so the scene starts with it. The guide test
    // passes 2 instead of the default 5, because ResultDoubleAD is due at two wins.
    void Boot(int wins = 5) {
        Storage().totalWinCount(wins);
        LoadGameScene();
        Frames(70);
    }
    // When no button matches, this returns false without running a frame, so callers can assert on
    // the tap itself.
    bool Tap(const std::string& nameOrText) {
        if (!engine::UiTest::TapButton(nameOrText)) return false;
        Frames(3);
        return true;
    }
    // Looks the dialog up afresh and gives null once it is closed, so tests use it both to reach
    // the menu and to check whether it is still open.
    TestDialog* Menu() {
        engine::SceneObject* o = UIMgr::Current()->GetOpenedDialogByName(eUIClassName::TestDialog);
        return o ? o->GetComponent<TestDialog>() : nullptr;
    }
    // The returned reference is good only while this dialog stays open. After a button that closes
    // the menu, call OpenMenu again.
    TestDialog& OpenMenu() {
        EXPECT_TRUE(Tap("ButtonTest"));
        Frames(2);
        TestDialog* menu = Menu();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // The dialog exposes only the text label. The InputField sits on the label's parent object,
    // hence the step up. The new text replaces the old: "500" over "10" gives "500".
    void Enter(TestDialog& menu, const std::string& text) {
        menu.m_textExp->Owner().Parent()->GetComponent<engine::InputField>()->text(text);
    }
    bool ErrorShows(const std::string& text) {
        engine::SceneObject* o = UIMgr::Current()->GetOpenedDialogByName(eUIClassName::CommonDialog);
        return o && engine::UiTest::HasText("Error!") && engine::UiTest::HasText(text);
    }
    // Cases in a row can expect the same message, so an error left open would satisfy the next
    // ErrorShows by itself.
    void CloseError() {
        UIMgr::Current()->CloseUIDialog(eUIClassName::CommonDialog);
        Frames(2);
    }
};

} // namespace

TEST(TestMenuNumbers, WholeNumbersAndFrameRates) {
    struct Case {
        const char* text;
        std::optional<int> number;
    } numbers[] = {{"12", 12},
                   {"-3", -3},
                   {"+4", 4},
                   {"0", 0},
                   {"", std::nullopt},
                   {"1.5", std::nullopt},
                   {"12a", std::nullopt},
                   {" 1", std::nullopt},
                   {"99999999999", std::nullopt},
                   {"-", std::nullopt}};
    // The whole text has to be one number: a sign is allowed, but a leading blank, a fraction or a
    // trailing letter gives no value. 99999999999 is all digits yet does not fit an int, so it
    // gives none either.
    for (const Case& c : numbers)
        EXPECT_EQ(TestDialog::ParseWholeNumber(c.text), c.number) << c.text;
    struct Fps {
        const char* text;
        std::optional<int> fps;
    } rates[] = {{"60fps", 60},           {"30fps", 30},      {"fps", std::nullopt},
                 {"x fps", std::nullopt}, {"20fps40fps", 40}, {"12", std::nullopt}};
    // A number counts only when "fps" follows it, and with two of them the last wins: "20fps40fps"
    // gives 40.
    for (const Fps& c : rates)
        EXPECT_EQ(TestDialog::ParseFps(c.text), c.fps) << c.text;
}

TEST_F(TestMenuTest, WithoutTheSwitchThereIsNoButtonAndTheMenuNeverOpens) {
    Boot();
    auto* top = GameUi::Top();
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->m_buttonTest->Owner().ActiveInHierarchy());
    // The button is inactive here, so the handler is called directly to show that the refusal does
    // not rest on hiding the button.
    top->onClickTest();
    Frames(2);
    EXPECT_EQ(Menu(), nullptr) << "the top bar's handler asks the switch itself";
    UIMgr::Current()->OpenUIDialog(eUIClassName::TestDialog);
    Frames(3);
    EXPECT_EQ(Menu(), nullptr) << "opened by name, the menu closes at once";
    EXPECT_EQ(UIMgr::Current()->GetOpenedDialogCount(), 0);
}

TEST_F(TestMenuTest, WithTheSwitchTheMenuShowsTheDeviceAndAddsCoins) {
    SwitchOn();
    bridge->Answer(JavaClasses::kNimboAdjust, "adjustGetAdid", engine::JavaResult::String("adid-42"));
    Boot();
    ASSERT_TRUE(GameUi::Top()->m_buttonTest->Owner().ActiveInHierarchy());
    TestDialog& menu = OpenMenu();
    EXPECT_TRUE(engine::UiTest::HasText("AdjustId: adid-42"));
    EXPECT_TRUE(engine::UiTest::HasText("Input GameNumber"));
    EXPECT_EQ(menu.m_textExp->text(), "10") << "the stored experience unit";
    EXPECT_FALSE(menu.m_buttonChangeLevelUpExp->Owner().ActiveSelf()) << "CheatExp only above level 3";
    // The starting balance is read rather than assumed, so the checks below compare only the
    // change.
    const int coins = DataManager::S()->CoinNum();
    Enter(menu, "500");
    ASSERT_TRUE(Tap("ButtonAddCoin"));
    EXPECT_EQ(DataManager::S()->CoinNum(), coins + 500);
    EXPECT_EQ(Menu(), nullptr);

    // The first tap closed the menu, so the earlier reference is finished with and a second menu
    // is opened.
    TestDialog& again = OpenMenu();
    Enter(again, "lots");
    ASSERT_TRUE(Tap("ButtonAddCoin"));
    EXPECT_EQ(DataManager::S()->CoinNum(), coins + 500) << "not a number: no coins";
    EXPECT_EQ(Menu(), nullptr) << "the menu closes as always";
}

TEST_F(TestMenuTest, TheNumberFieldSetsTheExperienceUnitOrTheFrameRate) {
    SwitchOn();
    Boot();
    TestDialog& menu = OpenMenu();
    // One confirm button serves both meanings of the field: "30fps" changes the frame rate and
    // leaves the experience unit at 10, while a plain "25" is stored as the unit.
    Enter(menu, "30fps");
    ASSERT_TRUE(Tap("ButtonExpConfirm"));
    EXPECT_EQ(engine::Runtime::Get().TargetFrameRate(), 30);
    ASSERT_NE(Menu(), nullptr) << "the frame rate leaves the menu open";
    EXPECT_EQ(TestDialog::kTestExp(), 10);
    Enter(menu, "x");
    ASSERT_TRUE(Tap("ButtonExpConfirm"));
    ASSERT_NE(Menu(), nullptr) << "nothing stored, still open";
    EXPECT_EQ(TestDialog::kTestExp(), 10);
    Enter(menu, "25");
    ASSERT_TRUE(Tap("ButtonExpConfirm"));
    EXPECT_EQ(TestDialog::kTestExp(), 25);
    EXPECT_EQ(Menu(), nullptr);
    // The frame rate belongs to the process-wide runtime and would otherwise carry the 30 into
    // later tests.
    engine::Runtime::Get().SetTargetFrameRate(60);
}

TEST_F(TestMenuTest, TheCheatsFlipAndTheirLabelsSaySo) {
    SwitchOn();
    Boot();
    // The level is raised before the menu opens, since CheatExp is offered only above level 3.
    DataManager::S()->TestUpgradeToLevel(5);
    TestDialog& menu = OpenMenu();
    ASSERT_TRUE(menu.m_buttonChangeLevelUpExp->Owner().ActiveSelf());
    EXPECT_TRUE(engine::UiTest::HasText("CheatExp:false"));
    ASSERT_TRUE(Tap("ButtonCheatExp"));
    EXPECT_TRUE(DataManager::S()->changeLevelUpExp());
    EXPECT_TRUE(engine::UiTest::HasText("CheatExp:true"));
    ASSERT_TRUE(Tap("ButtonSkipBuyCard"));
    EXPECT_TRUE(DataManager::S()->skipBuyCardAnimation());
    EXPECT_TRUE(engine::UiTest::HasText("SkipBuyCard:true"));
    // Both cheats are switched off again so that they do not outlive this test in the shared
    // DataManager.
    DataManager::S()->changeLevelUpExp(false);
    DataManager::S()->skipBuyCardAnimation(false);
}

TEST_F(TestMenuTest, TheRankMustBeAWholeNumberAboveTheCurrentLevelAndRestartsTheGame) {
    SwitchOn();
    Boot();
    // The bounds named in the message are exclusive: 1 and 9999 are refused just like text that is
    // no number.
    struct Case {
        const char* text;
        const char* error;
    } refused[] = {
        {"1", "Invalid input rank. The value must between 1 and 9999."},
        {"9999", "Invalid input rank. The value must between 1 and 9999."},
        {"abc", "Invalid input rank. The value must between 1 and 9999."},
    };
    DataManager::S()->TestUpgradeToLevel(3);
    const int level = DataManager::S()->Level();
    ASSERT_EQ(level, 3);
    for (const Case& c : refused) {
        // A refusal leaves the menu open, so only the first pass has to open it.
        TestDialog* menu = Menu() ? Menu() : &OpenMenu();
        Enter(*menu, c.text);
        menu->OnClickChangeRank();
        Frames(3);
        EXPECT_TRUE(ErrorShows(c.error)) << c.text;
        CloseError();
    }
    TestDialog* menu = Menu();
    ASSERT_NE(menu, nullptr);
    // An equal rank is refused too: at level 3, entering 3 passes the range check and fails the
    // comparison with the current level.
    Enter(*menu, std::to_string(level));
    menu->OnClickChangeRank();
    Frames(3);
    EXPECT_TRUE(ErrorShows("The target rank must be higher than the current.")) << level;
    CloseError();
    EXPECT_EQ(DataManager::S()->Level(), level);

    // The recorder has to exist before the click. The count is read with no frame in between, so
    // the restart message must be sent within the handler.
    playertest::BusRecorder restarts(Kestrel::eUICommonMessage::RestartApp);
    Enter(*Menu(), std::to_string(level + 1));
    Menu()->OnClickChangeRank();
    EXPECT_EQ(restarts.Count(Kestrel::eUICommonMessage::RestartApp), 1) << "the game scene starts again";
    // These frames let the game scene start again, so the level read afterwards, 4 instead of 3,
    // has survived the restart.
    Frames(60);
    EXPECT_EQ(DataManager::S()->Level(), level + 1);
}

TEST_F(TestMenuTest, StarsMustBeOneOrMoreAndAreRefusedPastTheLastCity) {
    SwitchOn();
    Boot();
    TestDialog& menu = OpenMenu();
    for (const char* bad : {"0", "-2", "many"}) {
        Enter(menu, bad);
        menu.OnClickAddStars();
        Frames(3);
        EXPECT_TRUE(ErrorShows("Invalid input stars. The value must more than 1.")) << bad;
        CloseError();
    }
    // 1 is the smallest accepted number: it gets past the input check and is stopped by a
    // different message.
    Enter(menu, "1");
    menu.OnClickAddStars();
    Frames(3);
    // No star box to fill yet: the grant is refused.
    EXPECT_TRUE(ErrorShows("Stars is Max!"));
    CloseError();
}

TEST_F(TestMenuTest, ClearingTheForcedGuidesMakesThemDueAgain) {
    SwitchOn();
    Boot(2);
    DataManager::S()->FinishForceGuide(ConstData::eForceGuides::ResultDoubleAD);
    EXPECT_FALSE(DataManager::S()->NeedShowForceGuide(ConstData::eForceGuides::ResultDoubleAD));
    OpenMenu();
    ASSERT_TRUE(Tap("ButtonClearAdGuides"));
    EXPECT_TRUE(DataManager::S()->NeedShowForceGuide(ConstData::eForceGuides::ResultDoubleAD));
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("ADGUIDELIST"));
    // Earlier calls are dropped so that the count below covers only the ButtonClearNoAd tap.
    bridge->ClearCalls();
    OpenMenu();
    ASSERT_TRUE(Tap("ButtonClearNoAd"));
    EXPECT_EQ(bridge->CallsOf(JavaClasses::kNimboIap, "testClearNoAd").size(), 1u);
}

TEST_F(TestMenuTest, TheTestInterstitialShowsItsTokenAndReportsItsCloseLikeTheSdk) {
    Boot();
    std::vector<std::string> closed;
    // The address of closed is the subscription's key, and Remove below needs the same one.
    VxNimboMessenger::eventInterstitialDismissed.Add(
        &closed, [&](const std::string& token) { closed.push_back(token); });
    // SwitchOn is not called in this test: the interstitial shows without the menu's switch.
    UIMgr::Current()->OnShowEditorTestInterstitial("tok-7");
    Frames(2);
    EXPECT_TRUE(engine::UiTest::HasText("Token: tok-7"));
    engine::DrawList list = engine::UiTest::Snapshot();
    // The button is picked by its path as well as its name, so a ButtonClose of some other dialog
    // is not tapped.
    for (const auto& c : list.controls)
        if (c.path.find("TestInterstitial") != std::string::npos && c.name == "ButtonClose")
            engine::UiTest::TapAt(engine::UiTest::Centre(c.rect));
    Frames(3);
    EXPECT_FALSE(engine::UiTest::HasText("Token: tok-7"));
    // Unsubscribes before the ASSERT, which can leave the test early while the handler still
    // refers to the local vector.
    VxNimboMessenger::eventInterstitialDismissed.Remove(&closed);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_NE(closed[0].find("tok-7"), std::string::npos);
}
