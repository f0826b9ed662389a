#pragma once
// The journey through the cities: the city queue (the order in which this player meets the
// cities, stored), the displayed and the next city, unlocking a city, prefetching the next city's
// bundles, and for players of the level journey the new-city pop-ups and the one move to the
// star-box journey. Its start also asks the content updater for the current hash list.
#include "meta/BasicTaskCreator.h"
#include "meta/CityInfo.h"

#include <optional>
#include <vector>

class TaskCityMgr : public BasicTaskCreator<TaskCityMgr> {
public:
    enum class CityUnlockType : int { StarBox = 0, Level = 1 };
    struct CityUnlockInfo {
        int index = 0;
        int cityNo = 0;
        int unlockLevel = 0;
    };
    static constexpr const char* kCityUnlockInfo = "CityUnlockInfo";

    TaskCityMgr() {
        Identity(Kestrel::eTaskID::CityMgr, "CityMgr", 1, Kestrel::eTaskAppLaunchGroup::CityMgr,
                 Kestrel::eTaskAppLaunchPriority::CityMgr);
    }

    void OnVersionUpgrade(const std::string& oldVersion) override;
    void OnStart() override;
    bool hasAppLaunchNotificationUI() override { return hasNewLevelUpPopup(); }
    bool hasBackToHomeNotificationUI() override { return hasNewLevelUpPopup(); }
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) override;
    void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) override;

    CityUnlockType GetCityUnlockType() const;
    CityUnlockType cityUnlockType() const { return GetCityUnlockType(); }
    const std::vector<Jv::CityInfo>& GetAllCityInfos();
    Jv::CityInfo GetDisplayedCity();
    int GetDisplayedCityIndex();
    Jv::CityInfo GetNextCity();
    int GetCityIndexOfLevel(int level);
    int GetCityNoOfLevel(int level);
    int GetCityUnlockLevelOfIndex(int cityIndex);
    void UnlockCity(int cityIndex, bool notice);
    void LevelUp(int oldLevel, int newLevel);
    void CacheNextCity();
    bool GetIsUploadBgCacheInfo() const { return GetSettingBool("IsUploadBgCacheInfo", true); }
    bool hasNewLevelUpPopup();

    // The rows and the queue (nothing while the rows are loaded).
    void LoadLocalData();
    // Reads the rows from a table text (the data bundle's, or a test's).
    void LoadUnlockRows(const std::string& text);
    const std::vector<int>& CityQueue() const { return m_cityNoQueueInfo; }
    const std::vector<CityUnlockInfo>& UnlockRows() const { return m_cityUnlockInfo; }

    // A city shown instead of the journey's (the table dressing's own tests).
    void SetDisplayedCity(const Jv::CityInfo& city) { m_displayOverride = city; }

private:
    void ShowPopup(int type, TaskProcessFinishedCallback callback);
    void ShowNextNewCity();
    void FinishPopup();
    void PlaceNewTypeCities(size_t from, int insertAt);
    void StoreQueue();
    TaskProcessFinishedCallback& FlowCallback();

    std::vector<int> m_cityNoQueueInfo;
    std::vector<CityUnlockInfo> m_cityUnlockInfo;
    std::optional<std::vector<Jv::CityInfo>> m_allCityInfos;
    std::vector<CityUnlockInfo> m_usingCityInfos;
    int m_autoPopupType = 0;
    Jv::ResMgr::ABLoadRequestPtr m_preloadingCityAbRequest;
    Jv::ResMgr::ABLoadRequestPtr m_preloadingBgAbRequest;
    bool m_rowsLoaded = false;
    std::optional<Jv::CityInfo> m_displayOverride;
};
