/*
 * Turns a draw list into pixels of a 32-bit SDL surface and, while tracking is on, repaints just
 * the areas that the damage tracker reports. Render walks the commands under a stack of clips, and
 * Prepare turns each one into ops (fill, copy, triangles) and a footprint: a hash of what it
 * draws, the pixels it may touch and one rectangle it fully hides. DrawCommandOps then replays the
 * ops inside each area to repaint, in list order because later ones blend over earlier ones. Ops
 * point into the texture and text caches, so the caches are swept before the first command is
 * prepared. Whatever changes a command's pixels has to go into its hash.
 */
#include "engine/sdl/SoftwareRenderer.h"

#include "engine/Log.h"
#include "engine/System.h"
#include "engine/TextLayout.h"
#include "engine/sdl/SdlFonts.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Stands in a footprint for the clear, which has no entry in m_prepared, so DrawCommandOps must
// test for it before it indexes that list.
constexpr uint32_t kClearCommand = std::numeric_limits<uint32_t>::max();
// A copy this close to its texture's size is drawn texel for texel; others are filtered.
constexpr double kUnscaledTolerance = 0.01;
// Texels per pixel from which an image samples its half-size copy.
constexpr float kHalfSizeScale = 1.6f;
// Milliseconds after which a decoded image that only its half-size copy draws gives its pixels
// back, and between two sweeps of the caches.
constexpr uint64_t kKeepUnusedMs = 3000;
constexpr uint64_t kSweepMs = 1000;

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

raster::Rgba ToRgba(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// A 64-bit hash of words, for the keys of the footprints.
struct Hasher {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    // Each word is stirred into the running state, so the order of the calls counts: the same
    // words in another order give another key.
    void Mix(uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    // Hashes the bit pattern, not the value, so 0 and -0 give different keys. The memcpy reads the
    // bits without breaking the aliasing rules.
    void Float(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Mix(bits);
    }
    // Takes eight bytes at a time, then a zero-filled tail of up to seven. The low byte of the
    // length goes into the tail's top byte, so two runs that differ just in trailing zeros still
    // differ: 20 bytes make two full words and a tail of four bytes marked with 20.
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t v;
            std::memcpy(&v, p + i, 8);
            Mix(v);
        }
        uint64_t rest = 0;
        std::memcpy(&rest, p + i, n - i);
        Mix(rest ^ (static_cast<uint64_t>(n) << 56));
    }
    // The casts to 32 bits come first because coordinates can be negative: a y0 of -1 widened with
    // its sign would set all the bits that hold x0.
    void Rect(const PixelRect& r) {
        Mix((static_cast<uint64_t>(static_cast<uint32_t>(r.x0)) << 32) | static_cast<uint32_t>(r.y0));
        Mix((static_cast<uint64_t>(static_cast<uint32_t>(r.x1)) << 32) | static_cast<uint32_t>(r.y1));
    }
};

// The sign is dropped because mirrored copies have a negative scale: -1 counts as unscaled. Both
// axes must be within the tolerance, so 1.005 by 1 stays texel for texel while 1.005 by 1.02 is
// filtered.
raster::Filter FilterFor(double texelsPerPixelX, double texelsPerPixelY) {
    bool unscaled = std::fabs(std::fabs(texelsPerPixelX) - 1) <= kUnscaledTolerance &&
                    std::fabs(std::fabs(texelsPerPixelY) - 1) <= kUnscaledTolerance;
    return unscaled ? raster::Filter::Nearest : raster::Filter::Bilinear;
}

