// Text in every script the game's languages need: the face chosen for each glyph (DejaVu Sans,
// then the CJK face), line breaks between East Asian characters, composed Vietnamese marks, and no
// character of any translation table without a glyph.
#include "TestSupport.h"
#include "engine/FontFallback.h"
#include "engine/FontFile.h"
#include "engine/Json.h"
#include "engine/TextLayout.h"
#include "engine/Unicode.h"
#include "engine/sdl/SdlFonts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace engine;

namespace {

std::string SourceDir() {
    return testsupport::SourceDir();
}

// Every translation table: its file name and its terms.
std::vector<std::pair<std::string, nlohmann::json>> Tables() {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, nlohmann::json>> tables;
    for (const auto& entry :
         fs::directory_iterator(fs::path(SourceDir()) / "assets/resources/localization")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        auto doc = Json::Parse(text.str());
        tables.emplace_back(entry.path().filename().string(),
                            doc && doc->is_object() ? *doc : nlohmann::json::object());
    }
    return tables;
}

// The built-in ranges, as in headless runs.
class BuiltInFaces : public ::testing::Test {
protected:
    void SetUp() override {
        FontFallback::SetCoverage(nullptr);
        FontFallback::SetAdvances(nullptr);
    }
    void TearDown() override { SetUp(); }
};

// The faces opened from the installed font files.
class InstalledFaces : public BuiltInFaces {
protected:
    void SetUp() override {
        BuiltInFaces::SetUp();
        ASSERT_TRUE(SdlFonts::Install());
    }
};

std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> lines;
    float y = -1;
    for (const auto& run : r.runs) {
        if (lines.empty() || std::abs(run.y - y) > 1) {
            lines.emplace_back();
            y = run.y;
        }
        lines.back() += run.text;
    }
    return lines;
}

} // namespace

TEST_F(InstalledFaces, EachGlyphGoesToDejaVuFirstAndToTheCjkFaceOnlyWhenDejaVuLacksIt) {
    struct Case {
        char32_t c;
        FontFace face;
    } cases[] = {
        {U'A', FontFace::Primary},      {U'\u00e7', FontFace::Primary}, // ç
        {U'\u0416', FontFace::Primary},                                 // Ж
        {U'\u1ec7', FontFace::Primary},                                 // ệ
        {U'\u011f', FontFace::Primary},                                 // ğ
        {U'\u2605', FontFace::Primary},                                 // ★ (DejaVu has it)
        {U'\u65e5', FontFace::Cjk},                                     // 日
        {U'\u9ad4', FontFace::Cjk},                                     // 體
        {U'\u3072', FontFace::Cjk},                                     // ひ
        {U'\u30ab', FontFace::Cjk},                                     // カ
        {U'\ud55c', FontFace::Cjk},                                     // 한
        {U'\u3002', FontFace::Cjk},                                     // 。
        {U'\uff01', FontFace::Cjk},                                     // ！
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontFallback::FaceFor(c.c), c.face) << std::hex << static_cast<uint32_t>(c.c);
    EXPECT_TRUE(SdlFonts::Provides(FontFace::Cjk, U'\u65e5'));
    EXPECT_FALSE(SdlFonts::Provides(FontFace::Primary, U'\u65e5'));
    // Ideographs are a square em wide in the CJK face.
    EXPECT_NEAR(FontMetrics::Advance(U'\u65e5', false, FontFace::Cjk), 1.0f, 0.05f);
}

TEST_F(InstalledFaces, EveryCharacterOfEveryTranslationHasAGlyphInOneOfTheFaces) {
    const auto tables = Tables();
    for (const auto& [name, doc] : tables) {
        ASSERT_FALSE(doc.empty()) << name;
        for (const auto& [term, value] : doc.items()) {
            if (!value.is_string()) continue;
            for (char32_t c : DecodeUtf8(NormalizeNfc(value.get<std::string>()))) {
                if (c == '\n' || IsCombiningMark(c)) continue;
                const FontFace face = FontFallback::FaceFor(c);
                EXPECT_TRUE(SdlFonts::Provides(face, c))
                    << name << " \"" << term << "\": U+" << std::hex << static_cast<uint32_t>(c)
                    << " would show as a box";
            }
        }
    }
    EXPECT_EQ(tables.size(), 17u);
}

