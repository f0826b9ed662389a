#include "engine/sdl/SdlRenderer.h"

#include "engine/Log.h"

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
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
const char* SdlRenderer::BoldFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("sdl", std::string("TTF_Init: ") + TTF_GetError());
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, t] : m_textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : m_texts)
        if (t.value.texture) SDL_DestroyTexture(t.value.texture);
    for (auto& [k, f] : m_fonts)
        if (f) TTF_CloseFont(f);
}

SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    auto it = m_textures.find(texture->Id());
    if (it != m_textures.end()) return it->second.texture;
    SDL_Surface* surface = nullptr;
    if (texture->HasRGBA()) {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture->RGBA().data()),
                                                     texture->Width(), texture->Height(), 32,
                                                     texture->Width() * 4, SDL_PIXELFORMAT_RGBA32);
    } else if (!texture->PNG().empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(texture->PNG().data(), static_cast<int>(texture->PNG().size()));
        surface = IMG_Load_RW(rw, 1);
    }
    SDL_Texture* result = nullptr;
    if (surface) {
        result = SDL_CreateTextureFromSurface(m_renderer, surface);
        SDL_FreeSurface(surface);
        if (result) SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
    }
    if (!result) Log::Error("sdl", "cannot make a texture of " + texture->Name() + ": " + SDL_GetError());
    m_textures[texture->Id()] = {texture, result};
    return result;
}

TTF_Font* SdlRenderer::FontFor(int pixels, bool bold) {
    auto key = std::make_pair(pixels, bold);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    // the font's em is its point size at 72 dpi: pixels per em
    TTF_Font* font = TTF_OpenFont(bold ? BoldFontPath() : RegularFontPath(), pixels);
    if (!font) {
        Log::Error("sdl", std::string("cannot open the DejaVu font: ") + TTF_GetError());
    } else {
        TTF_SetFontKerning(font, 0);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    m_fonts[key] = font;
    return font;
}

SdlRenderer::TextTexture SdlRenderer::TextFor(const std::string& text, int pixels, bool bold) {
    std::string key = std::to_string(pixels) + (bold ? "b" : "r") + text;
    auto it = m_texts.find(key);
    if (it != m_texts.end()) {
        it->second.lastUse = m_frame;
        return it->second.value;
    }
    TextTexture t;
    if (TTF_Font* font = FontFor(pixels, bold)) {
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
    int px = std::max(1, static_cast<int>(std::lround(c.fontPixels)));
    TextTexture t = TextFor(c.text, px, c.bold);
    if (!t.texture) return;
    float k = c.fontPixels / px;
    SDL_FRect dst{c.x, c.y, t.width * k, t.height * k};
    SDL_SetTextureColorMod(t.texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
    SDL_SetTextureAlphaMod(t.texture, Byte(c.color.a));
    if (c.angle != 0) {
        SDL_FPoint centre{0, 0};
        SDL_RenderCopyExF(m_renderer, t.texture, nullptr, &dst, c.angle, &centre, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopyF(m_renderer, t.texture, nullptr, &dst);
    }
}

void SdlRenderer::Sweep() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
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

void SdlRenderer::Render(const DrawList& list) {
    ++m_frame;
    if (m_frame % 60 == 0) Sweep();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clips.clear();
    Color bg = list.clearColor;
    SDL_SetRenderDrawColor(m_renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(m_renderer);
    std::vector<SDL_Vertex> verts;
    for (const DrawCommand& c : list.commands) {
        switch (c.kind) {
        case DrawCommand::Kind::Mesh: {
            SDL_Texture* tex = TextureFor(c.texture);
            if (c.texture && !tex) break;
            verts.resize(c.vertices.size());
            for (size_t i = 0; i < c.vertices.size(); ++i) {
                const DrawVertex& v = c.vertices[i];
                verts[i].position = {v.x, v.y};
                verts[i].color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
                verts[i].tex_coord = {v.u, v.v};
            }
            SDL_RenderGeometry(m_renderer, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
            break;
        }
        case DrawCommand::Kind::Text:
            DrawText(c);
            break;
        case DrawCommand::Kind::PushClip: {
            SDL_Rect r{static_cast<int>(std::floor(c.clip.x)), static_cast<int>(std::floor(c.clip.y)),
                       static_cast<int>(std::ceil(c.clip.width)), static_cast<int>(std::ceil(c.clip.height))};
            m_clips.push_back(r);
            SDL_RenderSetClipRect(m_renderer, &r);
            break;
        }
        case DrawCommand::Kind::PopClip:
            if (!m_clips.empty()) m_clips.pop_back();
            SDL_RenderSetClipRect(m_renderer, m_clips.empty() ? nullptr : &m_clips.back());
            break;
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

} // namespace engine
