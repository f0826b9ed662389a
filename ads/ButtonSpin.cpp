/*
 * Keeps the spin button hidden until a rewarded video can be had, then shows it and opens the
 * video wheel on a tap. Active arms the button, OnUpdate counts m_time up to the query interval
 * and asks IsAvailable, Show reveals it, and Freeze disarms and hides it. The visit counts in
 * PlayerStorageMgr hold it back until enough enables have passed. Show and Freeze send events that
 * make ButtonWatchVideo step aside or return, and that button's own events switch m_isCanAskAD
 * here, so the two take turns.
 */
#include "ads/ButtonSpin.h"

#include "ads/ADMgr.h"
#include "ads/AdFeatureSupport.h"
#include "ads/LuckySpinPanel.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "app/UIMgr.h"
#include "engine/Animator.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/SFXMgr.h"
#include "framework/Timer.h"
#include "native/XkJni.h"

#include <cmath>
#include <cstdio>
#include <random>

using Kestrel::eGameMessage;
using Kestrel::EventSystem;
using Kestrel::OnEvent;
using Prefs = PlayerPrefsMgr;
using engine::Ease;
using engine::Tweens;

namespace {

QoGameConfig* Config() {
    return QoGameConfig::Current();
}

int HomeInterval() {
    return Config() ? Config()->GetHomeSpinButtonAppearInterval() : 1;
}
int GameInterval() {
    return Config() ? Config()->GetGameSpinButtonAppearInterval() : 1;
}
int TimeToLive() {
    return Config() ? Config()->GetSpinButtonTimeToLive() : 20;
}
int RecurrenceInterval() {
    return Config() ? Config()->GetSpinButtonRecurrenceInterval() : 600;
}

} // namespace

// ---- static

bool ButtonSpin::IsShowedBoxToSpinAnimation() {
    return Prefs::GetInt(kShowedBoxKey, 0) != 0;
}

void ButtonSpin::SetSpinPanelInGameIsShowed() {
    Prefs::SetInt(kShowedBoxKey, 1, true);
    Prefs::Save();
}

std::string ButtonSpin::MainCountdownText(float seconds) {
    // Fractions are cut and negative input counts as 0. Whole hours are dropped by the modulo:
    // 75.9 gives "01:15", 3725 gives 3725 % 3600 = 125 and so "02:05", while 42 is below a minute
    // and gives "42".
    const int s = static_cast<int>(seconds < 0 ? 0 : seconds);
    const int m = s % 3600;
    char text[16];
    if (s >= 60)
        std::snprintf(text, sizeof text, "%02d:%02d", m / 60, m % 60);
    else
        std::snprintf(text, sizeof text, "%02d", s);
    return text;
}

std::string ButtonSpin::SubCountdownText(float seconds) {
    if (seconds < 0) seconds = 0;
    // The small addition keeps a product that float rounding left just under a whole number, such
    // as 92.99999, from being floored to the tenth below. For 12.34 s the floor is 123, and 123 %
    // 10 gives ".3".
    const int tenths = static_cast<int>(std::floor(seconds * 10.f + 1e-3f)) % 10;
    return "." + std::to_string(tenths);
}

float ButtonSpin::QueryInterval(Position position, int randomDraw) {
    if (position == Position::Home) return 2;
    // The double modulo folds a negative draw into 0 to 7 as well: -3 % 8 is -3, plus 8 is 5, so
    // the interval is 13 s. At home the draw has no effect.
    return static_cast<float>(8 + ((randomDraw % 8) + 8) % 8);
}

// ---- life

