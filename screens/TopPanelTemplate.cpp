// The top bar's template: a bar along the top edge with its main menu and a panel sub-menu.
#include "screens/TopPanelTemplate.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "screens/TopPanel.h"

using namespace engine;

void RegisterTopPanelTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::TopPanel, [](SceneObject& root) {
        root.AddComponent<RectTransform>();
        auto* rt = root.GetComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {1, 1});
        rt->pivot({0.5f, 1});
        rt->sizeDelta({0, 110});
        rt->anchoredPosition({0, 0});
        UIKit::AddImage(&root, "bar");

        SceneObject* main = UIKit::Stretched("MainMenu", &root);
        SceneObject* title = UIKit::Rect("Title", main, {0, 0}, {1, 1}, {0, 0}, {-60, 0});
        UIKit::AddText(title, UIKit::Tr("Klondike Solitaire"), 36, UIKit::kWhite, TextAnchor::MiddleCenter,
                       true);

        SceneObject* sub = UIKit::Stretched("SubMenu", &root);
        SceneObject* subTitle = UIKit::Rect("Title", sub, {0, 0}, {1, 1}, {0, 0}, {-60, 0});
        UIKit::AddText(subTitle, "", 36, UIKit::kWhite, TextAnchor::MiddleCenter, true);

        root.AddComponent<TopPanel>();
    });
}
