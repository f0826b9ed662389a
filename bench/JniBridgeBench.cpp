// The cost of the Java bridge: one static call through the in-process stand-in and the same call
// across JNI into the Java stand-ins (primitive, string-result and string-argument calls), and
// 1,000 messages sent from a Java thread until the receiver has heard them all.
#include "engine/JniBridge.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "native/DesktopSdk.h"
#include "native/JavaClasses.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace engine;

namespace {

#ifdef SOLITAIRE_JAVA_CLASSES
constexpr const char* kClassPath = SOLITAIRE_JAVA_CLASSES;
#else
constexpr const char* kClassPath = "";
#endif

std::shared_ptr<JniBridge> Jni(benchmark::State& state) {
    JniBridge::Options options;
    options.classPath = kClassPath;
    auto jni = JniBridge::Start(options);
    if (!jni) state.SkipWithError("no JNI bridge");
    return jni;
}

const JavaArgs kEventArgs = {JavaValue::Int32(9), JavaValue::Int32(3), JavaValue::String(R"({"level":12})")};

void BM_DesktopGetAppId(benchmark::State& state) {
    desktop::DesktopSdk sdk("");
    for (auto _ : state)
        benchmark::DoNotOptimize(sdk.CallStatic(JavaClasses::kXkJni, "getAppID", {}, JavaType::String));
}
BENCHMARK(BM_DesktopGetAppId);

void BM_JniGetAppId(benchmark::State& state) {
    auto jni = Jni(state);
    if (!jni) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(jni->CallStatic(JavaClasses::kXkJni, "getAppID", {}, JavaType::String));
}
BENCHMARK(BM_JniGetAppId);

void BM_DesktopOnEvent(benchmark::State& state) {
    desktop::DesktopSdk sdk("");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            sdk.CallStatic(JavaClasses::kMorvelSta, "onEvent", kEventArgs, JavaType::Void));
}
BENCHMARK(BM_DesktopOnEvent);

void BM_JniOnEvent(benchmark::State& state) {
    auto jni = Jni(state);
    if (!jni) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            jni->CallStatic(JavaClasses::kMorvelSta, "onEvent", kEventArgs, JavaType::Void));
}
BENCHMARK(BM_JniOnEvent);

void BM_DesktopCacheCount(benchmark::State& state) {
    desktop::DesktopSdk sdk("");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            sdk.CallStatic(JavaClasses::kXkJni, "cacheCount", {JavaValue::Int64(16)}, JavaType::Int32));
}
BENCHMARK(BM_DesktopCacheCount);

void BM_JniCacheCount(benchmark::State& state) {
    auto jni = Jni(state);
    if (!jni) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            jni->CallStatic(JavaClasses::kXkJni, "cacheCount", {JavaValue::Int64(16)}, JavaType::Int32));
}
BENCHMARK(BM_JniCacheCount);

// Hears the benchmark's messages.
class Counter : public Component {
public:
    Counter() {
        DefineMessage("tick", [this](const std::string&) { ++heard; });
    }
    int heard = 0;
};

// 1,000 messages from a Java thread: sent into the inbox, taken in on the game thread and
// delivered to the receiver on the next frame.
void BM_JniThousandMessages(benchmark::State& state) {
    auto jni = Jni(state);
    if (!jni) return;
    Runtime::Reset(std::make_unique<ManualTimeSource>(0.0));
    JavaBridge::Set(jni);
    auto* counter = SceneObject::Create("NimboMessenger")->AddComponent<Counter>();
    Runtime::Get().Step();
    const JavaArgs args = {JavaValue::String("NimboMessenger"), JavaValue::Int32(1000)};
    for (auto _ : state) {
        counter->heard = 0;
        jni->CallStatic("solitaire.jni.Probe", "sendMany", args, JavaType::Void);
        Runtime::Get().Step(); // taken in
        Runtime::Get().Step(); // delivered
        if (counter->heard != 1000) state.SkipWithError("not every message arrived");
    }
    JavaBridge::Set(nullptr);
    Runtime::Reset();
}
BENCHMARK(BM_JniThousandMessages)->Unit(benchmark::kMicrosecond);

// The same 1,000 messages posted on the game thread by the in-process stand-in's way.
void BM_DesktopThousandMessages(benchmark::State& state) {
    Runtime::Reset(std::make_unique<ManualTimeSource>(0.0));
    auto sdk = std::make_shared<desktop::DesktopSdk>("");
    JavaBridge::Set(sdk);
    auto* counter = SceneObject::Create("NimboMessenger")->AddComponent<Counter>();
    Runtime::Get().Step();
    for (auto _ : state) {
        counter->heard = 0;
        for (int i = 0; i < 1000; ++i)
            sdk->PostMessage("NimboMessenger", "tick", std::to_string(i));
        Runtime::Get().Step();
        if (counter->heard != 1000) state.SkipWithError("not every message arrived");
    }
    JavaBridge::Set(nullptr);
    Runtime::Reset();
}
BENCHMARK(BM_DesktopThousandMessages)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
