#pragma once
// The ad manager. Every placement of the game is a numbered slot; a screen asks the manager first
// (the decision: switch, open level, daily video cap, screen covered, cooldown, then the slot's
// fill policy against what the native ad layer has cached) and then shows (banner, big banner or
// native ad, interstitial or house interstitial, rewarded video), with the ad break curtain around
// full-screen ads. Rewarded-video results go to a stack of reward listeners, fill changes to fill
// listeners. The rewarded-video ask counts are kept in the settings store until they are sent.
//
// Every result handler belongs to one request: a late, repeated or replaced native message reaches
// nobody, so a reward is paid at most once and only to the listener of its own request.
#include "engine/Event.h"
#include "framework/Singleton.h"
#include "native/XkJni.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    enum class AdGrade : int { Default = 0, Hight = 1, Middle = 2, Low = 4 };
    static constexpr int kMaxPausingCount = 4;
    // The slots the manager itself shows under.
    static constexpr int kSlotNativeToken = 22;
    static constexpr int kSlotVideoAlternative = 32;
    static constexpr int kSlotCrossPromotion = 45;
    // A pending result handler is dropped when no ad covers the screen this long after its request.
    static constexpr double kResultTimeoutSeconds = 120;
    static constexpr const char* kQueryRecordKey = "RecordQueryForAVideoCount";

    // (watched, what was shown)
    using OnRewardVideoCallback = std::function<void(bool result, AdType kind)>;
    using OnAdFillChangedCallback = std::function<void(AdType kind)>;
    struct RewardVideoListenerGroup {
        int adId = 0;
        OnRewardVideoCallback listener;
        int request = 0; // the video request it was pushed for; 0: pushed without one
    };
    struct QueryADCount {
        int nAskADCount = 0;
        int nAskSuccessADCount = 0;
    };

    ADMgr();
    ~ADMgr();

    // The member of that name ("Interstitial"...); none for an unknown name.
    static std::optional<AdType> AdTypeFromName(const std::string& name);
    static const char* AdTypeName(AdType kind);

    int currentLevel() const;
    int totalPlayCount() const;

    // ---- Decisions
    AdType GetBannerType(int slot);
    AdType GetBBannerType(int slot);
    AdType GetInterstitialADType(int slot);
    AdType GetCrossPromotionADType(int slot);
    AdType GetVideoADType(int slot);
    AdGrade GetVideoADGrade(int slot);
    int GetCoolDownTime(int slot);
    bool AskForABanner(int slot, bool record = true);
    bool AskForABBanner(int slot, bool record);
    bool AskForAnInterstitial(int slot, bool record);
    bool AskForAVideo(int slot, bool record = true);
    std::string GetUsingADPolicyIndexInTest(int slot);
    std::string GetUsingFullADPolicyIndexInTest(int slot);
    // The level (total wins + 1) from which the slot shows ads.
    int GetADOpenLevel(int slot) const;

    // ---- Banners
    void ShowBanner(int slot);
    void HideBanner();
    void PauseBanner();
    void ResumeBanner();
    void ShowBbanner(int nADID, float x, float y, float w, float h);
    void HideBbanner();
    void PauseBbanner();
    void ResumeBbanner();
    int bannerPausingCount() const { return m_bannerPausingCount; }
    int bbannerPausingCount() const { return m_bbannerPausingCount; }
    AdType currentBBannerType() const { return m_currentBBannerType; }
    int currentBBannerSlot() const { return m_currentBBannerSlot; }
    int BannerState() const { return m_bannerSlot; } // the slot shown, -1 when hidden

    // ---- Full-screen ads
    bool ShowInterstitialAD(int slot, float loadingSeconds);
    bool ShowCrossPromotion(int slot, float loadingSeconds);
    // A video replaced by an interstitial is answered when what was shown closes: the house
    // interstitial reports its close on a message of its own, which the replacement listens to.
    bool ShowVideoAD(int slot, bool showAlert);
    // Interstitial requests per slot since the process started (diagnostics and tests).
    int InterstitialAsks(int slot) const { return Count(m_interstitialAsks, slot); }
    // Raised at every interstitial request: (slot, loading seconds).
    engine::Event<int, float> eventInterstitialAsked;

    // ---- Listeners
    void AddRewardVideoListener(int slot, OnRewardVideoCallback callback);
    void RemoveRewardVideoListener(int slot);
    bool HasRewardVideoListener(int slot) const;
    int AddAdFillChangedListener(OnAdFillChangedCallback callback);
    void RemoveAdFillChangedListener(int id);
    // Whether a video or interstitial-alternative result is still awaited.
    bool HasPendingVideoResult() const { return m_videoRequest != 0; }

    // ---- Rewarded-video ask statistics
    void QueryForAVideo(int slot);
    void RecordQueryForAVideo(int slot, bool polling);
    void CleanQueryADIDAskResult(int slot);
    void ReadQueryRecord();
    void RecordQuery();
    void SendQuery();
    void DebugTALog(const std::string& text);

    // A full-screen ad (its break curtain) is on screen.
    bool m_adIsPresenting = false;

    // The books (in memory only).
    std::map<std::string, int64_t> m_lastAppearTimes;
    std::map<std::string, int> m_lastAppearDeals;
    std::map<std::string, int> m_interLastNoFillDeal, m_interNoFillDeals;
    std::map<std::string, int> m_videoLastNoFillDeal, m_videoNoFillDeals;
    std::map<int, QueryADCount> RecordQueryADIDCount;
    std::vector<std::string> adIDCountStr;
    std::map<int, bool> RecordQueryADIDAskResult;
    bool pre_ask_result = false;
    bool temp_Intersititial = false;

    // Subscribes the manager to the ad front's dismiss and load events (once; again after the
    // front's events were cleared).
    void SubscribeAdEvents();
    // Forgets every book, listener and pending chain (a new process in tests).
    void ResetForTests();

