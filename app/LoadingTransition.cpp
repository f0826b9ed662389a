/*
 * Runs a scene change behind a full-screen overlay. TransitionSceneAsync puts the selected
 * background's sprite up at once, may start loading its full picture, shows the overlay and starts
 * the scene load one frame later. LoadingSceneCompleted then calls the caller's callback, fades
 * the overlay out and stops a picture load that is still running. The scene load and the picture
 * load run side by side, and the scene never waits for the picture. Callbacks that can outlive the
 * component reach it through a handle.
 */
#include "app/LoadingTransition.h"

#include "app/DataManager.h"
#include "app/UIKit.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Utils.h"
#include "native/XkJni.h"
#include "shop/ShopItemBackground.h"

#include <cmath>

namespace {
// A local static is built at first use, so a source can be set even during static initialisation.
LoadingTransition::BackgroundSource& Source() {
    static LoadingTransition::BackgroundSource source;
    return source;
}
} // namespace

void LoadingTransition::SetBackgroundSource(BackgroundSource source) {
    Source() = std::move(source);
}

bool LoadingTransition::HasBackgroundSource() {
    return static_cast<bool>(Source());
}

LoadingTransition* LoadingTransition::S() {
    engine::SceneObject* o = engine::Runtime::Get().Find("LoadingTransition");
    return o ? o->GetComponent<LoadingTransition>() : nullptr;
}

void LoadingTransition::OnStart() {
    // Hides the content and also drops the logo texture that the template assigned.
    ShowLoading(false);
    AlphaChage(0);
}

bool LoadingTransition::GetIsShowing() const {
    engine::SceneObject* content = m_loadingContent.Get();
    return content && content->ActiveSelf();
}

void LoadingTransition::ShowLoading(bool isShow) {
    engine::SceneObject* content = m_loadingContent.Get();
    if (!content) return;
    content->SetActive(isShow);
    // the logo's pixels are held only while it shows
    if (engine::RawImage* logo = m_rawImageLogo.Get()) logo->texture(isShow ? UIKit::LogoTexture() : nullptr);
    if (!isShow || !XkJni::IsIphoneX()) return;
    engine::SceneObject* strip = m_safeArea.Get();
    auto* rt = strip ? strip->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    engine::Rect safe = XkJni::GetSafetyArea(true);
    // The strip gets the canvas height that the safe rectangle leaves over, cut to whole units.
    // With a canvas 1386 high, y 90 and height 1228.5, that is 1386 - 1318.5 = 67.5, so 67.
    float inset = std::trunc(Utils::GetCanvasSize().y - (safe.y + safe.height));
    rt->sizeDelta({rt->offsetMin().x, inset});
}

// Only the background and the logo follow t. The safe-area strip keeps its own colour until
// ShowLoading(false) deactivates the content.
void LoadingTransition::AlphaChage(float t) {
    for (auto* h : {&m_rawImageBg, &m_rawImageLogo})
        if (engine::RawImage* image = h->Get()) image->alpha(t);
}

void LoadingTransition::AttachToCamera() {
    // The overlay draws with the main camera's view like every canvas; its layer puts it above
    // the interface of whatever scene is loaded.
    auto* canvas = Owner().GetComponent<engine::Canvas>();
    if (canvas && canvas->sortingLayerName() != UIKit::kSystemLayer) {
        canvas->overrideSorting(true);
        canvas->sortingLayerName(UIKit::kSystemLayer);
    }
}

