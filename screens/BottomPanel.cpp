/*
 * Runs one bar with two faces, the home menu and the tools of a deal, and recvChangeStatus picks
 * the face from GameMgr's state. Messages from the EventSystem keep its locks, red dots, counts
 * and city background current; OnCreate hooks them and OnDestroy releases them through the same
 * Listen. At home two separate hints point at play: the Play finger, a short chain of timers
 * tracked by m_timerID, and the idle finger, counted up in OnUpdate. Tweens run under fixed string
 * ids, so that a later call can stop one without holding a reference to it.
 */
#include "screens/BottomPanel.h"

#include "app/CommonDialog.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "app/UIMgr.h"
#include "engine/Animator.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/HapticMgr.h"
#include "framework/SFXMgr.h"
#include "framework/Timer.h"
#include "framework/Utils.h"
#include "meta/CityContainerPanel.h"
#include "meta/DailySignDialog.h"
#include "meta/FunctionMgr.h"
#include "meta/TaskCityMgr.h"
#include "meta/TaskDailySign.h"
#include "screens/GuideMgr.h"
#include "screens/ScreenNav.h"
#include "shop/BagPanel.h"
#include "shop/ShopItem.h"
#include "shop/ShopPanel.h"
#include "shop/UseToolDialog.h"
#include "table/GameMgr.h"
#include "table/GameUi.h"

#include <cmath>
#include <memory>

using Kestrel::eGameMessage;
using Kestrel::eUIClassName;
using Kestrel::eUICommonMessage;
using Kestrel::EventSystem;
using Kestrel::ObjectArray;
using Kestrel::OnEvent;

namespace {

// The glow's fade and the icon's scale share this id, so one Kill stops both.
constexpr const char* kHintPulseId = "BottomPanelHintPulse";
constexpr double kHintPulseStepsPerSecond = 20;
constexpr const char* kPlayPunchId = "BottomPanelPlayPunch";
constexpr const char* kSlideId = "BottomPanelSlide";
constexpr const char* kFingerOut = "finger_out";

int Wins() {
    return PlayerStorageMgr::S()->totalWinCount();
}

bool InDeal() {
    GameMgr* mgr = GameMgr::Peek();
    return mgr && mgr->IsInGame();
}

// Stops the skeleton before setting the animation, so that a finger still moving from an earlier
// call starts over. A finger without a skeleton is just switched on.
void PlayFingerOut(const engine::Handle<engine::SceneObject>& finger) {
    if (!finger) return;
    finger->SetActive(true);
    if (auto* skeleton = finger->GetComponent<engine::SkeletonAnimation>()) {
        skeleton->Stop();
        skeleton->SetAnimation(kFingerOut, false);
    }
}

} // namespace

void BottomPanel::OnCreate() {
    // Binds a member function to a button and skips an empty handle, so a layout may leave out any
    // of these buttons.
    auto wire = [this](engine::Handle<engine::Button>& button, void (BottomPanel::*handler)()) {
        if (button) button->onClick.Set(this, [this, handler] { (this->*handler)(); });
    };
    wire(m_buttonPlay, &BottomPanel::onClickPlay);
    wire(m_buttonShop, &BottomPanel::onClickShop);
    wire(m_buttonBag, &BottomPanel::onClickBag);
    wire(m_buttonDailyTask, &BottomPanel::onClickDailyTask);
    wire(m_buttonDailySign, &BottomPanel::onClickDailySign);
    wire(m_buttonDailyChallenge, &BottomPanel::onClickDailyChallenge);
    wire(m_buttonHelp, &BottomPanel::onClickHelp);
    // Both settings buttons lead to the same handler; in a deal recvChangeStatus shows the half
    // one and hides the full one.
    wire(m_buttonSettingHalf, &BottomPanel::onClickSetting);
    wire(m_buttonSettingFull, &BottomPanel::onClickSetting);
    wire(m_buttonHint, &BottomPanel::onClickHint);
    wire(m_buttonMagic, &BottomPanel::onClickMagic);
    wire(m_buttonShuffle, &BottomPanel::onClickShuffle);
    wire(m_buttonMenu, &BottomPanel::onClickMenu);
    // Undo reports the start and the end of a press besides the click, so a listener can tell a
    // held button from a tap.
    if (m_buttonUndo) {
        m_buttonUndo->onClick.Set(this, [this] { onClickUndo(); });
        m_buttonUndo->onPressStart.Set(this, [this] { onTriggerPress(true); });
        m_buttonUndo->onPressEnd.Set(this, [this] { onTriggerPress(false); });
    }
    Listen(true);
    // Gives the dot its first value here, without waiting for RefreshDailyProcess or the first
    // return home.
    RefreshDailyTaskRedDot();
}

