// The dialog bases and the common dialogs: the open-dialog count, the big-banner pauses, screen
// rectangles, the message box with its callbacks and translations, the tip, the loading indicator,
// the narrator box, the banner fitter and the touch blocker's callback.
#include "ShellTestSupport.h"

#include "app/BlockPanel.h"
#include "app/CommonDialog.h"
#include "app/FixBanner.h"
#include "app/LoadingIndicator.h"
#include "app/QoBbannerDlg.h"
#include "app/QoUI.h"
#include "app/TextDialog.h"
#include "app/TextTip.h"
#include "app/UIKit.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "shop/IAPMgr.h"

#include <gmock/gmock.h>

using namespace shelltest;

namespace {

// Opens dialogs through the interface manager and checks how they count themselves, pause the big
// banner, answer taps and show translated text. Four class names get bare templates before the
// interface is built, so the banner rules can be tested without the real dialogs' content. A
// dialog starts to count with its first frame but stops as soon as it is closed, which is why
// tests run a frame after opening and none after closing. Pauses are compared with the numbers the
// fixture started from. The banner fitter tests build on the same fixture and add a shop and a
// fixed ad height.
constexpr eUIClassName kHost = eUIClassName::ResultDialog;    // shows a big banner
constexpr eUIClassName kTop1 = eUIClassName::DailyTaskDialog; // plain counted dialogs
constexpr eUIClassName kTop2 = eUIClassName::NameDialog;
constexpr eUIClassName kTop3 = eUIClassName::RateDialog;

void RegisterTestDialogs() {
    UIMgr::RegisterTemplate(kHost, [](engine::SceneObject& root) {
        UIKit::StretchRoot(root);
        UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 0);
        // OpenHostWithBanner() looks this child up by name and passes its rectangle to the banner,
        // so the two names have to stay the same.
        UIKit::Centered("AdArea", &root, {0, 0}, {300, 250});
        root.AddComponent<QoBbannerDlg>();
    });
    // These carry the plain dialog base: they count and pause a banner underneath but show none of
    // their own.
    for (eUIClassName name : {kTop1, kTop2, kTop3})
        UIMgr::RegisterTemplate(name, [](engine::SceneObject& root) {
            UIKit::StretchRoot(root);
            UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 0);
            root.AddComponent<QoDialog>();
        });
}

class DialogTest : public ShellTest {
protected:
    // The base fixture comes first because the other two steps build on it, and the templates are
    // registered before any test can open them.
    void SetUp() override {
        ShellTest::SetUp();
        RegisterTestDialogs();
        BuildInterface();
    }
    QoBbannerDlg* OpenHostWithBanner() {
        engine::SceneObject* o = ui->OpenUIDialog(kHost);
        // The host gets its first frame before the banner is shown, so it is already open and is
        // not counted as a dialog lying on its own banner.
        Frame();
        auto* host = o->GetComponent<QoBbannerDlg>();
        host->ShowBbannerAd(o->FindChild("AdArea")->GetComponent<engine::RectTransform>(), 20);
        return host;
    }
    // Only the difference from the fixture's starting number is reported, so pauses held before
    // the test do not matter.
    int BbannerPauses() { return ADMgr::S()->bbannerPausingCount() - bbannerPauses; }
    engine::Text* TextOf(engine::SceneObject* root, const std::string& path) {
        engine::SceneObject* o = root->FindByPath(path);
        return o ? o->GetComponent<engine::Text>() : nullptr;
    }
    // Null once the box is closed; tests use that to tell whether it is still open.
    engine::SceneObject* Common() { return ui->GetOpenedDialogByName(eUIClassName::CommonDialog); }
};

