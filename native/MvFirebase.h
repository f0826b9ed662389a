#pragma once
// The Firebase bridge: analytics events and crash-log lines.
#include <string>

class MvFirebase {
public:
    // Dynamic-link match kinds.
    enum class MatchType { None = 0, Weak = 1, Default = 2, Unique = 3 };

    static void AnalyticsLogEvent(const std::string& eventId, const std::string& parameters);
    static void CrashlyticsLog(const std::string& line);
};

class MvFirebase_Android {
public:
    static void AnalyticsLogEvent(const std::string& eventId, const std::string& parameters);
    static void CrashlyticsLog(const std::string& line);
};