void BottomPanel::OnDestroy() {
    Listen(false);
    engine::Tweens::Kill(kHintPulseId);
    engine::Tweens::Kill(kSlideId);
    // Cancels a pending finger timer and kills the punch tween, whose id is not among those killed
    // above.
    ShowFinger(false, 0, 0);
}

void BottomPanel::Listen(bool on) {
    // OnCreate and OnDestroy both run this list, so a message added here is hooked and released
    // together; one hooked elsewhere would need its own release.
    auto* bus = EventSystem::S();
    auto hook = [bus, on](auto id, const Kestrel::OnEvent& handler) { bus->Listen(id, handler, on); };
    hook(eUICommonMessage::ChangeStatus, OnEvent(this, &BottomPanel::recvChangeStatus));
    hook(eUICommonMessage::OpenPanel, OnEvent(this, &BottomPanel::recvOpenPanel));
    hook(eUICommonMessage::OnClosePanelStart, OnEvent(this, &BottomPanel::recvOnClosePanelStart));
    hook(eUICommonMessage::ClosePanel, OnEvent(this, &BottomPanel::recvClosePanel));
    hook(eUICommonMessage::OpenDialog, OnEvent(this, &BottomPanel::recvOpenDialog));
    hook(eUICommonMessage::CloseDialog, OnEvent(this, &BottomPanel::recvCloseDialog));
    hook(eUICommonMessage::RefreshCoins, OnEvent(this, &BottomPanel::recvRefreshCoins));
    hook(eUICommonMessage::RefreshItemCount, OnEvent(this, &BottomPanel::recvRefreshItemCount));
    hook(eUICommonMessage::RefreshDailyProcess, OnEvent(this, &BottomPanel::recvRefreshDailyProcess));
    hook(eUICommonMessage::RefreshBagNew, OnEvent(this, &BottomPanel::recvRefreshBagNew));
    hook(eUICommonMessage::RefreshDailySignIcon, OnEvent(this, &BottomPanel::recvRefreshDailySignIcon));
    hook(eUICommonMessage::RefreshCity, OnEvent(this, &BottomPanel::RecvRefreshCity));
    hook(eUICommonMessage::CityUnlockTypeChanged, OnEvent(this, &BottomPanel::recvCityUnlockTypeChanged));
    hook(eUICommonMessage::CityPreviewWillAppear, OnEvent(this, &BottomPanel::recvCityPreviewWillAppear));
    hook(eUICommonMessage::CityPreviewWillDisappear,
         OnEvent(this, &BottomPanel::recvCityPreviewWillDisappear));
    hook(eUICommonMessage::PlayAddItemAction, OnEvent(this, &BottomPanel::recvPlayAddItemAction));
    hook(eGameMessage::TriggerAutoHint, OnEvent(this, &BottomPanel::recvTriggerAutoHint));
}

// ---------------------------------------------------------------- status

void BottomPanel::recvChangeStatus(int, const ObjectArray&) {
    auto* mgr = GameMgr::Peek();
    bool inGame = mgr && mgr->IsInGame();
    bool tutorial = mgr && mgr->isInTutorial;
    // The idle hint starts afresh at each change of status, so time gathered before a deal does
    // not count after it.
    m_fIdleTime = 0;
    m_bFirstIdleHint = true;
    m_bOpenDialogOrPanel = false;
    GameUi::SetActive(m_goIdleFinger, false);
    // The tutorial shows neither face. The pulse and the Play finger are stopped before the early
    // return, since the code that does so for the other cases is not reached.
    if (inGame && tutorial) {
        GameUi::SetActive(m_goHome, false);
        GameUi::SetActive(m_goInGame, false);
        StopHintPulse();
        ShowFinger(false, 0, 0);
        return;
    }
    GameUi::SetActive(m_goHome, !inGame);
    GameUi::SetActive(m_goInGame, inGame);
    if (!inGame) {
        StopHintPulse();
        int wins = Wins();
        m_bHintPlayButton = true;
        // From two wins on, the first idle hint waits as long as the later ones. The next line
        // drops the hint altogether above level 4: level 4 still has it, level 5 does not.
        if (wins >= 2) m_fFirstIdleHintTime = kNotFirstIdleHintTime;
        if (auto* data = DataManager::S(); data && data->Level() > 4) m_bHintPlayButton = false;
        refreshFunctionStatus();
        // Back home, the help button offers the tutorial again (a deal hides it).
        if (m_buttonHelp) m_buttonHelp->Owner().SetActive(true);
        EventSystem::S()->Send(eUICommonMessage::RefreshLevelRewardBar);
        ShowFinger(true, 0, 0);
        // The first arrival home fills in the city and the star button by hand; later changes come
        // as messages. Both handlers ignore their arguments, so 0 and an empty list will do.
        if (m_firstEnterHome) {
            RecvRefreshCity(0, {});
            recvCityUnlockTypeChanged(0, {});
            m_firstEnterHome = false;
        }
        return;
    }
    RefreshToolCount(static_cast<int>(ConstData::eItemID::Magic));
    RefreshToolCount(static_cast<int>(ConstData::eItemID::Shuffle));
    // The settings red dot asks for a first look at the options once the player is settled.
    bool dot =
        Wins() > 2 && (PlayerStorageMgr::S()->isFirstSettingInGame() || !HapticMgr::S()->optionIsBeSeen());
    // The win limit here has to match the one in onClickSetting, which clears both conditions;
    // with different limits the dot could stay lit after the settings were opened.
    GameUi::SetActive(m_goSettingRedDot, dot);
    if (m_buttonMagic) m_buttonMagic->Owner().SetActive(true);
    if (m_buttonShuffle) m_buttonShuffle->Owner().SetActive(true);
    if (m_buttonHelp) m_buttonHelp->Owner().SetActive(false);
    if (m_buttonSettingFull) m_buttonSettingFull->Owner().SetActive(false);
    if (m_buttonSettingHalf) m_buttonSettingHalf->Owner().SetActive(true);
    // The test for an empty list is needed because back() on an empty container is undefined.
    if (!m_goSplitters.empty()) GameUi::SetActive(m_goSplitters.back(), true);
    // Cancels a finger still waiting from the home menu, which would otherwise come up during the
    // deal.
    ShowFinger(false, 0, 0);
}

