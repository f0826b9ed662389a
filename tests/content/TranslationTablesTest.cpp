// Every term the game shows has a text in each of the seventeen languages: the terms are read from
// the sources (the calls that translate a literal term) and the English table, and every table
// must hold each of them with the same placeholders ("{0}", "#BundleName#") as the English text.
#include "ContentTestSupport.h"
#include "engine/Json.h"
#include "engine/Localization.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using contenttest::ReadFile;
using contenttest::SourceDir;

// The folders whose code shows texts.
const char* const kGameFolders[] = {"app", "table",  "shop",   "screens",  "meta",
                                    "ads", "online", "native", "framework"};

// The calls whose argument is a term, each with the literal term captured as group 1: a literal
// that is the whole argument (a term built at run time, such as "Day" + n, must be in the English
// table by itself). A new helper that takes a term joins this list.
const std::vector<std::regex>& TermCalls() {
    static const std::string lit = R"re("((?:[^"\\]|\\.)*)"\s*[,)])re";
    static const std::vector<std::regex> calls = {
        std::regex(R"re(\b(?:Tr|Translate|TranslateOrSelf|tr)\(\s*)re" + lit),
        std::regex(R"re(\bDialogFrame\(\s*\w+\s*,\s*)re" + lit),
        std::regex(
            R"re(\b(?:SwitchRow|LinkRow|ToggleRow|Row|Title|ResultRow)\(\s*[&*\w>.\-]+\s*,\s*"[^"]*"\s*,\s*)re" +
            lit),
        std::regex(R"re(\b(?:SetData|ShowWarning)\(\s*(?:std::string\()?)re" + lit),
        std::regex(R"re(\bLoadingIndicator::Show\(\s*)re" + lit),
    };
    return calls;
}

// term -> the first file that uses it
std::map<std::string, std::string> TermsOfTheSources() {
    std::map<std::string, std::string> terms;
    static const std::regex toggleLabels(R"re(ToggleRow\([^;{]*\{([^}]*)\}\s*\))re");
    static const std::regex anyLiteral(R"re("((?:[^"\\]|\\.)*)")re");
    for (const char* folder : kGameFolders) {
        for (const auto& entry : fs::directory_iterator(fs::path(SourceDir()) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string text = ReadFile(entry.path().string());
            const std::string where = std::string(folder) + "/" + entry.path().filename().string();
            // Statement by statement, and only those with a literal and a call (std::regex is slow).
            size_t start = 0;
            while (start < text.size()) {
                size_t stop = text.find(';', start);
                if (stop == std::string::npos) stop = text.size();
                const std::string statement = text.substr(start, stop - start);
                start = stop + 1;
                if (statement.find('"') == std::string::npos || statement.find('(') == std::string::npos)
                    continue;
                for (const auto& call : TermCalls())
                    for (std::sregex_iterator it(statement.begin(), statement.end(), call), end; it != end;
                         ++it)
                        terms.emplace((*it)[1].str(), where);
                if (statement.find("ToggleRow(") == std::string::npos) continue;
                for (std::sregex_iterator it(statement.begin(), statement.end(), toggleLabels), end;
                     it != end; ++it) {
                    const std::string list = (*it)[1].str();
                    for (std::sregex_iterator l(list.begin(), list.end(), anyLiteral); l != end; ++l)
                        terms.emplace((*l)[1].str(), where);
                }
            }
        }
    }
    // The daily-task table names the terms of its texts.
    const std::string tasks = ReadFile(SourceDir() + "/assets/resources/DailyTask.json");
    if (auto doc = engine::Json::Parse(tasks); doc && doc->is_array())
        for (const auto& row : *doc)
            if (row.is_object() && row.contains("Title") && row["Title"].is_string())
                terms.emplace(row["Title"].get<std::string>(), "assets/resources/DailyTask.json");
    return terms;
}

std::map<std::string, std::string> Table(const std::string& code) {
    std::map<std::string, std::string> table;
    const fs::path path = fs::path(SourceDir()) / "assets/resources/localization" / (code + ".json");
    auto doc = engine::Json::Parse(ReadFile(path.string()));
    if (!doc || !doc->is_object()) return table;
    for (const auto& [term, text] : doc->items())
        if (text.is_string()) table[term] = text.get<std::string>();
    return table;
}

// "{0}", "{1}" and "#Name#" tags, counted.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex tag(R"re(\{\d+\}|#[A-Za-z][A-Za-z0-9_]*#)re");
    std::multiset<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it)
        out.insert(it->str());
    return out;
}

std::string Join(const std::multiset<std::string>& s) {
    std::string out;
    for (const auto& x : s)
        out += (out.empty() ? "" : " ") + x;
    return out;
}

} // namespace

TEST(TranslationTables, TheSourcesTermsAreFoundAndAreAllInTheEnglishTable) {
    const auto terms = TermsOfTheSources();
    // The scan reads the calls it should: a few terms from different kinds of call.
    for (const char* known : {"Loading", "Language", "Draw 3 cards", "Large", "Magic Wand", "SystemError",
                              "Gold coin is insufficient", "DailyTaskPlay"})
        EXPECT_EQ(terms.count(known), 1u) << known;
    const auto english = Table("en");
    ASSERT_GT(english.size(), 100u);
    for (const auto& [term, where] : terms)
        EXPECT_EQ(english.count(term), 1u) << "\"" << term << "\" (" << where << ") is not in en.json";
}

TEST(TranslationTables, EveryLanguageHasEveryTermWithTheEnglishPlaceholders) {
    const auto english = Table("en");
    for (const auto& language : engine::Localization::SupportedLanguages()) {
        if (language.code == "en") continue;
        const auto table = Table(language.code);
        std::string missing;
        int count = 0;
        for (const auto& [term, text] : english) {
            auto it = table.find(term);
            if (it == table.end()) {
                missing += "\n  \"" + term + "\": \"" + text + "\"";
                ++count;
                continue;
            }
            EXPECT_EQ(Join(Placeholders(it->second)), Join(Placeholders(text)))
                << language.name << " \"" << term << "\": " << it->second;
            EXPECT_FALSE(it->second.empty()) << language.name << " \"" << term << "\"";
        }
        EXPECT_EQ(count, 0) << language.name << " (" << language.code << ".json) lacks " << count
                            << " terms, here with their English text:" << missing;
        for (const auto& [term, text] : table)
            EXPECT_EQ(english.count(term), 1u)
                << language.name << " has \"" << term << "\", which en.json lacks";
    }
}
