/*
 * Turns a term into display text through per-language tables, each read from its resource on first
 * use and then cached. A lookup goes from language name to code to table, falls back to the first
 * supported language, and ends with the term itself, so there is text to show even when tables
 * lack it. The current language is also settled on first use, from the stored choice or else the
 * device locale. All of this lives in file-level variables without a lock, so calls must not run
 * at the same time on different threads.
 */
#include "engine/Localization.h"

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <set>

namespace engine {

namespace {
constexpr const char* kLanguageKey = "Localization_Language";

// Keyed by language code, then by term. Adding a language to a std::map leaves the other entries
// in place, so a reference from Table stays good while further tables load.
std::map<std::string, std::map<std::string, std::string>> g_tables;
// Empty until Current or SetCurrent fills it.
std::optional<Language> g_current;
std::optional<std::string> g_deviceLocale;
constexpr size_t kMaxMissingTerms = 4096;
// A set, so a term drawn every frame is recorded once; pairs sort by code, then term.
std::set<std::pair<std::string, std::string>> g_missing;

// Leaves out the texts over Localization::kMaxTermBytes, with a line for each (a few at most).
void DropOverlong(const std::string& code, std::map<std::string, std::string>& table) {
    int dropped = 0;
    for (auto it = table.begin(); it != table.end();) {
        if (it->second.size() <= Localization::kMaxTermBytes) {
            ++it;
            continue;
        }
        if (++dropped <= 3)
            Log::Error("localization", "term \"" + it->first.substr(0, 60) + "\" of " + code + " is " +
                                           std::to_string(it->second.size()) + " bytes, over the limit of " +
                                           std::to_string(Localization::kMaxTermBytes) + "; left out");
        // erase returns the next entry, which is why the loop header has no increment.
        it = table.erase(it);
    }
    // With 5 overlong terms, three get their own line and this one gives the total of 5; with 3
    // there is no total.
    if (dropped > 3)
        Log::Error("localization", std::to_string(dropped) + " terms of " + code + " were over the limit");
}

const std::map<std::string, std::string>& Table(const std::string& code) {
    auto it = g_tables.find(code);
    if (it != g_tables.end()) return it->second;
    // The empty entry goes in before the read, so an absent or bad resource is remembered as an
    // empty table and not read again until Reset.
    auto& table = g_tables[code];
    auto text = Files::ReadResourceText("localization/" + code);
    if (!text) return table;
    try {
        std::string why = "not an object";
        auto doc = Json::Parse(*text, &why);
        if (!doc || !doc->is_object()) throw std::runtime_error(why);
        // Values that are not strings are skipped, so their terms count as lacking in this
        // language.
        for (auto& [term, value] : doc->items())
            if (value.is_string()) table[term] = value.get<std::string>();
    } catch (const std::exception& e) {
        Log::Error("localization", "bad table for " + code + ": " + e.what());
        // Drops what was copied before the failure: a bad table gives no terms rather than some of
        // them.
        table.clear();
    }
    DropOverlong(code, table);
    return table;
}
} // namespace

const std::vector<Language>& Localization::SupportedLanguages() {
    // English must stay first: DeviceLanguage, Translate and IsTerm take front() as the fallback
    // language.
    static const std::vector<Language> languages = {
        {"English", "en"},   {"Spanish", "es"},  {"French", "fr"},     {"Portuguese", "pt"},
        {"German", "de"},    {"Russian", "ru"},  {"Swedish", "sv"},    {"Italian", "it"},
        {"Norwegian", "no"}, {"Finnish", "fi"},  {"Dutch", "nl"},      {"Vietnamese", "vi"},
        {"Korean", "ko"},    {"Japanese", "ja"}, {"Chinese", "zh-CN"}, {"Chinese (Traditional)", "zh-TW"},
        {"Turkish", "tr"},
    };
    return languages;
}

// The match is exact, including case: "english" finds nothing.
std::optional<Language> Localization::FindByName(const std::string& name) {
    for (auto& l : SupportedLanguages())
        if (l.name == name) return l;
    return std::nullopt;
}

std::optional<Language> Localization::FindByCode(const std::string& code) {
    for (auto& l : SupportedLanguages())
        if (l.code == code) return l;
    return std::nullopt;
}

std::string Localization::CodeOf(const std::string& name) {
    auto l = FindByName(name);
    return l ? l->code : std::string();
}

void Localization::SetDeviceLocaleForTests(const std::string& locale) {
    g_deviceLocale = locale;
}

Language Localization::DeviceLanguage() {
    std::string locale;
    if (g_deviceLocale) {
        locale = *g_deviceLocale;
    } else {
        // The first variable that is set and not empty wins: an empty LC_ALL with LANG=de_DE gives
        // "de_DE".
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            if (v && *v) {
                locale = v;
                break;
            }
        }
    }
    // "pt_BR.UTF-8" -> "pt", "BR"
    std::string lang, region;
    size_t i = 0;
    // The cast to unsigned char is needed because isalpha and tolower are undefined for negative
    // char values.
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        ++i;
        while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++])));
    }
    // Chinese is the one language whose region matters here: "zh_HK.UTF-8" gives zh-TW, "zh_SG" or
    // a bare "zh" gives zh-CN. Both codes must stay in the supported list, since the result is
    // dereferenced unchecked.
    if (lang == "zh")
        return *FindByCode(region == "TW" || region == "HK" || region == "MO" ? "zh-TW" : "zh-CN");
    // Bokmål and Nynorsk locales both map to the single Norwegian entry.
    if (lang == "nb" || lang == "nn") lang = "no";
    // The region is ignored from here on, so "pt_BR" gives pt. The "C" locale becomes "c", matches
    // no code and ends as English.
    if (auto l = FindByCode(lang)) return *l;
    return SupportedLanguages().front();
}