// Hides the tools without changing any other state; the next status change inside a deal shows
// them again, except in the tutorial.
void BottomPanel::ForceHideInGame() {
    GameUi::SetActive(m_goInGame, false);
}

void BottomPanel::Reactive() {
    auto* mgr = GameMgr::Peek();
    // The part ends up switched on whatever it was before, so outside a deal this has to stop
    // here, or the tools would appear over the home menu.
    if (!mgr || !mgr->IsInGame() || !m_goInGame) return;
    // Off and on again makes the part go through its activation once more.
    m_goInGame->SetActive(false);
    m_goInGame->SetActive(true);
}

// Returns a world-space y near the top edge of the tools, not a height. At local y 0 and a height
// of 180 the local value is 160, or 260 with the ad buttons; the parent's transform then turns it
// into world space. Without the in-deal part the bar's own y is returned.
float BottomPanel::GetInGamePanelHeight(bool withADButtons) {
    if (!m_goInGame) return Owner().Position().y;
    auto* rect = engine::RectTransform::Of(m_goInGame.Get());
    float height = rect ? rect->Size().y : 0;
    float y = m_goInGame->LocalPosition().y + height - 20 + (withADButtons ? 100.0f : 0.0f);
    engine::Vec3 local = m_goInGame->LocalPosition();
    engine::SceneObject* parent = m_goInGame->Parent();
    // The point is expressed in the parent's space, as local positions are, so the parent's
    // transform is the right one; using the part's own would add its offset twice.
    engine::Vec3 world = parent ? parent->TransformPoint({local.x, y, 0}) : engine::Vec3{local.x, y, 0};
    return world.y;
}

// Falls back to the bar's own position, so that a caller gets a usable point in a layout without a
// star.
engine::Vec3 BottomPanel::GetPositionOfStar() const {
    return m_goStar ? m_goStar->Position() : Owner().Position();
}

void BottomPanel::HideStar() {
    GameUi::SetActive(m_goStar, false);
}

void BottomPanel::ShowStar() {
    GameUi::SetActive(m_goStar, true);
}

bool BottomPanel::ProcessBackToHomeGuide() {
    GuideMgr* guides = GuideMgr::S();
    // The forced Play guide comes first; when it is shown, the step guides below are left out for
    // this call.
    if (QoGameConfig::IsFunctionGuideMode() &&
        DataManager::S()->NeedShowForceGuide(ConstData::eForceGuides::ForcePlay)) {
        guides->ProcessForceGuides(static_cast<int>(ConstData::eForceGuides::ForcePlay), m_buttonPlay.Get(),
                                   true, 180, 0.5f, {0, 0});
        return false;
    }
    // The finished tour names no button, so no step guide is put on the bar and callers go on at
    // once: the answer is false in every case.
    const std::string name = guides->GetGuideButtonName();
    if (name == "Play" && m_buttonPlay) {
        guides->ProcessGuideStep(m_buttonPlay.Get(), true, 180, 0.5f, true, 60, 0);
    } else if ((name == "BuyAnimation" || name == "BuyCardFront") && m_buttonShop) {
        guides->ProcessGuideStep(m_buttonShop.Get(), true, 180, 0.5f, false, 20, 0);
    } else if ((name == "ChangeCardBack" || name == "ChangeBG") && m_buttonBag) {
        guides->ProcessGuideStep(m_buttonBag.Get(), true, 180, 0.5f, false, 20, 0);
    }
    return false;
}

