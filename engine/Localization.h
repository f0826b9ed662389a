#pragma once
// The localisation service: terms translated by language, the supported languages, the current
// language (remembered in the settings store) and the device's language.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Language {
    std::string name; // "English", "Chinese (Traditional)"
    std::string code; // "en", "zh-TW"
};

class Localization {
public:
    // The longest text a term may have (the longest shipped is under 500 bytes): a longer one is
    // left out of its table with an error logged, so it shows as a term that table lacks. Every
    // text the game draws is laid out at least once per change, and a term of megabytes would
    // stall the frames that show it.
    static constexpr size_t kMaxTermBytes = 4096;

    // The supported languages, in the order the service lists them.
    static const std::vector<Language>& SupportedLanguages();
    static std::optional<Language> FindByName(const std::string& name);
    static std::optional<Language> FindByCode(const std::string& code);
    // The code of a supported language ("zh-TW"), empty for any other name.
    static std::string CodeOf(const std::string& name);

    // The current language: the remembered choice, else the device's language when supported,
    // else English.
    static const Language& Current();
    // Switches and remembers the choice (store key "Localization_Language").
    static bool SetCurrent(const std::string& name);
    // The device's language (from LANG / LC_ALL / LC_MESSAGES) mapped to a supported language.
    static Language DeviceLanguage();
    static void SetDeviceLocaleForTests(const std::string& locale);

    // The term in the current (or the given) language; its English text when that language lacks
    // it, and the term itself when English lacks it too.
    static std::string Translate(const std::string& term);
    static std::string Translate(const std::string& term, const std::string& languageName);
    static bool HasTranslation(const std::string& term, const std::string& languageName);
    // Whether a text is a term at all: the English table has it (a text given either as a term or
    // as a ready text, such as a message, is translated only when it is one).
    static bool IsTerm(const std::string& text);
    // The term for a count: the language's plural form of it ("term_one", "term_few",
    // "term_many") when the language's table has one for that count, else the term itself.
    static std::string TranslateCount(const std::string& term, long long count);
    // The plural category of a count in a language: "one", "few", "many" or "other".
    static std::string PluralCategory(const std::string& code, long long count);

    // The terms asked for in a language whose table lacks them (shown in English, or as the term
    // itself), since the last clear: what a translation still has to give.
    static std::vector<std::pair<std::string, std::string>> MissingTerms(); // (language code, term)
    static void ClearMissingTerms();

    // Replaces the terms of a language (tests and tools); tables are otherwise read from the
    // resource "localization/<code>" (a JSON object term -> text) on first use.
    static void SetTable(const std::string& code, std::map<std::string, std::string> terms);
    static void Reset();
};

} // namespace engine
