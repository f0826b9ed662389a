/*
 * Lifts a button out of its own screen into the dialog, and later returns it to its old parent,
 * place in the order and scale. Both public entry points store their options and go through
 * Prepare, which calls ShowGuide at once or from a timer. ShowGuide remembers where the button
 * came from before moving it, and PutTargetBack relies on that record. A tap, Close and OnClosed
 * can all lead to PutTargetBack, so it has to tolerate being called repeatedly.
 */
#include "screens/GuideDialog.h"

#include "app/UIMgr.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/Timer.h"

namespace {
// Together with the dialog's pointer, this tag names the tap listener, so that it can be removed
// without touching the button's other listeners.
constexpr int kTapTag = 0x6d1de;
} // namespace

// The component is looked up afresh at each call, so callers must test for null: there may be no
// target, or the object may have no button.
engine::Button* GuideDialog::TargetButton() const {
    return m_goTarget ? m_goTarget->GetComponent<engine::Button>() : nullptr;
}

// The scale is recorded here, before any pulse can change it. The mask's alpha comes in as 0 to
// 255 and is divided into the colour's 0 to 1: 180 becomes about 0.71.
void GuideDialog::Prepare(engine::Button* target, bool bRevertTarget, int maskAlpha, float fDelayShowMask) {
    m_bRevertTarget = bRevertTarget;
    m_goTarget = engine::Handle<engine::SceneObject>(&target->Owner());
    m_vecOrgScale = target->Owner().LocalScale();
    m_maskAlpha = maskAlpha;
    if (m_imageMask) {
        engine::Color c = m_imageMask->color();
        c.a = static_cast<float>(maskAlpha) / 255.f;
        m_imageMask->color(c);
    }
    if (fDelayShowMask > 0) {
        // Until the delay is over the screen stays almost clear, but already blocked.
        if (m_imageMask) m_imageMask->color({0, 0, 0, 1.f / 255.f});
        // The timer's callback holds a handle rather than a bare pointer, because the dialog may
        // be gone before the delay ends.
        engine::Handle<GuideDialog> self(this);
        if (auto* timer = Kestrel::Timer::S()) {
            // An earlier pending request is cancelled, so that two timers do not both run
            // ShowGuide. The id -1 means that no timer is waiting.
            if (m_nTimerID != -1) timer->Cancel(m_nTimerID);
            m_nTimerID = timer->Post2Scale(
                [self](int) {
                    if (!self) return;
                    self->m_nTimerID = -1;
                    if (self->m_imageMask) self->m_imageMask->SetEnabled(true);
                    self->ShowGuide();
                },
                fDelayShowMask);
            // With the timer set, the rest is left to its callback. When there is no timer
            // service, the code falls through and the guide appears without a delay.
            return;
        }
    }
    ShowGuide();
}

void GuideDialog::SetGuideTarget(engine::Button* target, bool bRevertTarget, int maskAlpha,
                                 float fDelayShowMask, bool bScaleAnimation, float fHandOffsetX,
                                 float fHandOffsetY) {
    if (!target) {
        Close();
        return;
    }
    m_bForce = false;
    m_bScaleAnimation = bScaleAnimation;
    m_handOffset = {fHandOffsetX, fHandOffsetY};
    Prepare(target, bRevertTarget, maskAlpha, fDelayShowMask);
}

void GuideDialog::SetForceGuideTarget(ConstData::eForceGuides eForceGuideID, engine::Button* target,
                                      bool bRevertTarget, int maskAlpha, float fDelayShowMask,
                                      float fHandOffsetX, float fHandOffsetY) {
    if (!target) {
        Close();
        return;
    }
    m_bForce = true;
    m_forceGuide = eForceGuideID;
    m_bScaleAnimation = false;
    m_handOffset = {fHandOffsetX, fHandOffsetY};
    Prepare(target, bRevertTarget, maskAlpha, fDelayShowMask);
}

