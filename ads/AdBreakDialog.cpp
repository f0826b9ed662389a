/*
 * Wires a dialog's skip button to the event bus. The registered template builds the frame, the
 * button and the dialog component on the root; when the dialog opens, OnOpened attaches the
 * handler that sends SkipDealAd, provided the template has filled the button handle.
 */
#include "ads/AdBreakDialog.h"

#include "ads/AdTemplates.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "framework/Messages.h"

void AdBreakDialog::OnOpened() {
    UIDialog::OnOpened();
    if (m_buttonSkipAd)
        m_buttonSkipAd->onClick.Set(
            this, [] { Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::SkipDealAd); });
}

void RegisterAdBreakDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::AdBreakDialog, [](engine::SceneObject& root) {
        engine::SceneObject* panel = UIKit::DialogFrame(root, "AdBreakDialog", {560, 360});
        engine::Button* skip =
            UIKit::AddButton(panel, "ButtonSkipAd", UIKit::Tr("Skip"), {0, -80}, {260, 84});
        auto* dialog = root.AddComponent<AdBreakDialog>();
        dialog->m_buttonSkipAd = engine::Handle<engine::Button>(skip);
    });
}