TEST_F(BuiltInFaces, RunsSplitWhereTheFaceChanges) {
    TextSettings st;
    st.fontSize = 20;
    TextLayoutResult r = LayoutText("Lv.5 \u65e5\u672c\u8a9e OK", st);
    ASSERT_EQ(r.runs.size(), 3u);
    EXPECT_EQ(r.runs[0].text, "Lv.5 ");
    EXPECT_EQ(r.runs[0].face, FontFace::Primary);
    EXPECT_EQ(r.runs[1].text, "\u65e5\u672c\u8a9e");
    EXPECT_EQ(r.runs[1].face, FontFace::Cjk);
    EXPECT_NEAR(r.runs[1].width, 60, 1e-3);
    EXPECT_EQ(r.runs[2].face, FontFace::Primary);
}

TEST_F(BuiltInFaces, CjkTextBreaksBetweenAnyTwoCharactersButNotBeforeClosingPunctuation) {
    TextSettings st;
    st.fontSize = 10;
    st.width = 40; // four ideographs
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"\u4e00\u4e8c\u4e09\u56db\u4e94\u516d", {"\u4e00\u4e8c\u4e09\u56db", "\u4e94\u516d"}},
        // "。" may not begin a line: the character before it goes down with it
        {"\u4e00\u4e8c\u4e09\u56db\u3002\u516d", {"\u4e00\u4e8c\u4e09", "\u56db\u3002\u516d"}},
        // Hangul syllables break like ideographs; the space break still works
        {"\ud55c\uad6d\uc5b4 \uac8c\uc784\uc785\ub2c8\ub2e4",
         {"\ud55c\uad6d\uc5b4", "\uac8c\uc784\uc785\ub2c8", "\ub2e4"}},
        // kana and a Latin word: a break may fall between them
        {"\u30ab\u30fc\u30c9ab", {"\u30ab\u30fc\u30c9", "ab"}},
    };
    for (const Case& c : cases) {
        TextLayoutResult r = LayoutText(c.text, st);
        EXPECT_EQ(Lines(r), c.lines) << c.text;
        EXPECT_LE(r.width, st.width + 1e-3) << c.text;
    }
}

TEST_F(BuiltInFaces, LatinAndCyrillicWordsAreNeverCutWhileTheyFit) {
    TextSettings st;
    st.fontSize = 10;
    st.width = 70;
    TextLayoutResult r = LayoutText(
        "\u041d\u043e\u0432\u0430\u044f \u0438\u0433\u0440\u0430 \u0441\u0435\u0439\u0447\u0430\u0441", st);
    const std::vector<std::string> lines = {"\u041d\u043e\u0432\u0430\u044f \u0438\u0433\u0440\u0430",
                                            "\u0441\u0435\u0439\u0447\u0430\u0441"};
    EXPECT_EQ(Lines(r), lines);
}

TEST_F(BuiltInFaces, VietnameseMarksAreComposedIntoTheirLetterAndNeverBeginALine) {
    // "ệ" written as e + U+0323 + U+0302: composed to one letter of one advance.
    const std::string decomposed = "Ti\u0065\u0302\u0301ng vi\u0065\u0323\u0302t";
    EXPECT_EQ(NormalizeNfc(decomposed), "Ti\u1ebfng vi\u1ec7t");
    TextSettings st;
    st.fontSize = 10;
    TextLayoutResult composed = LayoutText("Ti\u1ebfng vi\u1ec7t", st);
    TextLayoutResult fromMarks = LayoutText(decomposed, st);
    EXPECT_EQ(fromMarks.plain, composed.plain);
    EXPECT_NEAR(fromMarks.width, composed.width, 1e-3);
    // A mark with no precomposed letter stays on its letter and takes no room.
    TextLayoutResult q = LayoutText("q\u0302", st);
    EXPECT_NEAR(q.width, FontMetrics::Advance(U'q', false) * 10, 1e-3);
    EXPECT_EQ(q.runs.size(), 1u);
    EXPECT_EQ(NormalizeNfc(std::string("\xff\xfe")), std::string("\xff\xfe")) << "invalid UTF-8 is kept";
}

