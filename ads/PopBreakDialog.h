#pragma once
// The little show of the card table's reward box: the box pops into a spin icon that flies onto
// the in-game spin button, which then comes into service.
#include "app/UIDialog.h"
#include "engine/Math.h"

namespace engine {
class Animator;
}

class PopBreakDialog : public UIDialog {
public:
    engine::Handle<engine::SceneObject> m_goPopBox;
    engine::Handle<engine::SceneObject> m_goPopSpin;
    engine::Handle<engine::Animator> m_popSpinAnimator;

    // Plays the sequence from the box at `start` (world); `end` is not used.
    void SetPopBoxStartPosition(engine::Vec3 start, engine::Vec3 end);
    bool showingBox() const { return m_bShowingBox; }

    void OnCreated() override;

private:
    void FlyToSpinButton();
    void Finish();
    engine::Handle<engine::SceneObject> m_canvas;
    bool m_bShowingBox = false;
};
