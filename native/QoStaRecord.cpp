/*
 * Decides which game moments are reported, to which services and with which token. Level and login
 * milestones share one table lookup that feeds Facebook, Firebase and Adjust. An app open counts
 * as a login only when the SDK's day count differs from the one kept in the settings. Pays go on
 * to MvSta, and the ad events are sent only for players from the Facebook network.
 */
#include "native/QoStaRecord.h"

#include "engine/Json.h"

#include "framework/PlayerPrefsMgr.h"
#include "native/MvAd.h"
#include "native/MvFacebook.h"
#include "native/MvFirebase.h"
#include "native/SDKAdjust.h"
#include "native/XkJni.h"

#include <nlohmann/json.hpp>

#include <array>

namespace {
constexpr std::array<int, 6> kLevelMilestones{3, 5, 10, 20, 30, 50};
// Paired with the milestones by position: level 10 is the third milestone and uses the third
// token. Change both lists together; a list that is too short ends in null tokens.
constexpr std::array<const char*, 6> kLevelTokens{"w6sb2n", "r5ej0p", "s1yd5f", "b5tq0m", "h7wm2t", "k2vn5e"};
constexpr std::array<int, 10> kLoginDayMilestones{2, 3, 4, 5, 6, 7, 8, 9, 10, 14};
constexpr std::array<const char*, 10> kLoginDayTokens{"t8ho1g", "g4cz6k", "y1lc7h", "z3fm6c", "u4jw8b",
                                                      "x2pf9r", "d8nv3w", "l9fa4y", "m0rb8v", "c3uk7z"};
constexpr const char* kInterstitialToken = "q7mt3a";
constexpr const char* kBannerToken = "j9ru4d";
constexpr const char* kRewardedToken = "n3ke8s";

template <size_t N>
void Milestone(int value, const std::array<int, N>& milestones, const std::array<const char*, N>& tokens,
               const char* prefix) {
    for (size_t i = 0; i < N; ++i) {
        // Matches the exact value: level 10 sends "level10" and its token, level 11 sends nothing,
        // and a milestone that was jumped over is not made up for later.
        if (milestones[i] != value) continue;
        const std::string eventId = prefix + std::to_string(value);
        MvFacebook::LogEvent(eventId, "");
        MvFirebase::AnalyticsLogEvent(eventId, "");
        SDKAdjust::AdjustTrackEvent(tokens[i]);
        return;
    }
}
} // namespace

int QoStaRecord::FirstPayMaxLevel() {
    return PlayerPrefsMgr::GetInt(kFirstPayLevelKey, 1);
}

void QoStaRecord::FirstPayMaxLevel(int level) {
    // 1 stands for "not set yet", so the first level above 1 sticks: once 12 is stored, 20 is
    // ignored.
    if (level <= 1 || FirstPayMaxLevel() != 1) return;
    PlayerPrefsMgr::SetInt(kFirstPayLevelKey, level);
    PlayerPrefsMgr::Save();
}

int QoStaRecord::LastOpenDays() {
    return PlayerPrefsMgr::GetInt(kLastOpenDaysKey, 0);
}

void QoStaRecord::LastOpenDays(int days) {
    if (days == LastOpenDays()) return;
    PlayerPrefsMgr::SetInt(kLastOpenDaysKey, days);
    PlayerPrefsMgr::Save();
}

void QoStaRecord::OnPay(float value, int payId, MvSta::IapType payType, int pageId, int levelId) {
    // Holds back real-money pays only; coin pays go on whatever the country.
    if (payType == MvSta::IapType::Dollars && !MvSta::ShouldTrackIap()) return;
    std::string extra;
    // Page 0 leaves extra empty, while page 7 gives {"page_id":7}.
    if (pageId != 0) extra = engine::Json::Dump(nlohmann::ordered_json{{"page_id", pageId}});
    MvSta::OnPay(value, payId, levelId, static_cast<int>(payType), extra);
}

void QoStaRecord::OnEventLevelPassed(int level) {
    Milestone(level, kLevelMilestones, kLevelTokens, "level");
}

void QoStaRecord::OnEventAppOpen() {
    const int days = MvSta::GetAppOpenDays();
    // Tests for a difference, not for growth, so a lower count also goes through as a new login.
    if (days == LastOpenDays()) return;
    OnEventLogin(days, 0);
    // Stored after the events are sent: if the process dies in between, the milestone is sent
    // again rather than lost.
    LastOpenDays(days);
}

void QoStaRecord::OnEventLogin(int openDays, int) {
    Milestone(openDays, kLoginDayMilestones, kLoginDayTokens, "day");
}

void QoStaRecord::OnEventAdPresent(MvSta::AdType adType) {
    const char* token = adType == MvSta::AdType::Interstitial ? kInterstitialToken
                        : adType == MvSta::AdType::Banner     ? kBannerToken
                                                              : nullptr;
    // Types other than interstitial and banner have no token, and the null test keeps them from
    // reaching AdjustTrackEvent.
    if (token && SDKAdjust::IsFacebookNetwork()) SDKAdjust::AdjustTrackEvent(token);
}

void QoStaRecord::OnEventAdRewarded(MvSta::AdType adType) {
    // Rewarded videos are tracked here, when the reward is given, since OnEventAdPresent has no
    // token for them.
    if (adType == MvSta::AdType::Rewardedvideo && SDKAdjust::IsFacebookNetwork())
        SDKAdjust::AdjustTrackEvent(kRewardedToken);
}

void QoStaRecord::ShowAD(bool show, bool top, const std::string& token, QoStaBannerTracker tracker) {
    XkJni::ShowAD(show, top, token, static_cast<int>(tracker));
}

void QoStaRecord::ShowNativeAd(const std::string& theme, const std::string& token) {
    MvAd::ShowNativeAd(theme, token);
}
