#include "engine/sdl/SoftwareRenderer.h"

#include "engine/Log.h"
#include "engine/TextLayout.h"
#include "engine/sdl/SdlFonts.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr uint32_t kClearCommand = std::numeric_limits<uint32_t>::max();
// A copy this close to its texture's size is drawn texel for texel; others are filtered.
constexpr double kUnscaledTolerance = 0.01;

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

raster::Rgba ToRgba(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// A 64-bit hash of words, for the keys of the footprints.
struct Hasher {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    void Mix(uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    void Float(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Mix(bits);
    }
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
    void Rect(const PixelRect& r) {
        Mix((static_cast<uint64_t>(static_cast<uint32_t>(r.x0)) << 32) | static_cast<uint32_t>(r.y0));
        Mix((static_cast<uint64_t>(static_cast<uint32_t>(r.x1)) << 32) | static_cast<uint32_t>(r.y1));
    }
};

raster::Filter FilterFor(double texelsPerPixelX, double texelsPerPixelY) {
    bool unscaled = std::fabs(std::fabs(texelsPerPixelX) - 1) <= kUnscaledTolerance &&
                    std::fabs(std::fabs(texelsPerPixelY) - 1) <= kUnscaledTolerance;
    return unscaled ? raster::Filter::Nearest : raster::Filter::Bilinear;
}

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

SoftwareRenderer::SoftwareRenderer() {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("sdl", std::string("TTF_Init: ") + TTF_GetError());
    SdlFonts::Install();
}

SoftwareRenderer::~SoftwareRenderer() {
    for (auto& [id, t] : m_textures)
        if (t.decoded) SDL_FreeSurface(t.decoded);
    for (auto& [k, f] : m_fonts)
        if (f) TTF_CloseFont(f);
}

bool SoftwareRenderer::CanDrawOn(const SDL_Surface* s) {
    return s && s->format && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000u &&
           s->format->Gmask == 0x0000FF00u && s->format->Bmask == 0x000000FFu && (s->pitch % 4) == 0;
}

const SoftwareRenderer::CachedTexture* SoftwareRenderer::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    auto it = m_textures.find(texture->Id());
    if (it != m_textures.end()) return &it->second;
    CachedTexture entry;
    entry.texture = texture;
    if (texture->HasRGBA()) {
        // drawn straight from the texture's own pixels: no second copy
        entry.source = {texture->RGBA().data(), texture->Width(), texture->Height(), texture->Width() * 4,
                        false};
        entry.ok = true;
    } else if (!texture->PNG().empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(texture->PNG().data(), static_cast<int>(texture->PNG().size()));
        SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (loaded) {
            entry.decoded = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
        if (entry.decoded) {
            entry.source = {static_cast<const uint8_t*>(entry.decoded->pixels), entry.decoded->w,
                            entry.decoded->h, entry.decoded->pitch, false};
            entry.ok = true;
        }
    }
    if (entry.ok) {
        entry.opaque = AllOpaque(entry.source, {0, 0, entry.source.width, entry.source.height});
    } else {
        Log::Error("sdl", "cannot decode the texture " + texture->Name() + ": " + SDL_GetError());
    }
    return &m_textures.emplace(texture->Id(), entry).first->second;
}

bool SoftwareRenderer::RegionOpaque(const std::shared_ptr<Texture>& texture, const CachedTexture& cached,
                                    const PixelRect& texels) {
    if (cached.opaque) return true;
    if (cached.source.mask || texels.Empty()) return false;
    Hasher h;
    h.Mix(texture->Id());
    h.Rect(texels);
    if (auto it = m_opaqueRegions.find(h.h); it != m_opaqueRegions.end()) return it->second;
    bool opaque =
        AllOpaque(cached.source, texels.Intersect({0, 0, cached.source.width, cached.source.height}));
    if (m_opaqueRegions.size() > 4096) m_opaqueRegions.clear();
    m_opaqueRegions[h.h] = opaque;
    return opaque;
}

TTF_Font* SoftwareRenderer::FontFor(int pixels, bool bold, FontFace face) {
    auto key = std::make_tuple(pixels, bold, face);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    TTF_Font* font = SdlFonts::Open(face, pixels, bold);
    if (!font) {
        Log::Error("sdl", std::string("cannot open a font face: ") + TTF_GetError());
        // the CJK face missing: its characters draw as the primary face's boxes
        if (face != FontFace::Primary) font = FontFor(pixels, bold, FontFace::Primary);
    }
    m_fonts[key] = font;
    return font;
}

const SoftwareRenderer::TextEntry* SoftwareRenderer::TextFor(const std::string& text, int pixels, bool bold,
                                                             FontFace face) {
    std::string key =
        std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(static_cast<int>(face)) + text;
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
                const auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
                for (int x = 0; x < argb->w; ++x)
                    t.mask[static_cast<size_t>(y) * argb->w + x] = static_cast<uint8_t>(row[x] >> 24);
            }
            SDL_UnlockSurface(argb);
            t.source = {nullptr, argb->w, argb->h, argb->w, true};
        }
        if (argb) SDL_FreeSurface(argb);
    }
    auto& entry = m_texts.emplace(std::move(key), std::move(t)).first->second;
    entry.source.data = entry.mask.empty() ? nullptr : entry.mask.data();
    return entry.mask.empty() ? nullptr : &entry;
}

