/*
 * Draws a DrawList through an SDL_Renderer in list order. Render resets the frame's state, then
 * sends axis-aligned rectangles to DrawQuad, text to DrawText and other triangles to a batch,
 * which FlushGeometry submits before anything that would break the order or change the texture or
 * clip. Textures, rendered text, fonts and opacity results are cached between frames; Sweep, run
 * from Render before any drawing, drops stale textures and texts. Presenting is left to the
 * caller.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/Log.h"
#include "engine/TextLayout.h"
#include "engine/sdl/SdlFonts.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
} // namespace

const char* SdlRenderer::RegularFontPath() {
    return FontFallback::kPrimaryRegularPath;
}
const char* SdlRenderer::BoldFontPath() {
    return FontFallback::kPrimaryBoldPath;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("sdl", std::string("TTF_Init: ") + TTF_GetError());
    // The result is not checked: without a font TextFor yields a null texture, and DrawText then
    // draws nothing.
    SdlFonts::Install();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    // The caches hold null for failed attempts, hence the checks. SDL_DestroyRenderer frees its
    // textures itself, so this destructor has to run while the renderer still exists.
    for (auto& [id, t] : m_textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : m_texts)
        if (t.value.texture) SDL_DestroyTexture(t.value.texture);
    for (auto& [k, f] : m_fonts)
        if (f) TTF_CloseFont(f);
}

namespace {
// Every pixel of the surface has full alpha (a surface without alpha is opaque).
bool SurfaceOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    // In RGBA32 the alpha is the fourth byte of each pixel whatever the source format was. If the
    // conversion fails the answer is false, which only costs the blending that an opaque picture
    // could do without.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool opaque = true;
    SDL_LockSurface(rgba);
    for (int y = 0; opaque && y < rgba->h; ++y) {
        // Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes.
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return opaque;
}
} // namespace

// Uploads once per texture id and returns the cached handle afterwards. The cache keeps ownership,
// so callers must not destroy the result.
SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    auto it = m_textures.find(texture->Id());
    if (it != m_textures.end()) return it->second.texture;
    SDL_Surface* surface = nullptr;
    if (texture->HasRGBA()) {
        // The surface borrows the texture's pixels instead of copying them.
        // SDL_CreateTextureFromSurface makes its own copy, so the surface can be freed straight
        // after.
        surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture->RGBA().data()),
                                                     texture->Width(), texture->Height(), 32,
                                                     texture->Width() * 4, SDL_PIXELFORMAT_RGBA32);
    } else if (!texture->PNG().empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(texture->PNG().data(), static_cast<int>(texture->PNG().size()));
        surface = IMG_Load_RW(rw, 1);
    }
    SDL_Texture* result = nullptr;
    bool opaque = false;
    if (surface) {
        opaque = SurfaceOpaque(surface);
        result = SDL_CreateTextureFromSurface(m_renderer, surface);
        SDL_FreeSurface(surface);
        if (result) SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
    }
    if (!result) Log::Error("sdl", "cannot make a texture of " + texture->Name() + ": " + SDL_GetError());
    // A null result is stored too, so a picture that cannot be decoded is tried and logged once,
    // not in every frame. Sweep later checks the stored source to see whether the texture is still
    // in use elsewhere.
    m_textures[texture->Id()] = {texture, result, opaque};
    return result;
}

// Fonts are cached per size, weight and face, and Sweep does not drop them. A null is cached as
// well, so a failed open is not repeated for each text.
TTF_Font* SdlRenderer::FontFor(int pixels, bool bold, FontFace face) {
    auto key = std::make_tuple(pixels, bold, face);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    // the font's em is its point size at 72 dpi: pixels per em
    TTF_Font* font = SdlFonts::Open(face, pixels, bold);
    if (!font) {
        Log::Error("sdl", std::string("cannot open a font face: ") + TTF_GetError());
        // the CJK face missing: its characters draw as the primary face's boxes
        if (face != FontFace::Primary) font = FontFor(pixels, bold, FontFace::Primary);
    }
    m_fonts[key] = font;
    return font;
}

// Renders each distinct string once and returns a copy of the cached entry; the texture stays
// owned by m_texts. In the key the letter ends the pixel number, so size 1 and size 12 cannot run
// into the face digit. Text that cannot be rendered is cached with a null texture.
SdlRenderer::TextTexture SdlRenderer::TextFor(const std::string& text, int pixels, bool bold, FontFace face) {
    std::string key =
        std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(static_cast<int>(face)) + text;
    auto it = m_texts.find(key);
    if (it != m_texts.end()) {
        // Marks the entry as used in this frame, which is what Sweep measures its age from.
        it->second.lastUse = m_frame;
        return it->second.value;
    }
    TextTexture t;
    if (TTF_Font* font = FontFor(pixels, bold, face)) {
        t.ascent = TTF_FontAscent(font);
        // Rendered in white so that DrawText can tint the same texture to any colour through the
        // colour and alpha modulation.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) {
            t.texture = SDL_CreateTextureFromSurface(m_renderer, s);
            t.width = s->w;
            t.height = s->h;
            SDL_FreeSurface(s);
            if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
    }
    m_texts[key] = {t, m_frame};
    return t;
}

void SdlRenderer::DrawText(const DrawCommand& c) {
    // Fonts are opened at whole pixel sizes, at least 1, and the factor k below makes up the
    // difference. A size of 17.4 uses the 17 pixel font stretched by 17.4 / 17, about 1.024.
    int px = std::max(1, static_cast<int>(std::lround(c.fontPixels)));
    TextTexture t = TextFor(c.text, px, c.bold, c.face);
    if (!t.texture) return;
    float k = c.fontPixels / px;
    // Every face sits on the baseline the layout placed: its top is the layout's ascent above it.
    float lift = c.face == FontFace::Primary ? 0.f : FontMetrics::kAscent * c.fontPixels - t.ascent * k;
    SDL_FRect dst{c.x, c.y + lift, t.width * k, t.height * k};
    SDL_SetTextureColorMod(t.texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
    SDL_SetTextureAlphaMod(t.texture, Byte(c.color.a));
    if (c.angle != 0) {
        // The pivot is relative to dst, so the text turns about its own top left corner instead of
        // the centre SDL would take by default.
        SDL_FPoint centre{0, 0};
        SDL_RenderCopyExF(m_renderer, t.texture, nullptr, &dst, c.angle, &centre, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopyF(m_renderer, t.texture, nullptr, &dst);
    }
}

// Frees textures whose source object is gone and, once there are more than 600 texts, those unused
// for more than 120 frames. Render calls this every 60th frame: with the limit exceeded, a text
// last used in frame 59 goes in frame 180 (age 121), while one from frame 60 (age 120) stays until
// frame 240.
void SdlRenderer::Sweep() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase returns the next iterator, so the loop advances only in the other branch.
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    if (m_texts.size() > 600) {
        for (auto it = m_texts.begin(); it != m_texts.end();) {
            if (m_frame - it->second.lastUse > 120) {
                if (it->second.value.texture) SDL_DestroyTexture(it->second.value.texture);
                it = m_texts.erase(it);
            } else {
                ++it;
            }
        }
    }
}

bool SdlRenderer::IsOpaque(const std::shared_ptr<Texture>& texture, SDL_Rect src) {
    // A texture opaque as a whole is opaque anywhere; RGBA ones are checked in the region drawn.
    if (!texture) return false;
    // The whole-texture flag is set by TextureFor, which Render calls before DrawQuad gets here.
    // PNG textures have only this flag, as their pixels are not at hand for a check by region.
    if (auto it = m_textures.find(texture->Id()); it != m_textures.end() && it->second.opaque) return true;
    if (!texture->HasRGBA()) return false;
    uint64_t key = texture->Id() * 1000003u ^ (static_cast<uint64_t>(src.x) << 48) ^
                   (static_cast<uint64_t>(src.y) << 32) ^ (static_cast<uint64_t>(src.w) << 16) ^
                   static_cast<uint64_t>(src.h);
    if (auto it = m_opaque.find(key); it != m_opaque.end()) return it->second;
    const auto& px = texture->RGBA();
    // An empty region counts as not opaque, and so does one that reaches outside the texture,
    // which also keeps the index below within the pixel data.
    bool opaque = src.w > 0 && src.h > 0;
    for (int y = src.y; opaque && y < src.y + src.h; ++y)
        for (int x = src.x; x < src.x + src.w; ++x)
            if (x < 0 || y < 0 || x >= texture->Width() || y >= texture->Height() ||
                px[(static_cast<size_t>(y) * texture->Width() + x) * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    // Bounds the cache by starting over; a lost result is simply worked out again.
    if (m_opaque.size() > 4096) m_opaque.clear();
    m_opaque[key] = opaque;
    return opaque;
}

// Two triangles that cover an axis-aligned rectangle in one colour, with texture coordinates
// that follow its edges: drawn as one copy (or fill), which the renderers do far faster than
// triangles.
bool SdlRenderer::DrawQuad(const DrawVertex* v, SDL_Texture* tex, const std::shared_ptr<Texture>& source) {
    AxisQuad q;
    // False means nothing was drawn, and Render then adds the vertices to the batch as plain
    // triangles.
    if (!AsAxisQuad(v, q)) return false;
    float minx = q.x0, miny = q.y0, w = q.x1 - q.x0, h = q.y1 - q.y0;
    float u0 = q.u0, u1 = q.u1, v0 = q.v0, v1 = q.v1;
    Color c = q.color;
    SDL_FRect dst{minx, miny, w, h};
    ++m_calls;
    if (!tex) {
        SDL_SetRenderDrawColor(m_renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        // A fully opaque fill can overwrite what is beneath without blending. The blend mode is
        // put back afterwards to the one set in the constructor.
        SDL_SetRenderDrawBlendMode(m_renderer, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderFillRectF(m_renderer, &dst);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        return true;
    }
    float tw = static_cast<float>(source->Width()), th = static_cast<float>(source->Height());
    int flip = SDL_FLIP_NONE;
    // SDL_Rect cannot run backwards, so mirrored coordinates are swapped and expressed as a flip.
    // With a width of 200, u from 0.75 to 0.25 becomes a source at x 50, 100 wide, flipped
    // horizontally.
    if (u0 > u1) {
        std::swap(u0, u1);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (v0 > v1) {
        std::swap(v0, v1);
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                 static_cast<int>(std::lround((u1 - u0) * tw)),
                 static_cast<int>(std::lround((v1 - v0) * th))};
    // Returning true tells Render the quad is dealt with, so it is not batched as triangles
    // either.
    if (src.w <= 0 || src.h <= 0) return true;
    // Blending is skipped only when neither the colour nor the source region lets anything show
    // through.
    bool opaque = c.a >= 1 && IsOpaque(source, src);
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(tex, Byte(c.a));
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(m_renderer, tex, &src, &dst);
    else
        SDL_RenderCopyExF(m_renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // The mode belongs to the texture and would carry over to a later batch. The colour and alpha
    // modulation can stay, since SDL_RenderGeometry ignores them and each copy sets its own.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return true;
}

// Submits the gathered vertices, three per triangle as no indices are given, with the texture they
// were gathered under. Does nothing when the batch is empty, so it can be called freely before any
// change of state.
void SdlRenderer::FlushGeometry() {
    if (m_batch.empty()) return;
    ++m_calls;
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_batch.data(), static_cast<int>(m_batch.size()), nullptr,
                       0);
    m_batch.clear();
}

void SdlRenderer::Render(const DrawList& list) {
    ++m_frame;
    m_calls = 0;
    // Sweeping before the first command means no texture handle taken during this frame is
    // destroyed while still needed.
    if (m_frame % 60 == 0) Sweep();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clips.clear();
    Color bg = list.clearColor;
    SDL_SetRenderDrawColor(m_renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(m_renderer);
    ++m_calls;
    m_batch.clear();
    m_batchTexture = nullptr;
    for (const DrawCommand& c : list.commands) {
        switch (c.kind) {
        case DrawCommand::Kind::Mesh: {
            SDL_Texture* tex = TextureFor(c.texture);
            // A mesh whose texture could not be made is left out; going on with null would draw it
            // as solid colour.
            if (c.texture && !tex) break;
            const size_t n = c.vertices.size();
            // rectangles as copies; other triangles gather into one call per texture run
            if (n == 6) {
                FlushGeometry(); // keeps the drawing order
                // Leaves the switch when the quad was drawn. Six vertices that form some other
                // shape go on into the batch.
                if (DrawQuad(c.vertices.data(), tex, c.texture)) break;
            }
            // A batch has a single texture, so the old one must be flushed before m_batchTexture
            // changes. Two untextured meshes followed by a textured one, none of them rectangles,
            // take two calls. Null stands for untextured.
            if (m_batchTexture != tex) FlushGeometry();
            m_batchTexture = tex;
            for (const DrawVertex& v : c.vertices)
                m_batch.push_back({{v.x, v.y},
                                   {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                                   {v.u, v.v}});
            break;
        }
        case DrawCommand::Kind::Text:
            FlushGeometry();
            ++m_calls;
            DrawText(c);
            break;
        case DrawCommand::Kind::PushClip: {
            FlushGeometry();
            SDL_Rect r{static_cast<int>(std::floor(c.clip.x)), static_cast<int>(std::floor(c.clip.y)),
                       static_cast<int>(std::ceil(c.clip.width)), static_cast<int>(std::ceil(c.clip.height))};
            // SDL holds only one clip rectangle, so the stack remembers the outer ones for PopClip
            // to bring back.
            m_clips.push_back(r);
            SDL_RenderSetClipRect(m_renderer, &r);
            break;
        }
        case DrawCommand::Kind::PopClip:
            FlushGeometry();
            // A pop without a matching push is ignored, and an empty stack turns clipping off.
            if (!m_clips.empty()) m_clips.pop_back();
            SDL_RenderSetClipRect(m_renderer, m_clips.empty() ? nullptr : &m_clips.back());
            break;
        }
    }
    // No command follows to flush the last batch, so it is done here, before the clip it was
    // gathered under is removed.
    FlushGeometry();
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

} // namespace engine