private:
    using Books = std::pair<std::map<std::string, int>*, std::map<std::string, int>*>;
    static int Count(const std::map<int, int>& m, int slot) {
        auto it = m.find(slot);
        return it == m.end() ? 0 : it->second;
    }
    int64_t NowSeconds() const;
    bool CoolDownRefuses(int slot);
    void RecordCoolDown(int slot);
    // The cell index the books give now; last and count as read (count grown for a new deal).
    int ChooseCell(const void* policy, Books books, int& last, int& count) const;
    std::string PolicyIndexText(int slot, Books books);
    void NoFill(const std::string& policyName, Books books, int last, int count);
    void ClearInterBooks();
    void ClearVideoBooks();
    void NotifyFill(AdType kind);
    void ShowNoVideoAlert();
    void ScheduleInterstitialShow(int request, const std::string& token, float delay, float loadingSeconds,
                                  int64_t filter);

    // The result of video request `request`.
    void OnVideoResult(int request, bool watched);
    void OnVideoAlternativeClosed(int request, const std::string& text);
    void DeliverVideoResult(int request, bool watched, AdType shown);
    void DropVideoHandlers();
    void WatchPendingRequest();
    void OnInterstitialDismissed(const std::string& text);
    void OnCrossPromotionClosed(const std::string& text);
    void OnCrossPromotionAltFullDismiss(const std::string& text);

    std::map<int, int> m_interstitialAsks;
    std::vector<RewardVideoListenerGroup> m_allRewardVideoListeners;
    std::map<int, OnAdFillChangedCallback> m_allAdFillListeners;
    int m_currentAdFillListenerID = 0;

    XkBannerData m_bannerData;
    int m_bannerSlot = -1;
    int m_bannerPausingCount = 0;
    int m_bbannerPausingCount = 0;
    AdType m_currentBBannerType = AdType::None;
    int m_currentBBannerSlot = 0;

    // The kind that the last successful ShowInterstitialAD put on its way.
    AdType m_lastInterstitialKind = AdType::None;
    // The video request whose result is awaited (0: none), its slot, the last request handed out,
    // and when it was made (real time).
    int m_videoRequest = 0;
    int m_videoRequestSlot = 0;
    int m_lastRequest = 0;
    double m_videoRequestAt = 0;
    int m_watchTimer = -1;
    // The last request whose ShowVideoAD returned true, for binding the listener pushed after it.
    int m_lastShownRequest = 0;
    int m_lastShownSlot = 0;
};
