/*
 * Turns texts from the native side into JSON or integers and reads members out of the result,
 * leaving the JSON parsing and most reads to JsonHelper. The message variants wrap the plain
 * parsers and pass a rejected text to LogMalformed before returning nothing, so their callers need
 * not log it again.
 */
#include "native/NativeJson.h"

#include "engine/Log.h"
#include "framework/JsonHelper.h"

#include <charconv>

namespace NativeJson {

namespace {
constexpr size_t kQuoteLimit = 200;

std::string Quote(std::string_view text) {
    // The limit counts bytes, not characters: a text of 500 bytes is logged as its first 200 and
    // "...".
    if (text.size() <= kQuoteLimit) return std::string(text);
    return std::string(text.substr(0, kQuoteLimit)) + "...";
}
} // namespace

std::optional<Json> Parse(std::string_view text) {
    return JsonHelper::ToObject(text);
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
    // from_chars takes a leading minus but not a plus, so " +42 " has to lose its blanks and its
    // plus before it can parse as 42.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // from_chars stops at the first non-digit and still reports success, so the end check is what
    // rejects "12ab". A number beyond 32 bits, such as 2147483648, is caught by ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> ParseIntMessage(std::string_view message, std::string_view text) {
    // ParseInt trims its own copy of the view, so the log below quotes the text as it arrived.
    auto value = ParseInt(text);
    if (!value) LogMalformed(message, text, "not a decimal integer");
    return value;
}

bool ContainsKey(const Json& data, const std::string& key) {
    return JsonHelper::ContainsKey(data, key);
}
int GetInt(const Json& data, const std::string& key, int d) {
    return JsonHelper::GetInt(data, key, d);
}
int64_t GetLong(const Json& data, const std::string& key, int64_t d) {
    return JsonHelper::GetLong(data, key, d);
}
double GetDouble(const Json& data, const std::string& key, double d) {
    return JsonHelper::GetDouble(data, key, d);
}
float GetFloat(const Json& data, const std::string& key, float d) {
    return JsonHelper::GetFloat(data, key, d);
}
bool GetBool(const Json& data, const std::string& key, bool d) {
    return JsonHelper::GetBool(data, key, d);
}

std::optional<std::string> GetString(const Json& data, const std::string& key,
                                     std::optional<std::string> defaultValue) {
    const Json* m = JsonHelper::GetJsonData(data, key);
    // Checks the kind itself: a null or a number gives the default, while "" is returned as an
    // empty string.
    return m && m->is_string() ? std::optional<std::string>(m->get<std::string>()) : defaultValue;
}

} // namespace NativeJson
