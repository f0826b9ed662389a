#pragma once
// The guide dialog: a mask over the whole screen with one button lifted above it and a finger
// pointing at it. A tap on that button puts it back where it was and closes the dialog; the
// button's own action runs as usual. A forced guide is recorded as finished by that tap.
#include "app/DataManager.h"
#include "app/UIDialog.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class GuideDialog : public UIDialog {
public:
    engine::Handle<engine::SceneObject> m_goFinger;
    engine::Handle<engine::Image> m_imageMask;
    engine::Handle<engine::SceneObject> m_goTarget;
    engine::Handle<engine::SceneObject> m_targetParent;
    int m_nTargetSiblingIndex = 0;
    engine::Vec3 m_vecOrgScale{1, 1, 1};
    bool m_bRevertTarget = false;
    int m_nTimerID = -1;
    bool m_bApplicationQuit = false;

    // Guides a step's button; with no target the dialog closes.
    void SetGuideTarget(engine::Button* target, bool bRevertTarget, int maskAlpha, float fDelayShowMask,
                        bool bScaleAnimation, float fHandOffsetX, float fHandOffsetY);
    // Guides a forced guide's button (no pulse); its tap records the guide as finished.
    void SetForceGuideTarget(ConstData::eForceGuides eForceGuideID, engine::Button* target,
                             bool bRevertTarget, int maskAlpha, float fDelayShowMask, float fHandOffsetX,
                             float fHandOffsetY);

    // The guided button, or null.
    engine::Button* TargetButton() const;
    bool IsPulsing() const { return m_bPulse; }
    static constexpr const char* kPulseTweenId = "GuideDialogPulse";

    void OnClosed() override;
    void OnApplicationQuit() override { m_bApplicationQuit = true; }

private:
    void Prepare(engine::Button* target, bool bRevertTarget, int maskAlpha, float fDelayShowMask);
    void ShowGuide();
    void PutTargetBack();
    void OnTargetTapped();
    void Close();

    int m_maskAlpha = 180;
    bool m_bScaleAnimation = false;
    engine::Vec2 m_handOffset{};
    bool m_bForce = false;
    ConstData::eForceGuides m_forceGuide = ConstData::eForceGuides::ForcePlay;
    engine::Vec3 m_fingerLocal{};
    bool m_bFingerLocalRead = false;
    bool m_bPulse = false; // the looping scale pulse (m_actions) runs
};
