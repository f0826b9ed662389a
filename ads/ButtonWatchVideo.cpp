/*
 * Offers coins for a rewarded video: a timer started in OnEnable runs Poll, which asks for a
 * video, and ShowButton turns the result into a look. A tap opens WatchVideoDialog, whose callback
 * leads to OnWatchStarted; that registers the listener through which videoDismiss pays. m_hasVideo
 * is set by Poll and cleared when a video starts, m_isCoolDown is reread on each redraw, and
 * m_isActive stops polling while the button is locked or frozen. The spin button's events freeze
 * this one and bring it back.
 */
#include "ads/ButtonWatchVideo.h"

#include "ads/ADMgr.h"
#include "app/DataManager.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/SFXMgr.h"
#include "framework/Timer.h"
#include "meta/FunctionMgr.h"
#include "native/TAData.h"
#include "native/XkJni.h"

#include <cstdio>

using Kestrel::eGameMessage;
using Kestrel::EventSystem;
using Kestrel::OnEvent;

std::string ButtonWatchVideo::CountdownText(int seconds) {
    if (seconds < 0) seconds = 0;
    seconds %= 3600;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void ButtonWatchVideo::OnCreate() {
    m_adId = position == Position::Home ? kHomeSlot : kGameSlot;
    if (m_buttonContent) m_buttonContent->onClick.Set(this, [this] { OnClickButton(); });
    DefineMethod("ActiveVideoButton", [this] { ActiveVideoButton(); });
}

void ButtonWatchVideo::OnEnable() {
    Active(false);
    // An old timer is dropped first, so no two polls run side by side. The handle below covers a
    // timer that fires after the component is gone.
    if (m_nTimer != -1) Kestrel::Timer::S()->Cancel(m_nTimer);
    engine::Handle<ButtonWatchVideo> self(this);
    m_nTimer = Kestrel::Timer::S()->Post2Really(
        [self](int) {
            if (ButtonWatchVideo* b = self.Get()) b->Poll();
        },
        kPollSeconds, -1);
    EventSystem::S()->Register(Kestrel::eUICommonMessage::InGameSpinButtonWillAppear,
                               OnEvent(this, &ButtonWatchVideo::OnSpinAppear));
    EventSystem::S()->Register(Kestrel::eUICommonMessage::InGameSpinButtonWillDisappear,
                               OnEvent(this, &ButtonWatchVideo::OnSpinDisappear));
    if (position == Position::Game) m_noAdsWatch.Start([this] { Freeze(); });
}

void ButtonWatchVideo::OnDisable() {
    if (m_bApplicationQuit) return;
    if (m_nTimer != -1) Kestrel::Timer::S()->Cancel(m_nTimer);
    m_nTimer = -1;
    EventSystem::S()->UnRegister(Kestrel::eUICommonMessage::InGameSpinButtonWillAppear,
                                 OnEvent(this, &ButtonWatchVideo::OnSpinAppear));
    EventSystem::S()->UnRegister(Kestrel::eUICommonMessage::InGameSpinButtonWillDisappear,
                                 OnEvent(this, &ButtonWatchVideo::OnSpinDisappear));
    m_noAdsWatch.Stop();
    // Runs after the handlers are unregistered. It also drops the reward listener, so a video
    // result that arrives while the button is disabled no longer reaches videoDismiss.
    Freeze();
}

void ButtonWatchVideo::OnDestroy() {
    if (m_nTimer != -1 && !m_bApplicationQuit) Kestrel::Timer::S()->Cancel(m_nTimer);
    m_nTimer = -1;
    m_noAdsWatch.Stop();
}

void ButtonWatchVideo::SetContentActive(bool on) {
    if (m_buttonContent) m_buttonContent->Owner().SetActive(on);
}

// Checks the gates in order: open level, function lock, then the no-ads purchase. Once they are
// passed the button becomes active and draws itself. A locked button can still show its content
// with the lock and the level that opens it, but it stays inactive, so Poll does not paint over
// that look.
void ButtonWatchVideo::Active(bool animated) {
    ADMgr* ads = ADMgr::S();
    if (ads->currentLevel() >= ads->GetADOpenLevel(m_adId)) {
        FunctionMgr* functions = FunctionMgr::S();
        if (functions && functions->IsLockFunction(ConstData::eFunctions::WatchVideo)) {
            if (m_goLock) {
                SetContentActive(true);
                m_goLock->SetActive(true);
                if (m_goWatchVideoEnable) m_goWatchVideoEnable->SetActive(false);
                if (m_goWatchVideoDisable) m_goWatchVideoDisable->SetActive(false);
                if (m_textName) m_textName->Owner().SetActive(false);
                if (m_goNameBg) m_goNameBg->SetActive(false);
                if (m_goRedHint) m_goRedHint->SetActive(false);
                if (engine::SceneObject* level = m_goLock->FindChild("TextUnlockLv"))
                    if (auto* text = level->GetComponent<engine::Text>())
                        text->text("LV." + std::to_string(functions->GetUnLockFunctionLevel(
                                               ConstData::eFunctions::WatchVideo)));
            } else {
                SetContentActive(false);
            }
            m_isActive = false;
            return;
        }
        if (m_goLock) m_goLock->SetActive(false);
        if (position == Position::Game && XkJni::IsIAPNoAD()) {
            SetContentActive(false);
            m_isActive = false;
            return;
        }
        m_isActive = true;
        ShowButton(animated, false);
        return;
    }
    SetContentActive(false);
    m_isActive = false;
}

// During a cooldown nothing is asked and m_hasVideo keeps its last value, since ShowButton puts
// the cooldown first anyway. Otherwise the query is recorded before the answer is read.
void ButtonWatchVideo::Poll() {
    if (!m_isActive) return;
    ADMgr* ads = ADMgr::S();
    if (ads->GetCoolDownTime(m_adId) <= 0) {
        ads->RecordQueryForAVideo(m_adId, true);
        m_hasVideo = ads->AskForAVideo(m_adId);
    }
    ShowButton(false, false);
}

// Picks one of three looks: cooldown first, even if force is set, then ready, then waiting. The
// name label is turned on only for the countdown.
void ButtonWatchVideo::ShowButton(bool animated, bool force) {
    const int cooldown = ADMgr::S()->GetCoolDownTime(m_adId);
    m_isCoolDown = cooldown > 0;
    auto label = [this](bool on) {
        if (m_textName) m_textName->Owner().SetActive(on);
        if (m_goNameBg) m_goNameBg->SetActive(on);
    };
    if (m_isCoolDown) {
        SetContentActive(true);
        if (m_goWatchVideoEnable) m_goWatchVideoEnable->SetActive(false);
        if (m_goWatchVideoDisable) m_goWatchVideoDisable->SetActive(true);
        label(true);
        RefreshButton();
        if (m_goRedHint) m_goRedHint->SetActive(false);
        return;
    }
    if (m_hasVideo || force) {
        SetContentActive(true);
        if (position == Position::Game) {
            if (m_goWatchVideoEnable) m_goWatchVideoEnable->SetActive(true);
            if (m_goWatchVideoDisable) m_goWatchVideoDisable->SetActive(false);
        } else {
            if (m_goWatchVideoEnable) m_goWatchVideoEnable->SetActive(m_hasVideo);
            if (m_goWatchVideoDisable) m_goWatchVideoDisable->SetActive(!m_hasVideo);
            if (m_textName) m_textName->text(UIKit::Tr("Free"));
        }
        label(false);
        if (animated && m_buttonContent) {
            if (auto* rt = engine::RectTransform::Of(&m_buttonContent->Owner())) {
                rt->anchoredPosition({m_contentPosition.x - 140, m_contentPosition.y});
                engine::Tweens::AnchorPos(*rt, m_contentPosition, 0.3).SetTarget(&m_buttonContent->Owner());
            }
        }
        if (m_goRedHint) m_goRedHint->SetActive(m_hasVideo);
        // Sent again on each poll while a video is ready. ButtonSpin only clears a flag on it, so
        // repeats change nothing there.
        EventSystem::S()->Send(Kestrel::eUICommonMessage::WatchVideoButtonWillAppear);
        return;
    }
    // With no video the in-game button disappears, while the one at home keeps its place in the
    // waiting look.
    if (position == Position::Game) {
        SetContentActive(false);
    } else {
        SetContentActive(true);
        if (m_goWatchVideoEnable) m_goWatchVideoEnable->SetActive(false);
        if (m_goWatchVideoDisable) m_goWatchVideoDisable->SetActive(true);
        label(false);
        if (m_textName) m_textName->text(UIKit::Tr("Free"));
    }
    if (m_goRedHint) m_goRedHint->SetActive(false);
}

// Rewrites the countdown, about once a second from OnUpdate. The step from running to finished
// needs the full ShowButton, because the look changes and not just the text.
void ButtonWatchVideo::RefreshButton() {
    const int cooldown = ADMgr::S()->GetCoolDownTime(m_adId);
    const bool was = m_isCoolDown;
    m_isCoolDown = cooldown > 0;
    if (was && !m_isCoolDown) {
        ShowButton(false, false);
        return;
    }
    if (!m_isCoolDown) return;
    if (m_textName) m_textName->text(CountdownText(cooldown));
}

void ButtonWatchVideo::OnUpdate() {
    if (!m_isActive) return;
    // m_timer starts at 1, so the first active frame refreshes at once. Freeze sets it to 0, so
    // after that a full second passes first.
    m_timer += static_cast<float>(engine::Time::DeltaTime());
    if (m_timer >= 1) {
        m_timer = 0;
        RefreshButton();
    }
}

void ButtonWatchVideo::Freeze() {
    m_timer = 0;
    m_isActive = false;
    SetContentActive(false);
    CancelInvoke();
    ADMgr::S()->RemoveRewardVideoListener(m_adId);
}

void ButtonWatchVideo::ActiveVideoButton() {
    if (m_buttonContent) m_buttonContent->interactable(true);
}

void ButtonWatchVideo::OnClickButton() {
    if (m_isCoolDown) return;
    if (position == Position::Home && m_goWatchVideoDisable && m_goWatchVideoDisable->ActiveSelf()) return;
    SFXMgr::S()->Basic(BasicSound::Tap);
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    engine::Handle<ButtonWatchVideo> self(this);
    const int slot = m_adId;
    ui->OpenUIDialog(Kestrel::eUIClassName::WatchVideoDialog, [self, slot](engine::SceneObject* o) {
        auto* dialog = o ? o->GetComponent<WatchVideoDialog>() : nullptr;
        if (!dialog) return;
        dialog->SetAdId(slot);
        dialog->SetClickWatchVideoCallback([self] {
            if (ButtonWatchVideo* b = self.Get()) b->OnWatchStarted();
        });
    });
}

// Called by the dialog after the video was accepted. Clearing m_hasVideo first lets the ShowButton
// below leave the ready look. Taps are turned off until the dismissal or for 5 s, whichever comes
// first.
void ButtonWatchVideo::OnWatchStarted() {
    ADMgr* ads = ADMgr::S();
    m_hasVideo = false;
    ads->CleanQueryADIDAskResult(m_adId);
    if (m_buttonContent) m_buttonContent->interactable(false);
    Invoke("ActiveVideoButton", kReactivateSeconds);
    engine::Handle<ButtonWatchVideo> self(this);
    ads->AddRewardVideoListener(m_adId, [self](bool watched, ADMgr::AdType) {
        if (ButtonWatchVideo* b = self.Get()) b->videoDismiss(watched);
    });
    ShowButton(false, false);
    RefreshButton();
}

// Cancels the delayed unlock, since taps are turned on here. The disappear event goes out whether
// or not the video was watched, so the spin button may ask again; coins and task progress are
// given only for a watched one.
void ButtonWatchVideo::videoDismiss(bool watched) {
    CancelInvoke("ActiveVideoButton");
    if (m_buttonContent) m_buttonContent->interactable(true);
    EventSystem::S()->Send(Kestrel::eUICommonMessage::WatchVideoButtonWillDisappear);
    if (!watched) return;
    DataManager* data = DataManager::S();
    if (!data) return;
    data->AddCoin(kRewardCoins, true);
    data->AddDailyTaskProgress(ConstData::eDailyTaskType::WatchVideo, 6);
    if (position == Position::Home) data->ProcessDailyTask(1.5f, nullptr);
}

void ButtonWatchVideo::OnSpinAppear(int, const Kestrel::ObjectArray&) {
    if (Owner().ActiveInHierarchy()) Freeze();
}

void ButtonWatchVideo::OnSpinDisappear(int, const Kestrel::ObjectArray&) {
    // Goes through Active, so level, lock and purchase are checked again before the button
    // returns.
    if (Owner().ActiveInHierarchy()) Active(false);
}

// ---- WatchVideoDialog

void WatchVideoDialog::OnOpened() {
    UIDialog::OnOpened();
    if (m_buttonClose) m_buttonClose->onClick.Set(this, [this] { OnClickClose(); });
    if (m_buttonWatchVideo) m_buttonWatchVideo->onClick.Set(this, [this] { OnClickWatch(); });
}

void WatchVideoDialog::OnClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::WatchVideoDialog);
}

void WatchVideoDialog::OnClickWatch() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    // Without a slot or a callback the tap has no effect beyond its sound. If the video does not
    // start, the dialog stays open with its callback kept, so the player can tap again.
    if (m_adId == 0 || !m_clickWatchVideoCallback) return;
    if (!ADMgr::S()->ShowVideoAD(m_adId, true)) return;
    // Taking the callback out makes it run once: a second tap stops at the check above. A
    // moved-from std::function has no guaranteed content, hence the explicit null. It runs before
    // the dialog is closed, so the reward listener is in place by then.
    auto callback = std::move(m_clickWatchVideoCallback);
    m_clickWatchVideoCallback = nullptr;
    callback();
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::WatchVideoDialog);
    TAData::Event::reward_ad_click click;
    click.ad_position = m_adId;
    TAData::Event::Send(click);
}