TEST_F(DialogTest, ADialogCountsFromItsFirstFrameUntilItIsDestroyed) {
    CommonDialog::ShowWarning("SystemError", nullptr);
    TextTip::ShowTips("tip", 0, 1);
    EXPECT_EQ(UIDialog::sPops, 0) << "not before its first frame";
    Frame();
    EXPECT_EQ(UIDialog::sPops, 1) << "the tip does not count";
    ui->CloseUIDialog(eUIClassName::CommonDialog);
    // Closing takes effect at once: no frame runs between the call and this check.
    EXPECT_EQ(UIDialog::sPops, 0);

    ui->OpenUIDialog(kTop1);
    // This dialog never had a frame and so was never added. Subtracting it on destruction would
    // leave the count at -1.
    ui->CloseUIDialog(kTop1); // destroyed before it opened
    EXPECT_EQ(UIDialog::sPops, 0);
}

TEST_F(DialogTest, TheBigBannerPausesOnceForTheDialogsOnTopAndResumesWithTheLast) {
    ui->OpenUIDialog(kTop3); // opened before the banner is shown: never counted
    Frame();
    QoBbannerDlg* host = OpenHostWithBanner();
    EXPECT_EQ(ADMgr::S()->currentBBannerSlot(), 20);
    EXPECT_EQ(BbannerPauses(), 0);

    ui->OpenUIDialog(kTop1);
    Frame();
    EXPECT_EQ(BbannerPauses(), 1);
    ui->OpenUIDialog(kTop2);
    Frame();
    EXPECT_EQ(BbannerPauses(), 1) << "one pause however many lie on top";
    // The host counts the dialogs above it, but only the step from 0 to 1 pauses the banner and
    // only the step back to 0 resumes it.
    EXPECT_EQ(host->count, 2);
    // This one was open before the banner, so it is not in the count of 2. If its closing were
    // subtracted, the banner would resume while a dialog still covers it.
    ui->CloseUIDialog(kTop3); // not counted: resumes nothing
    EXPECT_EQ(BbannerPauses(), 1);
    ui->CloseUIDialog(kTop2);
    EXPECT_EQ(BbannerPauses(), 1);
    ui->CloseUIDialog(kTop1);
    EXPECT_EQ(BbannerPauses(), 0);
    EXPECT_EQ(host->count, 0);

    ui->CloseUIDialog(kHost);
    EXPECT_EQ(ADMgr::S()->currentBBannerType(), ADMgr::AdType::None) << "its banner goes with it";
    EXPECT_EQ(ADMgr::S()->bannerPausingCount(), bannerPauses) << "the in-game banner is back";
}

TEST_F(DialogTest, ABannerDialogClosedUnderAnotherDialogGivesItsPauseBack) {
    OpenHostWithBanner();
    EXPECT_EQ(ADMgr::S()->bannerPausingCount() - bannerPauses, 1)
        << "showing a big banner hides the small one";
    ui->OpenUIDialog(kTop1);
    Frame();
    EXPECT_EQ(BbannerPauses(), 1);
    // The host holds the pause, so it has to give it back when it goes, although the dialog on top
    // is still open. Otherwise big banners would stay paused with nobody left to resume them.
    ui->CloseUIDialog(kHost);
    EXPECT_EQ(BbannerPauses(), 0);
    // The host is gone, so this closing must not resume again, which would take the difference to
    // -1.
    ui->CloseUIDialog(kTop1);
    EXPECT_EQ(BbannerPauses(), 0) << "resumed once only";
}

TEST_F(DialogTest, AScreenRectangleHasItsTopEdgeAboveTheBottomOfTheScreen) {
    // The canvas is the screen here: one canvas unit is one pixel.
    engine::SceneObject* r = UIKit::Rect("Area", ui->GetCanvas(), {0, 0}, {0, 0}, {50, 800}, {300, 100});
    auto* rt = r->GetComponent<engine::RectTransform>();
    // With the pivot in the lower left corner, the anchored position 50, 800 is that corner and
    // the expected numbers can be read off directly.
    rt->pivot({0, 0});
    engine::Canvas::ForceUpdateCanvases();
    engine::Rect s = QoUI::ToScreenRect(rt);
    EXPECT_NEAR(s.x, 50, 0.01);
    // The y value is the upper edge measured from the bottom of the screen: 800 + 100 = 900, not
    // 800.
    EXPECT_NEAR(s.y, 900, 0.01);
    EXPECT_NEAR(s.width, 300, 0.01);
    EXPECT_NEAR(s.height, 100, 0.01);
    EXPECT_EQ(QoUI::ToScreenRect(nullptr), engine::Rect{});
}

