/*
 * Chooses a font face for a character by asking an installed coverage function, or the built-in
 * ranges when there is none. Advances come from a second installed function and have no built-in
 * substitute. Installing either one raises a version number that users of earlier results can
 * compare.
 */
#include "engine/FontFallback.h"

#include <atomic>

namespace engine {

namespace {
FontFallback::Coverage& CoverageQuery() {
    static FontFallback::Coverage query;
    return query;
}
FontFallback::Advances& AdvanceQuery() {
    static FontFallback::Advances query;
    return query;
}
std::atomic<uint64_t> g_version{1};
} // namespace

uint64_t FontFallback::Version() {
    return g_version;
}

bool FontFallback::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool FontFallback::BuiltInCovers(FontFace face, char32_t c) {
    // The two faces split the characters between them, so without a backend each character belongs
    // to exactly one.
    return face == FontFace::Cjk ? IsWide(c) : !IsWide(c);
}

bool FontFallback::Covers(FontFace face, char32_t c) {
    const Coverage& query = CoverageQuery();
    return query ? query(face, c) : BuiltInCovers(face, c);
}

FontFace FontFallback::FaceFor(char32_t c) {
    // ASCII skips the coverage query and stays with the primary face whatever a backend reports.
    if (c < 0x80 || Covers(FontFace::Primary, c)) return FontFace::Primary;
    if (Covers(FontFace::Cjk, c)) return FontFace::Cjk;
    return FontFace::Primary;
}

void FontFallback::SetCoverage(Coverage coverage) {
    // An empty function counts as a change too, since it brings the built-in ranges back.
    ++g_version;
    CoverageQuery() = std::move(coverage);
}

void FontFallback::SetAdvances(Advances advances) {
    ++g_version;
    AdvanceQuery() = std::move(advances);
}

std::optional<float> FontFallback::MeasuredAdvance(FontFace face, char32_t c, bool bold) {
    const Advances& query = AdvanceQuery();
    if (!query) return std::nullopt;
    return query(face, c, bold);
}

} // namespace engine
