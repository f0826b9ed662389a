/*
 * Computes the local rectangles of sprites and texts, and finds which box colliders lie under a
 * world point. Collider queries go through WorldMatrix, which combines the transforms and tilts of
 * an object and its ancestors. Physics2D walks the hierarchy from the runtime's roots, tests each
 * enabled collider and orders the hits by their renderers' sort keys.
 */
#include "engine/World.h"

#include "engine/Affine.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 SpriteRenderer::size() const {
    // Without a sprite, simple mode falls back to m_size as well.
    if (m_mode == DrawMode::Sliced || !m_sprite) return m_size;
    return m_sprite->WorldSize();
}

Rect SpriteRenderer::LocalBounds() const {
    Vec2 s = size();
    // The pivot is a fraction of the size and lands on the local origin: a 2 x 1 sprite with pivot
    // (0.5, 0.5) gives {-1, -0.5, 2, 1}.
    Vec2 pivot = m_sprite ? m_sprite->Pivot() : Vec2{0.5f, 0.5f};
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

TextLayoutResult TextMesh::Layout() const {
    TextSettings st;
    st.fontSize = EmSize();
    st.color = m_color;
    st.bold = m_bold;
    st.wrap = false;
    // Anchors are numbered row by row, three to a row, so the remainder is the column and, cast
    // back, the first row's anchor of that column.
    int h = static_cast<int>(m_anchor) % 3;
    st.alignment = static_cast<TextAnchor>(h); // lines aligned like the anchor, in the text's own box
    return LayoutText(m_text, st);
}

Rect TextMesh::LocalBounds() const {
    TextLayoutResult l = Layout();
    // Anchor value 4 gives column 1 and row 1; a 6 x 2 text then has x = -3 and top = 1, hence
    // {-3, -1, 6, 2}.
    int h = static_cast<int>(m_anchor) % 3, v = static_cast<int>(m_anchor) / 3;
    float x = h == 0 ? 0 : h == 1 ? -l.width / 2 : -l.width;
    float top = v == 0 ? 0 : v == 1 ? l.height / 2 : l.height;
    return {x, top - l.height, l.width, l.height};
}

float Tilt::WorldAngleY(const SceneObject& o) {
    float a = 0;
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (auto* t = p->GetComponent<Tilt>()) a += t->m_y;
    return a;
}

// Turning about y narrows x and the reverse: 60 degrees about y gives {0.5, 1}. Past 90 degrees
// the factor is negative and mirrors the object.
Vec2 Tilt::ScaleOf(const SceneObject& o) {
    auto* t = o.GetComponent<Tilt>();
    if (!t || !t->Enabled()) return {1, 1};
    auto c = [](float deg) { return static_cast<float>(std::cos(deg * 3.14159265358979323846 / 180.0)); };
    return {c(t->m_y), c(t->m_x)};
}

namespace {
Affine WorldMatrix(const SceneObject& o) {
    Affine m;
    std::vector<const SceneObject*> chain;
    for (const SceneObject* p = &o; p; p = p->Parent())
        chain.push_back(p);
    // Runs root first, so each parent's transform stands to the left of its child's. Each step
    // takes only that object's own tilt; ancestors' tilts already come in through their own
    // matrices.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const SceneObject* p = *it;
        Vec3 s = p->LocalScale();
        Vec2 tilt = Tilt::ScaleOf(*p);
        m = m * Affine::TRS(p->LocalPosition().XY(), p->LocalRotation(), {s.x * tilt.x, s.y * tilt.y});
    }
    return m;
}
} // namespace

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    // Testing in local space keeps the box exact under rotation, where Bounds would be too large.
    Affine inv = WorldMatrix(Owner()).Inverse();
    Vec2 l = inv.Apply(world);
    Rect r{m_offset.x - m_size.x / 2, m_offset.y - m_size.y / 2, m_size.x, m_size.y};
    return r.Contains(l);
}

Rect BoxCollider2D::Bounds() const {
    Affine m = WorldMatrix(Owner());
    // Rotation can make any corner the extreme one, so all four are transformed.
    Vec2 pts[4] = {{m_offset.x - m_size.x / 2, m_offset.y - m_size.y / 2},
                   {m_offset.x + m_size.x / 2, m_offset.y - m_size.y / 2},
                   {m_offset.x + m_size.x / 2, m_offset.y + m_size.y / 2},
                   {m_offset.x - m_size.x / 2, m_offset.y + m_size.y / 2}};
    float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
    for (auto& p : pts) {
        Vec2 w = m.Apply(p);
        minx = std::min(minx, w.x);
        miny = std::min(miny, w.y);
        maxx = std::max(maxx, w.x);
        maxy = std::max(maxy, w.y);
    }
    return {minx, miny, maxx - minx, maxy - miny};
}

// Compares the axis-aligned bounds, so rotated boxes may count as meeting before their real edges
// do. Touching edges count.
bool BoxCollider2D::Intersects(const BoxCollider2D& o) const {
    Rect a = Bounds(), b = o.Bounds();
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vec2 world) {
    struct Hit {
        BoxCollider2D* c;
        SortKey key;
        size_t seq;
    };
    std::vector<Hit> hits;
    size_t seq = 0;
    for (SceneObject* root : Runtime::Get().Roots()) {
        for (BoxCollider2D* c : root->GetComponentsInChildren<BoxCollider2D>()) {
            ++seq;
            if (!c->Enabled() || !c->OverlapPoint(world)) continue;
            // Colliders without a renderer get a very low layer, to sort behind the drawn ones.
            SortKey key{-1000000, 0};
            if (auto* r = c->Owner().GetComponent<Renderer>()) key = r->GetSortKey();
            hits.push_back({c, key, seq});
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Equal keys fall back to the visiting number, so the later collider comes first.
        if (a.key != b.key) return a.key > b.key;
        return a.seq > b.seq;
    });
    std::vector<BoxCollider2D*> out;
    for (auto& h : hits)
        out.push_back(h.c);
    return out;
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 world) {
    auto all = OverlapPointAll(world);
    return all.empty() ? nullptr : all.front();
}

} // namespace engine
