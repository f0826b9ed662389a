#pragma once
// The ad manager as far as the interface shell, the start-up, the card table and the end-of-game
// screens call it: the counted pauses of the small and the big banner, showing and hiding the big
// banner of a dialog, the flag that a full-screen ad covers the screen, the interstitial and
// rewarded-video asks, and the hand-over of the rewarded-video ask statistics. No ad network is
// wired yet: every ask answers that no ad can show. The asks are counted per slot and announced,
// so the screens' decisions can be followed.
#include "engine/Event.h"
#include "framework/Singleton.h"

#include <functional>
#include <map>
#include <string>

class ADMgr : public Kestrel::TSingleton<ADMgr> {
public:
    enum class AdType : int {
        CoolDownTime = -1,
        None = 0,
        Banner = 1,
        Interstitial = 2,
        RewardedVideo = 3,
        BBanner = 4,
        Native = 5,
        CrossPromotion = 6,
    };
    static constexpr int kMaxPausingCount = 4;
    // (watched, what was shown)
    using OnRewardVideoCallback = std::function<void(bool result, AdType kind)>;

    // A full-screen ad covers the screen.
    bool m_adIsPresenting = false;

    // ---- Banners
    bool AskForABanner(int slot, bool recordNoFill = true);
    void ShowBanner(int slot);
    void HideBanner();
    // Nested pauses of the in-game banner; the count stops at 4, a resume at 0 does nothing.
    void PauseBanner();
    void ResumeBanner();
    bool AskForABBanner(int slot, bool recordNoFill);
    // The big banner of a slot in a screen rectangle (pixels, y up from the bottom).
    void ShowBbanner(int nADID, float x, float y, float w, float h);
    void HideBbanner();
    // Nested pauses of the big banner, counted the same way.
    void PauseBbanner();
    void ResumeBbanner();

    int bannerPausingCount() const { return m_bannerPausingCount; }
    int bbannerPausingCount() const { return m_bbannerPausingCount; }
    AdType currentBBannerType() const { return m_currentBBannerType; }
    int currentBBannerSlot() const { return m_currentBBannerSlot; }
    int BannerState() const { return m_bannerSlot; } // the slot shown, -1 when hidden

    // ---- Full-screen ads
    // Shows the slot's interstitial after a break panel of breakSeconds; false: none shown.
    bool ShowInterstitialAD(int slot, float breakSeconds);

    // ---- Rewarded videos
    void QueryForAVideo(int placement);
    bool AskForAVideo(int placement, bool recordNoFill = true);
    AdType GetVideoADType(int slot);
    // Starts the placement's video; false (after the no-video notice when asked) when none is ready.
    bool ShowVideoAD(int placement, bool showNoVideoNotice);
    void AddRewardVideoListener(int placement, OnRewardVideoCallback callback);
    void RemoveRewardVideoListener(int placement);
    bool HasRewardVideoListener(int placement) const { return m_listeners.count(placement) != 0; }
    std::string GetUsingADPolicyIndexInTest(int slot);
    // The level (total wins + 1) from which the slot shows ads; the slot tables come with the ads.
    int GetADOpenLevel(int slot) const;
    // Sends and clears the rewarded-video ask statistics.
    void SendQuery();

    // ---- Fill: the rewarded-video slots that have a video ready (none until an ad network is
    // wired; the desktop stand-in and tests set it).
    void SetVideoFill(int placement, bool ready);
    void SetBBannerFill(int slot, bool ready);

    // ---- What was asked (per slot, since the process started)
    int InterstitialAsks(int slot) const { return Count(m_interstitialAsks, slot); }
    int VideoQueries(int slot) const { return Count(m_videoQueries, slot); }
    // Raised at every interstitial ask: (slot, break seconds).
    engine::Event<int, float> eventInterstitialAsked;

private:
    static int Count(const std::map<int, int>& m, int slot) {
        auto it = m.find(slot);
        return it == m.end() ? 0 : it->second;
    }
    std::map<int, int> m_interstitialAsks;
    std::map<int, int> m_videoQueries;
    std::map<int, OnRewardVideoCallback> m_listeners;
    std::map<int, bool> m_videoFill;
    std::map<int, bool> m_bbannerFill;
    int m_bannerSlot = -1;
    int m_bannerPausingCount = 0;
    int m_bbannerPausingCount = 0;
    AdType m_currentBBannerType = AdType::None;
    int m_currentBBannerSlot = 0;
};