// ---------------------------------------------------------------- the Play finger

void BottomPanel::ShowFinger(bool b, float delay, int count) {
    // A start is taken only while no timer is pending, that is with m_timerID at -1, and not
    // inside a deal.
    if (b && m_timerID == -1) {
        if (InDeal()) return;
        // A delay of 0 asks for a wait chosen by wins: up to 2 wins 2 seconds, 3 to 5 wins 5, 6 to
        // 9 wins 10, and from 10 wins no finger. The repeat below passes 6 and so goes past this
        // table.
        if (delay == 0) {
            int wins = Wins();
            if (wins <= 2)
                delay = 2;
            else if (wins <= 5)
                delay = 5;
            else if (wins <= 9)
                delay = 10;
            else
                return; // a settled player gets no finger
        }
        auto* timer = Kestrel::Timer::S();
        if (!timer) return;
        engine::Handle<BottomPanel> self(this);
        // The count carries the rounds already played. The first timer has 0, so n becomes 1, the
        // finger plays and a second timer is set for 6 seconds later; there n becomes 2 and the
        // chain ends after two showings.
        m_timerID = timer->Post2Scale(
            [self, count](int) {
                if (!self) return;
                // The id has to be free before the repeat below, because ShowFinger starts nothing
                // while it holds a timer.
                self->m_timerID = -1;
                int n = count + 1;
                self->PlayFinger();
                if (n <= 1) self->ShowFinger(true, 6, n);
            },
            delay);
        return;
    }
    // Stopping works with nothing running as well. The punch's OnKill puts the Play node's scale
    // back to 1, so one cut short leaves no distorted button.
    engine::Tweens::Kill(kPlayPunchId, true);
    GameUi::SetActive(m_goPlayFinger, false);
    if (m_timerID != -1)
        if (auto* timer = Kestrel::Timer::S()) timer->Cancel(m_timerID);
    m_timerID = -1;
}

void BottomPanel::PlayFinger() {
    if (m_goPlayNode) {
        // A punch of the Play button's scale by (-0.1, 0.3, 0.3): vibrato 5, elasticity 1, 1 s,
        // after 2 s; the scale comes back to 1 at the end.
        engine::Handle<engine::SceneObject> node = m_goPlayNode;
        // The getter and the setter share this value, and it has to outlive the function because
        // the tween runs long after the return.
        auto t = std::make_shared<float>(0.0f);
        engine::Tweens::To<float>(
            [t] { return *t; },
            [t, node](float v) {
                *t = v;
                if (!node) return;
                // v goes evenly from 0 to 1 while the factor (1 - v) damps the swing. At v = 0.1
                // the sine is 1 and the wave 0.9, which gives a scale of (0.91, 1.27, 1.27); at v
                // = 1 the wave is gone.
                float wave = std::sin(v * 5 * 3.14159265f) * (1 - v);
                node->SetLocalScale({1 - 0.1f * wave, 1 + 0.3f * wave, 1 + 0.3f * wave});
            },
            1.0f, 1.0)
            .SetEase(engine::Ease::Linear)
            .SetDelay(2.0)
            .SetId(kPlayPunchId)
            .OnComplete([node] {
                if (node) node->SetLocalScale({1, 1, 1});
            })
            .OnKill([node] {
                if (node) node->SetLocalScale({1, 1, 1});
            });
    }
    // The finger starts at once, while the punch still waits out its delay, and it plays even
    // without a Play node.
    PlayFingerOut(m_goPlayFinger);
}

// ---------------------------------------------------------------- the idle finger

