#pragma once
// UTF-8 decoding and encoding, and the Unicode properties of characters (from utf8proc): the
// general category, combining marks and the composed normal form.
#include <string>
#include <string_view>

namespace engine {

enum class UnicodeCategory {
    UppercaseLetter,         // Lu
    LowercaseLetter,         // Ll
    TitlecaseLetter,         // Lt
    ModifierLetter,          // Lm
    OtherLetter,             // Lo
    NonSpacingMark,          // Mn
    SpacingCombiningMark,    // Mc
    EnclosingMark,           // Me
    DecimalDigitNumber,      // Nd
    LetterNumber,            // Nl
    OtherNumber,             // No
    ConnectorPunctuation,    // Pc
    DashPunctuation,         // Pd
    OpenPunctuation,         // Ps
    ClosePunctuation,        // Pe
    InitialQuotePunctuation, // Pi
    FinalQuotePunctuation,   // Pf
    OtherPunctuation,        // Po
    MathSymbol,              // Sm
    CurrencySymbol,          // Sc
    ModifierSymbol,          // Sk
    OtherSymbol,             // So
    SpaceSeparator,          // Zs
    LineSeparator,           // Zl
    ParagraphSeparator,      // Zp
    Control,                 // Cc
    Format,                  // Cf
    Surrogate,               // Cs
    PrivateUse,              // Co
    OtherNotAssigned,        // Cn
};

UnicodeCategory GetUnicodeCategory(char32_t codePoint);
// A mark drawn on the character before it (non-spacing or enclosing), such as the Vietnamese tone
// marks when a text carries them apart from their letter.
bool IsCombiningMark(char32_t codePoint);
// The text in Normalization Form C: a letter and its marks become the one precomposed character
// where Unicode has it ("e" + U+0302 + U+0301 -> "ế"). Invalid UTF-8 comes back unchanged.
std::string NormalizeNfc(std::string_view utf8);

// Invalid bytes decode as U+FFFD, one per bad byte.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
// Number of code points.
size_t Utf8Length(std::string_view utf8);

} // namespace engine
