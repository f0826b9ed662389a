/*
 * Turns the scene into a sorted list of draw commands, raycast targets and descriptions of what is
 * visible. Both build functions lay out the canvases first, then send a Builder down from each
 * root. Visit hands a copy of the inherited state to each child and writes the output into
 * batches, which Finish sorts and joins, so it must come last. Dump and the Find methods read the
 * descriptions, which are filled in when Build is asked for items. The fingerprint of the commands
 * lets FrameChangeTracker tell whether a frame differs from the last one drawn.
 */
#include "engine/ui/DrawList.h"

#include "engine/Affine.h"
#include "engine/Camera.h"
#include "engine/Particles.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Used to get an upright box around corners that may have been rotated. It expects at least one
// point; with none, the huge starting values would remain.
Rect Aabb(const Vec2* pts, int n) {
    float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
    for (int i = 0; i < n; ++i) {
        minx = std::min(minx, pts[i].x);
        miny = std::min(miny, pts[i].y);
        maxx = std::max(maxx, pts[i].x);
        maxy = std::max(maxy, pts[i].y);
    }
    return {minx, miny, maxx - minx, maxy - miny};
}

// State inherited down the tree. Visit takes it by value, so what an object changes reaches its
// own children but not its siblings.
struct Ctx {
    Affine world;
    float alpha = 1;
    bool blocks = true;
    bool hasClip = false;
    // Has a meaning only while hasClip is set; leaving a clip clears the flag and not the
    // rectangle.
    Rect clip; // pixels, y down
    // Index into the builder's batches, or -1 while no enabled canvas has been met on the way
    // down.
    int batch = -1;
};

// The first component of each kind on one object, gathered in a single pass. Graphic, masks and
// tilt are taken only when enabled; for the canvas, group, sprite, text mesh and particles the
// enabled check comes where they are used.
struct Parts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    SpriteRenderer* sprite = nullptr;
    TextMesh* textMesh = nullptr;
    ParticleSystem* particles = nullptr;
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    Tilt* tilt = nullptr;
    bool control = false;
};

// The unit of sorting. What is inside one batch keeps the order in which the tree was walked, so
// later siblings come after earlier ones.
struct Batch {
    SortKey key;
    // Order of creation, which settles ties between equal keys.
    size_t seq = 0;
    std::vector<DrawCommand> commands;
    std::vector<RaycastTarget> targets;
    std::vector<VisibleItem> items;
    std::vector<VisibleItem> controls;
};

class Builder {
public:
    // The camera matrices are read once, so the whole walk uses one view. Pixels have y down, for
    // drawing; screen coordinates have y up, for raycasts and descriptions.
    Builder(bool commands, bool items) : m_commands(commands), m_items(items) {
        Camera::View view = Camera::MainView();
        m_toPixels = view.WorldToPixels();
        m_toScreen = view.WorldToScreen();
        m_height = static_cast<float>(Screen::Height());
    }

