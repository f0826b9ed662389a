#include "native/TAData.h"

#include "app/DataManager.h"
#include "framework/PlayerPrefsMgr.h"
#include "native/JavaClasses.h"
#include "native/NativeCall.h"

#include <nlohmann/json.hpp>

TAData& TAData::Shared() {
    static TAData data;
    return data;
}

void TAData::Login() {
    DataManager* data = DataManager::S();
    if (data && data->account_id().empty()) data->LoadAccountId();
}

void TAData::Event::Send(const app_launch& event) {
    if (PlayerPrefsMgr::GetInt("NeedSendTaData") != 1) return;
    nlohmann::ordered_json properties{{"is_first_launch", event.is_first_launch}};
    NativeCall::Void(JavaClasses::kTA, "track",
                     {NativeCall::Str(std::string("app_launch")), NativeCall::Str(properties.dump())});
}
