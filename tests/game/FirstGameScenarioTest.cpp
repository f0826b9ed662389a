// The first game of a new player, played through the screen of scene "game": straight into a
// deal, the deal played to the win by injected taps and drags, the win animation, the chain of
// end-of-game screens in its order, Done, and the home screen's pop-up queue.
#include "table/TableDriver.h"

#include "ads/ADMgr.h"
#include "app/Boot.h"
#include "app/DataManager.h"
#include "app/UIDialog.h"
#include "app/UIMgr.h"
#include "engine/RecordingBridge.h"
#include "engine/Time.h"
#include "engine/ui/UiTest.h"
#include "framework/EventSystem.h"
#include "framework/PlayerPrefsMgr.h"
#include "native/JavaClasses.h"
#include "native/TAData.h"
#include "table/BestScoreDialog.h"
#include "table/ResultDialog.h"
#include "table/WinAni3dEvents.h"
#include "table/WinAnimations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tabletest;

namespace {

constexpr double kDay1Noon = 1710072000.0; // 2024-03-10 12:00 UTC

class FirstGameScenario : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        bridge = std::make_shared<engine::RecordingBridge>();
        engine::JavaBridge::Set(bridge);
        // The installed version, as a device reports it.
        bridge->Answer(JavaClasses::kXkJni, "getAppVersion", engine::JavaResult::String("1.0.0"));
        wall = std::make_shared<engine::ManualWallClock>(kDay1Noon, 0);
        engine::Time::SetWallClock(wall);
        PlayerPrefsMgr::SetInt(TAData::kNeedSendKey, 1);
        TAData::eventSent.Add(
            this, [this](const std::string& name, const nlohmann::ordered_json&) { events.push_back(name); });
        Kestrel::EventSystem::S()->RegisterId(
            static_cast<int>(Kestrel::eUICommonMessage::OpenDialog),
            Kestrel::OnEvent(this, 1, [this](int, const Kestrel::ObjectArray& p) {
                if (!p.empty())
                    if (auto* n = std::any_cast<Kestrel::eUIClassName>(&p[0])) opened.push_back(*n);
            }));
        DataManager::SetTableFolder(std::string(SOLITAIRE_SOURCE_DIR_PATH) + "/assets/bundles/pz_datas");
        Boot::RegisterContent();
        World().LoadScene("game");
        Frames(2);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        GameMgr::S()->eventHomeQueueMessage.Set(
            this, [this](const Mv::PQMessage& m) { queued.push_back(m.priority); });
    }
    void TearDown() override {
        TAData::eventSent.Remove(this);
        Kestrel::EventSystem::S()->UnRegisterId(static_cast<int>(Kestrel::eUICommonMessage::OpenDialog),
                                                Kestrel::OnEvent(this, 1, {}));
        engine::JavaBridge::Set(nullptr);
        engine::Time::SetWallClock(nullptr);
        TableTest::TearDown();
    }

    // Plays the known deal to the win through the screen.
    void PlayToTheWin() {
        std::set<uint64_t> seen{gm->Table().Hash()};
        for (int steps = 0; !gm->Table().IsWin() && steps < 400; ++steps) {
            if (gm->Table().CanAutoFinish()) {
                gm->OnAutoFinish();
                for (int i = 0; i < 1200 && !gm->m_bGameOver; ++i)
                    Frame();
                return;
            }
            KlondikeStep s;
            ASSERT_TRUE(ChooseStep(gm->Table(), seen, s));
            PlayThroughScreen(s);
            if (HasFatalFailure()) return;
            seen.insert(gm->Table().Hash());
        }
    }

    template <class C> C* Open(Kestrel::eUIClassName name) {
        engine::SceneObject* o = UIMgr::Current()->GetOpenedDialogByName(name);
        return o ? o->GetComponent<C>() : nullptr;
    }

    std::shared_ptr<engine::RecordingBridge> bridge;
    std::shared_ptr<engine::ManualWallClock> wall;
    std::vector<std::string> events;
    std::vector<Kestrel::eUIClassName> opened;
    std::vector<int> queued;
};

} // namespace

