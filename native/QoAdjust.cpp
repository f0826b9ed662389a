#include "native/QoAdjust.h"

#include "framework/Log.h"
#include "framework/PlayerPrefsMgr.h"

#include <nlohmann/json.hpp>

void QoAdjust::Launch() {
    if (s_launched) return;
    s_launched = true;
    nlohmann::ordered_json launch{{"ab_version", PlayerPrefsMgr::GetString("ab_version")}};
    Kestrel::Log::i("attribution launch {0}", launch.dump());
}

void QoAdjust::EnterGame() {}

void QoAdjust::QuitGame() {}

void QoAdjust::FinishGame(bool, bool) {}
