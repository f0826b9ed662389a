#include "ads/ADMgr.h"

#include "engine/Log.h"

namespace {
constexpr int kMaxPauses = 4;
}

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
    if (m_bannerPauses < kMaxPauses) ++m_bannerPauses;
}

void ADMgr::ResumeBanner() {
    if (m_bannerPauses > 0) --m_bannerPauses;
}

bool ADMgr::AskForABBanner(int, bool) {
    return false;
}

void ADMgr::ShowBbanner(int, float, float, float, float) {}

void ADMgr::HideBbanner() {}

void ADMgr::PauseBbanner() {
    if (m_bbannerPauses < kMaxPauses) ++m_bbannerPauses;
}

void ADMgr::ResumeBbanner() {
    if (m_bbannerPauses > 0) --m_bbannerPauses;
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

bool ADMgr::AskForAVideo(int, bool) {
    return false;
}

ADMgr::AdType ADMgr::GetVideoADType(int) {
    return AdType::None;
}

bool ADMgr::ShowVideoAD(int, bool) {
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

void ADMgr::SendQuery() {
    m_videoQueries.clear();
}
