#pragma once
// The star box of the star-box journey: every won deal earns a star; stars fill boxes one after
// another, and the boxes of a city pay its background, its card back and, last, the next city.
// "StarBoxInfo" defines the boxes of the first cities; every later city repeats the boxes of the
// table's last city; once the journey has no further city, boxes of 10 stars pay coins. The
// stars earned (real) and those already shown (displayed) differ between a won deal and the next
// pop-up. The pop-up flies every pending star, one after another, and opens every box that one of
// them fills before the next star flies; the flow goes on when the last star has landed. (Flying
// only the first pending star and jumping the displayed count to the real one would leave a box
// crossed by the jump unopened and unpaid.) A box dialog that goes without the player's claim (its
// scene ends, the game quits) counts nothing and grants nothing: its star stays pending, so a
// later pop-up flies it and opens the box again.
#include "meta/BasicTaskCreator.h"

#include <memory>
#include <vector>

class TaskStarBox : public BasicTaskCreator<TaskStarBox> {
public:
    enum class RewardType : int { None = 0, Background = 1, CardBack = 2, City = 3, Coins = 4 };
    struct RewardInfo {
        int cityIndex = 0;
        int boxIndex = 0;
        int totalBoxesOfCity = 0;
        RewardType rewardType = RewardType::None;
        int rewardData = 0;
        int requireStarNums = 0;
        int currentStarNums = 0;
    };
    using RewardInfoPtr = std::shared_ptr<RewardInfo>;
    static constexpr const char* kStarBoxInfo = "StarBoxInfo";
    static constexpr int kCoinBoxStars = 10;
    static constexpr int kCoinBoxCoins = 25;

    TaskStarBox() {
        Identity(Kestrel::eTaskID::StarBox, "StarBox", 1, Kestrel::eTaskAppLaunchGroup::StarBoxReward,
                 Kestrel::eTaskAppLaunchPriority::StarBoxReward);
    }

    void OnAccept() override { LoadLocalData(); }
    void OnStart() override;
    bool hasAppLaunchNotificationUI() override { return HasPendingStars(); }
    bool hasBackToHomeNotificationUI() override { return HasPendingStars(); }
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) override;
    void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) override;

    void LevelWin();
    // The box the displayed stars are filling; none without a table.
    RewardInfoPtr GetDisplayedRewardInfo();
    int GetCityAppearNeededStars(int cityIndex) const;
    int GetCurrentCityTotalStars();
    int GetCurrentCityCollectedStars();
    void UpgradeToThisVersion();
    bool TestAddStars(int stars);
    void ShowStarFlyToBox(TaskProcessFinishedCallback finishedCallback);
    // The city of a star count (w(s)); past the table each city holds G x P stars.
    int CityOfStars(int stars) const;

    int realStars() const { return GetSettingInt("RealStars", 0); }
    int displayedStars() const { return GetSettingInt("DisplayedStars", 0); }
    int overloadRealStars() const { return GetSettingInt("OverloadRealStars", 0); }
    int overloadDisplayStars() const { return GetSettingInt("OverloadDisplayStars", 0); }
    void realStars(int v) { SetSettingInt("RealStars", v); }
    void displayedStars(int v) { SetSettingInt("DisplayedStars", v); }
    void overloadRealStars(int v) { SetSettingInt("OverloadRealStars", v); }
    void overloadDisplayStars(int v) { SetSettingInt("OverloadDisplayStars", v); }

    // Reads the boxes from the table text (the data bundle's, or a test's); nothing while loaded.
    void LoadLocalData();
    void LoadTable(const std::string& text);
    bool HasPendingStars() const;
    const std::vector<RewardInfoPtr>& TableBoxes() const { return m_rewardInfosOfConfigFile; }

private:
    void ShowPopup(int type, TaskProcessFinishedCallback callback);
    void OnStarFlown();
    void OnRewardClosed(const RewardInfo& box, bool directlyUse);
    void OnRewardAbandoned();
    void GrantReward(const RewardInfo& box, bool notice, bool directlyUse);
    void CatchUp();
    int JourneyLength();
    TaskProcessFinishedCallback& FlowCallback();

    std::vector<RewardInfoPtr> m_rewardInfosOfConfigFile;
    std::vector<RewardInfoPtr> m_rewardInfosOfLastGroup;
    int m_allDefinedStarNums = 0;
    int m_maxStarNumsPerBox = 0;
    RewardInfoPtr m_currentDisplayedRewardInfo;
    bool m_needRefreshDisplayedRewardInfo = true;
    int m_requiredStarsOfConfigFile = 0;
    int m_maxCityIndexOfConfigFile = 0;
    bool m_loaded = false;
    int m_autoPopupType = 0;
};
