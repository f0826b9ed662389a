#pragma once
// The relay through which a win animation reports its end. A win-animation template carries
// exactly one, on its root or on a descendant; the template's animation calls OnAniFinished (by
// name, as an animation event) once, at its end. The table engine sets the animation's root and
// the callback; the callback destroys the animation and starts the end-of-game chain.
#include "engine/Object.h"

#include <functional>

class WinAni3dEvents : public engine::Component {
public:
    using AniFinishedCallback = std::function<void(WinAni3dEvents&)>;

    engine::SceneObject* AniRoot() const { return mAniRoot.Get(); }
    void AniRoot(engine::SceneObject* root) { mAniRoot = engine::Handle<engine::SceneObject>(root); }
    void SetAniFinishedCallback(AniFinishedCallback callback) { mAniFinishedCallback = std::move(callback); }

    // The animation is over: tells the callback (once), or removes the animation by itself.
    void OnAniFinished();
    bool Finished() const { return m_bFinished; }

    void OnCreate() override;

    engine::Handle<engine::SceneObject> mAniRoot;
    AniFinishedCallback mAniFinishedCallback;

private:
    // The animation object this relay belongs to: the win-animation object above it (or the root
    // when it lies inside that object), else the relay's own object.
    engine::SceneObject* OwnedAnimationObject() const;
    bool m_bFinished = false;
};