TEST_F(DialogTest, TheMessageBoxShowsTermsTranslatedAndOtherTextsAsTheyAre) {
    struct Case {
        const char* content;
        const char* shown;
    };
    // The first two are terms with an entry in the table, the third has none and passes through
    // unchanged. The space at the end of the first text belongs to the table's text and is not
    // trimmed.
    for (Case c : {Case{"SystemError", "System error "},
                   Case{"Gold coin is insufficient", "You don't have enough coins."},
                   Case{"A plain sentence.", "A plain sentence."}}) {
        CommonDialog::ShowWarning(c.content, nullptr);
        ASSERT_NE(Common(), nullptr);
        EXPECT_EQ(TextOf(Common(), "Panel/TitleBar/Title")->text(), "Warning");
        EXPECT_EQ(TextOf(Common(), "Panel/Content")->text(), c.shown) << c.content;
        ui->CloseUIDialog(eUIClassName::CommonDialog);
    }
    // Without a title the box shows its default, while an empty content stays empty and does not
    // fall back to anything.
    CommonDialog::Show(std::nullopt, "", std::nullopt, nullptr, false);
    EXPECT_EQ(TextOf(Common(), "Panel/TitleBar/Title")->text(), "Message");
    EXPECT_EQ(TextOf(Common(), "Panel/Content")->text(), "");
    ui->CloseUIDialog(eUIClassName::CommonDialog);

    // Another language shows its own texts; a term its table lacks shows the English text.
    engine::Localization::SetCurrent("German");
    CommonDialog::ShowWarning("SystemError", nullptr);
    EXPECT_EQ(TextOf(Common(), "Panel/TitleBar/Title")->text(), "Achtung");
    EXPECT_EQ(TextOf(Common(), "Panel/Content")->text(), "Systemfehler ");
    ui->CloseUIDialog(eUIClassName::CommonDialog);
    // Replaces the German table by one that lacks SystemError. The fallback works for each term
    // separately, so the title stays German while the content turns English.
    engine::Localization::SetTable("de", {{"Warning", "Achtung"}});
    CommonDialog::ShowWarning("SystemError", nullptr);
    EXPECT_EQ(TextOf(Common(), "Panel/TitleBar/Title")->text(), "Achtung");
    EXPECT_EQ(TextOf(Common(), "Panel/Content")->text(), "System error ");
}

TEST_F(DialogTest, TheDoneButtonTakesTheGivenLabelAndRunsTheCallbackAfterClosing) {
    bool closedFirst = false;
    int done = 0;
    CommonDialog::Show(
        "Title", "Content", "Buy",
        [&] {
            ++done;
            // Records whether the box was already gone when the callback ran. That order lets a
            // callback open another message without it being closed again by the same tap.
            closedFirst = Common() == nullptr;
        },
        false);
    Frame();
    EXPECT_TRUE(Shows("Buy"));
    EXPECT_TRUE(Shows("Title"));
    ASSERT_TRUE(Tap("ButtonDone"));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(closedFirst);

    CommonDialog::Show(
        std::nullopt, "Content", std::nullopt, [&] { ++done; }, false);
    Frame();
    EXPECT_TRUE(Shows("OK")) << "without a label the template's stays";
    ASSERT_TRUE(Tap("ButtonClose"));
    EXPECT_EQ(Common(), nullptr);
    EXPECT_EQ(done, 1) << "the close button never runs the callback";

    // The last argument hides the close button, which leaves the done button as the way out.
    CommonDialog::Show(std::nullopt, "Content", std::nullopt, nullptr, true);
    Frame();
    EXPECT_FALSE(
        ui->GetOpenedDialogByName(eUIClassName::CommonDialog)->FindByPath("Panel/ButtonClose")->ActiveSelf());
}

