#include "online/TaskBackup.h"

#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "framework/PlayerPrefsMgr.h"
#include "native/JavaClasses.h"
#include "native/NativeCall.h"
#include "native/XkJni.h"

void TaskBackup::MvCloudDebug(bool isDebug) {
    bool debug = isDebug && XkJni::IsTestOn("MvCloudDebug");
    m_deleteDelay = debug ? 300 : 2592000;
    NativeCall::Void(JavaClasses::kMorvelCloud, "setCloudUrl", {NativeCall::Flag(debug)});
}

void TaskBackup::GetAccountStatusInfo(AccountStatusCallback callback) {
    const float stamp = engine::SettingsStore::Get().GetFloat(kDeleteTimeStampKey, 0);
    int status = static_cast<int>(AccountStatusEnum::Normal);
    if (stamp > 0) {
        if (engine::Time::UnixNow() < static_cast<double>(stamp)) {
            status = static_cast<int>(AccountStatusEnum::Deleting);
        } else {
            PlayerPrefsMgr::DeleteAllData();
            status = static_cast<int>(AccountStatusEnum::Deleted);
        }
    }
    if (callback) callback(status);
}

void TaskBackup::onCancelDeleteAccount(AccountStatusCallback callback) {
    if (callback) callback(0);
    engine::SettingsStore::Get().DeleteKey(kDeleteTimeStampKey);
    PlayerPrefsMgr::Save(true);
}
