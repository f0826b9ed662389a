// The stops of the screen tour: each screen the game registers, opened through the call the game
// itself makes, with the content it shows in play.
#include "app/ScreenTour.h"

#include "ads/ADBreakPanel.h"
#include "ads/LuckySpinWheel.h"
#include "app/CommonDialog.h"
#include "app/DataManager.h"
#include "app/ItemData.h"
#include "app/LoadingIndicator.h"
#include "app/PlayerStorageMgr.h"
#include "app/TextDialog.h"
#include "app/TextTip.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/Widgets.h"
#include "framework/Timer.h"
#include "meta/CityPreview.h"
#include "meta/DailySignDialog.h"
#include "meta/DailyTaskDialog.h"
#include "meta/GiftUpgradeDialog.h"
#include "meta/LevelUpRewardDialogs.h"
#include "meta/NewCityDialog.h"
#include "meta/NewUpdateDialog.h"
#include "meta/StarBoxDialogs.h"
#include "meta/TaskCityMgr.h"
#include "meta/TaskDailySign.h"
#include "meta/TaskLevelUpReward.h"
#include "meta/TaskStarBox.h"
#include "meta/TasksMgr.h"
#include "meta/UpdateBonusDialog.h"
#include "native/DesktopSdk.h"
#include "online/AccountIsDeleteDialog.h"
#include "online/AccountSelectData.h"
#include "online/CancelDeleteAccountDialog.h"
#include "online/DeleteAccountDialog.h"
#include "online/DeviceRecoverSelectDialog.h"
#include "online/FBRecoverConfirmDialog.h"
#include "online/FBRecoverSelectDialog.h"
#include "online/QoReward.h"
#include "screens/CrossPromotionDialog.h"
#include "screens/LanguagesDialog.h"
#include "screens/PausePanel.h"
#include "shop/BagPanel.h"
#include "shop/ShopPanel.h"
#include "shop/UseToolDialog.h"
#include "table/GameData.h"
#include "table/GameMgr.h"
#include "table/GameUi.h"
#include "table/ResultDialog.h"
#include "table/TutorialDoneDialog.h"

