#pragma once
// The game's level gate to the engine log, with composite formatting ("{0} of {1}").
#include "engine/Log.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel {

enum class LogLevel { None = 0, Exception = 1, Error = 2, Warning = 3, Normal = 4, Max = 5 };

// Replaces {N} with the N-th argument; "{{" and "}}" stand for braces. A bad index is left as is.
std::string FormatArgs(std::string_view format, const std::vector<std::string>& args);

template <class T> std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

template <class... Args> std::string Format(std::string_view format, const Args&... args) {
    return FormatArgs(format, std::vector<std::string>{ToText(args)...});
}

class Log {
public:
    // Fixed at Error: only errors print.
    static inline LogLevel m_LogLevel = LogLevel::Error;

    template <class... Args> static void i(std::string_view format, const Args&... args) {
        if (m_LogLevel >= LogLevel::Normal) engine::Log::Info("game", Format(format, args...));
    }
    template <class... Args> static void w(std::string_view format, const Args&... args) {
        if (m_LogLevel >= LogLevel::Warning) engine::Log::Warning("game", Format(format, args...));
    }
    template <class... Args> static void e(std::string_view format, const Args&... args) {
        if (m_LogLevel >= LogLevel::Error) engine::Log::Error("game", Format(format, args...));
    }
};

} // namespace Kestrel
