// The panel and dialog manager: dialog stacking and sorting orders, panel slides with their
// messages and the top bar, the touch-blocker count, the screen-size watch and the restart.
#include "ShellTestSupport.h"

#include "app/BlockPanel.h"
#include "app/FixBanner.h"
#include "app/QoDialog.h"
#include "app/UIDialog.h"
#include "app/UIKit.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/Messages.h"
#include "native/VxNimboMessenger.h"
#include "screens/TopPanel.h"

#include <gmock/gmock.h>

#include <climits>

using namespace shelltest;
using Kestrel::eUICommonMessage;

namespace {

// Stand-in screens for the manager's books: three popup dialogs, a dialog that draws in the
// default layer, two sliding panels and a system panel.
constexpr eUIClassName kA = eUIClassName::DailyTaskDialog;
// The names belong to real screens because the manager looks up templates and open screens by this
// enum. Which name stands for which role matters to these tests alone.
constexpr eUIClassName kB = eUIClassName::NameDialog;
constexpr eUIClassName kC = eUIClassName::RateDialog;
constexpr eUIClassName kD = eUIClassName::GuideDialog;
constexpr eUIClassName kPlain = eUIClassName::WinRecordingDialog;

void RegisterTestScreens() {
    // The canvas starts with order 0, so any order of 1 or more seen in a test was given by the
    // manager.
    for (eUIClassName name : {kA, kB, kC, kD})
        UIMgr::RegisterTemplate(name, [](engine::SceneObject& root) {
            UIKit::StretchRoot(root);
            UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 0);
            root.AddComponent<QoDialog>();
        });
    // Without a canvas of its own this dialog draws in its parent's layer, and the manager has no
    // order to set on it.
    UIMgr::RegisterTemplate(kPlain, [](engine::SceneObject& root) {
        UIKit::StretchRoot(root);
        root.AddComponent<QoDialog>();
    });
    // The three panels are registered alike. What makes PausePanel a system panel is the last
    // argument a test passes when it opens and closes it.
    for (eUIClassName name : {eUIClassName::ShopPanel, eUIClassName::BagPanel, eUIClassName::PausePanel})
        UIMgr::RegisterTemplate(name, [](engine::SceneObject& root) {
            UIKit::StretchRoot(root);
            UIKit::AddImage(&root, "panel");
        });
}

// The result is -1 both for a null dialog and for one without a canvas, so a test that expects -1
// should know that the dialog is open.
int Order(engine::SceneObject* dialog) {
    auto* c = dialog ? dialog->GetComponent<engine::Canvas>() : nullptr;
    return c ? c->sortingOrder() : -1;
}

// The first parameter of the panel and dialog messages is the screen's name. A message with no
// parameters or another type throws here, which fails the test.
eUIClassName NameOf(const Kestrel::ObjectArray& params) {
    return std::any_cast<eUIClassName>(params.at(0));
}

class UIMgrTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterTestScreens();
        BuildInterface();
    }
    TopPanel* Top() { return ui->GetOpenedUIPanelByName(eUIClassName::TopPanel)->GetComponent<TopPanel>(); }
    // The result follows the order of the names passed in, not the stacking order, so a test can
    // read off which dialog has which number.
    std::vector<int> Orders(std::initializer_list<eUIClassName> names) {
        std::vector<int> out;
        for (eUIClassName n : names)
            out.push_back(Order(ui->GetOpenedDialogByName(n)));
        return out;
    }
};

TEST_F(UIMgrTest, PopupDialogsStackInOpeningOrderAndCloseUpTheGaps) {
    ui->OpenUIDialog(kA);
    ui->OpenUIDialog(kB);
    ui->OpenUIDialog(kC);
    EXPECT_THAT(Orders({kA, kB, kC}), testing::ElementsAre(1, 2, 3));

    // Closing the middle dialog moves C from 3 to 2. D then opens at 3; had the gap stayed, a
    // number taken from the count of open dialogs would have collided with C's 3.
    ui->CloseUIDialog(kB);
    EXPECT_THAT(Orders({kA, kC}), testing::ElementsAre(1, 2));
    ui->OpenUIDialog(kD);
    EXPECT_THAT(Orders({kA, kC, kD}), testing::ElementsAre(1, 2, 3));

    // Closing the lowest one moves every dialog above it down: no two share an order.
    ui->CloseUIDialog(kA);
    EXPECT_THAT(Orders({kC, kD}), testing::ElementsAre(1, 2));
    // The dialogs are closed from the top down here, then one is opened again to show that
    // numbering restarts at 1 and does not carry on from the highest order used.
    ui->CloseUIDialog(kD);
    ui->CloseUIDialog(kC);
    EXPECT_EQ(ui->GetOpenedDialogCount(), 0);
    ui->OpenUIDialog(kB);
    EXPECT_EQ(Order(ui->GetOpenedDialogByName(kB)), 1);
}