const Language& Localization::Current() {
    if (!g_current) {
        std::string stored = SettingsStore::Get().GetString(kLanguageKey);
        auto l = FindByName(stored);
        // A device language picked here is not written to the settings, so it is worked out again
        // in the next run until SetCurrent stores a choice.
        g_current = l ? *l : DeviceLanguage();
    }
    return *g_current;
}

bool Localization::SetCurrent(const std::string& name) {
    auto l = FindByName(name);
    // An unknown name changes neither the current language nor the stored one.
    if (!l) {
        Log::Error("localization", "unsupported language: " + name);
        return false;
    }
    g_current = *l;
    // The name is stored, not the code, because Current looks the value up with FindByName.
    SettingsStore::Get().SetString(kLanguageKey, name);
    SettingsStore::Get().Save();
    return true;
}

std::string Localization::Translate(const std::string& term) {
    return Translate(term, Current().name);
}

std::vector<std::pair<std::string, std::string>> Localization::MissingTerms() {
    return {g_missing.begin(), g_missing.end()};
}

void Localization::ClearMissingTerms() {
    g_missing.clear();
}

std::string Localization::PluralCategory(const std::string& code, long long count) {
    const long long n = count < 0 ? -count : count;
    if (code == "ru") {
        // Russian goes by the last digits: 1 and 21 are "one", but 11 is not.
        if (n % 10 == 1 && n % 100 != 11) return "one";
        // 2 to 4 and 22 to 24 are "few"; 12 to 14 and 112 to 114 are excluded and fall to "many",
        // as do 0 and 5.
        if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) return "few";
        return "many";
    }
    // Zero takes the singular form in these two languages.
    if (code == "fr" || code == "pt") return n <= 1 ? "one" : "other";
    // Chinese, Japanese, Korean and Vietnamese have one form for every count.
    if (code == "zh-CN" || code == "zh-TW" || code == "ja" || code == "ko" || code == "vi") return "other";
    return n == 1 ? "one" : "other";
}

std::string Localization::TranslateCount(const std::string& term, long long count) {
    const Language& language = Current();
    const std::string category = PluralCategory(language.code, count);
    // A count of 3 in Russian looks up term + "_few". A form the table lacks is not recorded as
    // missing, and the English form is not tried; the plain term is translated instead.
    if (category != "other") {
        const std::string form = term + "_" + category;
        const auto& table = Table(language.code);
        if (auto it = table.find(form); it != table.end()) return it->second;
    }
    return Translate(term);
}

std::string Localization::Translate(const std::string& term, const std::string& languageName) {
    auto l = FindByName(languageName);
    // An unknown language gives the term back without loading a table or recording it as missing.
    if (!l) return term;
    const auto& table = Table(l->code);
    auto it = table.find(term);
    if (it != table.end()) return it->second;
    // (kept for the screen checker; bounded, since any text may be asked for)
    if (!term.empty() && g_missing.size() < kMaxMissingTerms) g_missing.insert({l->code, term});
    // A term not translated yet shows its English text rather than its key.
    const auto& english = Table(SupportedLanguages().front().code);
    // When the language is English itself, this repeats the failed lookup and the term comes back.
    auto en = english.find(term);
    return en != english.end() ? en->second : term;
}

bool Localization::IsTerm(const std::string& text) {
    return Table(SupportedLanguages().front().code).count(text) != 0;
}

// Looks only in the language's own table: no English fallback, and nothing is recorded as missing.
bool Localization::HasTranslation(const std::string& term, const std::string& languageName) {
    auto l = FindByName(languageName);
    return l && Table(l->code).count(term) != 0;
}

void Localization::SetTable(const std::string& code, std::map<std::string, std::string> terms) {
    DropOverlong(code, terms);
    // Replaces the whole table, not single terms. Once an entry exists, even an empty one, Table
    // does not read the resource.
    g_tables[code] = std::move(terms);
}

// The stored choice in the settings is left alone, so the next Current call reads it again.
void Localization::Reset() {
    g_tables.clear();
    g_current.reset();
    g_deviceLocale.reset();
    g_missing.clear();
}

} // namespace engine
