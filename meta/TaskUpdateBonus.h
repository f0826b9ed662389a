#pragma once
// The update bonus: after the application was updated, a force-show launch pop-up (group
// UpdateBonus) pays the coins promised by the new-update dialog. The bonus stays due until it is
// claimed, and the claim clears it in the same save that stores the coins, so it is paid once.
#include "meta/BasicTaskCreator.h"

#include <optional>
#include <string>

class TaskUpdateBonus : public BasicTaskCreator<TaskUpdateBonus> {
public:
    TaskUpdateBonus() {
        Identity(Kestrel::eTaskID::UpdateBonus, "UpdateBonus", 1, Kestrel::eTaskAppLaunchGroup::UpdateBonus,
                 Kestrel::eTaskAppLaunchPriority::UpdateBonus);
        isAppLaunchForceToShow = true;
    }

    void OnStart() override;
    bool hasAppLaunchNotificationUI() override { return HasUpdateBonus(); }
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) override;

    // Task settings: "LastVersion" (the application version last seen, backed up) and
    // "HasUpdateBonus" (a bonus is waiting, not backed up).
    bool HasUpdateBonus() const { return GetSettingBool("HasUpdateBonus", false); }
    std::string LastVersion() const { return GetSettingString("LastVersion", ""); }
    // The version last seen when it is older than the installed one, else none.
    std::optional<std::string> CheckVersion();
    // Pays the bonus when one is waiting and clears it; false when none was waiting.
    bool ClaimBonus(int coins);
};
