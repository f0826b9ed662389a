/*
 * Raises, locks and takes down the curtain, of which at most one is open at a time; the static
 * calls find it through the UI manager and keep no pointer. Show stores the lock time and the
 * callback, OnStart starts the lock timer and the fade-ins, and OnLockEnd holds time and sound and
 * makes the curtain tappable. Tap, Hide and destruction all meet in Restore, where m_restored
 * turns a second call into nothing.
 */
#include "ads/ADBreakPanel.h"

#include "ads/ADMgr.h"
#include "app/UIMgr.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/SFXMgr.h"
#include "framework/Timer.h"

#include <cmath>
#include <numbers>

using Kestrel::eUIClassName;

namespace {
ADBreakPanel* Open() {
    UIMgr* ui = UIMgr::Current();
    engine::SceneObject* o = ui ? ui->GetOpenedUIPanelByName(eUIClassName::ADBreakPanel) : nullptr;
    return o ? o->GetComponent<ADBreakPanel>() : nullptr;
}

// A scale shake that dies away: strength 0.15, six vibrations over the duration.
void Shake(engine::SceneObject& o, double seconds) {
    // OnDestroy kills the tweens aimed at the panel's owner, while this one is aimed at the
    // widget's own object, hence the handle test on each step.
    engine::Handle<engine::SceneObject> target(&o);
    engine::Tweens::To<float>([] { return 0.0f; },
                              [target](float t) {
                                  if (!target) return;
                                  float s =
                                      1 + 0.15f * (1 - t) * std::sin(t * 6 * 2 * std::numbers::pi_v<float>);
                                  target->SetLocalScale({s, s, 1});
                              },
                              1.0f, seconds)
        .SetUpdate(true)
        .SetTarget(&o);
}
} // namespace

bool ADBreakPanel::IsShown() {
    return Open() != nullptr;
}

void ADBreakPanel::Show(float lockSeconds, Action manualCancelCallback) {
    UIMgr* ui = UIMgr::Current();
    if (!ui || ui->GetOpenedUIPanelByName(eUIClassName::ADBreakPanel)) return;
    // A second Show has already returned above. Without that test it would save the 0 of a locked
    // curtain here, and Restore would leave the game frozen.
    oldTimeScale = static_cast<float>(engine::Time::TimeScale());
    engine::SceneObject* o = ui->OpenUIPanel(eUIClassName::ADBreakPanel, nullptr, true);
    ADBreakPanel* panel = o ? o->GetComponent<ADBreakPanel>() : nullptr;
    if (!panel) return;
    // Set after the panel is opened, so OnStart, which reads m_lockDuration, must not run before
    // OpenUIPanel returns.
    panel->m_lockDuration = lockSeconds;
    panel->m_manualCancelCallback = std::move(manualCancelCallback);
    ADMgr::S()->m_adIsPresenting = true;
}

void ADBreakPanel::Hide() {
    ADBreakPanel* panel = Open();
    if (!panel) return;
    panel->Restore();
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIPanel(eUIClassName::ADBreakPanel, false, true);
}

void ADBreakPanel::OnStart() {
    engine::Handle<ADBreakPanel> self(this);
    m_nTimer = Kestrel::Timer::S()->Post2Really(
        [self](int) {
            if (self) self->OnLockEnd();
        },
        m_lockDuration);
    if (m_imageMask) {
        m_imageMask->color({0, 0, 0, 0});
        engine::Tweens::Color(*m_imageMask, {0, 0, 0, 0.75f}, 0.15).SetUpdate(true).SetTarget(&Owner());
    }
    if (m_imageLoading) {
        m_imageLoading->color({1, 1, 1, 0});
        engine::Tweens::Color(*m_imageLoading, {1, 1, 1, 1}, 0.01).SetUpdate(true).SetTarget(&Owner());
        Shake(m_imageLoading->Owner(), 1.5);
    }
    if (m_textLoading) {
        m_textLoading->color({1, 1, 1, 0});
        engine::Tweens::Color(*m_textLoading, {1, 1, 1, 1}, 0.01).SetUpdate(true).SetTarget(&Owner());
        Shake(m_textLoading->Owner(), 1.5);
    }
}

void ADBreakPanel::OnLockEnd() {
    m_nTimer = -1;
    // Hide may have restored everything before the timer fired; time held from here on would not
    // be given back.
    if (m_restored) return;
    m_locked = true;
    engine::Time::SetTimeScale(0);
    if (m_button) {
        engine::Handle<ADBreakPanel> self(this);
        m_button->onClick.Set(this, [self] {
            if (self) self->OnTap();
        });
    }
    SFXMgr::S()->Pause();
}

void ADBreakPanel::OnTap() {
    // Moved to a local because Hide may destroy the panel. The callback runs last, when time,
    // sound and the presenting flag are already restored.
    Action callback = std::move(m_manualCancelCallback);
    m_manualCancelCallback = nullptr;
    Hide();
    if (callback) callback();
}

void ADBreakPanel::Restore() {
    if (m_restored) return;
    m_restored = true;
    if (m_locked) {
        engine::Time::SetTimeScale(oldTimeScale);
        SFXMgr::S()->Resume();
    }
    ADMgr::S()->m_adIsPresenting = false;
}

void ADBreakPanel::OnDestroy() {
    if (m_nTimer != -1)
        if (auto* timer = Kestrel::Timer::Peek()) timer->Cancel(m_nTimer);
    m_nTimer = -1;
    engine::Tweens::KillTarget(Owner());
    Restore();
}
