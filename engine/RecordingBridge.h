#pragma once
// A Java bridge for tests: records every call with its argument kinds and answers from a script
// kept per class and method. Unscripted calls answer the zero value of the requested kind (or
// fail, in strict mode). Messages are delivered through the base bridge (PostMessage and Pump,
// or Deliver at once).
#include "engine/JavaBridge.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct RecordedCall {
    std::string javaClass;
    std::string method;
    JavaArgs args;
    JavaType result = JavaType::Void;

    std::string Signature() const { return JavaSignature(args, result); }
    // "method(\"a\",true,3)": the call as text, without the class.
    std::string ToString() const;
};

class RecordingBridge : public JavaBridge {
public:
    using Responder = std::function<JavaResult(const JavaArgs&)>;

    JavaResult CallStatic(const std::string& javaClass, const std::string& method, const JavaArgs& args,
                          JavaType result) override;

    // Every later call of that method answers this (a failure included).
    void Answer(const std::string& javaClass, const std::string& method, JavaResult answer);
    // Every later call is answered by the function.
    void AnswerWith(const std::string& javaClass, const std::string& method, Responder responder);
    // The next call answers this; queued answers are used before the standing one.
    void AnswerOnce(const std::string& javaClass, const std::string& method, JavaResult answer);
    void Fail(const std::string& javaClass, const std::string& method, const std::string& error = "failed");
    void ClearScript();

    // Strict: an unscripted call fails instead of answering zero.
    void SetStrict(bool strict) { m_strict = strict; }

    // Every call also crosses this bridge (the JNI bridge to the Java stand-ins) with its argument
    // and result kinds, and must go through there; the answer still comes from the script. The
    // calls that did not go through are kept, as "class.method(values) (kinds)Result: why".
    void CrossWith(std::shared_ptr<JavaBridge> bridge) { m_cross = std::move(bridge); }
    const std::vector<std::string>& CrossingFailures() const { return m_crossingFailures; }

    const std::vector<RecordedCall>& Calls() const { return m_calls; }
    std::vector<RecordedCall> CallsOf(const std::string& javaClass, const std::string& method) const;
    size_t Count(const std::string& javaClass, const std::string& method) const;
    // The last call of that method; null when there was none.
    const RecordedCall* Last(const std::string& javaClass, const std::string& method) const;
    void ClearCalls() { m_calls.clear(); }

private:
    using Key = std::pair<std::string, std::string>;
    std::map<Key, Responder> m_standing;
    std::map<Key, std::deque<JavaResult>> m_once;
    std::vector<RecordedCall> m_calls;
    bool m_strict = false;
    std::shared_ptr<JavaBridge> m_cross;
    std::vector<std::string> m_crossingFailures;
};

} // namespace engine
