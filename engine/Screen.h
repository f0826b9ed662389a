#pragma once
// The device screen: its size in pixels and its safe area (the part free of cut-outs and insets).
// The window backend sets both; tests set them to model a device.
#include "engine/Math.h"

#include <cstdint>

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    // Sets the size; the safe area follows the full screen unless one was set explicitly.
    static void SetSize(int width, int height);
    // Pixels, origin at the bottom left.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    static void ClearSafeArea();
    // Back to the default portrait screen of 640 x 1066 without insets.
    static void Reset();
    // Changes whenever the size changes (layouts cached against it know to redo).
    static uint64_t Generation();
};

} // namespace engine
