// The restore dialog: a login button (before the social login) or the upload and download buttons.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "online/FBRecoverSelectDialog.h"
#include "online/OnlineTemplates.h"

using namespace engine;

void RegisterFBRecoverSelectDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::FBRecoverSelectDialog, [](SceneObject& root) {
        Button* close = nullptr;
        SceneObject* panel = UIKit::DialogFrame(root, "Cloud save", {600, 560}, nullptr, &close);
        SceneObject* text = UIKit::Rect("Content", panel, {0, 1}, {1, 1}, {0, -170}, {-80, 150});
        UIKit::AddText(text, UIKit::Tr("FBRecoverHint"), 26, UIKit::kInk);
        // Each button under a parent of its own: the dialog shows the parents by the login state.
        auto holder = [&](const char* name, Vec2 at) { return UIKit::Centered(name, panel, at, {420, 96}); };
        auto* dialog = root.AddComponent<FBRecoverSelectDialog>();
        dialog->m_buttonFBLogin =
            Handle<Button>(UIKit::AddButton(holder("Login", {0, -90}), "ButtonFBLogin", UIKit::Tr("Log in"),
                                            {0, 0}, {380, 90}, "button_blue"));
        dialog->m_buttonUpload =
            Handle<Button>(UIKit::AddButton(holder("Upload", {0, -40}), "ButtonUpload",
                                            UIKit::Tr("Upload to Cloud"), {0, 0}, {380, 90}, "button_green"));
        dialog->m_buttonDownload = Handle<Button>(
            UIKit::AddButton(holder("Download", {0, -160}), "ButtonDownload",
                             UIKit::Tr("Download from Cloud"), {0, 0}, {380, 90}, "button_blue"));
        dialog->m_buttonClose = Handle<Button>(close);
    });
}
