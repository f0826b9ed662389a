#pragma once
// Log channels of the engine: every line has a level and a channel name, goes to stderr (unless
// muted) and to every registered sink (the crash reporter and the tests listen this way).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogRecord {
    LogLevel level;
    std::string channel;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void Info(std::string_view channel, std::string_view message);
    static void Warning(std::string_view channel, std::string_view message);
    static void Error(std::string_view channel, std::string_view message);
    static void Exception(std::string_view channel, std::string_view message);
    static void Write(LogLevel level, std::string_view channel, std::string_view message);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Lines below this level are not printed to stderr (sinks still get them).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();

    static const char* LevelName(LogLevel level);
};

} // namespace engine