TEST_F(DialogTest, ASecondMessageReusesTheOpenBoxAndOnlyItsCallbackRuns) {
    int first = 0, second = 0;
    CommonDialog::ShowWarning("first", [&] { ++first; });
    Frame();
    // The open box is filled again instead of a second one being opened. The new callback replaces
    // the old one, so the first message's action never runs, and neither the dialog count nor the
    // banner pause is raised twice.
    CommonDialog::ShowWarning("second", [&] { ++second; });
    Frame();
    EXPECT_EQ(ui->GetOpenedDialogCount(), 1);
    EXPECT_TRUE(Shows("second"));
    EXPECT_EQ(BbannerPauses(), 1) << "the box hides the big banner once";
    ASSERT_TRUE(Tap("ButtonDone"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(BbannerPauses(), 0);
    // No box is left to tap, so the callback cannot run a second time.
    EXPECT_FALSE(Tap("ButtonDone")) << "closed";
    EXPECT_EQ(second, 1);
}

TEST_F(DialogTest, NotEnoughCoinsOpensTheMessageAndFlagsTheFreeCoins) {
    ui->ShowNotEnoughCoin();
    Frame();
    EXPECT_TRUE(Shows("You don't have enough coins."));
    EXPECT_TRUE(DataManager::S()->showFreeCoin());
    EXPECT_TRUE(
        ui->GetOpenedDialogByName(eUIClassName::CommonDialog)->FindByPath("Panel/ButtonClose")->ActiveSelf());
}

TEST_F(DialogTest, ATipFadesInStaysFloatsUpAndGoes) {
    // The arguments are the text, the height at which the tip stands and the seconds it stays.
    TextTip::ShowTips("Nice move", 100, 0.6f);
    engine::SceneObject* tip = ui->GetOpenedDialogByName(eUIClassName::TextTip);
    ASSERT_NE(tip, nullptr);
    auto* rt = tip->GetComponent<engine::RectTransform>();
    auto* text = tip->GetComponent<engine::Text>();
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 100);
    Frames(3, 0.05); // through the 0.1 s fade-in
    EXPECT_FLOAT_EQ(text->color().a, 1);
    // The flag protects a tip during its fade-in and drops afterwards. While it is set, a new tip
    // is refused, as the next test shows.
    EXPECT_FALSE(tip->GetComponent<TextTip>()->m_keepSafe);
    // 0.15 + 0.5 = 0.65 s have passed, and the stay ends at 0.1 + 0.6 = 0.7 s, so the tip has not
    // moved yet.
    Frames(10, 0.05); // 0.5 s of its 0.6 s stay
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 100);
    // At 0.85 s the tip is past its stay, so it has to be both higher and more transparent.
    Frames(4, 0.05); // the hide has begun
    EXPECT_GT(rt->anchoredPosition().y, 100);
    EXPECT_LT(text->color().a, 1);
    Frames(8, 0.05);
    EXPECT_EQ(ui->GetOpenedDialogByName(eUIClassName::TextTip), nullptr);
}

TEST_F(DialogTest, ATipAskedForDuringAFadeInIsDroppedAndLaterOneReplacesIt) {
    TextTip::ShowTips("first", 0, 2);
    engine::SceneObject* first = ui->GetOpenedDialogByName(eUIClassName::TextTip);
    // 0.02 s is well inside the 0.1 s fade-in, so the next tip is dropped and not queued.
    Frame(0.02);
    TextTip::ShowTips("dropped", 0, 2);
    EXPECT_EQ(ui->GetOpenedDialogByName(eUIClassName::TextTip), first);
    EXPECT_EQ(first->GetComponent<engine::Text>()->text(), "first");
    // Another 0.2 s take the first tip past its fade-in. It would stay for 2 s, but from here on a
    // new tip may replace it early.
    Frames(4, 0.05);
    TextTip::ShowTips("second", 0, 2);
    engine::SceneObject* second = ui->GetOpenedDialogByName(eUIClassName::TextTip);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetComponent<engine::Text>()->text(), "second");
}

