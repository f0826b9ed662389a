#pragma once
// Which font face draws a character. DejaVu Sans draws every script it has (Latin with the
// Vietnamese letters, Greek, Cyrillic, the symbols); a character it lacks falls back, glyph by
// glyph, to WenQuanYi Micro Hei, which has the Chinese characters of both scripts, the Japanese
// kana and the Korean syllables. A backend that opened the fonts tells which glyphs each has, and
// may give their advances; without one, the built-in ranges below decide.
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

enum class FontFace : uint8_t {
    Primary = 0, // DejaVu Sans (regular and bold)
    Cjk = 1,     // WenQuanYi Micro Hei (bold drawn by emboldening)
};

class FontFallback {
public:
    static constexpr const char* kPrimaryRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kPrimaryBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kCjkPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    using Coverage = std::function<bool(FontFace face, char32_t c)>;
    // The advance of a character in a face, in units of the font size; none when not known.
    using Advances = std::function<std::optional<float>(FontFace face, char32_t c, bool bold)>;

    // The primary face when it has the glyph, else the CJK face when that has it, else the
    // primary face (which then draws its missing-glyph box).
    static FontFace FaceFor(char32_t c);
    static bool Covers(FontFace face, char32_t c);
    // What the faces hold without a backend: the CJK face the wide East Asian ranges, the primary
    // face everything else.
    static bool BuiltInCovers(FontFace face, char32_t c);
    // The East Asian wide characters: ideographs, kana, Hangul, CJK punctuation, full-width forms.
    static bool IsWide(char32_t c);

    static void SetCoverage(Coverage coverage);
    static void SetAdvances(Advances advances);
    // Changes with every SetCoverage and SetAdvances, so texts read before know to read again.
    static uint64_t Version();
    static std::optional<float> MeasuredAdvance(FontFace face, char32_t c, bool bold);
};

} // namespace engine
