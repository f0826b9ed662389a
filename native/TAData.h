#pragma once
// The analytics data model: the login, the events the game reports and the switch that lets them
// out. An event is handed to the analytics SDK under its record's name with its fields as
// properties, only while the stored integer "NeedSendTaData" is 1.
#include "engine/Event.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

class TAData {
public:
    static constexpr const char* kNeedSendKey = "NeedSendTaData";

    struct Event {
        struct app_launch {
            bool is_first_launch = false;
        };
        struct ad_should_show {
            int32_t ad_position = 0;
            std::string ad_type;
        };
        struct reward_ad_click {
            int32_t ad_position = 0;
        };
        struct daily_challenge {
            std::string challenge_id;
            std::string challenge_date;
            bool is_today = false;
        };
        struct game_finish {
            std::string stage_id;
            std::string game_mode;
            std::string game_id;
            int32_t game_target_steps = 0;
            std::string game_type;
            std::string start_type;
            bool is_clear = false;
            bool is_die = false;
            int32_t operation_times = 0;
            int32_t time_cost = 0;
            int32_t point = 0;
            int32_t magic = 0;
            int32_t hint = 0;
            int32_t undo = 0;
        };

        // Sent when the stored integer "NeedSendTaData" is 1; otherwise nothing happens.
        static void Send(const app_launch& event);
        static void Send(const ad_should_show& event);
        static void Send(const reward_ad_click& event);
        static void Send(const daily_challenge& event);
        static void Send(const game_finish& event);
        // Any event by name with its properties (the card table's own events).
        static void Send(const std::string& name, const nlohmann::ordered_json& properties);
    };

    // The process's one record (the data store hands it out as its taData).
    static TAData& Shared();

    // Every event let out: (name, properties).
    static inline engine::Event<const std::string&, const nlohmann::ordered_json&> eventSent;
};