// The rectangle must lie inside the image, since nothing here checks it. An empty rectangle counts
// as opaque, so callers test for that themselves; a mask or a source without pixels does not.
bool AllOpaque(const raster::Source& s, const PixelRect& r) {
    if (s.mask || !s.data) return false;
    for (int y = r.y0; y < r.y1; ++y) {
        const uint8_t* row = s.data + static_cast<size_t>(y) * s.pitch;
        for (int x = r.x0; x < r.x1; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

} // namespace

// A failed start of SDL_ttf is logged and construction goes on. TTF_Init is skipped when the
// library is already running, and the destructor does not shut it down.
SoftwareRenderer::SoftwareRenderer() {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("sdl", std::string("TTF_Init: ") + TTF_GetError());
    SdlFonts::Install();
}

// Frees the surfaces decoded here; pixels borrowed from a texture have no surface and stay with
// their texture. It has to run before SDL_ttf is shut down, because it closes fonts.
SoftwareRenderer::~SoftwareRenderer() {
    for (auto& [id, t] : m_textures)
        if (t.decoded) SDL_FreeSurface(t.decoded);
    for (auto& [k, f] : m_fonts)
        if (f.font) TTF_CloseFont(f.font);
}

// The rasteriser writes 0xAARRGGBB words straight into the surface, so the colour masks must match
// exactly. The alpha mask is not looked at, so a format with an unused top byte passes too. The
// pitch must divide by 4 because the rows are stepped in whole pixels.
bool SoftwareRenderer::CanDrawOn(const SDL_Surface* s) {
    return s && s->format && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000u &&
           s->format->Gmask == 0x0000FF00u && s->format->Bmask == 0x000000FFu && (s->pitch % 4) == 0;
}

// Finds or makes the entry for a texture's id. A texture that cannot be decoded is stored as well,
// with ok left unset, so the attempt and its log line are not repeated on every frame. Callers
// must check ok, not just the pointer.
SoftwareRenderer::CachedTexture* SoftwareRenderer::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    auto it = m_textures.find(texture->Id());
    if (it != m_textures.end()) return &it->second;
    CachedTexture entry;
    // A weak reference: the cache does not keep the texture alive, and Sweep drops the entry once
    // the texture is gone, before its borrowed pixels could be used again.
    entry.texture = texture;
    if (texture->HasRGBA()) {
        // drawn straight from the texture's own pixels: no second copy
        entry.source = {texture->RGBA().data(), texture->Width(), texture->Height(), texture->Width() * 4,
                        false};
        entry.ok = true;
    } else if (!texture->PNG().empty()) {
        entry.ok = Decode(entry, *texture);
    }
    entry.lastFullUse = m_now;
    if (entry.ok) {
        // Scanned once over the whole image. The answer outlives the pixels when Sweep releases
        // them, and it spares OpaqueInside its own scan.
        entry.opaque = AllOpaque(entry.source, {0, 0, entry.source.width, entry.source.height});
    } else {
        Log::Error("sdl", "cannot decode the texture " + texture->Name() + ": " + SDL_GetError());
    }
    // The entry is copied into the map. That works because it does not yet point into itself: the
    // half-size pixels are made later, in place.
    return &m_textures.emplace(texture->Id(), entry).first->second;
}

// Reads the PNG from the texture's own memory, and the 1 passed to IMG_Load_RW closes the stream
// whether or not loading works. RGBA32 means red, green, blue, alpha in byte order on every
// machine, which is what raster::Source expects. On failure the entry's source is left as it was.
bool SoftwareRenderer::Decode(CachedTexture& entry, const Texture& texture) {
    SDL_RWops* rw = SDL_RWFromConstMem(texture.PNG().data(), static_cast<int>(texture.PNG().size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (loaded) {
        entry.decoded = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!entry.decoded) return false;
    entry.source = {static_cast<const uint8_t*>(entry.decoded->pixels), entry.decoded->w, entry.decoded->h,
                    entry.decoded->pitch, false};
    return true;
}

// Gives the full-size pixels and notes the time of use, which holds off their release by Sweep. If
// they were released, they are decoded again into the same entry. When that fails the data stays
// null, and CopyRect draws nothing from such a source.
const raster::Source& SoftwareRenderer::FullOf(CachedTexture& t) {
    t.lastFullUse = m_now;
    if (!t.source.data)
        if (auto texture = t.texture.lock())
            if (!Decode(t, *texture))
                Log::Error("sdl",
                           "cannot decode the texture " + texture->Name() + " again: " + SDL_GetError());
    return t.source;
}

// Finds a rectangle of opaque texels inside the region, or an empty one. Results are kept by key
// and region, so the key must name one fixed set of pixels: Prepare passes twice the texture's id
// for the full image and one more for its half-size copy.
PixelRect SoftwareRenderer::OpaqueInside(uint64_t key, const raster::Source& source, bool opaque,
                                         const PixelRect& region) {
    const PixelRect texels = region.Intersect({0, 0, source.width, source.height});
    if (opaque) return texels;
    if (source.mask || texels.Empty()) return {};
    Hasher h;
    h.Mix(key);
    h.Rect(texels);
    if (auto it = m_opaqueRegions.find(h.h); it != m_opaqueRegions.end()) return it->second;
    // Rounded corners and soft edges: the smallest inset that leaves only opaque texels (an
    // inset rectangle of an opaque one is opaque too, so the insets are searched by halves).
    auto inset = [&](int k) { return PixelRect{texels.x0 + k, texels.y0 + k, texels.x1 - k, texels.y1 - k}; };
    PixelRect found;
    if (AllOpaque(source, texels)) {
        found = texels;
    } else {
        // Insets up to a quarter of the shorter side are tried; if that one still meets a clear
        // texel, the result is empty. From here lo fails and hi passes. For 40 by 24 texels with
        // corners that need 3, hi starts at 6, then 3 passes, 1 and 2 fail, and the search ends
        // with 3.
        int lo = 0, hi = std::min(texels.Width(), texels.Height()) / 4; // lo fails
        if (hi > 0 && AllOpaque(source, inset(hi))) {
            while (hi - lo > 1) {
                int mid = (lo + hi) / 2;
                (AllOpaque(source, inset(mid)) ? hi : lo) = mid;
            }
            found = inset(hi);
        }
    }
    // Sweep does not prune this map, so its size is bounded here. Dropping it all costs no more
    // than scanning the regions again.
    if (m_opaqueRegions.size() > 4096) m_opaqueRegions.clear();
    m_opaqueRegions[h.h] = found;
    return found;
}

// Makes the half-size copy at its first use and keeps it. From then on drawing from it does not
// touch lastFullUse, which is how Sweep learns that the full pixels lie idle.
const raster::Source& SoftwareRenderer::HalfOf(CachedTexture& t) {
    if (t.halfMade) return t.half;
    // Set before the work, so an image whose pixels cannot be had is not tried again; its half
    // then stays without data.
    t.halfMade = true;
    const raster::Source& s = FullOf(t);
    if (!s.data) return t.half;
    // Odd sizes round down, so a width of 5 gives 2 and leaves out the last column. A side of one
    // texel stays one.
    const int w = std::max(1, s.width / 2), h = std::max(1, s.height / 2);
    t.halfPixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // the average of the four, weighted by their alpha (no dark fringe from clear texels)
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // The two bits of k pick the texel of the 2 by 2 block. The clamp matters for an
                // image one texel wide or high, where the same texel is read twice.
                const int sx = std::min(s.width - 1, 2 * x + (k & 1)),
                          sy = std::min(s.height - 1, 2 * y + (k >> 1));
                const uint8_t* p = s.data + static_cast<size_t>(sy) * s.pitch + static_cast<size_t>(sx) * 4;
                for (int c = 0; c < 3; ++c)
                    sum[c] += p[c] * uint32_t(p[3]);
                sum[3] += p[3];
            }
            uint8_t* out = &t.halfPixels[(static_cast<size_t>(y) * w + x) * 4];
            // One opaque texel with red 200 and three clear ones: the sum is 200 * 255 = 51000,
            // divided by the alpha sum 255 it gives 200 again, and the alpha becomes (255 + 2) / 4
            // = 64. A texel that is clear throughout avoids the division by zero.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<uint8_t>(sum[3] ? (sum[c] + sum[3] / 2) / sum[3] : 0);
            out[3] = static_cast<uint8_t>((sum[3] + 2) / 4);
        }
    t.half = {t.halfPixels.data(), w, h, w * 4, false};
    return t.half;
}

// Keeps one open font per weight and face and resizes it in place, so the returned font has the
// requested size just until the next call with another size. Returns null when the primary face
// cannot be opened either.
TTF_Font* SoftwareRenderer::FontFor(int pixels, bool bold, FontFace face) {
    auto key = std::make_pair(bold, face);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        OpenFont& open = it->second;
        if (open.font && open.pixels != pixels && TTF_SetFontSize(open.font, pixels) == 0)
            open.pixels = pixels;
        if (open.font && open.pixels == pixels) return open.font;
        // Reached when the resize failed, which gives the font at its old size, or when the face
        // did not open earlier. Another face then falls back to the primary one; the primary
        // returns its null, which ends the recursion.
        if (open.font || face == FontFace::Primary) return open.font;
        return FontFor(pixels, bold, FontFace::Primary);
    }
    TTF_Font* font = SdlFonts::Open(face, pixels, bold);
    // A failed open is stored too, so it is not tried again for every text.
    m_fonts[key] = {font, pixels};
    if (!font) {
        Log::Error("sdl", std::string("cannot open a font face: ") + TTF_GetError());
        // the CJK face missing: its characters draw as the primary face's boxes
        if (face != FontFace::Primary) return FontFor(pixels, bold, FontFace::Primary);
    }
    return font;
}

