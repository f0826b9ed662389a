/*
 * Runs a reward box that flies across the canvas and back while a good enough video is on offer,
 * and the dialog that a tap on it opens. Active schedules a named poll, TryToShowFlyBox, which
 * either starts a flight or schedules itself again. A full flight schedules the next poll, while a
 * tap cancels the cycle and sends the box off the right edge. The dialog then pays the base coins
 * on close, or a multiple of them once a video has been watched.
 */
#include "ads/FlyBox.h"

#include "ads/ADMgr.h"
#include "ads/AdFeatureSupport.h"
#include "app/DataManager.h"
#include "app/QoGameConfig.h"
#include "app/UIMgr.h"
#include "engine/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "framework/SFXMgr.h"
#include "framework/Utils.h"
#include "shop/ShopVideo.h"

#include <memory>

using engine::Ease;
using engine::Tweens;
using Kestrel::eGameMessage;

using AdFeatures::RectOf;

// ---- UIFlyBox

double UIFlyBox::FlightSeconds(float canvasWidth) {
    const float startX = -canvasWidth / 2 - kFlyBoxGUIWidth / 2;
    const float endX = canvasWidth / 2 + kFlyBoxGUIWidth / 2;
    return (endX - startX) * 2 / kFlyNormalSpeed;
}

void UIFlyBox::OnCreate() {
    // The earliest box keeps the instance; a later one leaves it alone, and OnDestroy resets it
    // only for the box that holds it.
    if (!s_instance) s_instance = engine::Handle<UIFlyBox>(this);
    // Invoke and CancelInvoke find the poll by this string, so the spelling must match in every
    // call.
    DefineMethod("TryToShowFlyBox", [this] { TryToShowFlyBox(); });
}

void UIFlyBox::OnStart() {
    // Taken before any flight moves the box. Later code uses only its y, which keeps each flight
    // at the height set in the layout.
    if (auto* rt = RectOf(&Owner())) m_position = rt->anchoredPosition();
    if (m_coinText) m_coinText->text("x" + std::to_string(kBaseCoins));
    if (m_mainButton) m_mainButton->onClick.Set(this, [this] { OnClick(); });
    SetShown(false);
}

void UIFlyBox::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
    StopFlight();
}

// Switches the children and leaves the owner's own active state alone, since this component sits
// on the owner.
void UIFlyBox::SetShown(bool on) {
    for (size_t i = 0; i < Owner().ChildCount(); ++i)
        if (engine::SceneObject* child = Owner().Child(i)) child->SetActive(on);
}

void UIFlyBox::SetWingSpeed(float speed) {
    if (engine::Animator* a = m_flyAnimator.Get()) a->speed = speed;
}

void UIFlyBox::EndFlight() {
    SetShown(false);
    if (m_mainButton) m_mainButton->interactable(false);
    m_flyingTweener.reset();
}

// Kills by handle and then by id. The flight and the escape share the id, so this ends whichever
// is running, even if the handle was already dropped.
void UIFlyBox::StopFlight() {
    if (m_flyingTweener) m_flyingTweener->Kill();
    m_flyingTweener.reset();
    Tweens::Kill(kFlyingTweenerId);
}

void UIFlyBox::Active(bool first) {
    ADMgr* ads = ADMgr::S();
    if (first) {
        const int level = ads->currentLevel();
        const int open = ads->GetADOpenLevel(kSlot);
        // Both early returns leave a pending poll or a running flight untouched. At exactly the
        // open level the call always goes on and the counter is not used.
        if (level < open) return;
        if (level > open) {
            const int before = m_callCount++;
            if (before % 2 == 0) return; // every second call goes on
        }
    }
    // Clears the old poll and flight before scheduling, otherwise two polls could be pending and
    // start overlapping flights.
    CancelInvoke("TryToShowFlyBox");
    SetShown(false);
    StopFlight();
    QoGameConfig* config = QoGameConfig::Current();
    const double delay = first ? (config ? config->GetFlyBoxFirstAppearDelay() : 20)
                               : (config ? config->GetFlyBoxAppearInterval() : 9999);
    Invoke("TryToShowFlyBox", delay);
}