void SoftwareRenderer::Sweep() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.texture.expired()) {
            if (it->second.decoded) SDL_FreeSurface(it->second.decoded);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    if (m_texts.size() > 600) {
        std::erase_if(m_texts, [&](const auto& entry) { return m_frame - entry.second.lastUse > 120; });
    }
}

bool SoftwareRenderer::Prepare(const DrawCommand& c, const PixelRect& clip, Footprint& out) {
    Hasher h;
    h.Mix(static_cast<uint64_t>(c.kind));
    h.Rect(clip);
    const uint32_t firstOp = static_cast<uint32_t>(m_ops.size());
    PixelRect bounds, opaque;
    auto cover = [&](PixelRect r, bool isOpaque) {
        r = r.Intersect(clip);
        bounds = bounds.Union(r);
        if (isOpaque && r.Area() > opaque.Area()) opaque = r;
    };
    if (c.kind == DrawCommand::Kind::Mesh) {
        const CachedTexture* tex = c.texture ? TextureFor(c.texture) : nullptr;
        if (c.texture && !(tex && tex->ok)) return false;
        h.Mix(c.texture ? c.texture->Id() : 0);
        h.Bytes(c.vertices.data(), c.vertices.size() * sizeof(DrawVertex));
        const float tw = tex ? static_cast<float>(tex->source.width) : 1.f;
        const float th = tex ? static_cast<float>(tex->source.height) : 1.f;
        auto triangles = [&](size_t first, size_t count) {
            Op op;
            op.kind = Op::Kind::Triangles;
            op.first = static_cast<uint32_t>(m_vertices.size());
            op.count = static_cast<uint32_t>(count);
            op.source = tex ? &tex->source : nullptr;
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
                op.uvBounds = {clampTo(std::floor(minu), tex->source.width),
                               clampTo(std::floor(minv), tex->source.height),
                               clampTo(std::ceil(maxu), tex->source.width),
                               clampTo(std::ceil(maxv), tex->source.height)};
                if (op.uvBounds.x1 <= op.uvBounds.x0) op.uvBounds.x1 = op.uvBounds.x0 + 1;
                if (op.uvBounds.y1 <= op.uvBounds.y0) op.uvBounds.y1 = op.uvBounds.y0 + 1;
            }
            cover(raster::TrianglesCover(&m_vertices[op.first], op.count), false);
            m_ops.push_back(op);
        };
        const size_t n = c.vertices.size();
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
                    cover(covered, op.color.a == 255);
                } else {
                    op.kind = Op::Kind::Copy;
                    op.source = &tex->source;
                    op.u0 = quad.u0 * tw;
                    op.u1 = quad.u1 * tw;
                    op.v0 = quad.v0 * th;
                    op.v1 = quad.v1 * th;
                    op.filter = FilterFor((op.u1 - op.u0) / (quad.x1 - quad.x0),
                                          (op.v1 - op.v0) / (quad.y1 - quad.y0));
                    PixelRect texels{static_cast<int>(std::floor(std::min(op.u0, op.u1))),
                                     static_cast<int>(std::floor(std::min(op.v0, op.v1))),
                                     static_cast<int>(std::ceil(std::max(op.u0, op.u1))),
                                     static_cast<int>(std::ceil(std::max(op.v0, op.v1)))};
                    op.opaqueTexels = RegionOpaque(c.texture, *tex, texels);
                    cover(covered, op.color.a == 255 && op.opaqueTexels);
                }
                m_ops.push_back(op);
            }
        } else if (n >= 3) {
            triangles(0, n - n % 3);
        }
    } else if (c.kind == DrawCommand::Kind::Text) {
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
            cover(raster::Cover(op.x0, op.y0, op.x1, op.y1), false);
            m_ops.push_back(op);
        } else {
            // turned clockwise about its top left corner
            const double a = c.angle * 3.14159265358979323846 / 180.0;
            const float cs = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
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
            raster::Vertex q[4] = {at(0, 0, 0, 0), at(w, 0, W, 0), at(w, hgt, W, H), at(0, hgt, 0, H)};
            Op op;
            op.kind = Op::Kind::Triangles;
            op.first = static_cast<uint32_t>(m_vertices.size());
            op.count = 6;
            op.source = &t->source;
            op.uvBounds = {0, 0, t->source.width, t->source.height};
            for (int i : {0, 1, 2, 0, 2, 3})
                m_vertices.push_back(q[i]);
            cover(raster::TrianglesCover(&m_vertices[op.first], 6), false);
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
    m_prepared.push_back({firstOp, static_cast<uint32_t>(m_ops.size()) - firstOp, clip});
    out.command = static_cast<uint32_t>(m_prepared.size() - 1);
    out.owner = c.owner;
    return true;
}