TEST_F(UIMgrTest, ADialogThatDestroysItselfLeavesNoGapInTheOrders) {
    ui->OpenUIDialog(kA);
    engine::SceneObject* b = ui->OpenUIDialog(kB);
    ui->OpenUIDialog(kC);
    // No CloseUIDialog is called, so the manager still has an entry for B and has to drop it by
    // itself. Opening D next makes C go from 3 to 2 and gives D 3.
    b->GetComponent<UIDialog>()->Dismiss("close"); // gone without the manager
    ui->OpenUIDialog(kD);
    EXPECT_THAT(Orders({kA, kC, kD}), testing::ElementsAre(1, 2, 3));
    // The count must also leave out the dialog that has gone: A, C and D make three.
    EXPECT_EQ(ui->GetOpenedDialogCount(), 3);
}

TEST_F(UIMgrTest, DialogsOutsideThePopupLayerTakeNoOrder) {
    ui->OpenUIDialog(kA);
    ui->OpenUIDialog(kPlain);
    ui->OpenUIDialog(kB);
    // B gets 2 although it is the third dialog opened, because the plain one uses up no number.
    EXPECT_THAT(Orders({kA, kPlain, kB}), testing::ElementsAre(1, -1, 2)) << "-1: no canvas of its own";
    // Closing a dialog that has no order must not move the others down, or B would end up sharing
    // 1 with A.
    ui->CloseUIDialog(kPlain);
    EXPECT_THAT(Orders({kA, kB}), testing::ElementsAre(1, 2));
}

TEST_F(UIMgrTest, OpeningAnOpenDialogHandsBackTheSameOneAndRunsTheCallbackAgain) {
    BusRecorder bus(eUICommonMessage::OpenDialog, eUICommonMessage::CloseDialog);
    int calls = 0;
    engine::SceneObject* seen = nullptr;
    auto cb = [&](engine::SceneObject* o) {
        ++calls;
        seen = o;
    };
    engine::SceneObject* first = ui->OpenUIDialog(kA, cb);
    ui->OpenUIDialog(kB);
    // Asking for A again neither raises it above B nor sends a second message: it keeps order 1.
    // The callback does run again, so a caller may rely on it whether or not the dialog was open
    // already.
    engine::SceneObject* again = ui->OpenUIDialog(kA, cb);
    EXPECT_EQ(first, again);
    EXPECT_EQ(seen, first);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(bus.Count(eUICommonMessage::OpenDialog), 2) << "A and B once each";
    EXPECT_THAT(Orders({kA, kB}), testing::ElementsAre(1, 2));

    ui->CloseUIDialog(kA);
    // The second call finds no entry and must not announce another close.
    ui->CloseUIDialog(kA); // not open any more: nothing
    EXPECT_EQ(bus.Count(eUICommonMessage::CloseDialog), 1);
    EXPECT_EQ(NameOf(bus.Got().back().second), kA);
    // A name without a template gives null, so callers have to check the result.
    EXPECT_EQ(ui->OpenUIDialog(eUIClassName::PauseIOSPanel), nullptr) << "no template";
}

TEST_F(UIMgrTest, APanelSlidesInBehindTheBlockerAndAnnouncesItsArrival) {
    BusRecorder bus(eUICommonMessage::OpenPanel, eUICommonMessage::EnterPanelOver);
    engine::SceneObject* shop = ui->OpenUIPanel(eUIClassName::ShopPanel);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(bus.Count(eUICommonMessage::OpenPanel), 1);
    // Blocker and top bar change during the call itself, before any frame has run, so no touch can
    // land between opening and sliding.
    EXPECT_TRUE(BlockActive());
    EXPECT_FALSE(Top()->IsMainMenuShown());
    Frames(3);
    EXPECT_TRUE(Shows("Shop")) << "the sub-menu is titled with the translation of \"ShopPanel\"";
    // The panel starts to the right of its place, so x is positive until the slide ends at 0.
    EXPECT_GT(shop->LocalPosition().x, 0) << "still sliding in from the right";

    // The three frames above and these eighteen make 21 sixtieths of a second, or 0.35 s. By then
    // the slide is over, its message is out and its block request is released.
    Frames(18, 1.0 / 60); // 0.35 s in all
    EXPECT_EQ(bus.Count(eUICommonMessage::EnterPanelOver), 1);
    EXPECT_EQ(NameOf(bus.Got().back().second), eUIClassName::ShopPanel);
    EXPECT_FLOAT_EQ(shop->LocalPosition().x, 0);
    EXPECT_FALSE(BlockActive());
    EXPECT_EQ(ui->openPanelCount(), 1);
    EXPECT_EQ(ui->GetLastPanelEClassName(), eUIClassName::ShopPanel);
}

