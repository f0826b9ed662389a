/*
 * Turns a string into positioned text runs and icons in two steps. Read resolves tags, icons,
 * faces and advances into atoms that do not depend on the text's settings, and ParseCache shares
 * that result among callers. LayoutText then scales the atoms to the settings, breaks them into
 * lines, measures the lines and places them by box and alignment. The icon and font versions tie
 * the steps together: a changed version empties the cache and makes IsCurrent false for a reading
 * a caller still holds.
 */
#include "engine/TextLayout.h"

#include "engine/FontFallback.h"
#include "engine/Unicode.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
// DejaVu Sans advances of the characters 32 to 126, in thousandths of the font size.
constexpr short kRegular[95] = {
    318, 401, 460, 838, 637, 951, 780, 275, 391, 391, 500, 838, 318, 361,  318, 337, 637, 637, 637,
    637, 637, 637, 637, 637, 637, 637, 337, 337, 838, 838, 838, 531, 1000, 685, 687, 699, 771, 632,
    576, 775, 752, 295, 295, 656, 558, 863, 749, 788, 604, 788, 695, 635,  611, 732, 685, 989, 686,
    611, 686, 391, 337, 391, 838, 500, 500, 613, 635, 550, 635, 616, 353,  635, 634, 278, 278, 580,
    278, 975, 634, 612, 635, 635, 412, 521, 393, 634, 592, 818, 592, 592,  525, 637, 337, 637, 838};
constexpr short kBold[95] = {
    349, 457,  521, 838, 696, 1002, 873, 307, 458, 458, 523, 838, 380, 416,  380, 366, 696, 696,  696,
    696, 696,  696, 696, 696, 696,  696, 400, 400, 838, 838, 838, 581, 1000, 774, 763, 734, 831,  684,
    684, 821,  837, 373, 373, 775,  638, 996, 837, 851, 733, 851, 771, 721,  683, 813, 774, 1104, 771,
    725, 726,  458, 366, 458, 838,  500, 500, 675, 716, 593, 716, 679, 436,  716, 712, 343, 343,  666,
    343, 1042, 712, 688, 716, 716,  494, 596, 479, 712, 652, 924, 646, 652,  583, 712, 366, 712,  838};

// Built on first use, so registering an icon from another static object's constructor does not
// depend on the order of initialization.
std::map<std::string, SpritePtr>& Icons() {
    static std::map<std::string, SpritePtr> icons;
    return icons;
}

bool IsWide(char32_t c) {
    return FontFallback::IsWide(c);
}

// East Asian punctuation that must not begin a line (closing marks, the small kana, the prolonged
// sound mark) or end one (opening marks).
bool NoLineStart(char32_t c) {
    // The ASCII marks matter beside wide characters: a comma typed after an ideograph would
    // otherwise be free to open the next line.
    switch (c) {
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF01:
    case 0xFF1F:
    case 0x3009:
    case 0x300B:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3015:
    case 0xFF09:
    case 0xFF3D:
    case 0xFF5D:
    case 0x30FC:
    case 0x3063:
    case 0x30C3:
    case 0x3083:
    case 0x3085:
    case 0x3087:
    case 0x30E3:
    case 0x30E5:
    case 0x30E7:
    case 0x3041:
    case 0x3043:
    case 0x3045:
    case 0x3047:
    case 0x3049:
    case 0x30A1:
    case 0x30A3:
    case 0x30A5:
    case 0x30A7:
    case 0x30A9:
    case 0x30FB:
    case 0x2026:
    case '.':
    case ',':
    case '!':
    case '?':
    case ':':
    case ';':
    case ')':
    case ']':
    case '}':
        return true;
    default:
        return false;
    }
}
bool NoLineEnd(char32_t c) {
    switch (c) {
    case 0x3008:
    case 0x300A:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x3014:
    case 0xFF08:
    case 0xFF3B:
    case 0xFF5B:
    case '(':
    case '[':
    case '{':
        return true;
    default:
        return false;
    }
}

struct Style {
    float size;
    Color color;
    bool bold;
};

