#pragma once
// The full-screen overlay that covers a reload of a scene: it shows the player's table background
// and the logo at full opacity, loads the scene, and fades away when the new scene is there. It
// lives on the object "LoadingTransition", kept across scene loads.
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Canvas;
class RawImage;
class SceneLoadOperation;
class Texture;
} // namespace engine

class ShopItemBackground;

class LoadingTransition : public engine::Component {
public:
    using TransitionFinishedCallback = std::function<void()>;

    // The load of a background's full picture.
    struct BackgroundRequest {
        std::shared_ptr<engine::AsyncOperation> operation;
        std::function<std::shared_ptr<engine::Texture>()> texture; // the loaded picture, once done
        std::function<void()> abort;
    };
    // Asks a background item for its full picture; none for the built-in background. Until the
    // items load their pictures themselves no source is set and the item's sprite is all there is.
    using BackgroundSource = std::function<std::optional<BackgroundRequest>(ShopItemBackground& item)>;
    static void SetBackgroundSource(BackgroundSource source);
    static bool HasBackgroundSource();

    // Set on the template.
    engine::Handle<engine::SceneObject> m_loadingContent;
    engine::Handle<engine::SceneObject> m_safeArea;
    engine::Handle<engine::RawImage> m_rawImageBg;
    engine::Handle<engine::RawImage> m_rawImageLogo;

    std::optional<std::string> newSceneName;
    TransitionFinishedCallback newSceneDoneCallback;
    std::shared_ptr<engine::SceneLoadOperation> sceneLoadingOperation;

    // The component on the scene object "LoadingTransition", looked up at every read.
    static LoadingTransition* S();

    void TransitionSceneAsync(const std::string& newScene, TransitionFinishedCallback callback);
    void LoadingSceneCompleted(const std::shared_ptr<engine::SceneLoadOperation>& operation);
    void Cancel();
    bool GetIsShowing() const;
    bool IsBackgroundLoading() const { return m_bgRoutine.IsRunning(); }

    void ShowLoading(bool isShow);
    void AlphaChage(float t);

    void OnStart() override;

private:
    void StopBackgroundLoad();
    void AttachToCamera();
    engine::Routine LoadFullBackground(BackgroundRequest request);
    engine::Routine BeginLoad(std::string scene);

    engine::RoutineHandle m_bgRoutine;
    std::optional<BackgroundRequest> m_loadBgRequest;
};
