#pragma once
// The glyph coverage and advances of a TrueType face, read from its file without a rasteriser:
// the character map (formats 4 and 12) and the horizontal metrics. A collection (.ttc) gives its
// first face, as SDL_ttf opens it. The headless backend measures text with these, so a run with
// no window lays out exactly as the SDL backend draws it.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFile {
public:
    // Null when the file cannot be read or is no TrueType face.
    static std::optional<FontFile> Load(const std::string& path);
    static std::optional<FontFile> Parse(const std::string& bytes);

    bool Provides(char32_t c) const { return Glyph(c) != 0; }
    // The advance in units of the font size; none for a character the face lacks.
    std::optional<float> Advance(char32_t c) const;
    int UnitsPerEm() const { return m_unitsPerEm; }

private:
    uint16_t Glyph(char32_t c) const;

    int m_unitsPerEm = 0;
    std::vector<uint16_t> m_advances; // by glyph
    std::unordered_map<char32_t, uint16_t> m_glyphs;
};

// The faces of FontFallback, read from their files.
class FontFiles {
public:
    // Reads the faces (once) and installs their coverage and advances; false (and the built-in
    // ranges stay) when the primary face cannot be read.
    static bool Install();
};

} // namespace engine
