#include "online/QoGameData.h"

#include "app/DataManager.h"
#include "app/DataManagerKeys.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"
#include "native/MvFacebook.h"
#include "native/VxNimboMessenger.h"
#include "online/QoRecovery.h"

namespace {
std::vector<std::string> Strings(const JsonData& o, const char* key) {
    std::vector<std::string> out;
    const JsonData* list = JsonHelper::GetJsonData(o, key);
    if (!list || !list->is_array() || list->empty()) return out;
    for (const JsonData& v : *list)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}
double NowSeconds() {
    return Utils::ConvertToUnixTimestamp(Utils::UtcNow());
}
} // namespace

QoGameData* QoGameData::ShareInstance() {
    if (engine::Runtime::Get().QuitRequested()) return nullptr;
    if (!s_instance) s_instance = std::make_unique<QoGameData>();
    return s_instance.get();
}

void QoGameData::ResetForTests() {
    VxNimboMessenger::eventPlatformFriends.Remove(s_instance.get());
    s_instance.reset();
}

QoGameData::QoGameData() {
    account.ReadOnLocal();
    const std::string text = PlayerPrefsMgr::GetString(kStoreKey);
    if (text.empty()) return;
    auto parsed = JsonHelper::ToObject(text);
    if (!parsed || !parsed->is_object()) {
        // A damaged record is an error of its own; the defaults hold.
        engine::Log::Error("QoGameData", "the stored social data does not parse; the defaults hold");
        return;
    }
    const JsonData& o = *parsed;
    loginRewards = JsonHelper::GetBool(o, "loginRewards", false);
    reqstamp = JsonHelper::GetDouble(o, "reqstamp", 0);
    givestamp = JsonHelper::GetDouble(o, "givestamp", 0);
    sharestamp = JsonHelper::GetDouble(o, "sharestamp", 0);
    heartStamp = JsonHelper::GetDouble(o, "heartStamp", 0);
    shareRewards = Utils::IsPastDays(sharestamp) ? false : JsonHelper::GetBool(o, "shareRewards", false);
    if (!Utils::IsPastDays(reqstamp)) reqs = Strings(o, "reqs");
    if (!Utils::IsPastDays(givestamp)) gives = Strings(o, "gives");
    promotions = Strings(o, "promotions");
}

int QoGameData::Hearts() const {
    return PlayerPrefsMgr::GetInt(DataManagerKeys::kHearts, 0);
}

void QoGameData::Hearts(int value) {
    if (value == Hearts()) return;
    if (DataManager* data = DataManager::S()) data->SetHearts(value, true);
}

void QoGameData::HeartStamp(double value) {
    if (value == heartStamp) return;
    heartStamp = value;
    if (QoRecovery* recovery = QoRecovery::current()) recovery->TimeStamp(value);
}

bool QoGameData::IsLogin() const {
    return !account.key.empty() && MvFacebook::IsLogin();
}

bool QoGameData::IsFriendExpired() const {
    return account.friends.empty() || NowSeconds() - account.timestamp >= kFriendsExpiry;
}

void QoGameData::UpdateFriends() {
    if (!account.friends.empty()) return;
    VxNimboMessenger::eventPlatformFriends.Set(this, [this](const std::string& json) { OnFriends(json); });
    account.FetchFriends();
}

void QoGameData::OnFriends(const std::string& json) {
    VxNimboMessenger::eventPlatformFriends.Remove(this);
    auto parsed = JsonHelper::ToObject(json);
    if (!parsed) {
        engine::Log::Error("QoGameData", "the friends list does not parse");
        return;
    }
    if (parsed->is_array() && !parsed->empty()) {
        account.friends.clear();
        for (const JsonData& f : *parsed) {
            QoAccount friendAccount;
            if (f.is_object()) {
                friendAccount.uid = JsonHelper::GetString(f, "id") + QoAccountFB::PlatformId;
                if (auto it = f.find("name"); it != f.end() && it->is_string())
                    friendAccount.name = it->get<std::string>();
                const JsonData* picture = JsonHelper::GetJsonData(f, "picture");
                const JsonData* data = picture ? JsonHelper::GetJsonData(*picture, "data") : nullptr;
                if (data && data->contains("url") && (*data)["url"].is_string())
                    friendAccount.picture = (*data)["url"].get<std::string>();
            }
            account.friends.push_back(std::move(friendAccount));
        }
    }
    account.timestamp = NowSeconds();
    account.SaveOnLocal();
    eventFriendsUpdate.Invoke(account);
}
