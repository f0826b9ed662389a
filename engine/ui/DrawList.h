#pragma once
// The frame's draw list: a flat list of draw commands built from the visible canvas and world
// objects in sorting order (sorting layer, then order; the hierarchy order inside a canvas), which
// every backend renders the same way. It also records the raycast targets of the canvas and what
// a person sees (objects, texts, buttons with their screen rectangles) for tests and tools.
#include "engine/FontFallback.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Graphic;
class Selectable;

struct DrawVertex {
    float x = 0, y = 0; // pixels from the top left of the screen, y down
    Color color;
    float u = 0, v = 0;
};

struct DrawCommand {
    enum class Kind { Mesh, Text, PushClip, PopClip };
    Kind kind = Kind::Mesh;
    // Mesh: triangles; a null texture draws plain colour.
    std::shared_ptr<Texture> texture;
    std::vector<DrawVertex> vertices;
    // Text: one run of one style; x, y its top left in pixels (y down), angle clockwise degrees.
    std::string text;
    float fontPixels = 0;
    bool bold = false;
    FontFace face = FontFace::Primary;
    Color color;
    float x = 0, y = 0, angle = 0;
    // PushClip: the clip rectangle in pixels (y down), already intersected with the enclosing one.
    Rect clip;
    // The instance id of the object that drew it (what a renderer reports as covered).
    uint64_t owner = 0;
};

// Two triangles (six vertices) that cover an axis-aligned rectangle in one colour, with texture
// coordinates that follow its edges: what renderers draw as one copy or fill.
struct AxisQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // pixels, y down
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0; // at the left, right, top and bottom edges
    Color color;
};
bool AsAxisQuad(const DrawVertex* six, AxisQuad& out);

struct RaycastTarget {
    Handle<Graphic> graphic;
    Vec2 quad[4]; // screen pixels, origin bottom left
    bool clipped = false;
    Rect clip; // screen pixels, origin bottom left
    bool Contains(Vec2 screen) const;
};

// What a person sees: one entry per visible graphic, world renderer and control.
struct VisibleItem {
    std::string kind;   // "image", "rawimage", "text", "sprite", "textmesh", "button", "toggle", ...
    std::string path;   // object path
    std::string name;   // object name
    std::string text;   // the text shown (for a control: the texts of its children)
    std::string detail; // sprite or texture name, toggle state...
    Rect rect;          // screen pixels, origin bottom left
    bool interactable = true;
    Handle<SceneObject> object;
};

struct DrawList {
    int screenWidth = 0, screenHeight = 0;
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawCommand> commands;
    std::vector<RaycastTarget> raycastTargets; // in drawing order (topmost last)
    std::vector<VisibleItem> items;            // in drawing order
    std::vector<VisibleItem> controls;         // buttons, toggles, sliders, input fields, scroll views

    // Lays out the canvases and builds the list for the current world and screen.
    static DrawList Build(bool withItems = true);
    // One line per visible item and control.
    std::string Dump() const;
    const VisibleItem* FindText(const std::string& text) const; // exact text, else containing it
    const VisibleItem* FindControl(const std::string& nameOrText) const;
    // A hash of everything drawn (screen size, clear colour and every command): two lists with
    // the same fingerprint draw the same picture.
    uint64_t Fingerprint() const;
};

// Decides whether a frame needs drawing: only when its draw list differs from the one drawn
// last, or when the drawn picture was lost (a window uncovered or resized). An unchanged frame
// draws nothing, so an idle screen costs no drawing at all.
class FrameChangeTracker {
public:
    // True when the list must be drawn; it then counts as the drawn picture.
    bool NeedsDraw(const DrawList& list);
    // Counts a frame whose drawing was decided elsewhere (by the damage of a software renderer).
    void Count(bool drawn);
    // The next frame draws whatever it holds.
    void Invalidate() { m_valid = false; }
    bool LastFrameDrawn() const { return m_lastDrawn; }
    // Frames in a row (up to the last one) that drew nothing.
    int64_t UnchangedFrames() const { return m_unchanged; }
    int64_t DrawnFrames() const { return m_drawn; }

private:
    bool m_valid = false;
    uint64_t m_fingerprint = 0;
    bool m_lastDrawn = false;
    int64_t m_unchanged = 0;
    int64_t m_drawn = 0;
};

// Only the raycast targets of the canvases, topmost last (no drawing work).
std::vector<RaycastTarget> BuildRaycastTargets();

} // namespace engine
