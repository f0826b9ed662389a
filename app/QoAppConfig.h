#pragma once
// The reads of the remote configuration that the native SDK keeps and refreshes. Every read asks
// the native store again (nothing is cached) with the key and the built-in default, which the
// store answers when it has no value. A read that fails on the native side gives the built-in
// default; the failure is logged once per key.
#include <cstdint>
#include <optional>
#include <string>

class QoAppConfig {
public:
    // A null default is asked as the empty text, and an empty answer then comes back as null.
    static std::optional<std::string>
    GetGameFunctionSettingString(const std::string& key, const std::optional<std::string>& defaultValue);
    static bool GetGameFunctionSettingBool(const std::string& key, bool defaultValue);
    static float GetGameFunctionSettingFloat(const std::string& key, float defaultValue);
    // An int value: the float read with a float default, truncated toward zero (saturated).
    static int GetGameFunctionSettingInt(const std::string& key, int defaultValue);
    // A 64-bit value (bit masks such as the ad platform filters): read through the text read so
    // that no digit is lost to a single-precision float.
    static int64_t GetGameFunctionSettingLong(const std::string& key, int64_t defaultValue);

    // Forgets which keys were reported as failing (tests).
    static void ResetFailureLog();
};

// The three native reads.
class QoAppConfig_Android {
public:
    struct Answer {
        bool ok = false;
        std::string error;
        std::optional<std::string> text;
        bool flag = false;
        float number = 0;
    };
    static Answer GetGameFunctionSettingString(const std::string& key, const std::string& defaultValue);
    static Answer GetGameFunctionSettingBool(const std::string& key, bool defaultValue);
    static Answer GetGameFunctionSettingFloat(const std::string& key, float defaultValue);
};
