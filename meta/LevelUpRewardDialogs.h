#pragma once
// The level journey's side: the three-box bar on the home screen, the box-opening and claiming
// dialogs (twins of the star-box ones), and the level-up notice every player sees.
#include "meta/StarBoxDialogs.h"
#include "meta/TaskLevelUpReward.h"

class TrophyItem;

class LevelUpProgressBar : public engine::Component {
public:
    static constexpr std::array<float, 3> kNodePositions = {0.318f, 0.66f, 1.0f};
    static LevelUpProgressBar* S() { return s_current.Get(); }

    engine::Handle<engine::SceneObject> m_goBar;
    engine::Handle<engine::Slider> m_silderProgress;
    std::array<engine::Handle<engine::SceneObject>, 3> m_goBoxNodes;
    std::array<engine::Handle<engine::Text>, 3> m_textLevels;
    std::array<engine::Handle<engine::Image>, 3> m_imageBoxes;
    std::array<std::shared_ptr<engine::Sprite>, 3> m_spriteClosedBoxs;
    std::array<std::shared_ptr<engine::Sprite>, 3> m_spriteOpenedBoxs;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void Redraw();
    // The slider's value (0..1) for the rows of the displayed city group.
    static float ProgressOf(const std::vector<TaskLevelUpReward::LevelUpRewardInfo>& rows, int realLevel,
                            const TaskLevelUpReward::LevelUpRewardInfo* next, int extraExp, int totalExp);
    engine::Vec3 GetPositionOfBox(int boxIndex) const;
    void HideBox(int boxIndex);

private:
    void Recv(int, const Kestrel::ObjectArray&) { Redraw(); }
    void OnClickBox(int j);
    static inline engine::Handle<LevelUpProgressBar> s_current;
};

class LevelUpRewardDialog : public RewardBoxDialog {
public:
    using CloseCallback = std::function<void()>;
    TaskLevelUpReward::LevelUpRewardInfo m_rewardInfo;
    CloseCallback m_closeCallback;
    // Runs instead when the dialog goes without the player's claim (its scene ends, the game
    // quits): the box is not counted, so it opens again in a later pop-up.
    CloseCallback m_abandonCallback;

    static bool Show(const TaskLevelUpReward::LevelUpRewardInfo& rewardInfo, CloseCallback closeCallback,
                     CloseCallback abandonCallback = nullptr);
    void OnOpened() override;
    void OnClosed() override;
    void OnShowRewardOver();
    void OnClaim();

private:
    bool m_claimed = false;
};

class LevelUpClaimingDialog : public RewardClaimingDialog {
public:
    TaskLevelUpReward::LevelUpRewardInfo rewardInfo;
    static bool Show(engine::SceneObject* rewardObject,
                     const TaskLevelUpReward::LevelUpRewardInfo& rewardInfo, CloseCallback closeCallback);
};

class LevelUpDialog : public QoDialog {
public:
    engine::Handle<engine::Button> m_buttonDone;
    engine::Handle<engine::Text> m_textLevels;
    engine::Handle<TrophyItem> m_lastTrophyItem;
    engine::Handle<TrophyItem> m_currentTrophyItem;
    void OnOpened() override;
    void OnClosed() override;
};

// The backup that follows every claimed reward box.
void BackupAfterClaim();
