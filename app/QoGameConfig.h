#pragma once
// The game's tunable values: one typed getter per remote configuration value, each asking the
// native store at every call with its key and built-in default. The component lives on the
// process-wide object "Global"; `current` is the live instance.
//
// The per-placement advertising configuration is the other half of this class and lives with
// the ad manager (ads/QoGameConfigAds.cpp): the twelve ad tables of "pz_datas", the per-slot
// getters with their remote keys, the cooldown and fill policy texts and the native-ad themes.
#include "ads/ADMgr.h"
#include "engine/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QoGameConfig : public engine::Component {
public:
    // The live instance: set when the component is created, cleared when it is destroyed.
    static QoGameConfig* current() { return s_current.Get(); }
    static QoGameConfig* Current() { return s_current.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    // ---- A/B flags (flag n is part n - 1 of the A/B version) ----
    static bool ABVersionIs2ndOn();
    static bool ABVersionIs3rdOn();
    static bool ABVersionIs4thOn();
    static bool ABVersionIs5thOn();
    static bool IsForceGuideVersion2() { return ABVersionIs2ndOn(); }
    static bool IsFunctionGuideMode() { return ABVersionIs4thOn() || ABVersionIs5thOn(); }
    static bool IsFunctionVersion2() { return ABVersionIs5thOn(); }

    // Weighted A/B versions for the first pick, in order of first appearance.
    static std::vector<std::pair<std::string, int>> GetABVersionOriginal();
    // Migration of a stored A/B version to another; none for a value of 20 characters or fewer.
    static std::optional<std::map<std::string, std::string>> GetABVersionChange();

    // ---- versions ----
    std::string GetCurrentVersion() const;
    std::string GetForceUpdateMinVersion() const;
    bool GetISAuditedVersion() const;
    int GetUpdateBonusThisVersion() const;
    int GetUpdateBonusNextVersion() const;

    // ---- deals ----
    // The difficulty rows as one flat list of integers (rows of 5).
    std::vector<int> GetGameDifficulty() const;
    // Random-deal intervals and probabilities (percent / 100) for the A/B group and the country;
    // none when no usable list is configured.
    std::optional<std::vector<int>> GetWinDealIntervals() const;
    std::optional<std::vector<float>> GetWinDealProbs() const;

    // ---- caps and timings ----
    float GetPauseFullScreenTime() const;
    int GetOneDayMaxVideoCount() const;
    int GetOneDayMaxLuckySpinCount() const;
    int GetOneDayMaxFlipCardCount() const;
    int GetFlyBoxFirstAppearDelay() const;
    int GetFlyBoxAppearInterval() const;
    int GetHomeSpinButtonAppearInterval() const;
    int GetGameSpinButtonAppearInterval() const;
    int GetSpinButtonTimeToLive() const;
    int GetSpinButtonRecurrenceInterval() const;
    int GetMoreGameEntranceLevelLimit() const;
    int GetMoreGameStartCacheLevelLimit() const;
    int GetBannerStartCacheLevelLimit() const;
    int GetShowMoreGameDayLimit() const;
    int GetResultBoxAppearInterval() const;
    bool GetResultBoxIsClickDoneMode() const;

    // ---- switches ----
    bool GetShareIsOpen() const;
    bool GetShareHasReward() const;
    bool GetNotificationSettingIsOpen() const;
    bool GetRemoveAdsButtonIsActive() const;
    bool GetDeleteAccountOpen() const;

    // ---- rating ----
    bool GetAutoShowRate() const;
    int GetRateInStoreProb() const;
    int GetRate5StarInStoreProb() const;

    // ---- offer-wall levels ----
    int GetOfferWallLevelIS() const;
    int GetOfferWallLevelTJ() const;

    // ==== Advertising (ads/QoGameConfigAds.cpp) ====
    struct AdToken {
        int adId = 0;
        std::string adShortType;
        std::string adName;
    };
    struct AdSwitch {
        int adId = 0;
        bool isOn = false;
        bool supportNoAd = false;
    };
    struct AdOpenLevel {
        int adId = 0;
        int openLevel = 0;
    };
    struct AdDelay {
        int adId = 0;
        float delay = 0;
    };
    struct AdRequireNums {
        int adId = 0;
        int requireNums = 0;
    };
    struct AdCoolDownPolicy {
        enum class Type : int { None = 0, Times = 1, Deals = 2 };
        std::string cdName;
        Type cdType = Type::None;
        float cdValue = 0;
    };
    struct AdFillPolicyCell {
        std::vector<ADMgr::AdType> sortedAdTypes;
        std::vector<ADMgr::AdGrade> sortedAdGrades; // parallel to sortedAdTypes
        std::map<ADMgr::AdType, int> adRequireNums;
    };
    struct AdFillPolicy {
        std::string policyName;
        std::vector<AdFillPolicyCell> sortedAdPolicieCells;
        std::vector<int> policyIntervals;
    };
    struct AdPlatformFilter {
        int adId = 0;
        int64_t platform = -1;
    };
    struct AdTypeInfo {
        std::string adType;
        std::string adShortType;
        std::string ad2CType;
        std::string adEnumName;
    };
    using AdCoolDownPolicyPtr = std::shared_ptr<AdCoolDownPolicy>;
    using AdFillPolicyPtr = std::shared_ptr<AdFillPolicy>;

    // Loads the twelve tables once (again while the slot table is missing).
    void ReadDefaultAdConfig();
    // Each per-slot getter loads the tables first. A slot without the rows a getter needs gets the
    // answer of a slot that may not show (switch off, open level out of reach) and a log line.
    bool GetAdSwitchConfig(int adId);
    int GetAdOpenLevelConfig(int adId);
    float GetAdDelay(int adId);
    int GetAdRequireNums(int adId);
    int64_t GetAdPlatformFilter(int adId);
    AdCoolDownPolicyPtr GetAdCoolDownPolicy(int adId);
    AdFillPolicyPtr GetAdFillPolicy(int adId);
    static std::string GetFillPolicyS3Key(const std::string& shortType, const std::string& name,
                                          const std::string& country);
    // None for an empty or malformed text (logged once per text).
    AdFillPolicyPtr ParseStrToAdFillPolicy(const std::string& text);
    std::optional<std::string> GetNativeThemeById(int theme);
    // The slot's "short type_name" (empty when the slot has no row).
    std::string GetAdSlotKey(int adId);
    // A cooldown text "type:value"; false when malformed.
    static bool ParseCoolDownText(const std::string& text, AdCoolDownPolicy::Type& type, float& value);

    std::optional<std::map<std::string, AdTypeInfo>> m_adTypeInfoShortTypeDic;
    std::optional<std::map<std::string, AdTypeInfo>> m_adTypeInfo2CTypeDic;
    std::optional<std::map<int, AdToken>> m_adTokensDic;
    std::optional<std::map<int, AdSwitch>> m_adSwitchDic;
    std::optional<std::map<int, AdOpenLevel>> m_adLevelDic;
    std::optional<std::map<int, AdDelay>> m_adDelayDic;
    std::optional<std::map<int, AdRequireNums>> m_adRequireNumsDic;
    std::optional<std::map<std::string, AdCoolDownPolicyPtr>> m_adCoolDownPolicyDic;
    std::optional<std::map<int, std::string>> m_adCoolDownDic;
    std::optional<std::map<std::string, AdFillPolicyPtr>> m_adFillPolicyDic;
    std::optional<std::map<std::string, std::string>> m_adBasicPolicyStringDic;
    std::optional<std::map<std::string, std::string>> m_adTokenPolicyStringDic;
    std::optional<std::map<int, AdPlatformFilter>> m_adPlatformFilterDic;
    std::map<int, std::string> m_nativeThemes = BuiltInNativeThemes();
    bool m_readingAdConfig = false;
    static std::map<int, std::string> BuiltInNativeThemes();

    // The built-in texts of the list values.
    static constexpr const char* kDefaultABVersionOriginal = "[1.1.0.0.0:1]";
    static constexpr const char* kDefaultGameDifficulty =
        "5,100,0,0,0; 20,60,40,0,0; 50,30,30,20,15; 100,20,30,30,10; 200,15,20,40,10; 0,10,25,25,20";
    static constexpr const char* kDefaultWinDealIntervals = "[5,15,30]";
    static constexpr const char* kDefaultWinDealProbs = "[100,100,95,90]";

private:
    static inline engine::Handle<QoGameConfig> s_current;
};
