/*
 * Forwards game statistics to Java and keeps the app id, the A/B version and a short list of daily
 * dollar payments on this side. Both Start forms store the id, read the saved list, make sure that
 * there is an entry for now and then start Java. Later, OnPay adds dollar payments to that list
 * before reporting them, and each change is saved to the settings store. All of this shares one
 * State object, which has no lock.
 */
#include "native/MvSta.h"

#include "framework/Utils.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "native/JavaClasses.h"
#include "native/NativeCall.h"
#include "native/NativeJson.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
struct State {
    std::string appId;
    std::string appVersion;
    std::string abVersion;
    // The pieces of abVersion. SetAB writes both, and they must change together.
    std::vector<std::string> abParts;
    // New days are appended, so the front entry is the one dropped when the list grows too long.
    std::vector<MvSta::PayRecord> payList;
};
State& S() {
    static State state;
    return state;
}

std::vector<std::string> SplitDots(const std::string& text) {
    return Utils::Split(text, '.');
}

// "1.0.1" is kept whole and also cut at the dots into "1", "0" and "1", so that IsABVersionOn need
// not split at each question.
void SetAB(const std::string& version) {
    S().abVersion = version;
    S().abParts = SplitDots(version);
}
} // namespace

void MvSta::Start(const std::string& appId) {
    S().appId = appId;
    // The saved list must be read before RecordDayPay, which may save: in the other order the
    // stored days would be overwritten by a list holding just the new one.
    ReadPayList();
    RecordDayPay(0);
    MvSta_Android::Start(appId);
}

void MvSta::Start(const std::string& appId, const std::string& deviceId, const std::string& abtest,
                  const std::string& version, const std::string& extra) {
    S().appId = appId;
    S().appVersion = version;
    SetAB(abtest);
    ReadPayList();
    RecordDayPay(0);
    MvSta_Android::StartV2(appId, deviceId, abtest, version, extra);
}

// Start has no flag of its own; a non-empty app id is the sign, so starting with an empty id still
// reads as not started.
bool MvSta::IsStarted() {
    return !S().appId.empty();
}
const std::string& MvSta::GetAppId() {
    return S().appId;
}
const std::string& MvSta::GetABVersion() {
    return S().abVersion;
}
void MvSta::SetABVersionByCloud(const std::string& abversion) {
    SetAB(abversion);
}

// For "1.0.1", index 0 and 2 are on, 1 is off, and 3 or -1 is off as out of range. The negative
// test comes before the cast, which would turn -1 into a huge index.
bool MvSta::IsABVersionOn(int index) {
    const auto& parts = S().abParts;
    if (S().abVersion.empty() || index < 0 || static_cast<size_t>(index) >= parts.size()) return false;
    return parts[static_cast<size_t>(index)] == "1";
}

int MvSta::GetAppOpenDays() {
    return MvSta_Android::GetAppOpenDays();
}
int MvSta::GetAppOpenDaysCont() {
    return MvSta_Android::GetAppOpenDaysCont();
}
void MvSta::ClientPushAwoke(int, double, double) {}

void MvSta::OnPay(float value, int payId, int levelId, int type, const std::string& extra) {
    // Payments of other types still reach Java but stay out of the daily list.
    if (type == static_cast<int>(IapType::Dollars)) RecordDayPay(value);
    MvSta_Android::OnPay(value, payId, levelId, type, extra);
}

std::string MvSta::GetToken(int adId, int levelId) {
    return MvSta_Android::GetToken(adId, levelId);
}
// The ad kind crosses as the enum's number, so renumbering AdType would change what Java receives.
void MvSta::OnAdPresent(const std::string& token, AdType adType, bool shown) {
    MvSta_Android::OnAdPresentByToken(token, static_cast<int>(adType), shown);
}
void MvSta::OnEventBatch(const std::string& path, const std::string& json) {
    MvSta_Android::OnEventBatch(path, json);
}
void MvSta::OnPlayLevel(int levelId, const std::string& extra) {
    MvSta_Android::OnPlayLevel(levelId, extra);
}
void MvSta::OnLevelEnd(int levelId, bool passed, int moves, const std::string& extra) {
    MvSta_Android::OnLevelEnd(levelId, passed, moves, extra);
}
void MvSta::OnEvent(int eventId, int levelId, const std::string& extra) {
    MvSta_Android::OnEvent(eventId, levelId, extra);
}
void MvSta::OnUserData(const std::string& json) {
    MvSta_Android::OnUserData(json);
}
void MvSta::LogTestData(const std::string& json) {
    MvSta_Android::LogTestData(json);
}

