// The reward of a win is owed from the save that records the win: a program closed or killed
// during the win's screens pays it at the next start, once; a chain that runs to its end pays it
// through its screens and owes nothing after.
#include "table/TableDriver.h"

#include "app/Boot.h"
#include "app/DataManager.h"
#include "app/UIMgr.h"
#include "engine/RecordingBridge.h"
#include "engine/Time.h"
#include "framework/PlayerPrefsMgr.h"
#include "native/JavaClasses.h"
#include "table/GameData.h"
#include "table/GameMgr.h"
#include "table/ResultDialog.h"

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

constexpr double kDay1Noon = 1710072000.0; // 2024-03-10 12:00 UTC

class WinReward : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        Boot();
    }
    void TearDown() override {
        engine::JavaBridge::Set(nullptr);
        engine::Time::SetWallClock(nullptr);
        TableTest::TearDown();
    }
    // Scene "game" as the program starts it.
    void Boot() {
        bridge = std::make_shared<engine::RecordingBridge>();
        engine::JavaBridge::Set(bridge);
        // The installed version, as a device reports it.
        bridge->Answer(JavaClasses::kXkJni, "getAppVersion", engine::JavaResult::String("1.0.0"));
        wall = std::make_shared<engine::ManualWallClock>(kDay1Noon, 0);
        engine::Time::SetWallClock(wall);
        DataManager::SetTableFolder(std::string(SOLITAIRE_SOURCE_DIR_PATH) + "/assets/bundles/pz_datas");
        Boot::RegisterContent();
        World().LoadScene("game");
        Frames(90);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
    }
    // The next start of the program on the same data: everything not in the store is gone.
    void KillAndRestart() {
        engine::JavaBridge::Set(nullptr);
        TableTest::TearDown();
        keepStore = true;
        TableTest::SetUp();
        Boot();
    }
    // The deal in progress counts as won, as the hint bar's test button does.
    void Win() {
        GameMgr* mgr = GameMgr::S();
        ASSERT_TRUE(mgr->IsInGame());
        mgr->m_pGameData->AddOneMove();
        mgr->EndGame(true, true, true);
    }
    int Coins() { return DataManager::S()->CoinNum(); }
    int Exp() { return DataManager::S()->Exp(); }
    std::string Owed() { return PlayerPrefsMgr::GetString("PENDINGWINREWARD", ""); }

    std::shared_ptr<engine::RecordingBridge> bridge;
    std::shared_ptr<engine::ManualWallClock> wall;
};

} // namespace

TEST_F(WinReward, AKillDuringTheWinAnimationPaysTheRewardAtTheNextStartOnce) {
    const int coins = Coins(), exp = Exp();
    Win();
    // The win is recorded and the reward owed in the same frame, before any screen of the chain.
    EXPECT_EQ(PlayerStorageMgr::S()->totalWinCount(), 1);
    EXPECT_EQ(Owed(), "10,25");
    EXPECT_EQ(Coins(), coins) << "the dialogs still show the coins arriving";
    Frames(70); // the deferred save; the win animation is still playing

    KillAndRestart();
    EXPECT_EQ(PlayerStorageMgr::S()->totalWinCount(), 1);
    EXPECT_EQ(Coins(), coins + ResultDialog::kBaseReward);
    EXPECT_EQ(Exp(), exp + DataManager::ONE_GAME_EXP);
    EXPECT_EQ(Owed(), "");
    Frames(70);

    KillAndRestart();
    EXPECT_EQ(Coins(), coins + ResultDialog::kBaseReward) << "paid once";
    EXPECT_EQ(Exp(), exp + DataManager::ONE_GAME_EXP);
}

TEST_F(WinReward, AKillAfterTheExperienceStepOwesOnlyTheCoins) {
    const int coins = Coins(), exp = Exp();
    Win();
    // Through the animation and the experience display, up to the result dialog.
    for (int i = 0; i < 1200 && !UIMgr::Current()->GetOpenedDialogByName(Kestrel::eUIClassName::ResultDialog);
         ++i)
        Frame();
    ASSERT_NE(UIMgr::Current()->GetOpenedDialogByName(Kestrel::eUIClassName::ResultDialog), nullptr);
    EXPECT_EQ(Exp(), exp + DataManager::ONE_GAME_EXP);
    EXPECT_EQ(Owed(), "0,25");
    Frames(70);

    KillAndRestart();
    EXPECT_EQ(Exp(), exp + DataManager::ONE_GAME_EXP) << "the experience is not paid twice";
    EXPECT_EQ(Coins(), coins + ResultDialog::kBaseReward);
    EXPECT_EQ(Owed(), "");
}

TEST_F(WinReward, AChainThatRunsToItsEndPaysThroughItsScreensAndOwesNothing) {
    const int coins = Coins(), exp = Exp();
    Win();
    for (int i = 0; i < 1500 && Owed() != ""; ++i)
        Frame();
    EXPECT_EQ(Owed(), "");
    EXPECT_EQ(Coins(), coins + ResultDialog::kBaseReward);
    EXPECT_EQ(Exp(), exp + DataManager::ONE_GAME_EXP);
    Frames(70);

    KillAndRestart();
    EXPECT_EQ(Coins(), coins + ResultDialog::kBaseReward);
    EXPECT_EQ(Exp(), exp + DataManager::ONE_GAME_EXP);
}