// Gives the coverage mask of a text, rendered at its first use. A text without pixels, such as an
// empty one or one with no font, gives null, and that result is cached as well.
const SoftwareRenderer::TextEntry* SoftwareRenderer::TextFor(const std::string& text, int pixels, bool bold,
                                                             FontFace face) {
    // the key is built in a kept buffer: looking a text up allocates nothing
    std::string& key = m_textKey;
    key.clear();
    // The key reads like 16b0Hello for 16 pixels, bold, face 0. The letter ends the number and the
    // face takes one character, so a text that starts with digits cannot be mistaken for another
    // size.
    key.append(std::to_string(pixels)).push_back(bold ? 'b' : 'r');
    key.push_back(static_cast<char>('0' + static_cast<int>(face)));
    key.append(text);
    if (auto it = m_texts.find(key); it != m_texts.end()) {
        it->second.lastUse = m_frame;
        return it->second.mask.empty() ? nullptr : &it->second;
    }
    TextEntry t;
    t.lastUse = m_frame;
    if (TTF_Font* font = FontFor(pixels, bold, face)) {
        t.ascent = TTF_FontAscent(font);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (argb && argb->w > 0 && argb->h > 0) {
            // the glyphs are white: only their coverage is kept, a quarter of the pixels' bytes
            t.mask.resize(static_cast<size_t>(argb->w) * argb->h);
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                // ARGB8888 is defined on the whole 32-bit word, so alpha is the top byte of the
                // value on either byte order.
                const auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
                for (int x = 0; x < argb->w; ++x)
                    t.mask[static_cast<size_t>(y) * argb->w + x] = static_cast<uint8_t>(row[x] >> 24);
            }
            SDL_UnlockSurface(argb);
            // The data pointer stays null until the mask has reached its final place in the map. A
            // mask has one byte per texel, so its pitch is its width.
            t.source = {nullptr, argb->w, argb->h, argb->w, true};
        }
        if (argb) SDL_FreeSurface(argb);
    }
    auto& entry = m_texts.emplace(key, std::move(t)).first->second;
    entry.source.data = entry.mask.empty() ? nullptr : entry.mask.data();
    return entry.mask.empty() ? nullptr : &entry;
}

