#include "native/TAData.h"

#include "framework/PlayerPrefsMgr.h"
#include "native/JavaClasses.h"
#include "native/NativeCall.h"

TAData& TAData::Shared() {
    static TAData data;
    return data;
}

void TAData::Event::Send(const std::string& name, const nlohmann::ordered_json& properties) {
    if (PlayerPrefsMgr::GetInt(kNeedSendKey) != 1) return;
    NativeCall::Void(JavaClasses::kTA, "track", {NativeCall::Str(name), NativeCall::Str(properties.dump())});
    eventSent.Invoke(name, properties);
}

void TAData::Event::Send(const app_launch& e) {
    Send("app_launch", {{"is_first_launch", e.is_first_launch}});
}

void TAData::Event::Send(const ad_should_show& e) {
    Send("ad_should_show", {{"ad_position", e.ad_position}, {"ad_type", e.ad_type}});
}

void TAData::Event::Send(const reward_ad_click& e) {
    Send("reward_ad_click", {{"ad_position", e.ad_position}});
}

void TAData::Event::Send(const daily_challenge& e) {
    Send("daily_challenge",
         {{"challenge_id", e.challenge_id}, {"challenge_date", e.challenge_date}, {"is_today", e.is_today}});
}

void TAData::Event::Send(const game_finish& e) {
    Send("game_finish", {{"stage_id", e.stage_id},
                         {"game_mode", e.game_mode},
                         {"game_id", e.game_id},
                         {"game_target_steps", e.game_target_steps},
                         {"game_type", e.game_type},
                         {"start_type", e.start_type},
                         {"is_clear", e.is_clear},
                         {"is_die", e.is_die},
                         {"operation_times", e.operation_times},
                         {"time_cost", e.time_cost},
                         {"point", e.point},
                         {"magic", e.magic},
                         {"hint", e.hint},
                         {"undo", e.undo}});
}
