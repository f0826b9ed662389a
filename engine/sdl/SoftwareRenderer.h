#pragma once
// Draws draw lists into a 32-bit surface that keeps its picture from frame to frame (a window's
// own surface, or an offscreen one), redrawing only what changed.
//
// Each frame the commands become footprints (engine/ui/FrameDamage.h): what lies wholly under an
// opaque command is dropped, the rest is compared with the last frame, and only the damaged
// rectangles are drawn again, each from the topmost command that covers it opaquely. The pixels
// come from engine/sdl/SoftRaster, whose shapes paint the same pixels however they are clipped,
// so a picture drawn in pieces is the picture drawn whole.
#include "engine/sdl/SoftRaster.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FrameDamage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

class SoftwareRenderer {
public:
    SoftwareRenderer();
    ~SoftwareRenderer();
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    // Whether a surface can be drawn on: 32 bits a pixel, red, green and blue in the low three
    // bytes (ARGB8888 or RGB888).
    static bool CanDrawOn(const SDL_Surface* surface);

    // Draws the list on the surface: what changed since the last frame drawn there, or all of it
    // after Invalidate, a new surface or a new size. Returns the rectangles drawn, none when the
    // picture did not change.
    const std::vector<PixelRect>& Render(const DrawList& list, SDL_Surface* target);
    // The next Render draws the whole picture (the surface lost it).
    void Invalidate() { m_damage.Invalidate(); }
    // Off: every Render draws every command of the list on the whole surface, nothing skipped or
    // kept (what the pieces are compared with).
    void SetDamageTracking(bool on) { m_tracking = on; }

    // The last Render: commands whose shapes were drawn (once per damaged rectangle they touch),
    // the pixels of the damaged rectangles, and the pixels painted (a pixel under three shapes
    // counts three times).
    int LastFrameCalls() const { return m_calls; }
    int64_t LastDrawnPixels() const { return m_drawnPixels; }
    int64_t LastPaintedPixels() const { return m_paintedPixels; }
    // Objects (instance ids, sorted) all of whose drawing in the last frame lay under something
    // opaque, and, when there are any, those that drew where it shows.
    const std::vector<uint64_t>& CoveredOwners() const { return m_covered; }
    const std::vector<uint64_t>& ShownOwners() const { return m_shown; }

private:
    struct Op {
        enum class Kind : uint8_t { Fill, Copy, Triangles };
        Kind kind = Kind::Fill;
        raster::Filter filter = raster::Filter::Nearest;
        bool opaqueTexels = false; // Copy: every texel it reads has full alpha
        raster::Rgba color;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // Fill, Copy
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // Copy: texels
        const raster::Source* source = nullptr;
        uint32_t first = 0, count = 0; // Triangles: vertices
        PixelRect uvBounds;            // Triangles: texels the samples stay in
    };
    struct Prepared {
        uint32_t firstOp = 0, opCount = 0;
        PixelRect clip;
    };
    struct CachedTexture {
        std::weak_ptr<Texture> texture;
        SDL_Surface* decoded = nullptr; // a PNG's pixels (RGBA bytes)
        raster::Source source;
        bool opaque = false; // every pixel has full alpha
        bool ok = false;
        // Half the size, each texel the average of four: what an image drawn at half its size
        // or less samples (a quarter of the reads, and no texel skipped). Made when first needed.
        std::vector<uint8_t> halfPixels;
        raster::Source half;
        bool halfMade = false;
        // A decoded image that only its half-size copy has drawn for a while gives its pixels
        // back (decoded again from its PNG when needed).
        uint64_t lastFullUse = 0; // milliseconds
    };
    struct TextEntry {
        std::vector<uint8_t> mask;
        raster::Source source;
        int ascent = 0;
        uint64_t lastUse = 0;
    };

    CachedTexture* TextureFor(const std::shared_ptr<Texture>& texture);
    // The largest part of the texels, inset alike on all sides, whose every texel has full alpha
    // (the region itself when it is opaque; empty when no inset of a quarter of it is).
    PixelRect OpaqueInside(uint64_t key, const raster::Source& source, bool opaque, const PixelRect& texels);
    const raster::Source& HalfOf(CachedTexture& cached);
    const raster::Source& FullOf(CachedTexture& cached);
    static bool Decode(CachedTexture& cached, const Texture& texture);
    TTF_Font* FontFor(int pixels, bool bold, FontFace face);
    const TextEntry* TextFor(const std::string& text, int pixels, bool bold, FontFace face);
    // The command's ops, footprint and clip; false when it draws nothing.
    bool Prepare(const DrawCommand& c, const PixelRect& clip, Footprint& out);
    void DrawCommandOps(uint32_t command, const PixelRect& area);
    void Sweep();

    bool m_tracking = true;
    DamageTracker m_damage;
    SDL_Surface* m_lastTarget = nullptr;
    raster::Target m_target;
    raster::Rgba m_clear;
    std::vector<Op> m_ops;
    std::vector<raster::Vertex> m_vertices;
    std::vector<Prepared> m_prepared;
    std::vector<PixelRect> m_drawn;
    std::vector<Footprint> m_footprints; // this frame's (kept buffers)
    std::vector<PixelRect> m_clips;
    std::vector<DamageTracker::Piece> m_pieces;
    std::unordered_map<uint64_t, CachedTexture> m_textures;
    std::unordered_map<uint64_t, PixelRect> m_opaqueRegions;
    // One open face per file and weight, set to the size of the text it renders (each open face
    // holds its own tables and caches).
    struct OpenFont {
        TTF_Font* font = nullptr;
        int pixels = 0;
    };
    std::map<std::pair<bool, FontFace>, OpenFont> m_fonts;
    std::unordered_map<std::string, TextEntry> m_texts;
    std::string m_textKey;
    std::vector<uint64_t> m_shown, m_covered;
    uint64_t m_frame = 0;
    uint64_t m_now = 0, m_lastSweep = 0; // milliseconds
    int m_calls = 0;
    int64_t m_drawnPixels = 0;
    int64_t m_paintedPixels = 0;
};

} // namespace engine
