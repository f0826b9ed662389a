/*
 * Turns each logging call into a record, prints it to stderr if its level is high enough, and
 * passes it to every registered sink whatever its level. The level-named functions all end in
 * Publish. One mutex guards the sink list, the id counter and the console level, and it is
 * released before the sinks run.
 */
#include "engine/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace engine {
namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
// A static inside a function is built on first use, so code that logs during static initialisation
// finds the mutex ready; Sinks does the same.
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
// Callers must hold LogMutex while they use the returned list.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> s;
    return s;
}
int g_nextSink = 0;
LogLevel g_consoleLevel = LogLevel::Info;
} // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view channel, std::string_view message) {
    Publish(LogRecord{level, std::string(channel), std::string(message), {}});
}

void Log::Publish(const LogRecord& record) {
    LogLevel level = record.level;
    std::vector<SinkEntry> sinks;
    {
        std::lock_guard<std::mutex> lock(LogMutex());
        // Relies on the LogLevel values being declared from least to most severe.
        if (level >= g_consoleLevel) {
            std::fprintf(stderr, "[%s] %s: %s\n", LevelName(level), record.channel.c_str(),
                         record.message.c_str());
        }
        // Sinks run from this copy, outside the lock, so a sink may itself log or add and remove
        // sinks without deadlock. A sink removed meanwhile can still receive this record.
        sinks = Sinks();
    }
    for (auto& entry : sinks) {
        try {
            entry.sink(record);
        } catch (...) {
            // A failing listener must not take the logger down with it.
        }
    }
}

void Log::Info(std::string_view channel, std::string_view message) {
    Write(LogLevel::Info, channel, message);
}
void Log::Warning(std::string_view channel, std::string_view message) {
    Write(LogLevel::Warning, channel, message);
}
void Log::Error(std::string_view channel, std::string_view message) {
    Write(LogLevel::Error, channel, message);
}
void Log::Exception(std::string_view channel, std::string_view message) {
    Write(LogLevel::Exception, channel, message);
}
void Log::Exception(std::string_view channel, std::string_view message, std::string_view stackTrace) {
    Publish(
        LogRecord{LogLevel::Exception, std::string(channel), std::string(message), std::string(stackTrace)});
}

std::string Log::TraceOf(const std::exception* e, std::string_view where) {
    std::string type = "unknown exception";
    if (e) {
        // typeid of the dereferenced pointer gives the thrown type, not std::exception. A null
        // pointer, for something that is no std::exception, keeps the "unknown exception" text.
        const char* raw = typeid(*e).name();
        int status = 0;
        char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
        type = (status == 0 && demangled) ? demangled : raw;
        // __cxa_demangle allocates with malloc, so the caller frees it, after the text has been
        // copied; free accepts null.
        std::free(demangled);
    }
    return type + "\nat " + std::string(where);
}

int Log::AddSink(Sink sink) {
    std::lock_guard<std::mutex> lock(LogMutex());
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer sink.
    int id = ++g_nextSink;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

// An id that is not registered is ignored.
void Log::RemoveSink(int id) {
    std::lock_guard<std::mutex> lock(LogMutex());
    auto& sinks = Sinks();
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(LogMutex());
    g_consoleLevel = level;
}

LogLevel Log::ConsoleLevel() {
    std::lock_guard<std::mutex> lock(LogMutex());
    return g_consoleLevel;
}

} // namespace engine
