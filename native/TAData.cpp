/*
 * The first Shared() call builds the record: its constructor sends the common properties from the
 * registered start values, then DecideSwitch stores the upload decision if none exists.
 * Event::Send reads that stored decision on each event and drops the event unless it is 1. Common
 * and user properties go to SdkTA without that test. The start values source must therefore be set
 * before the first Shared(), or the defaults are sent and a play count of 0 is used for the
 * decision.
 */
#include "native/TAData.h"

#include "engine/Json.h"
#include "framework/PlayerPrefsMgr.h"
#include "native/MvFirebase.h"
#include "native/XkJni.h"

#include <cstdio>
#include <memory>

namespace {
// Function-local statics are built on first use, so other files' static initialisers can reach
// them in any order.
TAData::StartValuesSource& Source() {
    static TAData::StartValuesSource source;
    return source;
}
std::unique_ptr<TAData>& Instance() {
    static std::unique_ptr<TAData> instance;
    return instance;
}
} // namespace

// ---- events

std::string TAData::Event::BaseEvent::Format() const {
    Fields fields;
    Write(fields);
    return engine::Json::Dump(fields.object);
}

std::string TAData::Event::BaseEvent::FormatTime(const Utils::DateTime& d) {
    // The usual result, such as "2024-03-05 07:08:09", takes 19 characters plus the terminator;
    // snprintf cuts anything beyond the buffer.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return buf;
}

void TAData::Event::Send(const BaseEvent& event) {
    // A missing value reads as 0, so no event leaves before the switch has been decided.
    if (PlayerPrefsMgr::GetInt(kNeedSendKey, 0) != 1) return;
    const std::string text = event.Format();
    SdkTA::Track(event.eventName(), text);
    // The text is this game's own, but it carries values from outside: read it as every text is.
    eventSent.Invoke(event.eventName(), engine::Json::ParseOrdered(text).value_or(Json::object()));
}

void TAData::Event::Send(const std::string& name, const Json& properties) {
    if (PlayerPrefsMgr::GetInt(kNeedSendKey, 0) != 1) return;
    SdkTA::Track(name, engine::Json::Dump(properties));
    eventSent.Invoke(name, properties);
}

// ---- common properties

bool TAData::Common::Set(const std::string& key, const Json& v) {
    // Whole numbers are accepted as text, 7 becoming "7"; fractions and booleans are refused.
    auto text = [&](Model<std::string>& m) {
        if (v.is_string())
            m.Value(v.get<std::string>());
        else if (v.is_number_integer())
            m.Value(std::to_string(v.get<int64_t>()));
        else
            return false;
        return true;
    };
    // Fractions are cut toward zero, so 3.9 is stored as 3; true becomes 1.
    auto integer = [&](Model<int32_t>& m) {
        if (v.is_boolean())
            m.Value(v.get<bool>() ? 1 : 0);
        else if (v.is_number())
            m.Value(static_cast<int32_t>(v.get<double>()));
        else
            return false;
        return true;
    };
    auto flag = [&](Model<bool>& m) {
        if (v.is_boolean())
            m.Value(v.get<bool>());
        else if (v.is_number())
            m.Value(v.get<double>() != 0);
        else
            return false;
        return true;
    };
    if (key == "ab_test") return text(ab_test);
    if (key == "stage") return integer(stage);
    if (key == "font_size") return integer(font_size);
    if (key == "anime_speed") {
        // Unlike the integer and flag properties, this one refuses booleans.
        if (!v.is_number()) return false;
        anime_speed.Value(v.get<float>());
        return true;
    }
    if (key == "right_hand_mode") return flag(right_hand_mode);
    if (key == "auto_hint") return flag(auto_hint);
    if (key == "background_id") return text(background_id);
    if (key == "card_face_id") return text(card_face_id);
    if (key == "card_face_cards") return integer(card_face_cards);
    if (key == "card_back_id") return text(card_back_id);
    if (key == "coin") return integer(coin);
    if (key == "earned_coins") return integer(earned_coins);
    return false;
}

void TAData::SetStartValuesSource(StartValuesSource source) {
    Source() = std::move(source);
}

// ---- user properties