// Upper-casing lets "cn" match too. The cast to unsigned char is needed because toupper is
// undefined for negative values. An unknown country comes back as "" and therefore counts as
// tracked.
bool MvSta::ShouldTrackIap() {
    std::string code = MvSta_Android::GetCountryCode();
    for (auto& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code != "CN";
}

const std::vector<MvSta::PayRecord>& MvSta::PayList() {
    return S().payList;
}
// Clears the memory only; the saved pay list stays in the settings store, and the next Start reads
// it again.
void MvSta::Reset() {
    S() = State{};
}

// ---- seven-day pay list ----

void MvSta::ReadPayList() {
    std::string text = engine::SettingsStore::Get().GetString(kPay7DKey, "");
    // An absent list or "[]" has at most two characters and nothing to read.
    if (text.size() <= 2) return;
    auto parsed = NativeJson::Parse(text);
    if (!parsed || !parsed->is_array()) {
        engine::Log::Warning("native", "the stored seven-day pay list is unreadable; it starts again");
        return;
    }
    for (auto& element : *parsed)
        S().payList.push_back(
            {NativeJson::GetDouble(element, "time", 0), NativeJson::GetFloat(element, "value", 0)});
}

// Adds the value to the entry that counts as today's, or appends a new one. A new entry is stored
// even with value 0, which is how Start records a day without payments.
void MvSta::RecordDayPay(float value) {
    auto& list = S().payList;
    double now = std::floor(engine::Time::UnixNow());
    // Points into the vector, where push_back could invalidate it; the append below happens only
    // while it is null.
    PayRecord* today = nullptr;
    for (auto& entry : list) {
        // The absolute difference matters because an entry can lie ahead of now. With an offset of
        // -18000, one made at 01:00 UTC is stamped 05:00 UTC, 14400 seconds ahead, and still
        // matches.
        if (std::fabs(now - entry.time) < 86400.0) {
            today = &entry;
            break;
        }
    }
    if (!today) {
        // Midnight of the UTC calendar date of now, read as local time.
        double utcMidnight = std::floor(now / 86400.0) * 86400.0;
        // For now = 200000 the UTC midnight is 172800, and an offset of 7200 gives 165600.
        double localMidnight = utcMidnight - engine::Time::UtcOffsetSeconds(utcMidnight);
        list.push_back({localMidnight, value});
        if (list.size() > 7) list.erase(list.begin());
    } else if (value > 0) {
        // More payments add up: 0.99 and then 1.99 give 2.98.
        today->value += value;
    } else {
        // Nothing changed, so the write to the store is spared.
        return;
    }
    SavePayList();
}

void MvSta::SavePayList() {
    // An empty list never replaces what is stored.
    if (S().payList.empty()) return;
    NativeJson::Json array = NativeJson::Json::array();
    for (auto& entry : S().payList) {
        // The float value is written with the digits a float holds (0.99, not 0.9900000095367432).
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(entry.value));
        // The digits go back through strtod so that the JSON holds a number, not a text;
        // ReadPayList reads it as one.
        array.push_back({{"time", entry.time}, {"value", std::strtod(digits, nullptr)}});
    }
    auto& store = engine::SettingsStore::Get();
    store.SetString(kPay7DKey, engine::Json::Dump(array));
    store.Save();
}

// ---- Java calls ----

using JavaClasses::kMorvelSta;
using JavaClasses::kXkJni;
using NC = NativeCall;

void MvSta_Android::Start(const std::string& appId) {
    NC::Void(kMorvelSta, "start", {NC::Str(appId)});
}
// All five values cross as texts, in the order of the Java method's parameters.
void MvSta_Android::StartV2(const std::string& appId, const std::string& deviceId, const std::string& abtest,
                            const std::string& version, const std::string& extra) {
    NC::Void(kMorvelSta, "startV2",
             {NC::Str(appId), NC::Str(deviceId), NC::Str(abtest), NC::Str(version), NC::Str(extra)});
}
int MvSta_Android::GetAppOpenDays() {
    return NC::Int(kMorvelSta, "getAppOpenDays");
}
int MvSta_Android::GetAppOpenDaysCont() {
    return NC::Int(kMorvelSta, "getAppOpenDaysCont");
}
void MvSta_Android::OnPay(float value, int payId, int levelId, int type, const std::string& extra) {
    NC::Void(kMorvelSta, "onPay",
             {NC::F32(value), NC::I32(payId), NC::I32(levelId), NC::I32(type), NC::Str(extra)});
}
// A missing token becomes "", so callers get a plain string.
std::string MvSta_Android::GetToken(int adId, int levelId) {
    return NC::String(kMorvelSta, "getToken", {NC::I32(adId), NC::I32(levelId)}).value_or("");
}
void MvSta_Android::OnAdPresentByToken(const std::string& token, int adType, bool shown) {
    NC::Void(kMorvelSta, "onAdPresentByToken", {NC::Str(token), NC::I32(adType), NC::Flag(shown)});
}
void MvSta_Android::OnEventBatch(const std::string& path, const std::string& json) {
    NC::Void(kMorvelSta, "onEventBatch", {NC::Str(path), NC::Str(json)});
}
void MvSta_Android::OnPlayLevel(int levelId, const std::string& extra) {
    NC::Void(kMorvelSta, "onPlayLevel", {NC::I32(levelId), NC::Str(extra)});
}
void MvSta_Android::OnLevelEnd(int levelId, bool passed, int moves, const std::string& extra) {
    NC::Void(kMorvelSta, "onLevelEnd", {NC::I32(levelId), NC::Flag(passed), NC::I32(moves), NC::Str(extra)});
}
void MvSta_Android::OnEvent(int eventId, int levelId, const std::string& extra) {
    NC::Void(kMorvelSta, "onEvent", {NC::I32(eventId), NC::I32(levelId), NC::Str(extra)});
}
void MvSta_Android::OnUserData(const std::string& json) {
    NC::Void(kMorvelSta, "onUserData", {NC::Str(json)});
}
void MvSta_Android::LogTestData(const std::string& json) {
    NC::Void(kMorvelSta, "logTestData", {NC::Str(json)});
}
// Asked of a different Java class than the statistics calls. No answer gives "", which
// ShouldTrackIap takes as a country other than "CN".
std::string MvSta_Android::GetCountryCode() {
    return NC::String(kXkJni, "getCountryCode").value_or("");
}
