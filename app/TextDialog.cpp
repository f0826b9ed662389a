/*
 * Runs the narrator box as a chain of animation events and taps. ShowText stores the text and
 * callbacks, then either opens the box or triggers Switch on the open one; the events reset the
 * typewriter, start it and let taps through again. Event and timer names are plain strings that
 * must match those defined in OnCreate.
 */
#include "app/TextDialog.h"

#include "app/UIMgr.h"
#include "engine/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/SFXMgr.h"
#include "framework/UITextTypeWriter.h"

using Kestrel::eUIClassName;

void TextDialog::OnCreate() {
    DefineMethod("OnAppearFinished", [this] { OnAppearFinished(); });
    DefineMethod("OnCollapseFinished", [this] { OnCollapseFinished(); });
    DefineMethod("OnDisappearFinished", [this] { OnDisappearFinished(); });
    DefineMethod("Reinteractable", [this] { SetInteractable(true); });
    if (engine::Button* b = m_mainPanelButton.Get()) b->onClick.Set(this, [this] { OnClickMainPanel(); });
    SetInteractable(false);
    // The wrapper reads the member when typing ends, so a callback replaced by a later ShowText
    // takes effect without wiring the writer again.
    if (UITextTypeWriter* writer = TypeWriter())
        writer->textDoneCallback = [this] {
            if (textDoneCallback) textDoneCallback();
        };
}

UITextTypeWriter* TextDialog::TypeWriter() const {
    engine::Text* t = m_text.Get();
    return t ? t->Owner().GetComponent<UITextTypeWriter>() : nullptr;
}

void TextDialog::SetInteractable(bool on) {
    if (engine::Button* b = m_mainPanelButton.Get()) b->interactable(on);
}

void TextDialog::ShowText(const std::string& text, NoArgsCallback next, NoArgsCallback textDone) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    engine::SceneObject* open = ui->GetOpenedDialogByName(eUIClassName::TextDialog);
    const bool wasOpen = open != nullptr;
    engine::SceneObject* o = wasOpen ? open : ui->OpenUIDialog(eUIClassName::TextDialog);
    auto* dialog = o ? o->GetComponent<TextDialog>() : nullptr;
    if (!dialog) return;
    dialog->textDoneCallback = std::move(textDone);
    // Kept because the Switch path needs it later: OnCollapseFinished loads it once the old text
    // is folded away.
    dialog->content = text;
    dialog->nextCallback = std::move(next);
    UITextTypeWriter* writer = dialog->TypeWriter();
    dialog->SetInteractable(false);
    if (wasOpen) {
        // Stops the old text first, so it does not go on typing during the fold.
        if (writer) writer->CancelPlay();
        if (engine::Animator* animator = dialog->m_animator.Get()) animator->SetTrigger(kSwitch);
        return;
    }
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    if (engine::Text* t = dialog->m_text.Get()) t->text("");
    if (writer) writer->Reset(text);
}

void TextDialog::Close(bool) {
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::TextDialog);
}

void TextDialog::OnAppearFinished() {
    SetInteractable(true);
    if (UITextTypeWriter* writer = TypeWriter()) writer->StartPlayText();
}

void TextDialog::OnCollapseFinished() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    if (UITextTypeWriter* writer = TypeWriter()) writer->Reset(content);
}

void TextDialog::OnDisappearFinished() {
    Close(false);
}

void TextDialog::OnClickMainPanel() {
    // The first tap during typing only completes the text, and taps are then blocked for 0.1
    // seconds so that a quick double tap does not also skip ahead. A tap on finished text moves
    // on.
    UITextTypeWriter* writer = TypeWriter();
    if (writer && writer->isShowing()) {
        writer->ShowDirectly();
        SetInteractable(false);
        CancelInvoke("Reinteractable");
        Invoke("Reinteractable", 0.1);
        return;
    }
    // Locked before the callback, so one text advances once; the next OnAppearFinished unlocks the
    // box.
    SetInteractable(false);
    if (nextCallback) nextCallback();
}
