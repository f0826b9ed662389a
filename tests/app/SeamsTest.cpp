// The hook seams of the shipped game: booted as the program boots (art, content, the loading
// scene, scene "game") over the recording bridge, every hook is joined to its real class except
// those waiting for a later owner, and the joined ones reach the native fronts.
#include "ShellTestSupport.h"

#include "app/Boot.h"
#include "app/Seams.h"
#include "native/JavaClasses.h"
#include "native/MvCB.h"
#include "native/SDKAdjust.h"
#include "shop/ShopItemArt.h"
#include "table/GameHintArea.h"

#include <gmock/gmock.h>

#include <set>

using namespace shelltest;

namespace {

class SeamsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        PlayerServiceHooks::Reset();
        ShopItemArt::Reset();
    }
    void TearDown() override {
        engine::Files::SetStreamingAssetsDir("");
        PlayerServiceHooks::Reset();
        ShopItemArt::Reset();
        ShellTest::TearDown();
    }
    // As the program starts: art and content first, then the loading scene until scene "game".
    void BootAsMainDoes() { ASSERT_TRUE(BootAsMain()); }
};

} // namespace

TEST_F(SeamsTest, EveryHookNotWaitingForALaterOwnerIsJoinedAtStartUp) {
    BootAsMainDoes();
    if (HasFatalFailure()) return;
    std::set<std::string> waiting;
    for (const auto& w : Seams::WaitingList())
        waiting.insert(std::string(w.hooks) + "." + w.member);
    std::set<std::string> reported;
    for (const Seams::Seam& s : Seams::Report()) {
        const std::string name = s.hooks + "." + s.member;
        reported.insert(name);
        EXPECT_TRUE(s.filled) << name << " is empty in the shipped game";
        EXPECT_EQ(!s.waitingFor.empty(), waiting.count(name) == 1) << name;
        EXPECT_EQ(s.standIn, !s.waitingFor.empty())
            << name
            << (s.standIn ? " holds a stand-in but is not on the waiting list"
                          : " is filled by its owner now: take it off the waiting list");
    }
    for (const std::string& name : waiting)
        EXPECT_EQ(reported.count(name), 1u) << name << " is on the waiting list but no hook has that name";
}

TEST_F(SeamsTest, EveryHookHasItsOwnerAndNoneLogsAsAStandIn) {
    BootAsMainDoes();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Seams::WaitingList().empty());
    testsupport::LogCapture log;
    auto& player = PlayerServiceHooks::Get();
    EXPECT_GT(player.cityCount(), 0) << "the journey's cities";
    player.setLives(3);
    EXPECT_EQ(player.cloudUserId(), "") << "nobody logged in";
    for (const auto& r : log.Records())
        EXPECT_EQ(r.message.find("is not connected yet"), std::string::npos) << r.message;
}

TEST_F(SeamsTest, TheJoinedHooksReachTheNativeFronts) {
    BootAsMainDoes();
    if (HasFatalFailure()) return;
    DataManager* data = DataManager::S();
    ASSERT_NE(data, nullptr);

    // A level gained is reported to the game plugin.
    bridge->ClearCalls();
    data->AddExp(data->GetNextLevelNeedExp() - data->Exp());
    ASSERT_EQ(bridge->Count(JavaClasses::kNimboGame, "onUserLevel"), 1u);
    EXPECT_EQ(bridge->Last(JavaClasses::kNimboGame, "onUserLevel")->args.at(0).i, data->Level());

    // A frame-rate average below the last report goes to the statistics as user data.
    PlayerStorageMgr::S()->averageFps(20);
    ASSERT_EQ(bridge->Count(JavaClasses::kMorvelSta, "onUserData"), 1u);
    EXPECT_EQ(bridge->Last(JavaClasses::kMorvelSta, "onUserData")->args.at(0).s, "{\"fps\":20}");

    // The more-games entry asks the cross-promotion front, and its ready event reaches the store.
    PlayerStorageMgr::S()->todayWinCount(1);
    bridge->Answer(JavaClasses::kMorvelKit, "hasMore", engine::JavaResult::Boolean(true));
    EXPECT_TRUE(data->CanShowMoreGameIcon(false));
    playertest::BusRecorder bus(Kestrel::eUICommonMessage::UpdateMoreGameIconFinish);
    MvCB::eventReadyMore.Invoke(2, 2);
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::UpdateMoreGameIconFinish), 1);

    // The shop's built-in pictures come from the art registry.
    ASSERT_TRUE(ShopItemArt::Get().defaultCardBack);
    EXPECT_NE(ShopItemArt::Get().defaultCardBack(), nullptr);
    EXPECT_NE(ShopItemArt::Get().defaultBackgroundThumbnail(), nullptr);
    EXPECT_EQ(ShopItemArt::Get().cardFrontResGradeOfUserGrade(2), 2);
}

