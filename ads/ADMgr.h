#pragma once
// The ad manager as far as the card table, the dialogs and the start-up ask it. No ad network is
// wired yet: every ask answers that no ad can show, and nothing is shown. The asks themselves are
// counted per slot and announced, so the screens' decisions can be followed.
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
    // (watched, what was shown)
    using OnRewardVideoCallback = std::function<void(bool result, AdType kind)>;

    // An ad covers the screen.
    bool m_adIsPresenting = false;

    // ---- Banners
    bool AskForABanner(int slot, bool recordNoFill = true);
    void ShowBanner(int slot);
    void HideBanner();
    // Counted pause and resume of the in-game banner (the count stops at 4).
    void PauseBanner();
    void ResumeBanner();
    bool AskForABBanner(int slot, bool recordNoFill);
    void ShowBbanner(int nADID, float x, float y, float w, float h);
    void HideBbanner();
    void PauseBbanner();
    void ResumeBbanner();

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
    // Sends and clears the rewarded-video query statistics.
    void SendQuery();

    // ---- What was asked (per slot, since the process started)
    int InterstitialAsks(int slot) const { return Count(m_interstitialAsks, slot); }
    int VideoQueries(int slot) const { return Count(m_videoQueries, slot); }
    int BannerState() const { return m_bannerSlot; } // the slot shown, -1 when hidden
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
    int m_bannerSlot = -1;
    int m_bannerPauses = 0;
    int m_bbannerPauses = 0;
};