    // Handles one object and then its children. The order matters: the transform, canvas and group
    // settings must be in ctx before anything is emitted, and a mask's clip must be opened before
    // the children and closed after them.
    void Visit(SceneObject& o, Ctx ctx) {
        if (!o.ActiveSelf()) return;
        Parts parts;
        // The plain casts below rely on the kind bits, which were set by a dynamic_cast to the
        // same class.
        o.ForEachComponent([&](Component* c) {
            uint32_t k = KindsOf(c);
            if ((k & kKindCanvas) && !parts.canvas) parts.canvas = static_cast<Canvas*>(c);
            if ((k & kKindCanvasGroup) && !parts.group) parts.group = static_cast<CanvasGroup*>(c);
            if ((k & kKindSpriteRenderer) && !parts.sprite) parts.sprite = static_cast<SpriteRenderer*>(c);
            if ((k & kKindTextMesh) && !parts.textMesh) parts.textMesh = static_cast<TextMesh*>(c);
            if ((k & kKindParticles) && !parts.particles) parts.particles = static_cast<ParticleSystem*>(c);
            if ((k & kKindRectTransform) && !parts.rect) parts.rect = static_cast<RectTransform*>(c);
            if ((k & kKindGraphic) && !parts.graphic && c->Enabled())
                parts.graphic = static_cast<Graphic*>(c);
            if ((k & kKindMask) && !parts.mask && c->Enabled()) parts.mask = static_cast<Mask*>(c);
            if ((k & kKindRectMask) && !parts.rectMask && c->Enabled())
                parts.rectMask = static_cast<RectMask2D*>(c);
            if ((k & kKindTilt) && !parts.tilt && c->Enabled()) parts.tilt = static_cast<Tilt*>(c);
            if (k & kKindControl) parts.control = true;
        });
        Vec3 s = o.LocalScale();
        Vec2 tilt{1, 1};
        if (parts.tilt) {
            auto cosd = [](float deg) {
                return static_cast<float>(std::cos(deg * 3.14159265358979323846 / 180.0));
            };
            // A tilt is drawn as a squeeze: turning about the y axis narrows the width and turning
            // about x lowers the height. At angleY 60 the width is halved, and past 90 the cosine
            // turns negative and mirrors the object. Children inherit this through ctx.world.
            tilt = {cosd(parts.tilt->angleY()), cosd(parts.tilt->angleX())};
        }
        ctx.world =
            ctx.world * Affine::TRS(o.LocalPosition().XY(), o.LocalRotation(), {s.x * tilt.x, s.y * tilt.y});

        Canvas* canvas = parts.canvas;
        // A nested canvas that doesn't override sorting stays in the batch of the canvas above it,
        // and keeps its clip.
        if (canvas && canvas->Enabled() &&
            (ctx.batch < 0 || canvas->overrideSorting() || canvas->IsRootCanvas())) {
            ctx.batch = NewBatch(canvas->GetSortKey());
            // The new batch is sorted apart from the one holding the enclosing push and pop
            // commands, so that clip is not in force around it.
            ctx.hasClip = false;
        }
        if (auto* group = parts.group; group && group->Enabled()) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents
            // starts again from its own alpha.
            ctx.alpha = group->ignoreParentGroups() ? group->alpha() : ctx.alpha * group->alpha();
            ctx.blocks = ctx.blocks && group->blocksRaycasts();
        }
        bool pushed = false;
        if (ctx.batch >= 0) {
            VisitCanvasObject(o, parts, ctx, pushed);
        } else {
            if (auto* sr = parts.sprite; sr && sr->Enabled()) EmitSprite(o, *sr, ctx);
            if (auto* tm = parts.textMesh; tm && tm->Enabled()) EmitTextMesh(o, *tm, ctx);
            if (auto* ps = parts.particles; ps && ps->Enabled()) EmitParticles(o, *ps, ctx);
        }
        // The children get the clip set above through ctx, and their commands land between the
        // push and the pop when they share this batch.
        for (size_t i = 0; i < o.ChildCount(); ++i)
            Visit(*o.Child(i), ctx);
        // The push was written under the same m_commands condition, so the two stay paired.
        // ctx.batch is still this object's batch, since the children changed only their copies.
        if (pushed && m_commands) {
            DrawCommand pop;
            pop.kind = DrawCommand::Kind::PopClip;
            m_batches[ctx.batch].commands.push_back(std::move(pop));
        }
    }

    void Finish(DrawList& out) {
        // The batches in sorting order (their indices sorted: a batch is four vectors to move).
        std::vector<uint32_t> order(m_batches.size());
        for (uint32_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Lower keys come first and are drawn first. The indices start in creation order and seq
        // repeats that order, so the result is the same from frame to frame for the same tree.
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            const Batch& x = m_batches[a];
            const Batch& y = m_batches[b];
            if (x.key != y.key) return x.key < y.key;
            return x.seq < y.seq;
        });
        size_t commands = 0;
        for (const Batch& b : m_batches)
            commands += b.commands.size();
        out.commands.reserve(commands);
        // Moves the contents out, so the builder is used up afterwards. Targets, items and
        // controls follow the same batch order as the commands: the later an entry, the nearer to
        // the front it was drawn.
        for (uint32_t index : order) {
            Batch& b = m_batches[index];
            for (auto& c : b.commands)
                out.commands.push_back(std::move(c));
            for (auto& t : b.targets)
                out.raycastTargets.push_back(std::move(t));
            for (auto& i : b.items)
                out.items.push_back(std::move(i));
            for (auto& c : b.controls)
                out.controls.push_back(std::move(c));
        }
    }

