#pragma once
// Damage between two frames of drawing: which pixels may differ, so that a renderer that keeps its
// picture (a software surface, a window surface) redraws and presents only those.
//
// A frame is described by its footprints: one per drawn command, in drawing order, each with a key
// of everything that decides its pixels (its geometry, colours, texture, text, clip), the pixels
// it may touch and the part of them it paints fully opaque. The first footprint is the screen's
// clear colour. A pixel's colour depends only on the footprints that touch it and their order, so
// two frames differ only inside the bounds of the footprints that are not in both, in the same
// order: those bounds are the damage.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Whole pixels [x0, x1) x [y0, y1), from the top left, y down.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return Empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
    int Width() const { return Empty() ? 0 : x1 - x0; }
    int Height() const { return Empty() ? 0 : y1 - y0; }
    PixelRect Intersect(const PixelRect& o) const;
    // The smallest rectangle holding both (an empty one adds nothing).
    PixelRect Union(const PixelRect& o) const;
    bool Contains(const PixelRect& o) const {
        return o.Empty() || (!Empty() && o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1);
    }
    bool Overlaps(const PixelRect& o) const { return !Intersect(o).Empty(); }
    bool operator==(const PixelRect& o) const = default;
};

// The first pixel edge at or after v: a span [a, b) in pixels covers the pixels whose centres lie
// in it, so two shapes that share an edge never both paint a pixel.
int PixelEdge(float v);

struct Footprint {
    uint64_t key = 0;
    PixelRect bounds;     // every pixel the command may change (already inside its clip and the screen)
    PixelRect opaque;     // inside bounds: pixels it paints with full opacity; empty when none is sure
    uint32_t command = 0; // the command's index in its draw list (the clear colour: none)
    uint64_t owner = 0;   // the instance id of the object that drew it
};

// Drops the footprints that later opaque ones hide entirely: they change no pixel of the frame.
// The clear colour goes too when something opaque covers the whole screen. Returns how many
// were dropped; their owners are added to `owners` when given.
size_t DropHidden(std::vector<Footprint>& frame, std::vector<uint64_t>* owners = nullptr);

class DamageTracker {
public:
    // At most this many rectangles come out of a frame; more are merged.
    static constexpr size_t kMaxRects = 6;

    // The rectangles (inside the screen, few, possibly overlapping) in which this frame's pixels
    // may differ from the last frame's; the whole screen after Invalidate or a new screen size;
    // none when the frames draw the same picture. Keeps this frame for the next call: frame is
    // swapped with the last one (a buffer to fill again).
    const std::vector<PixelRect>& Update(std::vector<Footprint>& frame, PixelRect screen);
    // The next Update damages the whole screen.
    void Invalidate() { m_valid = false; }
    // The frame given to the last Update.
    const std::vector<Footprint>& Frame() const { return m_frame; }
    const std::vector<PixelRect>& Damage() const { return m_damage; }
    // Where drawing a rectangle of the last frame starts: the last footprint that paints all of it
    // opaquely (what lies under it never shows there); 0 when none does.
    size_t FirstVisible(const PixelRect& r) const;
    // A rectangle of the last frame cut into pieces that cover it once, each to be drawn from its
    // first footprint on: where an upper footprint paints a good share of it opaquely (a panel, a
    // dialog), that share starts there and only the rest around it is drawn from further down.
    struct Piece {
        PixelRect rect;
        size_t first = 0;
    };
    void Pieces(const PixelRect& r, std::vector<Piece>& out) const { Split(r, out, 0); }

private:
    void Split(const PixelRect& r, std::vector<Piece>& out, int depth) const;

    bool m_valid = false;
    PixelRect m_screen;
    std::vector<Footprint> m_frame;
    std::vector<PixelRect> m_damage;
    std::vector<size_t> m_covers; // indices of the footprints with an opaque part, in order
    // matching buffers, kept from frame to frame
    std::vector<std::pair<uint64_t, uint32_t>> m_byKey;
    std::vector<uint32_t> m_used;
    std::vector<int64_t> m_match, m_prev;
    std::vector<size_t> m_tails;
    std::vector<char> m_keptNew, m_keptOld;
};

// Merges rectangles until at most `most` are left, joining first the pairs whose union wastes
// the least area; rectangles that overlap or touch are always joined.
std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects, size_t most);

} // namespace engine
