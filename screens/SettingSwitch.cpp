/*
 * Draws an on/off switch from three named pieces and finds them again by name, so no component has
 * to remember them. Build creates the pieces in the off look, Paint changes them, and LooksOn
 * reads the state back from the knob's position. The object names are therefore the contract
 * between the three.
 */
#include "screens/SettingSwitch.h"

#include "app/UIKit.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace SettingSwitch {

namespace {
// Searches depth first and stops at the first match, so a root holding several switches yields
// only the first.
engine::SceneObject* Background(engine::SceneObject* root) {
    if (!root) return nullptr;
    if (root->Name() == "SwitchBG") return root;
    for (engine::SceneObject* child : root->Children())
        if (engine::SceneObject* found = Background(child)) return found;
    return nullptr;
}
} // namespace

void Paint(engine::SceneObject* root, bool on) {
    engine::SceneObject* bg = Background(root);
    if (!bg) return;
    if (auto* image = bg->GetComponent<engine::Image>()) image->color(on ? kOnBackground : kOff);
    if (engine::SceneObject* frame = bg->FindChild("ImageFrame"))
        if (auto* image = frame->GetComponent<engine::Image>()) image->color(on ? kOnFrame : kOff);
    if (engine::SceneObject* knob = bg->FindChild("ImageSwitch"))
        knob->SetLocalPosition({on ? kKnobOffset : -kKnobOffset, 0, 0});
}

bool LooksOn(engine::SceneObject* root) {
    engine::SceneObject* bg = Background(root);
    engine::SceneObject* knob = bg ? bg->FindChild("ImageSwitch") : nullptr;
    // A missing switch or knob reads as off, as does a knob exactly in the centre.
    return knob && knob->LocalPosition().x > 0;
}

void Build(engine::SceneObject* parent, engine::Vec2 position) {
    engine::SceneObject* bg = UIKit::Rect("SwitchBG", parent, {1, 0.5f}, {1, 0.5f}, position, {76, 40});
    // The pieces take no raycasts, leaving taps to the button they sit on.
    UIKit::AddImage(bg, "round", kOff)->raycastTarget(false);
    engine::SceneObject* frame = UIKit::Stretched("ImageFrame", bg);
    UIKit::AddImage(frame, "round", kOff)->raycastTarget(false);
    if (auto* rt = engine::RectTransform::Of(frame)) {
        rt->offsetMin({3, 3});
        rt->offsetMax({-3, -3});
    }
    engine::SceneObject* knob = UIKit::Centered("ImageSwitch", bg, {-kKnobOffset, 0}, {34, 34});
    UIKit::AddImage(knob, "round", UIKit::kWhite)->raycastTarget(false);
}

} // namespace SettingSwitch
