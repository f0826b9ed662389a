#include "ads/ADMgr.h"

#include "engine/Log.h"

void ADMgr::PauseBanner() {
    if (m_bannerPausingCount >= kMaxPausingCount) return;
    ++m_bannerPausingCount;
}

void ADMgr::ResumeBanner() {
    if (m_bannerPausingCount <= 0) return;
    --m_bannerPausingCount;
}

void ADMgr::PauseBbanner() {
    if (m_bbannerPausingCount >= kMaxPausingCount) return;
    ++m_bbannerPausingCount;
}

void ADMgr::ResumeBbanner() {
    if (m_bbannerPausingCount <= 0) return;
    --m_bbannerPausingCount;
}

void ADMgr::ShowBbanner(int nADID, float x, float y, float w, float h) {
    m_currentBBannerType = AdType::BBanner;
    m_currentBBannerSlot = nADID;
    engine::Log::Info("ads", "big banner " + std::to_string(nADID) + " at " + std::to_string(x) + "," +
                                 std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h));
}

void ADMgr::HideBbanner() {
    m_currentBBannerType = AdType::None;
    m_currentBBannerSlot = 0;
}

void ADMgr::SendQuery() {}
