#pragma once
// The magic wand's effect on the canvas: its animation calls OnMagicWandKnock when the wand taps
// the card, and OnMagicWandOver at its end, which removes the wand.
#include "engine/Object.h"

#include <functional>

class MagicWandBehaviour : public engine::Component {
public:
    static constexpr const char* kTemplate = "MagicWand";
    std::function<void()> mKnockOnCallback;

    void OnMagicWandKnock();
    void OnMagicWandOver();
    // The wand template: a star on a stick that swings down, taps and fades.
    static void RegisterTemplate();

    void OnCreate() override;
};
