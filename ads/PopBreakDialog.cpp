/*
 * Plays a timed chain in which each step starts the next from its completion callback.
 * SetPopBoxStartPosition places box and icon, the icon replaces the box, grows and moves to its
 * parent's origin, FlyToSpinButton sends it to the in-game button, and Finish activates the button
 * and closes the dialog. The callbacks hold handles rather than raw pointers, since the dialog or
 * icon may be gone when they run. m_bShowingBox marks a running show.
 */
#include "ads/PopBreakDialog.h"

#include "ads/ButtonSpin.h"
#include "app/UIMgr.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

using engine::Ease;
using engine::Tweens;

void PopBreakDialog::OnCreated() {
    m_canvas = engine::Handle<engine::SceneObject>(engine::Runtime::Get().Find("Canvas"));
}

void PopBreakDialog::SetPopBoxStartPosition(engine::Vec3 start, engine::Vec3) {
    // A second call during a show is ignored, so two chains cannot fight over the same objects.
    if (m_bShowingBox) return;
    ButtonSpin::SetSpinPanelInGameIsShowed();
    // The start goes from world to screen to canvas coordinates; with no canvas found, local stays
    // (0, 0).
    const engine::Vec2 screen = engine::Camera::MainView().WorldToScreen().Apply(start.XY());
    engine::Vec2 local{};
    if (engine::SceneObject* canvas = m_canvas.Get())
        if (auto* rect = engine::RectTransform::Of(canvas)) rect->ScreenPointToLocalPoint(screen, local);
    engine::SceneObject* box = m_goPopBox.Get();
    engine::SceneObject* spin = m_goPopSpin.Get();
    if (box) {
        box->SetLocalPosition({local.x, local.y, 0});
        box->SetActive(true);
    }
    if (spin) {
        spin->SetLocalPosition({local.x, local.y, 0});
        spin->SetLocalScale({0, 0, 0});
    }
    engine::Handle<PopBreakDialog> self(this);
    // Without an icon, the wait of 1.3 seconds equals the icon's delay of 1.0 plus its growth of
    // 0.3, and then the show ends directly.
    if (!spin) {
        m_bShowingBox = true;
        Tweens::DelayedCall(1.3, [self] {
            if (PopBreakDialog* d = self.Get()) d->Finish();
        }).SetTarget(&Owner());
        return;
    }
    // The icon grows in after a second; as it starts, the box gives way to it.
    Tweens::DelayedCall(1.0, [self] {
        PopBreakDialog* d = self.Get();
        if (!d) return;
        if (engine::SceneObject* b = d->m_goPopBox.Get()) b->SetActive(false);
        if (engine::SceneObject* s = d->m_goPopSpin.Get()) s->SetActive(true);
    }).SetTarget(&Owner());
    Tweens::Scale(*spin, 1.f, 0.3).SetDelay(1.0).OnComplete([self] {
        PopBreakDialog* d = self.Get();
        engine::SceneObject* s = d ? d->m_goPopSpin.Get() : nullptr;
        if (!s) return;
        Tweens::LocalMove(*s, {0, 0, 0}, 0.5).SetEase(Ease::InSine).OnComplete([self] {
            if (PopBreakDialog* dd = self.Get()) dd->FlyToSpinButton();
        });
    });
    m_bShowingBox = true;
}

void PopBreakDialog::FlyToSpinButton() {
    if (engine::Animator* a = m_popSpinAnimator.Get()) a->SetEnabled(true);
    engine::SceneObject* spin = m_goPopSpin.Get();
    ButtonSpin* button = ButtonSpin::spinInGame();
    // With nothing to fly or nowhere to fly to, the show still ends through Finish, so the flag is
    // cleared and the dialog closed.
    if (!spin || !button) {
        Finish();
        return;
    }
    // The target is read once in world space, so the flight does not follow a button that moves
    // later.
    engine::Vec3 target =
        button->m_buttonContent ? button->m_buttonContent->Owner().Position() : button->Owner().Position();
    engine::Handle<PopBreakDialog> self(this);
    Tweens::Move(*spin, target, 0.5).SetEase(Ease::OutSine).SetDelay(0.8).OnComplete([self] {
        if (PopBreakDialog* d = self.Get()) d->Finish();
    });
}

void PopBreakDialog::Finish() {
    if (ButtonSpin* button = ButtonSpin::spinInGame()) button->Active();
    m_bShowingBox = false;
    // Closing comes last because nothing after it touches the dialog's members.
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::PopBreakDialog);
}
