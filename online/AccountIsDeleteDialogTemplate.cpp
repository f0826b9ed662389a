// The deleted-account notice: a message and a confirm button.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "online/AccountIsDeleteDialog.h"
#include "online/OnlineTemplates.h"

using namespace engine;

// Registers the builder under the same class name that Show opens and OnConfirm closes; the names
// must stay in step.
void RegisterAccountIsDeleteDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::AccountIsDeleteDialog, [](SceneObject& root) {
        Button* close = nullptr;
        // DialogFrame hands back its own close button through the last argument, so the dialog can
        // wire it like the confirm button.
        SceneObject* panel = UIKit::DialogFrame(root, "Account deleted", {560, 420}, nullptr, &close);
        SceneObject* text = UIKit::Rect("Content", panel, {0, 0}, {1, 1}, {0, 10}, {-70, -220});
        UIKit::AddText(text, UIKit::Tr("AccountDeletedContent"), 28, UIKit::kInk);
        Button* confirm = UIKit::AddButton(panel, "ButtonConfirm", UIKit::Tr("Confirm"), {0, -140}, {260, 84},
                                           "button_green");
        // The handles are filled only after the component is added. OnStart reads them, so it has
        // to run after this builder has finished.
        auto* dialog = root.AddComponent<AccountIsDeleteDialog>();
        dialog->m_buttonConfirm = Handle<Button>(confirm);
        dialog->m_buttonClose = Handle<Button>(close);
    });
}
