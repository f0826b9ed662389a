#pragma once
// The analytics data model: the events the game reports and the switch that lets them out. The
// analytics SDK front is not wired yet; an event that would be handed to it is raised on
// eventSent (name, properties) and logged.
#include "engine/Event.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

class TAData {
public:
    // The stored integer that lets events out (1 = send).
    static constexpr const char* kNeedSendKey = "NeedSendTaData";

    // One analytics event: its name is the record's name, its properties the public fields.
    struct Event {
        virtual ~Event() = default;
        virtual const char* Name() const = 0;
        virtual nlohmann::ordered_json Properties() const = 0;
        // Hands the event over when the switch is on; otherwise nothing.
        static void Send(const Event& event);
    };

    struct app_launch : Event {
        bool is_first_launch = false;
        const char* Name() const override { return "app_launch"; }
        nlohmann::ordered_json Properties() const override;
    };
    struct ad_should_show : Event {
        int ad_position = 0;
        std::string ad_type;
        const char* Name() const override { return "ad_should_show"; }
        nlohmann::ordered_json Properties() const override;
    };
    struct reward_ad_click : Event {
        int ad_position = 0;
        const char* Name() const override { return "reward_ad_click"; }
        nlohmann::ordered_json Properties() const override;
    };
    struct daily_challenge : Event {
        std::string challenge_id;
        std::string challenge_date;
        bool is_today = false;
        const char* Name() const override { return "daily_challenge"; }
        nlohmann::ordered_json Properties() const override;
    };
    struct game_finish : Event {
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
        const char* Name() const override { return "game_finish"; }
        nlohmann::ordered_json Properties() const override;
    };

    // Every event let out: (name, properties).
    static inline engine::Event<const std::string&, const nlohmann::ordered_json&> eventSent;
};