void BottomPanel::OnUpdate() {
    // While one of these conditions fails the idle time stands still; it is not reset here but in
    // recvChangeStatus.
    if (!m_bHintPlayButton || InDeal() || !QoGameConfig::IsFunctionGuideMode()) return;
    m_fIdleTime += static_cast<float>(engine::Time::DeltaTime());
    // Nothing is checked in the first second of a count. With a panel or dialog open the count
    // drops to 0 at each check, so UIMgr is then asked about once a second and not every frame.
    if (m_fIdleTime < 1) return;
    UIMgr* ui = UIMgr::Current();
    bool panel = ui && ui->HaveOpenedUIPanel();
    if (panel || (ui && ui->GetOpenedDialogCount() > 0)) {
        // An open panel or dialog counts as activity: the finger goes, and the next hint is
        // treated as a first one again.
        m_fIdleTime = 0;
        m_bFirstIdleHint = true;
        if (panel) m_bOpenDialogOrPanel = true;
        GameUi::SetActive(m_goIdleFinger, false);
    }
    // The count was reset when the finger appeared, so this measures how long it has been on
    // screen. After 4.5 seconds it goes, and clearing the flag makes the next one wait the longer
    // time.
    if (m_goIdleFinger && m_goIdleFinger->ActiveSelf() && m_fIdleTime >= 4.5f) {
        m_goIdleFinger->SetActive(false);
        m_fIdleTime = 0;
        m_bFirstIdleHint = false;
    }
    if (m_fIdleTime >= m_fFirstIdleHintTime && (m_bFirstIdleHint || m_fIdleTime >= kNotFirstIdleHintTime)) {
        PlayFingerOut(m_goIdleFinger);
        // Starts the count for the finger's own time on screen, which the check above reads in
        // later frames.
        m_fIdleTime = 0;
    }
}

// ---------------------------------------------------------------- sliding with panels

void BottomPanel::SlideTo(float x) {
    // The older slide is dropped first: a panel opened and closed within 0.3 seconds would
    // otherwise leave two tweens pulling x to different places.
    engine::Tweens::Kill(kSlideId);
    engine::Tweens::LocalMoveX(Owner(), x, 0.3).SetId(kSlideId);
}

void BottomPanel::recvOpenPanel(int, const ObjectArray&) {
    UIMgr* ui = UIMgr::Current();
    // Only the first open panel moves the bar, by one canvas width to the left: on a canvas 1080
    // wide it goes to x = -1080. A second panel finds the count at 2 and the bar already out.
    if (ui && ui->openPanelCount() == 1) SlideTo(-Utils::GetCanvasSize().x);
    ShowFinger(false, 0, 0);
}

void BottomPanel::recvOnClosePanelStart(int, const ObjectArray&) {
    UIMgr* ui = UIMgr::Current();
    // The test for 1 mirrors the one in recvOpenPanel: with another panel still underneath, the
    // bar stays out.
    if (ui && ui->openPanelCount() == 1) SlideTo(0);
    ShowFinger(true, 0, 0);
}

void BottomPanel::recvClosePanel(int, const ObjectArray& param) {
    if (param.empty()) return;
    // The pointer form of any_cast gives null for another type instead of throwing, so a message
    // with an unexpected parameter is ignored.
    auto* name = std::any_cast<eUIClassName>(&param[0]);
    if (name && (*name == eUIClassName::BagPanel || *name == eUIClassName::ShopPanel))
        ProcessBackToHomeGuide();
}

void BottomPanel::recvOpenDialog(int, const ObjectArray&) {
    ShowFinger(false, 0, 0);
}

void BottomPanel::recvCloseDialog(int, const ObjectArray&) {
    // The delay of 0 sends the finger through the table of wins again, so its wait begins anew
    // after the dialog.
    ShowFinger(true, 0, 0);
}

// ---------------------------------------------------------------- locks and red dots

void BottomPanel::ShowLock(const engine::Handle<engine::Button>& button,
                           const engine::Handle<engine::SceneObject>& lock, int feature) {
    FunctionMgr* functions = FunctionMgr::S();
    auto id = static_cast<ConstData::eFunctions>(feature);
    bool open = !functions->IsLockFunction(id);
    if (button) button->interactable(open);
    GameUi::SetActive(lock, !open);
    if (!lock) return;
    // The level is written even while the lock is hidden, so the label is right if the lock shows
    // later. An unlock level of 5 reads "LV.5".
    if (engine::SceneObject* text = lock->FindChild("TextUnlockLv"))
        if (auto* t = text->GetComponent<engine::Text>())
            t->text("LV." + std::to_string(functions->GetUnLockFunctionLevel(id)));
}

void BottomPanel::refreshFunctionStatus() {
    // The locks have to be set before the dots: the bag and sign-in handlers read interactable()
    // back from their buttons to learn whether the feature is open.
    ShowLock(m_buttonShop, m_goShopLock, static_cast<int>(ConstData::eFunctions::Shop));
    ShowLock(m_buttonBag, m_goBagLock, static_cast<int>(ConstData::eFunctions::Bag));
    ShowLock(m_buttonDailySign, m_goDailySignLock, static_cast<int>(ConstData::eFunctions::DailySign));
    recvRefreshCoins(0, {});
    recvRefreshBagNew(0, {});
    recvRefreshDailySignIcon(0, {});
    // The challenge calendar marks a day still to play.
    if (auto* data = DataManager::S())
        GameUi::SetActive(m_goDailyChallengeRedDot, !data->GetNextDailyChallengeDay(true).empty());
    RefreshDailyTaskRedDot();
}

