/*
 * DumpStack captures return addresses, cuts file and method names out of their symbol strings, and
 * logs the result as one block of warnings. Capturing and formatting are separate steps, each
 * leaving out one leading frame.
 */
#include "framework/DebugLogger.h"

#include "framework/Log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>

namespace Kestrel {

std::vector<DebugLogger::StackFrame> DebugLogger::CaptureStack() {
    // One address more than the limit, because the loop drops CaptureStack's own: 7 addresses give
    // at most 6 frames, of which FormatStack prints 5.
    void* addresses[MAX_DUMP_STACK_LINE + 1];
    int count = backtrace(addresses, MAX_DUMP_STACK_LINE + 1);
    std::vector<StackFrame> frames;
    char** symbols = backtrace_symbols(addresses, count);
    if (!symbols) return frames;
    // Skip CaptureStack itself: frame 0 of the result is the dump routine.
    for (int i = 1; i < count; ++i) {
        std::string text = symbols[i];
        StackFrame frame;
        auto open = text.find('(');
        // Expects the form "dir/app(_Z3Foov+0x1a) [address]", which gives file "app" and method
        // "Foo".
        auto plus = text.find('+', open == std::string::npos ? 0 : open);
        std::string module = text.substr(0, open);
        auto slash = module.rfind('/');
        frame.file = slash == std::string::npos ? module : module.substr(slash + 1);
        // The last test catches "(+0x1a)", where there is an offset but no name; such a frame gets
        // "?".
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            std::string mangled = text.substr(open + 1, plus - open - 1);
            int status = 0;
            char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
            frame.method = (status == 0 && demangled) ? demangled : mangled;
            // The demangler allocates its result with malloc; on failure the pointer is null,
            // which free accepts.
            std::free(demangled);
            auto paren = frame.method.find('(');
            // Drops the parameter list, as FormatStack adds its own "()".
            if (paren != std::string::npos) frame.method.resize(paren);
        } else {
            frame.method = "?";
        }
        frames.push_back(std::move(frame));
    }
    // One block holds the pointers and their strings, so a single free releases it all.
    std::free(symbols);
    return frames;
}

std::string DebugLogger::FormatStack(const std::vector<StackFrame>& frames) {
    std::string text;
    for (int i = 1; i < MAX_DUMP_STACK_LINE && i < static_cast<int>(frames.size()); ++i) {
        const auto& f = frames[static_cast<size_t>(i)];
        text += Format("{0}: {1}() :[{2}]\n", f.file, f.method, f.line);
    }
    return text;
}

void DebugLogger::LogStack(const std::vector<StackFrame>& frames) {
    std::string text = FormatStack(frames);
    if (text.empty()) return;
    Log::w("********** BEGIN STACK **********");
    Log::w("{0}", text);
    Log::w("**********  END STACK **********");
}

void DebugLogger::DumpStack() {
    LogStack(CaptureStack());
}

} // namespace Kestrel
