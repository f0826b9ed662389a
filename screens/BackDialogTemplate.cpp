// The back menu's template: home, replay, new deal, and the close button.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Widgets.h"
#include "screens/BackDialog.h"
#include "table/GameTemplates.h"

using namespace engine;

void RegisterBackDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::BackDialog, [](SceneObject& root) {
        Button* close = nullptr;
        SceneObject* panel = UIKit::DialogFrame(root, "Menu", {480, 520}, nullptr, &close);
        auto* dialog = root.AddComponent<BackDialog>();
        dialog->m_buttonHome =
            UIKit::AddButton(panel, "ButtonHome", UIKit::Tr("Home"), {0, 110}, {320, 90}, "button_blue");
        dialog->m_buttonReplay =
            UIKit::AddButton(panel, "ButtonReplay", UIKit::Tr("Replay"), {0, -10}, {320, 90}, "button_blue");
        dialog->m_buttonBack = UIKit::AddButton(panel, "ButtonNewDeal", UIKit::Tr("New deal"), {0, -130},
                                                {320, 90}, "button_green");
        dialog->m_buttonClose = close;
    });
}
