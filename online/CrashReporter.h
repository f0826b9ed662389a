#pragma once
// Watches the engine's log for exceptions the game did not catch: reports each new one through the
// statistics front and quits the application after a short, remotely configured delay. Remote
// lists of prefixes ignore known harmless exceptions (no report, no quit) or discard them (no
// report, still a quit). The start-up content carries the component on the kept object "Global".
#include "engine/Log.h"
#include "engine/Object.h"

#include <string>
#include <thread>

class CrashReporter : public engine::Component {
public:
    // The prefix under which the JSON library's own code stands in a trace.
    static constexpr const char* kJsonLibraryPrefix = "nlohmann::";

    std::string logString;
    std::string stackTrace;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // The log handler: message text, stack trace and entry type.
    void HandleLog(const std::string& message, const std::string& trace, engine::LogLevel type);
    void QuitApp();

    // False when the list or the subject is empty; otherwise true when the subject begins with a
    // non-empty entry of the comma-separated list.
    static bool StartsWith(const std::string& list, const std::string& subject);

private:
    void Subscribe();
    void Unsubscribe();
    void OnQuitting();

    int m_sink = 0;
    std::thread::id m_gameThread;
    bool m_reported = false;
};
