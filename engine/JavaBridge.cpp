#include "engine/JavaBridge.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

#include <cstdio>
#include <exception>

namespace engine {

namespace {
std::shared_ptr<JavaBridge>& CurrentBridge() {
    static std::shared_ptr<JavaBridge> bridge;
    return bridge;
}
Handle<JavaBridgePump>& PumpHandle() {
    static Handle<JavaBridgePump> pump;
    return pump;
}
constexpr const char* kPumpObjectName = "[JavaBridge]";
} // namespace

const char* JavaTypeName(JavaType type) {
    switch (type) {
    case JavaType::Void:
        return "Void";
    case JavaType::Boolean:
        return "Boolean";
    case JavaType::Int32:
        return "Int32";
    case JavaType::Int64:
        return "Int64";
    case JavaType::Float:
        return "Float";
    case JavaType::Double:
        return "Double";
    case JavaType::String:
        return "String";
    }
    return "?";
}

// ---- values ----

JavaValue JavaValue::String(std::optional<std::string> text) {
    JavaValue v;
    v.type = JavaType::String;
    v.s = std::move(text);
    return v;
}

JavaValue JavaValue::Boolean(bool value) {
    JavaValue v;
    v.type = JavaType::Boolean;
    v.b = value;
    return v;
}

JavaValue JavaValue::Int32(int32_t value) {
    JavaValue v;
    v.type = JavaType::Int32;
    v.i = value;
    return v;
}

JavaValue JavaValue::Int64(int64_t value) {
    JavaValue v;
    v.type = JavaType::Int64;
    v.i = value;
    return v;
}

JavaValue JavaValue::Float(float value) {
    JavaValue v;
    v.type = JavaType::Float;
    v.f = value;
    return v;
}

std::string JavaValue::ToString() const {
    switch (type) {
    case JavaType::String:
        return s ? "\"" + *s + "\"" : "null";
    case JavaType::Boolean:
        return b ? "true" : "false";
    case JavaType::Int32:
        return std::to_string(i);
    case JavaType::Int64:
        return std::to_string(i) + "L";
    case JavaType::Float: {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%gf", static_cast<double>(f));
        return buf;
    }
    default:
        return "?";
    }
}

std::string JavaSignature(const std::vector<JavaType>& args, JavaType result) {
    std::string out = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ",";
        out += JavaTypeName(args[i]);
    }
    out += ")";
    out += JavaTypeName(result);
    return out;
}

std::string JavaSignature(const JavaArgs& args, JavaType result) {
    std::vector<JavaType> types;
    types.reserve(args.size());
    for (auto& a : args)
        types.push_back(a.type);
    return JavaSignature(types, result);
}

// ---- results ----

JavaResult JavaResult::Boolean(bool value) {
    JavaResult r(JavaType::Boolean);
    r.m_b = value;
    return r;
}

JavaResult JavaResult::Int32(int32_t value) {
    JavaResult r(JavaType::Int32);
    r.m_i = value;
    return r;
}

JavaResult JavaResult::Float(float value) {
    JavaResult r(JavaType::Float);
    r.m_f = value;
    return r;
}

JavaResult JavaResult::Double(double value) {
    JavaResult r(JavaType::Double);
    r.m_d = value;
    return r;
}

JavaResult JavaResult::String(std::optional<std::string> value) {
    JavaResult r(JavaType::String);
    r.m_s = std::move(value);
    return r;
}

JavaResult JavaResult::Failure(std::string error) {
    JavaResult r(JavaType::Void);
    r.m_ok = false;
    r.m_error = std::move(error);
    return r;
}

JavaResult JavaResult::Zero(JavaType type) {
    switch (type) {
    case JavaType::Boolean:
        return Boolean(false);
    case JavaType::Int32:
        return Int32(0);
    case JavaType::Float:
        return Float(0);
    case JavaType::Double:
        return Double(0);
    case JavaType::String:
        return String(std::nullopt);
    default:
        return Void();
    }
}

// ---- bridge ----

void JavaBridge::PostMessage(const std::string& receiver, const std::string& method, const std::string& text,
                             double delaySeconds) {
    m_queue.push_back({receiver, method, text, Time::FrameCount() + 1, Time::RealTime() + delaySeconds});
    EnsurePump();
}

void JavaBridge::Pump() {
    if (m_pumping) return;
    m_pumping = true;
    try {
        OnFrame();
    } catch (const std::exception& e) {
        Log::Exception("java", std::string("bridge frame step failed: ") + e.what(),
                       Log::TraceOf(&e, "java bridge frame step"));
    }
    int64_t frame = Time::FrameCount();
    double now = Time::RealTime();
    // Only what was due when the step began: a message posted during delivery waits a frame.
    std::deque<Pending> due;
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->notBeforeFrame <= frame && it->notBeforeTime <= now) {
            due.push_back(std::move(*it));
            it = m_queue.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& m : due)
        Deliver(m.receiver, m.method, m.text);
    m_pumping = false;
}

bool JavaBridge::Deliver(const std::string& receiver, const std::string& method, const std::string& text) {
    SceneObject* target = Runtime::Get().Find(receiver);
    if (!target) {
        Log::Warning("java", "no receiver \"" + receiver + "\" for message " + method);
        return false;
    }
    try {
        if (target->SendMessage(method, text)) return true;
        Log::Warning("java", "receiver \"" + receiver + "\" has no message " + method);
    } catch (const std::exception& e) {
        Log::Exception("java", "message " + method + " failed: " + e.what(),
                       Log::TraceOf(&e, receiver + "." + method));
    } catch (...) {
        Log::Exception("java", "message " + method + " failed",
                       Log::TraceOf(nullptr, receiver + "." + method));
    }
    return false;
}

void JavaBridge::Set(std::shared_ptr<JavaBridge> bridge) {
    CurrentBridge() = std::move(bridge);
}
JavaBridge* JavaBridge::Get() {
    return CurrentBridge().get();
}
std::shared_ptr<JavaBridge> JavaBridge::Shared() {
    return CurrentBridge();
}

void JavaBridge::EnsurePump() {
    if (PumpHandle()) return;
    auto* object = SceneObject::Create(kPumpObjectName);
    object->KeepAcrossLoads();
    PumpHandle() = Handle<JavaBridgePump>(object->AddComponent<JavaBridgePump>());
}

void JavaBridgePump::OnUpdate() {
    if (auto* bridge = JavaBridge::Get()) bridge->Pump();
}

} // namespace engine
