/*
 * Forwards open, close and lookup requests to the current UIMgr and tolerates its absence. Opening
 * yields null without a manager or template, closing then does nothing, and a lookup finds null.
 */
#include "screens/ScreenNav.h"

#include "app/UIMgr.h"
#include "engine/Log.h"

namespace ScreenNav {

namespace {
engine::SceneObject* Missing(Kestrel::eUIClassName name) {
    engine::Log::Info("screens", Kestrel::UIClassNameOf(name) + " is not part of the game yet");
    return nullptr;
}
} // namespace

engine::SceneObject* OpenDialog(Kestrel::eUIClassName name, OpenCallback callback) {
    UIMgr* ui = UIMgr::Current();
    // The template is checked up front, so the manager is never asked to open a name it has no
    // template for.
    if (!ui || UIMgr::TemplateNameOf(name).empty()) return Missing(name);
    return ui->OpenUIDialog(name, std::move(callback));
}

engine::SceneObject* SlideIn(Kestrel::eUIClassName name, OpenCallback callback) {
    UIMgr* ui = UIMgr::Current();
    if (!ui || UIMgr::TemplateNameOf(name).empty()) return Missing(name);
    return ui->OpenUIPanel(name, std::move(callback));
}

void CloseDialog(Kestrel::eUIClassName name) {
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(name);
}

engine::SceneObject* OpenedDialogObject(Kestrel::eUIClassName name) {
    UIMgr* ui = UIMgr::Current();
    return ui ? ui->GetOpenedDialogByName(name) : nullptr;
}

} // namespace ScreenNav
