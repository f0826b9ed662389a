/*
 * While enabled, the component keeps one sink on the engine log. HandleLog passes each record
 * through a chain of filters, in which remote settings decide whether an exception is ignored,
 * discarded or reported, and then schedules QuitApp by name. Quitting removes the sink before the
 * application is asked to stop. The last reported message and trace are kept to recognise an
 * immediate repeat.
 */
#include "online/CrashReporter.h"

#include "app/QoAppConfig.h"
#include "engine/Json.h"
#include "engine/Runtime.h"
#include "framework/DebugLogger.h"
#include "native/MvSta.h"
#include "native/XkJni.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {
constexpr const char* kTestSwitch = "DebuggerLog";

// Keeps empty lines: "a\nb\n" gives "a", "b" and "", and an empty text gives one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Turns a remote float setting into an int: 9.7 gives 9, NaN and infinities give 0, and values
// beyond the int range are clamped, because casting them would be undefined behaviour.
int Truncated(float value) {
    if (!std::isfinite(value)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
} // namespace

bool CrashReporter::StartsWith(const std::string& list, const std::string& subject) {
    if (list.empty() || subject.empty()) return false;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string entry = list.substr(start, end - start);
        // An empty entry would match every subject, so it is skipped. With the list "Foo,,Bar",
        // the subject "Bar: x" fails on "Foo", passes over the gap and matches "Bar". Spaces after
        // commas are not trimmed and count as part of the entry.
        if (!entry.empty() && subject.compare(0, entry.size(), entry) == 0) return true;
        start = end + 1;
    }
    return false;
}

void CrashReporter::OnCreate() {
    // HandleLog schedules this method by the same string, so the two must be renamed together.
    DefineMethod("QuitApp", [this] { QuitApp(); });
}

void CrashReporter::OnEnable() {
    Subscribe();
}

void CrashReporter::OnDisable() {
    Unsubscribe();
}

void CrashReporter::OnDestroy() {
    Unsubscribe();
}

void CrashReporter::OnApplicationQuit() {
    OnQuitting();
}

void CrashReporter::OnQuitting() {
    SetEnabled(false);
    // Harmless if disabling has already removed the sink, since Unsubscribe does nothing at 0.
    Unsubscribe();
}

void CrashReporter::Subscribe() {
    // A nonzero m_sink means a sink is registered, which keeps repeated enabling from adding a
    // second one.
    if (m_sink != 0) return;
    // The calling thread is taken as the game thread, so Subscribe must run there. The sink holds
    // this, and so must be removed before the component goes away.
    m_gameThread = std::this_thread::get_id();
    m_sink = engine::Log::AddSink([this](const engine::LogRecord& record) {
        // The reporter works on the game thread; lines logged by worker threads are left alone.
        if (std::this_thread::get_id() != m_gameThread) return;
        HandleLog(record.message, record.stackTrace, record.level);
    });
}

void CrashReporter::Unsubscribe() {
    if (m_sink == 0) return;
    engine::Log::RemoveSink(m_sink);
    m_sink = 0;
}

void CrashReporter::HandleLog(const std::string& message, const std::string& trace, engine::LogLevel type) {
    if (type != engine::LogLevel::Exception || trace.empty()) return;
    // Compared with the last reported exception only: the sequence A, A, B, A is reported as A, B,
    // A.
    if (m_reported && message == logString && trace == stackTrace) return;

    // The test dump comes before the remote filters, so a tester also sees exceptions that are
    // later ignored or discarded.
    if (XkJni_Android::IsTestOn(kTestSwitch)) {
        Kestrel::DebugLogger::DumpStack();
        nlohmann::json dump = nlohmann::json::object();
        dump["folder"] = "crash";
        const std::string& appId = MvSta::GetAppId();
        if (!appId.empty()) dump["appId"] = appId;
        nlohmann::json data = nlohmann::json::object();
        if (!message.empty()) data["msg"] = message;
        data["stackTrace"] = trace;
        dump["data"] = data;
        MvSta_Android::LogTestData(engine::Json::Dump(dump));
    }

    // Switching reports off also switches off the quit, because the return comes before Invoke.
    if (!QoAppConfig::GetGameFunctionSettingBool("CrashReportOn", true)) return;
    // This list is matched against the message, while the two lists below are matched against the
    // trace.
    if (StartsWith(
            QoAppConfig::GetGameFunctionSettingString("CrashExceptionIgnores", std::string()).value_or(""),
            message))
        return;
    if (StartsWith(QoAppConfig::GetGameFunctionSettingString("CrashIgnores", std::string(kJsonLibraryPrefix))
                       .value_or(""),
                   trace))
        return;
    bool discard = StartsWith(
        QoAppConfig::GetGameFunctionSettingString("CrashDiscards", std::string()).value_or(""), trace);
    if (!discard) {
        // The full trace is remembered, not the shortened one, because the repeat test above
        // compares full traces. It is stored before sending, so the same exception logged during
        // the send is dropped.
        logString = message;
        stackTrace = trace;
        m_reported = true;
        std::string sent = trace;
        int lines = Truncated(QoAppConfig::GetGameFunctionSettingFloat("CrashLines", 9.0f));
        // With the default of 9, a trace of 12 lines is cut to its first 9. Zero or a negative
        // setting sends the whole trace.
        if (lines > 0) {
            std::vector<std::string> all = SplitLines(trace);
            if (static_cast<int>(all.size()) > lines) {
                sent.clear();
                for (int i = 0; i < lines; ++i) {
                    if (i) sent += '\n';
                    sent += all[static_cast<size_t>(i)];
                }
            }
        }
        nlohmann::json report = nlohmann::json::object();
        if (!message.empty()) report["msg"] = message;
        report["trace"] = sent;
        int eventId = Truncated(QoAppConfig::GetGameFunctionSettingFloat("CrashId", 1000.0f));
        MvSta_Android::OnEvent(eventId, -1, engine::Json::Dump(report));
    }
    double delay = QoAppConfig::GetGameFunctionSettingFloat("CrashDelay", 0.8f);
    // A negative or non-finite setting means quitting without a delay.
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    Invoke("QuitApp", delay);
}

void CrashReporter::QuitApp() {
    // The sink goes first, so exceptions logged during shutdown do not start another report.
    OnQuitting();
    engine::Runtime::Get().RequestQuit();
}
