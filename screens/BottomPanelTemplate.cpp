// The bottom bar's template: a bar along the bottom edge.
#include "screens/BottomPanelTemplate.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/RectTransform.h"
#include "screens/BottomPanel.h"

using namespace engine;

void RegisterBottomPanelTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::BottomPanel, [](SceneObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {1, 0});
        rt->pivot({0.5f, 0});
        rt->sizeDelta({0, 120});
        rt->anchoredPosition({0, 0});
        UIKit::AddImage(&root, "bar");
        root.AddComponent<BottomPanel>();
    });
}
