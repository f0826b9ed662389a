/*
 * Relays ad requests to Java and turns the texts that come back into typed events. An outgoing
 * call goes from MvAd to its counterpart in MvAd_Android, which wraps the arguments and names the
 * Java method on kXkJni. An incoming ad message goes through RaiseAdEvent, which parses it and
 * invokes the event it was handed. The consent answer lives in the settings store under
 * kConsentKey; ShowConsent subscribes for the reply and OnConsentDismissMessage records it.
 */
#include "native/MvAd.h"

#include "engine/SettingsStore.h"
#include "native/JavaClasses.h"
#include "native/NativeCall.h"
#include "native/NativeJson.h"
#include "native/VxNimboMessenger.h"
#include "native/XkJni.h"

namespace {
// The subscriber identity of the consent-reply handler on the receiver.
const char kConsentSubscriber = 0;

// The fallback is kConsentNotAnswered (-1), so a missing key reads as "no answer yet" and can't be
// confused with a stored refusal, which is 0.
int StoredConsent() {
    return engine::SettingsStore::Get().GetInt(MvAd::kConsentKey, MvAd::kConsentNotAnswered);
}

// Saves straight after the change, so a consent answer does not wait for some other setting to
// trigger the save.
void StoreConsent(int value) {
    auto& store = engine::SettingsStore::Get();
    store.SetInt(MvAd::kConsentKey, value);
    store.Save();
}
} // namespace

// Names single flags only. A combined value such as 3 (Banner and Hbanner) matches no case and
// falls through to "?", so the result is never null and can be appended to a log text.
const char* MvAd::TypeName(AdType adType) {
    switch (adType) {
    case AdType::Unknown:
        return "Unknown";
    case AdType::Banner:
        return "Banner";
    case AdType::Hbanner:
        return "Hbanner";
    case AdType::Bbanner:
        return "Bbanner";
    case AdType::Interstitial:
        return "Interstitial";
    case AdType::RewardedVideo:
        return "RewardedVideo";
    case AdType::Native:
        return "Native";
    case AdType::Splash:
        return "Splash";
    }
    return "?";
}

// ---- native operations ----

void MvAd::Launch() {
    MvAd_Android::LauncheEcpm();
}
void MvAd::EnablePlacement(const std::string& placement, bool enable) {
    MvAd_Android::EnableEcpmPlacement(placement, enable);
}
void MvAd::EnablePlacementSubs(const std::string& placement) {
    MvAd_Android::EnablePlacementSubs(placement);
}

// Grades are an unsigned 32-bit mask, widened without sign.
bool MvAd::HasAdWithGrades(uint32_t grades, const std::string& placement) {
    // The cast keeps the top bit as a plain value: grades 0xFFFFFFFF goes out as 4294967295.
    // Passing through a signed 32-bit type first would turn it into -1.
    return MvAd_Android::HasAdWithGrades(static_cast<int64_t>(grades), placement);
}
int MvAd::AdCacheCount(AdType adType) {
    // The flag's numeric value is what crosses to Java, so AdType::Bbanner is sent as 4.
    // Renumbering the enum would change the request.
    return MvAd_Android::CacheCount(static_cast<int64_t>(adType));
}
int MvAd::AdCacheCountWithGrades(AdType adType, uint32_t grades) {
    return MvAd_Android::CacheCountWithGrades(static_cast<int64_t>(adType), static_cast<int64_t>(grades));
}
bool MvAd::HasAdWithPlatforms(const std::string& placement, int64_t platforms) {
    return MvAd_Android::HasAdWithPlatforms(placement, platforms);
}
void MvAd::ShowAdWithPlatforms(const std::string& token, const std::string& placement, int64_t platforms) {
    // Raised before the Java call, so it is already in place when the ad opens. The video and
    // interstitial methods below keep the same order; the big banner and the native ad do not set
    // it.
    XkJni::IsPausedByApp(true);
    MvAd_Android::ShowAdWithPlatforms(token, placement, platforms);
}
bool MvAd::HasRewardedVideoWithGrades(uint32_t grades) {
    return MvAd_Android::HasRewardedVideoWithGrades(static_cast<int64_t>(grades));
}
void MvAd::ShowVideoOnly(const std::string& token) {
    XkJni::IsPausedByApp(true);
    MvAd_Android::ShowVideoOnly(token);
}
void MvAd::ShowADMobInterstitialOnly(const std::string& token, const std::string& placement) {
    XkJni::IsPausedByApp(true);
    MvAd_Android::ShowADMobInterstitialOnly(token, placement);
}
void MvAd::ShowBbanner(const std::string& token, float x, float y, float w, float h,
                       const std::string& placement, bool opengl) {
    // The argument order changes here: placement comes last but one in this method and second in
    // the Java wrapper. Token and placement are both strings, so the compiler would not notice a
    // swap.
    MvAd_Android::ShowBbanner(token, placement, x, y, w, h, opengl);
}
void MvAd::HideBbanner(const std::string& placement, bool clean) {
    MvAd_Android::HideBbanner(placement, clean);
}
void MvAd::ResumeBbanner(const std::string& placement, const std::string& token) {
    // Placement comes first here and token second, the reverse of ShowBbanner.
    MvAd_Android::ResumeBbanner(placement, token);
}
bool MvAd::HasNativeAd() {
    return MvAd_Android::HasNativeAd();
}
void MvAd::SetNativeAdRect(float x, float y, float w, float h) {
    MvAd_Android::SetNativeAdRect(x, y, w, h);
}
void MvAd::ShowNativeAd(const std::string& theme, const std::string& token) {
    MvAd_Android::ShowNativeAd(theme, token);
}
void MvAd::HideNativeAd(bool cleanup) {
    MvAd_Android::HideNativeAd(cleanup);
}
bool MvAd::IsAdPresent() {
    return MvAd_Android::IsAdPresent();
}

