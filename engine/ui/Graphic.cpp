/*
 * Turns canvas components into drawable output in the object's local space, y up: textured
 * triangles for images, text runs and icon quads for texts. Populate is the way in: it calls the
 * subclass's OnPopulate, then runs the object's mesh modifiers over the meshes that call added.
 * Rectangles come from the object's RectTransform, and without one nothing is drawn. Image chooses
 * between a plain quad, a nine-part grid and a partial fill. Text keeps its parse and a few
 * layouts between calls, so measuring and drawing can share them.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/ComponentKinds.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(&Owner());
}

// Adds two separate triangles, bl-tl-tr and bl-tr-br, with no shared vertices. Position y goes up
// while texture y goes down, so the bottom corners take uv.y + uv.height and the top ones uv.y.
void Graphic::AddQuad(GraphicMesh& mesh, Rect r, Rect uv, Color c) {
    // uv rectangle: x, y from the top left of the texture, in fractions
    UIVertex bl{{r.x, r.y}, c, {uv.x, uv.y + uv.height}};
    UIVertex tl{{r.x, r.y + r.height}, c, {uv.x, uv.y}};
    UIVertex tr{{r.x + r.width, r.y + r.height}, c, {uv.x + uv.width, uv.y}};
    UIVertex br{{r.x + r.width, r.y}, c, {uv.x + uv.width, uv.y + uv.height}};
    mesh.vertices.insert(mesh.vertices.end(), {bl, tl, tr, bl, tr, br});
}

void Graphic::Populate(GraphicOutput& out) {
    // The output may already hold meshes of other graphics. Starting the modifiers at this index
    // keeps them off those.
    size_t first = out.meshes.size();
    OnPopulate(out);
    std::vector<IMeshModifier*> modifiers;
    Owner().ForEachComponent([&](Component* c) {
        // The kind flags sort out other components before the dynamic_cast, and disabled modifiers
        // are left out. Modifiers run in the order found here, each on the vertices the one before
        // it left.
        if ((KindsOf(c) & kKindMeshModifier) && c->IsActiveAndEnabled())
            modifiers.push_back(dynamic_cast<IMeshModifier*>(c));
    });
    if (modifiers.empty()) return;
    for (size_t i = first; i < out.meshes.size(); ++i)
        for (auto* m : modifiers)
            m->ModifyMesh(out.meshes[i].vertices);
}

namespace {
// Turns texture pixels into fractions: 64 pixels starting at x 32 of a 256 wide texture give x
// 0.125 and width 0.25. Without a texture the divisor is 1.
Rect SpriteUV(const Sprite& s, Rect px) {
    const auto& t = s.GetTexture();
    float tw = t ? static_cast<float>(t->Width()) : 1, th = t ? static_cast<float>(t->Height()) : 1;
    return {px.x / tw, px.y / th, px.width / tw, px.height / th};
}
// Interface units per image pixel: 1 for a sprite at the reference density, 0.5 for one made at
// twice the pixels.
float UnitsPerPixel(const Sprite& sprite) {
    return Sprite::kDefaultPixelsPerUnit / sprite.PixelsPerUnit();
}
} // namespace

// A 200 by 100 sprite made at twice the reference density has k = 0.5 and gets a 100 by 50
// rectangle. The anchors stay as they are; the size delta takes up the difference.
void Image::SetNativeSize() {
    if (!m_sprite) return;
    if (auto* rt = rectTransform()) {
        Vec2 s = m_sprite->Size();
        float k = UnitsPerPixel(*m_sprite);
        s = {s.x * k, s.y * k};
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y);
    }
}

std::string Image::DescribeForDump() const {
    return m_sprite ? m_sprite->Name() : std::string();
}

void Image::OnPopulate(GraphicOutput& out) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color c = color();
    GraphicMesh mesh;
    Rect px{0, 0, 1, 1};
    if (m_sprite) {
        mesh.texture = m_sprite->GetTexture();
        px = m_sprite->TextureRect();
    }
    Rect uv = m_sprite ? SpriteUV(*m_sprite, px) : Rect{0, 0, 1, 1};
    // Shrinks one side of the rectangle to the sprite's proportions and shares the freed space out
    // by the pivot, which therefore stays at the local origin. A square sprite in a 200 by 100
    // rectangle with pivot 0.5 gets w = 100, and r.x moves from -100 to -50.
    if (m_preserveAspect && m_sprite && px.width > 0 && px.height > 0 && m_type != Type::Sliced) {
        float aspect = px.width / px.height;
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * rt->pivot().x;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * rt->pivot().y;
            r.height = h;
        }
    }
    if (m_type == Type::Sliced && m_sprite && !m_sprite->Border().IsZero()) {
        SpriteBorder b = m_sprite->Border();
        // the border in the rectangle's units, its pixels in the texture's
        float k = UnitsPerPixel(*m_sprite);
        float l = b.left * k, rr = b.right * k, bt = b.bottom * k, tp = b.top * k;
        // Borders that don't fit together are squeezed by one factor: 30 + 30 in a width of 40
        // gives 2/3, so 20 each, and nothing is left for the middle column.
        float sx = (l + rr) > r.width && (l + rr) > 0 ? r.width / (l + rr) : 1;
        float sy = (bt + tp) > r.height && (bt + tp) > 0 ? r.height / (bt + tp) : 1;
        float xs[4] = {r.x, r.x + l * sx, r.x + r.width - rr * sx, r.x + r.width};
        float ys[4] = {r.y, r.y + bt * sy, r.y + r.height - tp * sy, r.y + r.height};
        // The texture is cut at the unscaled border pixels, so a squeezed border still shows its
        // whole part of the image.
        float us[4] = {px.x, px.x + b.left, px.x + px.width - b.right, px.x + px.width};
        float vs[4] = {px.y + px.height, px.y + px.height - b.bottom, px.y + b.top, px.y}; // rows go down
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                if (q.width <= 0 || q.height <= 0) continue;
                // Row j + 1 lies higher on screen and so has the smaller texture y; starting from
                // it keeps the height positive.
                Rect p{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
                AddQuad(mesh, q, SpriteUV(*m_sprite, p), c);
            }
    } else if (m_type == Type::Filled && m_fillAmount < 1) {
        // Returns before the mesh is pushed, so an empty fill adds nothing to the output. A full
        // one never gets here and is drawn as a plain quad.
        if (m_fillAmount <= 0) return;
        if (m_fillMethod == FillMethod::Horizontal) {
            // Rectangle and texture are cut by the same share, so the image is uncovered rather
            // than squeezed: 0.25 of a 200 wide rectangle draws 50 units with a quarter of the uv
            // width.
            float w = r.width * m_fillAmount, uw = uv.width * m_fillAmount;
            if (m_fillOrigin == 1)
                AddQuad(mesh, {r.x + r.width - w, r.y, w, r.height},
                        {uv.x + uv.width - uw, uv.y, uw, uv.height}, c);
            else
                AddQuad(mesh, {r.x, r.y, w, r.height}, {uv.x, uv.y, uw, uv.height}, c);
        } else if (m_fillMethod == FillMethod::Vertical) {
            // Filling from the bottom has to start at uv.y + uv.height - vh, because the image's
            // bottom is at the large end of texture y.
            float h = r.height * m_fillAmount, vh = uv.height * m_fillAmount;
            if (m_fillOrigin == 1)
                AddQuad(mesh, {r.x, r.y + r.height - h, r.width, h}, {uv.x, uv.y, uv.width, vh}, c);
            else
                AddQuad(mesh, {r.x, r.y, r.width, h}, {uv.x, uv.y + uv.height - vh, uv.width, vh}, c);
        } else {
            // A fan from the centre over the swept part of the rectangle.
            Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
            // Angles are in degrees counterclockwise from the right, with y up, so the bottom is
            // -90. Any origin other than 0, 1 or 2 starts at the left.
            float startDeg = m_fillOrigin == 0   ? -90.f
                             : m_fillOrigin == 1 ? 0.f
                             : m_fillOrigin == 2 ? 90.f
                                                 : 180.f;
            // Clockwise is the negative direction here: a quarter fill sweeps -90 degrees, in 48
            // steps of 1.875 each.
            float sweep = 360.f * m_fillAmount * (m_clockwise ? -1.f : 1.f);
            // Follows the ray from the centre to the first side it meets, by taking the shorter of
            // the two distances. In a 100 by 100 rectangle at 45 degrees both are about 70.7,
            // which lands on the corner, 50 right and 50 up.
            auto edgePoint = [&](float deg) {
                double a = deg * 3.14159265358979323846 / 180.0;
                double dx = std::cos(a), dy = std::sin(a);
                // A ray with no part along this axis never meets that pair of sides; the huge
                // distance lets the other axis decide.
                double tx = dx != 0 ? (r.width / 2) / std::fabs(dx) : 1e30;
                double ty = dy != 0 ? (r.height / 2) / std::fabs(dy) : 1e30;
                double t = std::min(tx, ty);
                return Vec2{centre.x + static_cast<float>(dx * t), centre.y + static_cast<float>(dy * t)};
            };
            std::vector<float> angles;
            const int steps = 48;
            for (int i = 0; i <= steps; ++i)
                angles.push_back(startDeg + sweep * i / steps);
            auto uvOf = [&](Vec2 p) {
                float fx = r.width > 0 ? (p.x - r.x) / r.width : 0,
                      fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
                // Flips y, since fy is measured from the bottom of the rectangle and the texture
                // from its top.
                return Vec2{uv.x + uv.width * fx, uv.y + uv.height * (1 - fy)};
            };
            for (size_t i = 0; i + 1 < angles.size(); ++i) {
                Vec2 a = edgePoint(angles[i]), b = edgePoint(angles[i + 1]);
                mesh.vertices.push_back({centre, c, uvOf(centre)});
                mesh.vertices.push_back({a, c, uvOf(a)});
                mesh.vertices.push_back({b, c, uvOf(b)});
            }
        }
    } else {
        AddQuad(mesh, r, uv, c);
    }
    out.meshes.push_back(std::move(mesh));
}

void RawImage::SetNativeSize() {
    if (!m_texture) return;
    if (auto* rt = rectTransform()) {
        // The size covers the shown part of the texture: a 256 wide texture with a uv width of 0.5
        // gives 128.
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, m_texture->Width() * m_uv.width);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, m_texture->Height() * m_uv.height);
    }
}

std::string RawImage::DescribeForDump() const {
    return m_texture ? m_texture->Name() : std::string();
}

void RawImage::OnPopulate(GraphicOutput& out) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    GraphicMesh mesh;
    mesh.texture = m_texture;
    // uvRect is given from the bottom left, as the texture's own coordinates
    Rect uv{m_uv.x, 1 - m_uv.y - m_uv.height, m_uv.width, m_uv.height};
    AddQuad(mesh, rt->rect(), uv, color());
    out.meshes.push_back(std::move(mesh));
}

// For the preferred width, wrapping is off and the width is 0, which Fits takes as no limit on the
// width. The box height is still passed on.
TextSettings Text::Settings(bool forPreferredWidth) const {
    TextSettings st;
    st.fontSize = m_fontSize;
    st.color = color();
    st.bold = m_style == FontStyle::Bold;
    st.richText = m_rich;
    st.lineSpacing = m_lineSpacing;
    st.alignment = m_alignment;
    st.wrap = !forPreferredWidth && m_hOverflow == Overflow::Wrap;
    if (auto* rt = rectTransform()) {
        Vec2 s = rt->Size();
        st.width = forPreferredWidth ? 0 : s.x;
        st.height = s.y;
    }
    return st;
}

bool Text::Fits(const TextLayoutResult& r, const TextSettings& st) {
    // One line's glyph box may pass the box's height a little (a line is 1.165 of its size
    // tall); more lines stay inside it.
    if (r.brokenWords > 0) return false;
    // At size 20 a single line may pass the box height by 6, so its 23.3 still fits a box 20 tall.
    if (st.height > 0 && r.height > st.height + (r.lines > 1 ? 0.f : 0.3f * st.fontSize)) return false;
    return st.width <= 0 || r.width <= st.width + 0.01f;
}

const ParsedText& Text::Parsed() const {
    // The setters drop the parse when the text or the rich text flag changes; IsCurrent catches a
    // kept parse that has gone stale otherwise.
    if (!m_parsed || !IsCurrent(*m_parsed)) m_parsed = ParseText(m_text, m_rich);
    return *m_parsed;
}

// Looks for a kept layout with the same parse and settings, and lays out anew if there is none.
// The result refers into a slot that a later call may recolour or overwrite, so use it before
// asking for other settings.
const TextLayoutResult& Text::CachedLayout(const TextSettings& st) const {
    const ParsedText& parsed = Parsed();
    // Colour is left out on purpose, so that a fade finds its slot and is handled by the
    // recolouring below.
    auto sameBut = [&](const TextSettings& a) {
        return a.fontSize == st.fontSize && a.bold == st.bold && a.richText == st.richText &&
               a.lineSpacing == st.lineSpacing && a.alignment == st.alignment && a.wrap == st.wrap &&
               a.width == st.width && a.height == st.height;
    };
    LayoutSlot* slot = nullptr;
    // Comparing parses by address works because each slot shares ownership of its parse: the
    // address can't be reused while the slot holds it.
    for (LayoutSlot& s : m_layouts)
        if (s.parsed.get() == &parsed && sameBut(s.settings) && s.bestFit == m_bestFit &&
            s.minSize == m_minSize)
            slot = &s;
    if (slot && !(slot->settings.color == st.color)) {
        // Only the colour changed (a fade): the runs of the text's own colour take the new one.
        for (TextRun& run : slot->result.runs)
            if (!run.tagColor) run.color = st.color;
        slot->settings.color = st.color;
    }
    if (!slot) {
        // Takes the slot used longest ago. Slots never filled have used = 0 and so go first.
        slot = &m_layouts[0];
        for (LayoutSlot& s : m_layouts)
            if (s.used < slot->used) slot = &s;
        slot->result = LayoutText(parsed, st);
        if (m_bestFit && !Fits(slot->result, st)) {
            // The largest size that fits, to a tenth: halving the range between what fits and what not.
            TextSettings fitted = st;
            // The min keeps the range in order when the least size is above the font size; the two
            // are then equal and the loop doesn't run.
            float lo = std::min(m_minSize, st.fontSize), hi = st.fontSize;
            fitted.fontSize = lo;
            // The layout at the least size is the fallback, kept even if it doesn't fit either.
            TextLayoutResult best = LayoutText(parsed, fitted);
            // lo holds the size of best and hi one that failed. From 10 to 24 the range of 14
            // falls below 0.1 after eight halvings.
            while (hi - lo > 0.1f) {
                fitted.fontSize = (lo + hi) / 2;
                TextLayoutResult r = LayoutText(parsed, fitted);
                if (Fits(r, fitted)) {
                    lo = fitted.fontSize;
                    best = std::move(r);
                } else {
                    hi = fitted.fontSize;
                }
            }
            slot->result = std::move(best);
        }
        slot->parsed = m_parsed;
        // Stores the settings asked for, not the fitted size, or the next lookup with the same
        // request would miss.
        slot->settings = st;
        slot->bestFit = m_bestFit;
        slot->minSize = m_minSize;
    }
    slot->used = ++m_layoutUses;
    return slot->result;
}

TextLayoutResult Text::Layout() const {
    return CachedLayout(Settings(false));
}
float Text::preferredWidth() const {
    return CachedLayout(Settings(true)).width;
}
float Text::preferredHeight() const {
    return CachedLayout(Settings(false)).height;
}

void Text::OnPopulate(GraphicOutput& out) {
    RectTransform* rt = rectTransform();
    if (!rt || m_text.empty()) return;
    Rect r = rt->rect();
    TextSettings st = Settings(false);
    if (m_hOverflow == Overflow::Overflow) st.width = r.width; // aligned in the box, not wrapped
    const TextLayoutResult& layout = CachedLayout(st);
    // Layout y runs down from the top of the box. With r.y = -50 and height 100, a layout y of 20
    // becomes 30.
    auto toLocal = [&](float x, float y) { return Vec2{r.x + x, r.y + r.height - y}; };
    std::vector<Shadow*> effects;
    Owner().ForEachComponent([&](Component* c) {
        if (KindsOf(c) & kKindShadow) effects.push_back(static_cast<Shadow*>(c));
    });
    // Effect copies go into the list ahead of the text itself, one set per offset: one for a
    // Shadow, four for an Outline.
    for (auto* effect : effects) {
        if (!effect->IsActiveAndEnabled()) continue;
        for (Vec2 off : effect->Offsets()) {
            for (auto& run : layout.runs) {
                GraphicText t;
                t.run = run;
                Vec2 p = toLocal(run.x, run.y);
                t.run.x = p.x + off.x;
                t.run.y = p.y + off.y;
                Color ec = effect->effectColor();
                // The effect fades with its text: alpha 0.5 on a run at 0.5 gives 0.25.
                ec.a *= run.color.a;
                t.color = ec;
                out.texts.push_back(t);
            }
        }
    }
    for (auto& run : layout.runs) {
        GraphicText t;
        t.run = run;
        Vec2 p = toLocal(run.x, run.y);
        t.run.x = p.x;
        t.run.y = p.y;
        t.color = run.color;
        out.texts.push_back(t);
    }
    for (auto& icon : layout.icons) {
        GraphicMesh mesh;
        mesh.texture = icon.sprite->GetTexture();
        // AddQuad wants the bottom left corner, so the icon's height is added before y is flipped.
        Vec2 p = toLocal(icon.x, icon.y + icon.height);
        // White keeps the icon's own colours; the text's alpha lets it fade along.
        Color c{1, 1, 1, color().a};
        AddQuad(mesh, {p.x, p.y, icon.width, icon.height}, SpriteUV(*icon.sprite, icon.sprite->TextureRect()),
                c);
        out.meshes.push_back(std::move(mesh));
    }
}

} // namespace engine
