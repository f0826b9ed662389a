#pragma once
// A fresh native world per test: in-memory settings store, a recording bridge in use, every front's
// process state and every event's handlers forgotten.
#include "TestSupport.h"

#include "app/QoAppConfig.h"
#include "engine/RecordingBridge.h"
#include "engine/SettingsStore.h"
#include "native/JavaClasses.h"
#include "native/MvABTest.h"
#include "native/MvAd.h"
#include "native/MvCB.h"
#include "native/MvCmp.h"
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

class NativeTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::SettingsStore::UseMemory();
        ResetNativeState();
        bridge = std::make_shared<engine::RecordingBridge>();
        engine::JavaBridge::Set(bridge);
    }
    void TearDown() override {
        engine::JavaBridge::Set(nullptr);
        ResetNativeState();
        RuntimeTest::TearDown();
    }
    engine::SettingsStore& Store() { return engine::SettingsStore::Get(); }

    std::shared_ptr<engine::RecordingBridge> bridge;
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
