#pragma once
// The native side's JSON texts: the framework's tolerant reads, plus a text read that tells a
// null member from an empty one, and the malformed-message log of the receiver.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace NativeJson {

using Json = nlohmann::ordered_json;

// The parsed object or array, or nothing when the text is not one (too deep, not JSON).
std::optional<Json> Parse(std::string_view text);
// Parse for a native message: a text that is not JSON is logged as a malformed message (with the
// message name) and gives nothing.
std::optional<Json> ParseMessage(std::string_view message, std::string_view text);
// The text as a decimal integer (blanks around and a sign allowed); nothing when it is not one or
// does not fit 32 bits. The message variant logs the malformed message.
std::optional<int> ParseInt(std::string_view text);
std::optional<int> ParseIntMessage(std::string_view message, std::string_view text);
void LogMalformed(std::string_view message, std::string_view text, std::string_view why);

// True only when data is an object holding the key.
bool ContainsKey(const Json& data, const std::string& key);
// A 32-bit member as is, a 64-bit one narrowed (high bits dropped), a fraction truncated toward
// zero (saturated when out of range); any other kind gives the default.
int GetInt(const Json& data, const std::string& key, int defaultValue = 0);
int64_t GetLong(const Json& data, const std::string& key, int64_t defaultValue = 0);
double GetDouble(const Json& data, const std::string& key, double defaultValue = 0);
float GetFloat(const Json& data, const std::string& key, float defaultValue = 0);
// A boolean as is; a number is true when not 0.
bool GetBool(const Json& data, const std::string& key, bool defaultValue = false);
// The member when it is a JSON string.
std::optional<std::string> GetString(const Json& data, const std::string& key,
                                     std::optional<std::string> defaultValue = std::nullopt);

} // namespace NativeJson
