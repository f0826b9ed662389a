/*
 * Builds the wand template with its knock clip and reacts to the clip's two events. The clip knows
 * its handlers by name alone, so the names in Event and in DefineMethod must match.
 * RegisterTemplate has to run before a wand is instantiated.
 */
#include "table/MagicWandBehaviour.h"

#include "app/UIKit.h"
#include "engine/Animator.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void MagicWandBehaviour::OnCreate() {
    DefineMethod("OnMagicWandKnock", [this] { OnMagicWandKnock(); });
    DefineMethod("OnMagicWandOver", [this] { OnMagicWandOver(); });
}

void MagicWandBehaviour::OnMagicWandKnock() {
    // The callback is optional; a wand without one still plays and removes itself.
    if (mKnockOnCallback) mKnockOnCallback();
}

void MagicWandBehaviour::OnMagicWandOver() {
    // The whole wand goes: the template's object, whether this component sits on it or below it.
    engine::SceneObject* o = &Owner();
    // Climbs one level at most, and decides by the object's name, so an instance has to keep the
    // template's name.
    if (o->Name() != kTemplate && o->Parent()) o = o->Parent();
    engine::SceneObject::Destroy(o);
}

void MagicWandBehaviour::RegisterTemplate() {
    // Repeated calls do nothing. The clip has its own check because it lives in a separate
    // registry.
    if (engine::Templates::Has(kTemplate)) return;
    if (!engine::AnimationClips::Find("MagicWand_Knock")) {
        auto clip = engine::AnimationClip::Make("MagicWand_Knock", 0.9f);
        // The tracks address the child named "Wand" created below. Rotation passes -10 at 0.35 and
        // settles at 0.45, so the knock at 0.4 falls on the rebound; the removal comes at the
        // clip's end, 0.9.
        clip->Track("Wand", engine::AnimProperty::Rotation, {{0, 35}, {0.35f, -10}, {0.45f, 0}})
            .Track("Wand", engine::AnimProperty::Scale, {{0, 0.6f}, {0.3f, 1.1f}, {0.45f, 1}})
            .Event(0.4f, "OnMagicWandKnock")
            .Event(0.9f, "OnMagicWandOver");
        engine::AnimationClips::Register(clip);
    }
    engine::Templates::Register(kTemplate, [](engine::SceneObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->sizeDelta({120, 120});
        engine::SceneObject* wand = UIKit::Stretched("Wand", &root);
        engine::SceneObject* stick =
            UIKit::Rect("Stick", wand, {0.5f, 0.5f}, {0.5f, 0.5f}, {18, -18}, {14, 90});
        UIKit::AddImage(stick, "panel_dark")->raycastTarget(false);
        stick->SetLocalRotation(45);
        engine::SceneObject* star =
            UIKit::Rect("Star", wand, {0.5f, 0.5f}, {0.5f, 0.5f}, {-14, 14}, {70, 70});
        UIKit::AddText(star, "\u2605", 64, {1, 0.85f, 0.2f, 1})->raycastTarget(false);
        auto* animator = root.AddComponent<engine::Animator>();
        animator->AddState("Knock", engine::AnimationClips::Find("MagicWand_Knock"));
        root.AddComponent<MagicWandBehaviour>();
    });
}
