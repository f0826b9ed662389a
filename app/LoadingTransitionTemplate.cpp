// The scene-transition overlay's template: a canvas of its own in "SystemLayer" with the table
// background over the whole screen, the logo in the middle and the bottom-inset strip.
#include "app/LoadingTransition.h"
#include "app/ShellTemplates.h"
#include "app/UIKit.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void RegisterLoadingTransitionTemplate() {
    Templates::Register(kLoadingTransitionTemplate, [](SceneObject& root) {
        root.AddComponent<RectTransform>();
        auto* canvas = root.AddComponent<Canvas>();
        canvas->overrideSorting(true);
        canvas->sortingLayerName(UIKit::kSystemLayer);
        canvas->sortingOrder(100);
        auto* scaler = root.AddComponent<CanvasScaler>();
        scaler->referenceResolution({640, 1066});
        // Match 0 scales by width alone: the canvas is always 640 units wide and its height
        // follows the screen. A 1280 by 2560 screen gives factor 2 and a canvas of 640 by 1280.
        scaler->matchWidthOrHeight(0);

        SceneObject* content = UIKit::Stretched("LoadingContent", &root);
        SceneObject* bg = UIKit::Stretched("Background", content);
        auto* bgImage = bg->AddComponent<RawImage>();
        // This picture shows until a transition finds a selected shop background with a usable
        // sprite.
        bgImage->texture(UIKit::TableTexture());
        SceneObject* logo = UIKit::Centered("Logo", content, {0, 60}, {180, 240});
        auto* logoImage = logo->AddComponent<RawImage>();
        logoImage->texture(UIKit::LogoTexture());
        // Anchored along the bottom edge with zero height, so it is invisible until ShowLoading
        // gives it the inset. The pivot at the bottom makes that height grow upwards.
        SceneObject* strip = UIKit::Rect("SafeArea", content, {0, 0}, {1, 0}, {0, 0}, {0, 0});
        strip->GetComponent<RectTransform>()->pivot({0.5f, 0});
        strip->AddComponent<Image>()->color({0, 0, 0, 1});

        auto* transition = root.AddComponent<LoadingTransition>();
        // ShowLoading does nothing without this handle. The strip and the two images are each
        // checked separately, so the overlay works without them.
        transition->m_loadingContent = Handle<SceneObject>(content);
        transition->m_safeArea = Handle<SceneObject>(strip);
        transition->m_rawImageBg = Handle<RawImage>(bgImage);
        transition->m_rawImageLogo = Handle<RawImage>(logoImage);
    });
}
