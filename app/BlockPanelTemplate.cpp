// The touch blocker's template: one transparent full-screen button above the interface.
#include "app/BlockPanel.h"
#include "app/ShellTemplates.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

using namespace engine;

void RegisterBlockPanelTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::BlockPanel, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        UIKit::AddSortingCanvas(&root, UIKit::kSystemLayer, 0);
        // The alpha of 0 leaves the interface visible beneath, while the image still spans the
        // screen as the button's target.
        Image* mask = UIKit::AddMask(&root, "ButtonClickBlock", {0, 0, 0, 0});
        auto* button = mask->Owner().AddComponent<Button>();
        button->targetGraphic(mask);
        button->pressedColor = {1, 1, 1, 1};
        auto* panel = root.AddComponent<BlockPanel>();
        // BlockPanel::OnStart connects the click through this handle; with an empty one it
        // connects nothing.
        panel->m_buttonClickBlock = Handle<Button>(button);
    });
}