TEST_F(UIMgrTest, OnlyTheFirstPanelMovesTheTopBarAndOnlyTheLastOneBringsItBack) {
    ui->OpenUIPanel(eUIClassName::ShopPanel);
    Frames(30);
    ui->OpenUIPanel(eUIClassName::BagPanel);
    Frames(30);
    EXPECT_FALSE(Top()->IsMainMenuShown());
    // The title is set when the first panel opens. Opening a second one must not touch it, since
    // closing the bag later would have to bring "Shop" back.
    EXPECT_TRUE(Shows("Shop")) << "the bag on top leaves the title alone";

    ui->CloseUIPanel(eUIClassName::BagPanel);
    Frames(30);
    EXPECT_FALSE(Top()->IsMainMenuShown());
    ui->CloseUIPanel(eUIClassName::ShopPanel);
    // The main menu returns as soon as the last close begins, not when the slide is finished,
    // hence no frames in between.
    EXPECT_TRUE(Top()->IsMainMenuShown());
    Frames(30);
    EXPECT_FALSE(ui->HaveOpenedUIPanel());
    // BEGIN is the answer when no panel is open, and CloseLastOpenPanel then returns false because
    // there was nothing to close.
    EXPECT_EQ(ui->GetLastPanelEClassName(), eUIClassName::BEGIN);
    EXPECT_FALSE(ui->CloseLastOpenPanel());
}

TEST_F(UIMgrTest, ClosingSlidesOutOnceHoweverOftenItIsAsked) {
    ui->OpenUIPanel(eUIClassName::ShopPanel);
    Frames(30);
    // The recorder starts after the panel has arrived, so it holds messages of the closing alone.
    BusRecorder bus(eUICommonMessage::OnClosePanelStart, eUICommonMessage::ExitPanelOver,
                    eUICommonMessage::ClosePanel);
    ui->CloseUIPanel(eUIClassName::ShopPanel);
    Frames(5);
    EXPECT_TRUE(BlockActive());
    // Both repeated requests arrive in the middle of the slide. Each must see that the panel is
    // already leaving; a second slide would send its messages twice and upset the block count.
    ui->CloseUIPanel(eUIClassName::ShopPanel);
    EXPECT_TRUE(ui->CloseLastOpenPanel()) << "the panel is still booked while it slides out";
    Frames(30);
    EXPECT_EQ(bus.Count(eUICommonMessage::OnClosePanelStart), 1);
    EXPECT_EQ(bus.Count(eUICommonMessage::ExitPanelOver), 1);
    EXPECT_EQ(bus.Count(eUICommonMessage::ClosePanel), 1);
    // The entry goes when the slide ends, which is why CloseLastOpenPanel could still answer true
    // above.
    EXPECT_EQ(ui->GetOpenedUIPanelByName(eUIClassName::ShopPanel), nullptr);
    EXPECT_FALSE(BlockActive());
    EXPECT_EQ(ui->blockTime(), 0);
}

TEST_F(UIMgrTest, AForcedCloseEndsAtOnceAndGivesBackTheSlidesBlock) {
    ui->OpenUIPanel(eUIClassName::ShopPanel);
    // Five frames leave the opening slide unfinished, so its block request is still held when the
    // forced close comes.
    Frames(5); // still sliding in
    BusRecorder bus(eUICommonMessage::OnClosePanelStart, eUICommonMessage::ExitPanelOver,
                    eUICommonMessage::ClosePanel);
    ui->CloseUIPanel(eUIClassName::ShopPanel, true);
    // With no slide to start, the start message is left out, while the two closing messages are
    // sent before the call returns.
    EXPECT_EQ(bus.Count(eUICommonMessage::OnClosePanelStart), 0);
    EXPECT_EQ(bus.Count(eUICommonMessage::ExitPanelOver), 1);
    EXPECT_EQ(bus.Count(eUICommonMessage::ClosePanel), 1);
    EXPECT_EQ(ui->GetOpenedUIPanelByName(eUIClassName::ShopPanel), nullptr);
    // These frames would let an abandoned slide run on. The count must stay at 0: a slide that was
    // still alive would release its block a second time.
    Frames(30);
    EXPECT_FALSE(BlockActive()) << "the block request of the unfinished slide is released too";
    EXPECT_EQ(ui->blockTime(), 0);
}

