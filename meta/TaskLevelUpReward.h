#pragma once
// The level-up rewards of the level journey: each city group has three boxes at given levels
// ("LevelUpRewardInfo020002", or "LevelUpRewardInfo010000" for players from before 2.0.2); when the
// player has levelled up, the boxes whose level was passed open one by one as pop-ups. Once the
// player is in the star-box journey none of these shows.
#include "meta/BasicTaskCreator.h"

#include <vector>

class TaskLevelUpReward : public BasicTaskCreator<TaskLevelUpReward> {
public:
    enum class LevelUpRewardType : int { None = 0, CardBack = 1, Coins = 2, Background = 3 };
    struct LevelUpRewardInfo {
        int preLevel = 1;
        int level = 0;
        int subIndex = 0;
        LevelUpRewardType rewardType = LevelUpRewardType::None;
        int cityGroup = 0;
        int rewardData = 0;
    };
    static constexpr const char* kTable020002 = "LevelUpRewardInfo020002";
    static constexpr const char* kTable010000 = "LevelUpRewardInfo010000";

    TaskLevelUpReward() {
        Identity(Kestrel::eTaskID::LevelUpReward, "LevelUpReward", 1,
                 Kestrel::eTaskAppLaunchGroup::LevelUpReward, Kestrel::eTaskAppLaunchPriority::LevelUpReward);
    }
    void OnVersionUpgrade(const std::string& oldVersion) override;
    void OnAccept() override { LoadLocalData(); }
    void OnStart() override;
    bool hasAppLaunchNotificationUI() override { return hasNewLevelUpPopup(); }
    bool hasBackToHomeNotificationUI() override { return hasNewLevelUpPopup(); }
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) override;
    void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) override;

    // The data store's level gain (levels kept for the pop-up, backed up).
    void LevelUp(int oldLevel, int newLevel) {
        SetSettingInt("OldLevel", oldLevel, false, true);
        SetSettingInt("NewLevel", newLevel, false, true);
    }
    int GetDisplayedLevel() const { return GetSettingInt("OldLevel", 0); }
    int GetRealLevel() const { return GetSettingInt("NewLevel", 0); }
    std::string UsingConfigFile() const { return GetSettingString("UsingConfigFile", kTable020002); }
    std::vector<LevelUpRewardInfo> GetDisplayedRewardInfo();
    const LevelUpRewardInfo* GetRealNextRewardInfo();
    bool hasNewLevelUpPopup();

    void LoadLocalData();
    // Reads rows from a table text (the data bundle's, or a test's).
    void LoadRows(const std::string& text);
    const std::vector<LevelUpRewardInfo>& Rows() const { return m_levelupRewardInfo; }

private:
    void ShowPopup(int type, TaskProcessFinishedCallback callback);
    void Pending(int fromLevel, int toLevel);
    void ShowNext();
    void OnRowClosed(const LevelUpRewardInfo& row);
    void OnRowAbandoned();
    TaskProcessFinishedCallback& FlowCallback();

    std::vector<LevelUpRewardInfo> m_levelupRewardInfo;
    std::vector<LevelUpRewardInfo> m_usingRewardInfos;
    int m_autoPopupType = 0;
    bool m_loaded = false;
};
