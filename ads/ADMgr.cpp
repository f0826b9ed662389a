#include "ads/ADMgr.h"

#include "engine/Log.h"

bool ADMgr::AskForABanner(int, bool) {
    return false;
}

void ADMgr::ShowBanner(int slot) {
    m_bannerSlot = slot;
}

void ADMgr::HideBanner() {
    m_bannerSlot = -1;
}

void ADMgr::PauseBanner() {
    if (m_bannerPausingCount >= kMaxPausingCount) return;
    ++m_bannerPausingCount;
}

void ADMgr::ResumeBanner() {
    if (m_bannerPausingCount <= 0) return;
    --m_bannerPausingCount;
}

bool ADMgr::AskForABBanner(int slot, bool) {
    auto it = m_bbannerFill.find(slot);
    return it != m_bbannerFill.end() && it->second;
}

void ADMgr::SetBBannerFill(int slot, bool ready) {
    m_bbannerFill[slot] = ready;
}

void ADMgr::ShowBbanner(int nADID, float, float, float, float) {
    m_currentBBannerType = AdType::BBanner;
    m_currentBBannerSlot = nADID;
}

void ADMgr::HideBbanner() {
    m_currentBBannerType = AdType::None;
    m_currentBBannerSlot = 0;
}

void ADMgr::PauseBbanner() {
    if (m_bbannerPausingCount >= kMaxPausingCount) return;
    ++m_bbannerPausingCount;
}

void ADMgr::ResumeBbanner() {
    if (m_bbannerPausingCount <= 0) return;
    --m_bbannerPausingCount;
}

bool ADMgr::ShowInterstitialAD(int slot, float breakSeconds) {
    ++m_interstitialAsks[slot];
    engine::Log::Info("ads", "interstitial asked for slot " + std::to_string(slot) + ": none to show");
    eventInterstitialAsked.Invoke(slot, breakSeconds);
    return false;
}

void ADMgr::QueryForAVideo(int placement) {
    ++m_videoQueries[placement];
}

void ADMgr::SetVideoFill(int placement, bool ready) {
    m_videoFill[placement] = ready;
}

bool ADMgr::AskForAVideo(int placement, bool) {
    auto it = m_videoFill.find(placement);
    return it != m_videoFill.end() && it->second;
}

ADMgr::AdType ADMgr::GetVideoADType(int slot) {
    return AskForAVideo(slot, false) ? AdType::RewardedVideo : AdType::None;
}

bool ADMgr::ShowVideoAD(int placement, bool) {
    // The video itself is shown by the ad network; without one nothing starts.
    (void)placement;
    return false;
}

void ADMgr::AddRewardVideoListener(int placement, OnRewardVideoCallback callback) {
    m_listeners[placement] = std::move(callback);
}

void ADMgr::RemoveRewardVideoListener(int placement) {
    m_listeners.erase(placement);
}

std::string ADMgr::GetUsingADPolicyIndexInTest(int) {
    return "nil";
}

int ADMgr::GetADOpenLevel(int) const {
    return 1;
}

void ADMgr::SendQuery() {
    m_videoQueries.clear();
}
