#pragma once
// Text layout shared by the canvas text and the world text: rich-text tags, inline icons, word
// wrapping and alignment, measured with the metrics of the faces the backends draw with (DejaVu Sans,
// and WenQuanYi Micro Hei for the characters it lacks; see FontFallback).
//
// Tags: <color=#RRGGBB> or <color=#RRGGBBAA> or <color=red>...</color>, <size=N>...</size>,
// <b>...</b> (and <i>, which is accepted and ignored). An icon tag "#name#" shows the sprite
// registered under that name, one line high; unknown names stay as typed. A tag or icon name
// longer than 64 characters is plain text.
#include "engine/FontFallback.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class FontMetrics {
public:
    static constexpr float kAscent = 0.929f;     // of the font size, above the baseline
    static constexpr float kDescent = 0.235f;    // below the baseline
    static constexpr float kLineHeight = 1.165f; // from one line's top to the next
    // Advance of one character in units of the font size (of DejaVu Sans).
    static float Advance(char32_t c, bool bold);
    // Advance in the face that draws it: the backend's measure when it gave one.
    static float Advance(char32_t c, bool bold, FontFace face);
    static float Width(const std::u32string& text, bool bold);
};

class TextIcons {
public:
    static void Register(const std::string& name, SpritePtr sprite);
    static SpritePtr Find(const std::string& name);
    static void Clear();
    // Changes with every registration, so cached layouts know to redo their icons.
    static uint64_t Version();
};

struct TextSettings {
    float fontSize = 24;
    Color color{0, 0, 0, 1};
    bool bold = false;
    bool richText = true;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true; // break lines at the box width
    float width = 0;  // the box; 0 or less means unbounded
    float height = 0;
};

struct TextRun {
    std::string text;
    float x = 0, y = 0; // top left of the run's glyph box, from the box's top left, y downwards
    float width = 0;
    float size = 0;
    Color color;
    bool tagColor = false; // the colour is a <color> tag's, not the text's own
    bool bold = false;
    FontFace face = FontFace::Primary; // every character of a run is drawn by one face
};

struct TextIconRun {
    SpritePtr sprite;
    float x = 0, y = 0, width = 0, height = 0; // same frame as the runs
};

struct TextLayoutResult {
    std::vector<TextRun> runs;
    std::vector<TextIconRun> icons;
    float width = 0;  // widest line
    float height = 0; // all lines
    int lines = 0;
    // Line breaks that fell inside a word (no space, hyphen or East Asian break between its
    // letters) because the word alone was wider than the box.
    int brokenWords = 0;
    // The text without tags (icons as their tag).
    std::string plain;
};

// A text read once: its rich-text tags, icons, faces and advances. Laying it out again (another
// width, colour or size) starts from there, so a long text costs its reading once per change of
// the text, not once per frame.
struct ParsedText;
// The text read, shared with every caller who asked for the same text lately (a small cache, so
// the functions below that take the text itself read a text drawn every frame once).
std::shared_ptr<const ParsedText> ParseText(const std::string& text, bool richText);
// False once the icons or the fonts changed since it was read: read it again.
bool IsCurrent(const ParsedText& parsed);
// The text without tags (icons as their tag).
const std::string& PlainText(const ParsedText& parsed);
// How many texts were read so far (tests of the cost of a frame).
uint64_t TextParseCount();

TextLayoutResult LayoutText(const std::string& text, const TextSettings& settings);
TextLayoutResult LayoutText(const ParsedText& parsed, const TextSettings& settings);
// Strips the rich-text tags.
std::string StripRichText(const std::string& text);
bool ParseColor(const std::string& text, Color& out);

} // namespace engine
