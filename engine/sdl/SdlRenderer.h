#pragma once
// Draws a draw list with an SDL renderer (window or software surface).
#include "engine/ui/DrawList.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace engine {

class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const DrawList& list);
    // Calls into the SDL renderer made by the last Render (geometry, copies, clears, clips).
    int LastFrameCalls() const { return m_calls; }

    static const char* RegularFontPath();
    static const char* BoldFontPath();

private:
    SDL_Texture* TextureFor(const std::shared_ptr<Texture>& texture);
    TTF_Font* FontFor(int pixels, bool bold, FontFace face);
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int ascent = 0; // pixels from the texture's top to the baseline
    };
    TextTexture TextFor(const std::string& text, int pixels, bool bold, FontFace face);
    void DrawText(const DrawCommand& c);
    bool DrawQuad(const DrawVertex* v, SDL_Texture* tex, const std::shared_ptr<Texture>& source);
    bool IsOpaque(const std::shared_ptr<Texture>& texture, SDL_Rect src);
    void FlushGeometry();
    void Sweep();

    SDL_Renderer* m_renderer;
    struct CachedTexture {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        bool opaque = false; // every pixel has full alpha
    };
    std::unordered_map<uint64_t, CachedTexture> m_textures;
    std::map<std::tuple<int, bool, FontFace>, TTF_Font*> m_fonts;
    struct TextEntry {
        TextTexture value;
        uint64_t lastUse = 0;
    };
    std::unordered_map<std::string, TextEntry> m_texts;
    uint64_t m_frame = 0;
    int m_calls = 0;
    std::vector<SDL_Rect> m_clips;
    std::vector<SDL_Vertex> m_batch; // triangles waiting for one call
    SDL_Texture* m_batchTexture = nullptr;
    std::unordered_map<uint64_t, bool> m_opaque; // texture region -> every pixel opaque
};

} // namespace engine
