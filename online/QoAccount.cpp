#include "online/QoAccount.h"

#include "engine/Json.h"

#include "framework/PlayerPrefsMgr.h"
#include "native/MvFacebook.h"

namespace {
std::string Text(const JsonData& o, const char* k) {
    auto it = o.find(k);
    if (it == o.end() || !it->is_string()) return {};
    return it->get<std::string>();
}
JsonData OrNull(const std::string& text) {
    return text.empty() ? JsonData() : JsonData(text);
}
} // namespace

QoAccount QoAccount::Build(const JsonData& json) {
    QoAccount a;
    if (!json.is_object()) return a;
    a.uid = Text(json, "uid");
    a.name = Text(json, "name");
    a.picture = Text(json, "picture");
    return a;
}

JsonData QoAccount::ToJsonData() const {
    JsonData o = JsonData::object();
    o["uid"] = OrNull(uid);
    o["name"] = OrNull(name);
    o["picture"] = OrNull(picture);
    return o;
}

void QoAccount::ReadOnLocal() {
    const std::string text = PlayerPrefsMgr::GetString(kStoreKey);
    if (text.empty()) return;
    auto parsed = JsonHelper::ToObject(text);
    if (!parsed || !parsed->is_object()) return;
    uid = Text(*parsed, "uid");
    name = Text(*parsed, "name");
    key = Text(*parsed, "key");
    timestamp = JsonHelper::GetDouble(*parsed, "timestamp", 0);
    if (const JsonData* list = JsonHelper::GetJsonData(*parsed, "friends");
        list && list->is_array() && !list->empty()) {
        friends.clear();
        for (const JsonData& f : *list)
            friends.push_back(Build(f));
    }
}

void QoAccount::SaveOnLocal() const {
    JsonData o = ToJsonData();
    o["key"] = OrNull(key);
    o["timestamp"] = timestamp;
    if (!friends.empty()) {
        JsonData list = JsonData::array();
        for (const QoAccount& f : friends)
            list.push_back(f.ToJsonData());
        o["friends"] = std::move(list);
    }
    PlayerPrefsMgr::SetString(kStoreKey, engine::Json::Dump(o), false);
    PlayerPrefsMgr::Save();
}

bool QoAccountFB::IsLogin() const {
    return MvFacebook::IsLogin();
}

void QoAccountFB::FetchFriends() const {
    MvFacebook::FetchFriends(0, R"({"fields": "id,name,picture"})");
}
