#include "native/XkJni.h"

#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"

namespace {
// Screen pixels per canvas unit vertically: the scale of the canvas named "Canvas".
float CanvasScaleY() {
    engine::SceneObject* o = engine::Runtime::Get().Find("Canvas");
    engine::Canvas* c = o ? o->GetComponent<engine::Canvas>() : nullptr;
    if (!c) return 1;
    float h = c->Size().y;
    return h > 0 ? engine::Screen::Height() / h : 1;
}
} // namespace

bool XkJni::IsIphoneX() {
    engine::Rect safe = engine::Screen::SafeArea();
    return safe.width != static_cast<float>(engine::Screen::Width()) ||
           safe.height != static_cast<float>(engine::Screen::Height());
}

engine::Rect XkJni::GetSafetyArea(bool) {
    engine::Rect safe = engine::Screen::SafeArea(); // pixels, origin at the bottom left
    float s = CanvasScaleY();
    float screenH = static_cast<float>(engine::Screen::Height());
    return {0, (screenH - safe.height - safe.y) / s, safe.width / s, safe.height / s};
}
