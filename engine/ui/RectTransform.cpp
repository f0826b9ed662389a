/*
 * Works out UI rectangles from anchors, pivot, size delta and anchored position, and writes the
 * resulting place into the object's local position. Sizes come from the parent chain up to a
 * canvas and are cached. Setters follow one pattern: Sync takes in moves made directly on the
 * object, the field changes, then Changed or Apply writes the new position. Sync has to come
 * before the change, since it may measure against the old anchors and pivot.
 */
#include "engine/ui/RectTransform.h"

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"

namespace engine {

RectTransform* RectTransform::Of(const SceneObject* object) {
    return FindOfKind<RectTransform>(object, kKindRectTransform);
}

SceneObject* RectTransform::CreateObject(const std::string& name, SceneObject* parent, Vec2 anchorMin,
                                         Vec2 anchorMax, Vec2 position, Vec2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->sizeDelta(size);
    rt->anchoredPosition(position);
    return o;
}

// Without a parent RectTransform, the object's own canvas serves, centred on the origin: 800 by
// 600 gives (-400, -300, 800, 600). With neither, the rectangle is empty.
Rect RectTransform::ParentRect() const {
    const SceneObject& owner = Owner();
    if (RectTransform* parent = Of(owner.Parent())) return parent->rect();
    if (Canvas* canvas = FindOfKind<Canvas>(&owner, kKindCanvas)) {
        Vec2 s = canvas->Size();
        return {-s.x / 2, -s.y / 2, s.x, s.y};
    }
    return {0, 0, 0, 0};
}

Vec2 RectTransform::Size() const {
    const SceneObject& owner = Owner();
    // The cached size holds while no rectangle was invalidated, the screen generation is the same
    // and the object still has the same parent.
    if (m_sizeGeneration == s_generation && m_sizeScreen == Screen::Generation() &&
        m_sizeParent == owner.Parent())
        return m_size;
    Vec2 size;
    Canvas* rootCanvas = nullptr;
    if (!Of(owner.Parent()))
        if (Canvas* canvas = FindOfKind<Canvas>(&owner, kKindCanvas); canvas && canvas->IsRootCanvas())
            rootCanvas = canvas;
    // A root canvas dictates the size, and anchors and size delta are ignored.
    if (rootCanvas) {
        size = rootCanvas->Size();
    } else {
        Rect p = ParentRect();
        // The anchors' share of the parent plus the delta: a parent 400 wide, anchors 0.25 to 0.75
        // and delta 20 give 220.
        size = {p.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
                p.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
    }
    m_size = size;
    m_sizeGeneration = s_generation;
    m_sizeScreen = Screen::Generation();
    m_sizeParent = owner.Parent();
    return size;
}

Rect RectTransform::rect() const {
    Vec2 s = Size();
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

// The point between the anchors that the pivot picks, in the parent's space. With a parent from
// -200 to 200, anchors 0.5 to 1 and pivot 0.5, ax is 0.75 and x is 100.
Vec2 RectTransform::AnchorReference() const {
    Rect p = ParentRect();
    float ax = m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x;
    float ay = m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y;
    return {p.x + p.width * ax, p.y + p.height * ay};
}

// If the object was moved since the last Apply, the shift is added to the anchored position:
// written at x 10, now at 25, anchored 5 becomes 20. Before any Apply, a position other than zero
// is taken as the wanted place and converted.
void RectTransform::Sync() {
    Vec3 lp = Owner().LocalPosition();
    if (m_hasWritten) {
        if (lp.x != m_written.x || lp.y != m_written.y)
            m_anchoredPosition = m_anchoredPosition + (lp.XY() - m_written);
    } else if (lp.x != 0 || lp.y != 0) {
        m_anchoredPosition = lp.XY() - AnchorReference();
    }
}

void RectTransform::Apply() {
    SceneObject& owner = Owner();
    if (!Of(owner.Parent()) && FindOfKind<Canvas>(&owner, kKindCanvas)) {
        m_hasWritten = false; // a canvas root is placed by its canvas
        return;
    }
    Vec2 p = AnchorReference() + m_anchoredPosition;
    Vec3 lp = owner.LocalPosition();
    if (lp.x != p.x || lp.y != p.y) owner.SetLocalPosition({p.x, p.y, lp.z});
    // Remembered so that the next Sync can tell a move made elsewhere from this one.
    m_written = p;
    m_hasWritten = true;
}

void RectTransform::Refresh() {
    Sync();
    Apply();
}

// A parent is refreshed before its children, which are placed against its rectangle. A child
// without a RectTransform ends the walk on that branch.
void RectTransform::RefreshChildren() {
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        if (RectTransform* child = Of(Owner().Child(i))) {
            child->Refresh();
            child->RefreshChildren();
        }
    }
}

void RectTransform::Changed() {
    // Old sizes must go first, or Apply and the children would be placed by stale rectangles.
    InvalidateAll();
    Apply();
    RefreshChildren();
}

void RectTransform::anchorMin(Vec2 v) {
    Sync();
    m_anchorMin = v;
    Changed();
}
void RectTransform::anchorMax(Vec2 v) {
    Sync();
    m_anchorMax = v;
    Changed();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    m_anchorMin = min;
    m_anchorMax = max;
    Changed();
}
void RectTransform::pivot(Vec2 v) {
    Sync();
    m_pivot = v;
    Changed();
}

Vec2 RectTransform::anchoredPosition() {
    Refresh();
    return m_anchoredPosition;
}
void RectTransform::anchoredPosition(Vec2 v) {
    Sync();
    m_anchoredPosition = v;
    // Apply is enough here: a move leaves the size alone, and the children's positions are
    // relative to this object.
    Apply();
}
void RectTransform::sizeDelta(Vec2 v) {
    Sync();
    m_sizeDelta = v;
    Changed();
}

// The lower left corner relative to the anchors: anchored 10, delta 100 and pivot 0.5 give -40,
// and offsetMax gives 60.
Vec2 RectTransform::offsetMin() {
    Refresh();
    return m_anchoredPosition - Vec2{m_sizeDelta.x * m_pivot.x, m_sizeDelta.y * m_pivot.y};
}
Vec2 RectTransform::offsetMax() {
    Refresh();
    return m_anchoredPosition + Vec2{m_sizeDelta.x * (1 - m_pivot.x), m_sizeDelta.y * (1 - m_pivot.y)};
}
// Keeps the opposite corner in place: with offsetMax at 60, setting -20 gives delta 80 and
// anchored position 20. The call to offsetMax also does the Sync.
void RectTransform::offsetMin(Vec2 v) {
    Vec2 max = offsetMax();
    Vec2 size = max - v;
    m_sizeDelta = size;
    m_anchoredPosition = {v.x + size.x * m_pivot.x, v.y + size.y * m_pivot.y};
    Changed();
}
void RectTransform::offsetMax(Vec2 v) {
    Vec2 min = offsetMin();
    Vec2 size = v - min;
    m_sizeDelta = size;
    m_anchoredPosition = {min.x + size.x * m_pivot.x, min.y + size.y * m_pivot.y};
    Changed();
}

// Reverses the sum in Size: 300 wanted in a parent 400 wide with anchors 0 to 1 gives a delta of
// -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    Rect p = ParentRect();
    if (axis == Axis::Horizontal)
        m_sizeDelta.x = size - p.width * (m_anchorMax.x - m_anchorMin.x);
    else
        m_sizeDelta.y = size - p.height * (m_anchorMax.y - m_anchorMin.y);
    Changed();
}

// With these values the rectangle covers the parent's exactly, whatever the pivot.
void RectTransform::StretchToParent() {
    Sync();
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    m_anchoredPosition = {0, 0};
    Changed();
}

// Corners run from bottom left to top left, top right and bottom right.
std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    Refresh();
    Rect r = rect();
    SceneObject& o = Owner();
    return {o.TransformPoint({r.x, r.y, 0}), o.TransformPoint({r.x, r.y + r.height, 0}),
            o.TransformPoint({r.x + r.width, r.y + r.height, 0}), o.TransformPoint({r.x + r.width, r.y, 0})};
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) {
    Refresh();
    // Without a main camera, the inverse of the main view's world-to-screen transform is used
    // instead.
    Vec3 world = Camera::Main() ? Camera::Main()->ScreenToWorldPoint({screen.x, screen.y, 0})
                                : Vec3(Camera::MainView().WorldToScreen().Inverse().Apply(screen));
    Vec3 l = Owner().InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) {
    Vec2 l;
    if (!ScreenPointToLocalPoint(screen, l)) return false;
    // The test is made in local space, where the rectangle is aligned with the axes even if the
    // object is rotated.
    return rect().Contains(l);
}

} // namespace engine