// A style as the tags leave it, apart from the text's own: what a tag sets, the rest the text's.
struct TagStyle {
    bool hasSize = false;
    bool hasColor = false;
    bool bold = false;
    float size = 0;
    Color color{};
    Style Resolve(const TextSettings& st) const {
        // Bold is combined with "or", so a tag can add it but not take it away from a text that is
        // bold as a whole. Size and colour from a tag replace the text's own.
        return {hasSize ? size : st.fontSize, hasColor ? color : st.color, bold || st.bold};
    }
};

// One character or icon of a text read once: its tags' style, its face and its advances at a font
// size of 1 (plain and bold), or the icon's shape.
struct Atom {
    char32_t ch = 0; // 0 for an icon
    bool newline = false;
    bool mark = false; // a combining mark on its letter: no room of its own
    FontFace face = FontFace::Primary;
    TagStyle style;
    float advance[2] = {0, 0}; // plain, bold
    int icon = -1;             // index into ParsedText::icons
};

struct ParsedIcon {
    SpritePtr sprite;
    std::string tag;
    float aspect = 1; // width over height
};

} // namespace

// Defined outside the unnamed namespace because the header declares it. It holds nothing from
// TextSettings, so one reading serves layouts of different size, colour and width at once.
struct ParsedText {
    std::vector<Atom> atoms;
    std::vector<ParsedIcon> icons;
    std::string plain;
    uint64_t iconVersion = 0;
    uint64_t fontVersion = 0;
};

