/*
 * Logs each Java call, optionally repeats it on a second bridge, and then picks an answer from the
 * script. A queued one-time answer wins over the standing responder, and with neither the call
 * yields a zero value or, in strict mode, a failure. The script and the log are separate state, so
 * clearing one leaves the other.
 */
#include "engine/RecordingBridge.h"

namespace engine {

std::string RecordedCall::ToString() const {
    std::string out = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ",";
        out += args[i].ToString();
    }
    return out + ")";
}

JavaResult RecordingBridge::CallStatic(const std::string& javaClass, const std::string& method,
                                       const JavaArgs& args, JavaType result) {
    // Recorded before an answer is chosen, so calls that end in a failure are counted too.
    m_calls.push_back({javaClass, method, args, result});
    if (m_cross) {
        JavaResult crossed = m_cross->CallStatic(javaClass, method, args, result);
        // A crossing that fails or returns another type is only noted; it does not change the
        // answer given below.
        if (!crossed.ok() || crossed.type() != result) {
            m_crossingFailures.push_back(
                javaClass + "." + m_calls.back().ToString() + " " + m_calls.back().Signature() + ": " +
                (crossed.ok() ? "answered " + std::string(JavaTypeName(crossed.type())) : crossed.error()));
        }
    }
    Key key{javaClass, method};
    JavaResult answer = JavaResult::Zero(result);
    // A used-up queue stays in the map, so it must also be checked for being empty before falling
    // through to the standing answer.
    if (auto once = m_once.find(key); once != m_once.end() && !once->second.empty()) {
        answer = once->second.front();
        once->second.pop_front();
    } else if (auto standing = m_standing.find(key); standing != m_standing.end()) {
        answer = standing->second(args);
    } else if (m_strict) {
        return JavaResult::Failure("unscripted call " + javaClass + "." + method);
    }
    // A scripted value must have the requested type, or the caller gets a failure naming both
    // types. Scripted failures skip this check and pass through unchanged.
    if (answer.ok() && answer.type() != result) {
        return JavaResult::Failure("scripted answer of " + method + " is " + JavaTypeName(answer.type()) +
                                   ", the call expects " + JavaTypeName(result));
    }
    return answer;
}

void RecordingBridge::Answer(const std::string& javaClass, const std::string& method, JavaResult answer) {
    // The answer is captured by value, so it outlives this call and can be returned any number of
    // times. It replaces an earlier standing answer for the same key.
    m_standing[{javaClass, method}] = [answer](const JavaArgs&) { return answer; };
}

void RecordingBridge::AnswerWith(const std::string& javaClass, const std::string& method,
                                 Responder responder) {
    m_standing[{javaClass, method}] = std::move(responder);
}

void RecordingBridge::AnswerOnce(const std::string& javaClass, const std::string& method, JavaResult answer) {
    m_once[{javaClass, method}].push_back(std::move(answer));
}

void RecordingBridge::Fail(const std::string& javaClass, const std::string& method,
                           const std::string& error) {
    Answer(javaClass, method, JavaResult::Failure(error));
}

void RecordingBridge::ClearScript() {
    m_standing.clear();
    m_once.clear();
}

std::vector<RecordedCall> RecordingBridge::CallsOf(const std::string& javaClass,
                                                   const std::string& method) const {
    std::vector<RecordedCall> out;
    for (auto& c : m_calls)
        if (c.javaClass == javaClass && c.method == method) out.push_back(c);
    return out;
}

size_t RecordingBridge::Count(const std::string& javaClass, const std::string& method) const {
    size_t n = 0;
    for (auto& c : m_calls)
        if (c.javaClass == javaClass && c.method == method) ++n;
    return n;
}

// Searches from the newest call back. The pointer refers into m_calls, so a later CallStatic or
// ClearCalls can invalidate it.
const RecordedCall* RecordingBridge::Last(const std::string& javaClass, const std::string& method) const {
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
        if (it->javaClass == javaClass && it->method == method) return &*it;
    return nullptr;
}

} // namespace engine
