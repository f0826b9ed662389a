/*
 * Game-facing calls enter through XkJni, which applies the small rules the game needs, such as
 * hiding ads after a purchase or replacing missing strings, and then go to XkJni_Android, where
 * each becomes one NativeCall to a Java class. Purchase requests go to MvIAP instead. Two pieces
 * of state live on this side: the last banner request and a replaceable source of screen metrics.
 * The metrics are read afresh on each use, so a source should be set before the safe area or the
 * banner height is asked for; until then the defaults apply.
 */
#include "native/XkJni.h"

#include "engine/Time.h"
#include "native/JavaClasses.h"
#include "native/MvIAP.h"
#include "native/NativeCall.h"
#include "native/Platform.h"

namespace {
// A function-local static is built on first use, so a source can be set even during static
// initialization. Returning a reference lets SetScreenMetricsSource assign to the same object that
// Metrics reads.
XkJni::ScreenMetricsSource& MetricsSource() {
    static XkJni::ScreenMetricsSource source;
    return source;
}

XkJni::ScreenMetrics Metrics() {
    XkJni::ScreenMetrics m = MetricsSource() ? MetricsSource()() : XkJni::ScreenMetrics{};
    // Callers divide by this scale. The negated test also catches NaN, which a plain "<= 0" would
    // let through; zero, negative and NaN all become 1.
    if (!(m.canvasScaleY > 0)) m.canvasScaleY = 1;
    return m;
}
} // namespace

void XkJni::SetScreenMetricsSource(ScreenMetricsSource source) {
    MetricsSource() = std::move(source);
}

bool XkJni::IsTestOn(const std::string& key) {
    return XkJni_Android::IsTestOn(key);
}

void XkJni::ShowAD(bool show, bool top, const std::string& token, int tracker) {
    // The purchase check is folded in before the request is stored, so banner.visible holds what
    // was really asked of Java: show = true with ads removed is recorded and sent as false.
    bool visible = show && !Platform::IsNoADs();
    // The fields are filled by position in the order of XkBannerData, which differs from the
    // parameter order here.
    banner = XkBannerData{tracker, top, visible, token};
    XkJni_Android::ShowAD(visible, top, tracker, token);
}

float XkJni::GetAdHeight() {
    // The native height is divided by the vertical scale: 150 at a scale of 1.5 gives 100 canvas
    // units.
    return XkJni_Android::GetAdHeight() / Metrics().canvasScaleY;
}

void XkJni::GotoRateApp() {
    XkJni_Android::GotoRateApp();
}
void XkJni::DoNotificationAuthorization() {
    XkJni_Android::DoNotificationAuthorization();
}
void XkJni::SetNotification(const std::string& body, const std::string& title, int seconds, int nid) {
    XkJni_Android::SetNotificationNew(body, title, seconds, nid);
}
void XkJni::CancelNotification(int nid) {
    XkJni_Android::CancelNotificationNew(nid);
}

void XkJni::CacheStartInterstitial() {
    // Unlike ShowAD, which still makes its native call to hide the banner, this skips the call
    // altogether when ads are removed.
    if (!MvIAP::IsIAPNoAD()) XkJni_Android::CacheStartInterstitial();
}

bool XkJni::IsIAPNoAD() {
    return MvIAP::IsIAPNoAD();
}
bool XkJni::IsIAPSupported() {
    return MvIAP::IsIAPSupported();
}
void XkJni::Startpurchase(const std::string& pid) {
    MvIAP::StartPurchase(pid);
}
void XkJni::ValidateIAPIds(const std::vector<std::string>& ids) {
    MvIAP::ValidateIAPIds(ids);
}

void XkJni::Toast(const std::string& message) {
    if (message.empty()) return;
    XkJni_Android::Toast(message);
}

std::string XkJni::GetAppVersion() {
    // A missing answer becomes an empty string, so callers of this and the similar string getters
    // cannot tell "no answer" from "empty".
    return XkJni_Android::GetAppVersion().value_or("");
}
std::string XkJni::GetAppId() {
    return XkJni_Android::GetAppID().value_or("");
}

std::optional<std::string> XkJni::GetDeviceId() {
    auto id = XkJni_Android::GetDeviceId();
    // The opposite choice to the other string getters: an empty id is turned into nothing, so a
    // returned value is never an empty string.
    if (id && id->empty()) return std::nullopt;
    return id;
}

std::string XkJni::GetCountryCode() {
    return XkJni_Android::GetCountryCode().value_or("");
}
std::string XkJni::GetBundleDisplayName() {
    return XkJni_Android::GetBundleDisplayName().value_or("");
}
int XkJni::GetSafeAreaBottom() {
    return XkJni_Android::GetSafeAreaBottom();
}