namespace {

// A tag or an icon name longer than this is text: no tag is that long, and a '<' or '#' never has
// to look further for its end (a text full of them would cost its length squared).
constexpr size_t kMaxTagLength = 64;

const std::map<std::string, Color>& NamedColors() {
    // Names are matched exactly and in lower case, so "Red" is not found.
    static const std::map<std::string, Color> m = {{"white", {1, 1, 1, 1}},
                                                   {"black", {0, 0, 0, 1}},
                                                   {"red", {1, 0, 0, 1}},
                                                   {"green", {0, 0.5f, 0, 1}},
                                                   {"lime", {0, 1, 0, 1}},
                                                   {"blue", {0, 0, 1, 1}},
                                                   {"yellow", {1, 0.92f, 0.016f, 1}},
                                                   {"orange", {1, 0.65f, 0, 1}},
                                                   {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                   {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                   {"cyan", {0, 1, 1, 1}},
                                                   {"magenta", {1, 0, 1, 1}},
                                                   {"purple", {0.5f, 0, 0.5f, 1}},
                                                   {"brown", {0.65f, 0.16f, 0.16f, 1}}};
    return m;
}

// Pure ASCII text has nothing to compose, so Read uses this to spare it the normalization.
bool HasNonAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return true;
    return false;
}

// The end of a tag or icon that starts at i: the next `close` within kMaxTagLength, else npos.
size_t FindClose(const std::u32string& s, size_t i, char32_t close) {
    // The last index tried is i + 65, which leaves room for 64 characters between the opening mark
    // at i and its end.
    const size_t last = std::min(s.size(), i + 2 + kMaxTagLength);
    for (size_t j = i + 1; j < last; ++j)
        if (s[j] == close) return j;
    return std::u32string::npos;
}

// Atomic because TextParseCount reads it without taking the cache's lock.
std::atomic<uint64_t> g_parses{0};

// Walks the decoded text once, keeping the style in force on a stack. A recognized tag changes the
// stack and leaves no atom, a registered icon becomes one atom, and whatever is not recognized
// falls through to the character branch and stays as typed.
std::shared_ptr<ParsedText> Read(const std::string& text, bool rich) {
    ++g_parses;
    auto parsed = std::make_shared<ParsedText>();
    // Both versions are taken before any icon or face is looked up, so a change during the reading
    // leaves the result marked as out of date, not as current.
    parsed->iconVersion = TextIcons::Version();
    parsed->fontVersion = FontFallback::Version();
    std::vector<Atom>& atoms = parsed->atoms;
    std::string& plain = parsed->plain;
    // Letters and their marks are composed first, so a Vietnamese letter with two marks is drawn
    // as the one glyph the font makes for it.
    std::u32string s = DecodeUtf8(HasNonAscii(text) ? NormalizeNfc(text) : text);
    atoms.reserve(s.size());
    // The bottom entry is the empty style and is never removed, so stack.back() is always valid.
    // The stack is one longer than kinds: kinds[k] tells which tag pushed stack[k + 1].
    std::vector<TagStyle> stack{TagStyle{}};
    std::vector<int> kinds; // what each pushed style was: 0 color, 1 size, 2 bold
    size_t i = 0;
    while (i < s.size()) {
        char32_t c = s[i];
        if (rich && c == '<') {
            size_t close = FindClose(s, i, '>');
            if (close != std::u32string::npos) {
                std::string tag = EncodeUtf8(s.substr(i + 1, close - i - 1));
                // Set to false when the name or value makes no sense; the '<' is then added as an
                // ordinary character and the rest of the tag follows it as text.
                bool handled = true;
                // Starts from the style in force, so nested tags add up: a <b> inside <size=30>
                // gives bold text of size 30.
                TagStyle next = stack.back();
                if (tag.rfind("color=", 0) == 0) {
                    Color col;
                    std::string v = tag.substr(6);
                    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
                    if (ParseColor(v, col)) {
                        next.hasColor = true;
                        next.color = col;
                        stack.push_back(next);
                        kinds.push_back(0);
                    } else {
                        handled = false;
                    }
                } else if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    double v = std::strtod(tag.c_str() + 5, &end);
                    // The whole value must be a positive number. For "12px" the conversion stops
                    // at the 'p', so the tag stays in the text.
                    if (end && *end == 0 && v > 0) {
                        next.hasSize = true;
                        next.size = static_cast<float>(v);
                        stack.push_back(next);
                        kinds.push_back(1);
                    } else {
                        handled = false;
                    }
                } else if (tag == "b") {
                    next.bold = true;
                    stack.push_back(next);
                    kinds.push_back(2);
                } else if (tag == "i" || tag == "/i") {
                } else if (tag == "/color" || tag == "/size" || tag == "/b") {
                    int kind = tag == "/color" ? 0 : tag == "/size" ? 1 : 2;
                    // Searches from the innermost tag outwards for one of the same kind. A closing
                    // tag with no partner changes no style but still counts as handled, so it does
                    // not appear in the text.
                    for (int k = static_cast<int>(kinds.size()) - 1; k >= 0; --k) {
                        if (kinds[k] == kind) {
                            stack.erase(stack.begin() + k + 1);
                            kinds.erase(kinds.begin() + k);
                            break;
                        }
                    }
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Not tied to the rich flag: icons are replaced even in a text whose tags are left as
        // typed.
        if (c == '#') {
            size_t close = FindClose(s, i, '#');
            // An empty name is refused, so in "##" the first '#' becomes text and the second is
            // tried as a new start.
            if (close != std::u32string::npos && close > i + 1) {
                std::string name = EncodeUtf8(s.substr(i + 1, close - i - 1));
                if (SpritePtr icon = TextIcons::Find(name)) {
                    Atom a;
                    a.icon = static_cast<int>(parsed->icons.size());
                    a.style = stack.back();
                    ParsedIcon pi;
                    pi.sprite = icon;
                    pi.tag = "#" + name + "#";
                    Vec2 sz = icon->Size();
                    // A sprite without height counts as square, which avoids a division by zero.
                    pi.aspect = sz.y > 0 ? sz.x / sz.y : 1;
                    plain += pi.tag;
                    parsed->icons.push_back(std::move(pi));
                    atoms.push_back(a);
                    i = close + 1;
                    continue;
                }
            }
        }
        Atom a;
        a.ch = c;
        a.style = stack.back();
        if (c == '\n') {
            a.newline = true;
        } else if (c == '\r') {
            // Dropped from both the atoms and the plain text, so "\r\n" gives a single line break.
            ++i;
            continue;
        } else if (IsCombiningMark(c) && !atoms.empty() && atoms.back().ch && !atoms.back().newline) {
            // A mark left apart sits on its letter: drawn by the letter's face, taking no room.
            a.face = atoms.back().face;
            a.mark = true;
        } else {
            // A combining mark with no letter before it, at the start of the text or after a line
            // break or icon, also comes here and gets a face and an advance of its own.
            a.face = FontFallback::FaceFor(c);
            a.advance[0] = FontMetrics::Advance(c, false, a.face);
            // Both weights are stored because the text's own bold setting is not known until the
            // layout.
            a.advance[1] = FontMetrics::Advance(c, true, a.face);
        }
        AppendUtf8(plain, c);
        atoms.push_back(a);
        ++i;
    }
    return parsed;
}

// Texts read lately, by their text, so that callers who lay the same text out again and again (a
// text drawn each frame) read it once. Cleared when it holds too much, and as a whole when the icons
// or the fonts changed.
class ParseCache {
public:
    // Hands out shared ownership, so a reading that a caller holds outlives the clearing of the
    // cache. The rich flag selects the map, since the same string reads differently with and
    // without tags.
    std::shared_ptr<const ParsedText> Get(const std::string& text, bool rich) {
        // Held through the reading itself, so two threads asking for the same new text read it
        // once and the second finds the entry.
        std::lock_guard<std::mutex> lock(m_lock);
        const uint64_t icons = TextIcons::Version(), fonts = FontFallback::Version();
        if (icons != m_iconVersion || fonts != m_fontVersion) {
            m_entries.clear();
            m_bytes = 0;
            m_iconVersion = icons;
            m_fontVersion = fonts;
        }
        auto& entries = m_entries[rich ? 1 : 0];
        if (auto it = entries.find(text); it != entries.end()) return it->second;
        auto parsed = Read(text, rich);
        // A full cache is emptied as a whole; no order of use is kept. The byte limit counts the
        // source texts, not the atoms made from them.
        if (m_bytes + text.size() > kMaxBytes || Count() >= kMaxEntries) {
            m_entries.clear();
            m_bytes = 0;
        }
        // A text above the limit is returned but not stored. The map is looked up anew below
        // because the clearing above destroys the one that "entries" refers to.
        if (text.size() <= kMaxBytes) {
            m_entries[rich ? 1 : 0].emplace(text, parsed);
            m_bytes += text.size();
        }
        return parsed;
    }

private:
    static constexpr size_t kMaxEntries = 1024;
    static constexpr size_t kMaxBytes = size_t(8) << 20;
    size_t Count() const {
        size_t n = 0;
        for (auto& [rich, entries] : m_entries)
            n += entries.size();
        return n;
    }
    std::mutex m_lock;
    std::map<int, std::unordered_map<std::string, std::shared_ptr<const ParsedText>>> m_entries;
    size_t m_bytes = 0;
    // The icon version starts at 1, so the first Get always finds a difference and takes over the
    // current versions while the cache is still empty.
    uint64_t m_iconVersion = 0;
    uint64_t m_fontVersion = 0;
};

ParseCache& Cache() {
    static ParseCache cache;
    return cache;
}

// A no-break space is not in the list, so no line breaks at it and it is not trimmed at a line's
// end.
bool IsSpace(const Atom& a) {
    return a.ch == ' ' || a.ch == '\t' || a.ch == 0x3000;
}
// Whether a line may break between two neighbours (East Asian text has no spaces).
bool BreakBetween(const Atom& before, const Atom& after) {
    // Icons have ch 0 and so offer no break on either side. A space is refused here because
    // LayoutText records the break after a space itself.
    if (!before.ch || !after.ch || IsSpace(before) || IsCombiningMark(after.ch)) return false;
    return (IsWide(before.ch) || IsWide(after.ch)) && !NoLineStart(after.ch) && !NoLineEnd(before.ch);
}
// Exact comparison of the floats is enough: sizes and colours are copied from the tags or the
// settings, not recomputed for each character.
bool SameStyle(const Style& a, const Style& b) {
    return a.size == b.size && a.color == b.color && a.bold == b.bold;
}
} // namespace

float FontMetrics::Advance(char32_t c, bool bold, FontFace face) {
    // The table is indexed from the space: 'A' is 65, so entry 33 gives 685, or 0.685 of the font
    // size, which is 16.44 at size 24. Printable ASCII in the primary face does not consult the
    // backend's measure.
    if (face == FontFace::Primary && c >= 32 && c < 127) return (bold ? kBold : kRegular)[c - 32] / 1000.f;
    if (c != '\t')
        if (auto measured = FontFallback::MeasuredAdvance(face, c, bold)) return *measured;
    // Without a measure, a narrow character in this face is taken as half the font size wide.
    if (face == FontFace::Cjk && !IsWide(c)) return 0.5f;
    // The overload without a face ends the chain with fixed estimates, so each character gets some
    // advance even if no backend has measured it.
    return Advance(c, bold);
}

float FontMetrics::Advance(char32_t c, bool bold) {
    if (c >= 32 && c < 127) return (bold ? kBold : kRegular)[c - 32] / 1000.f;
    if (c == '\t') return 4 * Advance(' ', bold);
    if (c >= 0x2660 && c <= 0x2667) return 0.897f;
    if (c == 0x2026 || c == 0xA9 || c == 0xAE) return 1.0f;
    if (c == 0xB7) return bold ? 0.380f : 0.318f;
    if (c == 0xD7) return 0.838f;
    // Zero-width space and joiner, byte order mark and variation selectors draw nothing of their
    // own, so they must not widen a line.
    if (c == 0x200B || c == 0x200D || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F)) return 0;
    if (IsWide(c)) return 1.0f;
    return bold ? 0.68f : 0.62f;
}

// Uses the advances without a face, so the backend's measures do not enter this sum.
float FontMetrics::Width(const std::u32string& text, bool bold) {
    float w = 0;
    for (char32_t c : text)
        w += Advance(c, bold);
    return w;
}

namespace {
uint64_t g_iconVersion = 1;
} // namespace

// A null sprite removes the name. The version rises either way, even if the same sprite is
// registered again, so repeated registration makes every text be read again.
void TextIcons::Register(const std::string& name, SpritePtr sprite) {
    ++g_iconVersion;
    if (sprite)
        Icons()[name] = std::move(sprite);
    else
        Icons().erase(name);
}
SpritePtr TextIcons::Find(const std::string& name) {
    auto it = Icons().find(name);
    return it == Icons().end() ? nullptr : it->second;
}
void TextIcons::Clear() {
    ++g_iconVersion;
    Icons().clear();
}
uint64_t TextIcons::Version() {
    return g_iconVersion;
}

bool ParseColor(const std::string& v, Color& out) {
    if (v.empty()) return false;
    if (v[0] == '#') {
        std::string hex = v.substr(1);
        // Three, six or eight digits are accepted. Failure returns before out is written, so the
        // caller's colour is left as it was.
        if (hex.size() != 6 && hex.size() != 8 && hex.size() != 3) return false;
        // Checked first because strtol alone would accept a sign or stop silently at a bad digit.
        for (char ch : hex)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
        auto byte = [&](size_t at) { return std::strtol(hex.substr(at, 2).c_str(), nullptr, 16) / 255.f; };
        if (hex.size() == 3) {
            // One digit is divided by 15 so that 'f' reaches exactly 1: "#f80" gives 1, 0.533 and
            // 0.
            auto nib = [&](size_t at) { return std::strtol(hex.substr(at, 1).c_str(), nullptr, 16) / 15.f; };
            out = {nib(0), nib(1), nib(2), 1};
            return true;
        }
        // Pairs start at offsets 0, 2, 4 and 6; without the last pair the colour is opaque.
        // "#FF8000" gives 1, 0.502, 0 and 1.
        out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.f};
        return true;
    }
    auto it = NamedColors().find(v);
    if (it == NamedColors().end()) return false;
    out = it->second;
    return true;
}

std::shared_ptr<const ParsedText> ParseText(const std::string& text, bool richText) {
    return Cache().Get(text, richText);
}

bool IsCurrent(const ParsedText& parsed) {
    return parsed.iconVersion == TextIcons::Version() && parsed.fontVersion == FontFallback::Version();
}

const std::string& PlainText(const ParsedText& parsed) {
    return parsed.plain;
}

uint64_t TextParseCount() {
    return g_parses;
}

std::string StripRichText(const std::string& text) {
    // The result is the reading's plain text, so besides losing its tags it has carriage returns
    // removed and letters composed with their marks.
    return ParseText(text, true)->plain;
}

TextLayoutResult LayoutText(const std::string& text, const TextSettings& st) {
    // The shared pointer is a temporary that lives until the end of this statement, so the reading
    // cannot be freed during the layout.
    return LayoutText(*ParseText(text, st.richText), st);
}

TextLayoutResult LayoutText(const ParsedText& parsed, const TextSettings& st) {
    TextLayoutResult result;
    result.plain = parsed.plain;
    const std::vector<Atom>& atoms = parsed.atoms;
    // Without a box width there is nothing to wrap against, and lines then end just at typed line
    // breaks.
    bool wrap = st.wrap && st.width > 0;

    // The style and the width of every atom at this text's settings.
    std::vector<Style> styles(atoms.size());
    // Starts at zero, and line breaks and combining marks keep that value, so they add nothing to
    // a line.
    std::vector<float> width(atoms.size());
    for (size_t k = 0; k < atoms.size(); ++k) {
        const Atom& a = atoms[k];
        styles[k] = a.style.Resolve(st);
        if (a.icon >= 0)
            width[k] = styles[k].size * 1.1f * parsed.icons[static_cast<size_t>(a.icon)].aspect;
        else if (!a.newline && !a.mark)
            width[k] = a.advance[styles[k].bold ? 1 : 0] * styles[k].size;
    }

    // Break into lines of atoms (by index).
    using Line = std::vector<uint32_t>;
    std::vector<Line> lines(1);
    std::vector<float> widths(1, 0.f);
    int lastBreak = -1; // index in the current line after which a break may go
    for (uint32_t k = 0; k < atoms.size(); ++k) {
        const Atom& a = atoms[k];
        if (a.newline) {
            lines.emplace_back();
            widths.push_back(0);
            lastBreak = -1;
            continue;
        }
        {
            auto& line = lines.back();
            // A space never starts a new line; it may hang over the edge and is trimmed later. The
            // test for an empty line lets one character wider than the box stand alone, and the
            // small tolerance keeps rounding from breaking a line that just fits.
            if (wrap && !line.empty() && !IsSpace(a) && widths.back() + width[k] > st.width + 0.001f) {
                if (BreakBetween(atoms[line.back()], a)) lastBreak = static_cast<int>(line.size()) - 1;
                Line carry;
                // What follows the last break moves to the next line. With letters 10 wide, a
                // space 5 and a box of 40, "ab cd" reaches 45 at 'd': the break is after the
                // space, 'c' is carried, and the lines become "ab" and "cd", each 20 wide. If the
                // break is at the line's very end, nothing is carried.
                if (lastBreak >= 0 && lastBreak + 1 < static_cast<int>(line.size())) {
                    carry.assign(line.begin() + lastBreak + 1, line.end());
                    line.erase(line.begin() + lastBreak + 1, line.end());
                } else if (lastBreak < 0) {
                    ++result.brokenWords; // no break in the word: it is cut where the box ends
                }
                while (!line.empty() && IsSpace(atoms[line.back()]))
                    line.pop_back();
                // Summed again after the trimming, so hanging spaces do not shift centred or
                // right-aligned lines.
                float w = 0;
                for (uint32_t x : line)
                    w += width[x];
                widths.back() = w;
                float cw = 0;
                for (uint32_t x : carry)
                    cw += width[x];
                // Adding a line may move the vector's storage, so "line" must not be used after
                // this; "cur" is fetched afresh below.
                lines.push_back(std::move(carry));
                widths.push_back(cw);
                lastBreak = -1;
            }
        }
        auto& cur = lines.back();
        if (wrap && cur.empty() && IsSpace(a) && lines.size() > 1) continue; // no leading space after a wrap
        cur.push_back(k);
        widths.back() += width[k];
        // A line may break after a space or a hyphen, and between two characters when either is
        // East Asian wide (so between any two CJK characters), except before a closing mark or
        // after an opening one; never before a combining mark.
        const int n = static_cast<int>(cur.size());
        // After a space or hyphen the break lies behind the current atom, at n - 1. Between wide
        // characters it lies before the current atom, behind its neighbour at n - 2.
        if (IsSpace(a) || a.ch == '-')
            lastBreak = n - 1;
        else if (n >= 2 && BreakBetween(atoms[cur[n - 2]], a))
            lastBreak = n - 2;
    }
    // Line heights.
    std::vector<float> maxSize(lines.size(), st.fontSize);
    float total = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        float m = 0;
        for (uint32_t x : lines[l])
            m = std::max(m, styles[x].size);
        // A line with no atoms takes the text's own size, so blank lines keep their height and an
        // empty text is one line high.
        maxSize[l] = m > 0 ? m : st.fontSize;
        float lh = maxSize[l] * FontMetrics::kLineHeight;
        // The spacing factor applies between lines, so the last line counts without it.
        total += l + 1 < lines.size() ? lh * st.lineSpacing : lh;
        result.width = std::max(result.width, widths[l]);
    }
    result.height = total;
    result.lines = static_cast<int>(lines.size());

