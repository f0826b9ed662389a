#pragma once
// The ad manager, as far as the interface shell and the start-up call it: the counted pauses of
// the small and the big banner, showing and hiding the big banner of a dialog, the flag that a
// full-screen ad covers the screen, and the hand-over of the rewarded-video ask statistics.
// The ad decisions and the show paths are not here yet.
#include "framework/Singleton.h"

class ADMgr : public Kestrel::TSingleton<ADMgr> {
public:
    enum class AdType : int { Unavailable = -1, None = 0, BBanner = 1, Native = 2 };
    static constexpr int kMaxPausingCount = 4;

    // Nested pauses of the in-game banner; the count stops at 4, a resume at 0 does nothing.
    void PauseBanner();
    void ResumeBanner();
    // Nested pauses of the big banner, counted the same way.
    void PauseBbanner();
    void ResumeBbanner();
    // The big banner of a slot in a screen rectangle (pixels, y up from the bottom).
    void ShowBbanner(int nADID, float x, float y, float w, float h);
    void HideBbanner();
    // Sends and clears the rewarded-video ask statistics.
    void SendQuery();

    int bannerPausingCount() const { return m_bannerPausingCount; }
    int bbannerPausingCount() const { return m_bbannerPausingCount; }
    AdType currentBBannerType() const { return m_currentBBannerType; }
    int currentBBannerSlot() const { return m_currentBBannerSlot; }

    // A full-screen ad covers the screen.
    bool m_adIsPresenting = false;

private:
    int m_bannerPausingCount = 0;
    int m_bbannerPausingCount = 0;
    AdType m_currentBBannerType = AdType::None;
    int m_currentBBannerSlot = 0;
};