void BottomPanel::recvRefreshCoins(int, const ObjectArray&) {
    if (auto* data = DataManager::S()) GameUi::SetActive(m_goShopRedDot, data->GetShopHasNew());
}

void BottomPanel::recvRefreshBagNew(int, const ObjectArray&) {
    auto* data = DataManager::S();
    // The button's interactable state, set by ShowLock, stands for the lock here. A locked bag
    // shows no dot even with new items in it; a layout without the button counts as open.
    bool open = !m_buttonBag || m_buttonBag->interactable();
    GameUi::SetActive(m_goBagRedDot, open && data && data->GetBagHasNew());
}

void BottomPanel::recvRefreshDailySignIcon(int, const ObjectArray&) {
    // The dot asks for the day's bonus while it waits: not claimed yet (multiple 0), or claimed
    // once with its doubling video still on offer (multiple 1). A locked button shows none.
    bool open = !m_buttonDailySign || m_buttonDailySign->interactable();
    TaskDailySign* sign = TaskDailySign::S();
    bool due = false;
    if (open && sign) {
        const int day = sign->GetCurrentSignedDay();
        // Without a valid day the multiple is taken as 2, which matches neither case below, so the
        // dot stays off.
        const int multiple = day > 0 ? sign->GetDailyAwardMultiple(day) : 2;
        due = multiple == 0 || (multiple == 1 && sign->HasVideoFunction());
    }
    GameUi::SetActive(m_goDailySignRedDot, due);
}

void BottomPanel::recvRefreshDailyProcess(int, const ObjectArray&) {
    RefreshDailyTaskRedDot();
}

void BottomPanel::RefreshDailyTaskRedDot() {
    // Below 3 wins the daily tasks stay quiet; above, the dot asks for the tasks still open today.
    auto* data = DataManager::S();
    auto* storage = PlayerStorageMgr::S();
    // Missing data counts as quiet, and the test below then stops before it touches data. With 3
    // wins, 5 tasks today and 4 finished the dot shows; with 5 finished it does not.
    const bool quiet = !data || !storage || storage->totalWinCount() < 3;
    GameUi::SetActive(m_goDailyTaskRedDot, !quiet && static_cast<int>(data->GetAllTodayDailyTasks().size()) >
                                                         data->GetFinishedDailyTaskCount());
}

// ---------------------------------------------------------------- the city and the star

void BottomPanel::RecvRefreshCity(int, const ObjectArray&) {
    TaskCityMgr* cities = TaskCityMgr::S();
    if (!cities) return;
    Jv::CityInfo city = cities->GetDisplayedCity();
    engine::SceneObject* container = m_goCityBG.Get();
    if (!container) return;
    // The displayed city's scene behind the home menu; the placeholder stays until it has loaded.
    auto* panel = container->GetComponent<Jv::CityContainerPanel>();
    if (!panel) panel = container->AddComponent<Jv::CityContainerPanel>();
    // A repeated message for the city already shown does not load it again. The child count covers
    // a container that is still empty although the name matches.
    if (city.templateName != m_oldCityInfo.templateName || container->ChildCount() == 0)
        panel->ShowCity(city);
    m_oldCityInfo = city;
    container->SetActive(true);
}

void BottomPanel::recvCityUnlockTypeChanged(int, const ObjectArray&) {
    TaskCityMgr* cities = TaskCityMgr::S();
    // Without a TaskCityMgr the button with the star is chosen, so one of the two variants is on
    // in either case.
    bool star = !cities || cities->GetCityUnlockType() == TaskCityMgr::CityUnlockType::StarBox;
    GameUi::SetActive(m_goStarButtonWithStar, star);
    GameUi::SetActive(m_goStarButtonNoStar, !star);
}

void BottomPanel::recvCityPreviewWillAppear(int, const ObjectArray&) {
    // Only the active flag changes, so the city's scene stays in place and comes back as it was
    // when the preview ends.
    GameUi::SetActive(m_goCityBG, false);
}

void BottomPanel::recvCityPreviewWillDisappear(int, const ObjectArray&) {
    GameUi::SetActive(m_goCityBG, true);
}

