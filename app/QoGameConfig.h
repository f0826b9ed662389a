#pragma once
// The game's tunable values: one typed getter per remote configuration value, each asking the
// native store at every call with its key and built-in default. The component lives on the
// process-wide object "Global"; `current` is the live instance.
//
// The per-placement advertising configuration is the other half of this class and lives with
// the ad manager.
#include "engine/Object.h"

#include <map>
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

    // The built-in texts of the list values.
    static constexpr const char* kDefaultABVersionOriginal = "[1.1.0.0.0:1]";
    static constexpr const char* kDefaultGameDifficulty =
        "5,100,0,0,0; 20,60,40,0,0; 50,30,30,20,15; 100,20,30,30,10; 200,15,20,40,10; 0,10,25,25,20";
    static constexpr const char* kDefaultWinDealIntervals = "[5,15,30]";
    static constexpr const char* kDefaultWinDealProbs = "[100,100,95,90]";

private:
    static inline engine::Handle<QoGameConfig> s_current;
};
