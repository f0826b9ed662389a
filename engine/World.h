#pragma once
// World-space drawing and touch targets: sprite renderers and text meshes with sorting orders,
// box colliders with point queries, and a tilt about the x and y axes (a flip seen edge-on).
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sorting.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"

#include <string>
#include <vector>

namespace engine {

class Renderer : public Component {
public:
    const std::string& sortingLayerName() const { return m_layer; }
    void sortingLayerName(const std::string& n) { m_layer = n; }
    int sortingOrder() const { return m_order; }
    void sortingOrder(int o) { m_order = o; }
    SortKey GetSortKey() const { return {SortingLayers::IndexOf(m_layer), m_order}; }

private:
    std::string m_layer = "Default";
    int m_order = 0;
};

class SpriteRenderer : public Renderer {
public:
    enum class DrawMode { Simple, Sliced };

    const SpritePtr& sprite() const { return m_sprite; }
    void sprite(SpritePtr s) { m_sprite = std::move(s); }
    Color color() const { return m_color; }
    void color(Color c) { m_color = c; }
    bool flipX() const { return m_flipX; }
    void flipX(bool v) { m_flipX = v; }
    bool flipY() const { return m_flipY; }
    void flipY(bool v) { m_flipY = v; }
    DrawMode drawMode() const { return m_mode; }
    void drawMode(DrawMode m) { m_mode = m; }
    // World size in sliced mode; in simple mode the sprite's own size.
    Vec2 size() const;
    void size(Vec2 s) { m_size = s; }
    // The drawn rectangle in local space.
    Rect LocalBounds() const;

private:
    SpritePtr m_sprite;
    Color m_color{1, 1, 1, 1};
    bool m_flipX = false, m_flipY = false;
    DrawMode m_mode = DrawMode::Simple;
    Vec2 m_size{1, 1};
};

class TextMesh : public Renderer {
public:
    const std::string& text() const { return m_text; }
    void text(const std::string& t) { m_text = t; }
    Color color() const { return m_color; }
    void color(Color c) { m_color = c; }
    // World height of the font's em: fontSize x characterSize / 10.
    int fontSize() const { return m_fontSize; }
    void fontSize(int s) { m_fontSize = s > 0 ? s : 1; }
    float characterSize() const { return m_charSize; }
    void characterSize(float s) { m_charSize = s; }
    TextAnchor anchor() const { return m_anchor; }
    void anchor(TextAnchor a) { m_anchor = a; }
    bool bold() const { return m_bold; }
    void bold(bool b) { m_bold = b; }
    float EmSize() const { return m_fontSize * m_charSize / 10.f; }
    TextLayoutResult Layout() const;
    // The text's rectangle in local space.
    Rect LocalBounds() const;

private:
    std::string m_text;
    Color m_color{1, 1, 1, 1};
    int m_fontSize = 10;
    float m_charSize = 0.1f;
    TextAnchor m_anchor = TextAnchor::MiddleCenter;
    bool m_bold = false;
};

// Turns the object about its own y axis (and x axis) in degrees; drawn in 2D as a narrowing.
class Tilt : public Component {
public:
    float angleY() const { return m_y; }
    void angleY(float d) { m_y = d; }
    float angleX() const { return m_x; }
    void angleX(float d) { m_x = d; }
    // The tilt of this object and its ancestors added up.
    static float WorldAngleY(const SceneObject& o);
    static Vec2 ScaleOf(const SceneObject& o); // cos of the own angles

private:
    float m_x = 0, m_y = 0;
};

class BoxCollider2D : public Component {
public:
    Vec2 offset() const { return m_offset; }
    void offset(Vec2 o) { m_offset = o; }
    Vec2 size() const { return m_size; }
    void size(Vec2 s) { m_size = s; }
    // Whether the world point lies in the box (with the object's transform).
    bool OverlapPoint(Vec2 world) const;
    // Axis-aligned world bounds.
    Rect Bounds() const;
    bool Intersects(const BoxCollider2D& other) const;

private:
    Vec2 m_offset{};
    Vec2 m_size{1, 1};
};

class Physics2D {
public:
    // The enabled colliders of active objects under the point; the topmost (highest sort key of
    // its object's renderer, then latest in the hierarchy) first.
    static std::vector<BoxCollider2D*> OverlapPointAll(Vec2 world);
    static BoxCollider2D* OverlapPoint(Vec2 world);
};

} // namespace engine
