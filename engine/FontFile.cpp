/*
 * Parses a TrueType file into a map from character to glyph and a list of glyph advances, then
 * offers both to FontFallback. Parsing first locates the four tables it needs, then reads the
 * metrics, then picks the best character map and expands it. A face with a broken structure is
 * rejected as a whole. The installed functions share one set of faces that is loaded once and kept
 * for the rest of the run.
 */
#include "engine/FontFile.h"

#include "engine/FontFallback.h"
#include "engine/Log.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace engine {

namespace {

// Big-endian reads that answer 0 past the end, so a truncated file gives an empty face.
struct Reader {
    // Only a reference, so the bytes must outlive the reader.
    const std::string& b;
    uint32_t U8(size_t at) const { return at < b.size() ? static_cast<uint8_t>(b[at]) : 0; }
    uint32_t U16(size_t at) const { return (U8(at) << 8) | U8(at + 1); }
    uint32_t U32(size_t at) const { return (U16(at) << 16) | U16(at + 2); }
    // Subtracting from the size instead of adding at and n keeps a huge length from wrapping round
    // and passing the test.
    bool Has(size_t at, size_t n) const { return at <= b.size() && n <= b.size() - at; }
};

struct Tables {
    size_t head = 0, hhea = 0, hmtx = 0, cmap = 0;
    size_t hmtxLength = 0;
};

// Walks the table directory: a 12-byte header, then 16 bytes for each table with its tag,
// checksum, offset and length. One table that reaches past the end rejects the face, even if it is
// a table not used here.
std::optional<Tables> FindTables(const Reader& r, size_t face) {
    if (!r.Has(face, 12)) return std::nullopt;
    const uint32_t version = r.U32(face);
    if (version != 0x00010000 && version != 0x74727565) return std::nullopt; // 1.0 or 'true'
    const uint32_t count = r.U16(face + 4);
    if (!r.Has(face + 12, static_cast<size_t>(count) * 16)) return std::nullopt;
    Tables t;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t rec = face + 12 + static_cast<size_t>(i) * 16;
        const std::string tag = r.b.substr(rec, 4);
        const size_t offset = r.U32(rec + 8), length = r.U32(rec + 12);
        if (!r.Has(offset, length)) return std::nullopt;
        if (tag == "head") t.head = offset;
        if (tag == "hhea") t.hhea = offset;
        if (tag == "hmtx") {
            t.hmtx = offset;
            t.hmtxLength = length;
        }
        if (tag == "cmap") t.cmap = offset;
    }
    // Zero marks a table that was not found, and all four are needed.
    if (!t.head || !t.hhea || !t.hmtx || !t.cmap) return std::nullopt;
    return t;
}

} // namespace

std::optional<FontFile> FontFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return Parse(bytes.str());
}

