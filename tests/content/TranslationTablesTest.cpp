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

// The calls whose argument is a term, each as the text before that argument. A new helper that
// takes a term joins this list.
const std::vector<std::string>& TermCallPrefixes() {
    static const std::vector<std::string> prefixes = {
        R"re(\b(?:Tr|Translate|TranslateOrSelf|tr|Localize)\(\s*)re",
        R"re(\bDialogFrame\(\s*\w+\s*,\s*)re",
        R"re(\b(?:SwitchRow|LinkRow|ToggleRow|Row|Title|ResultRow)\(\s*[&*\w>.\-]+\s*,\s*"[^"]*"\s*,\s*)re",
        R"re(\b(?:SetData|ShowWarning)\(\s*(?:std::string\()?)re",
        R"re(\bLoadingIndicator::Show\(\s*)re",
        R"re(\b(?:ShowThanks|Warn)\(\s*)re",
        R"re(\btitles\(\s*(?:"[^"]*"\s*,\s*)?)re",
        R"re(\bText\(\s*\*push\s*,\s*)re",
        R"re(\bPage\(\s*root\s*,\s*"[^"]*"\s*,\s*)re",
    };
    return prefixes;
}

const std::string kLiteral = R"re("((?:[^"\\]|\\.)*)")re";

// The term argument in the three shapes the sources write it: a literal that is the whole argument
// (a term built at run time, such as "Day" + n, must be in the English table by itself), a choice
// between two literals (cond ? "A" : "B"), and a name (title, terms[i]) whose literals are found
// where the same file gives it its value.
struct TermCall {
    std::regex literal, choice, name;
};
const std::vector<TermCall>& TermCalls() {
    static const std::vector<TermCall> calls = [] {
        std::vector<TermCall> out;
        for (const std::string& prefix : TermCallPrefixes())
            out.push_back({std::regex(prefix + kLiteral + R"re(\s*[,)])re"),
                           std::regex(prefix + R"re([^;"]*?\?\s*)re" + kLiteral + R"re(\s*:\s*)re" +
                                      kLiteral + R"re(\s*[,)])re"),
                           std::regex(prefix + R"re(([A-Za-z_]\w*)(?:\[[^\]]*\])?\s*[,)])re")});
        return out;
    }();
    return calls;
}

// Whether a statement holds one of the calls above (a quick test before the slow ones).
bool MayCallForATerm(const std::string& statement) {
    static const char* const kCalls[] = {"Tr(",         "tr(",    "Translate", "Localize(",    "DialogFrame(",
                                         "Row(",        "Title(", "SetData(",  "ShowWarning(", "::Show(",
                                         "ShowThanks(", "Warn(",  "titles(",   "Text(*push",   "Page(root"};
    for (const char* call : kCalls)
        if (statement.find(call) != std::string::npos) return true;
    return false;
}

// The literals a name is given in a file: `name = "A"`, `name = cond ? "A" : "B"` and
// `name[] = {"A", "B"}` (any other value, such as a parameter or a call, gives none).
std::vector<std::string> LiteralsGiven(const std::string& text, const std::string& name) {
    static const std::regex whole("^\\s*" + kLiteral + "\\s*$");
    static const std::regex choice("^[^\"]*\\?\\s*" + kLiteral + "\\s*:\\s*" + kLiteral + "\\s*$");
    static const std::regex list(R"re(^\s*\{(\s*"(?:[^"\\]|\\.)*"\s*,?)+\s*\}\s*$)re");
    static const std::regex anyLiteral(kLiteral);
    const std::regex given("\\b" + name + R"re(\s*(?:\[[^\]]*\])?\s*=\s*([^;=][^;]*);)re");
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), given), end; it != end; ++it) {
        const std::string value = (*it)[1].str();
        std::smatch m;
        if (std::regex_match(value, m, whole)) {
            out.push_back(m[1].str());
        } else if (std::regex_match(value, m, choice)) {
            out.push_back(m[1].str());
            out.push_back(m[2].str());
        } else if (std::regex_match(value, list)) {
            for (std::sregex_iterator l(value.begin(), value.end(), anyLiteral); l != end; ++l)
                out.push_back((*l)[1].str());
        }
    }
    return out;
}

// term -> the first file that uses it
std::map<std::string, std::string> TermsOfTheSources() {
    std::map<std::string, std::string> terms;
    static const std::regex toggleLabels(R"re(ToggleRow\([^;{]*\{([^}]*)\}\s*\))re");
    static const std::regex anyLiteral(kLiteral);
    for (const char* folder : kGameFolders) {
        for (const auto& entry : fs::directory_iterator(fs::path(SourceDir()) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string text = ReadFile(entry.path().string());
            const std::string where = std::string(folder) + "/" + entry.path().filename().string();
            std::set<std::string> names;
            // Statement by statement, and only those with a call (std::regex is slow).
            size_t start = 0;
            while (start < text.size()) {
                size_t stop = text.find(';', start);
                if (stop == std::string::npos) stop = text.size();
                const std::string statement = text.substr(start, stop - start + 1);
                start = stop + 1;
                if (!MayCallForATerm(statement)) continue;
                for (const auto& call : TermCalls()) {
                    for (std::sregex_iterator it(statement.begin(), statement.end(), call.literal), end;
                         it != end; ++it)
                        terms.emplace((*it)[1].str(), where);
                    for (std::sregex_iterator it(statement.begin(), statement.end(), call.choice), end;
                         it != end; ++it) {
                        terms.emplace((*it)[1].str(), where);
                        terms.emplace((*it)[2].str(), where);
                    }
                    for (std::sregex_iterator it(statement.begin(), statement.end(), call.name), end;
                         it != end; ++it)
                        names.insert((*it)[1].str());
                }
                if (statement.find("ToggleRow(") == std::string::npos) continue;
                for (std::sregex_iterator it(statement.begin(), statement.end(), toggleLabels), end;
                     it != end; ++it) {
                    const std::string list = (*it)[1].str();
                    for (std::sregex_iterator l(list.begin(), list.end(), anyLiteral); l != end; ++l)
                        terms.emplace((*l)[1].str(), where);
                }
            }
            for (const std::string& name : names)
                for (const std::string& term : LiteralsGiven(text, name))
                    terms.emplace(term, where);
        }
    }
    // The daily-task table names the terms of its texts.
    const std::string tasks = ReadFile(SourceDir() + "/assets/resources/DailyTask.json");
    if (auto doc = engine::Json::Parse(tasks); doc && doc->is_array())
        for (const auto& row : *doc)
            if (row.is_object() && row.contains("Title") && row["Title"].is_string())
                terms.emplace(row["Title"].get<std::string>(), "assets/resources/DailyTask.json");
    // So does the card tutorial's script: the texts of its steps.
    const std::string steps = ReadFile(SourceDir() + "/assets/bundles/pz_datas/GuideSteps.json");
    if (auto doc = engine::Json::Parse(steps); doc && doc->is_array())
        for (const auto& row : *doc)
            if (row.is_object() && row.contains("hint") && row["hint"].is_string())
                terms.emplace(row["hint"].get<std::string>(), "assets/bundles/pz_datas/GuideSteps.json");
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
    for (const char* known :
         {"Loading", "Language", "Draw 3 cards", "Large", "Magic Wand", "SystemError",
          "Gold coin is insufficient", "DailyTaskPlay", "Move d of d", "New Deal", "Thanks for your rate",
          "Welcome Back", "GoldTrophy", "GuideWelcome", "DeleteAccountWarning", "FBCloudDataIsNull",
          "Fewest Moves Today2", "DailyTaskPush", "Thanks for your purchase You can play with No Ads Now"})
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
