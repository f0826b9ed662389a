/*
 * Opens the tutorial's closing dialog, plays its sound and passes control on when OK is tapped.
 * Show opens the dialog from the template that RegisterTemplates supplies and stores the callback
 * in it; OnClickOK closes the dialog and then runs that callback. RegisterTemplates also supplies
 * the pointing finger of the tutorial steps.
 */
#include "table/TutorialDoneDialog.h"

#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/SFXMgr.h"

using Kestrel::eUIClassName;

bool TutorialDoneDialog::Show(Callback closeCallback) {
    UIMgr* ui = UIMgr::Current();
    engine::SceneObject* o = ui ? ui->OpenUIDialog(eUIClassName::TutorialDoneDialog) : nullptr;
    auto* dialog = o ? o->GetComponent<TutorialDoneDialog>() : nullptr;
    // On failure the callback is dropped without being run, so the caller has to continue by
    // itself.
    if (!dialog) return false;
    dialog->m_closeCallback = std::move(closeCallback);
    return true;
}

void TutorialDoneDialog::OnCreate() {
    // Invoke in OnStart finds the method by this name; the two strings must match.
    DefineMethod("PlayAppearSound", [this] { PlayAppearSound(); });
    if (engine::Button* b = m_buttonOK.Get()) b->onClick.Set(this, [this] { OnClickOK(); });
}

void TutorialDoneDialog::OnStart() {
    Invoke("PlayAppearSound", 0.05);
}

void TutorialDoneDialog::PlayAppearSound() {
    SFXMgr::S()->Effect(EffectSound::LevelUp);
}

void TutorialDoneDialog::OnClickOK() {
    // Stops a second tap from getting in while the dialog closes.
    if (engine::Button* b = m_buttonOK.Get()) b->interactable(false);
    // Taken into a local first, because closing may destroy this component together with its
    // member. After the close only the local is used.
    Callback callback = std::move(m_closeCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    m_closeCallback = nullptr;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::TutorialDoneDialog);
    if (callback) callback();
}

void TutorialDoneDialog::RegisterTemplates() {
    UIMgr::RegisterTemplate(eUIClassName::TutorialDoneDialog, [](engine::SceneObject& root) {
        engine::SceneObject* panel = UIKit::DialogFrame(root, "Tutorial", {520, 440});
        engine::SceneObject* body = UIKit::Rect("Contents", panel, {0, 0}, {1, 1}, {0, 30}, {-60, -220});
        UIKit::AddText(body, UIKit::Tr("TutorialDone"), 28, UIKit::kInk);
        auto* dialog = root.AddComponent<TutorialDoneDialog>();
        dialog->m_buttonOK =
            UIKit::AddButton(panel, "ButtonOK", UIKit::Tr("OK"), {0, -140}, {260, 90}, "button_green");
    });
    if (!engine::Templates::Has(kFingerTemplate))
        engine::Templates::Register(kFingerTemplate, [](engine::SceneObject& root) {
            auto* rt = root.AddComponent<engine::RectTransform>();
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->sizeDelta({90, 90});
            // Over the cards it points at (they draw above the interface's own layer) and over
            // the narrator's box.
            UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 200);
            engine::Image* ring = UIKit::AddImage(&root, "round", {1, 0.85f, 0.2f, 0.85f});
            // Neither the ring nor the hand takes touches, so a tap reaches the card beneath.
            ring->raycastTarget(false);
            engine::SceneObject* hand = UIKit::Stretched("Hand", &root);
            engine::Text* text = UIKit::AddText(hand, "\u261d", 56, UIKit::kInk);
            text->raycastTarget(false);
        });
}
