/*
 * Turns a camera's position, size and viewport into affine maps between world, screen and viewport
 * coordinates, and picks the main camera. Cameras enter a registry on creation, and entries whose
 * camera is gone are dropped when the main one is looked up. Each point conversion takes a new
 * view, so it follows a camera that has just moved.
 */
#include "engine/Camera.h"

#include "engine/Runtime.h"
#include "engine/Screen.h"

#include <vector>

namespace engine {

namespace {
// Cameras in the order they came to life (a scan of all components would cost every frame).
std::vector<Handle<Camera>>& Registry() {
    static std::vector<Handle<Camera>> cameras;
    return cameras;
}
} // namespace

void Camera::OnCreate() {
    Registry().emplace_back(this);
}

Camera* Camera::Main() {
    auto& cameras = Registry();
    // The loop below dereferences Get() without a null check, so dead handles have to go first.
    std::erase_if(cameras, [](const Handle<Camera>& h) { return !h; });
    for (auto& h : cameras)
        if (Camera* c = h.Get(); c->Owner().ActiveInHierarchy()) return c;
    return nullptr;
}

Affine Camera::View::WorldToScreen() const {
    float h = static_cast<float>(Screen::Height()), w = static_cast<float>(Screen::Width());
    float k = h / (2 * size); // pixels per world unit
    float ox = viewport.x * w, oy = viewport.y * h;
    // The centre lands mid-screen: at 800 x 600 with size 3, k is 100, and a centre of (1, 0)
    // gives the offsets 300 and 300, so that point maps to (400, 300).
    return {k, 0, 0, k, w / 2 - center.x * k + ox, h / 2 - center.y * k + oy};
}

Affine Camera::View::WorldToPixels() const {
    float h = static_cast<float>(Screen::Height());
    Affine flip{1, 0, 0, -1, 0, h};
    return flip * WorldToScreen();
}

Camera::View Camera::GetView() const {
    View v;
    Vec3 p = Owner().Position();
    v.center = {p.x, p.y};
    v.size = m_size;
    v.viewport = m_viewport;
    return v;
}

Camera::View Camera::MainView() {
    if (Camera* c = Main()) return c->GetView();
    return View{};
}

Affine Camera::WorldToPixels() const {
    return GetView().WorldToPixels();
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 p = GetView().WorldToScreen().Apply(world.XY());
    return {p.x, p.y, world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 p = GetView().WorldToScreen().Inverse().Apply(screen.XY());
    return {p.x, p.y, screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 s = WorldToScreenPoint(world);
    return {s.x / Screen::Width(), s.y / Screen::Height(), world.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint({viewport.x * Screen::Width(), viewport.y * Screen::Height(), viewport.z});
}

} // namespace engine
