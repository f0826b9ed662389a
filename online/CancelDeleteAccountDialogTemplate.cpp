// The pending-deletion notice: cancel the deletion and play on, or quit.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "online/CancelDeleteAccountDialog.h"
#include "online/OnlineTemplates.h"

using namespace engine;

// Registers the builder under the name that Show opens and OnPlay closes.
void RegisterCancelDeleteAccountDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::CancelDeleteAccountDialog, [](SceneObject& root) {
        Button* close = nullptr;
        SceneObject* panel = UIKit::DialogFrame(root, "Account deletion", {560, 460}, nullptr, &close);
        SceneObject* text = UIKit::Rect("Content", panel, {0, 0}, {1, 1}, {0, 30}, {-70, -240});
        UIKit::AddText(text, UIKit::Tr("CancelDeleteAccountContent"), 28, UIKit::kInk);
        // The buttons are 250 apart and 230 wide, so a gap of 20 remains between them.
        Button* play = UIKit::AddButton(panel, "ButtonPlay", UIKit::Tr("Cancel deletion"), {-125, -160},
                                        {230, 84}, "button_green");
        Button* quit =
            UIKit::AddButton(panel, "ButtonQuit", UIKit::Tr("Quit"), {125, -160}, {230, 84}, "button_grey");
        auto* dialog = root.AddComponent<CancelDeleteAccountDialog>();
        dialog->m_buttonPlay = Handle<Button>(play);
        dialog->m_buttonQuit = Handle<Button>(quit);
        // The frame's close button gets a handle of its own, although OnStart gives it the same
        // action as the quit button. The handles must be set before OnStart runs, as it silently
        // skips an empty one.
        dialog->m_buttonClose = Handle<Button>(close);
    });
}
