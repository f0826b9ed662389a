// The panel manager's own templates: the flying coin icon and the grey backdrop.
#include "app/ShellTemplates.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void RegisterUIMgrTemplates() {
    Templates::Register(UIMgr::kCoinFlyIconTemplate, [](SceneObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->sizeDelta({64, 64});
        Image* image = UIKit::AddImage(&root, "round", {1, 0.8f, 0.2f, 1});
        image->raycastTarget(false);
    });
    Templates::Register(UIMgr::kGrayPanelTemplate, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        root.AddComponent<Image>()->color({0, 0, 0, 0.5f});
    });
}