void ButtonSpin::OnCreate() {
    if (position == Position::Game) s_inGameSpinInstance = engine::Handle<ButtonSpin>(this);
    m_isActive = false;
    m_time = 0;
    // The resting place, before a direct activation slides the button in.
    if (m_buttonContent)
        if (auto* rt = engine::RectTransform::Of(&m_buttonContent->Owner()))
            m_contentPosition = rt->anchoredPosition();
    if (m_buttonContent) {
        m_buttonContent->onClick.Set(this, [this] { OnClickButton(); });
        m_buttonContent->interactable(false);
    }
    SetShown(false);
    m_adId = position == Position::Game ? kGameSlot : kHomeSlot;
    DefineMethod("PlayAttention", [this] { PlayAttention(); });
    DefineMethod("StopAttention", [this] { StopAttention(); });
    RefreshTestOverlay();
}

void ButtonSpin::OnDestroy() {
    if (s_inGameSpinInstance.Get() == this) s_inGameSpinInstance.Reset();
}

// Each enable counts as one visit for this position. The home button then arms itself to wait for
// a video, while the in-game one stays idle until Active is called on it.
void ButtonSpin::OnEnable() {
    EventSystem::S()->Register(Kestrel::eUICommonMessage::WatchVideoButtonWillAppear,
                               OnEvent(this, &ButtonSpin::OnWatchAppear));
    EventSystem::S()->Register(Kestrel::eUICommonMessage::WatchVideoButtonWillDisappear,
                               OnEvent(this, &ButtonSpin::OnWatchDisappear));
    RefreshTestOverlay();
    SetShown(false);
    auto* storage = PlayerStorageMgr::S();
    if (position == Position::Home) {
        if (storage) storage->countTimesOfHomeSpinButton(storage->countTimesOfHomeSpinButton() + 1);
        Active(false);
    } else if (storage) {
        storage->countTimesOfGameSpinButton(storage->countTimesOfGameSpinButton() + 1);
    }
}

void ButtonSpin::OnDisable() {
    EventSystem::S()->UnRegister(Kestrel::eUICommonMessage::WatchVideoButtonWillAppear,
                                 OnEvent(this, &ButtonSpin::OnWatchAppear));
    EventSystem::S()->UnRegister(Kestrel::eUICommonMessage::WatchVideoButtonWillDisappear,
                                 OnEvent(this, &ButtonSpin::OnWatchDisappear));
    if (!m_bApplicationQuit) Freeze();
}

// Blocks new requests while the watch-video button is offering a video. A spin button that is
// already up is not hidden by this, since the flag is tested in IsAvailable.
void ButtonSpin::OnWatchAppear(int, const Kestrel::ObjectArray&) {
    if (Owner().ActiveInHierarchy()) m_isCanAskAD = false;
}

void ButtonSpin::OnWatchDisappear(int, const Kestrel::ObjectArray&) {
    if (Owner().ActiveInHierarchy()) m_isCanAskAD = true;
}

bool ButtonSpin::isShown() const {
    return m_buttonContent && m_buttonContent->Owner().ActiveSelf();
}

void ButtonSpin::SetShown(bool on) {
    if (m_buttonContent) m_buttonContent->Owner().SetActive(on);
}

bool ButtonSpin::GuideDue() const {
    DataManager* data = DataManager::S();
    return position == Position::Game && data &&
           data->NeedShowForceGuide(ConstData::eForceGuides::InGameSpinFreeAD);
}

// Arms the button. A direct call shows it at once without asking the ad manager; otherwise it
// stays hidden and OnUpdate looks for a video after the drawn interval. Below the slot's open
// level it is hidden and the call ends before anything else is changed.
void ButtonSpin::Active(bool directly) {
    ADMgr* ads = ADMgr::S();
    if (ads->currentLevel() < ads->GetADOpenLevel(m_adId)) {
        SetShown(false);
        return;
    }
    CancelInvoke();
    Tweens::Kill(kAppearTween);
    m_time = 0;
    m_isActive = true;
    SetShown(false);
    if (m_buttonContent) m_buttonContent->interactable(false);
    if (directly) {
        Show();
        return;
    }
    static std::mt19937 random{std::random_device{}()};
    m_queryInterval = QueryInterval(position, static_cast<int>(random() % 8));
}

