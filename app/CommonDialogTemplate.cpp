// The message box's template: a dimmed screen, a white panel with a title bar, the content text,
// the done button and a round close button at the panel's top-right corner.
#include "app/CommonDialog.h"
#include "app/ShellTemplates.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

using namespace engine;

void RegisterCommonDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::CommonDialog, [](SceneObject& root) {
        Text* titleText = nullptr;
        Button* close = nullptr;
        SceneObject* panel = UIKit::DialogFrame(root, "Message", {560, 440}, &titleText, &close);

        SceneObject* content = UIKit::Rect("Content", panel, {0, 0}, {1, 1}, {0, 10}, {-70, -220});
        Text* contentText = UIKit::AddText(content, "", 30, UIKit::kInk, TextAnchor::MiddleCenter);

        Button* done =
            UIKit::AddButton(panel, "ButtonDone", UIKit::Tr("OK"), {0, -150}, {260, 84}, "button_green");

        auto* dialog = root.AddComponent<CommonDialog>();
        dialog->m_textTitle = Handle<Text>(titleText);
        dialog->m_textContent = Handle<Text>(contentText);
        dialog->m_textButtonTitle = Handle<Text>(UIKit::ButtonLabel(done));
        dialog->m_buttonDone = Handle<Button>(done);
        dialog->m_buttonClose = Handle<Button>(close);
    });
}