namespace ScreenTour {

namespace {

using N = Kestrel::eUIClassName;

UIMgr* Ui() {
    return UIMgr::Current();
}

// Dialogs are tried before panels, so one lookup by name serves both kinds of stop. Null when the
// screen isn't open.
engine::SceneObject* OpenedScreen(N name) {
    UIMgr* ui = Ui();
    if (!ui) return nullptr;
    if (engine::SceneObject* o = ui->GetOpenedDialogByName(name)) return o;
    return ui->GetOpenedUIPanelByName(name);
}

// Returns a function rather than the objects, since no screen is open while the list of stops is
// built; the lookup happens at the visit. Screens that didn't open are left out, and if none did,
// RootsOf falls back to the canvas.
std::function<std::vector<engine::SceneObject*>()> RootsAre(std::vector<N> names) {
    return [names] {
        std::vector<engine::SceneObject*> roots;
        for (N n : names)
            if (engine::SceneObject* o = OpenedScreen(n)) roots.push_back(o);
        return roots;
    };
}

// A dialog opened by name, as the bars and the settings open theirs.
Stop Dialog(N name, std::function<void(engine::SceneObject*)> fill = nullptr) {
    // The open function keeps its own copies of name and fill, because it runs long after this
    // call has returned. It asks for the interface manager only then, and opens nothing if there
    // is none.
    Stop s;
    s.name = Kestrel::UIClassNameOf(name);
    s.shows = {name};
    s.open = [name, fill] {
        if (UIMgr* ui = Ui()) ui->OpenUIDialog(name, fill);
    };
    s.roots = RootsAre({name});
    return s;
}

// A panel slid in by name.
Stop Panel(N name, std::function<void(engine::SceneObject*)> fill = nullptr) {
    // Differs from Dialog in going through OpenUIPanel; RootsAre finds either kind.
    Stop s;
    s.name = Kestrel::UIClassNameOf(name);
    s.shows = {name};
    s.open = [name, fill] {
        if (UIMgr* ui = Ui()) ui->OpenUIPanel(name, fill);
    };
    s.roots = RootsAre({name});
    return s;
}

// A stop opened by a call of the game.
Stop Called(N name, std::function<void()> open, const std::string& variant = "") {
    Stop s;
    // The variant keeps names apart when one screen has several stops: "Day4" makes the name end
    // in "-Day4". The name is also what the tour's filter compares, so renaming a variant changes
    // which stops a filter picks.
    s.name = Kestrel::UIClassNameOf(name) + (variant.empty() ? "" : "-" + variant);
    s.shows = {name};
    s.open = std::move(open);
    s.roots = RootsAre({name});
    return s;
}

// Gives a stop access to a screen it has just opened. Null both when the screen isn't open and
// when it lacks such a component, so callers test once.
template <class T> T* Component(N name) {
    engine::SceneObject* o = OpenedScreen(name);
    return o ? o->GetComponent<T>() : nullptr;
}

// Only describes the stops; the code inside the lambdas runs when the tour reaches them. Order
// matters: the deal started near the end stays running for the stops after it, so screens meant to
// be seen from the home screen come before it.
std::vector<Stop> BuildStops() {
    std::vector<Stop> stops;

    // ---- the home screen: the bars, the table's home picture and the star box
    {
        // Has neither open nor roots: the tour just waits for the settling time and shows the
        // whole canvas.
        Stop home;
        home.name = "Home";
        home.shows = {N::TopPanel, N::BottomPanel, N::BlockPanel};
        stops.push_back(home);
    }

    // ---- the shell's dialogs
    stops.push_back(Called(N::CommonDialog, [] {
        CommonDialog::ShowWarning(CommonDialog::TranslateOrSelf("NetworkError"), nullptr);
    }));
    stops.push_back(
        Called(N::TextDialog, [] { TextDialog::ShowText(UIKit::Tr("GuideDrag"), nullptr, nullptr); }));
    stops.push_back(Called(N::TextTip, [] {
        // the tip of a level reward not reached yet, as the level bar shows it
        std::string tip = UIKit::Tr("UnlockLevelLimit");
        // Replaces the three characters of the placeholder with a sample level. A translation
        // without "{0}" is shown as it is.
        if (size_t at = tip.find("{0}"); at != std::string::npos) tip.replace(at, 3, "5");
        TextTip::ShowTips(tip, 0, 30);
    }));
    stops.push_back(Called(N::LoadingIndicator, [] { LoadingIndicator::Show(UIKit::Tr("Loading")); }));

    // ---- the retention screens
    stops.push_back(Called(
        N::DailySignDialog, [] { DailySignDialog::Show(4, nullptr); }, "Day4"));
    stops.push_back(Dialog(N::DailySignDialogL));
    stops.push_back(Dialog(N::DailyResignDialog));
    stops.push_back(Called(N::DailyTaskDialog, [] { DailyTaskDialog::Show(false, 0, nullptr); }));
    stops.push_back(Dialog(N::DailyTaskRewardDialog));
    stops.push_back(Panel(N::DailyChallengePanel));
    stops.push_back(Called(N::DailyChallengeDateDialog, [] {
        // the banner of a challenge deal of a day
        if (DataManager* data = DataManager::S(); data && data->challengeDateStr().empty())
            data->challengeDateStr("2026-12-30");
        // The date is filled in above only when there is none, so a day already chosen is kept. It
        // must be there before the dialog opens, as nothing is passed to the dialog itself.
        if (UIMgr* ui = Ui()) ui->OpenUIDialog(N::DailyChallengeDateDialog);
    }));
    stops.push_back(Dialog(N::DailyChallengeSuccessDialog));
    stops.push_back(Dialog(N::MedalRoomDailog));
    stops.push_back(Panel(N::TrophyPanel));
    stops.push_back(Dialog(N::DailyStatisticsDialog));
    stops.push_back(Dialog(N::SolitaireDailyStatisticsDialog));
    stops.push_back(Called(N::NewUpdateDialog, [] { NewUpdateDialog::Show(false, 200, nullptr); }));
    stops.push_back(Called(N::UpdateBonusDialog, [] { UpdateBonusDialog::Show(200, nullptr); }));
    stops.push_back(Called(N::GiftUpgradeDialog, [] { GiftUpgradeDialog::Show(nullptr); }));
    for (int chests : {1, 2}) {
        // The server's reward of one or two chests of coins.
        Stop chest = Called(
            N::RetainChestDialog,
            [chests] {
                // Types, amounts and weights are parallel lists, so each round adds one entry to
                // all three. For two chests the amounts are 100 and 200 coins with equal weights.
                QoReward reward;
                reward.rewardId = static_cast<int>(chests == 1 ? QoReward::RewardType::OneChest
                                                               : QoReward::RewardType::DoubleChest);
                for (int i = 0; i < chests; ++i) {
                    reward.rewardDetailTypes.push_back(static_cast<int>(QoReward::RewardDetailType::Coin));
                    reward.rewardDetailNums.push_back(100 * (i + 1));
                    reward.rewardDetailWeights.push_back(1);
                }
                // The reward reaches the dialog through the manager, not as an argument, so it has
                // to be held before the dialog is opened.
                if (QoRewardMgr* mgr = QoRewardMgr::Instance()) mgr->Hold(reward);
                if (UIMgr* ui = Ui()) ui->OpenUIDialog(N::RetainChestDialog);
            },
            chests == 1 ? "OneChest" : "TwoChests");
        // Drops the held reward, so that it doesn't carry over into later stops such as the wheel.
        chest.close = [] {
            if (QoRewardMgr* mgr = QoRewardMgr::Instance()) mgr->Reset();
        };
        stops.push_back(chest);
    }
    {
        // The server's wheel of a returning player.
        Stop wheel = Called(N::RetainLuckySpinDialog, [] {
            QoReward reward;
            reward.rewardId = static_cast<int>(QoReward::RewardType::LuckyWheel);
            // One entry for each sector of the wheel, with a different amount on each so they can
            // be told apart: 50, 100, 150 and so on.
            for (int i = 0; i < LuckySpinWheel::kSectors; ++i) {
                reward.rewardDetailTypes.push_back(static_cast<int>(QoReward::RewardDetailType::Coin));
                reward.rewardDetailNums.push_back(50 * (i + 1));
                reward.rewardDetailWeights.push_back(1);
            }
            if (QoRewardMgr* mgr = QoRewardMgr::Instance()) mgr->Hold(reward);
            if (UIMgr* ui = Ui()) ui->OpenUIDialog(N::RetainLuckySpinDialog);
        });
        // Same reason as for the chests: the sample reward must not outlast its stop.
        wheel.close = [] {
            if (QoRewardMgr* mgr = QoRewardMgr::Instance()) mgr->Reset();
        };
        stops.push_back(wheel);
    }
    stops.push_back(Called(N::StarFlyToBoxDialog, [] { StarFlyToBoxDialog::Show(nullptr); }));
    stops.push_back(Called(N::StarBoxRewardDialog, [] {
        TaskStarBox* task = TaskStarBox::S();
        auto info = task ? task->GetDisplayedRewardInfo() : nullptr;
        // Without a task or a reward to display nothing opens, and the visitor is given the canvas
        // instead.
        if (info) StarBoxRewardDialog::Show(*info, nullptr);
    }));
    stops.push_back(Dialog(N::StarBoxClaimingDialog));
    stops.push_back(Called(N::LevelUpRewardDialog, [] {
        TaskLevelUpReward* task = TaskLevelUpReward::S();
        auto rows =
            task ? task->GetDisplayedRewardInfo() : std::vector<TaskLevelUpReward::LevelUpRewardInfo>{};
        // Shows the first of the displayed rows; an empty list, which is also what a missing task
        // gives, opens nothing.
        if (!rows.empty()) LevelUpRewardDialog::Show(rows.front(), nullptr);
    }));
    stops.push_back(Dialog(N::LevelUpClaimingDialog));
    stops.push_back(Dialog(N::LevelUpDialog));
    stops.push_back(Panel(N::CityPreviewPanel));
    stops.push_back(
        Called(N::CityAnimationPreviewDialog, [] { CityAnimationPreviewDialog::Show(0, nullptr); }));
    stops.push_back(Called(N::NewCityDialog, [] {
        TaskCityMgr* cities = TaskCityMgr::S();
        if (cities && !cities->GetAllCityInfos().empty())
            NewCityDialog::Show(cities->GetAllCityInfos()[1], nullptr);
    }));
    stops.push_back(Dialog(N::TestDialog));

    // ---- the main screens
    stops.push_back(Panel(N::SettingPanel));
    stops.push_back(Dialog(N::NameDialog));
    stops.push_back(Dialog(N::RateDialog));
    stops.push_back(Called(N::LanguagesDialog, [] { LanguagesDialog::Show(nullptr, nullptr); }));
    stops.push_back(Dialog(N::CommitOptionDialog));
    stops.push_back(Panel(N::MoreGamePanel));
    stops.push_back(Called(N::CrossPromotionDialog, [] { CrossPromotionDialog::Show(nullptr, nullptr); }));
    stops.push_back(Dialog(N::FBMessengerInviteDialog));
    stops.push_back(Dialog(N::GuideDialog));
    stops.push_back(Dialog(N::GameRuleDialog));
    stops.push_back(Dialog(N::ScoreRuleDialog));
    {
        // The panel has a close of its own in addition to CloseAll, which runs first.
        Stop pause = Called(N::PausePanel, [] { PausePanel::Show(PausePanel::PanelType::Pause); });
        pause.close = [] { PausePanel::ForceClose(); }; // gives the game its time back
        stops.push_back(pause);
        // Makes two stops from one panel, so each needs its variant name. The lambda copies
        // watched, since the loop variable is gone when the tour runs it.
        for (bool watched : {true, false}) {
            // The outcome of its coin video: the coins paid, or no video there.
            Stop result = Called(
                N::PausePanel,
                [watched] {
                    PausePanel::Show(PausePanel::PanelType::Pause);
                    // The panel is looked up right after Show; if it isn't there, the result step
                    // is skipped and the stop still goes on.
                    if (auto* panel = Component<PausePanel>(N::PausePanel)) panel->ShowResult(watched);
                },
                watched ? "VideoPaid" : "NoVideo");
            result.close = [] { PausePanel::ForceClose(); };
            stops.push_back(result);
        }
    }

    // ---- the shop
    for (int page = 0; page < 4; ++page)
        stops.push_back(Called(
            N::ShopPanel,
            [page] {
                // The page is chosen in the fill callback, which receives the panel's object, so
                // no second lookup is needed. Four stops, "Page0" to "Page3", result from the
                // loop, each with its own copy of page.
                if (UIMgr* ui = Ui())
                    ui->OpenUIPanel(N::ShopPanel, [page](engine::SceneObject* o) {
                        if (auto* shop = o ? o->GetComponent<ShopPanel>() : nullptr)
                            shop->SetDefaultSelectedPage(page);
                    });
            },
            "Page" + std::to_string(page)));
    for (int page = 0; page < 4; ++page)
        stops.push_back(Called(
            N::BagPanel,
            [page] {
                // Works as for the shop, with the bag's own component and the same four page
                // numbers.
                if (UIMgr* ui = Ui())
                    ui->OpenUIPanel(N::BagPanel, [page](engine::SceneObject* o) {
                        if (auto* bag = o ? o->GetComponent<BagPanel>() : nullptr)
                            bag->SetDefaultSelectedPage(page);
                    });
            },
            "Page" + std::to_string(page)));
    stops.push_back(Dialog(N::CoinShopDialog));
    stops.push_back(Dialog(N::FreeCoinsDialog));
    stops.push_back(Dialog(N::IAPMegaBundleDialog));
    stops.push_back(Dialog(N::CardFaceNewCardCommingDialog));

    // ---- the ad features
    stops.push_back(Dialog(N::LuckySpinPanel));
    stops.push_back(Dialog(N::InGameSpinDialog));
    stops.push_back(Dialog(N::WatchVideoDialog));
    stops.push_back(Dialog(N::FlyBoxRewardDialog));
    stops.push_back(Dialog(N::FlipCardDialog));
    stops.push_back(Dialog(N::AdBreakDialog));
    stops.push_back(Dialog(N::PopBreakDialog));
    stops.push_back(Called(N::ADBreakPanel, [] { ADBreakPanel::Show(2, nullptr); }));

    // ---- the accounts and the cloud backup
    stops.push_back(Called(N::AccountSelectData, [] { AccountSelectData::Show({12, 3400}, nullptr); }));
    stops.push_back(Called(N::DeviceRecoverSelectDialog, [] {
        DeviceRecoverSelectDialog::Show({12, 3400}, {3, 250}, nullptr, "device");
    }));
    stops.push_back(Called(N::DeviceRecoverConfirmDialog, [] {
        DeviceRecoverConfirmDialog::Show({12, 3400}, nullptr);
    }));
    stops.push_back(Called(N::FBRecoverSelectDialog, [] { FBRecoverSelectDialog::Show(); }));
    stops.push_back(Called(N::FBRecoverConfirmDialog, [] { FBRecoverConfirmDialog::Show(true, nullptr); }));
    stops.push_back(Called(N::DeleteAccountDialog, [] { DeleteAccountDialog::Show(nullptr); }));
    stops.push_back(
        Called(N::CancelDeleteAccountDialog, [] { CancelDeleteAccountDialog::Show(nullptr, false); }));
    stops.push_back(Called(N::AccountIsDeleteDialog, [] { AccountIsDeleteDialog::Show(nullptr); }));

    // ---- a deal: the table with its bars, and the screens of a deal (last: the tour ends here)
    {
        // Without roots the visitor sees the whole canvas, table and bars included. There is no
        // close either: the deal is left running on purpose, because the stops that follow open
        // their screens over it. CloseAll keeps GameHintPanel open for the same reason.
        Stop deal;
        deal.name = "InGame";
        deal.shows = {N::GameHintPanel};
        deal.open = [] {
            // Starts a deal only when none is running, so a deal already in progress isn't
            // replaced.
            if (GameMgr* mgr = GameMgr::S(); mgr && !mgr->IsInGame())
                mgr->StartGame(eGameDealType::Play, 0, 0, -1);
        };
        deal.settleSeconds = 3; // the cards are dealt and the bars come in
        stops.push_back(deal);
    }
    // The dialogs from here on belong to a deal. A filter that leaves out the InGame stop also
    // leaves out the start of the deal they are shown over.
    stops.push_back(Dialog(N::BackDialog));
    stops.push_back(Dialog(N::InGameSettingDialog));
    stops.push_back(Dialog(N::InGameBagDialog));
    stops.push_back(Called(
        N::UseToolDialog, [] { UseToolDialog::Open(ConstData::eItemID::Magic, false); }, "Magic"));
    stops.push_back(Called(
        N::UseToolDialog, [] { UseToolDialog::Open(ConstData::eItemID::Shuffle, false); }, "Shuffle"));
    stops.push_back(Called(
        N::UseToolDialog, [] { UseToolDialog::Open(ConstData::eItemID::Unlock, false); }, "Unlock"));
    // These come after the plain tool stops because the counts they change are not put back: run
    // earlier, they would take away the free uses that the plain stops show.
    for (ConstData::eItemID tool : {ConstData::eItemID::Magic, ConstData::eItemID::Shuffle}) {
        // Once its free uses are spent, with two owned: paid with the owned ones, coins or a video.
        stops.push_back(Called(
            N::UseToolDialog,
            [tool] {
                PlayerStorageMgr* storage = PlayerStorageMgr::S();
                const ItemData* item = DataManager::S() ? DataManager::S()->GetItemConfigData(tool) : nullptr;
                if (storage && item) {
                    // Adds the whole free allowance to the used count, so that none is left
                    // however many were used before. With 3 free uses, a count of 0 becomes 3 and
                    // a count of 1 becomes 4.
                    storage->AddItemUsedCount(tool, item->freeCount());
                    // Tops up only below two, and then by two: 0 becomes 2, 1 becomes 3, and 2 or
                    // more stays as it is.
                    if (storage->GetItemCount(tool) < 2) storage->AddItemCount(tool, 2);
                }
                // Opened even when the storage or the item data is missing; the dialog then shows
                // the tool with its counts unchanged.
                UseToolDialog::Open(tool, false);
            },
            tool == ConstData::eItemID::Magic ? "MagicPaid" : "ShufflePaid"));
    }
    stops.push_back(Called(N::BestScoreDialog, [] {
        GameUi::OpenBestScoreRecords(ConstData::eNewRecordType::BestHistoryScore);
    }));
    {
        // The result of a won deal: its time, score and moves; then the same after the coin video,
        // and with the reward box opened over it by Done.
        auto fillDeal = [] {
            GameMgr* mgr = GameMgr::S();
            GameData* data = mgr ? mgr->m_pGameData.get() : nullptr;
            // Four stops call this on the same deal, but the numbers may be added only once. After
            // the first call Moves() is no longer 0 and the later ones return here; otherwise the
            // second result would show 174 moves instead of 87.
            if (!data || data->Moves() > 0) return;
            for (int i = 0; i < 87; ++i)
                data->AddOneMove();
            data->AddScore(640, true);
            // Feeds the time in second by second, 0 to 204, which makes 205 calls, or 3 minutes 25
            // seconds.
            for (int s = 0; s < 205; ++s)
                data->RefreshOneSecTime(s);
        };
        stops.push_back(Called(N::ResultDialog, [fillDeal] {
            // Filled before the dialog opens, so that the result already has its numbers when it
            // is built.
            fillDeal();
            GameUi::OpenDialog(GameUi::Dialog::ResultDialog, nullptr);
        }));
        stops.push_back(Called(
            N::ResultDialog,
            [fillDeal] {
                fillDeal();
                // The callback receives the dialog's object and puts it straight into the state
                // after a watched video, without playing one. If the object or its component is
                // missing, the plain result remains.
                GameUi::OpenDialog(GameUi::Dialog::ResultDialog, [](engine::SceneObject* o) {
                    if (auto* result = o ? o->GetComponent<ResultDialog>() : nullptr)
                        result->OnVideoRewarded(true);
                });
            },
            "AfterVideo"));
        // A regular player's result (the fifth win): the statistics, share and no-ads buttons too,
        // once the interstitial that comes before it is closed.
        Stop regular = Called(
            N::ResultDialog,
            [fillDeal] {
                fillDeal();
                // Set before the dialog opens, since the number of wins decides which buttons and
                // which ad it comes with.
                if (PlayerStorageMgr* storage = PlayerStorageMgr::S()) storage->totalWinCount(5);
                GameUi::OpenDialog(GameUi::Dialog::ResultDialog, nullptr);
                // The ad is closed 1.5 seconds after the opening. The stop settles for 3.5, which
                // leaves about 2 seconds for the result to appear before the visitor looks.
                if (Kestrel::Timer* timer = Kestrel::Timer::S())
                    timer->Post2Really(
                        [](int) {
                            // The desktop layer is looked up when the timer fires, not when it is
                            // set, so no pointer is kept for the time between.
                            if (desktop::DesktopSdk* sdk = desktop::DesktopSdk::Current()) sdk->CloseAd();
                        },
                        1.5);
            },
            "Regular");
        regular.settleSeconds = 3.5;
        regular.close = [] {
            // Goes back to the single win that PreparePlayer gives, so later stops don't meet a
            // regular player.
            if (PlayerStorageMgr* storage = PlayerStorageMgr::S()) storage->totalWinCount(1);
        };
        stops.push_back(regular);
        Stop box = Called(N::ResultRewardDialog, [fillDeal] {
            fillDeal();
            // The reward box has no opening of its own here: the result is opened first and told
            // to open the box over it.
            GameUi::OpenDialog(GameUi::Dialog::ResultDialog, [](engine::SceneObject* o) {
                if (auto* result = o ? o->GetComponent<ResultDialog>() : nullptr) result->OpenRewardBox();
            });
        });
        // Replaces the roots set by Called, which hold the reward dialog only. The box lies over
        // the result, so the visitor gets both; the list of shown screens still names just the
        // reward dialog.
        box.roots = RootsAre({N::ResultDialog, N::ResultRewardDialog});
        box.settleSeconds = 6; // the box turns, then its title, hint and buttons come
        stops.push_back(box);
    }
    stops.push_back(Called(N::TutorialDoneDialog, [] { TutorialDoneDialog::Show(nullptr); }));
    {
        // The card tutorial: its small table, the narrator's text and the finger on the card to move.
        Stop tutorial;
        // Lists no screens in shows, because the tutorial isn't a registered screen, and so
        // doesn't count towards UnvisitedScreens. Having no roots, it is shown as the whole
        // canvas.
        tutorial.name = "Tutorial";
        tutorial.open = [] {
            if (GameMgr* mgr = GameMgr::S()) mgr->ShowTutorial();
        };
        tutorial.settleSeconds = 4;
        stops.push_back(tutorial);
        // Its first move: the narrator's welcome tapped away, the finger on the card to drag.
        Stop move;
        // Opens nothing itself: it relies on the tutorial started by the stop before it, so the
        // two must stay next to each other and in this order.
        move.name = "Tutorial-Move";
        move.open = [] {
            if (Kestrel::Timer* timer = Kestrel::Timer::S())
                timer->Post2Really(
                    [](int) {
                        // Runs half a second after the stop opens and presses the dialog's main
                        // button as a player would. If no text dialog is open by then, nothing is
                        // pressed. The 4 seconds of settling include this delay and leave about
                        // 3.5 for the finger to appear.
                        if (auto* text = Component<TextDialog>(N::TextDialog))
                            if (engine::Button* next = text->m_mainPanelButton.Get()) next->Press();
                    },
                    0.5);
        };
        move.settleSeconds = 4;
        stops.push_back(move);
    }
    return stops;
}

} // namespace

// Built at the first call and kept unchanged until the program ends. The driver relies on that: it
// stores a position in the list between frames and holds references to stops while they open and
// close.
const std::vector<Stop>& Stops() {
    static const std::vector<Stop> stops = BuildStops();
    return stops;
}

void PreparePlayer() {
    // Without the storage the whole preparation is left out, the test switches at the end
    // included.
    PlayerStorageMgr* storage = PlayerStorageMgr::S();
    if (!storage) return;
    // A player of this version (the journey of star boxes), not one upgrading from the level journey.
    TasksMgr::SetPublicSettingString("LastVersion", TasksMgr::kTaskDataVersion, true);
    storage->SaveGuideStep(-1, true, false);
    // Wins and plays are set together so that they agree: one deal played, one won. The setters
    // replace the stored counts, so a profile with more wins also starts the tour at 1.
    storage->totalWinCount(1);
    storage->totalPlayCount(1);
    storage->showRatePanelCount(1);
    // Made on a temporary object that is gone after this statement, so it doesn't need the task's
    // shared instance, which the game may not have created before it boots.
    TaskDailySign().SetTodayIsSigned(1);
    // The developer's switches show the debug parts of the screens too: the test menu, the
    // table's win and lose buttons and the frame-rate meter.
    if (desktop::DesktopSdk* sdk = desktop::DesktopSdk::Current()) {
        // Set before the game boots, so the screens find the switches on when they are built.
        // Without the desktop layer the tour runs with the switches as they are.
        sdk->SetTestSwitch("TestButton", true);
        sdk->SetTestSwitch("fps", true);
    }
}

} // namespace ScreenTour