void BottomPanel::recvPlayAddItemAction(int, const ObjectArray& param) {
    if (param.empty() || !m_buttonBag) return;
    // The cast needs exactly a shared_ptr to ShopItem: a sender that packs a shared_ptr to a
    // derived class gets null here, and no animation. The start position in the second parameter
    // is optional.
    auto* item = std::any_cast<std::shared_ptr<ShopItem>>(&param[0]);
    if (!item || !*item) return;
    engine::Vec3 start{0, 0, 1};
    if (param.size() > 1)
        if (auto* v = std::any_cast<engine::Vec3>(&param[1])) start = *v;
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    engine::SpritePtr sprite = (*item)->itemThumbnailSprite();
    engine::Vec2 target{80, 80};
    if (auto* rt = engine::RectTransform::Of(&m_buttonBag->Owner())) target = rt->Size();
    // Backgrounds set off at 110 by 110 and other items at 80 by 80; each then flies to the size
    // of the bag button, or 80 by 80 if that has no rect.
    engine::Vec2 source =
        (*item)->itemType == ShopItem::ItemType::Background ? engine::Vec2{110, 110} : engine::Vec2{80, 80};
    ui->ShowTokensFlyAnimation(1, sprite, start, m_buttonBag->Owner().Position(), target, nullptr, nullptr,
                               source);
}

// ---------------------------------------------------------------- tools in a deal

void BottomPanel::recvRefreshItemCount(int, const ObjectArray& param) {
    if (param.empty()) return;
    // Senders may pass the id as the enum or as an int. any_cast does no conversion between them,
    // so both types are tried.
    if (auto* id = std::any_cast<ConstData::eItemID>(&param[0]))
        RefreshToolCount(static_cast<int>(*id));
    else if (auto* n = std::any_cast<int>(&param[0]))
        RefreshToolCount(*n);
}

// Serves the two tools with a count on the bar; another item id returns without touching anything,
// so recvRefreshItemCount can pass on whatever it receives.
void BottomPanel::RefreshToolCount(int itemId) {
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Button> button;
    if (itemId == static_cast<int>(ConstData::eItemID::Magic)) {
        text = m_textMagicCount;
        button = m_buttonMagic;
    } else if (itemId == static_cast<int>(ConstData::eItemID::Shuffle)) {
        text = m_textShuffleCount;
        button = m_buttonShuffle;
    } else {
        return;
    }
    if (!text) return;
    int count = PlayerStorageMgr::S()->GetItemCount(static_cast<ConstData::eItemID>(itemId));
    text->text(std::to_string(count));
    // The badge under the count shows the units owned; the tool button itself always stays (a text
    // lying straight on the button has no badge: then only the text goes).
    engine::SceneObject* badge = text->Owner().Parent();
    if (!badge || (button && badge == &button->Owner())) badge = &text->Owner();
    badge->SetActive(count != 0);
}

// A looping tween can be killed at any point of its swing, so the icon's scale and the glow's
// alpha are put back by hand. Calling this with no pulse running does no harm, and several callers
// rely on that.
void BottomPanel::StopHintPulse() {
    engine::Tweens::Kill(kHintPulseId);
    GameUi::SetActive(m_goHintFinger, false);
    if (m_goHintIcon) m_goHintIcon->SetLocalScale({1, 1, 1});
    if (m_imageHintLight) m_imageHintLight->color({1, 1, 1, 0});
}

void BottomPanel::recvTriggerAutoHint(int, const ObjectArray& param) {
    if (!InDeal() || !m_goInGame || !m_goInGame->ActiveSelf()) return;
    // A message without a bool counts as off, so it ends a running pulse and starts none.
    bool on = false;
    if (!param.empty())
        if (auto* b = std::any_cast<bool>(&param[0])) on = *b;
    // Stopping comes before a new start too: a second "on" would otherwise put another pair of
    // endless loops on the same glow and icon.
    StopHintPulse();
    if (!on) return;
    GameUi::SetActive(m_goHintFinger, true);
    // The hint's glow and pulse are ambient: twenty steps a second are smooth for a half-second swing.
    if (m_imageHintLight)
        engine::Tweens::Fade(*m_imageHintLight, 1, 0.5)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(kHintPulseId)
            .SetFrameRate(kHintPulseStepsPerSecond);
    // The icon swings between 1 and 1.1, half a second each way, and has no end of its own:
    // StopHintPulse or OnDestroy has to kill it.
    if (m_goHintIcon)
        engine::Tweens::Scale(*m_goHintIcon, 1.1f, 0.5)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(kHintPulseId)
            .SetFrameRate(kHintPulseStepsPerSecond);
}

// ---------------------------------------------------------------- buttons

void BottomPanel::onClickPlay() {
    if (auto* mgr = GameMgr::S()) mgr->StartGame(eGameDealType::Play, 0, 0, -1);
}

void BottomPanel::onClickShop() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::SlideIn(eUIClassName::ShopPanel, [](engine::SceneObject* o) {
        auto* shop = o ? o->GetComponent<ShopPanel>() : nullptr;
        // In function guide mode the panel's page is left alone; otherwise guide step 101 selects
        // page 1 and any other step page 0.
        if (!shop || QoGameConfig::IsFunctionGuideMode()) return;
        shop->SetDefaultSelectedPage(PlayerStorageMgr::S()->guideStep() == 101 ? 1 : 0);
    });
}

