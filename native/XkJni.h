#pragma once
// The native device and service calls. For now only what the preferences store needs.
#include "engine/Math.h"

#include <optional>
#include <string>

class XkJni {
public:
    // The device id from the native bridge, or nothing when the bridge gives none.
    static std::optional<std::string> GetDeviceId();
    // The screen's cut-out and inset test and the safe rectangle in canvas units, origin at the top
    // left (its y is the top inset). The flag is not read.
    static bool IsIphoneX();
    static engine::Rect GetSafetyArea(bool scaled = true);
    // 1 = supported; always 0 on this platform.
    static int IsHapticFeedBackSupported();
    static void HapticFeedBackOccurre(int type);
};