TEST_F(UIMgrTest, ASystemPanelSendsNoPanelMessagesAndLeavesBlockerAndTopBarAlone) {
    BusRecorder bus(eUICommonMessage::OpenPanel, eUICommonMessage::EnterPanelOver,
                    eUICommonMessage::OnClosePanelStart, eUICommonMessage::ExitPanelOver,
                    eUICommonMessage::ClosePanel);
    ASSERT_NE(ui->OpenUIPanel(eUIClassName::PausePanel, nullptr, true), nullptr);
    EXPECT_FALSE(BlockActive());
    EXPECT_TRUE(Top()->IsMainMenuShown());
    // A system panel is left out of the panel count but still reported as the last panel, so the
    // two answers cannot be derived from each other.
    EXPECT_EQ(ui->openPanelCount(), 0);
    EXPECT_EQ(ui->GetLastPanelEClassName(), eUIClassName::PausePanel);
    Frames(30);
    // The flag has to be given again on closing. The panel is gone without any frame having run,
    // although the close is not forced.
    ui->CloseUIPanel(eUIClassName::PausePanel, false, true);
    EXPECT_EQ(ui->GetOpenedUIPanelByName(eUIClassName::PausePanel), nullptr);
    EXPECT_TRUE(bus.Got().empty());
    EXPECT_EQ(ui->blockTime(), 0);
}

TEST_F(UIMgrTest, TheBlockerCountsRequestsAndNeverGoesBelowZero) {
    testsupport::LogCapture log;
    // Two requests and one release leave the count at 1, so the blocker stays up. This lets
    // overlapping slides and deals block the screen without knowing of each other.
    ui->TriggerBlockPanel(true, nullptr);
    ui->TriggerBlockPanel(true, nullptr);
    ui->TriggerBlockPanel(false, nullptr);
    EXPECT_TRUE(BlockActive());
    ui->TriggerBlockPanel(false, nullptr);
    EXPECT_FALSE(BlockActive());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    // The count stays at 0 and a warning is logged. If it went to -1, the next request would only
    // bring it back to 0 and the screen would stay open to touches.
    ui->TriggerBlockPanel(false, nullptr); // one release too many
    EXPECT_EQ(ui->blockTime(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "block panel released"));
    ui->TriggerBlockPanel(true, nullptr);
    EXPECT_TRUE(BlockActive());
    ui->TriggerBlockPanel(false, nullptr);
    EXPECT_FALSE(BlockActive()) << "the surplus release was not banked";
}

TEST_F(UIMgrTest, TheBlockerSwallowsTouchesAndRunsItsTapCallbackOnce) {
    int taps = 0;
    ui->OpenUIDialog(kPlain, [](engine::SceneObject* o) {
        engine::Button* b = UIKit::AddButton(o, "Probe", "Probe", {0, 0}, {200, 80});
        (void)b;
    });
    // A frame has to pass before the new button has a place on the screen that FindText can
    // report.
    Frame();
    int probe = 0;
    ui->GetOpenedDialogByName(kPlain)->FindChild("Probe")->GetComponent<engine::Button>()->onClick.Add(
        this, [&] { ++probe; });
    ui->TriggerBlockPanel(true, [&] { ++taps; });
    engine::Rect r;
    ASSERT_TRUE(engine::UiTest::FindText("Probe", r));
    engine::UiTest::TapAt(engine::UiTest::Centre(r));
    Frames(3);
    // The second tap is still swallowed, but the callback was used up by the first, so taps stays
    // at 1.
    engine::UiTest::TapAt(engine::UiTest::Centre(r));
    Frames(3);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(probe, 0) << "the button under the blocker hears nothing";
    ui->TriggerBlockPanel(false, nullptr);
    // The same point now reaches the button, which proves that the earlier taps were aimed
    // correctly and were stopped by the blocker.
    engine::UiTest::TapAt(engine::UiTest::Centre(r));
    Frames(3);
    EXPECT_EQ(probe, 1);
}