std::optional<FontFile> FontFile::Parse(const std::string& bytes) {
    const Reader r{bytes};
    size_t face = 0;
    // Table offsets inside a collection count from the start of the file, so this offset is used
    // only to find the directory and is never added to them.
    if (bytes.compare(0, 4, "ttcf") == 0) face = r.U32(12); // the collection's first face
    auto tables = FindTables(r, face);
    if (!tables) return std::nullopt;

    FontFile f;
    f.m_unitsPerEm = static_cast<int>(r.U16(tables->head + 18));
    // Advance divides by this value, so zero must not get through.
    if (f.m_unitsPerEm <= 0) return std::nullopt;
    const uint32_t metrics = r.U16(tables->hhea + 34);
    // Each full metric takes 4 bytes, the advance and then the side bearing. At least one is
    // required, because later glyphs borrow the last one's advance.
    if (metrics == 0 || static_cast<size_t>(metrics) * 4 > tables->hmtxLength) return std::nullopt;
    f.m_advances.reserve(metrics);
    for (uint32_t g = 0; g < metrics; ++g)
        f.m_advances.push_back(static_cast<uint16_t>(r.U16(tables->hmtx + static_cast<size_t>(g) * 4)));

    // The Unicode subtable: the full repertoire (3, 10) when there is one, else the BMP (3, 1) or (0, x).
    const size_t cmap = tables->cmap;
    size_t best = 0;
    int bestRank = 0;
    for (uint32_t i = 0, n = r.U16(cmap + 2); i < n; ++i) {
        const size_t rec = cmap + 4 + static_cast<size_t>(i) * 8;
        const uint32_t platform = r.U16(rec), encoding = r.U16(rec + 2);
        const size_t sub = cmap + r.U32(rec + 4);
        const uint32_t format = r.U16(sub);
        int rank = 0;
        if (format == 12 && (platform == 3 || platform == 0)) rank = 3;
        if (format == 4 && platform == 3 && encoding == 1) rank = 2;
        if (format == 4 && platform == 0) rank = 1;
        // The comparison is strict, so the first of several subtables with equal rank is kept.
        if (rank > bestRank) {
            bestRank = rank;
            best = sub;
        }
    }
    if (!best) return std::nullopt;
    if (r.U16(best) == 12) {
        const uint32_t groups = r.U32(best + 12);
        // Checked before the loop, so a false group count cannot make it run far past the data.
        if (!r.Has(best + 16, static_cast<size_t>(groups) * 12)) return std::nullopt;
        for (uint32_t i = 0; i < groups; ++i) {
            const size_t g = best + 16 + static_cast<size_t>(i) * 12;
            const uint32_t first = r.U32(g), last = r.U32(g + 4), glyph = r.U32(g + 8);
            // The upper bound is the last Unicode code point, which also limits how long one group
            // can keep the loop busy.
            if (last < first || last > 0x10FFFF) continue;
            // Glyph ids run in step with the characters: a group starting at 0x20000 with glyph
            // 100 gives 0x20002 glyph 102. Glyph 0 means missing, and an id over 0xFFFF is skipped
            // because it would not fit the map.
            for (uint32_t c = first; c <= last; ++c)
                if (uint32_t id = glyph + (c - first); id && id <= 0xFFFF)
                    f.m_glyphs[c] = static_cast<uint16_t>(id);
        }
    } else {
        // The file stores twice the number of segments.
        const uint32_t segments = r.U16(best + 6) / 2;
        // Four parallel arrays of 16-bit values follow each other, with 2 bytes of padding after
        // the end codes.
        const size_t ends = best + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                     ranges = deltas + segments * 2;
        if (!r.Has(ends, static_cast<size_t>(segments) * 8 + 2)) return std::nullopt;
        for (uint32_t s = 0; s < segments; ++s) {
            const uint32_t last = r.U16(ends + s * 2), first = r.U16(starts + s * 2);
            const uint32_t delta = r.U16(deltas + s * 2), range = r.U16(ranges + s * 2);
            // A segment that starts at 0xFFFF only closes the list and maps no real character.
            if (last < first || first == 0xFFFF) continue;
            for (uint32_t c = first; c <= last; ++c) {
                uint32_t id = 0;
                if (range == 0) {
                    // The delta works modulo 65536, which allows negative shifts: character 0x41
                    // with delta 0xFFE3 gives 0x10024, cut to glyph 0x24.
                    id = (c + delta) & 0xFFFF;
                } else {
                    // The range value is a byte distance from its own place in the array, hence
                    // the address of that entry as the base. A 0 found there means missing and
                    // must not have the delta added, which would turn it into some other glyph.
                    const size_t at = ranges + s * 2 + range + (c - first) * 2;
                    id = r.U16(at);
                    if (id) id = (id + delta) & 0xFFFF;
                }
                if (id) f.m_glyphs[c] = static_cast<uint16_t>(id);
            }
        }
    }
    return f;
}

uint16_t FontFile::Glyph(char32_t c) const {
    auto it = m_glyphs.find(c);
    return it == m_glyphs.end() ? 0 : it->second;
}

// An advance of 1024 in a face of 2048 units per em gives 0.5, to be multiplied by the font size.
std::optional<float> FontFile::Advance(char32_t c) const {
    const uint16_t glyph = Glyph(c);
    if (!glyph || m_advances.empty()) return std::nullopt;
    // Glyphs past the last full metric share its advance.
    const uint16_t units = glyph < m_advances.size() ? m_advances[glyph] : m_advances.back();
    return static_cast<float>(units) / static_cast<float>(m_unitsPerEm);
}

bool FontFiles::Install() {
    struct Faces {
        std::optional<FontFile> regular, bold, cjk;
    };
    // Loaded on the first call only. Later calls install the functions again from the same faces,
    // and a face that could not be read then is not tried again.
    static const std::shared_ptr<const Faces> faces = [] {
        auto f = std::make_shared<Faces>();
        f->regular = FontFile::Load(FontFallback::kPrimaryRegularPath);
        f->bold = FontFile::Load(FontFallback::kPrimaryBoldPath);
        f->cjk = FontFile::Load(FontFallback::kCjkPath);
        if (!f->regular) Log::Error("fonts", std::string("cannot read ") + FontFallback::kPrimaryRegularPath);
        if (!f->cjk) Log::Error("fonts", std::string("cannot read the CJK face ") + FontFallback::kCjkPath);
        return std::shared_ptr<const Faces>(f);
    }();
    if (!faces->regular) return false;
    auto face = [](const Faces& f, FontFace which, bool bold) -> const FontFile* {
        if (which == FontFace::Cjk) return f.cjk ? &*f.cjk : nullptr;
        // Without a bold file the regular one supplies the advances, which is why its absence is
        // not logged.
        return bold && f.bold ? &*f.bold : &*f.regular;
    };
    FontFallback::SetCoverage([face](FontFace which, char32_t c) {
        // Coverage is judged by the regular file for bold text too, since the query carries no
        // weight.
        const FontFile* file = face(*faces, which, false);
        return file && file->Provides(c);
    });
    // The CJK face draws bold by emboldening, which keeps its advances.
    FontFallback::SetAdvances([face](FontFace which, char32_t c, bool bold) -> std::optional<float> {
        const FontFile* file = face(*faces, which, bold);
        return file ? file->Advance(c) : std::nullopt;
    });
    return true;
}

} // namespace engine
