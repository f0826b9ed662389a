#pragma once
// The language choice as a task: the offered languages with their own-language names, grouped for
// the language dialog (the current language, the device's language, the others), the switch
// through the localisation service, and after a switch the dialog once more as a force-show
// launch pop-up of group LanguageSetting.
#include "meta/BasicTaskCreator.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TaskLanguageSetting : public BasicTaskCreator<TaskLanguageSetting> {
public:
    struct LanguageInfo {
        std::string languageEnName;   // the localisation service's language name
        std::string languageRealName; // the name shown, in the language itself
        bool operator==(const LanguageInfo&) const = default;
    };
    enum class LanguagesGroup { Current = 0, System = 1, Other = 2 };
    using GroupMap = std::map<LanguagesGroup, std::vector<LanguageInfo>>;

    // The offered languages in the order the dialog lists them: service name, shown name.
    static const std::vector<std::pair<std::string, std::string>>& kLangNamesDic();

    TaskLanguageSetting();

    const GroupMap& GetLanguagesInfo();
    std::optional<LanguageInfo> GetCurrentLanguageInfo();
    // The term in the device's language when that is offered and not the current one, else in the
    // current language.
    std::string GetTranslationOfSystemLanguage(const std::string& term);
    void SetLanguage(const LanguageInfo& info);
    std::optional<LanguageInfo> GetLanguageInfoOfLanguageEnName(const std::string& name, bool logAsError);

    bool hasAppLaunchNotificationUI() override { return m_bShowApplaunch; }
    void OnStart() override;
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) override;

    bool m_bShowApplaunch = false;
    // Built on first use, dropped by a switch.
    std::optional<GroupMap> m_LanguagesInfo;

private:
    const std::map<std::string, std::string>& LangNames();

    std::map<std::string, std::string> m_kLangNamesDic;
};
