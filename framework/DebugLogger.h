#pragma once
// Logs the caller's stack through the warning channel.
#include "framework/Singleton.h"

#include <string>
#include <vector>

namespace Kestrel {

class DebugLogger : public TMonoSingleton<DebugLogger> {
public:
    static constexpr TMonoSingletonAttribute kSingletonAttribute{"[Tools]/DebugLogger"};
    static constexpr int MAX_DUMP_STACK_LINE = 6;

    struct StackFrame {
        std::string file;
        std::string method;
        int line = 0;
    };

    static void DumpStack();
    // Frame 0 is the dump routine itself and is skipped; at most MAX_DUMP_STACK_LINE - 1 frames.
    static std::string FormatStack(const std::vector<StackFrame>& frames);
    static void LogStack(const std::vector<StackFrame>& frames);
    static std::vector<StackFrame> CaptureStack();
};

} // namespace Kestrel
