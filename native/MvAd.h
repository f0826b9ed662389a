#pragma once
// The front of the native ad mediation: what is cached, full-screen ads, rewarded videos, the big
// banner and the native ad, placements, the ad-consent answer, and the five typed ad events that
// the receiver's ad messages become.
#include "engine/Event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class MvAd {
public:
    // Type flags, passed to the SDK as 64-bit integers.
    enum class AdType : int64_t {
        Unknown = 0,
        Banner = 1,
        Hbanner = 2,
        Bbanner = 4,
        Interstitial = 8,
        RewardedVideo = 16,
        Native = 32,
        Splash = 64
    };

    using OptText = std::optional<std::string>;
    using AdCallback = std::function<void(AdType adType, const OptText& token, const OptText& platform)>;
    using AdConsentDimissCallback = std::function<void(bool consent)>;
    using AdFinishedCallback = std::function<void()>;
    using AdEvent = engine::Event<AdType, const OptText&, const OptText&>;

    static inline AdEvent eventLoad;
    static inline AdEvent eventPresent;
    static inline AdEvent eventClick;
    static inline AdEvent eventDismiss;
    static inline AdEvent eventReward;
    static inline engine::Event<bool> eventConsentDimiss;
    // Nothing in the game sets it.
    static inline AdFinishedCallback eventSplashAd;

    // The consent answer in the settings store (written there directly, not part of the backup):
    // absent (-1) not answered, 1 consent given, 0 refused, 2 an installation from before the
    // consent screen that was never asked.
    static constexpr const char* kConsentKey = "ad_gdpr";
    static constexpr int kConsentNotAnswered = -1;
    static constexpr int kConsentRefused = 0;
    static constexpr int kConsentGiven = 1;
    static constexpr int kConsentNotAsked = 2;

    // ---- native operations ----
    static void Launch();
    static void EnablePlacement(const std::string& placement, bool enable);
    static void EnablePlacementSubs(const std::string& placement);
    static bool HasAdWithGrades(uint32_t grades, const std::string& placement);
    static int AdCacheCount(AdType adType);
    static int AdCacheCountWithGrades(AdType adType, uint32_t grades);
    static bool HasAdWithPlatforms(const std::string& placement, int64_t platforms);
    static void ShowAdWithPlatforms(const std::string& token, const std::string& placement,
                                    int64_t platforms);
    static bool HasRewardedVideoWithGrades(uint32_t grades);
    static void ShowVideoOnly(const std::string& token);
    static void ShowADMobInterstitialOnly(const std::string& token, const std::string& placement);
    static void ShowBbanner(const std::string& token, float x, float y, float w, float h,
                            const std::string& placement, bool opengl);
    static void HideBbanner(const std::string& placement, bool clean);
    static void ResumeBbanner(const std::string& placement, const std::string& token);
    static bool HasNativeAd();
    static void SetNativeAdRect(float x, float y, float w, float h);
    static void ShowNativeAd(const std::string& theme, const std::string& token);
    static void HideNativeAd(bool cleanup);
    static bool IsAdPresent();

    // ---- consent ----
    // False once an answer is stored (without asking the SDK); otherwise the SDK's answer.
    static bool NeedConsent();
    // Listens (once) for the consent reply and opens the SDK's consent screen.
    static void ShowConsent();
    // A returning player's installation that has no answer is marked as never asked, so the
    // consent screen is not put in front of it; no consent is recorded for it.
    static void OnAppUpdate();
    // Consent was given.
    static bool HasConsent();
    // An answer (or the never-asked mark) is stored.
    static bool HasAnswer();

    // ---- message steps, called by the receiver ----
    struct ParsedAdMessage {
        OptText token;
        OptText platform;
        bool found = false; // token or platform present
        bool valid = true;  // false: a text of 3 or more characters that is not JSON
    };
    static ParsedAdMessage ParseAdMessage(const std::string& message);
    // Each raises its event with (adType, token, platform) when it has handlers; false when the
    // message was malformed and dropped.
    static bool OnAdLoadMessage(AdType adType, const std::string& message);
    static bool OnAdPresentMessage(AdType adType, const std::string& message);
    static bool OnAdClickMessage(AdType adType, const std::string& message);
    static bool OnAdDismissMessage(AdType adType, const std::string& message);
    static bool OnAdRewardMessage(AdType adType, const std::string& message);
    static void OnConsentDismissMessage(const std::string& message);
    static void OnAdFinishedMessage(AdType adType);

    static const char* TypeName(AdType adType);

private:
    static bool RaiseAdEvent(AdEvent& event, const char* messageName, AdType adType,
                             const std::string& message);
};

// The Java calls of the ad front.
class MvAd_Android {
public:
    static void LauncheEcpm();
    static void EnableEcpmPlacement(const std::string& placement, bool enable);
    static void EnablePlacementSubs(const std::string& placement);
    static bool HasAdWithGrades(int64_t grades, const std::string& placement);
    static int CacheCount(int64_t adType);
    static int CacheCountWithGrades(int64_t adType, int64_t grades);
    static bool HasAdWithPlatforms(const std::string& placement, int64_t platforms);
    static void ShowAdWithPlatforms(const std::string& token, const std::string& placement,
                                    int64_t platforms);
    static bool HasRewardedVideoWithGrades(int64_t grades);
    static void ShowVideoOnly(const std::string& token);
    static void ShowADMobInterstitialOnly(const std::string& token, const std::string& placement);
    static void ShowBbanner(const std::string& token, const std::string& placement, float x, float y, float w,
                            float h, bool opengl);
    static void HideBbanner(const std::string& placement, bool clean);
    static void ResumeBbanner(const std::string& placement, const std::string& token);
    static bool HasNativeAd();
    static void SetNativeAdRect(float x, float y, float w, float h);
    static void ShowNativeAd(const std::string& theme, const std::string& token);
    static void HideNativeAd(bool cleanup);
    static bool IsAdPresent();
    static bool NeedConsent();
    static void ShowConsent();
};
