// The card tutorial played through the screen of scene "game": a first start, the back menu to
// the home screen, the help button and its confirmation, every taught step by injected drags and
// taps, the done dialog, and the ordinary deal that follows. Also: a tutorial started over a
// saved deal leaves that deal as it was.
#include "table/TableDriver.h"

#include "app/Boot.h"
#include "app/DataManager.h"
#include "app/UIDialog.h"
#include "app/UIMgr.h"
#include "engine/RecordingBridge.h"
#include "engine/Time.h"
#include "engine/ui/UiTest.h"
#include "framework/PlayerPrefsMgr.h"
#include "table/GuideParser.h"
#include "table/SavedGame.h"

#include "meta/TaskDailySign.h"
#include "native/JavaClasses.h"

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

constexpr double kDay1Noon = 1710072000.0;

class TutorialScenario : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        bridge = std::make_shared<engine::RecordingBridge>();
        engine::JavaBridge::Set(bridge);
        // The installed version, as a device reports it.
        bridge->Answer(JavaClasses::kXkJni, "getAppVersion", engine::JavaResult::String("1.0.0"));
        wall = std::make_shared<engine::ManualWallClock>(kDay1Noon, 0);
        engine::Time::SetWallClock(wall);
        DataManager::SetTableFolder(std::string(SOLITAIRE_SOURCE_DIR_PATH) + "/assets/bundles/pz_datas");
        TaskDailySign().SetTodayIsSigned(1); // the sign-in of the day is done
        Boot::RegisterContent();
        World().LoadScene("game");
        Frames(2);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override {
        engine::JavaBridge::Set(nullptr);
        engine::Time::SetWallClock(nullptr);
        TableTest::TearDown();
    }
    bool Tap(const std::string& button) {
        if (!engine::UiTest::TapButton(button)) return false;
        Frames(3);
        return true;
    }
    // Frames until the tutorial has moved past step index `index` (or the script is over).
    void WaitForStepAfter(int index, int frames = 600) {
        for (int i = 0; i < frames && gm->m_guideDeal && gm->m_guideStepIndex <= index; ++i)
            Frame();
        ASSERT_TRUE(!gm->m_guideDeal || gm->m_guideStepIndex > index) << "step " << index << " did not end";
    }
    // Frames until the current step has unlocked its cards and shown its finger.
    void WaitForFinger() {
        for (int i = 0; i < 200 && !gm->m_guideFingerGO; ++i)
            Frame();
        EXPECT_TRUE(gm->m_guideFingerGO) << "the finger points at the cards to move";
    }
    std::shared_ptr<engine::RecordingBridge> bridge;
    std::shared_ptr<engine::ManualWallClock> wall;
};