void ButtonSpin::OnUpdate() {
    if (!m_isActive || isShown()) return;
    m_time += static_cast<float>(engine::Time::DeltaTime());
    if (m_time < m_queryInterval) return;
    m_time = 0;
    // A direct activation draws no interval, so it can still be 0 from construction. The first
    // check then comes at once, and later ones every 5 s.
    if (m_queryInterval == 0) m_queryInterval = 5;
    if (IsAvailable())
        Show();
    else
        Refresh();
}

// Checks the cheap conditions first, so no query is registered for a button that may not show yet.
// With an interval of 3, counts 1 and 2 return false and the third visit reaches the ad manager.
// Without storage the count is not checked.
bool ButtonSpin::IsAvailable() {
    if (!m_isCanAskAD) return false;
    ADMgr* ads = ADMgr::S();
    auto* storage = PlayerStorageMgr::S();
    if (position == Position::Game) {
        if (storage && storage->countTimesOfGameSpinButton() < GameInterval()) return false;
        ads->QueryForAVideo(m_adId);
    } else {
        if (storage && storage->countTimesOfHomeSpinButton() < HomeInterval()) return false;
        ads->RecordQueryForAVideo(m_adId, true);
    }
    return ads->AskForAVideo(m_adId);
}

void ButtonSpin::Refresh() {
    if (!GuideDue()) SetShown(false);
    RefreshTestOverlay();
}

void ButtonSpin::Show() {
    Tweens::Kill(kAppearTween);
    if (position == Position::Game) DrawTimeToLive(static_cast<float>(TimeToLive()));
    if (auto* storage = PlayerStorageMgr::S()) {
        if (position == Position::Game)
            storage->countTimesOfGameSpinButton(0);
        else
            storage->countTimesOfHomeSpinButton(0);
    }
    if (position == Position::Game && m_buttonContent) {
        if (auto* rt = engine::RectTransform::Of(&m_buttonContent->Owner())) {
            // The start point is set before the content is turned on, so the button is not seen at
            // its resting place before it slides in from 220 units to the left.
            rt->anchoredPosition({m_contentPosition.x - 220, m_contentPosition.y});
            Tweens::AnchorPos(*rt, m_contentPosition, 0.6)
                .SetEase(Ease::InOutSine)
                .SetId(kAppearTween)
                .SetTarget(&m_buttonContent->Owner());
        }
    }
    SetShown(true);
    if (m_buttonContent) m_buttonContent->interactable(true);
    m_time = 0;
    PlayAttention();
    EventSystem::S()->Send(Kestrel::eUICommonMessage::InGameSpinButtonWillAppear);
}

// Runs the animation for 2.5 s, then StopAttention rests it for 6 s and calls back here, an 8.5 s
// cycle. It has no end of its own: CancelInvoke in Freeze or Active breaks it.
void ButtonSpin::PlayAttention() {
    if (engine::Animator* a = m_animator.Get()) {
        a->SetEnabled(true);
        a->Play("LuckySpin");
    }
    Invoke("StopAttention", 2.5);
}

void ButtonSpin::StopAttention() {
    if (engine::Animator* a = m_animator.Get()) a->SetEnabled(false);
    Invoke("PlayAttention", 6);
}

void ButtonSpin::DrawTimeToLive(float seconds) {
    const bool calm = seconds > 10;
    const engine::Color color =
        calm ? engine::Color{243 / 255.f, 245 / 255.f, 105 / 255.f, 1} : engine::Color{1, 0, 0, 1};
    const engine::Color shadow = calm ? engine::Color{0, 0, 0, 0.5f} : engine::Color{0, 0, 0, 1};
    for (engine::Text* t : {m_textMainCountdown.Get(), m_textSubCountdown.Get()}) {
        if (!t) continue;
        t->color(color);
        if (auto* effect = t->Owner().GetComponent<engine::Shadow>()) effect->effectColor(shadow);
    }
    if (m_textMainCountdown) m_textMainCountdown->text(MainCountdownText(seconds));
    if (m_textSubCountdown) m_textSubCountdown->text(SubCountdownText(seconds));
}