    // Relies on the order of TextAnchor, three columns to a row: LowerCenter is 7, so 7 % 3 = 1 is
    // the centre and 7 / 3 = 2 the bottom.
    int h = static_cast<int>(st.alignment) % 3; // 0 left, 1 centre, 2 right
    int v = static_cast<int>(st.alignment) / 3; // 0 top, 1 middle, 2 bottom
    float boxH = st.height;
    // Two lines at size 24 with spacing 1 are 55.92 high, so in a box of 100 the middle row starts
    // at 22.04. Text taller than the box gets a negative start for middle and bottom.
    float y = v == 0 ? 0 : v == 1 ? (boxH - total) / 2 : boxH - total;
    for (size_t l = 0; l < lines.size(); ++l) {
        // Without a box width the lines are aligned against the widest of them.
        float boxW = st.width > 0 ? st.width : result.width;
        float x = h == 0 ? 0 : h == 1 ? (boxW - widths[l]) / 2 : boxW - widths[l];
        // All sizes on a line share this baseline, set by the largest. With sizes 40 and 20 from y
        // = 0 it lies at 37.16, and the smaller run's top at 18.58.
        float baseline = y + maxSize[l] * FontMetrics::kAscent;
        TextRun* run = nullptr;
        for (uint32_t k : lines[l]) {
            const Atom& a = atoms[k];
            const Style& style = styles[k];
            if (a.icon >= 0) {
                TextIconRun icon;
                icon.sprite = parsed.icons[static_cast<size_t>(a.icon)].sprite;
                icon.height = style.size * 1.1f;
                icon.width = width[k];
                icon.x = x;
                // At size 20 an icon is 22 high and starts 18 above the baseline, so it reaches 4
                // below it.
                icon.y = baseline - style.size * 0.9f;
                result.icons.push_back(icon);
                // Text after the icon must start a new run, since a run has a single x and would
                // otherwise pass over the icon's room.
                run = nullptr;
                x += width[k];
                continue;
            }
            // A run has one style, face and colour origin. Equal colours are still kept apart when
            // just one comes from a tag, so tagColor holds for the whole run.
            if (!run || !SameStyle(Style{run->size, run->color, run->bold}, style) || run->face != a.face ||
                run->tagColor != a.style.hasColor) {
                result.runs.push_back({});
                run = &result.runs.back();
                run->x = x;
                run->y = baseline - style.size * FontMetrics::kAscent;
                run->size = style.size;
                run->color = style.color;
                run->tagColor = a.style.hasColor;
                run->bold = style.bold;
                run->face = a.face;
            }
            AppendUtf8(run->text, a.ch);
            run->width += width[k];
            x += width[k];
        }
        y += maxSize[l] * FontMetrics::kLineHeight * st.lineSpacing;
    }
    // Runs of spaces only draw nothing.
    std::erase_if(result.runs,
                  [](const TextRun& r) { return r.text.find_first_not_of(" \t") == std::string::npos; });
    // Dropping the blank runs moves nothing, because each remaining run and icon has its own
    // position.
    return result;
}

} // namespace engine