// Runs before any op of the frame exists, since it frees pixels and erases entries that ops would
// point to.
void SoftwareRenderer::Sweep() {
    bool released = false;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        CachedTexture& t = it->second;
        if (t.texture.expired()) {
            if (t.decoded) SDL_FreeSurface(t.decoded);
            it = m_textures.erase(it);
            continue;
        }
        // Pixels are released just when they can be decoded again (borrowed ones have no surface)
        // and a half-size copy has been made.
        if (t.decoded && t.halfMade && m_now - t.lastFullUse > kKeepUnusedMs) {
            SDL_FreeSurface(t.decoded);
            t.decoded = nullptr;
            // The null pointer tells FullOf to decode again. Width and height stay, because
            // Prepare scales texture coordinates by them without asking for the pixels.
            t.source.data = nullptr;
            released = true;
        }
        ++it;
    }
    // Texts are trimmed once there are more than 600, and then just those unused for over 120
    // rendered frames, so the cache can stay larger while its texts are in use.
    if (m_texts.size() > 600) {
        std::erase_if(m_texts, [&](const auto& entry) { return m_frame - entry.second.lastUse > 120; });
    }
    if (released) System::ReleaseFreeMemory();
}

// Adds a command's ops to the frame and describes them in the footprint. Returns false, leaving no
// ops behind, when nothing would show: a texture that failed, a text without pixels, or bounds
// that are empty after clipping.
bool SoftwareRenderer::Prepare(const DrawCommand& c, const PixelRect& clip, Footprint& out) {
    Hasher h;
    h.Mix(static_cast<uint64_t>(c.kind));
    // The clip belongs to the key, because the same shape under another clip paints other pixels.
    h.Rect(clip);
    const uint32_t firstOp = static_cast<uint32_t>(m_ops.size());
    PixelRect bounds, opaque;
    // Bounds grow to hold every part, but opaque keeps the largest single solid rectangle: a union
    // could claim pixels between two parts that neither paints. Of solids with areas 100 and 150
    // the second is kept.
    auto cover = [&](PixelRect r, PixelRect solid) {
        bounds = bounds.Union(r.Intersect(clip));
        solid = solid.Intersect(r).Intersect(clip);
        if (solid.Area() > opaque.Area()) opaque = solid;
    };
    if (c.kind == DrawCommand::Kind::Mesh) {
        CachedTexture* tex = c.texture ? TextureFor(c.texture) : nullptr;
        if (c.texture && !(tex && tex->ok)) return false;
        h.Mix(c.texture ? c.texture->Id() : 0);
        h.Bytes(c.vertices.data(), c.vertices.size() * sizeof(DrawVertex));
        const float tw = tex ? static_cast<float>(tex->source.width) : 1.f;
        const float th = tex ? static_cast<float>(tex->source.height) : 1.f;
        const raster::Source* full = nullptr; // the full-size pixels, decoded when first needed
        auto fullSource = [&] {
            if (!full) full = &FullOf(*tex);
            return full;
        };
        // The op stores the index of its first vertex, not a pointer, because m_vertices may move
        // as later commands add to it.
        auto triangles = [&](size_t first, size_t count) {
            Op op;
            op.kind = Op::Kind::Triangles;
            op.first = static_cast<uint32_t>(m_vertices.size());
            op.count = static_cast<uint32_t>(count);
            op.source = tex ? fullSource() : nullptr;
            float minu = 1e30f, minv = 1e30f, maxu = -1e30f, maxv = -1e30f;
            for (size_t i = first; i < first + count; ++i) {
                const DrawVertex& v = c.vertices[i];
                raster::Vertex rv{v.x,
                                  v.y,
                                  v.color.r * 255.f,
                                  v.color.g * 255.f,
                                  v.color.b * 255.f,
                                  std::clamp(v.color.a, 0.f, 1.f) * 255.f,
                                  v.u * tw,
                                  v.v * th};
                m_vertices.push_back(rv);
                minu = std::min(minu, rv.u);
                maxu = std::max(maxu, rv.u);
                minv = std::min(minv, rv.v);
                maxv = std::max(maxv, rv.v);
            }
            if (tex) {
                auto clampTo = [](float v, int hi) {
                    return static_cast<int>(std::clamp(v, 0.f, static_cast<float>(hi)));
                };
                // Rounds outwards to whole texels: u from 10.2 to 19.5 gives texels 10 up to, but
                // not including, 20.
                op.uvBounds = {clampTo(std::floor(minu), tex->source.width),
                               clampTo(std::floor(minv), tex->source.height),
                               clampTo(std::ceil(maxu), tex->source.width),
                               clampTo(std::ceil(maxv), tex->source.height)};
                // When all the vertices share a texture coordinate on a texel edge, the range
                // would be empty, so it is widened to one texel. A range that starts at the
                // image's end is pulled back to the last texel when it is drawn.
                if (op.uvBounds.x1 <= op.uvBounds.x0) op.uvBounds.x1 = op.uvBounds.x0 + 1;
                if (op.uvBounds.y1 <= op.uvBounds.y0) op.uvBounds.y1 = op.uvBounds.y0 + 1;
            }
            cover(raster::TrianglesCover(&m_vertices[op.first], op.count), {});
            m_ops.push_back(op);
        };
        const size_t n = c.vertices.size();
        // Meshes in sixes are read as quads of two triangles. Those that are upright rectangles
        // become a fill or a copy, which can also report what they hide; the others stay
        // triangles. Ops keep the order of the vertices, so overlapping quads blend as listed.
        if (n > 0 && n % 6 == 0) {
            for (size_t q = 0; q < n; q += 6) {
                AxisQuad quad;
                if (!AsAxisQuad(&c.vertices[q], quad)) {
                    triangles(q, 6);
                    continue;
                }
                Op op;
                op.color = ToRgba(quad.color);
                op.x0 = quad.x0;
                op.y0 = quad.y0;
                op.x1 = quad.x1;
                op.y1 = quad.y1;
                PixelRect covered = raster::Cover(quad.x0, quad.y0, quad.x1, quad.y1);
                if (!tex) {
                    op.kind = Op::Kind::Fill;
                    cover(covered, op.color.a == 255 ? covered : PixelRect{});
                } else {
                    op.kind = Op::Kind::Copy;
                    op.u0 = quad.u0 * tw;
                    op.u1 = quad.u1 * tw;
                    op.v0 = quad.v0 * th;
                    op.v1 = quad.v1 * th;
                    // Drawn at half its size or less, an image whose corners lie on even texels
                    // samples its half-size copy (whose texels then never mix a neighbour's).
                    const float sx = std::fabs(op.u1 - op.u0) / (quad.x1 - quad.x0);
                    const float sy = std::fabs(op.v1 - op.v0) / (quad.y1 - quad.y0);
                    // (texture coordinates are fractions of the size: a corner within a thousandth
                    // of an even texel is on it)
                    auto even = [](float v) {
                        const float r = std::round(v);
                        return std::fabs(v - r) < 1e-3f && std::fmod(r, 2.f) == 0;
                    };
                    // The switch comes at 1.6 texels per pixel on both axes: 160 texels over 100
                    // pixels already use the half copy, whose 80 texels are then enlarged by 1.25.
                    const bool half = sx >= kHalfSizeScale && sy >= kHalfSizeScale && even(op.u0) &&
                                      even(op.u1) && even(op.v0) && even(op.v1) && !tex->source.mask;
                    op.source = half ? &HalfOf(*tex) : fullSource();
                    if (half) {
                        // Rounding comes before halving. A corner at 63.9996 becomes 64 and then
                        // 32; halved as it is, 31.9998 would round down to texel 31 and let a
                        // neighbour on the sheet into the samples.
                        op.u0 = std::round(op.u0) / 2;
                        op.u1 = std::round(op.u1) / 2;
                        op.v0 = std::round(op.v0) / 2;
                        op.v1 = std::round(op.v1) / 2;
                    }
                    // Measured with the halved coordinates, so an image drawn at exactly half its
                    // size is copied texel for texel from its half copy.
                    op.filter = FilterFor((op.u1 - op.u0) / (quad.x1 - quad.x0),
                                          (op.v1 - op.v0) / (quad.y1 - quad.y0));
                    // The same rounding by which CopyRect limits its samples, so what is found
                    // opaque here is what will be read there.
                    PixelRect texels{static_cast<int>(std::floor(std::min(op.u0, op.u1))),
                                     static_cast<int>(std::floor(std::min(op.v0, op.v1))),
                                     static_cast<int>(std::ceil(std::max(op.u0, op.u1))),
                                     static_cast<int>(std::ceil(std::max(op.v0, op.v1)))};
                    // The full image's opaque flag holds for the half copy too: four alphas of 255
                    // average to (1020 + 2) / 4 = 255.
                    const PixelRect inner =
                        OpaqueInside(c.texture->Id() * 2 + (half ? 1 : 0), *op.source, tex->opaque, texels);
                    op.opaqueTexels = !inner.Empty() &&
                                      inner == texels.Intersect({0, 0, op.source->width, op.source->height});
                    PixelRect solid;
                    if (op.color.a == 255 && op.opaqueTexels) {
                        solid = covered;
                    } else if (op.color.a == 255 && !inner.Empty()) {
                        // The pixels whose samples (both of a filtered pair) are all opaque texels:
                        // centres from u = inner.x0 + 0.5 to inner.x1 - 0.5, a pixel less each side.
                        auto span = [](float a0, float a1, float t0, float t1, float lo, float hi, float& p0,
                                       float& p1) {
                            // For texels 0 to 50 on pixels 0 to 100 with texels 5 to 45 opaque, k
                            // is 2: centres 5.5 and 44.5 land on 11 and 89, and a pixel less each
                            // side leaves 12 to 88. In a mirrored copy k is negative and the ends
                            // come out swapped.
                            const float k = (a1 - a0) / (t1 - t0); // pixels per texel
                            p0 = a0 + (lo - t0) * k;
                            p1 = a0 + (hi - t0) * k;
                            if (p1 < p0) std::swap(p0, p1);
                        };
                        float px0, px1, py0, py1;
                        span(quad.x0, quad.x1, op.u0, op.u1, inner.x0 + 0.5f, inner.x1 - 0.5f, px0, px1);
                        span(quad.y0, quad.y1, op.v0, op.v1, inner.y0 + 0.5f, inner.y1 - 0.5f, py0, py1);
                        PixelRect r = raster::Cover(px0, py0, px1, py1);
                        solid = PixelRect{r.x0 + 1, r.y0 + 1, r.x1 - 1, r.y1 - 1}.Intersect(covered);
                    }
                    cover(covered, solid);
                }
                m_ops.push_back(op);
            }
        } else if (n >= 3) {
            // One or two vertices left over are dropped: 8 vertices draw two triangles.
            triangles(0, n - n % 3);
        }
    } else if (c.kind == DrawCommand::Kind::Text) {
        // Fonts open at whole pixel sizes of at least 1, and k below makes up the difference. Size
        // 15.4 renders at 15 and is stretched by about 1.027, which is enough to be filtered.
        const int px = std::max(1, static_cast<int>(std::lround(c.fontPixels)));
        const TextEntry* t = TextFor(c.text, px, c.bold, c.face);
        if (!t) return false;
        h.Bytes(c.text.data(), c.text.size());
        const float f[7] = {c.fontPixels, c.color.r, c.color.g, c.color.b, c.color.a, c.x, c.y};
        h.Bytes(f, sizeof f);
        h.Float(c.angle);
        h.Mix((c.bold ? 1u : 0u) | (static_cast<uint64_t>(c.face) << 1));
        const float k = c.fontPixels / px;
        // Every face sits on the baseline the layout placed: its top is the layout's ascent above it.
        const float lift =
            c.face == FontFace::Primary ? 0.f : FontMetrics::kAscent * c.fontPixels - t->ascent * k;
        const float x0 = c.x, y0 = c.y + lift, w = t->source.width * k, hgt = t->source.height * k;
        const raster::Rgba tint = ToRgba(c.color);
        if (c.angle == 0) {
            Op op;
            op.kind = Op::Kind::Copy;
            op.color = tint;
            op.x0 = x0;
            op.y0 = y0;
            op.x1 = x0 + w;
            op.y1 = y0 + hgt;
            op.u1 = static_cast<float>(t->source.width);
            op.v1 = static_cast<float>(t->source.height);
            op.source = &t->source;
            op.filter = FilterFor(1 / k, 1 / k);
            // Text reports nothing as hidden, since the background shows between its glyphs.
            cover(raster::Cover(op.x0, op.y0, op.x1, op.y1), {});
            m_ops.push_back(op);
        } else {
            // turned clockwise about its top left corner
            const double a = c.angle * 3.14159265358979323846 / 180.0;
            const float cs = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
            // With y growing downwards this turns clockwise: at 90 degrees the corner (w, 0) lands
            // straight below the origin, at (0, w).
            auto at = [&](float dx, float dy, float u, float v) {
                return raster::Vertex{x0 + dx * cs - dy * sn,
                                      y0 + dx * sn + dy * cs,
                                      static_cast<float>(tint.r),
                                      static_cast<float>(tint.g),
                                      static_cast<float>(tint.b),
                                      static_cast<float>(tint.a),
                                      u,
                                      v};
            };
            const float W = static_cast<float>(t->source.width), H = static_cast<float>(t->source.height);
            // The corners go round the rectangle, so the triangles 0 1 2 and 0 2 3 share a
            // diagonal. Its pixels are painted once, and translucent text shows no seam there.
            raster::Vertex q[4] = {at(0, 0, 0, 0), at(w, 0, W, 0), at(w, hgt, W, H), at(0, hgt, 0, H)};
            Op op;
            op.kind = Op::Kind::Triangles;
            op.first = static_cast<uint32_t>(m_vertices.size());
            op.count = 6;
            op.source = &t->source;
            op.uvBounds = {0, 0, t->source.width, t->source.height};
            for (int i : {0, 1, 2, 0, 2, 3})
                m_vertices.push_back(q[i]);
            cover(raster::TrianglesCover(&m_vertices[op.first], 6), {});
            m_ops.push_back(op);
        }
    }
    if (bounds.Empty()) {
        m_ops.resize(firstOp);
        return false;
    }
    h.Rect(bounds);
    out.key = h.h;
    out.bounds = bounds;
    out.opaque = opaque;
    // The footprint's command is an index into this list and holds for this Render alone, as the
    // next one clears the list. The clip is kept because the replay must cut the ops by it again.
    m_prepared.push_back({firstOp, static_cast<uint32_t>(m_ops.size()) - firstOp, clip});
    out.command = static_cast<uint32_t>(m_prepared.size() - 1);
    out.owner = c.owner;
    return true;
}

