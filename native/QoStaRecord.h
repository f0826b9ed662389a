#pragma once
// The game's own statistics recorder: pays, level and login-day milestones (social, Firebase and
// attribution events), the attribution tokens of shown and rewarded ads for installs of the
// Facebook networks, and the bottom banner forwarded to the device bridge.
#include "native/MvSta.h"

#include <string>

// The banner tracker argument of the banner calls.
enum class QoStaBannerTracker : int { Banner = 0, HBanner = 1, SpreadBanner = 2 };

class QoStaRecord {
public:
    static constexpr const char* kFirstPayLevelKey = "QoStaRecord_1stPayLevel";
    static constexpr const char* kLastOpenDaysKey = "QoStaRecord_lastOpenDays";

    static int FirstPayMaxLevel();
    // Stored only when above 1 and nothing was stored before.
    static void FirstPayMaxLevel(int level);
    static int LastOpenDays();
    static void LastOpenDays(int days);

    static void OnPay(float value, int payId, MvSta::IapType payType, int pageId, int levelId);
    static void OnEventLevelPassed(int level);
    static void OnEventLevelEnd() {}
    static void OnEventAppOpen();
    static void OnEventLogin(int openDays, int consecutiveOpenDays);
    static void OnEventAdPresent(MvSta::AdType adType);
    static void OnEventAdRewarded(MvSta::AdType adType);
    static void OnEventAdClick(MvSta::AdType) {}
    static void ShowAD(bool show, bool top, const std::string& token, QoStaBannerTracker tracker);
    static void ShowNativeAd(const std::string& theme, const std::string& token);
};
