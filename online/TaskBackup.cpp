#include "online/TaskBackup.h"

#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "framework/JsonHelper.h"
#include "framework/PlayerPrefsMgr.h"
#include "native/JavaClasses.h"
#include "native/MvCloud_V2.h"
#include "native/MvFacebook.h"
#include "native/NativeCall.h"
#include "native/VxNimboMessenger.h"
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

bool TaskBackup::GetFBIsLogin() const {
    return MvFacebook::IsLogin();
}

void TaskBackup::FbLogin(ResultCallback callback) {
    if (!MvFacebook::ISFacebookSupported()) {
        if (callback) callback(false);
        return;
    }
    m_loginCallback = std::move(callback);
    VxNimboMessenger::eventPlatformLogin.Set(this, [this](const std::string& token) {
        VxNimboMessenger::eventPlatformLogin.Remove(this);
        ResultCallback done = std::move(m_loginCallback);
        m_loginCallback = nullptr;
        if (done) done(!token.empty());
    });
    MvFacebook::Login("public_profile");
}

void TaskBackup::CloudAuth(ResultCallback callback) {
    m_authCallback = std::move(callback);
    VxNimboMessenger::eventCloudAuth.Set(this, [this](const std::string& reply) {
        VxNimboMessenger::eventCloudAuth.Remove(this);
        std::optional<JsonData> doc = JsonHelper::ToObject(reply);
        bool ok = doc && doc->is_object() && JsonHelper::GetInt(*doc, "errcode", -1) == 0;
        ResultCallback done = std::move(m_authCallback);
        m_authCallback = nullptr;
        if (done) done(ok);
    });
    MvCloud_V2::AuthFacebook(MvFacebook::GetToken(), "");
}
