#include "native/TAData.h"

#include "engine/Log.h"
#include "framework/PlayerPrefsMgr.h"

void TAData::Event::Send(const Event& event) {
    if (PlayerPrefsMgr::GetInt(kNeedSendKey, 0) != 1) return;
    nlohmann::ordered_json properties = event.Properties();
    std::string name = event.Name();
    engine::Log::Info("analytics", name + " " + properties.dump());
    eventSent.Invoke(name, properties);
}

nlohmann::ordered_json TAData::app_launch::Properties() const {
    return {{"is_first_launch", is_first_launch}};
}

nlohmann::ordered_json TAData::ad_should_show::Properties() const {
    return {{"ad_position", ad_position}, {"ad_type", ad_type}};
}

nlohmann::ordered_json TAData::reward_ad_click::Properties() const {
    return {{"ad_position", ad_position}};
}

nlohmann::ordered_json TAData::daily_challenge::Properties() const {
    return {{"challenge_id", challenge_id}, {"challenge_date", challenge_date}, {"is_today", is_today}};
}

nlohmann::ordered_json TAData::game_finish::Properties() const {
    return {{"stage_id", stage_id},
            {"game_mode", game_mode},
            {"game_id", game_id},
            {"game_target_steps", game_target_steps},
            {"game_type", game_type},
            {"start_type", start_type},
            {"is_clear", is_clear},
            {"is_die", is_die},
            {"operation_times", operation_times},
            {"time_cost", time_cost},
            {"point", point},
            {"magic", magic},
            {"hint", hint},
            {"undo", undo}};
}