bool TAData::User::Group::TryFormat(std::string& out) {
    Json object = Json::object();
    // Collect clears the marks as it copies, so the caller must use the text now: a second call
    // returns false until a property is written again.
    Collect(object);
    out = object.empty() ? std::string() : engine::Json::Dump(object);
    return !out.empty();
}

void TAData::User::SetOnceGroup::Upload() {
    std::string json;
    if (TryFormat(json)) SdkTA::UserSetOnce(json);
}
void TAData::User::SetGroup::Upload() {
    std::string json;
    if (TryFormat(json)) SdkTA::UserSet(json);
}
void TAData::User::AddGroup::Upload() {
    std::string json;
    if (TryFormat(json)) SdkTA::UserAdd(json);
}

// ---- the record

TAData::TAData() {
    // Without a source the StartValues defaults apply.
    StartValues v = Source() ? Source()() : StartValues{};
    Commons.font_size.Value(v.font_size);
    Commons.anime_speed.Value(v.anime_speed);
    Commons.right_hand_mode.Value(v.right_hand_mode);
    Commons.auto_hint.Value(v.auto_hint);
    Commons.background_id.Value(v.background_id);
    Commons.card_face_id.Value(v.card_face_id);
    Commons.card_face_cards.Value(v.card_face_cards);
    Commons.card_back_id.Value(v.card_back_id);
    Commons.coin.Value(v.coin);
    Commons.earned_coins.Value(v.earned_coins);
    Commons.stage.Value(v.stage);
    // Taken from the stored preferences, not from the start values.
    Commons.ab_test.Value(PlayerPrefsMgr::GetString("ab_version"));
    DecideSwitch(v.totalPlayCount);
}

void TAData::DecideSwitch(int totalPlayCount) {
    // -1 stands for undecided; any stored value is final. A disabled SDK stores 0. With it
    // enabled, a total play count of 1 or more stores 0 and switches the SDK off, and a count of 0
    // stores 1.
    if (PlayerPrefsMgr::GetInt(kNeedSendKey, -1) != -1) return;
    auto store = [](int value, const char* toast) {
        PlayerPrefsMgr::SetInt(kNeedSendKey, value, true);
        PlayerPrefsMgr::Save();
        if (XkJni::IsTestOn("TATest")) XkJni::Toast(toast);
    };
    if (!SdkTA::GetIsEnabled()) {
        store(0, "SDK未开启，新老用户都不上传TA");
        SdkTA::Enable(false);
    } else if (totalPlayCount >= 1) {
        store(0, "SKD已开启，老用户不上传TA");
        SdkTA::Enable(false);
    } else {
        store(1, "SKD已开启，新用户上传TA");
    }
}

bool TAData::isFirstLogin() const {
    return PlayerPrefsMgr::GetInt(kFirstLoginKey, 1) == 1;
}

void TAData::isFirstLogin(bool value) {
    PlayerPrefsMgr::SetInt(kFirstLoginKey, value ? 1 : 0, true);
    PlayerPrefsMgr::Save();
}

void TAData::Login() {
    if (isFirstLogin()) {
        // Cleared and saved before the rest, so later starts take the path below even if the
        // process ends midway.
        isFirstLogin(false);
        if (delegateLoadAccountId) delegateLoadAccountId();
        Users.SetOnce.ab_version.Value(PlayerPrefsMgr::GetString("ab_version"));
        Users.SetOnce.Upload();
        return;
    }
    const std::string id = delegateAccountId ? delegateAccountId() : std::string();
    if (id.empty()) {
        // Only asks for the id; it is not logged during this call.
        if (delegateLoadAccountId) delegateLoadAccountId();
    } else {
        MvFirebase::CrashlyticsLog("CL_AccountID_" + id);
    }
}

TAData& TAData::Shared() {
    auto& instance = Instance();
    // The pointer is set after the constructor returns, so the start values source must not call
    // Shared(): it would start building another record.
    if (!instance) instance = std::make_unique<TAData>();
    return *instance;
}

TAData* TAData::Existing() {
    return Instance().get();
}

void TAData::ResetForTests() {
    // Drops only the record; the source, the delegates and the stored switch stay.
    Instance().reset();
}