// Paints one command inside one area, and may be called for the same command with several areas.
// The pieces join without seams because a pixel's colour does not depend on where the clipping
// starts.
void SoftwareRenderer::DrawCommandOps(uint32_t command, const PixelRect& area) {
    ++m_calls;
    if (command == kClearCommand) {
        raster::FillRect(m_target, area, static_cast<float>(area.x0), static_cast<float>(area.y0),
                         static_cast<float>(area.x1), static_cast<float>(area.y1), m_clear);
        m_paintedPixels += area.Area();
        return;
    }
    const Prepared& p = m_prepared[command];
    const PixelRect clip = p.clip.Intersect(area);
    if (clip.Empty()) return;
    for (uint32_t i = p.firstOp; i < p.firstOp + p.opCount; ++i) {
        const Op& op = m_ops[i];
        // Counts the pixels each op covers inside the clip, so overlaps count repeatedly and
        // triangles count by their bounding box.
        m_paintedPixels +=
            (op.kind == Op::Kind::Triangles ? raster::TrianglesCover(&m_vertices[op.first], op.count)
                                            : raster::Cover(op.x0, op.y0, op.x1, op.y1))
                .Intersect(clip)
                .Area();
        switch (op.kind) {
        case Op::Kind::Fill:
            raster::FillRect(m_target, clip, op.x0, op.y0, op.x1, op.y1, op.color);
            break;
        case Op::Kind::Copy:
            raster::CopyRect(m_target, clip, op.x0, op.y0, op.x1, op.y1, *op.source, op.u0, op.v0, op.u1,
                             op.v1, op.color, op.filter, op.opaqueTexels);
            break;
        case Op::Kind::Triangles:
            raster::Triangles(m_target, clip, &m_vertices[op.first], op.count, op.source, op.uvBounds);
            break;
        }
    }
}

