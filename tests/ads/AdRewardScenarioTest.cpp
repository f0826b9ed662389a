// The ad-rewarded features in the booted game on the desktop stand-in of the native SDK: the
// watch-video button pays 100 coins once per watched video, the in-game wheel stops on a sector
// after a watched video and pays that sector once, the retain-bonus wheel turns the server's
// sectors (and closes unpaid when they are unusable), claims the reward and pays it when the
// server confirms, never twice and never lost when the game stops with the claim on its way; the
// spin button and the reward box.
#include "AdTestSupport.h"
#include "GameServerStub.h"
#include "ads/ADBreakPanel.h"
#include "ads/ADMgr.h"
#include "ads/ButtonSpin.h"
#include "ads/ButtonWatchVideo.h"
#include "ads/FlipCard.h"
#include "ads/FlyBox.h"
#include "ads/LuckySpinPanel.h"
#include "ads/PopBreakDialog.h"
#include "app/UIMgr.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTest.h"
#include "framework/PlayerPrefsMgr.h"
#include "meta/TasksMgr.h"
#include "native/DesktopOverlay.h"
#include "native/DesktopSdk.h"
#include "native/NativeTestSupport.h"
#include "native/Platform.h"
#include "online/QoIServer.h"
#include "online/QoReward.h"
#include "table/GameManager.h"

#include <chrono>
#include <filesystem>
#include <thread>

using desktop::DesktopSdk;
using Kestrel::eUIClassName;
using onlinetest::GameServerStub;