TEST_F(TutorialScenario, FromAFirstStartThroughEveryStepIntoAnOrdinaryDeal) {
    GameMgr* mgr = GameMgr::S();
    Frames(90);
    ASSERT_TRUE(mgr->IsInGame()) << "a first start goes straight into a deal";

    // The back menu leads home (offered once a deal was won), where the help button offers the tutorial.
    PlayerStorageMgr::S()->totalWinCount(1);
    ASSERT_TRUE(Tap("ButtonMenu"));
    Frames(5);
    ASSERT_TRUE(Tap("ButtonHome"));
    ASSERT_EQ(mgr->GameStatus(), eGameStatus::InMenu);
    Frames(60);
    ASSERT_TRUE(Tap("ButtonHelp"));
    EXPECT_TRUE(engine::UiTest::HasText("Do you want to end this deal and start the tutorial?") ||
                engine::UiTest::HasText("Do you want end this deal and start the tutorial"));
    ASSERT_TRUE(Tap("ButtonDone"));
    EXPECT_TRUE(mgr->isInTutorial);
    EXPECT_TRUE(mgr->IsInGame());
    ASSERT_TRUE(gm->m_guideDeal);
    EXPECT_TRUE(gm->IsTutorialTable());
    EXPECT_EQ(gm->allCards.size(), 28u) << "the taught table holds exactly the cards it builds";
    engine::SceneObject* bottom =
        UIMgr::Current()->GetOpenedUIPanelByName(Kestrel::eUIClassName::BottomPanel);
    ASSERT_NE(bottom, nullptr);
    EXPECT_FALSE(bottom->FindChild("InGame")->ActiveSelf()) << "the bar hides its buttons in the tutorial";
    EXPECT_FALSE(bottom->FindChild("Home")->ActiveSelf());

    // 1: the welcome text moves on by itself once it is typed out.
    Frames(30);
    EXPECT_NE(UIMgr::Current()->GetOpenedDialogByName(Kestrel::eUIClassName::TextDialog), nullptr)
        << "the narrator box explains";
    WaitForStepAfter(0);
    if (HasFatalFailure()) return;

    // 2: the 9 of hearts onto the 10 of clubs. A card outside the step cannot be touched.
    WaitForFinger();
    Card* six = gm->FindCard(6);
    ASSERT_NE(six, nullptr);
    EXPECT_TRUE(six->EnableGrayCover()) << "the rest of the table is greyed";
    EXPECT_FALSE(six->cardCollider->Enabled());
    TapCard(6);
    EXPECT_EQ(gm->Table().Layout().Find(6).place.status, CardStatus::Table) << "the 6 of spades stays";
    EXPECT_EQ(gm->m_guideStepIndex, 1);
    DragCard(22, ColumnTarget(2)); // the 9 of hearts
    WaitForStepAfter(1);
    if (HasFatalFailure()) return;

    // 3: the run of two onto the jack of diamonds.
    WaitForFinger();
    DragCard(26 + 10, ColumnTarget(3)); // 10 of clubs with the 9 on it
    WaitForStepAfter(2);
    if (HasFatalFailure()) return;
    EXPECT_EQ(gm->Table().Layout().ColumnCount(2), 0);

    // 4: a tap sends the 6 of spades to its foundation.
    WaitForFinger();
    TapCard(6);
    WaitForStepAfter(3);
    if (HasFatalFailure()) return;

    // 5: the stock; 6: the ace of diamonds to the empty foundation.
    WaitForFinger();
    TapStock();
    WaitForStepAfter(4);
    if (HasFatalFailure()) return;
    WaitForFinger();
    TapCard(40);
    WaitForStepAfter(5);
    if (HasFatalFailure()) return;
    EXPECT_EQ(gm->Table().Layout().FoundationTop(3), 40);

    // 7: the closing text, tapped once typed; then the done dialog.
    for (int i = 0;
         i < 600 && !UIMgr::Current()->GetOpenedDialogByName(Kestrel::eUIClassName::TutorialDoneDialog); ++i)
        Frame();
    ASSERT_NE(UIMgr::Current()->GetOpenedDialogByName(Kestrel::eUIClassName::TutorialDoneDialog), nullptr)
        << "the tutorial ends with its done dialog";
    EXPECT_FALSE(GameData::HaveSavedDeal()) << "the tutorial's moves were never saved";
    ASSERT_TRUE(Tap("ButtonOK"));
    Frames(90);
    EXPECT_FALSE(mgr->isInTutorial);
    EXPECT_TRUE(mgr->IsInGame());
    EXPECT_FALSE(gm->IsTutorialTable());
    EXPECT_EQ(gm->allCards.size(), 52u) << "an ordinary deal";
    EXPECT_TRUE(bottom->FindChild("InGame")->ActiveSelf());
    EXPECT_EQ(UIDialog::GetPops(), 0);
}

TEST_F(TutorialScenario, ATutorialOverASavedDealLeavesItAsItWas) {
    GameMgr* mgr = GameMgr::S();
    Frames(90);
    // One move of the deal, saved.
    KlondikeStep s;
    std::set<uint64_t> seen{gm->Table().Hash()};
    ASSERT_TRUE(ChooseStep(gm->Table(), seen, s));
    PlayThroughScreen(s);
    Frames(5);
    ASSERT_TRUE(GameData::HaveSavedDeal());
    uint64_t dealt = gm->Table().Hash();
    auto& store = engine::SettingsStore::Get();
    std::string header = store.GetString(SavedGame::kGameData);
    std::string table = store.GetString(SavedGame::kTableCards);

    mgr->ShowTutorial();
    ASSERT_TRUE(gm->IsTutorialTable());
    WaitForStepAfter(0);
    if (HasFatalFailure()) return;
    WaitForFinger();
    DragCard(22, ColumnTarget(2));
    WaitForStepAfter(1);
    if (HasFatalFailure()) return;
    gm->OnApplicationPause(true);
    EXPECT_EQ(store.GetString(SavedGame::kGameData), header) << "the saved deal's header is untouched";
    EXPECT_EQ(store.GetString(SavedGame::kTableCards), table);

    // Leaving the tutorial resumes the saved deal.
    gm->HideTutorial();
    Frames(30);
    EXPECT_FALSE(mgr->isInTutorial);
    EXPECT_EQ(gm->Table().Hash(), dealt);
}

} // namespace
