#pragma once
// The content side's tolerant JSON reader: the same rules as the framework's JsonHelper, and a text
// rejected for a syntax error is reported to the error log with the parser's message.
#include "framework/JsonHelper.h"

#include <optional>
#include <string>
#include <string_view>

namespace Jv {

class JsonHelper {
public:
    static bool ContainsKey(const JsonData* data, std::string_view key) {
        return ::JsonHelper::ContainsKey(data, key);
    }
    static bool ContainsKey(const JsonData& data, std::string_view key) {
        return ::JsonHelper::ContainsKey(data, key);
    }
    static bool GetBool(const JsonData& data, std::string_view key, bool def = false) {
        return ::JsonHelper::GetBool(data, key, def);
    }
    static int GetInt(const JsonData& data, std::string_view key, int def = 0) {
        return ::JsonHelper::GetInt(data, key, def);
    }
    static int GetInt(const JsonData& data, int def = 0) { return ::JsonHelper::GetInt(data, def); }
    static std::string GetString(const JsonData& data, std::string_view key, std::string_view def = {}) {
        return ::JsonHelper::GetString(data, key, def);
    }
    static bool RoughValidation(std::string_view text) { return ::JsonHelper::RoughValidation(text); }
    // Null for a text that fails the shape test (quietly) or does not parse (with an error line).
    static std::optional<JsonData> ToObject(std::string_view text);
};

} // namespace Jv
