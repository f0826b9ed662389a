/*
 * Callers use SdkTA, whose methods pass straight to the SdkTA_Android method of the same name,
 * where the Java call is made.
 */
#pragma once
// The front of the TA analytics SDK: one static Java call per operation.
#include <string>

class SdkTA {
public:
    static bool GetIsEnabled();
    static void Enable(bool enabled);
    // Empty when Java gives no answer.
    static std::string GetDistinctId();
    static void Logout();
    static void Login(const std::string& accountId);
    static void Track(const std::string& eventName, const std::string& properties);
    // The json arguments here and below are ready-made text; serialising is the caller's job.
    static void SetSuperProperties(const std::string& json);
    static void UserSet(const std::string& json);
    static void UserSetOnce(const std::string& json);
    static void UserAdd(const std::string& json);
};

// Keep these signatures in step with SdkTA, which calls them one for one.
class SdkTA_Android {
public:
    static bool GetIsEnabled();
    static void Enable(bool enabled);
    static std::string GetDistinctId();
    static void Logout();
    static void Login(const std::string& accountId);
    static void Track(const std::string& eventName, const std::string& properties);
    static void SetSuperProperties(const std::string& json);
    static void UserSet(const std::string& json);
    static void UserSetOnce(const std::string& json);
    static void UserAdd(const std::string& json);
};
