// The tip's template: a bold white line with a dark outline in the middle of the screen, above
// the other dialogs; it takes no touches.
#include "app/ShellTemplates.h"
#include "app/TextTip.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void RegisterTextTipTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::TextTip, [](SceneObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->sizeDelta({600, 70});
        rt->anchoredPosition({0, 0});
        UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 0);
        auto* group = root.AddComponent<CanvasGroup>();
        group->blocksRaycasts(false);
        Text* text = UIKit::AddText(&root, "", 34, {1, 1, 1, 0}, TextAnchor::MiddleCenter, true);
        text->raycastTarget(false);
        root.AddComponent<Outline>()->effectColor({0, 0, 0, 0.6f});
        root.AddComponent<TextTip>();
    });
}