TEST_F(DialogTest, TheLoadingIndicatorAppearsOnceFlipsItsSuitsAndGoesAtOnce) {
    LoadingIndicator::Show("Loading");
    engine::SceneObject* o = ui->GetOpenedDialogByName(eUIClassName::LoadingIndicator);
    ASSERT_NE(o, nullptr);
    auto* li = o->GetComponent<LoadingIndicator>();
    EXPECT_EQ(li->m_status, LoadingIndicator::Status::Appearing);
    // A second call while the indicator is open only changes its text. It makes no new object and
    // does not start the appearing again.
    LoadingIndicator::Show("Still loading");
    EXPECT_EQ(ui->GetOpenedDialogByName(eUIClassName::LoadingIndicator), o);
    EXPECT_EQ(li->m_textLoading->text(), "Still loading");
    EXPECT_EQ(li->m_status, LoadingIndicator::Status::Appearing);
    Frames(20);
    EXPECT_EQ(li->m_status, LoadingIndicator::Status::Showing);
    EXPECT_NEAR(li->m_maskImage->color().a, 0.8f, 1e-4);
    EXPECT_TRUE(engine::Tweens::IsTweening(LoadingIndicator::LoopId(0)));
    EXPECT_TRUE(engine::Tweens::IsTweening(LoadingIndicator::LoopId(3)));
    Frames(24); // the second suit flips 0.3 s after the first
    EXPECT_LT(li->m_imagesSuit[1]->Owner().LocalScale().x, 1);

    LoadingIndicator::Dismiss();
    EXPECT_EQ(ui->GetOpenedDialogByName(eUIClassName::LoadingIndicator), nullptr);
    // The flip loops are found by id and not through the dialog, so it has to end them itself when
    // it goes; otherwise they would outlive the images they turn.
    EXPECT_FALSE(engine::Tweens::IsTweening(LoadingIndicator::LoopId(0)));
    LoadingIndicator::Dismiss(); // nothing open: nothing happens
}

TEST_F(DialogTest, TheNarratorTypesSkipsToTheEndOnATapAndMovesOnWithTheNext) {
    int next = 0, typed = 0;
    // The first callback runs when the player moves on, the second when the whole text stands
    // there, whether typed out or skipped to.
    TextDialog::ShowText(
        "Move the king", [&] { ++next; }, [&] { ++typed; });
    engine::SceneObject* o = ui->GetOpenedDialogByName(eUIClassName::TextDialog);
    ASSERT_NE(o, nullptr);
    auto* dialog = o->GetComponent<TextDialog>();
    Frames(20); // appeared (0.25 s) and typing
    const std::string partial = dialog->m_text->text();
    // The text has to be partly typed at this point, or the tap below would not show the skip.
    EXPECT_FALSE(partial.empty());
    EXPECT_NE(partial, "Move the king");
    ASSERT_TRUE(Tap("Panel"));
    EXPECT_EQ(dialog->m_text->text(), "Move the king");
    EXPECT_EQ(typed, 1);
    EXPECT_EQ(next, 0);
    // The short lock after a skip keeps a quick double tap from also moving on before the text
    // could be read.
    EXPECT_FALSE(Tap("Panel")) << "not interactable for a moment";
    Frames(8);
    ASSERT_TRUE(Tap("Panel"));
    EXPECT_EQ(next, 1);

    TextDialog::ShowText(
        "Then the queen", [&] { ++next; }, nullptr);
    EXPECT_EQ(ui->GetOpenedDialogByName(eUIClassName::TextDialog), o) << "the open box switches";
    // Enough frames to type the whole text without a tap. The null second callback must be
    // accepted when the typing ends.
    Frames(90);
    EXPECT_EQ(dialog->m_text->text(), "Then the queen");
    TextDialog::Close(true);
    EXPECT_EQ(ui->GetOpenedDialogByName(eUIClassName::TextDialog), nullptr);
    // Closing with nothing open does nothing, so callers need not check first.
    TextDialog::Close(true);
}

TEST_F(DialogTest, TheBlockPanelRunsItsCallbackAtMostOnce) {
    auto* panel = Block()->GetComponent<BlockPanel>();
    int taps = 0;
    panel->SetClickCallBack([&] { ++taps; });
    // The callback is used up by the first click, so a second one before the panel is gone cannot
    // run it again.
    panel->OnClickBlock();
    panel->OnClickBlock();
    EXPECT_EQ(taps, 1);
}

