#include "native/QoAdjust.h"

#include "engine/Log.h"
#include "framework/PlayerPrefsMgr.h"

#include <nlohmann/json.hpp>

void QoAdjust::Launch() {
    if (s_launched) return;
    s_launched = true;
    nlohmann::ordered_json launch{{"ab_version", PlayerPrefsMgr::GetString("ab_version")}};
    engine::Log::Info("attribution", "launch " + launch.dump());
}

void QoAdjust::EnterGame() {}

void QoAdjust::FinishGame(bool, bool) {}
