/*
 * Decides once per process whether to offer a newer version, and reports the end of the check
 * through one stored callback. CheckUpdate either opens the dialog, whose closing calls
 * CloseUpdateDialog, or calls it directly. Both ways lead the waiting caller on.
 */
#include "meta/TaskUpdateChecker.h"

#include "app/QoGameConfig.h"
#include "framework/Log.h"
#include "framework/Utils.h"
#include "meta/NewUpdateDialog.h"
#include "native/XkJni.h"

bool TaskUpdateChecker::HasNewerVersion(const std::string& installed, const std::string& announced) {
    const int offered = Utils::ConvertVersionStringToNumber(announced);
    if (offered == 0) {
        Kestrel::Log::e("TaskUpdateChecker: the announced version \"{0}\" does not read; no newer version",
                        announced);
        return false;
    }
    // An installed version that does not read counts as 0: every readable announcement is newer.
    const int have = Utils::ConvertVersionStringToNumber(installed);
    if (have == 0)
        Kestrel::Log::e("TaskUpdateChecker: the installed version \"{0}\" does not read; it counts as 0",
                        installed);
    return have < offered;
}

void TaskUpdateChecker::CheckUpdate(CloseCallback callback) {
    closeCallback = std::move(callback);
    if (needCheckUpdate) {
        // Cleared before the configuration is looked at, so a first call that finds no
        // configuration also uses up the check.
        needCheckUpdate = false;
        QoGameConfig* config = QoGameConfig::Current();
        if (config && !config->GetISAuditedVersion()) {
            const std::string installed = XkJni::GetAppVersion();
            if (HasNewerVersion(installed, config->GetCurrentVersion())) {
                // The update is forced only when the installed version is below the configured
                // minimum; a version equal to it may still be postponed.
                const bool force = Utils::ConvertVersionStringToNumber(installed) <
                                   Utils::ConvertVersionStringToNumber(config->GetForceUpdateMinVersion());
                const int bonus = config->GetUpdateBonusNextVersion();
                // The closing callback keeps a handle to the manager and looks the task up again,
                // so it does nothing if the manager is gone by then.
                engine::Handle<TasksMgr> mgr(TasksMgr::S());
                if (NewUpdateDialog::Show(force, bonus, [mgr] {
                        if (!mgr) return;
                        if (auto* self = mgr->GetTaskByType<TaskUpdateChecker>()) self->CloseUpdateDialog();
                    }))
                    return;
            }
        }
    }
    CloseUpdateDialog();
}

void TaskUpdateChecker::CloseUpdateDialog() {
    InvokeAndClear(closeCallback);
}
