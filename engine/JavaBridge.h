#pragma once
// The bridge to the phone's Java side. The game reaches the device and the maker's services only
// through static calls on named Java classes, and hears back through text messages that the
// bridge delivers, by method name, to a named receiver object of the scene.
//
// A call never throws: a missing class or method, a wrong signature or a Java exception comes
// back as a result whose ok() is false, with the reason in error().
//
// Replies are queued with PostMessage and delivered by Pump, which a hidden pump object runs once
// per frame; a message posted in frame N is delivered in frame N + 1 at the earliest, so a reply
// never arrives inside the call that caused it.
#include "engine/Object.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Kinds of Java values: arguments are String (null allowed), Boolean, Int32, Int64 and Float;
// results are Void, Boolean, Int32, Float, Double and String (null allowed).
enum class JavaType { Void, Boolean, Int32, Int64, Float, Double, String };

const char* JavaTypeName(JavaType type);

// One boxed argument of a static call.
struct JavaValue {
    JavaType type = JavaType::String;
    bool b = false;
    int64_t i = 0; // Int32 and Int64
    float f = 0;
    std::optional<std::string> s;

    static JavaValue String(std::optional<std::string> text);
    static JavaValue Null() { return String(std::nullopt); }
    static JavaValue Boolean(bool value);
    static JavaValue Int32(int32_t value);
    static JavaValue Int64(int64_t value);
    static JavaValue Float(float value);

    // Readable form for logs and tests: "text", null, true, 12, 12L, 1.5f.
    std::string ToString() const;
};

using JavaArgs = std::vector<JavaValue>;

// "(String,Boolean)Int32": the argument kinds of a call and its result kind.
std::string JavaSignature(const JavaArgs& args, JavaType result);
std::string JavaSignature(const std::vector<JavaType>& args, JavaType result);

// The outcome of a static call: a value of the requested kind, or a failure.
class JavaResult {
public:
    static JavaResult Void() { return JavaResult(JavaType::Void); }
    static JavaResult Boolean(bool value);
    static JavaResult Int32(int32_t value);
    static JavaResult Float(float value);
    static JavaResult Double(double value);
    static JavaResult String(std::optional<std::string> value);
    static JavaResult Failure(std::string error);
    // The zero value of a kind (false, 0, null string).
    static JavaResult Zero(JavaType type);

    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }
    JavaType type() const { return m_type; }
    bool AsBool() const { return m_b; }
    int32_t AsInt() const { return m_i; }
    float AsFloat() const { return m_f; }
    double AsDouble() const { return m_d; }
    const std::optional<std::string>& AsString() const { return m_s; }

private:
    explicit JavaResult(JavaType type) : m_type(type) {}
    bool m_ok = true;
    std::string m_error;
    JavaType m_type;
    bool m_b = false;
    int32_t m_i = 0;
    float m_f = 0;
    double m_d = 0;
    std::optional<std::string> m_s;
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // Calls a static method of a Java class (full dotted name) with boxed arguments; `result`
    // names the kind the method returns.
    virtual JavaResult CallStatic(const std::string& javaClass, const std::string& method,
                                  const JavaArgs& args, JavaType result) = 0;

    // Queues a message for a receiver object: delivered by Pump on a later frame, once
    // delaySeconds of real time have passed.
    void PostMessage(const std::string& receiver, const std::string& method, const std::string& text,
                     double delaySeconds = 0);
    size_t PendingMessages() const { return m_queue.size(); }
    void ClearMessages() { m_queue.clear(); }

    // The per-frame step: the bridge's own frame work, then every queued message that is due.
    void Pump();

    // Delivers a message now: SendMessage(method, text) on the active scene object named
    // receiver. False when there is no such object or nobody there takes the method. A failure
    // inside the receiver is logged, never thrown.
    static bool Deliver(const std::string& receiver, const std::string& method, const std::string& text);

    // The bridge in use (none until set).
    static void Set(std::shared_ptr<JavaBridge> bridge);
    static JavaBridge* Get();
    static std::shared_ptr<JavaBridge> Shared();

protected:
    // Frame work of the bridge itself (timers of a stand-in), run by Pump before delivery.
    virtual void OnFrame() {}
    // Makes sure the hidden pump object runs in the current world.
    static void EnsurePump();

private:
    struct Pending {
        std::string receiver;
        std::string method;
        std::string text;
        int64_t notBeforeFrame;
        double notBeforeTime;
    };
    std::deque<Pending> m_queue;
    bool m_pumping = false;
};

// Runs the current bridge's Pump once per frame; lives on a hidden object kept across scene loads.
class JavaBridgePump : public Component {
public:
    void OnUpdate() override;
};

} // namespace engine
