/*
 * Funnels the typed helpers through Static, which makes the bridge call and turns a missing
 * bridge, a thrown exception or an answer of the wrong kind into one failed result. It counts and
 * logs that failure in a single place. The helpers then unbox a good answer or hand back the
 * fallback. The count and the set of reported pairs are kept until ResetFailureLog clears both.
 */
#include "native/NativeCall.h"

#include "engine/Log.h"

#include <exception>
#include <set>
#include <utility>

namespace {
size_t g_failures = 0;
std::set<std::pair<std::string, std::string>>& Reported() {
    static std::set<std::pair<std::string, std::string>> reported;
    return reported;
}
} // namespace

engine::JavaResult NativeCall::Static(const char* javaClass, const char* method, const Args& args,
                                      engine::JavaType result, bool logFailure) {
    engine::JavaBridge* bridge = engine::JavaBridge::Get();
    // Starts out as a failure, so a null bridge goes through the same counting and logging as a
    // call that failed.
    engine::JavaResult answer = engine::JavaResult::Failure("no Java bridge in use");
    if (bridge) {
        try {
            answer = bridge->CallStatic(javaClass, method, args, result);
        } catch (const std::exception& e) {
            answer = engine::JavaResult::Failure(std::string("the bridge threw: ") + e.what());
        } catch (...) {
            answer = engine::JavaResult::Failure("the bridge threw");
        }
    }
    // An answer of another kind, such as an Int32 to a Boolean call, becomes a failure here. That
    // is why the helpers can unbox after testing ok() alone.
    if (answer.ok() && answer.type() != result)
        answer =
            engine::JavaResult::Failure(std::string("answer of kind ") + engine::JavaTypeName(answer.type()));
    if (!answer.ok()) {
        ++g_failures;
        // logFailure is tested first, so a call made with logging off does not use up the one log
        // line of its pair. The signature is not part of the key: overloads of a method share that
        // line.
        if (logFailure && Reported().insert({javaClass, method}).second) {
            engine::Log::Error("native", std::string("native call ") + javaClass + "." + method +
                                             engine::JavaSignature(args, result) +
                                             " failed: " + answer.error());
        }
    }
    return answer;
}

bool NativeCall::Void(const char* javaClass, const char* method, const Args& args) {
    return Static(javaClass, method, args, engine::JavaType::Void).ok();
}

bool NativeCall::Bool(const char* javaClass, const char* method, const Args& args, bool fallback) {
    auto r = Static(javaClass, method, args, engine::JavaType::Boolean);
    return r.ok() ? r.AsBool() : fallback;
}

int NativeCall::Int(const char* javaClass, const char* method, const Args& args, int fallback) {
    auto r = Static(javaClass, method, args, engine::JavaType::Int32);
    return r.ok() ? r.AsInt() : fallback;
}

float NativeCall::Float(const char* javaClass, const char* method, const Args& args, float fallback) {
    auto r = Static(javaClass, method, args, engine::JavaType::Float);
    return r.ok() ? r.AsFloat() : fallback;
}

double NativeCall::Double(const char* javaClass, const char* method, const Args& args, double fallback) {
    auto r = Static(javaClass, method, args, engine::JavaType::Double);
    return r.ok() ? r.AsDouble() : fallback;
}

std::optional<std::string> NativeCall::String(const char* javaClass, const char* method, const Args& args) {
    auto r = Static(javaClass, method, args, engine::JavaType::String);
    return r.ok() ? r.AsString() : std::nullopt;
}

size_t NativeCall::FailureCount() {
    return g_failures;
}

void NativeCall::ResetFailureLog() {
    // Clearing the set as well lets a pair that was already reported be logged again.
    g_failures = 0;
    Reported().clear();
}
