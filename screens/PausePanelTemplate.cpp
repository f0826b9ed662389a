// The pause screen's template: a dimmed screen above everything with the pause title and the
// continue button.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/PausePanel.h"
#include "table/GameTemplates.h"

using namespace engine;

void RegisterPausePanelTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::PausePanel, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        UIKit::AddSortingCanvas(&root, UIKit::kSystemLayer, 0);
        UIKit::AddMask(&root, "Mask", {0, 0, 0, 0.7f});
        auto* panel = root.AddComponent<PausePanel>();
        SceneObject* title = UIKit::Centered("Title", &root, {0, 120}, {600, 80});
        Text* titleText =
            UIKit::AddText(title, UIKit::Tr("Paused"), 52, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        Button* start = UIKit::AddButton(&root, "ButtonStart", UIKit::Tr("Continue"), {0, -40}, {300, 96},
                                         "button_green");
        panel->m_textTitle = titleText;
        panel->m_buttonStart = start;
    });
}
