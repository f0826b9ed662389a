#include "ScreenRules.h"

#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Screen.h"
#include "engine/TextLayout.h"
#include "engine/Unicode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

using namespace engine;

namespace screencheck {

namespace {

// Pixels a measure may be off before it counts (rounding of the layout and the rasteriser).
constexpr float kSlack = 1.5f;
// Overlaps smaller than this in either direction are antialiasing, not a collision.
constexpr float kTouch = 3.f;

// The generated art that is a plain shape: a button showing only one of these shows no mark.
const std::set<std::string>& PlainArt() {
    static const std::set<std::string> names = {"panel",        "panel_dark",  "panel_title", "panel_cell",
                                                "button_green", "button_blue", "button_red",  "button_grey",
                                                "button_close", "bar",         "round",       ""};
    return names;
}

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
bool Empty(Rect r) {
    return r.width <= 0 || r.height <= 0;
}
// How far r reaches outside box (the largest of the four sides), 0 when inside.
float Outside(Rect r, Rect box) {
    return std::max({box.x - r.x, (r.x + r.width) - (box.x + box.width), box.y - r.y,
                     (r.y + r.height) - (box.y + box.height), 0.f});
}
bool Contains(Rect outer, Rect inner, float slack) {
    return Outside(inner, outer) <= slack;
}
std::string Describe(Rect r) {
    std::ostringstream s;
    s << "[" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x"
      << std::lround(r.height) << "]";
    return s.str();
}
std::string Quote(const std::string& text) {
    std::string t = text;
    std::replace(t.begin(), t.end(), '\n', '/');
    return "\"" + t + "\"";
}

// A text with a letter or a digit is read; one of symbols only ("\u25bc", "\u2605") is a picture
// drawn with a glyph, checked as a picture.
bool Readable(const std::string& plain) {
    for (char32_t c : DecodeUtf8(plain)) {
        const UnicodeCategory k = GetUnicodeCategory(c);
        if (k <= UnicodeCategory::OtherLetter ||
            (k >= UnicodeCategory::DecimalDigitNumber && k <= UnicodeCategory::OtherNumber))
            return true;
    }
    return false;
}

// Drawn over the whole screen on purpose (the developer's frame-rate meter).
bool IsOverlay(const SceneObject* o) {
    for (; o; o = o->Parent())
        if (o->Name() == "FpsOverlay") return true;
    return false;
}

// The screen an object belongs to: its ancestor right under the root canvas.
const SceneObject* ScreenOf(const SceneObject* o) {
    while (o && o->Parent() && o->Parent()->Parent())
        o = o->Parent();
    return o;
}

bool IsUnder(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

// The screen rectangle (pixels, origin bottom left) of an object's rectangle, before any clip.
Rect ScreenRect(RectTransform& rt) {
    const Affine toScreen = Camera::MainView().WorldToScreen();
    auto corners = rt.GetWorldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec3& c : corners) {
        const Vec2 p = toScreen.Apply(c.XY());
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Four corners on the screen, in order around the shape: what a turned object covers.
struct Quad {
    Vec2 p[4];
};
Rect Bounds(const Quad& q) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec2& c : q.p) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
// A box of the object's local space (x right, y up from its rectangle's corner) on the screen.
Quad LocalBoxOnScreen(SceneObject& o, float left, float bottom, float right, float top) {
    const Affine toScreen = Camera::MainView().WorldToScreen();
    const Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    Quad q;
    for (int i = 0; i < 4; ++i)
        q.p[i] = toScreen.Apply(o.TransformPoint({corners[i].x, corners[i].y, 0}).XY());
    return q;
}
// How deep two convex shapes go into each other: the least overlap of their projections on the
// sides' normals (0 when a side separates them).
float Depth(const Quad& a, const Quad& b) {
    float depth = 1e30f;
    for (const Quad* q : {&a, &b})
        for (int i = 0; i < 2; ++i) {
            const Vec2 edge = q->p[i + 1] - q->p[i];
            const float length = edge.Length();
            if (length <= 0) continue;
            const Vec2 axis{-edge.y / length, edge.x / length};
            auto project = [&](const Quad& s, float& lo, float& hi) {
                lo = 1e30f;
                hi = -1e30f;
                for (const Vec2& c : s.p) {
                    const float d = c.x * axis.x + c.y * axis.y;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
            };
            float alo, ahi, blo, bhi;
            project(a, alo, ahi);
            project(b, blo, bhi);
            depth = std::min(depth, std::min(ahi, bhi) - std::max(alo, blo));
        }
    return std::max(depth, 0.f);
}

// Whether the entry of a scroll view that holds o (its row, its page) is wholly in the view: a
// part of it out of the view is then out of place, not scrolled away.
bool ShownWhole(SceneObject& o, ScrollRect& scroll) {
    RectTransform* content = scroll.content();
    RectTransform* view = scroll.viewport();
    if (!content || !view) return false;
    SceneObject* entry = &o;
    while (entry && entry->Parent() != &content->Owner())
        entry = entry->Parent();
    auto* entryRect = entry ? entry->GetComponent<RectTransform>() : nullptr;
    if (!entryRect) return false;
    const Rect shown = ScreenRect(*view), whole = ScreenRect(*entryRect);
    return whole.x >= shown.x - 1.5f && whole.y >= shown.y - 1.5f &&
           whole.x + whole.width <= shown.x + shown.width + 1.5f &&
           whole.y + whole.height <= shown.y + shown.height + 1.5f;
}

// The alpha a person sees: the graphic's colour through every canvas group above it.
float SeenAlpha(SceneObject& o, Graphic& g) {
    float alpha = g.color().a * g.tint().a;
    for (SceneObject* p = &o; p; p = p->Parent()) {
        auto* group = p->GetComponent<CanvasGroup>();
        if (group && group->Enabled()) {
            alpha *= group->alpha();
            if (group->ignoreParentGroups()) break;
        }
    }
    return alpha;
}

struct Element {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    Text* text = nullptr;
    Rect rect;  // the object's rectangle on screen
    Rect ink;   // what is drawn: the rectangle, or a text's glyphs
    Quad shape; // the same, turned as the object is
    bool clipped = false;
    Rect clip;             // the masks above it
    bool scrolled = false; // inside a scroll view
    float alpha = 1;
    int order = 0;     // drawing order
    int itemIndex = 0; // its place among everything drawn, world sprites too
    bool inScope = false;
    bool picture = false;   // an image with a sprite or texture of its own
    bool readable = false;  // a text with letters or digits
    bool underVeil = false; // under the light veil of a modal box of its screen
    std::string art;        // the sprite's or texture's name
    TextLayoutResult layout;
};

bool Visible(const Element& e) {
    return e.alpha > 0.05f && !Empty(e.ink) && (!e.clipped || !Empty(Intersect(e.ink, e.clip)));
}

// The glyph boxes of a laid-out text on screen: from the cap height to just under the baseline,
// through the object's whole transform (a text on a turned wheel sector turns with it).
std::optional<Quad> TextInk(const TextLayoutResult& layout, RectTransform& rt) {
    const engine::Rect local = rt.rect();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto add = [&](float left, float top, float right, float bottom) { // box units, y down
        x0 = std::min(x0, left);
        x1 = std::max(x1, right);
        y0 = std::min(y0, top);
        y1 = std::max(y1, bottom);
    };
    for (const TextRun& run : layout.runs) {
        if (run.text.find_first_not_of(" \t") == std::string::npos) continue;
        const float baseline = run.y + run.size * FontMetrics::kAscent;
        add(run.x, baseline - run.size * 0.76f, run.x + run.width, baseline + run.size * 0.2f);
    }
    for (const TextIconRun& icon : layout.icons)
        add(icon.x, icon.y, icon.x + icon.width, icon.y + icon.height);
    if (x1 < x0) return std::nullopt;
    // box units (y down from the top) in the object's local space
    const float top = local.y + local.height;
    return LocalBoxOnScreen(rt.Owner(), local.x + x0, top - y1, local.x + x1, top - y0);
}

class Checker {
public:
    explicit Checker(const Scope& scope) : m_scope(scope) {}

    std::vector<Finding> Run() {
        m_list = DrawList::Build(true);
        m_screen = {0, 0, static_cast<float>(m_list.screenWidth), static_cast<float>(m_list.screenHeight)};
        Collect();
        for (const Element& e : m_elements) {
            if (!e.inScope || !Visible(e)) continue;
            if (e.text) CheckText(e);
            if (e.picture) CheckCell(e);
        }
        CheckOverlaps();
        CheckUnderTable();
        CheckControls();
        CheckRows();
        return std::move(m_findings);
    }

private:
    // Whether any of it is on the screen: what lies wholly outside waits there unseen.
    bool Seen(Rect r) const { return !Empty(Intersect(r, m_screen)); }

    void Add(const std::string& rule, const SceneObject& o, const std::string& detail) {
        const std::string path = o.Path();
        for (const Finding& f : m_findings)
            if (f.rule == rule && f.path == path && f.detail == detail) return;
        m_findings.push_back({rule, path, detail});
    }

    bool InScope(const SceneObject* o) const {
        for (SceneObject* root : m_scope.roots)
            if (IsUnder(o, root)) return true;
        return false;
    }

    void Collect() {
        int order = 0;
        int itemIndex = -1;
        for (const VisibleItem& item : m_list.items) {
            ++itemIndex;
            SceneObject* o = item.object.Get();
            if (!o || !o->ActiveInHierarchy()) continue;
            auto* rt = o->GetComponent<RectTransform>();
            if (!rt) continue;
            Graphic* graphic = nullptr;
            for (Component* c : o->Components())
                if (auto* g = dynamic_cast<Graphic*>(c); g && g->Enabled()) {
                    graphic = g;
                    break;
                }
            if (!graphic) continue;
            int graphics = 0;
            for (Component* c : o->Components())
                if (auto* g = dynamic_cast<Graphic*>(c); g && g->Enabled()) ++graphics;
            if (graphics > 1 && InScope(o))
                Add("graphic-hidden", *o, "an object draws one graphic: the others on it never show");
            Element e;
            e.object = o;
            e.graphic = graphic;
            e.order = order++;
            e.itemIndex = itemIndex;
            e.rect = ScreenRect(*rt);
            e.ink = e.rect;
            {
                const engine::Rect r = rt->rect();
                e.shape = LocalBoxOnScreen(*o, r.x, r.y, r.x + r.width, r.y + r.height);
            }
            e.alpha = SeenAlpha(*o, *graphic);
            e.inScope = InScope(o);
            for (SceneObject* p = o->Parent(); p; p = p->Parent()) {
                if (auto* scroll = p->GetComponent<ScrollRect>(); scroll && !ShownWhole(*o, *scroll))
                    e.scrolled = true;
                auto* mask = p->GetComponent<Mask>();
                auto* rectMask = p->GetComponent<RectMask2D>();
                auto* prt = p->GetComponent<RectTransform>();
                if (((mask && mask->Enabled()) || (rectMask && rectMask->Enabled())) && prt) {
                    const Rect r = ScreenRect(*prt);
                    e.clip = e.clipped ? Intersect(e.clip, r) : r;
                    e.clipped = true;
                }
            }
            if (auto* text = dynamic_cast<Text*>(graphic)) {
                e.text = text;
                e.layout = text->Layout();
                if (auto ink = TextInk(e.layout, *rt)) {
                    e.shape = *ink;
                    e.ink = Bounds(*ink);
                } else {
                    e.ink = {};
                }
                std::string glyphs; // what the runs draw: the text without its inline pictures
                for (const TextRun& run : e.layout.runs)
                    glyphs += run.text;
                e.readable = Readable(glyphs);
            } else if (auto* image = dynamic_cast<Image*>(graphic)) {
                e.art = image->sprite() ? image->sprite()->Name() : "";
                e.picture = image->sprite() != nullptr && !PlainArt().count(e.art);
                if (!image->sprite() && graphic->color().a <= 0.05f) e.alpha = 0;
            } else if (auto* raw = dynamic_cast<RawImage*>(graphic)) {
                e.art = raw->texture() ? raw->texture()->Name() : "";
                e.picture = raw->texture() != nullptr;
            }
            m_index[o] = m_elements.size();
            m_elements.push_back(std::move(e));
        }
        // A screen's own modal box (a full-screen catcher of taps over it, as the outcome box
        // over the pause screen) leaves what lies under it as a background: only what is above it
        // is the screen a person uses.
        int modal = -1;
        float veil = 0;
        for (const Element& e : m_elements)
            if (e.inScope && e.graphic->raycastTarget() &&
                e.rect.width * e.rect.height >= 0.95f * m_screen.width * m_screen.height && e.order > modal) {
                modal = e.order;
                veil = e.alpha;
            }
        for (Element& e : m_elements)
            if (e.inScope && e.order < modal) {
                e.inScope = false;
                // still read through a light veil: the box's texts must not lie on its texts
                e.underVeil = veil < 0.8f;
            }
    }

    const Element* ElementOf(const SceneObject* o) const {
        auto it = m_index.find(o);
        return it == m_index.end() ? nullptr : &m_elements[it->second];
    }

    void CheckText(const Element& e) {
        const Text& t = *e.text;
        const std::string plain = StripRichText(t.text());
        if (plain.find_first_not_of(" \t\n") == std::string::npos) return;
        if (!e.readable) {
            if (!e.scrolled && Seen(e.ink) && Outside(e.ink, m_screen) > kSlack)
                Add("text-offscreen", *e.object, Quote(plain) + " at " + Describe(e.ink));
            return;
        }
        auto* rt = e.object->GetComponent<RectTransform>();
        const Vec2 box = rt->Size();
        const float scale = box.x > 0 ? e.rect.width / box.x : 1;
        const TextLayoutResult& layout = e.layout;
        if (layout.brokenWords > 0)
            Add("word-broken", *e.object,
                Quote(plain) + " breaks inside a word at width " + std::to_string(std::lround(box.x)));
        if (layout.width > box.x + kSlack / scale)
            Add("text-too-wide", *e.object,
                Quote(plain) + " is " + std::to_string(std::lround(layout.width)) + " wide in a box of " +
                    std::to_string(std::lround(box.x)));
        if (layout.height > box.y + 0.3f * t.fontSize())
            Add("text-too-tall", *e.object,
                Quote(plain) + " needs " + std::to_string(std::lround(layout.height)) + " (" +
                    std::to_string(layout.lines) + " lines) in a box of " +
                    std::to_string(std::lround(box.y)));
        if (e.clipped && !e.scrolled && Outside(e.ink, e.clip) > kSlack)
            Add("text-clipped", *e.object, Quote(plain) + " is cut by the mask at " + Describe(e.clip));
        if (!e.scrolled && Seen(e.ink) && Outside(e.ink, m_screen) > kSlack)
            Add("text-offscreen", *e.object, Quote(plain) + " at " + Describe(e.ink));
        if (SceneObject* parent = e.object->Parent()) {
            auto* prt = parent->GetComponent<RectTransform>();
            if (prt && !parent->GetComponent<Canvas>()) {
                const Rect p = ScreenRect(*prt);
                // (a label placed beside its parent on purpose is not held to it)
                if (!Empty(p) && Contains(p, e.rect, 2 * kSlack) && Outside(e.ink, p) > 2 * kSlack)
                    Add("text-outside-parent", *e.object,
                        Quote(plain) + " at " + Describe(e.ink) + " runs out of " + Describe(p));
            }
        }
        for (const std::string& tag : UnresolvedIconTags(layout.plain))
            Add("tag-shown", *e.object, Quote(plain) + " shows the tag " + tag);
        if (HasPlaceholder(layout.plain))
            Add("placeholder-shown", *e.object, Quote(plain) + " shows a place for a value, not the value");
        // Marks that hold the place of a picture laid over them are not to be seen.
        for (const TextRun& run : layout.runs)
            if (run.text.find("##") != std::string::npos && run.color.a > 0.05f)
                Add("marks-shown", *e.object, Quote(plain) + " shows its placeholder marks");
        if (m_scope.termKeys && LooksLikeTermKey(plain, *m_scope.termKeys))
            Add("term-key-shown", *e.object, Quote(plain) + " is an untranslated term");
        if (HasDoubledSpace(layout.plain)) Add("doubled-space", *e.object, Quote(plain));
    }

    // A picture wider or taller than the tile it sits on, where the tile clips nothing.
    void CheckCell(const Element& e) {
        SceneObject* parent = e.object->Parent();
        if (!parent) return;
        const Element* cell = ElementOf(parent);
        if (!cell || cell->text || !Visible(*cell)) return;
        if (parent->GetComponent<Mask>() || parent->GetComponent<RectMask2D>()) return;
        if (parent->GetComponent<Canvas>()) return;
        const Rect c = cell->rect;
        // sizes along the objects' own sides: a turned picture is no larger for being turned
        auto side = [](const Quad& q, int a, int b) { return (q.p[b] - q.p[a]).Length(); };
        const bool larger = side(e.shape, 0, 1) > side(cell->shape, 0, 1) + 2 * kSlack ||
                            side(e.shape, 0, 3) > side(cell->shape, 0, 3) + 2 * kSlack;
        if (larger && Outside(e.rect, c) > 2 * kSlack)
            Add("sprite-overflows-cell", *e.object,
                "\"" + e.art + "\" " + Describe(e.rect) + " on its cell " + Describe(c));
    }

    // A text under a picture or another text, or running across the edge of a picture that is
    // not its background.
    void CheckOverlaps() {
        for (const Element& t : m_elements) {
            if (!t.text || !t.readable || !t.inScope || !Visible(t) || IsOverlay(t.object)) continue;
            const std::string plain = StripRichText(t.text->text());
            const Rect ink = t.clipped ? Intersect(t.ink, t.clip) : t.ink;
            // The plate the text is written on: the nearest picture above it in the tree that holds
            // all of it. What lies under the plate does not touch the text.
            int plate = -1;
            for (SceneObject* p = t.object->Parent(); p && plate < 0; p = p->Parent())
                if (const Element* bg = ElementOf(p);
                    bg && !bg->text && Visible(*bg) && bg->alpha >= 0.3f &&
                    Contains(bg->clipped ? Intersect(bg->ink, bg->clip) : bg->ink, ink, kSlack))
                    plate = bg->order;
            for (const Element& o : m_elements) {
                if (&o == &t || !Visible(o) || IsOverlay(o.object)) continue;
                if (IsUnder(t.object, o.object)) continue; // its own background
                if (o.order < plate) continue;             // under its plate
                const bool above = o.order > t.order;
                if (!above && !o.inScope && !(o.underVeil && o.text && o.readable)) continue;
                const Rect seen = o.clipped ? Intersect(o.ink, o.clip) : o.ink;
                const Rect hit = Intersect(ink, seen);
                if (hit.width < kTouch || hit.height < kTouch) continue;
                // turned shapes meet only where their corners say so, not where their bounds do
                if (!t.clipped && !o.clipped && Depth(t.shape, o.shape) < kTouch) continue;
                if (o.text) {
                    if (!o.readable) {
                        // a glyph or an inline picture (a coin) drawn as a picture: touching the text
                        // at all, above or below it, it collides with it
                        if (!IsUnder(o.object, t.object))
                            Add(above ? "text-covered" : "text-across-picture", *t.object,
                                Quote(plain) + " " + Describe(ink) + " meets " + o.object->Path() + " " +
                                    Describe(seen));
                        continue;
                    }
                    if (o.order < t.order && !o.underVeil) continue; // the pair is reported once
                    Add("texts-overlap", *t.object,
                        Quote(plain) + " and " + Quote(StripRichText(o.text->text())) + " at " +
                            o.object->Path());
                    continue;
                }
                if (above && o.alpha >= 0.3f) {
                    // a picture on top of the text, unless the text is the picture's own label, or
                    // a see-through veil over the whole of it (a locked tile dimmed with its texts)
                    if (IsUnder(o.object, t.object)) continue;
                    if (o.alpha < 0.6f && Contains(seen, ink, kSlack)) continue;
                    // wholly hidden by another screen laid over its own (the city scene over the
                    // table's home picture): nothing of it shows, so nothing of it is cut
                    if (o.alpha >= 0.95f && Contains(seen, ink, 0) &&
                        ScreenOf(o.object) != ScreenOf(t.object))
                        continue;
                    Add("text-covered", *t.object, Quote(plain) + " is under " + o.object->Path());
                } else if (!above && !Contains(seen, ink, kSlack) && o.alpha >= 0.3f) {
                    Add("text-across-picture", *t.object,
                        Quote(plain) + " " + Describe(ink) + " runs over the edge of " + o.object->Path() +
                            " " + Describe(seen));
                }
            }
        }
    }

    void CheckControls() {
        for (const VisibleItem& c : m_list.controls) {
            if (c.kind != "button" && c.kind != "toggle") continue;
            SceneObject* o = c.object.Get();
            if (!o || !o->ActiveInHierarchy() || !InScope(o)) continue;
            if (const Element* own = ElementOf(o); own && !own->inScope) continue; // under a modal box
            auto* rt = o->GetComponent<RectTransform>();
            if (!rt) continue;
            const Rect r = ScreenRect(*rt);
            // Its own pictures and labels.
            std::vector<const Element*> parts;
            for (const Element& e : m_elements)
                if (IsUnder(e.object, o) && Visible(e)) parts.push_back(&e);
            bool scrolled = false, clipped = false;
            Rect clip;
            for (const Element* e : parts) {
                scrolled = scrolled || e->scrolled;
                if (e->clipped) {
                    clipped = true;
                    clip = e->clip;
                }
            }
            if (parts.empty()) {
                // Nothing of it is drawn: an invisible hit area (a full-screen tap catcher) is no button
                // a person looks for.
                continue;
            }
            // scrolled out of its list's view
            if (scrolled && !Contains(clipped ? clip : m_screen, r, kSlack)) continue;
            if (!Seen(r)) continue; // parked outside the screen, as a sliding menu waits
            // A tap anywhere (a full-screen catcher that skips or closes) is no button to look for.
            if (r.width * r.height >= 0.8f * m_screen.width * m_screen.height) continue;
            if (Outside(r, m_screen) > kSlack)
                Add("button-offscreen", *o, Describe(r) + " on a screen of " + Describe(m_screen));
            for (const Element* e : parts) {
                if (Outside(e->ink, m_screen) > kSlack && e->object != o)
                    Add("button-offscreen", *e->object,
                        "its mark " + Describe(e->ink) + " leaves the screen");
                if (e->clipped && !e->scrolled && Outside(e->ink, e->clip) > kSlack)
                    Add("button-clipped", *e->object,
                        "its mark " + Describe(e->ink) + " is cut by the mask at " + Describe(e->clip));
            }
            bool mark = false;
            for (const Element* e : parts) {
                if (e->text) {
                    if (StripRichText(e->text->text()).find_first_not_of(" \t\n") != std::string::npos)
                        mark = true;
                } else if (e->picture) {
                    mark = true;
                } else if (e->object != o && e->alpha > 0.3f && Contains(r, e->rect, 0) &&
                           (e->rect.width < r.width * 0.8f || e->rect.height < r.height * 0.8f)) {
                    mark = true; // a shape of its own on the button
                }
            }
            if (!mark) Add("button-without-mark", *o, "shows only " + Describe(r) + " of plain art");
            const std::string name = o->Name();
            std::string label;
            for (const Element* e : parts)
                if (e->text) label += StripRichText(e->text->text());
            if (name.find("Close") != std::string::npos && (label.empty() || label == "X")) {
                const Element* own = ElementOf(o);
                if (own && own->art != "button_close")
                    Add("close-button-art", *o, "drawn with \"" + own->art + "\", not the close art");
            }
            // A button of the screen's own layer (a bar, the hint bar) on the card table hides the
            // cards and places under it and takes their taps. A dialog covers the table whole, on
            // purpose.
            const SceneObject* layer = ScreenOf(o);
            const auto* layerCanvas = layer ? layer->GetComponent<Canvas>() : nullptr;
            if (!layerCanvas || !layerCanvas->overrideSorting())
                for (const VisibleItem& item : m_list.items) {
                    if (item.kind != "sprite") continue;
                    const Rect hit = Intersect(r, item.rect);
                    if (hit.width < kTouch || hit.height < kTouch) continue;
                    Add("button-over-table", *o, "lies over " + item.path + " " + Describe(item.rect));
                    break;
                }
            // A button that takes no taps says so: its picture is drawn faded.
            if (auto* selectable = o->GetComponent<Selectable>();
                selectable && !selectable->IsInteractable()) {
                Graphic* target = selectable->targetGraphic();
                const Color tint = target ? target->tint() : Color{1, 1, 1, 1};
                if (tint.r > 0.95f && tint.g > 0.95f && tint.b > 0.95f && tint.a > 0.95f)
                    Add("disabled-looks-enabled", *o, "takes no taps but is drawn as one that does");
            }
            if (!c.interactable) continue;
            const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
            if (!m_screen.Contains(centre)) continue;
            SceneObject* hit = nullptr;
            for (auto it = m_list.raycastTargets.rbegin(); it != m_list.raycastTargets.rend(); ++it) {
                Graphic* g = it->graphic.Get();
                if (g && it->Contains(centre)) {
                    hit = &g->Owner();
                    break;
                }
            }
            auto* handler = hit ? FindHandler<IPointerClickHandler>(hit) : nullptr;
            auto* handlerComponent = dynamic_cast<Component*>(handler);
            SceneObject* taker = handlerComponent ? &handlerComponent->Owner() : nullptr;
            // (a button of its own laid over it, as the lock of a locked cell that buys it, takes
            // the taps on purpose)
            if (taker == o || (taker && IsUnder(taker, o))) continue;
            if (!hit)
                Add("button-untappable", *o, "nothing takes a tap at its centre");
            else
                Add("button-covered", *o, "a tap at its centre goes to " + (taker ? taker : hit)->Path());
        }
    }

    // A picture or text of the interface that a card or a place of the table is drawn over (the
    // table's own background aside): a pointing finger under the cards it points at.
    void CheckUnderTable() {
        for (const Element& e : m_elements) {
            if (!e.inScope || !Visible(e) || IsOverlay(e.object)) continue;
            if (e.rect.width * e.rect.height >= 0.8f * m_screen.width * m_screen.height) continue;
            if (e.text ? !StripRichText(e.text->text()).size() : e.alpha < 0.3f) continue;
            for (size_t i = static_cast<size_t>(e.itemIndex) + 1; i < m_list.items.size(); ++i) {
                const VisibleItem& item = m_list.items[i];
                if (item.kind != "sprite") continue;
                const Rect hit = Intersect(e.ink, item.rect);
                if (hit.width < kTouch || hit.height < kTouch) continue;
                Add("under-the-table", *e.object, "drawn under " + item.path + " " + Describe(item.rect));
                break;
            }
        }
    }

    // A row of like buttons (three or more of one size side by side under one parent) stands in
    // the middle of its parent.
    void CheckRows() {
        std::map<SceneObject*, std::vector<Rect>> byParent;
        for (const VisibleItem& c : m_list.controls) {
            if (c.kind != "button" && c.kind != "toggle") continue;
            SceneObject* o = c.object.Get();
            if (!o || !o->ActiveInHierarchy() || !InScope(o) || !o->Parent()) continue;
            const Element* own = ElementOf(o);
            if (!own || !Visible(*own) || own->scrolled) continue;
            byParent[o->Parent()].push_back(own->rect);
        }
        for (auto& [parent, rects] : byParent) {
            auto* prt = parent->GetComponent<RectTransform>();
            if (!prt || rects.size() < 3) continue;
            // marks along a progress bar stand where the bar's values put them
            bool onBar = false;
            for (SceneObject* p : {parent, parent->Parent()})
                for (size_t i = 0; p && i < p->ChildCount(); ++i)
                    onBar = onBar || p->Child(i)->GetComponent<Slider>();
            if (onBar) continue;
            const Rect p = ScreenRect(*prt);
            // rows: rectangles of one size on one line
            std::vector<bool> used(rects.size(), false);
            for (size_t i = 0; i < rects.size(); ++i) {
                if (used[i]) continue;
                std::vector<Rect> row;
                for (size_t j = i; j < rects.size(); ++j) {
                    const Rect& a = rects[i];
                    const Rect& b = rects[j];
                    if (std::fabs(a.y - b.y) > 2 || std::fabs(a.height - b.height) > 2 ||
                        std::fabs(a.width - b.width) > 2)
                        continue;
                    used[j] = true;
                    row.push_back(b);
                }
                if (row.size() < 3) continue;
                float left = 1e30f, right = -1e30f;
                for (const Rect& r : row) {
                    left = std::min(left, r.x);
                    right = std::max(right, r.x + r.width);
                }
                const float gapLeft = left - p.x, gapRight = p.x + p.width - right;
                if (std::fabs(gapLeft - gapRight) > std::max(6.f, 0.03f * p.width))
                    Add("row-off-centre", *parent,
                        std::to_string(row.size()) + " buttons leave " +
                            std::to_string(std::lround(gapLeft)) + " px on the left and " +
                            std::to_string(std::lround(gapRight)) + " on the right");
            }
        }
    }

    const Scope& m_scope;
    DrawList m_list;
    Rect m_screen;
    std::vector<Element> m_elements;
    std::map<const SceneObject*, size_t> m_index;
    std::vector<Finding> m_findings;
};

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

std::vector<Finding> CheckScreen(const Scope& scope) {
    return Checker(scope).Run();
}

const std::set<std::string>& EnglishTermKeys() {
    static const std::set<std::string> keys = [] {
        std::set<std::string> out;
        auto text = Files::ReadResourceText("localization/en");
        if (!text) return out;
        auto doc = Json::Parse(*text);
        if (!doc || !doc->is_object()) return out;
        for (auto& [key, value] : doc->items())
            // a key written as a phrase ("Level 1") may well be the text shown; an identifier may not
            if (value.is_string() && value.get<std::string>() != key && key.find(' ') == std::string::npos)
                out.insert(key);
        return out;
    }();
    return keys;
}

bool LooksLikeTermKey(const std::string& text, const std::set<std::string>& keys) {
    if (keys.count(text)) return true;
    if (text.size() < 5) return false;
    bool inner = false, underscore = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!IsIdentifierChar(c)) return false;
        if (c == '_' && i > 0 && i + 1 < text.size()) underscore = true;
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
            std::islower(static_cast<unsigned char>(text[i - 1])))
            inner = true;
    }
    return inner || underscore;
}

std::vector<std::string> UnresolvedIconTags(const std::string& plain) {
    std::vector<std::string> tags;
    size_t i = 0;
    while ((i = plain.find('#', i)) != std::string::npos) {
        size_t close = plain.find('#', i + 1);
        if (close == std::string::npos) break;
        const std::string name = plain.substr(i + 1, close - i - 1);
        const bool word = !name.empty() && std::all_of(name.begin(), name.end(), IsIdentifierChar);
        if (word && !TextIcons::Find(name)) {
            tags.push_back("#" + name + "#");
            i = close + 1;
        } else {
            i = word ? close + 1 : close;
        }
    }
    return tags;
}

bool HasPlaceholder(const std::string& plain) {
    // "{0}", "{1}"...: a term's place for a value that was never filled in
    for (size_t i = plain.find('{'); i != std::string::npos; i = plain.find('{', i + 1)) {
        size_t j = i + 1;
        while (j < plain.size() && std::isdigit(static_cast<unsigned char>(plain[j])))
            ++j;
        if (j > i + 1 && j < plain.size() && plain[j] == '}') return true;
    }
    return false;
}

bool HasDoubledSpace(const std::string& plain) {
    // Spaces beside a picture in the text are room around it, not a gap between words.
    for (size_t i = 0; i + 1 < plain.size(); ++i) {
        if (plain[i] != ' ' || plain[i + 1] != ' ') continue;
        size_t end = i;
        while (end < plain.size() && plain[end] == ' ')
            ++end;
        const bool afterIcon = i > 0 && plain[i - 1] == '#';
        const bool beforeIcon = end < plain.size() && plain[end] == '#';
        const bool edge = i == 0 || end == plain.size() || plain[i - 1] == '\n' || plain[end] == '\n';
        if (!afterIcon && !beforeIcon && !edge) return true;
        i = end;
    }
    return false;
}

} // namespace screencheck
