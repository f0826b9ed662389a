/*
 * Refits the object to its parent at start and whenever ScreenSizeChanged arrives while it is
 * active. The listener stays registered from OnCreate to OnDestroy.
 */
#include "framework/ContentMode.h"

#include "engine/ui/RectTransform.h"
#include "framework/Messages.h"

#include <algorithm>

void ContentMode::OnCreate() {
    Kestrel::EventSystem::S()->Register(Kestrel::eGameMessage::ScreenSizeChanged,
                                        Kestrel::OnEvent(this, &ContentMode::OnScreenSizeChanged));
}

void ContentMode::OnDestroy() {
    // A newly built OnEvent removes the earlier one because equality compares target and method.
    Kestrel::EventSystem::S()->UnRegister(Kestrel::eGameMessage::ScreenSizeChanged,
                                          Kestrel::OnEvent(this, &ContentMode::OnScreenSizeChanged));
}

void ContentMode::OnScreenSizeChanged(int, const Kestrel::ObjectArray&) {
    if (IsActiveAndEnabled()) Layout();
}

void ContentMode::Layout() {
    auto* own = Owner().GetComponent<engine::RectTransform>();
    auto* parent = engine::RectTransform::Of(Owner().Parent());
    if (!own || !parent) return;
    engine::Vec2 o = own->Size(), p = parent->Size();
    // An empty side would make the divisions below divide by zero.
    if (o.x == 0 || o.y == 0) return;
    // A 100 x 100 object in a 200 x 100 parent gives sx 2 and sy 1: ScaleToFill stretches it to
    // both, ScaleAspectFit uses 1 and ScaleAspectFill uses 2.
    float sx = p.x / o.x, sy = p.y / o.y;
    switch (contentMode) {
    case EnumContentMode::None:
        break;
    case EnumContentMode::ScaleToFill:
        Owner().SetLocalScale({sx, sy, 1});
        break;
    case EnumContentMode::ScaleAspectFit: {
        float m = std::min(sx, sy);
        Owner().SetLocalScale({m, m, 1});
        break;
    }
    case EnumContentMode::ScaleAspectFill: {
        float m = std::max(sx, sy);
        Owner().SetLocalScale({m, m, 1});
        break;
    }
    }
}