namespace {

// Fixture for features paid for by an ad. The tests drive the game by frames and read results from
// the coin count, the stored prefs and the dialogs. Time passes only while frames run, at 60
// frames to a game second, so every wait is a frame count.
class AdRewardScenario : public adtest::DesktopAdGame {
protected:
    void SetUp() override {
        DesktopAdGame::SetUp();
        // The reward manager is a singleton that outlives a test, so a reward held by an earlier
        // test would otherwise be offered in this one.
        QoRewardMgr::S()->Reset();
        // A fixed seed makes the sector draws repeat from run to run. The tests still read the
        // drawn index from the wheel instead of expecting a certain one.
        LuckySpinPanel::Random().seed(20261229);
    }
    int Coins() const { return DataManager::S()->CoinNum(); }
    // A new deal, and the deal's animation over (its touch blocker down).
    void StartDeal(GameMgr& mgr) {
        mgr.StartGame(eGameDealType::Play);
        // The deal counts as over when a raycast at one screen point no longer meets the blocker.
        // While the blocker is up it would take the taps that follow.
        Until([] {
            for (engine::SceneObject* o : engine::EventSystem::RaycastAll({320, 300}))
                if (o->Name() == "ButtonClickBlock") return false;
            return true;
        });
        Frames(10);
    }
    // False also when no UIMgr exists yet, so it can be polled while a scene is still loading.
    bool Open(eUIClassName name) const {
        return UIMgr::Current() && UIMgr::Current()->GetOpenedDialogByName(name);
    }
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the loop, so one met by the last frame still counts. It is called at least
    // twice and must have no side effects. The default of 1200 frames is 20 game seconds.
    template <class Done> bool Until(Done done, int frames = 1200) {
        for (int i = 0; i < frames && !done(); ++i)
            Frame();
        return done();
    }
    // Frames with a little real time, for the loopback server's answers.
    template <class Done> bool UntilServer(Done done) {
        // Game frames run without waiting for the clock, while the server answers in real time.
        // The 2 ms sleep per frame gives it at least 6 real seconds (3000 x 2 ms) before the wait
        // gives up. Plain Frames calls hardly let real time pass, which the tests with a delayed
        // answer rely on.
        for (int i = 0; i < 3000 && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Waits for the video, watches it to the end and leaves three frames for the result to reach
    // the game. A failed ASSERT returns only from this helper, so the calling test runs on to its
    // next check.
    void WatchTheVideo() {
        ASSERT_TRUE(Until([this] { return sdk->Ad().showing; })) << engine::UiTest::Dump();
        ASSERT_TRUE(sdk->WatchAd());
        Frames(3);
    }
    // Both the in-game and the retain dialog carry a LuckySpinPanel, so the caller names the
    // dialog. Null when that dialog is not open; the pointer belongs to the dialog and should not
    // be used after it closes.
    LuckySpinPanel* Wheel(eUIClassName name) const {
        UIMgr* ui = UIMgr::Current();
        engine::SceneObject* o = ui ? ui->GetOpenedDialogByName(name) : nullptr;
        return o ? o->GetComponent<LuckySpinPanel>() : nullptr;
    }
    // Null when the button found is not the one at the Home position, so a test fails at its
    // ASSERT instead of working with another screen's button.
    ButtonWatchVideo* HomeWatchVideo() const {
        ButtonWatchVideo* b = engine::Runtime::Get().FindComponent<ButtonWatchVideo>();
        return b && b->position == ButtonWatchVideo::Position::Home ? b : nullptr;
    }
};

TEST_F(AdRewardScenario, TheHomeWatchVideoButtonPaysAHundredCoinsOncePerWatchedVideo) {
    Home(6); // level 7: the watch-video feature is unlocked
    ButtonWatchVideo* button = HomeWatchVideo();
    ASSERT_TRUE(button);
    // The spin button takes the first turn; the watch-video button waits frozen meanwhile.
    ButtonSpin* homeSpin = engine::Runtime::Get().FindComponent<ButtonSpin>();
    ASSERT_TRUE(homeSpin);
    ASSERT_TRUE(Until([&] { return homeSpin->isShown(); }, 400));
    // 150 frames are 2.5 s, longer than the button's 2-second poll. An inactive button after that
    // shows it is held back, not merely that its first poll has not come yet.
    Frames(150);
    EXPECT_FALSE(button->isActive());
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonSpin"));
    Frames(30);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonClose")) << "the wheel is closed without a video";
    // The turn passes to the watch-video button only after the wheel has closed, so the wait for
    // the closed dialog comes before the wait for the video. The home spin button opens the same
    // dialog type as the in-game one.
    ASSERT_TRUE(Until([&] { return !Open(eUIClassName::InGameSpinDialog); }));

    // 400 frames are about 6.7 s, room for three polls.
    ASSERT_TRUE(Until([&] { return button->hasVideo(); }, 400)) << "the 2-second poll finds the video";
    ASSERT_TRUE(button->isActive());
    EXPECT_FALSE(homeSpin->isCanAskAD()) << "the spin button waits while a video is offered";
    const int before = Coins();
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonWatchVideo")) << engine::UiTest::Dump();
    Frames(2);
    ASSERT_TRUE(Open(eUIClassName::WatchVideoDialog));
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonWatch"));
    Frames(2);
    // The dialog closes on the tap, before the video shows. From here on the reward depends on the
    // video result alone.
    EXPECT_FALSE(Open(eUIClassName::WatchVideoDialog)) << "the video is on its way";
    WatchTheVideo();
    EXPECT_TRUE(Until([&] { return Coins() == before + ButtonWatchVideo::kRewardCoins; }));
    EXPECT_TRUE(homeSpin->isCanAskAD()) << "the video closed: the spin button may ask again";

    // The same native result again reaches nobody.
    engine::JavaBridge::Deliver("NimboMessenger", "videoDismiss", "1");
    engine::JavaBridge::Deliver("NimboMessenger", "videoDismiss", "1");
    // Coins can arrive some time after the event that earns them, so a second payment would not
    // show at once. Four seconds of frames give it time to appear before the total is compared.
    Frames(240);
    EXPECT_EQ(Coins(), before + ButtonWatchVideo::kRewardCoins) << "paid once";
}

TEST_F(AdRewardScenario, AVideoClosedEarlyOnlyRestoresTheButton) {
    Home(6);
    ButtonWatchVideo* button = HomeWatchVideo();
    ASSERT_TRUE(button);
    // The spin button is put away, so the watch-video button has the turn.
    if (ButtonSpin* homeSpin = engine::Runtime::Get().FindComponent<ButtonSpin>())
        homeSpin->Owner().SetActive(false);
    button->Active(false);
    ASSERT_TRUE(Until([&] { return button->hasVideo(); }, 400));
    const int before = Coins();
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonWatchVideo"));
    Frames(2);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonWatch"));
    ASSERT_TRUE(Until([this] { return sdk->Ad().showing; }));
    // The stand-in's placeholder says what it is, counts down and can be closed.
    Frames(2);
    auto* overlay = desktop::DesktopOverlay::Find();
    // The overlay is what the player sees, and the sdk state is what the game is told. Both are
    // checked here and again after closing, as one could change without the other.
    ASSERT_TRUE(overlay && overlay->AdShown());
    EXPECT_TRUE(engine::UiTest::HasText("Sandbox rewarded video"));
    EXPECT_TRUE(engine::UiTest::HasText("Reward in 2 s (closing now pays nothing)"))
        << engine::UiTest::Dump();
    // Two frames in, nearly 2 s remain and the text says 2. Sixty frames later just under 1 s
    // remains and it says 1. A countdown that cut off the fraction would show 1 and 0 and fail
    // both checks.
    Frames(60);
    EXPECT_TRUE(engine::UiTest::HasText("Reward in 1 s (closing now pays nothing)"));
    // The same close button ends a video early or after its end. Whether it pays depends on the
    // video having completed, as the next test shows.
    ASSERT_TRUE(engine::UiTest::TapButton(desktop::DesktopOverlay::kCloseAd));
    Frames(30);
    EXPECT_FALSE(sdk->Ad().showing);
    EXPECT_FALSE(overlay->AdShown());
    EXPECT_EQ(Coins(), before) << "closed early, it pays nothing";
}

TEST_F(AdRewardScenario, TheSandboxVideoWatchedToItsEndPays) {
    Home(6);
    ButtonWatchVideo* button = HomeWatchVideo();
    ASSERT_TRUE(button);
    if (ButtonSpin* homeSpin = engine::Runtime::Get().FindComponent<ButtonSpin>())
        homeSpin->Owner().SetActive(false);
    button->Active(false);
    ASSERT_TRUE(Until([&] { return button->hasVideo(); }, 400));
    const int before = Coins();
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonWatchVideo"));
    Frames(2);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonWatch"));
    ASSERT_TRUE(Until([this] { return sdk->Ad().showing; }));
    // While it plays, the game under it hears no tap.
    engine::UiTest::TapButton("ButtonWatchVideo");
    // The result of the tap is ignored on purpose: what matters is that no second watch dialog
    // opens beneath the running video.
    Frames(3);
    EXPECT_FALSE(Open(eUIClassName::WatchVideoDialog));
    // 210 frames are 3.5 s, which leaves 1.5 s to spare for a video of two seconds.
    ASSERT_TRUE(Until([this] { return sdk->Ad().completed; }, 3 * 60 + 30)) << "two seconds of video";
    Frames(2);
    EXPECT_TRUE(engine::UiTest::HasText("Reward earned: close to collect it"));
    // Completion and payment are separate steps. The end of the video only makes the reward due,
    // and the coins follow when the player closes it.
    EXPECT_EQ(Coins(), before) << "paid once the video is closed";
    ASSERT_TRUE(engine::UiTest::TapButton(desktop::DesktopOverlay::kCloseAd));
    EXPECT_TRUE(Until([&] { return Coins() == before + ButtonWatchVideo::kRewardCoins; }));
    EXPECT_FALSE(sdk->Ad().showing);
    EXPECT_FALSE(desktop::DesktopOverlay::Find()->AdShown());
}

TEST_F(AdRewardScenario, TheInGameWheelPaysTheStoppedSectorOnceAfterAWatchedVideo) {
    GameMgr& mgr = Home(3);
    StartDeal(mgr);
    ButtonSpin* spin = ButtonSpin::spinInGame();
    ASSERT_TRUE(spin) << "the in-game spin button is on the game screen";
    // The check further down that the index stays below 4 holds only for row 0 of the amounts, so
    // the claim count has to start from 0 here.
    PlayerPrefsMgr::SetInt(LuckySpinPanel::kClaimCountKey, 0);
    // While this guide is pending the first spin is free and shows no video, so WatchTheVideo
    // would wait in vain. It must be finished before the wheel opens.
    DataManager::S()->FinishForceGuide(ConstData::eForceGuides::InGameSpinFreeAD); // no free spin
    spin->Active(); // as the card table does once the box-to-spin sequence was played
    EXPECT_TRUE(spin->isShown()) << "shown at once, without a query";
    Frames(40);
    ASSERT_TRUE(spin->isShown());
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonSpin"));
    Frames(2);
    LuckySpinPanel* wheel = Wheel(eUIClassName::InGameSpinDialog);
    ASSERT_TRUE(wheel) << "the tap opens the in-game wheel";
    EXPECT_EQ(wheel->luckySpinType, LuckySpinPanel::LuckySpinType::InGameToGetCoins);
    // The wheel starts turning by itself after opening. The tap to stop is made only once it has
    // reached its steady loop.
    ASSERT_TRUE(Until([&] { return wheel->status() == LuckySpinPanel::WheelStatus::LoopRoating; }));
    Frames(40); // the button grows back
    const int before = Coins();
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonMain")) << "Tap to Stop";
    WatchTheVideo();
    ASSERT_TRUE(wheel->isWatchedVideo);
    // The claim is counted when the video has been watched, before the wheel stops and before any
    // coins are paid.
    EXPECT_EQ(PlayerPrefsMgr::GetInt(LuckySpinPanel::kClaimCountKey), 1);
    ASSERT_TRUE(Until([&] { return wheel->status() == LuckySpinPanel::WheelStatus::Stop; }));
    const int index = wheel->bonusIndex();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 4) << "with row 0 the amount 110 never wins";
    // Five sectors of 72 degrees each. For index 3 the wheel should stand at 216 degrees plus full
    // turns: 1656 - 216 = 1440, and the remainder by 360 is 0.
    float rest = std::fmod(wheel->wheelAngle() - index * 72.f, 360.f);
    // fmod keeps the sign of its first argument. An angle of 215.995 for index 3 gives -0.005,
    // which becomes 359.995 and passes as close to a full turn. Hence the two-sided test below.
    if (rest < 0) rest += 360.f;
    EXPECT_TRUE(rest < 0.01f || rest > 359.99f) << "the wheel stands on sector " << index;
    EXPECT_EQ(Coins(), before) << "nothing before Claim";
    Frames(40);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonMain")) << "Claim";
    Frames(2);
    const int won = wheel->bonusNum()[index];
    // The wheel is marked paid two frames after the tap, though the coins arrive only once it has
    // closed. The extra click and the repeated video result below fall into that gap, where a
    // second payment could otherwise start.
    EXPECT_TRUE(wheel->paid());
    wheel->OnClickMainButton(); // a second tap while it closes
    engine::JavaBridge::Deliver("NimboMessenger", "videoDismiss", "1");
    ASSERT_TRUE(Until([&] { return !Open(eUIClassName::InGameSpinDialog); }));
    EXPECT_TRUE(Until([&] { return Coins() == before + won; }, 300))
        << "the coins fly in once the wheel closed";
    Frames(120);
    EXPECT_EQ(Coins(), before + won) << "paid once";
}

TEST_F(AdRewardScenario, ClosingTheInGameWheelWhileItTurnsPaysNothing) {
    GameMgr& mgr = Home(3);
    StartDeal(mgr);
    ButtonSpin* spin = ButtonSpin::spinInGame();
    ASSERT_TRUE(spin);
    DataManager::S()->FinishForceGuide(ConstData::eForceGuides::InGameSpinFreeAD);
    spin->Active();
    Frames(40);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonSpin"));
    Frames(30);
    ASSERT_TRUE(Wheel(eUIClassName::InGameSpinDialog));
    const int before = Coins();
    // The wheel is closed while turning, before any tap to stop, so no video was asked for and no
    // sector was chosen.
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonClose"));
    ASSERT_TRUE(Until([&] { return !Open(eUIClassName::InGameSpinDialog); }));
    EXPECT_EQ(Coins(), before);
}

TEST_F(AdRewardScenario, TheFreeGuidedSpinStopsWithoutAVideoAndMarksTheGuideDone) {
    GameMgr& mgr = Home(3);
    ASSERT_TRUE(DataManager::S()->NeedShowForceGuide(ConstData::eForceGuides::InGameSpinFreeAD));
    StartDeal(mgr);
    ButtonSpin* spin = ButtonSpin::spinInGame();
    ASSERT_TRUE(spin);
    spin->Active();
    Frames(40);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonSpin"));
    Frames(2);
    LuckySpinPanel* wheel = Wheel(eUIClassName::InGameSpinDialog);
    ASSERT_TRUE(wheel);
    // The guide is marked done as soon as the wheel opens, not when the free spin is used.
    EXPECT_FALSE(DataManager::S()->NeedShowForceGuide(ConstData::eForceGuides::InGameSpinFreeAD));
    ASSERT_TRUE(Until([&] { return wheel->status() == LuckySpinPanel::WheelStatus::LoopRoating; }));
    Frames(40);
    // The count is compared with its value before the tap because this test does not reset it. A
    // free spin counts as a claim just like one paid for with a video.
    const int claims = PlayerPrefsMgr::GetInt(LuckySpinPanel::kClaimCountKey);
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonMain"));
    Frames(2);
    EXPECT_FALSE(ADBreakPanel::IsShown()) << "no video";
    // The flag means that the spin is earned, not that a video ran: a free spin sets it as well
    // and then takes the same way to the stop.
    EXPECT_TRUE(wheel->isWatchedVideo);
    EXPECT_EQ(PlayerPrefsMgr::GetInt(LuckySpinPanel::kClaimCountKey), claims + 1);
    EXPECT_TRUE(Until([&] { return wheel->status() == LuckySpinPanel::WheelStatus::Stop; }));
}

TEST_F(AdRewardScenario, TheRewardBoxFliesIntoTheSpinButtonOnceThenTheButtonComesDirectly) {
    GameMgr& mgr = Home(3);
    StartDeal(mgr);
    ASSERT_TRUE(ButtonSpin::spinInGame());
    // Clears the stored mark so that the box sequence counts as not yet shown.
    PlayerPrefsMgr::SetInt(ButtonSpin::kShowedBoxKey, 0);
    UIMgr::Current()->OpenUIDialog(eUIClassName::PopBreakDialog, [](engine::SceneObject* o) {
        o->GetComponent<PopBreakDialog>()->SetPopBoxStartPosition({0, 0, 0}, {0, 0, 0});
    });
    // The mark is set when the dialog opens, before the box has reached the button.
    EXPECT_TRUE(ButtonSpin::IsShowedBoxToSpinAnimation());
    ASSERT_TRUE(Until([&] { return !Open(eUIClassName::PopBreakDialog); }, 400));
    Frames(2);
    EXPECT_TRUE(ButtonSpin::spinInGame()->isShown()) << "the box became the spin button";
}

TEST_F(AdRewardScenario, TheTablesRewardBoxBecomesTheSpinButtonTheFirstTimeThenTheButtonComesDirectly) {
    GameMgr& mgr = Home(3);
    // Both the mark and the guide must be in place before the deal, because the reward box is
    // already on the stock when the deal animation ends.
    PlayerPrefsMgr::SetInt(ButtonSpin::kShowedBoxKey, 0);
    ASSERT_TRUE(DataManager::S()->NeedShowForceGuide(ConstData::eForceGuides::InGameSpinFreeAD));
    StartDeal(mgr);
    GameManager* table = GameManager::Instance();
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->m_goRewardBox && table->m_goRewardBox->ActiveSelf())
        << "the guide is due: the reward box lies on the stock";
    // Drawing from the stock is what triggers the box: the dialog takes over and the box on the
    // table is hidden, so it is not seen twice.
    table->ExchangePileAndTrans(); // the player draws from the stock
    Frames(2);
    EXPECT_TRUE(Open(eUIClassName::PopBreakDialog));
    EXPECT_FALSE(table->m_goRewardBox->ActiveSelf());
    ASSERT_TRUE(Until([&] { return !Open(eUIClassName::PopBreakDialog); }, 400));
    Frames(2);
    ASSERT_TRUE(ButtonSpin::spinInGame());
    EXPECT_TRUE(ButtonSpin::spinInGame()->isShown()) << "the box flew into the spin button";
    EXPECT_TRUE(ButtonSpin::IsShowedBoxToSpinAnimation());
}

TEST_F(AdRewardScenario, TheFlipCardPaysThePickedCardsAmountOnClaimAndCountsTheFlip) {
    Home(3);
    UIFlipCardDialog::Random().seed(5);
    // The callback receives the dialog's object and sets the ad slot on it as part of opening,
    // before the deal animation runs.
    ASSERT_TRUE(UIMgr::Current()->OpenUIDialog(eUIClassName::FlipCardDialog, [](engine::SceneObject* o) {
        o->GetComponent<UIFlipCardDialog>()->interstitialADID = ButtonFlipCard::kHomeSlot;
    }));
    auto* dialog = UIMgr::Current()
                       ->GetOpenedDialogByName(eUIClassName::FlipCardDialog)
                       ->GetComponent<UIFlipCardDialog>();
    EXPECT_EQ(dialog->adRewards(), UIFlipCardDialog::Amounts(0));
    Frames(60 * 6); // the deal ends after 5.4 s
    const int before = Coins();
    const int flips = Storage().todayFlipCardCount();
    ASSERT_TRUE(engine::UiTest::TapButton("Card2")) << engine::UiTest::Dump();
    Frames(2);
    ASSERT_TRUE(dialog->picked());
    // The amounts stay with their cards through the shuffle. Card2 pays the entry at index 2, the
    // third amount, wherever it has moved on the screen.
    EXPECT_EQ(dialog->reward(), UIFlipCardDialog::Amounts(0)[2])
        << "the amount card 2 showed before the shuffle";
    Frames(60);
    EXPECT_EQ(Coins(), before) << "paid on Claim";
    // Any ad that the flip brought up is closed and the break panel hidden, so that Claim is
    // tested with nothing in front of the dialog.
    sdk->CloseAd();
    Frames(30);
    ADBreakPanel::Hide();
    // Two claims in the same frame, called directly instead of tapped, leave no time for the
    // dialog to close in between. The exact totals below show one payment and one counted flip.
    dialog->OnClickClaim();
    dialog->OnClickClaim();
    Frames(10);
    EXPECT_EQ(Coins(), before + UIFlipCardDialog::Amounts(0)[2]);
    EXPECT_EQ(Storage().todayFlipCardCount(), flips + 1);
}

TEST_F(AdRewardScenario, TheFlyBoxGoesOnEverySecondCallAboveItsOpenLevel) {
    Home(3); // level 4, above the open level 1 of slot 31
    UIFlyBox* box = UIFlyBox::Current();
    ASSERT_TRUE(box) << "the fly box sits on the bar, waiting for a caller";
    EXPECT_FALSE(box->isAttemptScheduled());
    box->Active(true);
    EXPECT_FALSE(box->isAttemptScheduled()) << "the first call above the open level does nothing";
    // The box remembers the earlier call, so the same call now schedules an attempt. Only the
    // scheduling is checked, not the flight.
    box->Active(true);
    EXPECT_TRUE(box->isAttemptScheduled());
}

TEST_F(AdRewardScenario, TheFlyBoxDialogPaysTenOrTheVideosMultipleOnce) {
    Home(3);
    auto open = [] {
        engine::SceneObject* o = UIMgr::Current()->OpenUIDialog(eUIClassName::FlyBoxRewardDialog);
        return o ? o->GetComponent<UIFlyBoxRewardDialog>() : nullptr;
    };
    UIFlyBoxRewardDialog* dialog = open();
    ASSERT_TRUE(dialog);
    Frames(2);
    int before = Coins();
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonClose"));
    ASSERT_TRUE(Until([&] { return !Open(eUIClassName::FlyBoxRewardDialog); }));
    EXPECT_TRUE(Until([&] { return Coins() == before + 10; }, 300)) << "closing pays the base";

    dialog = open();
    ASSERT_TRUE(dialog);
    Frames(2);
    // The multiple is read from the newly opened dialog since it can differ each time. With the
    // base of 10 the video pays 100 or 150 coins.
    const int multiple = dialog->usingMultiples();
    EXPECT_TRUE(multiple == 10 || multiple == 15);
    before = Coins();
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonVideo"));
    WatchTheVideo();
    Frames(10);
    // TapButton returns false when the button cannot be tapped. If closing were still possible
    // here, the base amount could be taken as well as the multiple.
    EXPECT_FALSE(engine::UiTest::TapButton("ButtonClose")) << "after the video only Claim is left";
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonClaim"));
    ASSERT_TRUE(Until([&] { return !Open(eUIClassName::FlyBoxRewardDialog); }));
    EXPECT_TRUE(Until([&] { return Coins() == before + 10 * multiple; }, 300));
    Frames(60);
    EXPECT_EQ(Coins(), before + 10 * multiple);
}

// Runs the retain-bonus wheel against a local game server. A launch asks the server for a held
// reward, the wheel turns its sectors, and coins come only after the claim is confirmed.
// Platform::Reset with QoRewardMgr::Reset stands for a restart: state in memory goes, stored prefs
// stay.
class RetainWheelScenario : public AdRewardScenario {
protected:
    void SetUp() override {
        AdRewardScenario::SetUp();
        Platform::Reset();
        // Set once per test. The later Platform::Reset calls do not repeat it, and the game still
        // reaches the server after them.
        sdk->SetRemoteValue(QoIServer::kAddressKey, server.BaseUrl());
        // With a win on record and today's sign-in done, the launch flow gets as far as the retain
        // wheel.
        PlayerStorageMgr::S()->totalWinCount(1);
        TaskDailySign().SetTodayIsSigned(1);
    }
    // Loads the scene and waits for the server's reward to open the wheel. Null when no wheel
    // opened in time, so use it only where one is expected; tests that expect none call
    // LoadGameScene themselves.
    LuckySpinPanel* Launch() {
        LoadGameScene();
        if (!UntilServer([&] { return Open(eUIClassName::RetainLuckySpinDialog); })) return nullptr;
        return Wheel(eUIClassName::RetainLuckySpinDialog);
    }
    // Spin Now, Stop, and the wheel at rest.
    void Spin(LuckySpinPanel& wheel) {
        Frames(30);
        ASSERT_TRUE(engine::UiTest::TapButton("ButtonMain")) << "Spin Now";
        ASSERT_TRUE(Until([&] { return wheel.status() == LuckySpinPanel::WheelStatus::LoopRoating; }));
        Frames(40);
        ASSERT_TRUE(engine::UiTest::TapButton("ButtonMain")) << "Stop";
        ASSERT_TRUE(Until([&] { return wheel.status() == LuckySpinPanel::WheelStatus::Stop; }));
        Frames(40);
    }
    // GoogleTest builds a new fixture for each test, so the request counts start at zero and no
    // answer carries over. Within one test the counts add up across launches.
    onlinetest::GameServerStub server;
};

TEST_F(RetainWheelScenario, TurnsTheServersSectorsClaimsThemAndPaysTheStoppedOneWhenTheServerConfirms) {
    // A row holds the amount second and the weight third. Only the fourth row has a weight among
    // the first five, so index 3 with 40 coins must win. The sixth row's weight of 9 would draw
    // index 5 often if it were not dropped.
    server.Answer(
        "/user/info_data",
        {200,
         R"({"item": 1, "bonus": [[1, 10, 0], [1, 20, 0], [1, 30, 0], [1, 40, 5], [1, 50, 0], [1, 99, 9]]})"});
    // The third value holds the answer back long enough to check the state between the claim and
    // its confirmation.
    server.Answer("/user/get_reward", {200, "{}", 400});
    LuckySpinPanel* wheel = Launch();
    ASSERT_TRUE(wheel) << engine::UiTest::Dump();
    EXPECT_EQ(wheel->bonusNum(), (std::vector<int>{10, 20, 30, 40, 50})) << "the first five rows";
    Spin(*wheel);
    EXPECT_EQ(wheel->bonusIndex(), 3) << "the only sector with a weight";
    const int before = Coins();
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonMain")) << "Claim";
    wheel->OnClickMainButton(); // a second tap claims nothing more
    // The count rises when the request arrives, not when it is answered. The five frames after it
    // take almost no real time, so the claim is still open for the checks below.
    ASSERT_TRUE(UntilServer([&] { return server.Count("/user/get_reward") == 1; }));
    Frames(5);
    EXPECT_TRUE(wheel->claiming());
    EXPECT_EQ(Coins(), before) << "the server first";
    EXPECT_TRUE(PlayerPrefsMgr::HasKey(QoRewardMgr::kClaimKey)) << "the claim on its way is written down";
    EXPECT_TRUE(UntilServer([&] { return Coins() == before + 40; }));
    EXPECT_EQ(server.LastBody("/user/get_reward")["id"], 1);
    // Checked in the same frame in which the coins were seen: payment and removal of the written
    // claim go together, so no later start finds a claim that was already paid.
    EXPECT_FALSE(PlayerPrefsMgr::HasKey(QoRewardMgr::kClaimKey)) << "settled with the payment";
    ASSERT_TRUE(UntilServer([&] { return !Open(eUIClassName::RetainLuckySpinDialog); }));
    EXPECT_EQ(Coins(), before + 40);
    EXPECT_EQ(server.Count("/user/get_reward"), 1u);
    EXPECT_FALSE(PlayerPrefsMgr::HasKey(LuckySpinPanel::kRetainPaidKey)) << "no paid mark";
    EXPECT_FALSE(QoRewardMgr::S()->reward().IsValid());
}

TEST_F(RetainWheelScenario, AnUnusableServerWheelClosesWithoutPayingOrClaiming) {
    // Each reply breaks one condition: too few sectors, weights that add up to zero and leave
    // nothing to draw, an amount beyond what is accepted, and no sector list at all.
    const char* unusable[] = {
        R"({"item": 1, "bonus": [[1, 10, 1], [1, 20, 1], [1, 30, 1], [1, 40, 1]]})", // four sectors
        R"({"item": 1, "bonus": [[1, 10, 0], [1, 20, 0], [1, 30, 0], [1, 40, 0], [1, 50, 0]]})", // no weight
        R"({"item": 1, "bonus": [[1, 10, 1], [1, 20, 1], [1, 30, 1], [1, 40, 1], [1, 50000, 1]]})", // too
                                                                                                    // rich
        R"({"item": 1})",
    };
    server.Answer("/user/get_reward", {200, "{}"});
    for (const char* reply : unusable) {
        SCOPED_TRACE(reply);
        Platform::Reset();
        QoRewardMgr::S()->Reset();
        server.Answer("/user/info_data", {200, reply});
        // The wheel closes so soon that its dialog may never be seen open. The warning proves it
        // was offered; without it, a launch that offered nothing would pass as well.
        testsupport::LogCapture log;
        // Read from the prefs before the scene loads, so that anything paid during the launch
        // itself shows up in the comparison.
        const int before = PlayerPrefsMgr::GetInt("COIN", 0);
        const size_t queries = server.Count("/user/info_data");
        LoadGameScene();
        ASSERT_TRUE(UntilServer([&] { return log.Contains(engine::LogLevel::Warning, "closes unpaid"); }))
            << "the wheel was offered";
        Frames(60);
        // The count runs on through the loop, so only a rise above this round's start shows that
        // this launch asked the server.
        EXPECT_GT(server.Count("/user/info_data"), queries);
        EXPECT_FALSE(Open(eUIClassName::RetainLuckySpinDialog)) << "closed at once";
        // A wheel that closes by itself must still report back to the launch flow, or the player
        // would be stuck before the home screen.
        EXPECT_TRUE(Until([] { return !TasksMgr::S()->AppLaunchIsShowing(); })) << "the launch flow goes on";
        EXPECT_EQ(Coins(), before) << "nothing the server did not offer is paid";
        EXPECT_EQ(server.Count("/user/get_reward"), 0u) << "nor claimed";
        EXPECT_FALSE(PlayerPrefsMgr::HasKey(LuckySpinPanel::kRetainPaidKey));
    }
}

TEST_F(RetainWheelScenario, AClaimTheServerDoesNotConfirmPaysNothingAndTheWheelCanBeClosedForTheNextLaunch) {
    server.Answer(
        "/user/info_data",
        {200, R"({"item": 1, "bonus": [[1, 10, 1], [1, 20, 1], [1, 30, 1], [1, 40, 1], [1, 50, 1]]})"});
    LuckySpinPanel* wheel = Launch();
    ASSERT_TRUE(wheel);
    Spin(*wheel);
    EXPECT_FALSE(engine::UiTest::TapButton("ButtonClose")) << "no way out before a claim was tried";
    const int before = Coins();
    size_t claims = 0;
    // Three ways to fail: an HTTP error, a 200 with an error in its body, and a 200 whose body is
    // no object. Status 200 alone does not confirm a claim; the empty object used elsewhere does.
    for (const GameServerStub::Reply& reply :
         {GameServerStub::Reply{503, ""}, GameServerStub::Reply{200, R"({"err": "busy"})"},
          GameServerStub::Reply{200, "[]"}}) {
        SCOPED_TRACE(reply.body);
        server.Answer("/user/get_reward", reply);
        ASSERT_TRUE(engine::UiTest::TapButton("ButtonMain")) << "Claim";
        ASSERT_TRUE(UntilServer([&] { return server.Count("/user/get_reward") == claims + 1; }));
        ++claims;
        // The end of the claim frees the button again. Tapping earlier would be ignored as a
        // repeated tap and the next round would send no request.
        ASSERT_TRUE(UntilServer([&] { return !wheel->claiming(); }));
        Frames(10);
        EXPECT_EQ(Coins(), before) << "a claim the server did not confirm pays nothing";
        EXPECT_TRUE(Open(eUIClassName::RetainLuckySpinDialog)) << "Claim can be tried again";
    }
    // The player gives up: the wheel closes unpaid, the launch flow goes on, and the reward stays
    // held for the next launch.
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonClose"));
    Frames(10);
    EXPECT_FALSE(Open(eUIClassName::RetainLuckySpinDialog));
    EXPECT_TRUE(Until([] { return !TasksMgr::S()->AppLaunchIsShowing(); })) << "the launch flow finished";
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(QoRewardMgr::S()->reward().IsValid());

    // The next launch offers it again, and a confirmed claim pays once.
    Platform::Reset();
    QoRewardMgr::S()->Reset();
    server.Answer("/user/get_reward", {200, "{}"});
    wheel = Launch();
    ASSERT_TRUE(wheel) << "offered again";
    Spin(*wheel);
    // The new launch spins afresh and may stop on another sector. What counts is the sector of the
    // confirmed claim.
    const int won = wheel->bonusNum()[wheel->bonusIndex()];
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonMain")) << "Claim";
    ASSERT_TRUE(UntilServer([&] { return !Open(eUIClassName::RetainLuckySpinDialog); }));
    // Checked right after closing, without a wait: this wheel pays on the confirmation and then
    // closes, while the in-game wheel closes first and pays afterwards.
    EXPECT_EQ(Coins(), before + won);
    EXPECT_FALSE(PlayerPrefsMgr::HasKey(QoRewardMgr::kClaimKey));
}

// The game stops after the claim left and before its answer came; the next start learns from the
// server's reward whether the claim reached it.
TEST_F(RetainWheelScenario, AStopWhileTheClaimIsOnItsWayNeitherLosesTheRewardNorPaysItTwice) {
    const std::string held =
        R"({"item": 1, "bonus": [[1, 10, 1], [1, 20, 1], [1, 30, 1], [1, 40, 1], [1, 50, 1]]})";
    // The stub receives the claim in both rounds. What differs is its answer after the restart: an
    // empty object means the reward is gone, so the claim was taken; the same reward again means
    // it was not.
    for (bool serverTookIt : {true, false}) {
        SCOPED_TRACE(serverTookIt ? "the server took the claim" : "the claim never reached the server");
        Platform::Reset();
        QoRewardMgr::S()->Reset();
        server.Answer("/user/info_data", {200, held});
        // The delay is longer than in the confirming test, so the answer cannot come before the
        // simulated stop.
        server.Answer("/user/get_reward", {200, "{}", 1500});
        const size_t claims = server.Count("/user/get_reward");
        LuckySpinPanel* wheel = Launch();
        ASSERT_TRUE(wheel);
        Spin(*wheel);
        const int before = Coins();
        const int won = wheel->bonusNum()[wheel->bonusIndex()];
        ASSERT_TRUE(engine::UiTest::TapButton("ButtonMain")) << "Claim";
        ASSERT_TRUE(UntilServer([&] { return server.Count("/user/get_reward") == claims + 1; }));
        Frames(3);
        ASSERT_EQ(Coins(), before) << "not confirmed yet";

        // Killed here, and started again: the requests on their way die with the process.
        QoIServer::current()->StopAllRoutines();
        Platform::Reset();
        QoRewardMgr::S()->Reset();
        server.Answer("/user/get_reward", {200, "{}"});
        server.Answer("/user/info_data", {200, serverTookIt ? "{}" : held});
        if (serverTookIt) {
            // Launch is not used here because it waits for a wheel, and none may open. The payment
            // comes from the written claim, which survives in the prefs.
            LoadGameScene();
            ASSERT_TRUE(UntilServer([&] { return Coins() == before + won; })) << "paid at the next start";
            Frames(60);
            EXPECT_FALSE(Open(eUIClassName::RetainLuckySpinDialog)) << "nothing left to offer";
            EXPECT_EQ(Coins(), before + won) << "once";
        } else {
            wheel = Launch();
            ASSERT_TRUE(wheel) << "the reward is offered again";
            EXPECT_EQ(Coins(), before) << "and nothing was paid for the first claim";
            Spin(*wheel);
            // If the first spin stopped on 20 and this one on 50, the player gets 50 in all, not
            // 70: the unconfirmed claim is dropped once the server offers the reward again.
            const int again = wheel->bonusNum()[wheel->bonusIndex()];
            ASSERT_TRUE(engine::UiTest::TapButton("ButtonMain")) << "Claim";
            ASSERT_TRUE(UntilServer([&] { return !Open(eUIClassName::RetainLuckySpinDialog); }));
            EXPECT_EQ(Coins(), before + again);
        }
        EXPECT_FALSE(PlayerPrefsMgr::HasKey(QoRewardMgr::kClaimKey)) << "settled";
    }
}

TEST_F(RetainWheelScenario, ARewardPaidBeforeItsClaimByAnEarlierVersionIsClaimedAgainAndNotPaid) {
    server.Answer(
        "/user/info_data",
        {200, R"({"item": 1, "bonus": [[1, 10, 1], [1, 20, 1], [1, 30, 1], [1, 40, 1], [1, 50, 1]]})"});
    server.Answer("/user/get_reward", {200, "{}"});
    // The mark spells out the reward answered above: item 1, its five amounts, then its five
    // weights. It tells the game that these coins are already paid and only the claim is still
    // owed.
    PlayerPrefsMgr::SetString(LuckySpinPanel::kRetainPaidKey, "1:10,20,30,40,50,:1,1,1,1,1,", false);
    const int before = PlayerPrefsMgr::GetInt("COIN", 0);
    LoadGameScene();
    ASSERT_TRUE(UntilServer([&] { return server.Count("/user/get_reward") == 1; }))
        << "the claim is sent again";
    // The mark goes once the server has confirmed. Until then it has to stay, or the next launch
    // would offer the wheel and pay a second time.
    ASSERT_TRUE(UntilServer([&] { return !PlayerPrefsMgr::HasKey(LuckySpinPanel::kRetainPaidKey); }));
    Frames(30);
    EXPECT_FALSE(Open(eUIClassName::RetainLuckySpinDialog)) << "no second spin";
    EXPECT_EQ(Coins(), before) << "paid once, by that version";
}

} // namespace
