/*
 * Stacks the active children of a layout group in a column or a row. Arrange first measures the
 * children through Preferred, then spreads spare space, then walks along the main axis writing
 * anchors, size and position to each child's RectTransform. One routine serves both directions by
 * speaking of "along" and "across" instead of width and height. Child positions are worked out
 * from the group's own rectangle, so that has to be up to date before the call.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
// A LayoutElement value of 0 or more wins, and its default of -1 means unset. Next comes a Text's
// measured size, then the size the child has now.
float Preferred(SceneObject& o, RectTransform& rt, bool vertical) {
    if (auto* e = o.GetComponent<LayoutElement>()) {
        float v = vertical ? e->preferredHeight : e->preferredWidth;
        if (v >= 0) return v;
    }
    if (auto* t = o.GetComponent<Text>()) return vertical ? t->preferredHeight() : t->preferredWidth();
    Vec2 s = rt.Size();
    return vertical ? s.y : s.x;
}
} // namespace

void HorizontalOrVerticalLayoutGroup::Arrange(bool vertical) {
    auto* self = RectTransform::Of(&Owner());
    if (!self) return;
    Rect r = self->rect();
    struct Item {
        RectTransform* rt;
        float along, across;
    };
    std::vector<Item> items;
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        SceneObject* c = Owner().Child(i);
        if (!c->ActiveSelf()) continue;
        auto* rt = RectTransform::Of(c);
        if (!rt) continue;
        if (auto* e = c->GetComponent<LayoutElement>(); e && e->ignoreLayout) continue;
        items.push_back({rt, Preferred(*c, *rt, vertical), Preferred(*c, *rt, !vertical)});
    }
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    float innerAlong = vertical ? innerH : innerW;
    float innerAcross = vertical ? innerW : innerH;
    float total = 0;
    for (auto& it : items)
        total += it.along;
    // Three children have two gaps. The check for an empty list matters because size() - 1 is
    // unsigned and would wrap.
    if (!items.empty()) total += spacing * (items.size() - 1);
    bool controlAlong = vertical ? childControlHeight : childControlWidth;
    bool controlAcross = vertical ? childControlWidth : childControlHeight;
    bool expandAlong = vertical ? childForceExpandHeight : childForceExpandWidth;
    bool expandAcross = vertical ? childForceExpandWidth : childForceExpandHeight;
    // Spare space is shared equally: 300 inside with a total of 240 gives three children 20 more
    // each. Children are never shrunk when they overflow.
    if (controlAlong && expandAlong && !items.empty() && total < innerAlong) {
        float extra = (innerAlong - total) / items.size();
        for (auto& it : items)
            it.along += extra;
        total = innerAlong;
    }
    // Reads the anchor as a grid with three columns: value 5 gives h = 2 and v = 1, right and
    // middle.
    int h = static_cast<int>(childAlignment) % 3, v = static_cast<int>(childAlignment) / 3;
    float alignAlong = vertical ? (v == 0 ? 0 : v == 1 ? 0.5f : 1) : (h == 0 ? 0 : h == 1 ? 0.5f : 1);
    float alignAcross = vertical ? (h == 0 ? 0 : h == 1 ? 0.5f : 1) : (v == 0 ? 0 : v == 1 ? 0.5f : 1);
    // Negative when the children overflow: a total of 340 in 300, centred, starts 20 before the
    // inner edge.
    float pos = (innerAlong - total) * alignAlong;
    for (auto& it : items) {
        float along = it.along;
        float across = controlAcross && expandAcross ? innerAcross : it.across;
        Vec2 size = vertical ? Vec2{across, along} : Vec2{along, across};
        float crossPos = (innerAcross - across) * alignAcross;
        // top-left of the child, in this rectangle's space
        float left = r.x + padding.left + (vertical ? crossPos : pos);
        // Local y goes up, so moving down the stack lowers top.
        float top = r.y + r.height - padding.top - (vertical ? pos : crossPos);
        RectTransform* c = it.rt;
        Vec2 pv = c->pivot();
        // Set only when they change: each change forgets every rectangle's size and places the
        // child's whole tree again, and the pass runs every frame.
        const Vec2 corner{0, 1};
        if (!(c->anchorMin() == corner) || !(c->anchorMax() == corner)) c->SetAnchors(corner, corner);
        if (!(c->sizeDelta() == size)) c->sizeDelta(size); // point anchors: the size delta is the size
        // anchor reference is the parent's top-left corner
        Vec2 anchorRef{r.x, r.y + r.height};
        // Positions refer to the pivot: a child 100 wide with pivot 0.5 has it 50 right of its
        // left edge. As both anchors sit in the parent's top left corner, subtracting that corner
        // gives the anchored position.
        Vec2 pivotPos{left + size.x * pv.x, top - size.y * (1 - pv.y)};
        c->anchoredPosition(pivotPos - anchorRef);
        pos += along + spacing;
    }
}

} // namespace engine