void SoftwareRenderer::DrawCommandOps(uint32_t command, const PixelRect& area) {
    ++m_calls;
    if (command == kClearCommand) {
        raster::FillRect(m_target, area, static_cast<float>(area.x0), static_cast<float>(area.y0),
                         static_cast<float>(area.x1), static_cast<float>(area.y1), m_clear);
        return;
    }
    const Prepared& p = m_prepared[command];
    const PixelRect clip = p.clip.Intersect(area);
    if (clip.Empty()) return;
    for (uint32_t i = p.firstOp; i < p.firstOp + p.opCount; ++i) {
        const Op& op = m_ops[i];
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

const std::vector<PixelRect>& SoftwareRenderer::Render(const DrawList& list, SDL_Surface* target) {
    m_drawn.clear();
    m_calls = 0;
    m_drawnPixels = 0;
    if (!CanDrawOn(target)) return m_drawn;
    ++m_frame;
    if (m_frame % 60 == 0) Sweep();
    if (target != m_lastTarget || target->w != m_target.width || target->h != m_target.height) Invalidate();
    m_lastTarget = target;
    m_ops.clear();
    m_vertices.clear();
    m_prepared.clear();

    const PixelRect screen{0, 0, target->w, target->h};
    m_clear = ToRgba(list.clearColor);
    m_clear.a = 255;
    std::vector<Footprint> frame;
    frame.reserve(list.commands.size() + 1);
    {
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
    std::vector<PixelRect> clips;
    PixelRect clip = screen;
    for (const DrawCommand& c : list.commands) {
        switch (c.kind) {
        case DrawCommand::Kind::PushClip: {
            PixelRect r{PixelEdge(c.clip.x), PixelEdge(c.clip.y), PixelEdge(c.clip.x + c.clip.width),
                        PixelEdge(c.clip.y + c.clip.height)};
            clips.push_back(clip);
            clip = r.Intersect(clip);
            break;
        }
        case DrawCommand::Kind::PopClip:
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
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return m_drawn;
    m_target = {static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4};

    if (!m_tracking) {
        // everything, in order, over the whole picture
        for (const Footprint& f : frame)
            DrawCommandOps(f.command, screen);
        m_damage.Invalidate();
        m_drawn.push_back(screen);
        m_drawnPixels = screen.Area();
    } else {
        m_shown.clear();
        m_covered.clear();
        for (const Footprint& f : frame)
            if (f.owner) m_covered.insert(f.owner);
        DropHidden(frame);
        for (const Footprint& f : frame)
            if (f.owner) m_shown.insert(f.owner);
        for (uint64_t o : m_shown)
            m_covered.erase(o);
        const std::vector<PixelRect>& damage = m_damage.Update(std::move(frame), screen);
        const std::vector<Footprint>& kept = m_damage.Frame();
        std::vector<DamageTracker::Piece> pieces;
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
