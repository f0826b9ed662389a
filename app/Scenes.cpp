// The two scenes: the loading scene the application starts with, and scene "game".
#include "app/Inits.h"
#include "app/LoadingScene.h"
#include "app/ShellTemplates.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Localization.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/CalculateFPS.h"
#include "framework/ScaleCanvas.h"
#include "table/GameManager.h"

using namespace engine;

namespace {

// Both scene builders call this, so each scene has a camera of its own.
SceneObject* MainCamera() {
    SceneObject* o = SceneObject::Create("Main Camera");
    o->AddComponent<Camera>()->backgroundColor(UIKit::kTableGreen);
    return o;
}

// The name "Canvas" matters beyond this function: the screen tour finds the object by it when a
// stop names no roots.
SceneObject* InterfaceRoot() {
    SceneObject* canvas = Canvas::CreateRoot("Canvas", {640, 1066}, 0);
    canvas->AddComponent<ScaleCanvas>();
    canvas->AddComponent<AudioSource>();
    return canvas;
}

void BuildLoadingScene() {
    MainCamera();
    SceneObject* canvas = InterfaceRoot();
    SceneObject* bg = UIKit::Stretched("Background", canvas);
    bg->AddComponent<RawImage>()->texture(UIKit::TableTexture());
    SceneObject* logo = UIKit::Centered("Logo", canvas, {0, 60}, {180, 240});
    logo->AddComponent<RawImage>()->texture(UIKit::LogoTexture());
    SceneObject* title = UIKit::Centered("Title", canvas, {0, -130}, {600, 70});
    UIKit::AddText(title, UIKit::Tr("Klondike Solitaire"), 44, UIKit::kWhite, TextAnchor::MiddleCenter, true);
    title->AddComponent<Outline>()->effectColor({0, 0, 0, 0.35f});
    SceneObject* loading = UIKit::Rect("Loading", canvas, {0, 0}, {1, 0}, {0, 120}, {0, 50});
    UIKit::AddText(loading, UIKit::Tr("Loading"), 28, {1, 1, 1, 0.85f});

    // Added last, once the picture, title and text it runs behind are in place.
    SceneObject::Create("LoadingScene")->AddComponent<LoadingScene>();
}

void BuildGameScene() {
    MainCamera();
    GameManager::Create();
    InterfaceRoot();
    SceneObject::Create("UIMgr")->AddComponent<UIMgr>();
    SceneObject* start = SceneObject::Create("Inits");
    start->AddComponent<CalculateFPS>();
    // The template names are assigned after AddComponent returns, so code that Inits runs while
    // being added can't see these values yet.
    auto* inits = start->AddComponent<Inits>();
    inits->globalResTemplate = kGlobalResTemplate;
    inits->transitionTemplate = kLoadingTransitionTemplate;
}

} // namespace

// Stores the builders under their names; the objects are made when a scene is loaded. The screen
// tour depends on both names: it loads the first and waits for the second to become active.
void RegisterScenes() {
    Scenes::Register(kLoadingSceneName, BuildLoadingScene);
    Scenes::Register(kGameSceneName, BuildGameScene);
}