private:
    // Gives back an index instead of a reference, because adding a batch can move the others in
    // memory.
    int NewBatch(SortKey key) {
        Batch b;
        b.key = key;
        b.seq = m_batches.size();
        m_batches.push_back(std::move(b));
        return static_cast<int>(m_batches.size()) - 1;
    }

    // Turns a y down rectangle into a y up one. The lower edge becomes the origin: on a screen
    // 1000 high, y 100 with height 50 becomes 1000 - 100 - 50 = 850.
    Rect ToScreenRect(Rect px) const { return {px.x, m_height - px.y - px.height, px.width, px.height}; }

    // Emits the graphic before opening the object's own mask, so a mask's picture is cut by the
    // clips above it and not by its own. ctx is taken by reference here, because the new clip has
    // to reach the children in Visit.
    void VisitCanvasObject(SceneObject& o, const Parts& parts, Ctx& ctx, bool& pushed) {
        RectTransform* rt = parts.rect;
        Graphic* graphic = parts.graphic;
        Mask* mask = parts.mask;
        RectMask2D* rectMask = parts.rectMask;
        Affine toPixels = m_toPixels * ctx.world;

        if (graphic) {
            // A mask may hide its own picture. It then draws nothing and is not listed as an item,
            // but it can still be a raycast target, hence the test for draw or mask below.
            bool draw = !(mask && !mask->showMaskGraphic());
            if (draw && m_commands) EmitGraphic(o, *graphic, ctx, toPixels);
            if (rt && (draw || mask)) {
                Rect r = rt->rect();
                Vec2 corners[4] = {
                    {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
                Vec2 screen[4];
                for (int i = 0; i < 4; ++i)
                    screen[i] = (m_toScreen * ctx.world).Apply(corners[i]);
                Rect sr = Aabb(screen, 4);
                // Only the box used for the description is cut. The raycast quad stays whole and
                // carries the clip beside it, since a rotated quad cut by a rectangle would no
                // longer have four corners to store.
                if (ctx.hasClip) sr = Intersect(sr, ToScreenRect(ctx.clip));
                if (graphic->raycastTarget() && ctx.blocks) {
                    RaycastTarget t;
                    t.graphic = Handle<Graphic>(graphic);
                    for (int i = 0; i < 4; ++i)
                        t.quad[i] = screen[i];
                    t.clipped = ctx.hasClip;
                    t.clip = ToScreenRect(ctx.clip);
                    m_batches[ctx.batch].targets.push_back(std::move(t));
                }
                // A graphic that lies wholly outside its clip has shrunk to zero width or height
                // by now and is left out.
                if (m_items && draw && sr.width > 0 && sr.height > 0) {
                    VisibleItem item;
                    item.kind = dynamic_cast<Text*>(graphic)       ? "text"
                                : dynamic_cast<RawImage*>(graphic) ? "rawimage"
                                : dynamic_cast<Image*>(graphic)    ? "image"
                                                                   : "graphic";
                    item.path = o.Path();
                    item.name = o.Name();
                    if (auto* t = dynamic_cast<Text*>(graphic))
                        item.text = StripRichText(t->text());
                    else
                        item.detail = graphic->DescribeForDump();
                    item.rect = sr;
                    item.object = Handle<SceneObject>(&o);
                    m_batches[ctx.batch].items.push_back(std::move(item));
                }
            }
        }
        // Not tied to the graphic above, so a control whose object has no graphic of its own is
        // recorded too.
        if (m_items && rt && parts.control) RecordControl(o, *rt, ctx);
        if ((mask || rectMask) && rt) {
            Rect r = rt->rect();
            Vec2 corners[4] = {
                {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
            Vec2 px[4];
            for (int i = 0; i < 4; ++i)
                px[i] = toPixels.Apply(corners[i]);
            // The clip is an upright box, so a rotated mask clips to the box around it.
            Rect clip = Aabb(px, 4);
            // Nested clips are intersected here, so each push carries the complete clip and the
            // reader need not combine it with the outer ones.
            ctx.clip = ctx.hasClip ? Intersect(ctx.clip, clip) : clip;
            ctx.hasClip = true;
            pushed = true;
            if (m_commands) {
                DrawCommand push;
                push.kind = DrawCommand::Kind::PushClip;
                push.owner = o.InstanceId();
                push.clip = ctx.clip;
                m_batches[ctx.batch].commands.push_back(std::move(push));
            }
        }
    }

    // Describes the object's control by its first enabled component of a known type. Visit calls
    // this on the broader control bit, so a control of another type ends with no kind and leaves
    // no entry.
    void RecordControl(SceneObject& o, RectTransform& rt, const Ctx& ctx) {
        const char* kind = nullptr;
        std::string detail;
        bool interactable = true;
        for (Component* c : o.Components()) {
            if (!c->Enabled()) continue;
            if (auto* t = dynamic_cast<Toggle*>(c)) {
                kind = "toggle";
                detail = t->isOn() ? "on" : "off";
                interactable = t->IsInteractable();
            } else if (auto* b = dynamic_cast<Button*>(c)) {
                kind = "button";
                interactable = b->IsInteractable();
            } else if (auto* s = dynamic_cast<Slider*>(c)) {
                kind = "slider";
                // A stream prints 0.5 as 0.5, where std::to_string would give 0.500000.
                std::ostringstream v;
                v << s->value();
                detail = v.str();
                interactable = s->IsInteractable();
            } else if (auto* f = dynamic_cast<InputField*>(c)) {
                kind = "input";
                detail = f->text();
                interactable = f->IsInteractable();
            } else if (dynamic_cast<ScrollRect*>(c)) {
                kind = "scroll";
            }
            if (kind) break;
        }
        if (!kind) return;
        Rect r = rt.rect();
        Vec2 corners[4] = {
            {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        Vec2 screen[4];
        for (int i = 0; i < 4; ++i)
            screen[i] = (m_toScreen * ctx.world).Apply(corners[i]);
        VisibleItem item;
        item.kind = kind;
        item.path = o.Path();
        item.name = o.Name();
        item.detail = detail;
        // A control whose group lets raycasts through is reported as disabled as well, even if the
        // component itself is interactable.
        item.interactable = interactable && ctx.blocks;
        item.rect = Aabb(screen, 4);
        item.object = Handle<SceneObject>(&o);
        // The label is gathered from the texts below, joined by spaces: "Buy" and "10" give "Buy
        // 10". A scroll view is left out, as its label would be all the text it contains.
        if (std::string(kind) != "scroll") {
            for (Text* t : o.GetComponentsInChildren<Text>()) {
                if (!t->Enabled() || t->text().empty()) continue;
                if (!item.text.empty()) item.text += " ";
                item.text += StripRichText(t->text());
            }
        }
        m_batches[ctx.batch].controls.push_back(std::move(item));
    }

    // Converts what the graphic produces in its own units into pixel commands. Meshes go first and
    // texts after them, so the text of a graphic lies over its meshes.
    void EmitGraphic(SceneObject& o, Graphic& g, const Ctx& ctx, const Affine& toPixels) {
        GraphicOutput out;
        g.Populate(out);
        Color tint = g.tint();
        tint.a *= ctx.alpha;
        // This reference holds only while no batch is added; NewBatch must not be called before
        // the method ends.
        auto& cmds = m_batches[ctx.batch].commands;
        for (auto& mesh : out.meshes) {
            if (mesh.vertices.empty()) continue;
            DrawCommand c;
            c.kind = DrawCommand::Kind::Mesh;
            c.owner = o.InstanceId();
            c.texture = mesh.texture;
            c.vertices.reserve(mesh.vertices.size());
            bool visible = false;
            for (auto& v : mesh.vertices) {
                Vec2 p = toPixels.Apply(v.position);
                Color col = Mul(v.color, tint);
                // One vertex with some alpha keeps the whole mesh, so a gradient that fades to
                // nothing at one end still draws.
                if (col.a > 0) visible = true;
                c.vertices.push_back({p.x, p.y, col, v.uv.x, v.uv.y});
            }
            if (visible) cmds.push_back(std::move(c));
        }
        // Font sizes follow the vertical scale: size 20 at scale 1.5 gives 30 pixels.
        float scale = toPixels.Scale().y;
        float angle = -(m_toScreen * ctx.world).RotationDegrees(); // clockwise on screen
        // Clears rounding noise and also negative zero, which the negation yields for unrotated
        // text. The fingerprint hashes raw bytes, so -0 and 0 would otherwise count as different
        // frames.
        if (std::fabs(angle) < 0.01f) angle = 0;
        for (auto& t : out.texts) {
            Color col = Mul(t.color, tint);
            if (col.a <= 0) continue;
            DrawCommand c;
            c.kind = DrawCommand::Kind::Text;
            c.owner = o.InstanceId();
            c.text = t.run.text;
            c.fontPixels = t.run.size * scale;
            c.bold = t.run.bold;
            c.face = t.run.face;
            c.color = col;
            Vec2 p = toPixels.Apply({t.run.x, t.run.y});
            c.x = p.x;
            c.y = p.y;
            c.angle = angle;
            // Text smaller than one pixel is dropped.
            if (c.fontPixels >= 1) cmds.push_back(std::move(c));
        }
    }

    void EmitSprite(SceneObject& o, SpriteRenderer& sr, const Ctx& ctx) {
        const SpritePtr& sprite = sr.sprite();
        // Each world sprite gets a batch of its own, so that its sort key can place it between any
        // others.
        int b = NewBatch(sr.GetSortKey());
        Affine toPixels = m_toPixels * ctx.world;
        Rect r = sr.LocalBounds();
        if (m_items) {
            Vec2 corners[4] = {
                {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
            Vec2 screen[4];
            for (int i = 0; i < 4; ++i)
                screen[i] = (m_toScreen * ctx.world).Apply(corners[i]);
            VisibleItem item;
            item.kind = "sprite";
            item.path = o.Path();
            item.name = o.Name();
            item.detail = sprite ? sprite->Name() : "";
            item.rect = Aabb(screen, 4);
            item.object = Handle<SceneObject>(&o);
            m_batches[b].items.push_back(std::move(item));
        }
        // The item above is recorded even without a sprite image; drawing needs one.
        if (!m_commands || !sprite) return;
        Color col = sr.color();
        col.a *= ctx.alpha;
        if (col.a <= 0) return;
        const auto& tex = sprite->GetTexture();
        float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
        Rect px = sprite->TextureRect();
        DrawCommand c;
        c.kind = DrawCommand::Kind::Mesh;
        c.owner = o.InstanceId();
        c.texture = tex;
        // Adds one rectangle as two triangles. q is in the object's units with y up, p in texture
        // pixels with y down, so the bottom corners take v1 and the top corners v0.
        auto quad = [&](Rect q, Rect p) {
            float u0 = p.x / tw, u1 = (p.x + p.width) / tw, v0 = p.y / th, v1 = (p.y + p.height) / th;
            if (sr.flipX()) std::swap(u0, u1);
            if (sr.flipY()) std::swap(v0, v1);
            Vec2 bl = toPixels.Apply({q.x, q.y}), tl = toPixels.Apply({q.x, q.y + q.height});
            Vec2 tr = toPixels.Apply({q.x + q.width, q.y + q.height}),
                 br = toPixels.Apply({q.x + q.width, q.y});
            DrawVertex vbl{bl.x, bl.y, col, u0, v1}, vtl{tl.x, tl.y, col, u0, v0},
                vtr{tr.x, tr.y, col, u1, v0}, vbr{br.x, br.y, col, u1, v1};
            c.vertices.insert(c.vertices.end(), {vbl, vtl, vtr, vbl, vtr, vbr});
        };
        SpriteBorder bd = sprite->Border();
        if (sr.drawMode() == SpriteRenderer::DrawMode::Sliced && !bd.IsZero()) {
            float ppu = sprite->PixelsPerUnit();
            // The borders are in texture pixels and the rectangle in units, hence the division. A
            // 10 pixel border at 100 pixels per unit stays 0.1 units wide however large the sprite
            // is, and the middle takes up the rest.
            float xs[4] = {r.x, r.x + bd.left / ppu, r.x + r.width - bd.right / ppu, r.x + r.width};
            float ys[4] = {r.y, r.y + bd.bottom / ppu, r.y + r.height - bd.top / ppu, r.y + r.height};
            float us[4] = {px.x, px.x + bd.left, px.x + px.width - bd.right, px.x + px.width};
            // Runs from the bottom of the texture rectangle to its top, to match ys. For y 0,
            // height 30 and borders of 10 this is 30, 20, 10, 0, so the lowest row reads texture
            // rows 20 to 30.
            float vs[4] = {px.y + px.height, px.y + px.height - bd.bottom, px.y + bd.top, px.y};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                    // A border of zero leaves an empty cell, and borders wider than the sprite
                    // leave a negative middle; neither is drawn.
                    if (q.width <= 0 || q.height <= 0) continue;
                    quad(q, {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]});
                }
        } else {
            quad(r, px);
        }
        m_batches[b].commands.push_back(std::move(c));
    }

    // Every living particle as one textured quad, all in one mesh.
    void EmitParticles(SceneObject& o, ParticleSystem& ps, const Ctx& ctx) {
        // Without particles there is no batch and no item either.
        if (ps.Particles().empty()) return;
        int b = NewBatch(ps.GetSortKey());
        if (m_items) {
            VisibleItem item;
            item.kind = "particles";
            item.path = o.Path();
            item.name = o.Name();
            item.detail = std::to_string(ps.Particles().size());
            Vec3 p = o.Position();
            Vec2 at = m_toScreen.Apply(p.XY());
            // The item marks where the system's object stands, as a point without size; the detail
            // holds the particle count.
            item.rect = {at.x, at.y, 0, 0};
            item.object = Handle<SceneObject>(&o);
            m_batches[b].items.push_back(std::move(item));
        }
        const SpritePtr& sprite = ps.sprite();
        if (!m_commands || !sprite) return;
        const auto& tex = sprite->GetTexture();
        float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
        Rect px = sprite->TextureRect();
        float u0 = px.x / tw, u1 = (px.x + px.width) / tw, v0 = px.y / th, v1 = (px.y + px.height) / th;
        Affine toPixels = m_toPixels * ctx.world;
        DrawCommand c;
        c.kind = DrawCommand::Kind::Mesh;
        c.owner = o.InstanceId();
        c.texture = tex;
        c.vertices.reserve(ps.Particles().size() * 6);
        for (const auto& p : ps.Particles()) {
            Color col = ps.ColorAt(p);
            col.a *= ctx.alpha;
            if (col.a <= 0) continue;
            float h = ps.SizeAt(p) / 2;
            // Half the size is folded into the sine and cosine, so corners of plus or minus 1 come
            // out scaled and turned at once. With size 2 and rotation 90, cs is 0 and sn is 1, and
            // corner (1, 1) lands at (-1, 1) from the particle's position.
            float a = p.rotation * 3.14159265f / 180.f, cs = std::cos(a) * h, sn = std::sin(a) * h;
            auto at = [&](float x, float y) {
                return toPixels.Apply({p.position.x + x * cs - y * sn, p.position.y + x * sn + y * cs});
            };
            Vec2 bl = at(-1, -1), tl = at(-1, 1), tr = at(1, 1), br = at(1, -1);
            DrawVertex vbl{bl.x, bl.y, col, u0, v1}, vtl{tl.x, tl.y, col, u0, v0},
                vtr{tr.x, tr.y, col, u1, v0}, vbr{br.x, br.y, col, u1, v1};
            c.vertices.insert(c.vertices.end(), {vbl, vtl, vtr, vbl, vtr, vbr});
        }
        // All particles may have faded out, which leaves no triangles to draw.
        if (!c.vertices.empty()) m_batches[b].commands.push_back(std::move(c));
    }

    void EmitTextMesh(SceneObject& o, TextMesh& tm, const Ctx& ctx) {
        int b = NewBatch(tm.GetSortKey());
        Affine toPixels = m_toPixels * ctx.world;
        Rect bounds = tm.LocalBounds();
        if (m_items) {
            Vec2 corners[4] = {{bounds.x, bounds.y},
                               {bounds.x, bounds.y + bounds.height},
                               {bounds.x + bounds.width, bounds.y + bounds.height},
                               {bounds.x + bounds.width, bounds.y}};
            Vec2 screen[4];
            for (int i = 0; i < 4; ++i)
                screen[i] = (m_toScreen * ctx.world).Apply(corners[i]);
            VisibleItem item;
            item.kind = "textmesh";
            item.path = o.Path();
            item.name = o.Name();
            item.text = StripRichText(tm.text());
            item.rect = Aabb(screen, 4);
            item.object = Handle<SceneObject>(&o);
            m_batches[b].items.push_back(std::move(item));
        }
        if (!m_commands) return;
        TextLayoutResult layout = tm.Layout();
        float scale = toPixels.Scale().y;
        for (auto& run : layout.runs) {
            Color col = run.color;
            col.a *= ctx.alpha;
            if (col.a <= 0) continue;
            DrawCommand c;
            c.kind = DrawCommand::Kind::Text;
            c.owner = o.InstanceId();
            c.text = run.text;
            c.fontPixels = run.size * scale;
            c.bold = run.bold;
            c.face = run.face;
            c.color = col;
            // Runs are measured downwards from the top of the bounds, while the object's y goes
            // up. With bounds from -1 to 1, a run at y 0.5 sits at -1 + 2 - 0.5 = 0.5.
            Vec2 p = toPixels.Apply({bounds.x + run.x, bounds.y + bounds.height - run.y});
            c.x = p.x;
            c.y = p.y;
            if (c.fontPixels >= 1) m_batches[b].commands.push_back(std::move(c));
        }
    }

    bool m_commands;
    bool m_items;
    Affine m_toPixels;
    Affine m_toScreen;
    float m_height;
    std::vector<Batch> m_batches;
};

// The sign tells on which side of the line from a to b the point lies; zero means on the line.
float Cross(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

std::string Fmt(float v) {
    std::ostringstream s;
    s << std::lround(v);
    return s.str();
}

} // namespace

// The point is outside when it lies left of one edge and right of another. Since no fixed sign is
// asked for, mirrored quads, whose corners run the other way round, work too. For the unit square,
// (0.5, 0.5) gives four negative values, while (2, 0.5) gives both -2 and 1. A point on an edge
// counts as inside.
bool RaycastTarget::Contains(Vec2 p) const {
    if (clipped && !clip.Contains(p)) return false;
    bool neg = false, pos = false;
    for (int i = 0; i < 4; ++i) {
        float c = Cross(quad[i], quad[(i + 1) % 4], p);
        if (c < 0) neg = true;
        if (c > 0) pos = true;
    }
    return !(neg && pos);
}

DrawList DrawList::Build(bool withItems) {
    // Must come before the walk, which reads the rectangles, positions and scales set here.
    Canvas::ForceUpdateCanvases();
    DrawList out;
    out.screenWidth = Screen::Width();
    out.screenHeight = Screen::Height();
    if (Camera* cam = Camera::Main())
        out.clearColor = cam->backgroundColor();
    else
        out.clearColor = Camera().backgroundColor();
    Builder b(true, withItems);
    for (SceneObject* root : Runtime::Get().Roots())
        b.Visit(*root, Ctx{});
    b.Finish(out);
    return out;
}

// The same walk with commands and items switched off, so graphics are not asked for their meshes.
// The targets come in drawing order, back to front.
std::vector<RaycastTarget> BuildRaycastTargets() {
    Canvas::ForceUpdateCanvases();
    DrawList out;
    Builder b(false, false);
    for (SceneObject* root : Runtime::Get().Roots())
        b.Visit(*root, Ctx{});
    b.Finish(out);
    // A member of a local object is not moved by a plain return, so without std::move the vector
    // would be copied.
    return std::move(out.raycastTargets);
}

// Writes one line per entry, items before controls. The text is quoted, the detail stands in
// brackets, and empty ones are left out, as in: button path [10,20 100x40] "Play" disabled.
// Coordinates are rounded to whole numbers.
std::string DrawList::Dump() const {
    std::ostringstream s;
    s << "screen " << screenWidth << "x" << screenHeight << "\n";
    auto line = [&](const VisibleItem& i) {
        s << i.kind << " " << i.path << " [" << Fmt(i.rect.x) << "," << Fmt(i.rect.y) << " "
          << Fmt(i.rect.width) << "x" << Fmt(i.rect.height) << "]";
        if (!i.text.empty()) s << " \"" << i.text << "\"";
        if (!i.detail.empty()) s << " (" << i.detail << ")";
        if (!i.interactable) s << " disabled";
        s << "\n";
    };
    for (auto& i : items)
        line(i);
    for (auto& c : controls)
        line(c);
    return s.str();
}

// Looks through the whole list for an equal text before accepting a partial one, so "Play" finds
// that label even if "Play again" stands earlier. The pointer leads into items and lasts as long
// as they stay unchanged.
const VisibleItem* DrawList::FindText(const std::string& text) const {
    for (auto& i : items)
        if ((i.kind == "text" || i.kind == "textmesh") && i.text == text) return &i;
    for (auto& i : items)
        if ((i.kind == "text" || i.kind == "textmesh") && i.text.find(text) != std::string::npos) return &i;
    return nullptr;
}

// Tries name or path, then the whole label, then part of it. Each round runs from the back, so
// among equals the control drawn last, the one in front, is found.
const VisibleItem* DrawList::FindControl(const std::string& key) const {
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if (it->name == key || it->path == key) return &*it;
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if (it->text == key) return &*it;
    // Every string contains the empty one, so without the key check an empty key would match any
    // control here.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if (!key.empty() && it->text.find(key) != std::string::npos) return &*it;
    return nullptr;
}

namespace {
// FNV-1a over bytes, 64 bits.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the bytes of the object itself, so T must hold its values directly. Padding bytes or
    // a pointer inside could differ between equal values.
    template <class T> void Value(const T& v) { Bytes(&v, sizeof v); }
};
} // namespace

// Equal command lists give equal values. Lengths are hashed before contents, so the texts "ab",
// "c" and "a", "bc" don't run together into the same bytes.
uint64_t DrawList::Fingerprint() const {
    Hasher h;
    h.Value(screenWidth);
    h.Value(screenHeight);
    h.Value(clearColor);
    for (const DrawCommand& c : commands) {
        h.Value(c.kind);
        switch (c.kind) {
        case DrawCommand::Kind::Mesh: {
            uint64_t id = c.texture ? c.texture->Id() : 0;
            h.Value(id);
            size_t n = c.vertices.size();
            h.Value(n);
            for (const DrawVertex& v : c.vertices) {
                const float f[8] = {v.x, v.y, v.color.r, v.color.g, v.color.b, v.color.a, v.u, v.v};
                h.Bytes(f, sizeof f);
            }
            break;
        }
        case DrawCommand::Kind::Text: {
            size_t n = c.text.size();
            h.Value(n);
            h.Bytes(c.text.data(), n);
            const float f[7] = {c.fontPixels, c.color.r, c.color.g, c.color.b, c.color.a, c.x, c.y};
            h.Bytes(f, sizeof f);
            h.Value(c.angle);
            h.Value(c.bold);
            break;
        }
        case DrawCommand::Kind::PushClip:
            h.Value(c.clip);
            break;
        // Adds nothing more; its kind was hashed before the switch, so a missing pop still changes
        // the result.
        case DrawCommand::Kind::PopClip:
            break;
        }
    }
    return h.h;
}

// Tells whether six vertices, two triangles, form one upright rectangle of a single colour, and if
// so gives its edges and texture range. v must point to at least six vertices, and out is left
// alone when the answer is no.
bool AsAxisQuad(const DrawVertex* v, AxisQuad& out) {
    float minx = v[0].x, maxx = v[0].x, miny = v[0].y, maxy = v[0].y;
    for (int i = 1; i < 6; ++i) {
        minx = std::min(minx, v[i].x);
        maxx = std::max(maxx, v[i].x);
        miny = std::min(miny, v[i].y);
        maxy = std::max(maxy, v[i].y);
    }
    const float w = maxx - minx, h = maxy - miny;
    // Written as a negation so that a size that is not a number is refused too.
    if (!(w > 0) || !(h > 0)) return false;
    const float eps = 0.01f;
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    bool haveU0 = false, haveU1 = false, haveV0 = false, haveV1 = false;
    for (int i = 0; i < 6; ++i) {
        const DrawVertex& p = v[i];
        if (!(p.color == v[0].color)) return false;
        bool left = std::fabs(p.x - minx) < eps, right = std::fabs(p.x - maxx) < eps;
        bool top = std::fabs(p.y - miny) < eps, bottom = std::fabs(p.y - maxy) < eps;
        if (!(left || right) || !(top || bottom)) return false;
        // All vertices on one side must agree on the texture coordinate: the first one seen sets
        // it and later ones are compared with it. The left value may be the larger one, as in a
        // flipped picture.
        float& u = left ? u0 : u1;
        bool& hu = left ? haveU0 : haveU1;
        if (hu && std::fabs(u - p.u) > 1e-5f) return false;
        u = p.u;
        hu = true;
        float& vv = top ? v0 : v1;
        bool& hv = top ? haveV0 : haveV1;
        if (hv && std::fabs(vv - p.v) > 1e-5f) return false;
        vv = p.v;
        hv = true;
    }
    auto area = [](const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
        return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    };
    // Corners in the right places don't prove that the triangles have the right area. A 10x4
    // rectangle needs 20 + 20 = 40; if the second triangle collapsed to a line, the sum would be
    // 20 and the shape is refused.
    const float covered = area(v[0], v[1], v[2]) + area(v[3], v[4], v[5]);
    if (std::fabs(covered - w * h) > 0.02f * w * h || area(v[0], v[1], v[2]) < 0.25f * w * h) return false;
    out = {minx, miny, maxx, maxy, u0, u1, v0, v1, v[0].color};
    return true;
}

// The first call always asks for a draw, as there is no earlier fingerprint. A true answer also
// stores the new fingerprint, so the caller is expected to draw that list; asking again with the
// same one gives false.
bool FrameChangeTracker::NeedsDraw(const DrawList& list) {
    uint64_t f = list.Fingerprint();
    bool drawn = !m_valid || f != m_fingerprint;
    if (drawn) {
        m_valid = true;
        m_fingerprint = f;
    }
    Count(drawn);
    return drawn;
}

// m_unchanged is the length of the current run of skipped frames, m_drawn the total drawn. One
// draw and two skips give 2 and 1; the next draw makes them 0 and 2.
void FrameChangeTracker::Count(bool drawn) {
    m_lastDrawn = drawn;
    if (drawn) {
        m_unchanged = 0;
        ++m_drawn;
    } else {
        ++m_unchanged;
    }
}

} // namespace engine