class FixBannerTest : public DialogTest {
protected:
    FixBanner* Make(engine::Vec2 anchorMin, engine::Vec2 anchorMax, FixBanner::BannerPosition pos) {
        engine::SceneObject* o = UIKit::Rect("Fitted", ui->GetCanvas(), anchorMin, anchorMax, {0, 0}, {0, 0});
        auto* fix = o->AddComponent<FixBanner>();
        // Set between adding the component and the frame, so that the fitter already knows its
        // side when the frame runs. The rectangle has zero offsets, so what a test reads
        // afterwards is the shift alone.
        fix->bannerPosition = pos;
        Frame();
        return fix;
    }
    engine::RectTransform* Rect(FixBanner* f) { return f->Owner().GetComponent<engine::RectTransform>(); }
    // Raises the purchase event directly, so the fitter can be tested without a real purchase.
    void Buy(const IAPData& product) { iap->eventPurchaseSuccessed.Invoke(product); }
    void SetUp() override {
        DialogTest::SetUp();
        iap = engine::SceneObject::Create("IAP")->AddComponent<IAPMgr>();
        // The fitter asks the native side for the ad's height. The canvas is the screen here, so
        // the answer of 150 shows up unchanged in the offsets.
        bridge->Answer(JavaClasses::kXkJni, "getAdHeight", engine::JavaResult::Float(150));
    }
    IAPMgr* iap = nullptr;
};

TEST_F(FixBannerTest, AStretchedBottomPanelMakesRoomUntilNoAdsIsBought) {
    // Anchors from 0 to 1 make a stretched panel, which gives way by moving one edge and keeps the
    // opposite one.
    FixBanner* f = Make({0, 0}, {1, 1}, FixBanner::BannerPosition::Bottom);
    EXPECT_FLOAT_EQ(Rect(f)->offsetMin().y, 150);
    EXPECT_EQ(f->m_fixedType, FixBanner::FixedType::OffsetMin);
    Buy(IAPDataNormal{});
    EXPECT_FLOAT_EQ(Rect(f)->offsetMin().y, 150) << "coins change nothing";
    // The event reaches a fitter that is already on screen, and it takes back its own shift
    // without being built again.
    Buy(IAPNoADBundle{});
    EXPECT_FLOAT_EQ(Rect(f)->offsetMin().y, 0);

    FixBanner* top = Make({0, 0}, {1, 1}, FixBanner::BannerPosition::Top);
    // A top banner pushes the upper edge down, so the offset is negative. This panel is made after
    // the purchase event, but the test never sets isIAPNoAD to true, so it still makes room.
    EXPECT_FLOAT_EQ(Rect(top)->offsetMax().y, -150);
    FixBanner* free = Make({0.5f, 0}, {0.5f, 0}, FixBanner::BannerPosition::Top);
    EXPECT_EQ(free->m_fixedType, FixBanner::FixedType::None);
    EXPECT_FLOAT_EQ(Rect(free)->anchoredPosition().y, 0) << "a free rectangle at the top never moves";
    // With both anchors on one point there is no edge to move, so the whole rectangle is raised by
    // the banner's height.
    FixBanner* raised = Make({0.5f, 0}, {0.5f, 0}, FixBanner::BannerPosition::Bottom);
    EXPECT_FLOAT_EQ(Rect(raised)->anchoredPosition().y, 150);
}

TEST_F(FixBannerTest, WithNoAdsOwnedNothingMoves) {
    // Answered before the fitter is made, since ownership is looked up when it fits itself. No
    // purchase event is involved here.
    bridge->Answer(JavaClasses::kNimboIap, "isIAPNoAD", engine::JavaResult::Boolean(true));
    FixBanner* f = Make({0, 0}, {1, 1}, FixBanner::BannerPosition::Bottom);
    EXPECT_FLOAT_EQ(Rect(f)->offsetMin().y, 0);
    EXPECT_EQ(f->m_fixedType, FixBanner::FixedType::None);
}

} // namespace