// Order matters: the background is chosen before the overlay is shown, and the overlay is opaque
// before the load is started. Without a selected ShopItemBackground the image keeps the texture it
// already has.
void LoadingTransition::TransitionSceneAsync(const std::string& newScene,
                                             TransitionFinishedCallback callback) {
    newSceneName = newScene;
    newSceneDoneCallback = std::move(callback);
    if (DataManager* data = DataManager::S()) {
        auto item = std::dynamic_pointer_cast<ShopItemBackground>(data->GetSelectedShopBackground());
        if (item) {
            engine::SpritePtr sprite = item->itemResourceSprite();
            if (engine::RawImage* bg = m_rawImageBg.Get(); bg && sprite && sprite->GetTexture())
                bg->texture(sprite->GetTexture());
            // A picture still loading for an earlier transition would otherwise replace the new
            // background when it arrives.
            StopBackgroundLoad();
            if (Source())
                if (auto request = Source()(*item)) {
                    // Kept as a member so that StopBackgroundLoad can abort it; the routine works
                    // on its own copy.
                    m_loadBgRequest = *request;
                    m_bgRoutine = StartRoutine(LoadFullBackground(*request));
                }
        }
    }
    ShowLoading(true);
    AlphaChage(1);
    StartRoutine(BeginLoad(newScene));
    AttachToCamera();
}

// Waits one frame so the overlay can be drawn before loading begins. The scene name is taken by
// value because the coroutine resumes after the caller's string may be gone.
engine::Routine LoadingTransition::BeginLoad(std::string scene) {
    co_await engine::NextFrame();
    engine::Handle<LoadingTransition> self(this);
    sceneLoadingOperation = engine::Runtime::Get().LoadSceneAsync(scene, [self] {
        if (LoadingTransition* t = self.Get()) t->LoadingSceneCompleted(t->sceneLoadingOperation);
    });
}

// The picture is asked for only after the operation is done, or at once when the request has none.
// If no texture comes back, the sprite's texture stays. Clearing the request at the end leaves
// nothing to abort.
engine::Routine LoadingTransition::LoadFullBackground(BackgroundRequest request) {
    if (request.operation) co_await engine::WaitDone(request.operation);
    if (request.texture)
        if (auto texture = request.texture())
            if (engine::RawImage* bg = m_rawImageBg.Get()) bg->texture(texture);
    m_loadBgRequest.reset();
}

void LoadingTransition::StopBackgroundLoad() {
    // The routine is stopped before the abort, so an operation that ends by being aborted cannot
    // resume it and set a texture.
    if (m_bgRoutine.IsRunning()) m_bgRoutine.Stop();
    m_bgRoutine = {};
    if (m_loadBgRequest) {
        if (m_loadBgRequest->abort) m_loadBgRequest->abort();
        m_loadBgRequest.reset();
    }
}

void LoadingTransition::LoadingSceneCompleted(const std::shared_ptr<engine::SceneLoadOperation>& operation) {
    // A completion that belongs to another load than the current one is ignored; a null operation
    // is accepted as the current one.
    if (operation && sceneLoadingOperation && operation != sceneLoadingOperation) return;
    sceneLoadingOperation.reset();
    if (newSceneDoneCallback) {
        // Moved out and cleared before the call, so the callback runs once even if another
        // completion arrives while it is running.
        TransitionFinishedCallback callback = std::move(newSceneDoneCallback);
        newSceneDoneCallback = nullptr;
        callback();
    }
    newSceneName.reset();
    engine::Handle<LoadingTransition> self(this);
    // The getter fixes the start at 1 whatever the images' present alpha, and the tween takes it
    // to 0 in 0.15 s. The content is deactivated only on completion, so GetIsShowing stays true
    // during the fade.
    auto& fade = engine::Tweens::To<float>([] { return 1.f; },
                                           [self](float t) {
                                               if (LoadingTransition* lt = self.Get()) lt->AlphaChage(t);
                                           },
                                           0.f, 0.15);
    fade.SetEase(engine::Ease::InOutSine).SetUpdate(true).SetTarget(&Owner()).OnComplete([self] {
        if (LoadingTransition* lt = self.Get()) lt->ShowLoading(false);
    });
    AttachToCamera();
    // A full picture that has not arrived by now is not waited for.
    StopBackgroundLoad();
}

void LoadingTransition::Cancel() {
    AlphaChage(0);
    ShowLoading(false);
    // Taking the callback off first keeps a load that still finishes from reaching
    // LoadingSceneCompleted. The caller's own callback is dropped without being called.
    if (sceneLoadingOperation) sceneLoadingOperation->onDone = nullptr;
    newSceneName.reset();
    newSceneDoneCallback = nullptr;
    sceneLoadingOperation.reset();
}