void UIFlyBox::TryToShowFlyBox() {
    ADMgr* ads = ADMgr::S();
    const ADMgr::AdType kind = ads->GetVideoADType(kSlot);
    const ADMgr::AdGrade grade = ads->GetVideoADGrade(kSlot);
    // Needs a real ad that is not cooling down, graded Hight or Middle. Success schedules nothing
    // here, because the end of the flight does that.
    if (kind != ADMgr::AdType::None && kind != ADMgr::AdType::CoolDownTime &&
        (grade == ADMgr::AdGrade::Hight || grade == ADMgr::AdGrade::Middle)) {
        ShowFlyBox();
        return;
    }
    Invoke("TryToShowFlyBox", kAdNoFillRequeryInterval);
}

void UIFlyBox::ShowFlyBox() {
    const float W = Utils::GetCanvasSize().x;
    const float y = m_position.y;
    SetShown(true);
    if (m_mainButton) m_mainButton->interactable(true);
    const engine::Vec2 start{-W / 2 - kFlyBoxGUIWidth / 2, y};
    const engine::Vec2 end{W / 2 + kFlyBoxGUIWidth / 2, y};
    auto* rt = RectOf(&Owner());
    if (rt) rt->anchoredPosition(start);
    SetWingSpeed(kAnimationNormalSpeed);
    engine::Handle<UIFlyBox> self(this);
    // Tween progress, shared by getter and setter because both outlive this function.
    auto t = std::make_shared<float>(0.f);
    auto& tween = Tweens::To<float>([t] { return *t; },
                                    [t, self, start, end](float v) {
                                        *t = v;
                                        UIFlyBox* box = self.Get();
                                        auto* r = box ? RectOf(&box->Owner()) : nullptr;
                                        if (!r) return;
                                        // Progress runs from 0 to 2: up to 1 the box goes out,
                                        // after that it comes back. With start -600 and end 600,
                                        // 0.5 gives 0, 1 gives 600, 1.5 gives 0 again and 2 gives
                                        // -600.
                                        r->anchoredPosition(v < 1 ? start + (end - start) * v
                                                                  : end + (start - end) * (v - 1));
                                    },
                                    2.f, (end.x - start.x) * 2 / kFlyNormalSpeed)
                      .SetEase(Ease::Linear)
                      .SetId(kFlyingTweenerId)
                      .SetTarget(&Owner())
                      .OnComplete([self] {
                          // The handle is checked because the box may be gone by the time the
                          // tween completes.
                          UIFlyBox* box = self.Get();
                          if (!box) return;
                          box->EndFlight();
                          QoGameConfig* config = QoGameConfig::Current();
                          box->Invoke("TryToShowFlyBox", config ? config->GetFlyBoxAppearInterval() : 9999);
                      });
    m_flyingTweener = tween.Self();
}

// The box leaves even if no UIMgr exists. The two values set on the dialog are those its OnOpened
// reads for the text and the multiple.
void UIFlyBox::OnClick() {
    Freeze();
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    ui->OpenUIDialog(Kestrel::eUIClassName::FlyBoxRewardDialog, [](engine::SceneObject* o) {
        auto* dialog = o ? o->GetComponent<UIFlyBoxRewardDialog>() : nullptr;
        if (!dialog) return;
        dialog->baseCoins = kBaseCoins;
        dialog->videoADID = kSlot;
    });
}

// StopFlight must come before ShowEscape: the old flight would otherwise keep writing the
// position, and in the reverse order the shared id would kill the escape as well.
void UIFlyBox::Freeze() {
    CancelInvoke("TryToShowFlyBox");
    if (m_mainButton) m_mainButton->interactable(false);
    StopFlight();
    ShowEscape();
}

// Always leaves to the right, even if the box was on its way back. The duration follows the
// remaining distance: from x 100 to 600 it is 500 / kFlyQuickSpeed. Completion only hides the box
// and schedules no poll, so Active has to start the cycle again.
void UIFlyBox::ShowEscape() {
    auto* rt = RectOf(&Owner());
    if (!rt) return;
    const float W = Utils::GetCanvasSize().x;
    const engine::Vec2 from = rt->anchoredPosition();
    const engine::Vec2 to{W / 2 + kFlyBoxGUIWidth / 2, m_position.y};
    SetWingSpeed(kAnimationQuickSpeed);
    engine::Handle<UIFlyBox> self(this);
    auto& tween = Tweens::AnchorPos(*rt, to, (to.x - from.x) / kFlyQuickSpeed)
                      .SetEase(Ease::Linear)
                      .SetId(kFlyingTweenerId)
                      .SetTarget(&Owner())
                      .OnComplete([self] {
                          if (UIFlyBox* box = self.Get()) box->EndFlight();
                      });
    m_flyingTweener = tween.Self();
}

