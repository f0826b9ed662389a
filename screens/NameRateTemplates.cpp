// The templates of the name dialog (a text field, OK and close) and the rate dialog (five stars,
// a hint and the done button, shown once a star is tapped).
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "screens/NameDialog.h"
#include "screens/RateDialog.h"
#include "screens/ScreenTemplates.h"

using namespace engine;

namespace {
constexpr Color kGold{1.f, 0.84f, 0.3f, 1};
// Set as the field's character limit but also read by NameDialog::OnValueChanged as a width: 16
// characters below code 256 fit, or 8 wide ones, or 4 beyond the basic plane.
constexpr int kNameWidth = 16;
} // namespace

void RegisterNameDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::NameDialog, [](SceneObject& root) {
        Button* close = nullptr;
        // DialogFrame hands its close button back through the last argument; it goes to the dialog
        // below, and OnOpened attaches the click handler.
        SceneObject* frame = UIKit::DialogFrame(root, "Name", {520, 380}, nullptr, &close);
        auto* dialog = root.AddComponent<NameDialog>();
        SceneObject* field = UIKit::Centered("InputName", frame, {0, 30}, {440, 72});
        UIKit::AddImage(field, "panel_dark", {1, 1, 1, 0.25f});
        SceneObject* text = UIKit::Stretched("Text", field);
        Text* t = UIKit::AddText(text, "", 30, UIKit::kInk, TextAnchor::MiddleCenter);
        auto* input = field->AddComponent<InputField>();
        // The input field shows its text through this component, so the text object has to exist
        // before the field is set up.
        input->textComponent(t);
        input->characterLimit(kNameWidth);
        dialog->m_inputFieldName = input;
        dialog->m_buttonOK =
            UIKit::AddButton(frame, "ButtonOK", UIKit::Tr("OK"), {0, -110}, {240, 84}, "button_green");
        dialog->m_buttonClose = close;
    });
}

void RegisterRateDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::RateDialog, [](SceneObject& root) {
        Button* close = nullptr;
        SceneObject* frame = UIKit::DialogFrame(root, "Rate us", {560, 460}, nullptr, &close);
        auto* dialog = root.AddComponent<RateDialog>();
        for (int i = 0; i < 5; ++i) {
            // The centres run from -200 to 200 in steps of 100, which leaves a gap of 10 between
            // buttons 90 wide. The names count from 1, so i = 0 makes ButtonStar1 at the left.
            Button* star = UIKit::AddButton(frame, "ButtonStar" + std::to_string(i + 1), "",
                                            {-200.f + i * 100, 60}, {90, 90}, "button_grey");
            // (an object draws one graphic: the outline star is a child beside the filled one)
            SceneObject* outline = UIKit::Stretched("Outline", &star->Owner());
            UIKit::AddText(outline, "\u2606", 60, kGold, TextAnchor::MiddleCenter, true)
                ->raycastTarget(false);
            // Both stars stretch over the same button, so showing this one covers the outline
            // without moving anything. Neither takes raycasts, which leaves the taps to the
            // button.
            SceneObject* filled = UIKit::Stretched("Image", &star->Owner());
            UIKit::AddText(filled, "\u2605", 60, kGold, TextAnchor::MiddleCenter, true)->raycastTarget(false);
            filled->SetActive(false);
            // Stars are added from left to right, so index 0 holds the first star and index 4 the
            // fifth; changing the loop's order would change which star an index means.
            dialog->m_buttonStars.emplace_back(star);
        }
        SceneObject* hint = UIKit::Centered("Hint", frame, {0, -40}, {500, 60});
        dialog->m_textHint = UIKit::AddText(hint, UIKit::Tr("Do you like the game?"), 28, UIKit::kInk);
        SceneObject* doneGroup = UIKit::Centered("DoneGroup", frame, {0, -140}, {260, 90});
        Button* done = UIKit::AddButton(doneGroup, "ButtonDone", "", {0, 0}, {260, 84}, "button_green");
        SceneObject* title = UIKit::Stretched("ButtonTitle", &done->Owner());
        UIKit::AddText(title, UIKit::Tr("Done"), 30, UIKit::kWhite, TextAnchor::MiddleCenter, true)
            ->raycastTarget(false);
        // The group is hidden and not the button, so the button and its title stay active inside
        // it and appear together when the group is switched on.
        doneGroup->SetActive(false);
        dialog->m_buttonDone = done;
        dialog->m_buttonClose = close;
    });
}