TEST_F(UIMgrTest, AScreenSizeChangeIsAnnouncedOnceAndTheBannerFitIsRedone) {
    // The answer must be in place before the FixBanner is added, since the bar is moved up by this
    // height in the next frame.
    bridge->Answer(JavaClasses::kXkJni, "getAdHeight", engine::JavaResult::Float(100));
    engine::SceneObject* bar = UIKit::Rect("Bar", ui->GetCanvas(), {0, 0}, {1, 0}, {0, 0}, {0, 120});
    bar->GetComponent<engine::RectTransform>()->pivot({0.5f, 0});
    bar->AddComponent<FixBanner>();
    Frame();
    auto* rt = bar->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 100) << "100 pixels are 100 canvas units on this screen";

    BusRecorder bus(Kestrel::eGameMessage::ScreenSizeChanged);
    // The screen now has 2 pixels to a canvas unit, so the 100-pixel ad takes 50 units.
    engine::Screen::SetSize(1280, 2132);
    // Several frames run after a single change, so a watch that failed to remember the new size
    // would announce it more than once.
    Frames(3);
    EXPECT_EQ(bus.Count(Kestrel::eGameMessage::ScreenSizeChanged), 1);
    // Redone from the recorded layout with the new scale (2 pixels a unit): 50 units up, not 150.
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 50);
}

TEST_F(UIMgrTest, ARestartForgetsEveryScreenOfTheSceneThatGoes) {
    ui->OpenUIDialog(kA);
    ui->OpenUIPanel(eUIClassName::ShopPanel);
    // Together with the shop's unfinished slide this makes two open block requests, and the
    // restart must clear both.
    ui->TriggerBlockPanel(true, nullptr);
    Kestrel::EventSystem::S()->Send(eUICommonMessage::RestartApp);
    // No frame runs between the message and these checks. The manager has to forget its screens
    // while it handles the message, before the scene and the objects in it are destroyed.
    EXPECT_EQ(ui->GetOpenedDialogByName(kA), nullptr);
    EXPECT_EQ(ui->GetOpenedUIPanelByName(eUIClassName::ShopPanel), nullptr);
    EXPECT_EQ(ui->GetOpenedUIPanelByName(eUIClassName::BlockPanel), nullptr);
    EXPECT_EQ(ui->blockTime(), 0);
    EXPECT_EQ(ui->openPanelCount(), 0);
}

TEST_F(UIMgrTest, SharedEffectsSoundsCoinsAndTheGreyBackdrop) {
    auto clip = engine::AudioClip::Silent("Chime", 0.2);
    engine::SilentAudioDevice* device = engine::Audio::Silent();
    ASSERT_NE(device, nullptr);
    const size_t played = device->played.size();
    // The delay is 0.2 s. The first six frames reach 0.12 s and the sound is still waiting; the
    // next six reach 0.24 s and it has played.
    ui->PlaySound(clip, nullptr, 0.5f, 0.2);
    Frames(6, 0.02);
    EXPECT_EQ(device->played.size(), played) << "waits its delay";
    Frames(6, 0.02);
    ASSERT_EQ(device->played.size(), played + 1);
    EXPECT_EQ(device->played.back().clip, "Chime");
    EXPECT_FLOAT_EQ(device->played.back().volume, 0.5f);
    // The setting is stored outside the manager, so it is switched on again below once the silent
    // case has been checked.
    PlayerStorageMgr::S()->isOpenSound(false);
    ui->PlaySound(clip);
    Frames(3);
    EXPECT_EQ(device->played.size(), played + 1) << "sound switched off";
    PlayerStorageMgr::S()->isOpenSound(true);

    // The icons are recognised by their object name among the direct children of the canvas, and
    // their alphas are listed in child order.
    auto icons = [&] {
        std::vector<float> alphas;
        for (engine::SceneObject* o : ui->GetCanvas()->Children())
            if (o->Name() == UIMgr::kCoinFlyIconTemplate)
                alphas.push_back(o->GetComponent<engine::Image>()->alpha());
        return alphas;
    };
    EXPECT_FLOAT_EQ(ui->ShowGetCoinsFlyCoinsIconToTop({0, 0, 0}, {1, 2, 0}, nullptr), 0.25f);
    Frames(15, 0.02);
    // After 15 frames of 0.02 s five icons are in the air, and their alphas fall by 0.1 from one
    // to the next, which shows their staggered flights.
    EXPECT_THAT(icons(), testing::Pointwise(testing::FloatNear(1e-5f),
                                            std::vector<float>{0.9f, 0.8f, 0.7f, 0.6f, 0.5f}));
    Frames(40, 0.02);
    EXPECT_TRUE(icons().empty()) << "each icon removes itself after its flight";

    ui->ShowGrayPanel(0.5f);
    engine::SceneObject* gray = World().Find("GrayPanel");
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->SiblingIndex(), 0) << "drawn behind the other screens";
    // 30 frames of 0.02 s make 0.6 s, longer than the 0.5 s asked for, so the backdrop has removed
    // itself.
    Frames(30, 0.02);
    EXPECT_EQ(World().Find("GrayPanel"), nullptr);
    ui->ShowGrayPanel(5);
    // With 5 s still to run, the backdrop must go at once when hidden, without a frame in between.
    ui->HideGrayPanel();
    EXPECT_EQ(World().Find("GrayPanel"), nullptr);
}

