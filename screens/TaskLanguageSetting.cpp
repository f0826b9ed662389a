/*
 * Sorts the languages into current, device and other groups for the settings row and the language
 * dialog, and performs the switch to a new one. The groups are built on first use and cached;
 * SetLanguage discards them, because all three depend on which language is current. Switching also
 * raises a flag that ShowAppLaunchNotificationUI clears when it opens the dialog.
 */
#include "screens/TaskLanguageSetting.h"

#include "engine/Localization.h"
#include "engine/Log.h"
#include "screens/LanguagesDialog.h"

namespace {
constexpr const char* kLog = "language";
} // namespace

// The first string of a pair is the key and must equal the name Localization uses; the second is
// what the player sees. A supported language without a pair here is left out of the groups.
const std::vector<std::pair<std::string, std::string>>& TaskLanguageSetting::kLangNamesDic() {
    // "Pусский" begins with the Latin capital P, as the name has always been shown.
    static const std::vector<std::pair<std::string, std::string>> names = {
        {"English", "English"},  {"Spanish", "Español"},
        {"French", "Français"},  {"Portuguese", "Português"},
        {"German", "Deutsch"},   {"Russian", "P\u0443\u0441\u0441\u043a\u0438\u0439"},
        {"Swedish", "Svenska"},  {"Italian", "Italiana"},
        {"Norwegian", "Norsk"},  {"Finnish", "Suom"},
        {"Dutch", "Nederlands"}, {"Vietnamese", "Tiếng việt"},
        {"Korean", "한국어"},    {"Japanese", "日本語"},
        {"Chinese", "简体中文"}, {"Chinese (Traditional)", "繁體中文"},
        {"Turkish", "Türkçe"},
    };
    return names;
}

TaskLanguageSetting::TaskLanguageSetting() {
    Identity(Kestrel::eTaskID::LanguageSetting, "LanguageSetting", 1,
             Kestrel::eTaskAppLaunchGroup::LanguageSetting, Kestrel::eTaskAppLaunchPriority::LanguageSetting);
    isAppLaunchForceToShow = true;
}

const std::map<std::string, std::string>& TaskLanguageSetting::LangNames() {
    // Copied into the map on the first call only; an empty map marks that this has not happened
    // yet.
    if (m_kLangNamesDic.empty())
        for (const auto& [name, shown] : kLangNamesDic())
            m_kLangNamesDic[name] = shown;
    return m_kLangNamesDic;
}

// The flag sets only the log level, and the result is empty either way. A device language without
// an entry is an ordinary case, whereas the current and supported languages are expected to have
// one.
std::optional<TaskLanguageSetting::LanguageInfo>
TaskLanguageSetting::GetLanguageInfoOfLanguageEnName(const std::string& name, bool logAsError) {
    const auto& names = LangNames();
    auto it = names.find(name);
    if (it == names.end()) {
        const std::string line = "Can't Find the name config of language: " + name;
        if (logAsError)
            engine::Log::Error(kLog, line);
        else
            engine::Log::Info(kLog, line);
        return std::nullopt;
    }
    return LanguageInfo{name, it->second};
}

const TaskLanguageSetting::GroupMap& TaskLanguageSetting::GetLanguagesInfo() {
    // The reference returned stays valid only until SetLanguage resets the cache.
    if (m_LanguagesInfo) return *m_LanguagesInfo;
    GroupMap groups;
    const std::string current = engine::Localization::Current().name;
    if (auto info = GetLanguageInfoOfLanguageEnName(current, true)) groups[LanguagesGroup::Current] = {*info};
    const std::string device = engine::Localization::DeviceLanguage().name;
    // The System group exists only when the device's language differs from the current one and has
    // a known name. With English current and a German device, Current holds English, System holds
    // German and Other holds the rest.
    const bool haveSystem = device != current && GetLanguageInfoOfLanguageEnName(device, false);
    if (haveSystem) groups[LanguagesGroup::System] = {*GetLanguageInfoOfLanguageEnName(device, false)};
    // Indexing creates the Other group even if no language ends up in it, unlike the two groups
    // above.
    auto& others = groups[LanguagesGroup::Other];
    for (const auto& language : engine::Localization::SupportedLanguages()) {
        if (language.name == current || (haveSystem && language.name == device)) continue;
        if (auto info = GetLanguageInfoOfLanguageEnName(language.name, true)) others.push_back(*info);
    }
    m_LanguagesInfo = std::move(groups);
    return *m_LanguagesInfo;
}

std::optional<TaskLanguageSetting::LanguageInfo> TaskLanguageSetting::GetCurrentLanguageInfo() {
    const auto& groups = GetLanguagesInfo();
    auto it = groups.find(LanguagesGroup::Current);
    if (it == groups.end() || it->second.empty()) return std::nullopt;
    return it->second.front();
}

std::string TaskLanguageSetting::GetTranslationOfSystemLanguage(const std::string& term) {
    const auto& groups = GetLanguagesInfo();
    auto it = groups.find(LanguagesGroup::System);
    // Without a System group the device's language is either the current one or has no name entry,
    // so the term is translated into the current language.
    if (it != groups.end() && !it->second.empty())
        return engine::Localization::Translate(term, it->second.front().languageEnName);
    return engine::Localization::Translate(term);
}

void TaskLanguageSetting::SetLanguage(const LanguageInfo& info) {
    engine::Log::Info(kLog, "switching to " + info.languageEnName + " (" +
                                engine::Localization::CodeOf(info.languageEnName) + ")");
    engine::Localization::SetCurrent(info.languageEnName);
    // Must come after the last use of info, which may refer to an entry inside the cached groups
    // and would dangle once they are destroyed.
    m_LanguagesInfo.reset();
    m_bShowApplaunch = true;
}

void TaskLanguageSetting::OnStart() {
    // Fills the cache early, so later getters find it ready.
    GetLanguagesInfo();
}

void TaskLanguageSetting::ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    showAppLaunchNotificationUICallback = Once(std::move(finishedCallback));
    m_bShowApplaunch = false;
    TaskProcessFinishedCallback done = showAppLaunchNotificationUICallback;
    // If the dialog does not open, nothing in it can report the end, so the callback is called
    // here and the task still finishes.
    if (!LanguagesDialog::Show(done, [] {})) done();
}
