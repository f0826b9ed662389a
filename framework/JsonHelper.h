#pragma once
// Tolerant typed reads from parsed JSON: a missing or mistyped member gives the caller's default,
// and a parse that fails gives nothing instead of throwing.
//
// Every getter takes the data by reference or by pointer (a null pointer reads like JSON null), so
// the result of GetJsonData can be passed straight on. Integers are kept as 64 bits by the parser;
// GetInt keeps their low 32 bits.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using JsonData = nlohmann::ordered_json;

class JsonHelper {
public:
    // Deeper nesting of objects and arrays, and longer texts, are refused by ToObject.
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxBytes = size_t(4) << 20;

    // True only when data is an object with a member of that name.
    static bool ContainsKey(const JsonData* data, std::string_view key);
    static bool ContainsKey(const JsonData& data, std::string_view key) { return ContainsKey(&data, key); }

    // Without a key the data itself is read. Integers keep their low 32 bits, doubles are truncated
    // toward zero (saturating at the 32-bit range; NaN gives the default), anything else gives the default.
    static int GetInt(const JsonData* data, int def = 0);
    static int GetInt(const JsonData* data, std::string_view key, int def = 0);
    static int GetInt(const JsonData& data, int def = 0) { return GetInt(&data, def); }
    static int GetInt(const JsonData& data, std::string_view key, int def = 0) {
        return GetInt(&data, key, def);
    }

    // Integers as 64 bits, doubles truncated toward zero (saturating; NaN gives the default).
    static int64_t GetLong(const JsonData* data, std::string_view key, int64_t def = 0);
    static int64_t GetLong(const JsonData& data, std::string_view key, int64_t def = 0) {
        return GetLong(&data, key, def);
    }

    // Any number kind.
    static double GetDouble(const JsonData* data, std::string_view key, double def = 0);
    static double GetDouble(const JsonData& data, std::string_view key, double def = 0) {
        return GetDouble(&data, key, def);
    }
    static float GetFloat(const JsonData* data, std::string_view key, float def = 0);
    static float GetFloat(const JsonData& data, std::string_view key, float def = 0) {
        return GetFloat(&data, key, def);
    }

    // A boolean as is; a number is true when it is not 0.
    static bool GetBool(const JsonData* data, std::string_view key, bool def = false);
    static bool GetBool(const JsonData& data, std::string_view key, bool def = false) {
        return GetBool(&data, key, def);
    }

    // A string member; anything else gives the default (empty unless given).
    static std::string GetString(const JsonData* data, std::string_view key, std::string_view def = {});
    static std::string GetString(const JsonData& data, std::string_view key, std::string_view def = {}) {
        return GetString(&data, key, def);
    }

    // The member of any kind, pointing into data (valid while data lives unchanged); null when
    // ContainsKey is false.
    static const JsonData* GetJsonData(const JsonData* data, std::string_view key);
    static const JsonData* GetJsonData(const JsonData& data, std::string_view key) {
        return GetJsonData(&data, key);
    }

    // Cheap shape test: the first non-blank character is '{' or '[' and the last one closes it.
    // Blank text of two characters or more passes.
    static bool RoughValidation(std::string_view text);

    // The parsed value, or nothing (with a warning) when the shape test fails, the text does not
    // parse, it nests deeper than kMaxDepth or it is longer than kMaxBytes. Never throws.
    static std::optional<JsonData> ToObject(std::string_view text);
};
