/*
 * Maps game moments and ad events to tokens and sends the ones that are not empty through
 * SDKAdjust. Launch sends the launch event and subscribes to the ad front, whose events reach the
 * handlers here only from then on. delegateRemoteText must be set before Launch if a remote launch
 * token is to count, because that event is sent once.
 */
#include "native/QoAdjust.h"

#include "engine/Json.h"

#include "framework/PlayerPrefsMgr.h"
#include "native/SDKAdjust.h"

#include <nlohmann/json.hpp>

namespace {
std::string Token(const char* key, const char* defaultValue = "") {
    return QoAdjust::delegateRemoteText ? QoAdjust::delegateRemoteText(key, defaultValue)
                                        : std::string(defaultValue);
}

void Track(const std::string& token) {
    if (!token.empty()) SDKAdjust::AdjustTrackEvent(token);
}

// The subscriber of the ad front's events.
const int kSubscriber = 0;
} // namespace

std::string QoAdjust::GetAdjustTokenLaunch() {
    return Token("adjust_launch", "e6gx1q");
}
std::string QoAdjust::GetAdjustTokenPlayEnter() {
    return Token("adjust_play_enter");
}
std::string QoAdjust::GetAdjustTokenPlayQuit() {
    return Token("adjust_play_quit");
}
std::string QoAdjust::GetAdjustTokenPlayWin() {
    return Token("adjust_play_win");
}
std::string QoAdjust::GetAdjustTokenPlayHWin() {
    return Token("adjust_play_hwin");
}
std::string QoAdjust::GetAdjustTokenPlayFail() {
    return Token("adjust_play_fail");
}
std::string QoAdjust::GetAdjustTokenBuyPointIS() {
    return Token("adjust_is");
}
std::string QoAdjust::GetAdjustTokenBuyPointTJ() {
    return Token("adjust_tj");
}

// A type without a case gives an empty token, which Track drops, so showing such an ad sends
// nothing.
std::string QoAdjust::GetAdjustTokenAdPresent(MvAd::AdType adType) {
    switch (adType) {
    case MvAd::AdType::Banner:
        return Token("adjust_banner_present");
    case MvAd::AdType::Bbanner:
        return Token("adjust_bb_present");
    case MvAd::AdType::Interstitial:
        return Token("adjust_full_present");
    case MvAd::AdType::RewardedVideo:
        return Token("adjust_video_present");
    case MvAd::AdType::Native:
        return Token("adjust_native_present");
    default:
        return {};
    }
}

std::string QoAdjust::GetAdjustTokenAdReward(MvAd::AdType adType) {
    return adType == MvAd::AdType::RewardedVideo ? Token("adjust_video_reward") : std::string();
}

void QoAdjust::Launch() {
    // Guards the subscription as well as the event: a second call does nothing until
    // ResetForTests.
    if (s_launched) return;
    s_launched = true;
    // The nested braces build an object, not an array: a stored version "A" is sent as
    // {"ab_version":"A"}.
    nlohmann::ordered_json launch{{"ab_version", PlayerPrefsMgr::GetString("ab_version")}};
    std::string token = GetAdjustTokenLaunch();
    // The default handed to the getter does not rule out an empty text from the delegate, so the
    // built-in token is put back here.
    if (token.empty()) token = "e6gx1q";
    SDKAdjust::AdjustTrackEventCallback(token, engine::Json::Dump(launch));
    // The address of kSubscriber identifies this subscriber, its value does not matter.
    // ResetForTests must remove with the same address.
    MvAd::eventPresent.Set(&kSubscriber, &QoAdjust::OnAdPresent);
    MvAd::eventReward.Set(&kSubscriber, &QoAdjust::OnAdReward);
}

void QoAdjust::EnterGame() {
    Track(GetAdjustTokenPlayEnter());
}

void QoAdjust::QuitGame() {
    Track(GetAdjustTokenPlayQuit());
}

void QoAdjust::FinishGame(bool win, bool magicUsed) {
    // magicUsed counts only for a win: (false, true) sends the fail token, (true, true) the hwin
    // token and (true, false) the win token.
    Track(!win ? GetAdjustTokenPlayFail() : magicUsed ? GetAdjustTokenPlayHWin() : GetAdjustTokenPlayWin());
}

void QoAdjust::OnBuyPointIS() {
    Track(GetAdjustTokenBuyPointIS());
}

void QoAdjust::OnBuyPointTJ() {
    Track(GetAdjustTokenBuyPointTJ());
}

void QoAdjust::OnAdPresent(MvAd::AdType adType, const MvAd::OptText&, const MvAd::OptText&) {
    Track(GetAdjustTokenAdPresent(adType));
}

void QoAdjust::OnAdReward(MvAd::AdType adType, const MvAd::OptText&, const MvAd::OptText&) {
    Track(GetAdjustTokenAdReward(adType));
}

void QoAdjust::ResetForTests() {
    s_launched = false;
    // Without this, ad events would still be tracked after the reset, before the next Launch.
    MvAd::eventPresent.Remove(&kSubscriber);
    MvAd::eventReward.Remove(&kSubscriber);
}