// ---- UIFlyBoxRewardDialog

void UIFlyBoxRewardDialog::OnOpened() {
    QoDialog::OnOpened();
    if (m_rewardText) m_rewardText->text("#coin# +" + std::to_string(baseCoins));
    // Fixed once at opening, so the payout matches the multiple on the button even if the ad's
    // grade changes meanwhile. Any grade other than Hight gets the middle multiple.
    m_usingMultiples = ADMgr::S()->GetVideoADGrade(videoADID) == ADMgr::AdGrade::Hight
                           ? kHightVideoMultiples
                           : kMiddleVideoMultiples;
    if (m_videoMultipleText) m_videoMultipleText->text("x" + std::to_string(m_usingMultiples));
    if (m_videoButton) m_videoButton->onClick.Set(this, [this] { OnClickVideo(); });
    if (m_closeButton) m_closeButton->onClick.Set(this, [this] { OnClickClose(); });
    if (m_claimButton) m_claimButton->onClick.Set(this, [this] { OnClickClaim(); });
    if (m_videoButton) m_videoButton->Owner().SetActive(true);
    if (m_claimButton) m_claimButton->Owner().SetActive(false);
    // CloseSelf sends the matching true.
    AdFeatures::SendGameUpdate(false);
}

void UIFlyBoxRewardDialog::OnClickClose() {
    // After a watched video only the claim button may pay, and m_bDone keeps a second tap from
    // paying twice.
    if (m_bDone || m_bWatched) return;
    m_bDone = true;
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    if (m_closeButton) m_closeButton->interactable(false);
    if (m_videoButton) m_videoButton->interactable(false);
    if (DataManager* data = DataManager::S()) data->AddCoin(baseCoins, true);
    CloseSelf();
}

void UIFlyBoxRewardDialog::OnClickVideo() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    engine::Handle<UIFlyBoxRewardDialog> self(this);
    // The callback goes through a handle, as the dialog may close before the video ends.
    // m_bListening is set only if the video started, and tells OnClosed to remove the listener.
    if (ShopVideo::Start(videoADID, [self](bool watched) {
            if (UIFlyBoxRewardDialog* d = self.Get()) d->OnVideoResult(watched);
        }))
        m_bListening = true;
}

void UIFlyBoxRewardDialog::OnVideoResult(bool watched) {
    m_bListening = false;
    // An unfinished video changes no button, so the player can try again or close for the base
    // coins. A repeated result is dropped, which also keeps the daily task from advancing twice.
    if (!watched || m_bWatched) return;
    m_bWatched = true;
    if (m_closeButton) m_closeButton->Owner().SetActive(false);
    if (m_videoButton) m_videoButton->Owner().SetActive(false);
    if (m_claimButton) m_claimButton->Owner().SetActive(true);
    if (m_rewardText) m_rewardText->text("#coin# +" + std::to_string(baseCoins * m_usingMultiples));
    if (DataManager* data = DataManager::S())
        data->AddDailyTaskProgress(ConstData::eDailyTaskType::WatchVideo, 6);
}

void UIFlyBoxRewardDialog::OnClickClaim() {
    if (m_bDone || !m_bWatched) return;
    m_bDone = true;
    SFXMgr::S()->Basic(BasicSound::Tap);
    // Pays the product that OnVideoResult displayed: a base of 20 with a multiple of 3 would give
    // 60.
    if (DataManager* data = DataManager::S()) data->AddCoin(m_usingMultiples * baseCoins, true);
    CloseSelf();
}

// Both callers add the coins first, so listeners to FlyBoxDidClaimReward see the new balance. The
// event also goes out for a plain close, which pays too.
void UIFlyBoxRewardDialog::CloseSelf() {
    AdFeatures::SendGameUpdate(true);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::FlyBoxRewardDialog);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::FlyBoxDidClaimReward);
}

void UIFlyBoxRewardDialog::OnClosed() {
    QoDialog::OnClosed();
    // Drops a result still pending for this slot.
    if (m_bListening) ADMgr::S()->RemoveRewardVideoListener(videoADID);
    m_bListening = false;
}
