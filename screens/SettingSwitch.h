#pragma once
// The on/off switch of the settings screens and the pause panel: a background "SwitchBG" with its
// frame "ImageFrame" and its knob "ImageSwitch". On: green, knob 16 units right of centre; off:
// translucent black, knob 16 units left.
#include "engine/Math.h"
#include "engine/Object.h"

#include <string>

namespace engine {
class Button;
}

namespace SettingSwitch {

constexpr engine::Color kOnBackground{64 / 255.f, 200 / 255.f, 16 / 255.f, 1};
constexpr engine::Color kOnFrame{57 / 255.f, 152 / 255.f, 24 / 255.f, 1};
constexpr engine::Color kOff{0, 0, 0, 128 / 255.f};
constexpr float kKnobOffset = 16;

// Paints the switch under root (root itself or its descendant "SwitchBG").
void Paint(engine::SceneObject* root, bool on);
// Whether the switch under root looks on (its knob is right of centre).
bool LooksOn(engine::SceneObject* root);
// Builds the switch's pieces under parent (a button's object), centred at x.
void Build(engine::SceneObject* parent, engine::Vec2 position);

} // namespace SettingSwitch
