/*
 * Reads remote configuration values from the Java side and gives the caller's default when a read
 * fails. Each QoAppConfig getter for text, flag or float calls its QoAppConfig_Android
 * counterpart, which makes a static Java call and packs the result with ToAnswer. Integers have no
 * Java call of their own: int is read as a float and long as text. All getters share one set of
 * failed keys, which keeps the log short.
 */
#include "app/QoAppConfig.h"

#include "engine/Log.h"
#include "native/JavaClasses.h"
#include "native/NativeCall.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

namespace {
std::set<std::string>& FailedKeys() {
    static std::set<std::string> keys;
    return keys;
}

void ReportFailure(const std::string& key, const std::string& error) {
    // insert() reports true only for a key not yet in the set, so a key that fails at every read
    // is logged once, until ResetFailureLog empties the set.
    if (FailedKeys().insert(key).second)
        engine::Log::Error("config", "remote configuration read of \"" + key + "\" failed (" + error +
                                         "); the built-in default holds");
}

// Fills all three value fields whatever type was asked for; the getter takes the one that matches
// its call. After a failure only ok and error are set.
QoAppConfig_Android::Answer ToAnswer(const engine::JavaResult& r) {
    QoAppConfig_Android::Answer a;
    a.ok = r.ok();
    a.error = r.error();
    if (!r.ok()) return a;
    a.text = r.AsString();
    a.flag = r.AsBool();
    a.number = r.AsFloat();
    return a;
}

// Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2.
template <class I> I TruncateFloat(double value, I fallback) {
    if (std::isnan(value)) return fallback;
    value = std::trunc(value);
    // The limits are tested before the cast, because casting a double outside the target's range
    // is undefined. The largest int64_t rounds up to 2^63 as a double, hence the >= in the next
    // test.
    if (value <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    if (value >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(value);
}
} // namespace

std::optional<std::string>
QoAppConfig::GetGameFunctionSettingString(const std::string& key,
                                          const std::optional<std::string>& defaultValue) {
    auto answer = QoAppConfig_Android::GetGameFunctionSettingString(key, defaultValue.value_or(""));
    if (!answer.ok) {
        ReportFailure(key, answer.error);
        return defaultValue;
    }
    if (!defaultValue) {
        // Without a default, a null and an empty answer both mean that no value is set.
        if (!answer.text || answer.text->empty()) return std::nullopt;
        return answer.text;
    }
    // A store that answers null for a key with a default gives the default.
    return answer.text ? answer.text : defaultValue;
}

bool QoAppConfig::GetGameFunctionSettingBool(const std::string& key, bool defaultValue) {
    auto answer = QoAppConfig_Android::GetGameFunctionSettingBool(key, defaultValue);
    if (!answer.ok) {
        ReportFailure(key, answer.error);
        return defaultValue;
    }
    return answer.flag;
}

float QoAppConfig::GetGameFunctionSettingFloat(const std::string& key, float defaultValue) {
    auto answer = QoAppConfig_Android::GetGameFunctionSettingFloat(key, defaultValue);
    if (!answer.ok) {
        ReportFailure(key, answer.error);
        return defaultValue;
    }
    return answer.number;
}

int QoAppConfig::GetGameFunctionSettingInt(const std::string& key, int defaultValue) {
    float value = GetGameFunctionSettingFloat(key, static_cast<float>(defaultValue));
    return TruncateFloat<int>(value, defaultValue);
}

int64_t QoAppConfig::GetGameFunctionSettingLong(const std::string& key, int64_t defaultValue) {
    // Read as text because a float would lose the low bits of a large number.
    auto text = GetGameFunctionSettingString(key, std::nullopt);
    if (!text) return defaultValue;
    std::string s = *text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.erase(s.begin());
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    int64_t whole = 0;
    // Takes only a whole number that fills the text. "1.5e3" stops at the point, and a number too
    // large for 64 bits gives an error, so both go on to strtod: the first becomes 1500, the
    // second is held at the limit.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), whole, 10);
    if (ec == std::errc() && end == s.data() + s.size()) return whole;
    // A number written with a fraction or an exponent: a double keeps every bit of a mask up to 2^53.
    char* stop = nullptr;
    double d = std::strtod(s.c_str(), &stop);
    // strtod must also use up the whole text, so "12abc" is logged and gives the default. A text
    // of "nan" parses, but TruncateFloat turns it into the default.
    if (!s.empty() && stop && *stop == 0) return TruncateFloat<int64_t>(d, defaultValue);
    engine::Log::Error("config", "remote value \"" + key + "\" is not a number: " + s);
    return defaultValue;
}

void QoAppConfig::ResetFailureLog() {
    FailedKeys().clear();
}

// ---- native reads ----

using JavaClasses::kAppConfig;
using NC = NativeCall;

QoAppConfig_Android::Answer
QoAppConfig_Android::GetGameFunctionSettingString(const std::string& key, const std::string& defaultValue) {
    return ToAnswer(NC::Static(kAppConfig, "getGameFunctionSettingString",
                               {NC::Str(key), NC::Str(defaultValue)}, engine::JavaType::String, false));
}

QoAppConfig_Android::Answer QoAppConfig_Android::GetGameFunctionSettingBool(const std::string& key,
                                                                            bool defaultValue) {
    return ToAnswer(NC::Static(kAppConfig, "getGameFunctionSettingBool",
                               {NC::Str(key), NC::Flag(defaultValue)}, engine::JavaType::Boolean, false));
}

QoAppConfig_Android::Answer QoAppConfig_Android::GetGameFunctionSettingFloat(const std::string& key,
                                                                             float defaultValue) {
    return ToAnswer(NC::Static(kAppConfig, "getGameFunctionSettingFloat",
                               {NC::Str(key), NC::F32(defaultValue)}, engine::JavaType::Float, false));
}