// Returns the rectangles painted, in a list that the next call overwrites. It is empty when the
// surface has the wrong format or cannot be locked.
const std::vector<PixelRect>& SoftwareRenderer::Render(const DrawList& list, SDL_Surface* target) {
    m_drawn.clear();
    m_calls = 0;
    m_drawnPixels = 0;
    m_paintedPixels = 0;
    if (!CanDrawOn(target)) return m_drawn;
    ++m_frame;
    m_now = SDL_GetTicks64();
    if (m_now - m_lastSweep >= kSweepMs) {
        m_lastSweep = m_now;
        Sweep();
    }
    // Compared before m_target is set for this frame, so it still has the previous size. The size
    // is checked as well as the pointer, because a new surface can get the address of an old one.
    if (target != m_lastTarget || target->w != m_target.width || target->h != m_target.height) Invalidate();
    m_lastTarget = target;
    m_ops.clear();
    m_vertices.clear();
    m_prepared.clear();

    const PixelRect screen{0, 0, target->w, target->h};
    m_clear = ToRgba(list.clearColor);
    // Opaque whatever the list says: a translucent clear would blend with the previous picture,
    // and its footprint below claims to hide the whole screen.
    m_clear.a = 255;
    std::vector<Footprint>& frame = m_footprints;
    frame.clear();
    frame.reserve(list.commands.size() + 1);
    {
        // The clear goes first, so that the commands blend over it. Its colour is in the key, so a
        // new clear colour makes a different footprint.
        Footprint clear;
        Hasher h;
        h.Mix(0xC1EA5ull);
        h.Mix((static_cast<uint64_t>(m_clear.r) << 16) | (static_cast<uint64_t>(m_clear.g) << 8) | m_clear.b);
        h.Rect(screen);
        clear.key = h.h;
        clear.bounds = clear.opaque = screen;
        clear.command = kClearCommand;
        frame.push_back(clear);
    }
    std::vector<PixelRect>& clips = m_clips;
    clips.clear();
    PixelRect clip = screen;
    for (const DrawCommand& c : list.commands) {
        switch (c.kind) {
        case DrawCommand::Kind::PushClip: {
            // The far edge is rounded from its own coordinate, not from a rounded width, so clips
            // that meet at a coordinate meet on the same pixel edge.
            PixelRect r{PixelEdge(c.clip.x), PixelEdge(c.clip.y), PixelEdge(c.clip.x + c.clip.width),
                        PixelEdge(c.clip.y + c.clip.height)};
            // The outer clip is saved and the new one cut by it, so a nested clip cannot reach
            // outside its parent.
            clips.push_back(clip);
            clip = r.Intersect(clip);
            break;
        }
        case DrawCommand::Kind::PopClip:
            // A pop without a matching push is ignored and the current clip stays.
            if (!clips.empty()) {
                clip = clips.back();
                clips.pop_back();
            }
            break;
        default: {
            Footprint f;
            if (Prepare(c, clip, f)) frame.push_back(f);
            break;
        }
        }
    }

    m_target.pixels = nullptr;
    // Returning here leaves the damage tracker without this frame, which was not painted. The
    // pixel pointer is read after the lock because it may be valid just while the surface is
    // locked.
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return m_drawn;
    m_target = {static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4};

    if (!m_tracking) {
        m_shown.clear();
        m_covered.clear();
        // everything, in order, over the whole picture
        for (const Footprint& f : frame)
            DrawCommandOps(f.command, screen);
        // The tracker did not see this frame, so whatever it remembers no longer matches the
        // surface if tracking is turned on later.
        m_damage.Invalidate();
        m_drawn.push_back(screen);
        m_drawnPixels = screen.Area();
    } else {
        m_shown.clear();
        m_covered.clear();
        if (DropHidden(frame, &m_covered)) {
            // covered: objects that drew only where it does not show
            for (const Footprint& f : frame)
                if (f.owner) m_shown.push_back(f.owner);
            std::sort(m_shown.begin(), m_shown.end());
            m_shown.erase(std::unique(m_shown.begin(), m_shown.end()), m_shown.end());
            std::sort(m_covered.begin(), m_covered.end());
            m_covered.erase(std::unique(m_covered.begin(), m_covered.end()), m_covered.end());
            // An object with several commands can be in both lists; if one of them still shows, it
            // is not covered. The search relies on m_shown having been sorted above.
            std::erase_if(m_covered,
                          [&](uint64_t o) { return std::binary_search(m_shown.begin(), m_shown.end(), o); });
        }
        // Comes after DropHidden, so that the tracker is given the frame as that call leaves it.
        const std::vector<PixelRect>& damage = m_damage.Update(frame, screen);
        const std::vector<Footprint>& kept = m_damage.Frame();
        std::vector<DamageTracker::Piece>& pieces = m_pieces;
        for (const PixelRect& r : damage) {
            pieces.clear();
            m_damage.Pieces(r, pieces);
            for (const DamageTracker::Piece& piece : pieces)
                for (size_t i = piece.first; i < kept.size(); ++i)
                    if (kept[i].bounds.Overlaps(piece.rect)) DrawCommandOps(kept[i].command, piece.rect);
            m_drawnPixels += r.Area();
        }
        m_drawn = damage;
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return m_drawn;
}

} // namespace engine
