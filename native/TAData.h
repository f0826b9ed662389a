#pragma once
// The analytics data model: the sixteen events (record name = event name, fields = properties, in
// declaration order), the twelve common properties that the analytics SDK attaches to every event
// (each sent at once when written), the user properties, the login, and the upload switch stored
// under "NeedSendTaData" that lets events out only while it is 1.
#include "engine/Event.h"
#include "engine/Json.h"
#include "framework/Utils.h"
#include "native/SdkTA.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TAData {
public:
    static constexpr const char* kNeedSendKey = "NeedSendTaData";
    static constexpr const char* kFirstLoginKey = "TA_isFirstLogin";
    using Text = std::optional<std::string>; // null when not set
    using Json = nlohmann::ordered_json;

    struct Event {
        // Writes the fields of an event into its JSON object, by declared type.
        struct Fields {
            Json object = Json::object();
            void operator()(const char* key, const Text& v) { object[key] = v ? Json(*v) : Json(nullptr); }
            void operator()(const char* key, const std::vector<std::string>& v) {
                object[key] = engine::Json::Dump(Json(v));
            }
            void operator()(const char* key, int32_t v) { object[key] = v; }
            void operator()(const char* key, bool v) { object[key] = v; }
        };

        struct BaseEvent {
            virtual ~BaseEvent() = default;
            virtual const char* eventName() const = 0;
            // The compact JSON text of the fields.
            virtual std::string Format() const;
            // "yyyy-MM-dd HH:mm:ss" of the date as held.
            static std::string FormatTime(const Utils::DateTime& date);

        protected:
            virtual void Write(Fields& f) const = 0;
        };

#define TADATA_EVENT(name)                                                                                   \
    const char* eventName() const override {                                                                 \
        return #name;                                                                                        \
    }

        struct app_launch : BaseEvent {
            TADATA_EVENT(app_launch)
            bool is_first_launch = false;
            app_launch() = default;
            explicit app_launch(bool first) : is_first_launch(first) {}
            void Write(Fields& f) const override { f("is_first_launch", is_first_launch); }
        };
        struct game_start : BaseEvent {
            TADATA_EVENT(game_start)
            Text stage_id, game_mode, game_id;
            int32_t game_target_steps = 0;
            Text game_type, start_type;
            void Write(Fields& f) const override {
                f("stage_id", stage_id);
                f("game_mode", game_mode);
                f("game_id", game_id);
                f("game_target_steps", game_target_steps);
                f("game_type", game_type);
                f("start_type", start_type);
            }
        };
        struct game_finish : BaseEvent {
            TADATA_EVENT(game_finish)
            Text stage_id, game_mode, game_id, game_type;
            int32_t game_target_steps = 0;
            Text start_type;
            bool is_clear = false;
            bool is_die = false;
            int32_t operation_times = 0, time_cost = 0, point = 0, magic = 0, hint = 0, undo = 0;
            void Write(Fields& f) const override {
                f("stage_id", stage_id);
                f("game_mode", game_mode);
                f("game_id", game_id);
                f("game_type", game_type);
                f("game_target_steps", game_target_steps);
                f("start_type", start_type);
                f("is_clear", is_clear);
                f("is_die", is_die);
                f("operation_times", operation_times);
                f("time_cost", time_cost);
                f("point", point);
                f("magic", magic);
                f("hint", hint);
                f("undo", undo);
            }
        };
        struct magic_change : BaseEvent {
            TADATA_EVENT(magic_change)
            bool is_auto = false;
            Text used_type, game_type, game_mode, game_id;
            void Write(Fields& f) const override {
                f("is_auto", is_auto);
                f("used_type", used_type);
                f("game_type", game_type);
                f("game_mode", game_mode);
                f("game_id", game_id);
            }
        };
        struct theme_change : BaseEvent {
            TADATA_EVENT(theme_change)
            Text theme_type, change_type, theme_id;
            int32_t cost = 0;
            void Write(Fields& f) const override {
                f("theme_type", theme_type);
                f("change_type", change_type);
                f("theme_id", theme_id);
                f("cost", cost);
            }
        };
        struct sign : BaseEvent {
            TADATA_EVENT(sign)
            int32_t sign_day = 0;
            sign() = default;
            explicit sign(int32_t day) : sign_day(day) {}
            void Write(Fields& f) const override { f("sign_day", sign_day); }
        };
        struct daily_task : BaseEvent {
            TADATA_EVENT(daily_task)
            Text task_id, task_day;
            daily_task() = default;
            daily_task(Text id, const Utils::DateTime& day)
                : task_id(std::move(id)), task_day(FormatTime(day)) {}
            void Write(Fields& f) const override {
                f("task_id", task_id);
                f("task_day", task_day);
            }
        };
        struct daily_challenge : BaseEvent {
            TADATA_EVENT(daily_challenge)
            Text challenge_id, challenge_date;
            bool is_today = false;
            daily_challenge() = default;
            daily_challenge(Text id, const Utils::DateTime& date, bool today)
                : challenge_id(std::move(id)), challenge_date(FormatTime(date)), is_today(today) {}
            void Write(Fields& f) const override {
                f("challenge_id", challenge_id);
                f("challenge_date", challenge_date);
                f("is_today", is_today);
            }
        };
        struct ad_should_show : BaseEvent {
            TADATA_EVENT(ad_should_show)
            int32_t ad_position = 0;
            Text ad_type;
            ad_should_show() = default;
            ad_should_show(int32_t position, Text type) : ad_position(position), ad_type(std::move(type)) {}
            void Write(Fields& f) const override {
                f("ad_position", ad_position);
                f("ad_type", ad_type);
            }
        };
        struct reward_ad_click : BaseEvent {
            TADATA_EVENT(reward_ad_click)
            int32_t ad_position = 0;
            reward_ad_click() = default;
            explicit reward_ad_click(int32_t position) : ad_position(position) {}
            void Write(Fields& f) const override { f("ad_position", ad_position); }
        };
        // The two ask events share their fields: the slot and a count.
        struct AdCountEvent : BaseEvent {
            int32_t ad_position = 0, ad_count = 0;
            AdCountEvent() = default;
            AdCountEvent(int32_t position, int32_t count) : ad_position(position), ad_count(count) {}
            void Write(Fields& f) const override {
                f("ad_position", ad_position);
                f("ad_count", ad_count);
            }
        };
        struct ad_ask : AdCountEvent {
            TADATA_EVENT(ad_ask)
            using AdCountEvent::AdCountEvent;
        };
        struct ad_ask_success : AdCountEvent {
            TADATA_EVENT(ad_ask_success)
            using AdCountEvent::AdCountEvent;
        };
        struct data_delete : BaseEvent {
            TADATA_EVENT(data_delete)
            Text delete_stats;
            void Write(Fields& f) const override { f("delete_stats", delete_stats); }
        };
        struct cancel_delete : BaseEvent {
            TADATA_EVENT(cancel_delete)
            Text cancel_stats;
            void Write(Fields& f) const override { f("cancel_stats", cancel_stats); }
        };
        struct account_giveup_current : BaseEvent {
            TADATA_EVENT(account_giveup_current)
            Text account_id, reason;
            account_giveup_current() = default;
            account_giveup_current(Text id, Text why) : account_id(std::move(id)), reason(std::move(why)) {}
            void Write(Fields& f) const override {
                f("account_id", account_id);
                f("reason", reason);
            }
        };
        struct account_giveup_old : BaseEvent {
            TADATA_EVENT(account_giveup_old)
            Text account_id;
            account_giveup_old() = default;
            explicit account_giveup_old(Text id) : account_id(std::move(id)) {}
            void Write(Fields& f) const override { f("account_id", account_id); }
        };
#undef TADATA_EVENT

        // Sent only while the stored integer "NeedSendTaData" is 1.
        static void Send(const BaseEvent& event);
        // An event by name with its properties already built (the card table's reports).
        static void Send(const std::string& name, const Json& properties);
    };

    // ---- common properties: writing a value sends the super property {key: value} at once.
    struct Common {
        template <class T> struct Model {
            std::string key;
            std::optional<T> value;
            explicit Model(std::string k) : key(std::move(k)) {}
            void Value(const T& v) {
                SdkTA::SetSuperProperties(engine::Json::Dump(Json{{key, v}}));
                value = v;
            }
        };
        Model<std::string> ab_test{"ab_test"};
        Model<int32_t> stage{"stage"};
        Model<int32_t> font_size{"font_size"};
        Model<float> anime_speed{"anime_speed"};
        Model<bool> right_hand_mode{"right_hand_mode"};
        Model<bool> auto_hint{"auto_hint"};
        Model<std::string> background_id{"background_id"};
        Model<std::string> card_face_id{"card_face_id"};
        Model<int32_t> card_face_cards{"card_face_cards"};
        Model<std::string> card_back_id{"card_back_id"};
        Model<int32_t> coin{"coin"};
        Model<int32_t> earned_coins{"earned_coins"};

        // Writes the property of that key from a JSON value (the player data store's setters);
        // false for an unknown key or a value of another kind.
        bool Set(const std::string& key, const Json& value);
    };

    // The values the common properties start with, and the player's total play count (for the
    // switch), given by the player data store.
    struct StartValues {
        int32_t font_size = 0;
        float anime_speed = 1.0f;
        bool right_hand_mode = true;
        bool auto_hint = true;
        std::string background_id, card_face_id;
        int32_t card_face_cards = 0;
        std::string card_back_id;
        int32_t coin = 0, earned_coins = 0, stage = 0;
        int totalPlayCount = 0;
    };
    using StartValuesSource = std::function<StartValues()>;
    static void SetStartValuesSource(StartValuesSource source);

    // ---- user properties: kept and marked when written; a group uploads its marked ones.
    struct User {
        struct UTime {
            std::string tValue;
        };
        template <class T> struct Model {
            explicit Model(std::string k) : m_key(std::move(k)) {}
            const std::string& Key() const { return m_key; }
            const T& Value() const { return m_value; }
            void Value(const T& v) {
                m_value = v;
                changed = true;
            }
            bool changed = false;

        private:
            std::string m_key;
            T m_value{};
        };
        struct Group {
            virtual ~Group() = default;
            // The JSON of the changed properties (their marks cleared); false when none changed.
            bool TryFormat(std::string& out);
            virtual void Upload() {}

        protected:
            virtual void Collect(Json& object) = 0;
            template <class T> static void Take(Json& object, Model<T>& m) {
                if (!m.changed) return;
                m.changed = false;
                if constexpr (std::is_same_v<T, UTime>)
                    object[m.Key()] = m.Value().tValue;
                else
                    object[m.Key()] = m.Value();
            }
        };
        struct SetOnceGroup : Group {
            Model<std::string> ab_version{"ab_version"};
            void Upload() override;

        protected:
            void Collect(Json& object) override { Take(object, ab_version); }
        };
        struct SetGroup : Group {
            void Upload() override;

        protected:
            void Collect(Json&) override {}
        };
        struct AddGroup : Group {
            void Upload() override;

        protected:
            void Collect(Json&) override {}
        };
        SetOnceGroup SetOnce;
        SetGroup Set;
        AddGroup Add;
    };

    // Builds the user and common parts (sending the twelve common properties), then decides the
    // switch once per installation.
    TAData();
    User Users;
    Common Commons;

    bool isFirstLogin() const;
    void isFirstLogin(bool value);
    // Once per start of scene "game", before app_launch. The account id is loaded and read through
    // the player data store's delegates.
    void Login();
    static inline std::function<void()> delegateLoadAccountId;
    static inline std::function<std::string()> delegateAccountId;

    // The process's one record (the player data store hands it out as its taData).
    static TAData& Shared();
    // The record when it was built already, else null (it is not built by this call).
    static TAData* Existing();
    // A new process (tests): the next Shared() builds the record again.
    static void ResetForTests();

    // Every event let out: (name, properties).
    static inline engine::Event<const std::string&, const Json&> eventSent;

private:
    void DecideSwitch(int totalPlayCount);
};