TEST_F(FirstGameScenario, FromTheFirstStartThroughTheWinAndItsScreensToTheHomeQueue) {
    GameMgr* mgr = GameMgr::S();
    DataManager* data = DataManager::S();
    ASSERT_TRUE(UIMgr::Current());

    // A first start without wins goes straight into a deal.
    Frames(90);
    EXPECT_TRUE(mgr->IsInGame());
    EXPECT_EQ(mgr->HomeQueue(), nullptr);
    ASSERT_FALSE(gm->allCards.empty());
    EXPECT_TRUE(engine::UiTest::HasText("Moves:\n0"));
    EXPECT_TRUE(engine::UiTest::HasText("Hint"));
    int coinsBefore = data->CoinNum();
    int expBefore = data->Exp();

    PlayToTheWin();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(gm->Table().IsWin());
    EXPECT_EQ(PlayerStorageMgr::S()->totalWinCount(), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "game_finish"), 1);

    // The win animation plays over the emptied table and ends by itself.
    Frame();
    auto* relay = World().FindComponent<WinAni3dEvents>();
    ASSERT_NE(relay, nullptr) << "a win animation is on screen";
    engine::Handle<WinAni3dEvents> animation(relay);
    EXPECT_TRUE(gm->allCards.empty());
    Frames(150); // 2.5 s: still playing, and nothing of the chain yet
    EXPECT_TRUE(animation);
    EXPECT_TRUE(opened.empty());
    for (int i = 0; i < 200 && animation; ++i)
        Frame();
    EXPECT_FALSE(animation) << "the animation ended and is gone";

    // The first win of the first day skips the new-record display: the experience comes next.
    Frame();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front(), Kestrel::eUIClassName::BestScoreDialog);
    auto* best = Open<BestScoreDialog>(Kestrel::eUIClassName::BestScoreDialog);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->ShowingStatus(), 2) << "the experience display, not the records";
    EXPECT_TRUE(engine::UiTest::HasText("+10"));
    for (int i = 0; i < 240 && !Open<ResultDialog>(Kestrel::eUIClassName::ResultDialog); ++i)
        Frame();
    EXPECT_EQ(data->Exp() - expBefore, 10);

    // The result dialog: its figures and the base reward of 25 coins once Done has scaled in.
    auto* result = Open<ResultDialog>(Kestrel::eUIClassName::ResultDialog);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), Kestrel::eUIClassName::BestScoreDialog), 1);
    int asks = ADMgr::S()->InterstitialAsks(6);
    Frames(90);
    EXPECT_TRUE(engine::UiTest::HasText("+25"));
    EXPECT_EQ(ADMgr::S()->InterstitialAsks(6) - asks, 1) << "the result asks for the interstitial of slot 6";
    EXPECT_TRUE(result->BaseRewardPaid());
    EXPECT_EQ(data->CoinNum() - coinsBefore, 25);
    EXPECT_EQ(result->videoButtonType(), ResultDialog::VideoButtonType::None) << "no video to offer";
    EXPECT_TRUE(mgr->IsInGame()) << "the won deal stays behind the dialogs";

    // Done returns home, whose queue runs the update check, the daily tasks, then the pop-ups.
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonDone"));
    Frames(3);
    EXPECT_EQ(Open<ResultDialog>(Kestrel::eUIClassName::ResultDialog), nullptr);
    EXPECT_EQ(mgr->GameStatus(), eGameStatus::InMenu);
    EXPECT_TRUE(engine::UiTest::HasText("Play"));
    Frames(90);
    EXPECT_EQ(queued, (std::vector<int>{999, 301, 100, 98}));
    EXPECT_EQ(UIDialog::GetPops(), 0);
}

TEST_F(FirstGameScenario, ATapEndsTheWinAnimationAtOnce) {
    Frames(90);
    PlayToTheWin();
    if (HasFatalFailure()) return;
    Frames(10);
    auto* relay = World().FindComponent<WinAni3dEvents>();
    ASSERT_NE(relay, nullptr);
    engine::Handle<WinAni3dEvents> animation(relay);
    engine::SceneObject* block = UIMgr::Current()->GetOpenedUIPanelByName(Kestrel::eUIClassName::BlockPanel);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->ActiveInHierarchy()) << "the table is blocked while the animation plays";
    engine::Input::InjectTap({540, 1170});
    Frames(3);
    EXPECT_FALSE(animation);
    EXPECT_FALSE(opened.empty()) << "the chain started";
}
