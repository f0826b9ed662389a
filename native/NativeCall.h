#pragma once
// One static Java call through the bridge in use, as every platform half of a native front makes
// it. A failed call (no bridge, class or method missing, Java exception) never throws: it is
// logged (once per class and method) and the typed helpers give the caller's fallback.
#include "engine/JavaBridge.h"

#include <optional>
#include <string>

class NativeCall {
public:
    using Args = engine::JavaArgs;

    // logFailure false: the caller reports the failure itself.
    static engine::JavaResult Static(const char* javaClass, const char* method, const Args& args,
                                     engine::JavaType result, bool logFailure = true);

    // True when the call went through.
    static bool Void(const char* javaClass, const char* method, const Args& args = {});
    static bool Bool(const char* javaClass, const char* method, const Args& args = {}, bool fallback = false);
    static int Int(const char* javaClass, const char* method, const Args& args = {}, int fallback = 0);
    static float Float(const char* javaClass, const char* method, const Args& args = {}, float fallback = 0);
    static double Double(const char* javaClass, const char* method, const Args& args = {},
                         double fallback = 0);
    // The string (null allowed); nothing as well when the call failed.
    static std::optional<std::string> String(const char* javaClass, const char* method,
                                             const Args& args = {});

    // Boxing shorthands.
    static engine::JavaValue Str(std::optional<std::string> s) {
        return engine::JavaValue::String(std::move(s));
    }
    static engine::JavaValue Flag(bool b) { return engine::JavaValue::Boolean(b); }
    static engine::JavaValue I32(int32_t i) { return engine::JavaValue::Int32(i); }
    static engine::JavaValue I64(int64_t i) { return engine::JavaValue::Int64(i); }
    static engine::JavaValue F32(float f) { return engine::JavaValue::Float(f); }

    // How many calls have failed in this process (tests, diagnostics).
    static size_t FailureCount();
    static void ResetFailureLog();
};
