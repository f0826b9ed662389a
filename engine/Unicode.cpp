/*
 * Turns UTF-8 bytes into code points and back, and looks up character properties through utf8proc.
 * The decoder never fails: whatever it cannot accept becomes U+FFFD, and Utf8Length counts what it
 * returns. The encoder builds its string one code point at a time through AppendUtf8.
 * IsCombiningMark rests on the category lookup, while NormalizeNfc leaves its decoding to utf8proc
 * and so treats bad input differently from DecodeUtf8.
 */
#include "engine/Unicode.h"

#include <utf8proc.h>

#include <cstdlib>

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    // Each code point uses up at least one byte, so the byte count is an upper bound and the
    // string need not grow.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a character. For C3 A9, C3 >> 5 is 6, so extra is 1, the payload is 3, and
        // (3 << 6) | 0x29 gives U+00E9.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The second test catches a sequence cut off by the end of the text and keeps s[i + k]
        // below in range.
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        static const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
        // Correct bit patterns are not enough: overlong forms, surrogates and values past U+10FFFF
        // are refused too. C0 80 yields 0, below the two-byte minimum of 0x80.
        if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Skipping one byte lets the next be tried as a lead, so a letter after a broken lead
            // byte survives.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Picks the shortest form by range; U+20AC takes the three-byte branch and becomes E2 82 AC. The
// caller must pass a valid code point, as surrogates and the upper limit are not checked here.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

// Decodes the whole text to count it, so each invalid byte counts as one.
size_t Utf8Length(std::string_view s) {
    return DecodeUtf8(s).size();
}

UnicodeCategory GetUnicodeCategory(char32_t codePoint) {
    // Tested before the cast, which would make values above 0x7FFFFFFF negative.
    if (codePoint > 0x10FFFF) return UnicodeCategory::OtherNotAssigned;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(codePoint))) {
    case UTF8PROC_CATEGORY_LU:
        return UnicodeCategory::UppercaseLetter;
    case UTF8PROC_CATEGORY_LL:
        return UnicodeCategory::LowercaseLetter;
    case UTF8PROC_CATEGORY_LT:
        return UnicodeCategory::TitlecaseLetter;
    case UTF8PROC_CATEGORY_LM:
        return UnicodeCategory::ModifierLetter;
    case UTF8PROC_CATEGORY_LO:
        return UnicodeCategory::OtherLetter;
    case UTF8PROC_CATEGORY_MN:
        return UnicodeCategory::NonSpacingMark;
    case UTF8PROC_CATEGORY_MC:
        return UnicodeCategory::SpacingCombiningMark;
    case UTF8PROC_CATEGORY_ME:
        return UnicodeCategory::EnclosingMark;
    case UTF8PROC_CATEGORY_ND:
        return UnicodeCategory::DecimalDigitNumber;
    case UTF8PROC_CATEGORY_NL:
        return UnicodeCategory::LetterNumber;
    case UTF8PROC_CATEGORY_NO:
        return UnicodeCategory::OtherNumber;
    case UTF8PROC_CATEGORY_PC:
        return UnicodeCategory::ConnectorPunctuation;
    case UTF8PROC_CATEGORY_PD:
        return UnicodeCategory::DashPunctuation;
    case UTF8PROC_CATEGORY_PS:
        return UnicodeCategory::OpenPunctuation;
    case UTF8PROC_CATEGORY_PE:
        return UnicodeCategory::ClosePunctuation;
    case UTF8PROC_CATEGORY_PI:
        return UnicodeCategory::InitialQuotePunctuation;
    case UTF8PROC_CATEGORY_PF:
        return UnicodeCategory::FinalQuotePunctuation;
    case UTF8PROC_CATEGORY_PO:
        return UnicodeCategory::OtherPunctuation;
    case UTF8PROC_CATEGORY_SM:
        return UnicodeCategory::MathSymbol;
    case UTF8PROC_CATEGORY_SC:
        return UnicodeCategory::CurrencySymbol;
    case UTF8PROC_CATEGORY_SK:
        return UnicodeCategory::ModifierSymbol;
    case UTF8PROC_CATEGORY_SO:
        return UnicodeCategory::OtherSymbol;
    case UTF8PROC_CATEGORY_ZS:
        return UnicodeCategory::SpaceSeparator;
    case UTF8PROC_CATEGORY_ZL:
        return UnicodeCategory::LineSeparator;
    case UTF8PROC_CATEGORY_ZP:
        return UnicodeCategory::ParagraphSeparator;
    case UTF8PROC_CATEGORY_CC:
        return UnicodeCategory::Control;
    case UTF8PROC_CATEGORY_CF:
        return UnicodeCategory::Format;
    case UTF8PROC_CATEGORY_CS:
        return UnicodeCategory::Surrogate;
    case UTF8PROC_CATEGORY_CO:
        return UnicodeCategory::PrivateUse;
    default:
        return UnicodeCategory::OtherNotAssigned;
    }
}

// Spacing combining marks (Mc) take up room of their own and give false.
bool IsCombiningMark(char32_t codePoint) {
    switch (GetUnicodeCategory(codePoint)) {
    case UnicodeCategory::NonSpacingMark:
    case UnicodeCategory::EnclosingMark:
        return true;
    default:
        return false;
    }
}

std::string NormalizeNfc(std::string_view utf8) {
    // utf8proc refuses invalid UTF-8; such text is kept as it is.
    utf8proc_uint8_t* out = nullptr;
    // The length is passed explicitly, so the view needs no terminating zero. On success utf8proc
    // allocates the buffer and this function must free it.
    utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                                      static_cast<utf8proc_ssize_t>(utf8.size()), &out,
                                      static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (n < 0 || !out) {
        std::free(out);
        return std::string(utf8);
    }
    // Copied by length, before the buffer is released, so zero bytes inside the text are kept.
    std::string result(reinterpret_cast<const char*>(out), static_cast<size_t>(n));
    std::free(out);
    return result;
}

} // namespace engine
