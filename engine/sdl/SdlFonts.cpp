/*
 * Opens the font faces with SDL_ttf and answers the text layout's questions about them. Install
 * keeps one set of fonts at a large reference size in a function-local static, and the callbacks
 * it gives FontFallback read coverage and advances from that set. Fonts for drawing are opened
 * separately through Open.
 */
#include "engine/sdl/SdlFonts.h"

#include "engine/Log.h"

#include <string>
#include <unordered_map>

namespace engine {

namespace {
constexpr int kReferencePixels = 256;

// A font stays null when its face could not be opened. The advances are kept in ems, so one entry
// serves every text size.
struct Faces {
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
    TTF_Font* cjk = nullptr;
    std::unordered_map<uint64_t, float> advances;
};

Faces& Opened() {
    static Faces faces;
    return faces;
}

// The regular font stands in for a bold one that did not open; Cjk has one font for both weights.
// May return null.
TTF_Font* Reference(FontFace face, bool bold) {
    Faces& f = Opened();
    if (face == FontFace::Cjk) return f.cjk;
    return bold && f.bold ? f.bold : f.regular;
}
} // namespace

TTF_Font* SdlFonts::Open(FontFace face, int pixels, bool bold) {
    const char* path = face == FontFace::Cjk ? FontFallback::kCjkPath
                       : bold                ? FontFallback::kPrimaryBoldPath
                                             : FontFallback::kPrimaryRegularPath;
    TTF_Font* font = TTF_OpenFont(path, pixels);
    if (!font) return nullptr;
    // The callback in Install reports one advance per character and knows nothing of pairs, so
    // kerning would place drawn glyphs elsewhere than measured.
    TTF_SetFontKerning(font, 0);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (face == FontFace::Cjk && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

bool SdlFonts::Provides(FontFace face, char32_t c) {
    TTF_Font* font = Reference(face, false);
    return font && c <= 0x10FFFF && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
}

bool SdlFonts::Install() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("fonts", std::string("TTF_Init: ") + TTF_GetError());
        return false;
    }
    Faces& f = Opened();
    // A repeated call keeps the fonts already open and tries only the missing ones again.
    if (!f.regular) f.regular = Open(FontFace::Primary, kReferencePixels, false);
    if (!f.bold) f.bold = Open(FontFace::Primary, kReferencePixels, true);
    if (!f.cjk) {
        f.cjk = Open(FontFace::Cjk, kReferencePixels, false);
        if (!f.cjk)
            Log::Error("fonts", std::string("cannot open the CJK face ") + FontFallback::kCjkPath + ": " +
                                    TTF_GetError());
    }
    if (!f.regular) {
        Log::Error("fonts", std::string("cannot open the DejaVu face: ") + TTF_GetError());
        return false;
    }
    FontFallback::SetCoverage([](FontFace face, char32_t c) { return Provides(face, c); });
    FontFallback::SetAdvances([](FontFace face, char32_t c, bool bold) -> std::optional<float> {
        Faces& faces = Opened();
        // Bit 0 is the weight, bit 1 the face, the rest the code point, so face values must stay 0
        // or 1. Bold U+0041 with face 0 gives 65 * 4 + 1 = 261.
        const uint64_t key =
            (static_cast<uint64_t>(c) << 2) | (static_cast<uint64_t>(face) << 1) | (bold ? 1 : 0);
        if (auto it = faces.advances.find(key); it != faces.advances.end()) return it->second;
        TTF_Font* font = Reference(face, bold);
        int advance = 0;
        if (!font || c > 0x10FFFF ||
            TTF_GlyphMetrics32(font, static_cast<Uint32>(c), nullptr, nullptr, nullptr, nullptr, &advance) !=
                0)
            return std::nullopt;
        // An advance of 128 at the reference size is 0.5 em, thus 10 pixels at size 20.
        float em = static_cast<float>(advance) / kReferencePixels;
        faces.advances[key] = em;
        return em;
    });
    return true;
}

} // namespace engine