void GuideDialog::ShowGuide() {
    if (m_imageMask) {
        // Needed after a delay, when the mask still has its almost clear colour; m_maskAlpha kept
        // the requested value for this moment.
        engine::Color c = m_imageMask->color();
        c.a = static_cast<float>(m_maskAlpha) / 255.f;
        m_imageMask->color(c);
    }
    engine::SceneObject* target = m_goTarget.Get();
    engine::Button* button = TargetButton();
    // The target can disappear during the delay, so it is checked again here and not just in the
    // entry points.
    if (!target || !button) {
        Close();
        return;
    }
    // The target is drawn above the mask: it becomes the dialog's first child, where it was on screen.
    m_targetParent = engine::Handle<engine::SceneObject>(target->Parent());
    // Must be read before SetParent, which changes it; PutTargetBack uses it to restore the
    // drawing order.
    m_nTargetSiblingIndex = target->SiblingIndex();
    target->SetParent(&Owner(), true);
    target->SetAsFirstSibling();
    if (auto* rt = engine::RectTransform::Of(target)) rt->Refresh();
    if (m_goFinger) {
        // The finger's resting position is read once, before its first move. Reading it again
        // later would add one target's position on top of another's. With a rest of (40, -70), a
        // target at (100, 200) and no hand offset, the finger lands at (140, 130).
        if (!m_bFingerLocalRead) {
            m_fingerLocal = m_goFinger->LocalPosition();
            m_bFingerLocalRead = true;
        }
        engine::Vec3 p = target->LocalPosition();
        m_goFinger->SetLocalPosition(
            {p.x + m_fingerLocal.x + m_handOffset.x, p.y + m_fingerLocal.y + m_handOffset.y, 0});
        // Last among the children, the finger is drawn over both the mask and the lifted button.
        m_goFinger->SetSiblingIndex(static_cast<int>(Owner().Children().size()) - 1);
        m_goFinger->SetActive(true);
    }
    button->onClick.Add(
        this, [this] { OnTargetTapped(); }, kTapTag);
    if (m_bScaleAnimation) {
        // One round grows the button by a tenth in x and y over half a second and shrinks it back
        // over another half. It has no end of its own: PutTargetBack kills it by its id.
        engine::Vec3 s = m_vecOrgScale;
        auto& seq = engine::Tweens::Sequence();
        seq.Append(engine::Tweens::Scale(*target, engine::Vec3{s.x * 1.1f, s.y * 1.1f, s.z}, 0.5)
                       .SetEase(engine::Ease::InSine))
            .Append(engine::Tweens::Scale(*target, s, 0.5).SetEase(engine::Ease::OutSine));
        seq.SetLoops(-1).SetId(kPulseTweenId);
        m_bPulse = true;
    }
}

// Undoes ShowGuide step by step and does nothing for steps that were not taken. A second call
// finds no pulse and an empty m_targetParent, so it changes nothing.
void GuideDialog::PutTargetBack() {
    engine::SceneObject* target = m_goTarget.Get();
    if (!target) return;
    if (m_bPulse) {
        engine::Tweens::Kill(kPulseTweenId);
        m_bPulse = false;
        // A killed pulse can stop at any size between 1 and 1.1 times the original, hence the
        // explicit reset.
        target->SetLocalScale(m_vecOrgScale);
    }
    if (engine::Button* button = TargetButton()) button->onClick.Remove(this, kTapTag);
    // The button is moved only while it still sits under this dialog and its old parent still
    // exists.
    if (engine::SceneObject* parent = m_targetParent.Get(); parent && target->Parent() == &Owner()) {
        target->SetParent(parent, true);
        target->SetSiblingIndex(m_nTargetSiblingIndex);
        if (auto* rt = engine::RectTransform::Of(target)) rt->Refresh();
    }
    m_targetParent = {};
}

void GuideDialog::OnTargetTapped() {
    if (m_goTarget && m_bRevertTarget) PutTargetBack();
    if (engine::Button* button = TargetButton()) button->onClick.Remove(this, kTapTag);
    // Copied to locals because Close may destroy this dialog; after it no member may be read.
    const bool force = m_bForce;
    const ConstData::eForceGuides guide = m_forceGuide;
    Close();
    if (force)
        if (auto* data = DataManager::S()) data->FinishForceGuide(guide);
}

void GuideDialog::Close() {
    // A guided button belongs to its screen: it never goes down with the mask.
    PutTargetBack();
    // The dialog manager closes this dialog when it is the one registered as open under the name;
    // any other instance is destroyed directly.
    if (UIMgr* ui = UIMgr::Current();
        ui && ui->GetOpenedDialogByName(Kestrel::eUIClassName::GuideDialog) == &Owner())
        ui->CloseUIDialog(Kestrel::eUIClassName::GuideDialog);
    else
        engine::SceneObject::Destroy(&Owner());
}

void GuideDialog::OnClosed() {
    if (!m_bApplicationQuit && m_nTimerID != -1)
        if (auto* timer = Kestrel::Timer::S()) timer->Cancel(m_nTimerID);
    m_nTimerID = -1;
    // Covers a dialog closed from outside, without going through Close.
    PutTargetBack();
    UIDialog::OnClosed();
}