// Disarms the button and hides it, in the game after a 0.2 s slide to the left. The guard makes a
// second call do nothing, so the disappear event goes out once per activation, whether or not the
// button had been shown.
void ButtonSpin::Freeze() {
    if (!m_isActive) return;
    CancelInvoke();
    Tweens::Kill(kAppearTween);
    m_time = 0;
    m_isActive = false;
    if (position == Position::Game && m_buttonContent) {
        auto* rt = engine::RectTransform::Of(&m_buttonContent->Owner());
        if (rt && isShown()) {
            engine::Handle<ButtonSpin> self(this);
            const engine::Vec2 rest = m_contentPosition;
            Tweens::AnchorPos(*rt, {rest.x - 220, rest.y}, 0.2)
                .SetEase(Ease::InOutSine)
                .SetId(kAppearTween)
                .SetTarget(&m_buttonContent->Owner())
                .OnComplete([self, rest] {
                    ButtonSpin* b = self.Get();
                    if (!b || !b->m_buttonContent) return;
                    // Back to rest after the slide, and hidden only if nobody armed the button
                    // again in the meantime.
                    if (auto* r = engine::RectTransform::Of(&b->m_buttonContent->Owner()))
                        r->anchoredPosition(rest);
                    if (!b->m_isActive) b->SetShown(false);
                });
        } else {
            SetShown(false);
        }
    } else {
        SetShown(false);
    }
    EventSystem::S()->Send(Kestrel::eUICommonMessage::InGameSpinButtonWillDisappear);
}

void ButtonSpin::OnClickButton() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    Freeze();
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    const int slot = m_adId;
    const bool guide = GuideDue();
    engine::SceneObject* o = ui->OpenUIDialog(Kestrel::eUIClassName::InGameSpinDialog);
    auto* wheel = o ? o->GetComponent<LuckySpinPanel>() : nullptr;
    if (wheel) {
        wheel->videoADID = slot;
        engine::Handle<LuckySpinPanel> panel(wheel);
        // If the wheel closes without a watched video, the ReactiveInGameSpin event is posted for
        // later. A wheel that is already gone counts as not watched. The posted function captures
        // nothing, so it does not need this button to be alive.
        wheel->closeCallback = [panel] {
            const LuckySpinPanel* p = panel.Get();
            if (p && p->isWatchedVideo) return;
            Kestrel::Timer::S()->Post2Scale(
                [](int) { EventSystem::S()->Send(Kestrel::eUICommonMessage::ReactiveInGameSpin); },
                RecurrenceInterval());
        };
        if (guide) {
            wheel->SetForceToGuideFree();
            if (DataManager* data = DataManager::S())
                data->FinishForceGuide(ConstData::eForceGuides::InGameSpinFreeAD);
        }
    }
    if (position == Position::Home) ADMgr::S()->CleanQueryADIDAskResult(slot);
}

void ButtonSpin::RefreshTestOverlay() {
    AdFeatures::RefreshPolicyOverlay(m_textPolicyInfo.Get(), [this] { return policyText(); });
}

// Reports the first state that applies: level, then guide, then cooldown, and the policy when none
// of them holds.
std::string ButtonSpin::policyText() const {
    ADMgr* ads = ADMgr::S();
    if (ads->currentLevel() < ads->GetADOpenLevel(m_adId)) return "Spin Inactive";
    if (GuideDue()) return "Spin Guiding";
    if (ads->GetVideoADType(m_adId) == ADMgr::AdType::CoolDownTime) return "Spin Cooldown";
    return "Spin Policy: " + ads->GetUsingADPolicyIndexInTest(m_adId);
}
