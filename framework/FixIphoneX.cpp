/*
 * Moves or resizes a RectTransform by the top and bottom insets of the safe area. Creation saves
 * the rectangle's offsets and anchored position, then start applies the case chosen by m_fixType.
 * Each fix is added to the values the rectangle holds at that moment, so repeated calls add up
 * unless RevertToOriginal runs in between.
 */
#include "framework/FixIphoneX.h"
#include "framework/FrameworkSources.h"

#include "engine/ui/RectTransform.h"
#include "framework/Utils.h"

#include <cmath>

void FixIphoneX::RecordToOriginal() {
    auto* rt = Owner().GetComponent<engine::RectTransform>();
    if (!rt) return;
    originalOffsetMin = rt->offsetMin();
    originalOffsetMax = rt->offsetMax();
    originalAnchoredPosition = rt->anchoredPosition();
}

void FixIphoneX::RevertToOriginal() {
    auto* rt = Owner().GetComponent<engine::RectTransform>();
    if (!rt) return;
    rt->offsetMin(originalOffsetMin);
    rt->offsetMax(originalOffsetMax);
    rt->anchoredPosition(originalAnchoredPosition);
}

void FixIphoneX::ScreenSizeChanged() {
    auto* rt = Owner().GetComponent<engine::RectTransform>();
    if (!rt || !Kestrel::FrameworkSources::HasNotch()) return;
    engine::Rect safe = Kestrel::FrameworkSources::SafeArea();
    float top = std::trunc(safe.y);
    // Both insets are cut to whole units: a canvas height of 2000 with safe.y 88.5 and safe height
    // 1843 gives top 88 and bottom 68.
    float bottom = std::trunc(Utils::GetCanvasSize().y - (safe.y + safe.height));
    switch (m_fixType) {
    case FixType::Bottom: {
        engine::Vec2 p = rt->anchoredPosition();
        rt->anchoredPosition({p.x, p.y + bottom});
        break;
    }
    case FixType::Top: {
        engine::Vec2 p = rt->anchoredPosition();
        rt->anchoredPosition({p.x, p.y - top});
        break;
    }
    case FixType::Full: {
        // Both ends move inward: with top 88 and bottom 68, offsets of 0 become -88 for max.y and
        // 68 for min.y.
        engine::Vec2 max = rt->offsetMax();
        rt->offsetMax({max.x, max.y - top});
        engine::Vec2 min = rt->offsetMin();
        rt->offsetMin({min.x, min.y + bottom});
        break;
    }
    case FixType::TopFill: {
        // The sign is the reverse of Full: offsetMax rises by top while offsetMin stays, so the
        // rectangle grows over the top inset.
        engine::Vec2 max = rt->offsetMax();
        rt->offsetMax({max.x, max.y + top});
        break;
    }
    }
}
