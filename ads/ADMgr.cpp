#include "ads/ADMgr.h"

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

void ADMgr::ShowBbanner(int nADID, float, float, float, float) {
    m_currentBBannerType = AdType::BBanner;
    m_currentBBannerSlot = nADID;
}

void ADMgr::HideBbanner() {
    m_currentBBannerType = AdType::None;
    m_currentBBannerSlot = 0;
}

void ADMgr::SendQuery() {}
