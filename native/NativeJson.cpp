#include "native/NativeJson.h"

#include "engine/Log.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace NativeJson {

namespace {
constexpr size_t kQuoteLimit = 200;

std::string Quote(std::string_view text) {
    if (text.size() <= kQuoteLimit) return std::string(text);
    return std::string(text.substr(0, kQuoteLimit)) + "...";
}

template <class I> I Truncate(double d, I fallback) {
    if (std::isnan(d)) return fallback;
    d = std::trunc(d);
    if (d <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    if (d >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(d);
}

const Json* Member(const Json& data, const std::string& key) {
    if (!data.is_object()) return nullptr;
    auto it = data.find(key);
    return it == data.end() ? nullptr : &*it;
}
} // namespace

std::optional<Json> Parse(std::string_view text) {
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

void LogMalformed(std::string_view message, std::string_view text, std::string_view why) {
    engine::Log::Error("native", "malformed native message " + std::string(message) + " (" +
                                     std::string(why) + "), dropped: " + Quote(text));
}

std::optional<Json> ParseMessage(std::string_view message, std::string_view text) {
    auto parsed = Parse(text);
    if (!parsed) LogMalformed(message, text, "not JSON");
    return parsed;
}

std::optional<int> ParseInt(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> ParseIntMessage(std::string_view message, std::string_view text) {
    auto value = ParseInt(text);
    if (!value) LogMalformed(message, text, "not a decimal integer");
    return value;
}

bool ContainsKey(const Json& data, const std::string& key) {
    return Member(data, key) != nullptr;
}

int ToInt(const Json& v, int defaultValue) {
    if (v.is_number_integer()) return static_cast<int>(static_cast<uint32_t>(v.get<int64_t>()));
    if (v.is_number_unsigned()) return static_cast<int>(static_cast<uint32_t>(v.get<uint64_t>()));
    if (v.is_number_float()) return Truncate<int>(v.get<double>(), defaultValue);
    return defaultValue;
}

int64_t ToLong(const Json& v, int64_t defaultValue) {
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_unsigned()) return static_cast<int64_t>(v.get<uint64_t>());
    if (v.is_number_float()) return Truncate<int64_t>(v.get<double>(), defaultValue);
    return defaultValue;
}

int GetInt(const Json& data, const std::string& key, int defaultValue) {
    const Json* m = Member(data, key);
    return m ? ToInt(*m, defaultValue) : defaultValue;
}

int64_t GetLong(const Json& data, const std::string& key, int64_t defaultValue) {
    const Json* m = Member(data, key);
    return m ? ToLong(*m, defaultValue) : defaultValue;
}

double GetDouble(const Json& data, const std::string& key, double defaultValue) {
    const Json* m = Member(data, key);
    return m && m->is_number() ? m->get<double>() : defaultValue;
}

float GetFloat(const Json& data, const std::string& key, float defaultValue) {
    const Json* m = Member(data, key);
    return m && m->is_number() ? static_cast<float>(m->get<double>()) : defaultValue;
}

bool GetBool(const Json& data, const std::string& key, bool defaultValue) {
    const Json* m = Member(data, key);
    if (!m) return defaultValue;
    if (m->is_boolean()) return m->get<bool>();
    if (m->is_number()) return m->get<double>() != 0;
    return defaultValue;
}

std::optional<std::string> GetString(const Json& data, const std::string& key,
                                     std::optional<std::string> defaultValue) {
    const Json* m = Member(data, key);
    return m && m->is_string() ? std::optional<std::string>(m->get<std::string>()) : defaultValue;
}

} // namespace NativeJson
