#include "table/WinAni3dEvents.h"

#include "engine/Log.h"
#include "table/WinAnimations.h"

void WinAni3dEvents::OnCreate() {
    DefineMethod("OnAniFinished", [this] { OnAniFinished(); });
}

void WinAni3dEvents::OnAniFinished() {
    if (m_bFinished) return;
    m_bFinished = true;
    if (mAniFinishedCallback) {
        // The callback destroys the animation object.
        AniFinishedCallback callback = mAniFinishedCallback;
        callback(*this);
        return;
    }
    engine::Log::Warning("engine", "动画未注册结束回调事件!");
    if (!mAniRoot) engine::Log::Error("engine", "未设置动画的根节点!");
    engine::SceneObject::Destroy(OwnedAnimationObject());
}

engine::SceneObject* WinAni3dEvents::OwnedAnimationObject() const {
    engine::SceneObject* own = &Owner();
    auto within = [](engine::SceneObject* o, engine::SceneObject* tree) {
        return o == tree || o->IsChildOf(tree);
    };
    auto* player = own->GetComponentInParent<WinAnimationPlayer>();
    engine::SceneObject* animation = player ? &player->Owner() : nullptr;
    // A root set from outside counts only inside the animation this relay belongs to: the relay
    // never removes a tree that holds more than its animation.
    if (engine::SceneObject* root = mAniRoot.Get()) {
        if (animation ? within(root, animation) : within(own, root)) return root;
    }
    return animation ? animation : own;
}