// ---- consent ----

bool MvAd::HasConsent() {
    // Only a stored 1 counts. Refused (0), not asked (2) and absent (-1) all give false, so false
    // alone does not mean that the player refused.
    return StoredConsent() == kConsentGiven;
}
// The never-asked mark 2 counts as an answer here, which is how OnAppUpdate keeps NeedConsent
// false without making HasConsent true.
bool MvAd::HasAnswer() {
    return StoredConsent() != kConsentNotAnswered;
}

bool MvAd::NeedConsent() {
    if (HasAnswer()) return false;
    return MvAd_Android::NeedConsent();
}

void MvAd::ShowConsent() {
    // Subscribes before the screen opens, so the reply cannot arrive while nobody listens. The
    // address of kConsentSubscriber is the key under which the handler is later removed; its value
    // is not used.
    VxNimboMessenger::eventConsentDismiss.Set(&kConsentSubscriber,
                                              [](const std::string& text) { OnConsentDismissMessage(text); });
    MvAd_Android::ShowConsent();
}

void MvAd::OnAppUpdate() {
    // The check protects an existing answer: without it, a stored 1 or 0 would be overwritten with
    // 2 at an update.
    if (StoredConsent() == kConsentNotAnswered) StoreConsent(kConsentNotAsked);
}

void MvAd::OnConsentDismissMessage(const std::string& message) {
    // Uses the same address as ShowConsent, which ends the subscription after one reply; the next
    // ShowConsent sets it again.
    VxNimboMessenger::eventConsentDismiss.Remove(&kConsentSubscriber);
    // Only the exact text "1" is consent. Any other reply, an empty one included, is stored as
    // refused.
    bool consent = message == "1";
    // Stored before the event is raised, so a handler that calls HasConsent or HasAnswer already
    // sees the new answer.
    StoreConsent(consent ? kConsentGiven : kConsentRefused);
    if (!eventConsentDimiss.Empty()) eventConsentDimiss.Invoke(consent);
}

// ---- message steps ----

MvAd::ParsedAdMessage MvAd::ParseAdMessage(const std::string& message) {
    ParsedAdMessage out;
    // Texts of 0 to 2 characters, such as "{}", cannot carry a token or platform. They count as
    // valid with both fields absent, not as malformed.
    if (message.size() < 3) return out;
    auto parsed = NativeJson::Parse(message);
    if (!parsed) {
        out.valid = false;
        return out;
    }
    out.token = NativeJson::GetString(*parsed, "token");
    out.platform = NativeJson::GetString(*parsed, "platform");
    // Tests whether the optionals are present, not what they hold: a token that is present but
    // empty still sets found.
    out.found = out.token || out.platform;
    return out;
}

// Shared path of the five ad messages. The result reports only whether the text was acceptable, so
// true does not prove that a handler ran.
bool MvAd::RaiseAdEvent(AdEvent& event, const char* messageName, AdType adType, const std::string& message) {
    // With no handlers the text is not parsed at all, so a malformed message is neither logged nor
    // reported in that case.
    if (event.Empty()) return true;
    ParsedAdMessage parsed = ParseAdMessage(message);
    if (!parsed.valid) {
        NativeJson::LogMalformed(std::string("ad ") + messageName + " (" + TypeName(adType) + ")", message,
                                 "not JSON");
        return false;
    }
    // The event is raised even when neither field was found, so handlers must check both optionals
    // before reading them. A "{}" for a Banner arrives as (Banner, nullopt, nullopt).
    event.Invoke(adType, parsed.token, parsed.platform);
    return true;
}

// The literal passed here and in the four methods below only labels the log line; the event
// argument decides who is notified.
bool MvAd::OnAdLoadMessage(AdType adType, const std::string& message) {
    return RaiseAdEvent(eventLoad, "load", adType, message);
}
bool MvAd::OnAdPresentMessage(AdType adType, const std::string& message) {
    return RaiseAdEvent(eventPresent, "present", adType, message);
}
bool MvAd::OnAdClickMessage(AdType adType, const std::string& message) {
    return RaiseAdEvent(eventClick, "click", adType, message);
}
bool MvAd::OnAdDismissMessage(AdType adType, const std::string& message) {
    return RaiseAdEvent(eventDismiss, "dismiss", adType, message);
}
bool MvAd::OnAdRewardMessage(AdType adType, const std::string& message) {
    return RaiseAdEvent(eventReward, "reward", adType, message);
}

