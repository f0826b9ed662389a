/*
 * Fits interface trees to the current screen and lays them out. ForceUpdateCanvases walks down
 * from the scene roots to the topmost canvas of each active branch, scales and centres it on the
 * camera view, then refreshes the rectangles and layout groups below it. The scale comes from the
 * scaler on the root canvas, and nested canvases ask their root for it, so one tree shares one
 * unit size.
 */
#include "engine/ui/Canvas.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

void Canvas::OnDestroy() {
    RectTransform::InvalidateAll();
}

void Canvas::OnCreate() {
    RectTransform::InvalidateAll(); // the object's rectangle now follows the canvas
    Runtime::Get().Service<InputService>();
    Runtime::Get().Service<EventSystem>();
}

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent, so a canvas never counts itself, and a disabled canvas above
    // still makes this one nested.
    for (const SceneObject* p = Owner().Parent(); p; p = p->Parent())
        if (FindOfKind<Canvas>(p, kKindCanvas)) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (SceneObject* p = Owner().Parent(); p; p = p->Parent())
        if (auto* c = FindOfKind<Canvas>(p, kKindCanvas)) root = c;
    return root;
}

float Canvas::ScaleFactor() const {
    // A scaler on a nested canvas has no say here.
    if (!IsRootCanvas()) return const_cast<Canvas*>(this)->RootCanvas()->ScaleFactor();
    Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (auto* scaler = Owner().GetComponent<CanvasScaler>()) return scaler->ScaleFor(screen);
    return 1;
}

Vec2 Canvas::Size() const {
    float k = ScaleFactor();
    return {Screen::Width() / k, Screen::Height() / k};
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (m_mode == ScaleMode::ConstantPixelSize || m_reference.x <= 0 || m_reference.y <= 0)
        return m_scaleFactor;
    // Blending the logarithms treats doubling and halving alike. With reference 640x1066, screen
    // 1280x1066 and match 0.5, lw is 1 and lh is 0, so the scale is 2^0.5, about 1.41.
    double lw = std::log2(screen.x / m_reference.x);
    double lh = std::log2(screen.y / m_reference.y);
    double l = lw + (lh - lw) * m_match;
    return static_cast<float>(std::pow(2.0, l));
}

void Canvas::UpdateRootTransform() {
    if (!IsRootCanvas()) return;
    Camera::View view = Camera::MainView();
    // The view size is half the visible height. With size 5, 1000 pixels and scale factor 2, s is
    // 0.01 * 2 = 0.02, and the 500 unit high canvas spans 10 world units.
    float worldPerPixel = 2 * view.size / static_cast<float>(Screen::Height());
    float s = worldPerPixel * ScaleFactor();
    SceneObject& o = Owner();
    if (o.Parent()) {
        o.SetPosition({view.center.x, view.center.y, 0});
    } else {
        o.SetLocalPosition({view.center.x, view.center.y, 0});
    }
    o.SetLocalScale({s, s, 1});
    o.SetLocalRotation(0);
}

namespace {
void LayoutTree(SceneObject& o) {
    if (!o.ActiveSelf()) return;
    // A parent is refreshed before its children are visited.
    if (auto* rt = RectTransform::Of(&o)) rt->Refresh();
    // (the kinds first: most objects hold no layout group, and the kinds are read without a cast)
    if (FindOfKind<Component>(&o, kKindLayoutGroup))
        if (auto* group = o.GetComponent<HorizontalOrVerticalLayoutGroup>();
            group && group->IsActiveAndEnabled())
            group->SetLayout();
    for (size_t i = 0; i < o.ChildCount(); ++i)
        LayoutTree(*o.Child(i));
}
} // namespace

void Canvas::ForceUpdateCanvases() {
    // canvas roots are found from the top: the first canvas on each branch
    std::vector<SceneObject*> stack = Runtime::Get().Roots();
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveSelf()) continue;
        if (Canvas* c = FindOfKind<Canvas>(o, kKindCanvas)) {
            c->UpdateRootTransform();
            LayoutTree(*o);
            // LayoutTree has already covered everything below, nested canvases included.
            continue;
        }
        for (size_t i = 0; i < o->ChildCount(); ++i)
            stack.push_back(o->Child(i));
    }
}

SceneObject* Canvas::CreateRoot(const std::string& name, Vec2 referenceResolution, float match) {
    SceneObject* o = SceneObject::Create(name);
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>();
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->referenceResolution(referenceResolution);
    scaler->matchWidthOrHeight(match);
    // Runs after the scaler is set, so the first scale already uses the given resolution and
    // match.
    o->GetComponent<Canvas>()->UpdateRootTransform();
    return o;
}

} // namespace engine
