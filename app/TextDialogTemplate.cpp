// The narrator box's template: a dark rounded box near the bottom of the screen with the typed
// text, a button over the whole box, and its three animations: appear (grow in), switch (fold
// away and open again for the next text) and disappear.
#include "app/ShellTemplates.h"
#include "app/TextDialog.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/UITextTypeWriter.h"

using namespace engine;

namespace {
void RegisterClips() {
    // The four clips are registered together, so finding the first one means all are there; the
    // builder can run for every opened box without registering them twice.
    if (AnimationClips::Find("TextDialog_Appear")) return;
    auto appear = AnimationClip::Make("TextDialog_Appear", 0.25f);
    // Grows past full size to 1.05 at 0.18 seconds and settles at 1. The event sits at the clip's
    // end, so typing starts on a box at rest.
    appear->Track("Panel", AnimProperty::Scale, {{0, 0.6f}, {0.18f, 1.05f}, {0.25f, 1}})
        .Track("Panel", AnimProperty::Alpha, {{0, 0}, {0.15f, 1}})
        .Event(0.25f, "OnAppearFinished");
    AnimationClips::Register(appear);
    auto idle = AnimationClip::Make("TextDialog_Idle", 1, true);
    idle->Track("Panel", AnimProperty::Scale, {{0, 1}, {1, 1}});
    AnimationClips::Register(idle);
    auto sw = AnimationClip::Make("TextDialog_Switch", 0.3f);
    // The height reaches 0 at 0.15 seconds, and the text is swapped at that moment, when nothing
    // of it can be seen. The end event is the same as that of Appear, so both ways lead to typing
    // and to accepting taps.
    sw->Track("Panel", AnimProperty::ScaleY, {{0, 1}, {0.15f, 0}, {0.3f, 1}})
        .Event(0.15f, "OnCollapseFinished")
        .Event(0.3f, "OnAppearFinished");
    AnimationClips::Register(sw);
    auto disappear = AnimationClip::Make("TextDialog_Disappear", 0.2f);
    disappear->Track("Panel", AnimProperty::Scale, {{0, 1}, {0.2f, 0.6f}})
        .Track("Panel", AnimProperty::Alpha, {{0, 1}, {0.2f, 0}})
        .Event(0.2f, "OnDisappearFinished");
    AnimationClips::Register(disappear);
}
} // namespace

// Registers a builder that fills in the root object. The child must be called Panel, since the
// clips address it by that name.
void RegisterTextDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::TextDialog, [](SceneObject& root) {
        RegisterClips();
        UIKit::StretchRoot(root);
        UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 0);

        // Stretched along the bottom edge with 20 units free at each side; a centre at 250 and a
        // height of 200 put it between 150 and 350 units up.
        SceneObject* panel = UIKit::Rect("Panel", &root, {0, 0}, {1, 0}, {0, 250}, {-40, 200});
        UIKit::AddImage(panel, "panel_dark");
        auto* button = panel->AddComponent<Button>();
        button->targetGraphic(panel->GetComponent<Image>());
        // Both state colours are plain white, so the box does not change its look when TextDialog
        // locks and unlocks it between texts.
        button->pressedColor = {1, 1, 1, 1};
        button->disabledColor = {1, 1, 1, 1};

        SceneObject* textObject = UIKit::Rect("Text", panel, {0, 0}, {1, 1}, {0, 0}, {-60, -40});
        Text* text = UIKit::AddText(textObject, "", 30, UIKit::kWhite, TextAnchor::MiddleLeft);
        // It has to sit on the text's own object, because TextDialog looks for it there.
        textObject->AddComponent<UITextTypeWriter>();

        auto* animator = root.AddComponent<Animator>();
        // Appear and Switch pass on to Idle, which holds the panel at full scale; Disappear names
        // no follower, as its event closes the box.
        animator->AddState(TextDialog::kAppear, AnimationClips::Find("TextDialog_Appear"), "Idle");
        animator->AddState("Idle", AnimationClips::Find("TextDialog_Idle"));
        animator->AddState(TextDialog::kSwitch, AnimationClips::Find("TextDialog_Switch"), "Idle");
        animator->AddState(TextDialog::kDisappear, AnimationClips::Find("TextDialog_Disappear"));
        animator->AddTransition("", TextDialog::kSwitch, TextDialog::kSwitch);
        animator->AddTransition("", TextDialog::kDisappear, TextDialog::kDisappear);
        animator->SetDefaultState(TextDialog::kAppear);

        auto* dialog = root.AddComponent<TextDialog>();
        dialog->m_text = Handle<Text>(text);
        dialog->m_animator = Handle<Animator>(animator);
        dialog->m_mainPanelButton = Handle<Button>(button);
    });
}
