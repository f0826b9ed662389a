#pragma once
// Opens the font faces with SDL_ttf and tells the text layout which glyphs each face has and how
// wide they are, so that a character DejaVu Sans lacks is measured and drawn with the CJK face.
#include "engine/FontFallback.h"

#include <SDL2/SDL_ttf.h>

namespace engine {

class SdlFonts {
public:
    // Opens the faces at the reference size and installs the coverage and the advances; false
    // (and the built-in ranges stay) when the primary face cannot be opened. A missing CJK face is
    // logged: its characters then draw as the primary face's boxes.
    static bool Install();
    // The face's file opened at a size in pixels, bold when asked (the CJK face by emboldening);
    // the caller owns it. Null when the file cannot be opened.
    static TTF_Font* Open(FontFace face, int pixels, bool bold);
    static bool Provides(FontFace face, char32_t c);
};

} // namespace engine
