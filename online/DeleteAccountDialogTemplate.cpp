// The account deletion's three pages: the warning, the typed word, the last confirmation.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "online/DeleteAccountDialog.h"
#include "online/OnlineTemplates.h"

#include <algorithm>

using namespace engine;

namespace {
// One page: a panel with its title, text, close button and two buttons below.
SceneObject* Page(SceneObject& root, const std::string& name, const char* content, Button** close) {
    // The holder carries the panel and is the object ShowPage switches, so a page appears or
    // disappears as a whole.
    SceneObject* holder = UIKit::Stretched(name + "Pop", &root);
    SceneObject* panel = UIKit::Centered("Panel", holder, {0, 20}, {600, 560});
    UIKit::AddImage(panel, "panel");
    SceneObject* bar = UIKit::Rect("TitleBar", panel, {0, 1}, {1, 1}, {0, -48}, {-24, 72});
    UIKit::AddImage(bar, "panel_title");
    UIKit::AddText(UIKit::Stretched("Title", bar), UIKit::Tr("Delete account"), 34, UIKit::kWhite,
                   TextAnchor::MiddleCenter, true);
    SceneObject* text = UIKit::Rect("Content", panel, {0, 1}, {1, 1}, {0, -190}, {-80, 180});
    UIKit::AddText(text, UIKit::Tr(content), 26, UIKit::kInk);
    *close = UIKit::AddCloseButton(panel, "Button" + name + "Close",
                                   {std::min(282.f, UIKit::CloseButtonMaxX(64)), 262});
    // Callers get the panel to add their buttons to, and reach the holder through Parent(). The x
    // of the close button is the smaller of 282 and the kit's limit: a limit of 250 gives 250, a
    // limit of 300 gives 282.
    return panel;
}
} // namespace

// Registers a builder that makes the three pages one after another under a single root and stores
// their parts in the component's handles. OnOpened and ShowPage work through those handles, so a
// part that is not stored here is neither wired nor switched.
void RegisterDeleteAccountDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::DeleteAccountDialog, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 0);
        UIKit::AddMask(&root, "Mask", {0, 0, 0, 0.6f});
        // Added to the root, because Show asks the opened object itself for this component.
        auto* dialog = root.AddComponent<DeleteAccountDialog>();

        // One variable serves the three pages. Page overwrites it, so each close button must be
        // stored before the next Page call.
        Button* close = nullptr;
        SceneObject* first = Page(root, "First", "DeleteAccountWarning", &close);
        dialog->m_firstPopDialog = Handle<SceneObject>(first->Parent());
        dialog->m_buttonFirstClose = Handle<Button>(close);
        // The two buttons are 240 wide and their positions lie 280 apart, from -140 to 140, which
        // leaves a gap of 40.
        dialog->m_buttonFirstCancel = UIKit::AddButton(first, "ButtonFirstCancel", UIKit::Tr("Cancel"),
                                                       {-140, -200}, {240, 84}, "button_green");
        dialog->m_buttonFirstDelete = UIKit::AddButton(first, "ButtonFirstDelete", UIKit::Tr("Delete"),
                                                       {140, -200}, {240, 84}, "button_red");

        SceneObject* second = Page(root, "Second", "DeleteAccountTypeHint", &close);
        dialog->m_secondPopDialog = Handle<SceneObject>(second->Parent());
        dialog->m_buttonSecondClose = Handle<Button>(close);
        SceneObject* field = UIKit::Centered("InputDelete", second, {0, -60}, {440, 72});
        UIKit::AddImage(field, "panel_dark", {1, 1, 1, 0.25f});
        SceneObject* typed = UIKit::Stretched("Text", field);
        auto* input = field->AddComponent<InputField>();
        // The input writes into this child text, which starts empty.
        input->textComponent(UIKit::AddText(typed, "", 30, UIKit::kInk));
        // The translated word for "Delete" has to fit into this limit, or the player could not
        // type it in full; the English word takes 6 of the 16.
        input->characterLimit(16);
        dialog->m_deleteInput = Handle<InputField>(input);
        dialog->m_buttonSecondCancel = UIKit::AddButton(second, "ButtonSecondCancel", UIKit::Tr("Cancel"),
                                                        {-140, -200}, {240, 84}, "button_green");
        // The button has no label of its own, since the two children below each bring an image and
        // a label for one state.
        Button* secondDelete =
            UIKit::AddButton(second, "ButtonSecondDelete", "", {140, -200}, {240, 84}, "button_grey");
        dialog->m_buttonSecondDelete = Handle<Button>(secondDelete);
        SceneObject* off = UIKit::Stretched("ImageDelete", &secondDelete->Owner());
        UIKit::AddImage(off, "button_grey");
        UIKit::AddText(UIKit::Stretched("Label", off), UIKit::Tr("Delete"), 30, {0.45f, 0.47f, 0.52f, 1},
                       TextAnchor::MiddleCenter, true);
        SceneObject* on = UIKit::Stretched("ImageDeleteOk", &secondDelete->Owner());
        UIKit::AddImage(on, "button_red");
        UIKit::AddText(UIKit::Stretched("Label", on), UIKit::Tr("Delete"), 30, UIKit::kWhite,
                       TextAnchor::MiddleCenter, true);
        // The enabled look starts hidden, which agrees with isInputDelete being false.
        // OnFirstDelete sets the same state again, and OnInputChanged then swaps the two.
        on->SetActive(false);
        dialog->m_imageSecondDelete = Handle<SceneObject>(off);
        dialog->m_imageSecondDelete_ok = Handle<SceneObject>(on);

        // The last page has a single button in the middle and no cancel button; its way back is
        // the close button.
        SceneObject* third = Page(root, "Third", "DeleteAccountLastHint", &close);
        dialog->m_thirdPopDialog = Handle<SceneObject>(third->Parent());
        dialog->m_buttonThirdClose = Handle<Button>(close);
        dialog->m_buttonThirdContinue = UIKit::AddButton(third, "ButtonThirdContinue", UIKit::Tr("Continue"),
                                                         {0, -200}, {280, 84}, "button_red");
    });
}
