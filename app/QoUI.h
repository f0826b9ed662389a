#pragma once
// Geometry shared by the dialogs: an interface rectangle as the screen rectangle the ad manager
// needs.
#include "engine/Math.h"

namespace engine {
class RectTransform;
}

class QoUI {
public:
    // x, y: the top-left corner in screen pixels, y counted upwards from the bottom of the screen;
    // width and height in pixels. The zero rectangle without a camera or a rectangle.
    static engine::Rect ToScreenRect(engine::RectTransform* r);
};