void BottomPanel::onClickBag() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::SlideIn(eUIClassName::BagPanel, [](engine::SceneObject* o) {
        auto* bag = o ? o->GetComponent<BagPanel>() : nullptr;
        GuideMgr* guides = GuideMgr::S();
        // Besides guide mode, IsGuideVersion2 also leaves the page alone here, a condition the
        // shop does not have.
        if (!bag || QoGameConfig::IsFunctionGuideMode() || (guides && guides->IsGuideVersion2)) return;
        bag->SetDefaultSelectedPage(PlayerStorageMgr::S()->guideStep() == 301 ? 1 : 0);
    });
}

void BottomPanel::onClickDailyTask() {
    ScreenNav::OpenDialog(eUIClassName::DailyTaskDialog);
}

void BottomPanel::onClickDailySign() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    TaskDailySign* sign = TaskDailySign::S();
    // A missing TaskDailySign reads as day 0 too and ends in the same warning.
    const int day = sign ? sign->GetCurrentSignedDay() : 0;
    if (day == 0) {
        // The clock was set back before the last sign-in: no day can be offered.
        engine::Log::Error("game", "Daily Sign Time Error!");
        CommonDialog::ShowWarning("Local Time Error!", nullptr);
        return;
    }
    // The callback sends a message instead of touching the dot, and the message comes back to
    // recvRefreshDailySignIcon, which works the state out again.
    DailySignDialog::Show(day, [] { EventSystem::S()->Send(eUICommonMessage::RefreshDailySignIcon); });
}

void BottomPanel::onClickDailyChallenge() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::SlideIn(eUIClassName::DailyChallengePanel);
}

void BottomPanel::onClickHelp() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    auto tr = [](const char* term) { return engine::Localization::Translate(term); };
    // The tutorial starts from the callback of the dialog, so the tap alone does not end a deal.
    CommonDialog::Show(
        tr("Tutorial"), tr("Do you want end this deal and start the tutorial"), tr("Start"),
        [] {
            if (auto* mgr = GameMgr::S()) mgr->ShowTutorial();
        },
        false);
}

void BottomPanel::onClickSetting() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    // At 2 wins or fewer the visit is not recorded: a player who opens the settings at 2 wins
    // still gets the red dot in a deal at 3.
    if (Wins() > 2) {
        auto* storage = PlayerStorageMgr::S();
        if (storage->isFirstSettingInGame()) {
            storage->isFirstSettingInGame(false);
            GameUi::SetActive(m_goSettingRedDot, false);
        }
        if (!HapticMgr::S()->optionIsBeSeen()) {
            HapticMgr::S()->optionIsBeSeen(true);
            GameUi::SetActive(m_goSettingRedDot, false);
        }
    }
    ScreenNav::OpenDialog(eUIClassName::InGameSettingDialog);
}

void BottomPanel::onClickHint() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    StopHintPulse();
    EventSystem::S()->Send(eGameMessage::ClickShowHint);
}

void BottomPanel::onClickUndo() {
    EventSystem::S()->Send(eGameMessage::ClickUndo);
}

void BottomPanel::onTriggerPress(bool start) {
    // Start and end of the press share one message, told apart by the bool: true when the press
    // begins, false when it ends.
    EventSystem::S()->Send(eGameMessage::PressUndo, ObjectArray{std::any(start)});
}

void BottomPanel::onClickMagic() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    GameMgr* mgr = GameMgr::Peek();
    if (mgr && mgr->CanUseMagic()) {
        UseToolDialog::Open(ConstData::eItemID::Magic, false);
        return;
    }
    // When Magic cannot be used, or there is no GameMgr, the tap is answered with a move hint
    // carrying the translated "Draw" in place of the tool dialog.
    EventSystem::S()->Send(eGameMessage::TriggerMoveHint,
                           ObjectArray{std::any(true), std::any(engine::Localization::Translate("Draw"))});
}

void BottomPanel::onClickShuffle() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    GameMgr* mgr = GameMgr::Peek();
    // Unlike Magic, a Shuffle that cannot be used sends no hint; the tap sound is the whole
    // answer.
    if (mgr && mgr->CanUseShuffle()) UseToolDialog::Open(ConstData::eItemID::Shuffle, false);
}

void BottomPanel::onClickMenu() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    // Nothing is paused here: BackDialog sends TriggerGameUpdate with false itself when it opens.
    ScreenNav::OpenDialog(eUIClassName::BackDialog);
}