TEST_F(UIMgrTest, TheTokenFlightReportsItsArrivalAndItsEnd) {
    // A real delay cannot be negative, so -1 shows if the arrival callback never ran.
    float arrivedAfter = -1;
    int finished = 0;
    ui->ShowTokensFlyAnimation(
        3, nullptr, {0, 0, 0}, {1, 2, 0}, {40, 40}, [&] { ++finished; }, [&](float s) { arrivedAfter = s; });
    Frames(90);
    EXPECT_EQ(finished, 1);
    // Three tokens leave two gaps of 0.035 s between them, so the reported time is 0.07 s.
    EXPECT_NEAR(arrivedAfter, 0.035f * 2, 1e-5);
    EXPECT_EQ(World().Find(UIMgr::kTokensFlyTemplate), nullptr);
}

TEST_F(UIMgrTest, OfferWallCurrencyIsBoundedAndTheSumSaturates) {
    // The data is set up before the coins are read, so the baseline is the count that the grants
    // are added to.
    DataManager::S()->InitData();
    const int coins = DataManager::S()->CoinNum();
    // An added value of 0 stands for a refused amount, for which the test also expects an error in
    // the log. The totals run on: after the two grants of 250 the count is 500 above the start.
    struct Case {
        int amount; // as the receiver reads "addTapjoyCurrency"
        int added;
    } cases[] = {
        {INT_MAX, 0},
        {INT_MIN, 0},
        {0, 0},
        {-5, 0},
        {UIMgr::kMaxOfferWallCoins + 1, 0},
        {250, 250},
        // Each message is a grant of its own (it names no order): the same amount again adds again.
        {250, 250},
    };
    int expected = coins;
    for (const Case& c : cases) {
        // A new capture for each case keeps the refusal logged for one amount from being counted
        // for the next.
        testsupport::LogCapture log;
        VxNimboMessenger::eventTapjoyAddCurrency.Invoke(c.amount);
        expected += c.added;
        EXPECT_EQ(DataManager::S()->CoinNum(), expected) << c.amount;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "refused"), c.added == 0) << c.amount;
    }
    // At the top of the coin range a grant saturates instead of wrapping round.
    DataManager::S()->AddCoin(INT_MAX, false);
    // The largest allowed amount is accepted here, while one coin more was refused above, so the
    // bound is inclusive. The count is already at INT_MAX, and a plain addition would overflow.
    VxNimboMessenger::eventTapjoyAddCurrency.Invoke(UIMgr::kMaxOfferWallCoins);
    EXPECT_EQ(DataManager::S()->CoinNum(), INT_MAX);
}

TEST_F(UIMgrTest, OfferWallCurrencyIsAddedWhileTheManagerIsActive) {
    DataManager::S()->InitData();
    const int coins = DataManager::S()->CoinNum();
    VxNimboMessenger::eventTapjoyAddCurrency.Invoke(30);
    EXPECT_EQ(DataManager::S()->CoinNum(), coins + 30);
    // With its object inactive the manager must not react to the event, so the count stays at the
    // 30 coins added before.
    ui->Owner().SetActive(false);
    VxNimboMessenger::eventTapjoyAddCurrency.Invoke(30);
    EXPECT_EQ(DataManager::S()->CoinNum(), coins + 30);
    ui->Owner().SetActive(true);
}

} // namespace
