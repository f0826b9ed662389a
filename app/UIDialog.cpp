/*
 * Balances the open count through a per-dialog flag, so repeated hooks change it once; Dismiss
 * runs the callback before the destroy, so the handler still gets a live dialog.
 */
#include "app/UIDialog.h"

#include "engine/Runtime.h"

void UIDialog::Show(engine::SceneObject* canvas) {
    if (!canvas) canvas = engine::Runtime::Get().Find("Canvas");
    if (!canvas) return;
    Owner().SetParent(canvas, false);
}

void UIDialog::Dismiss(const std::string& button) {
    if (delegateDismiss) delegateDismiss(*this, button);
    engine::SceneObject::Destroy(&Owner());
}

void UIDialog::OnOpened() {
    if (m_opened) return;
    m_opened = true;
    sPops += 1;
}

void UIDialog::OnClosed() {
    // A dialog destroyed before its first frame was never counted.
    if (!m_opened) return;
    m_opened = false;
    sPops -= 1;
}
