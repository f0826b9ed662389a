#pragma once
// A fresh native world per test: in-memory settings store, a recording bridge in use, every front's
// process state and every event's handlers forgotten.
#include "TestSupport.h"

#include "app/QoAppConfig.h"
#include "engine/JniBridge.h"
#include "engine/RecordingBridge.h"
#include "engine/SettingsStore.h"
#include "native/JavaClasses.h"
#include "native/MvABTest.h"
#include "native/MvAd.h"
#include "native/MvCB.h"
#include "native/MvCloud_V2.h"
#include "native/MvCmp.h"
#include "native/MvFacebook.h"
#include "native/MvFirebase.h"
#include "native/MvGamePlugin.h"
#include "native/MvIAP.h"
#include "native/MvSta.h"
#include "native/NativeCall.h"
#include "native/Platform.h"
#include "native/QoAdjust.h"
#include "native/SDKAdjust.h"
#include "native/TAData.h"
#include "native/VxNimboMessenger.h"
#include "native/XkJni.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace nativetest {

inline void ResetNativeState() {
    VxNimboMessenger::ClearAllEvents();
    MvCloud_V2::ClearEvents();
    MvFacebook::eventLogin.Clear();
    VxNimboMessenger::applicationIsQuitting = false;
    Platform::Reset();
    MvIAP::ResetInstance();
    MvIAP::delegateCheckNoAd = nullptr;
    MvSta::Reset();
    XkJni::IsPausedByApp(false);
    XkJni::banner = XkBannerData{};
    XkJni::SetScreenMetricsSource(nullptr);
    for (auto* e :
         {&MvAd::eventLoad, &MvAd::eventPresent, &MvAd::eventClick, &MvAd::eventDismiss, &MvAd::eventReward})
        e->Clear();
    MvAd::eventConsentDimiss.Clear();
    MvAd::eventSplashAd = nullptr;
    MvCB::eventReadyMore.Clear();
    MvABTest::eventReady = nullptr;
    MvCmp::myEventOnCmpLoadResult = nullptr;
    MvCmp::myEventOnShowCMP = nullptr;
    SDKAdjust::eventAttributionChanged.Clear();
    SDKAdjust::lastAttribution.reset();
    SDKAdjust::ResetForTests();
    QoAdjust::ResetForTests();
    TAData::ResetForTests();
    MvGamePlugin::eventAccountId.Clear();
    NativeCall::ResetFailureLog();
    QoAppConfig::ResetFailureLog();
}

// The class path of the Java stand-ins and the probe in the JNI run of these tests
// (native_jni_tests), else null: both runs link the same test objects, and each program has its
// own JniRun.cpp.
const char* JniClassPath();

// The JNI bridge over the Java stand-ins in the JNI run of these tests, else null. Started once
// per process.
inline std::shared_ptr<engine::JniBridge> JniForTests() {
    const char* classPath = JniClassPath();
    if (!classPath) return nullptr;
    engine::JniBridge::Options options;
    options.classPath = classPath;
    return engine::JniBridge::Start(options);
}

// Forgets every reply of the Java stand-ins still on its way (waiting in Java, in the inbox or
// posted), so none reaches a later test of the same process.
inline void ForgetJavaReplies(engine::JniBridge& jni) {
    jni.CallStatic(engine::JniBridge::kMessengerClass, "forgetPending", {}, engine::JavaType::Void);
    jni.DropMessages();
}

class NativeTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::SettingsStore::UseMemory();
        ResetNativeState();
        bridge = std::make_shared<engine::RecordingBridge>();
        if (JniClassPath()) {
            // Every call of the fronts crosses into the Java stand-ins too; their replies are
            // dropped, the tests deliver their own.
            jni = JniForTests();
            ASSERT_NE(jni, nullptr) << "the JNI bridge did not start";
            ForgetJavaReplies(*jni);
            bridge->CrossWith(jni);
        }
        engine::JavaBridge::Set(bridge);
    }
    void TearDown() override {
        if (jni) {
            EXPECT_TRUE(bridge->CrossingFailures().empty())
                << "calls that do not cross JNI:\n"
                << testing::PrintToString(bridge->CrossingFailures());
            ForgetJavaReplies(*jni);
        }
        engine::JavaBridge::Set(nullptr);
        ResetNativeState();
        RuntimeTest::TearDown();
    }
    engine::SettingsStore& Store() { return engine::SettingsStore::Get(); }

    std::shared_ptr<engine::RecordingBridge> bridge;
    std::shared_ptr<engine::JniBridge> jni; // when the calls cross JNI
};

inline std::string Text(const std::optional<std::string>& s) {
    return s ? "\"" + *s + "\"" : "null";
}
inline std::string Flag(bool b) {
    return b ? "true" : "false";
}
inline std::string Num(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

} // namespace nativetest