void MvAd::OnAdFinishedMessage(AdType adType) {
    // Other ad types are ignored. The callback is tested first because calling an empty
    // std::function throws std::bad_function_call.
    if (adType == AdType::Splash && eventSplashAd) eventSplashAd();
}

// ---- Java calls ----

using JavaClasses::kXkJni;
using NC = NativeCall;

void MvAd_Android::LauncheEcpm() {
    // The method name is matched as text on the Java side, so its spelling, including
    // "launcheEcpm", has to stay as it is even if the C++ method is renamed.
    NC::Void(kXkJni, "launcheEcpm");
}
void MvAd_Android::EnableEcpmPlacement(const std::string& placement, bool enable) {
    NC::Void(kXkJni, "enableEcpmPlacement", {NC::Str(placement), NC::Flag(enable)});
}
void MvAd_Android::EnablePlacementSubs(const std::string& placement) {
    NC::Void(kXkJni, "enablePlacementSubs", {NC::Str(placement)});
}
bool MvAd_Android::HasAdWithGrades(int64_t grades, const std::string& placement) {
    // Arguments are listed in the order the Java method takes them, and the wrapper fixes the type
    // of each: I64 for masks and type flags, F32 for coordinates, Flag for booleans. Change one
    // only together with the Java method.
    return NC::Bool(kXkJni, "hasAdWithGrades", {NC::I64(grades), NC::Str(placement)});
}
int MvAd_Android::CacheCount(int64_t adType) {
    return NC::Int(kXkJni, "cacheCount", {NC::I64(adType)});
}
int MvAd_Android::CacheCountWithGrades(int64_t adType, int64_t grades) {
    return NC::Int(kXkJni, "cacheCountWithGrades", {NC::I64(adType), NC::I64(grades)});
}
bool MvAd_Android::HasAdWithPlatforms(const std::string& placement, int64_t platforms) {
    return NC::Bool(kXkJni, "hasAdWithPlatforms", {NC::Str(placement), NC::I64(platforms)});
}
void MvAd_Android::ShowAdWithPlatforms(const std::string& token, const std::string& placement,
                                       int64_t platforms) {
    NC::Void(kXkJni, "showAdWithPlatforms", {NC::Str(token), NC::Str(placement), NC::I64(platforms)});
}
bool MvAd_Android::HasRewardedVideoWithGrades(int64_t grades) {
    return NC::Bool(kXkJni, "hasRewardedVideoWithGrades", {NC::I64(grades)});
}
void MvAd_Android::ShowVideoOnly(const std::string& token) {
    NC::Void(kXkJni, "showVideoOnly", {NC::Str(token)});
}
void MvAd_Android::ShowADMobInterstitialOnly(const std::string& token, const std::string& placement) {
    NC::Void(kXkJni, "showADMobInterstitialOnly", {NC::Str(token), NC::Str(placement)});
}
void MvAd_Android::ShowBbanner(const std::string& token, const std::string& placement, float x, float y,
                               float w, float h, bool opengl) {
    // Sends the two strings first, then the rectangle as x, y, width, height, and the opengl flag
    // last.
    NC::Void(kXkJni, "showBbanner",
             {NC::Str(token), NC::Str(placement), NC::F32(x), NC::F32(y), NC::F32(w), NC::F32(h),
              NC::Flag(opengl)});
}
void MvAd_Android::HideBbanner(const std::string& placement, bool clean) {
    NC::Void(kXkJni, "hideBbanner", {NC::Str(placement), NC::Flag(clean)});
}
void MvAd_Android::ResumeBbanner(const std::string& placement, const std::string& token) {
    NC::Void(kXkJni, "resumeBbanner", {NC::Str(placement), NC::Str(token)});
}
bool MvAd_Android::HasNativeAd() {
    return NC::Bool(kXkJni, "hasNativeAd");
}
void MvAd_Android::SetNativeAdRect(float x, float y, float w, float h) {
    NC::Void(kXkJni, "setNativeAdRect", {NC::F32(x), NC::F32(y), NC::F32(w), NC::F32(h)});
}
void MvAd_Android::ShowNativeAd(const std::string& theme, const std::string& token) {
    NC::Void(kXkJni, "showNativeAd", {NC::Str(theme), NC::Str(token)});
}
void MvAd_Android::HideNativeAd(bool cleanup) {
    NC::Void(kXkJni, "hideNativeAd", {NC::Flag(cleanup)});
}
bool MvAd_Android::IsAdPresent() {
    return NC::Bool(kXkJni, "isAdPresent");
}
bool MvAd_Android::NeedConsent() {
    return NC::Bool(kXkJni, "needConsent");
}
void MvAd_Android::ShowConsent() {
    NC::Void(kXkJni, "showConsent");
}
