/*
 * Reads typed values from parsed JSON and turns text into JSON. Keyed getters look the key up
 * through Member, then check the value's kind before converting it, so a mismatch ends in the
 * default and not in an exception. ToObject runs the cheap shape test first and calls the size-
 * and depth-limited parser only when that passes.
 */
#include "framework/JsonHelper.h"

#include "engine/Json.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A double truncated toward zero and kept within the range of I; NaN gives nothing.
template <class I> std::optional<I> TruncateDouble(double v) {
    if (std::isnan(v)) return std::nullopt;
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<I>::max());
    // The limits are tested before the cast because converting an out-of-range double to an
    // integer is undefined. For int64_t the upper limit rounds to 2^63 as a double, a value the
    // type cannot hold, so the test has to be >= and not >.
    if (v <= lo) return std::numeric_limits<I>::min();
    if (v >= hi) return std::numeric_limits<I>::max();
    return static_cast<I>(v);
}

// Null stands for a null pointer, a value that is not an object and an absent key alike. Otherwise
// the result points into data and nothing is copied.
const JsonData* Member(const JsonData* data, std::string_view key) {
    if (!data || !data->is_object()) return nullptr;
    auto it = data->find(key);
    return it == data->end() ? nullptr : &*it;
}

} // namespace

bool JsonHelper::ContainsKey(const JsonData* data, std::string_view key) {
    return Member(data, key) != nullptr;
}

int JsonHelper::GetInt(const JsonData* data, int def) {
    if (!data) return def;
    // 4294967297 gives 1, 3000000000 gives -1294967296, and -1 stays -1 because its low 32 bits
    // are all set.
    if (data->is_number_integer()) // signed and unsigned: keep the low 32 bits
        return static_cast<int32_t>(static_cast<uint32_t>(data->get<uint64_t>()));
    if (data->is_number_float()) return TruncateDouble<int32_t>(data->get<double>()).value_or(def);
    return def;
}

int JsonHelper::GetInt(const JsonData* data, std::string_view key, int def) {
    return GetInt(Member(data, key), def);
}

int64_t JsonHelper::GetLong(const JsonData* data, std::string_view key, int64_t def) {
    const JsonData* v = Member(data, key);
    if (!v) return def;
    // Unsigned has to be tested first, since is_number_integer is true for unsigned values as
    // well. Values above the signed maximum wrap: 18446744073709551615 gives -1.
    if (v->is_number_unsigned()) return static_cast<int64_t>(v->get<uint64_t>());
    if (v->is_number_integer()) return v->get<int64_t>();
    if (v->is_number_float()) return TruncateDouble<int64_t>(v->get<double>()).value_or(def);
    return def;
}

double JsonHelper::GetDouble(const JsonData* data, std::string_view key, double def) {
    const JsonData* v = Member(data, key);
    return v && v->is_number() ? v->get<double>() : def;
}

float JsonHelper::GetFloat(const JsonData* data, std::string_view key, float def) {
    const JsonData* v = Member(data, key);
    return v && v->is_number() ? static_cast<float>(v->get<double>()) : def;
}

bool JsonHelper::GetBool(const JsonData* data, std::string_view key, bool def) {
    const JsonData* v = Member(data, key);
    if (!v) return def;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number_unsigned()) return v->get<uint64_t>() != 0;
    if (v->is_number_integer()) return v->get<int64_t>() != 0;
    if (v->is_number_float()) return v->get<double>() != 0.0;
    return def;
}

std::string JsonHelper::GetString(const JsonData* data, std::string_view key, std::string_view def) {
    const JsonData* v = Member(data, key);
    if (v && v->is_string()) return v->get_ref<const std::string&>();
    return std::string(def);
}

const JsonData* JsonHelper::GetJsonData(const JsonData* data, std::string_view key) {
    return Member(data, key);
}

bool JsonHelper::RoughValidation(std::string_view text) {
    // Two brackets need two characters, so a single blank fails here although two blanks pass.
    if (text.size() < 2) return false;
    // A byte-order mark reads like a blank (the parser skips it too).
    size_t first = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    // Blank text is let through, which leaves the verdict to the parser.
    if (first == text.size()) return true;
    char closer;
    if (text[first] == '{')
        closer = '}';
    else if (text[first] == '[')
        closer = ']';
    else
        return false;
    // The backward scan stops at first, so a lone opening bracket followed by blanks is compared
    // with its own closer and fails. Only the two ends are looked at: "{]}" passes here and is
    // left for the parser to refuse.
    size_t last = text.size() - 1;
    while (last > first && IsBlank(text[last]))
        --last;
    return text[last] == closer;
}

std::optional<JsonData> JsonHelper::ToObject(std::string_view text) {
    if (!RoughValidation(text)) {
        // Empty text also gives nothing, but without a warning.
        if (!text.empty()) engine::Log::Warning("JsonHelper", "not a JSON object or array");
        return std::nullopt;
    }
    std::string why;
    auto parsed = engine::Json::ParseOrdered(text, &why, {kMaxBytes, kMaxDepth});
    if (parsed) return parsed;
    engine::Log::Warning("JsonHelper", why);
    return std::nullopt;
}
