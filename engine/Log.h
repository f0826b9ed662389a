#pragma once
// Log channels of the engine: every line has a level and a channel name, goes to stderr (unless
// muted) and to every registered sink (the crash reporter and the tests listen this way).
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogRecord {
    LogLevel level;
    std::string channel;
    std::string message;
    // The stack trace of an exception: its type first, then where it was caught.
    std::string stackTrace = {};
};

class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void Info(std::string_view channel, std::string_view message);
    static void Warning(std::string_view channel, std::string_view message);
    static void Error(std::string_view channel, std::string_view message);
    static void Exception(std::string_view channel, std::string_view message);
    static void Exception(std::string_view channel, std::string_view message, std::string_view stackTrace);
    // The trace of a caught exception: the exception's type, then "at " where it was caught.
    static std::string TraceOf(const std::exception* e, std::string_view where);
    static void Write(LogLevel level, std::string_view channel, std::string_view message);
    // Prints and hands a whole record (with its trace) to the sinks.
    static void Publish(const LogRecord& record);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Lines below this level are not printed to stderr (sinks still get them).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();

    static const char* LevelName(LogLevel level);
};

} // namespace engine