bool XkJni::IsIphoneX() {
    ScreenMetrics m = Metrics();
    // The sizes are compared exactly, and a difference in either one is enough. Java is asked for
    // the bottom inset only when both match the screen.
    if (m.safeArea.width != m.screenWidth) return true;
    return m.safeArea.height != m.screenHeight || XkJni_Android::GetSafeAreaBottom() != 0;
}

engine::Rect XkJni::GetSafetyArea(bool) {
    ScreenMetrics m = Metrics();
    // The inset comes in the same units as the metrics, so it is subtracted before the division by
    // the scale.
    float bottom = static_cast<float>(XkJni_Android::GetSafeAreaBottom());
    float s = m.canvasScaleY;
    // Example: a 1920 high screen, a safe area of 1080 x 1820 at y 0, a bottom inset of 60 and a
    // scale of 2 give y = 100 / 2 = 50, width 540 and height 1760 / 2 = 880. The bottom inset
    // shortens the height and leaves y alone.
    return engine::Rect{0, (m.screenHeight - m.safeArea.height - m.safeArea.y) / s, m.safeArea.width / s,
                        (m.safeArea.height - bottom) / s};
}

void XkJni::ShowPrivacyPolicy() {
    XkJni_Android::ShowPrivacyPolicy();
}
double XkJni::GetServerTime() {
    return XkJni_Android::GetServerTime();
}
void XkJni::DoInitSdk() {
    XkJni_Android::DoInitSdk();
}
void XkJni::SetBackgroundModeEnable(bool isEnable) {
    XkJni_Android::SetBackgroundModeEnable(isEnable);
}

// ---- Java calls ----

using JavaClasses::kMorvelKit;
using JavaClasses::kXkJni;
using NC = NativeCall;

bool XkJni_Android::IsTestOn(const std::string& key) {
    return NC::Bool(kXkJni, "isTestOn", {NC::Str(key)});
}
void XkJni_Android::ShowAD(bool visible, bool top, int tracker, const std::string& token) {
    // The tracker comes before the token here, the reverse of XkJni::ShowAD.
    NC::Void(kXkJni, "showAD", {NC::Flag(visible), NC::Flag(top), NC::I32(tracker), NC::Str(token)});
}
float XkJni_Android::GetAdHeight() {
    return NC::Float(kXkJni, "getAdHeight");
}
void XkJni_Android::GotoRateApp() {
    NC::Void(kXkJni, "gotoRateApp");
}
void XkJni_Android::DoNotificationAuthorization() {
    NC::Void(kXkJni, "doNotificationAuthorization");
}
void XkJni_Android::SetNotificationNew(const std::string& body, const std::string& title, int seconds,
                                       int nid) {
    // Body comes before title; both are strings, so the compiler would not notice a swap.
    NC::Void(kXkJni, "setNotificationNew", {NC::Str(body), NC::Str(title), NC::I32(seconds), NC::I32(nid)});
}
void XkJni_Android::CancelNotificationNew(int nid) {
    NC::Void(kXkJni, "cancelNotificationNew", {NC::I32(nid)});
}
void XkJni_Android::CacheStartInterstitial() {
    NC::Void(kXkJni, "cacheStartInterstitial");
}
void XkJni_Android::Toast(const std::string& message) {
    NC::Void(kXkJni, "toast", {NC::Str(message)});
}
std::optional<std::string> XkJni_Android::GetAppVersion() {
    return NC::String(kXkJni, "getAppVersion");
}
std::optional<std::string> XkJni_Android::GetAppID() {
    return NC::String(kXkJni, "getAppID");
}
std::optional<std::string> XkJni_Android::GetDeviceId() {
    return NC::String(kXkJni, "getDeviceId");
}
std::optional<std::string> XkJni_Android::GetCountryCode() {
    return NC::String(kXkJni, "getCountryCode");
}
std::optional<std::string> XkJni_Android::GetBundleDisplayName() {
    return NC::String(kXkJni, "getBundleDisplayName");
}
int XkJni_Android::GetSafeAreaBottom() {
    return NC::Int(kXkJni, "getSafeAreaBottom");
}
void XkJni_Android::ShowPrivacyPolicy() {
    NC::Void(kXkJni, "showPrivacyPolicy");
}
// Without an answer the device clock stands in, so that durations added to it stay meaningful.
double XkJni_Android::GetServerTime() {
    // The empty braces stand for "no arguments"; they are needed to reach the fallback parameter
    // after them.
    return NC::Double(kMorvelKit, "getServerTime", {}, engine::Time::UnixNow());
}
void XkJni_Android::DoInitSdk() {
    NC::Void(kXkJni, "doInitSdk");
}
void XkJni_Android::SetBackgroundModeEnable(bool isEnable) {
    NC::Void(kMorvelKit, "setBackgroundModeEnable", {NC::Flag(isEnable)});
}
