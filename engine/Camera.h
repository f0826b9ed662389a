#pragma once
// The orthographic camera of the 2D world and the conversions between world points, screen pixels
// (origin at the bottom left, y up) and viewport fractions.
//
// Without a camera in the scene the conversions use a default one at the origin showing 6.4 world
// units from bottom to top, so the interface and the world always agree.
#include "engine/Affine.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr float kDefaultOrthographicSize = 3.2f;

    // The first active camera, or null.
    static Camera* Main();
    void OnCreate() override;

    float orthographicSize() const { return m_size; }
    void orthographicSize(float size) { m_size = size > 0 ? size : kDefaultOrthographicSize; }
    Color backgroundColor() const { return m_background; }
    void backgroundColor(Color c) { m_background = c; }
    // Viewport as fractions of the screen (x, y offset the picture; the shake moves them).
    Rect rect() const { return m_viewport; }
    void rect(Rect viewport) { m_viewport = viewport; }

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    // World to screen pixels with y down from the top: what the backends draw with.
    Affine WorldToPixels() const;

    struct View {
        Vec2 center;
        float size = kDefaultOrthographicSize;
        Rect viewport{0, 0, 1, 1};
        Affine WorldToScreen() const; // y up from the bottom
        Affine WorldToPixels() const; // y down from the top
    };
    View GetView() const;
    // The main camera's view, or the default one.
    static View MainView();

private:
    float m_size = kDefaultOrthographicSize;
    Color m_background{0.1f, 0.35f, 0.2f, 1};
    Rect m_viewport{0, 0, 1, 1};
};

} // namespace engine