TEST_F(InstalledFaces, TheBarLabelsFitTheirButtonsInEveryLanguage) {
    struct Slot {
        std::vector<std::string> terms;
        float size, width;
    } slots[] = {
        {{"Shop", "Bag", "Tasks", "Bonus", "Challenge", "Help", "Settings"}, 15, 78}, // the bottom bar
        {{"More Games", "Invite", "Sale", "Cities", "Backup"}, 20, 126}, // the top bar's shortcuts
    };
    for (const auto& [name, doc] : Tables()) {
        for (const Slot& slot : slots)
            for (const std::string& term : slot.terms) {
                ASSERT_TRUE(doc.contains(term)) << name << " " << term;
                // The bars draw a long label smaller, down to 60 % of its size.
                TextSettings st;
                st.fontSize = slot.size * 0.6f;
                st.bold = true;
                const std::string label = doc[term].get<std::string>();
                EXPECT_LE(LayoutText(label, st).width, slot.width)
                    << name << " \"" << term << "\": " << label;
            }
    }
}

// Without a window the faces are read from their files: every character of every translation
// is found in the same face and measured as wide as SDL_ttf measures it, so a headless layout is
// the layout of the picture.
TEST_F(BuiltInFaces, TheFontFilesMeasureEveryTranslatedCharacterAsTheWindowDoes) {
    std::set<char32_t> chars;
    for (char32_t c = 32; c < 127; ++c)
        chars.insert(c);
    for (const auto& [name, doc] : Tables())
        for (const auto& [term, value] : doc.items())
            if (value.is_string())
                for (char32_t c : DecodeUtf8(NormalizeNfc(value.get<std::string>())))
                    if (c != '\n' && c != '\t' && !IsCombiningMark(c)) chars.insert(c);
    struct Measure {
        FontFace face;
        float regular, bold;
    };
    auto measureAll = [&] {
        std::map<char32_t, Measure> out;
        for (char32_t c : chars) {
            const FontFace face = FontFallback::FaceFor(c);
            out[c] = {face, FontMetrics::Advance(c, false, face), FontMetrics::Advance(c, true, face)};
        }
        return out;
    };
    ASSERT_TRUE(SdlFonts::Install());
    const auto window = measureAll();
    ASSERT_TRUE(FontFiles::Install());
    const auto files = measureAll();
    int checked = 0;
    for (const auto& [c, w] : window) {
        const Measure& f = files.at(c);
        EXPECT_EQ(f.face, w.face) << "U+" << std::hex << static_cast<uint32_t>(c);
        // SDL_ttf rounds its advances to whole pixels of its 256-pixel reference size.
        EXPECT_NEAR(f.regular, w.regular, 1.0f / 256 + 1e-4f) << "U+" << std::hex << static_cast<uint32_t>(c);
        EXPECT_NEAR(f.bold, w.bold, 1.0f / 256 + 1e-4f) << "U+" << std::hex << static_cast<uint32_t>(c);
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

TEST(FontFile, ATruncatedOrForeignFileGivesNoFace) {
    EXPECT_FALSE(FontFile::Parse(""));
    EXPECT_FALSE(FontFile::Parse("not a font at all, just text"));
    EXPECT_FALSE(FontFile::Parse(std::string("\x00\x01\x00\x00\x00\x05", 6)));
    EXPECT_FALSE(FontFile::Load("/nonexistent/font.ttf"));
    auto dejavu = FontFile::Load(FontFallback::kPrimaryRegularPath);
    ASSERT_TRUE(dejavu);
    EXPECT_TRUE(dejavu->Provides(U'A'));
    EXPECT_FALSE(dejavu->Provides(U'\u65e5'));
    EXPECT_NEAR(*dejavu->Advance(U'A'), 0.684f, 0.002f);
}