namespace {
int CountNamed(engine::SceneObject& root, const std::string& name) {
    return static_cast<int>(GameManager::DescendantsNamed(root, name).size());
}
bool PlayedClip(const std::string& part) {
    for (auto& p : engine::Audio::Silent()->played)
        if (p.clip.find(part) != std::string::npos) return true;
    return false;
}
} // namespace

TEST_F(SeamsTest, AHiddenHintTakesItsGreyOverlayAlongAndANewHintShowsOnlyOne) {
    BootAsMainDoes();
    if (HasFatalFailure()) return;
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    engine::SceneObject* canvas = World().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    gm->OnClickHint();
    Frames(2);
    ASSERT_EQ(CountNamed(*canvas, "GrayPanel"), 1) << "the hint dims the table";
    gm->HideHintImmediately(); // as a touch does
    Frame();
    EXPECT_EQ(CountNamed(*canvas, "GrayPanel"), 0);
    gm->OnClickHint();
    Frames(2);
    gm->HideHintImmediately();
    gm->OnClickHint();
    Frames(2);
    EXPECT_EQ(CountNamed(*canvas, "GrayPanel"), 1) << "hints never stack their overlays";
    Frames(400);
    EXPECT_EQ(CountNamed(*canvas, "GrayPanel"), 0);
}

TEST_F(SeamsTest, ARefusedUndoTapsAndFoundationMovesClimbTheirSequence) {
    BootAsMainDoes();
    if (HasFatalFailure()) return;
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->Table().Steps().empty());
    engine::Audio::Silent()->played.clear();
    gm->Undo(); // nothing to undo
    Frames(2);
    EXPECT_TRUE(PlayedClip("Tap")) << "the refusal is heard";
    engine::Audio::Silent()->played.clear();
    for (int i = 0; i < 3; ++i)
        gm->SetNextVoice(false, true); // a card joins a foundation
    Frames(2);
    EXPECT_TRUE(PlayedClip("card_GotoDest_0"));
    EXPECT_TRUE(PlayedClip("card_GotoDest_1"));
    EXPECT_TRUE(PlayedClip("card_GotoDest_2"));
}

TEST_F(SeamsTest, ANewDayClearsTodaysStatisticsAndKeepsTheAllTimeOnes) {
    BootAsMainDoes();
    if (HasFatalFailure()) return;
    for (const char* key : {"SOLITAIRETODAYSTATISTICSDATA_1", "SOLITAIRELASTSTATISTICSDATA_3",
                            "SOLITAIREHISTORYSTATISTICSDATA_1"})
        PlayerPrefsMgr::SetString(key, "0,3,2,900,80,120,400", true);
    wall->Advance(playertest::kDay);
    World().SetApplicationPaused(true); // the day check of a pause
    World().SetApplicationPaused(false);
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("SOLITAIRETODAYSTATISTICSDATA_1"));
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("SOLITAIRELASTSTATISTICSDATA_3"));
    EXPECT_EQ(PlayerPrefsMgr::GetString("SOLITAIREHISTORYSTATISTICSDATA_1"), "0,3,2,900,80,120,400");
}

TEST_F(SeamsTest, TheHintBarPutsItsUnlockButtonOverTheStocksIcon) {
    BootAsMainDoes();
    if (HasFatalFailure()) return;
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    auto* bar = engine::Runtime::Get().FindComponent<GameHintArea>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->m_buttonUnlockPile && gm->m_goUnlimitIcon);
    gm->ExchangePileAndTrans(); // the first draw of a game places it
    Frame();
    engine::Vec3 icon = gm->m_goUnlimitIcon->Position();
    engine::Vec3 button = bar->m_buttonUnlockPile->Owner().Position();
    EXPECT_NEAR(button.x, icon.x, 1e-3f);
    EXPECT_NEAR(button.y, icon.y, 1e-3f);
}
