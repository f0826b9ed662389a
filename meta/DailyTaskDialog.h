#pragma once
// The daily-task dialog: today's tasks as cells with their progress, a row of chests and the
// activity bar. Opened while tasks wait to be claimed it claims them all at once (claims and
// coins stored before any animation), plays one claim sequence per task (cell flip, stamp,
// tokens flying to the bar, the bar filling, the chest opening in the reward dialog) and closes
// itself; otherwise it lists the tasks with "go" buttons and a close button.
#include "app/UIClassName.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "table/ConstData.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine

#include "app/DailyTaskData.h"

class DailyTaskCell : public engine::Component {
public:
    static constexpr engine::Color kColorGreenFrame{109 / 255.f, 195 / 255.f, 125 / 255.f, 1};
    static constexpr engine::Color kColorYellowFrame{224 / 255.f, 166 / 255.f, 64 / 255.f, 1};
    static constexpr engine::Color kColorRedFrame{1, 132 / 255.f, 84 / 255.f, 1};
    static constexpr int kVideoSlot = 28;

    engine::Handle<engine::SceneObject> m_container;
    engine::Handle<engine::Image> m_imageFrame;
    engine::Handle<engine::Text> m_textTaskContent;
    engine::Handle<engine::Text> m_textTaskCondition;
    engine::Handle<engine::Slider> m_sliderTaskCondition;
    engine::Handle<engine::Image> m_imageTaskRewardIcon;
    engine::Handle<engine::Text> m_textTaskReward;
    engine::Handle<engine::Button> m_buttonGo;
    engine::Handle<engine::Image> m_imageFinish;
    engine::SpritePtr m_spriteExp;
    engine::Handle<engine::Image> topBarExpImage;
    ConstData::eDailyTaskType m_eDailyTaskType = ConstData::eDailyTaskType::None;
    int m_nCellIndex = 0;
    // The go button's action (the dialog's).
    std::function<void(ConstData::eDailyTaskType)> onGo;

    void SetCellData(int cellIndex, ConstData::eDailyTaskType kind, bool isAutoOpen, bool isFinishTask);
    void DoCellClaimBonusAnimation(std::function<void(float)> arrived);
    // A paid rewarded video of the cell (no control registers it): closes the dialog, pays 100
    // coins, adds video progress 8 and offers the claim.
    void videoDismiss(bool result, int adType);

    void OnStart() override;
    void OnDestroy() override;

private:
    bool HasFrameColour() const { return m_nCellIndex >= 0 && m_nCellIndex <= 2; }
    engine::Color FrameColour() const;
};

class DailyTaskDialog : public engine::Component {
public:
    using CloseCallback = std::function<void()>;
    static constexpr int kChestCoins = 50;
    // The engine template of one cell.
    static constexpr const char* kCellTemplate = "DailyTaskDialog/Cell";

    // Opens the dialog; the claim mode, the delay of the opening animation and the callback of
    // its closing itself are set when it exists.
    static void Show(bool autoOpen, float delayTime, CloseCallback closeCallback);
    // The coins of chests first+1 .. first+count (chest k pays k x 50).
    static int ChestCoins(int first, int count);

    std::string m_goTaskCell = kCellTemplate;
    engine::Handle<engine::SceneObject> m_goTaskCellContent;
    engine::Handle<engine::Button> m_buttonClose;
    engine::Handle<engine::Slider> m_sliderActive;
    std::vector<engine::Handle<engine::SceneObject>> m_goRewardBoxs;
    engine::Handle<engine::SceneObject> m_goMask;
    engine::Handle<engine::SceneObject> m_showingAnimator;
    engine::Handle<engine::Image> m_imageTopExp;
    engine::Handle<engine::SceneObject> m_goFingerHintClose;

    std::map<int, DailyTaskData> m_dicAllTaskData;
    std::vector<ConstData::eDailyTaskType> m_unclaimedDailyTaskTypes;
    int m_finishCount = 0;
    int m_animationIndex = 0;
    std::vector<engine::Handle<DailyTaskCell>> m_cells;
    float m_showingDelayTime = 0;
    bool m_autoOpen = false;
    CloseCallback m_closeCallback;
    bool m_bShowFingerClose = false;
    float m_fIdleTime = 0;
    // Coins paid by the claim step (the coin animation at the end shows them).
    int m_nClaimedCoins = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnClickClose();
    void OnClickGo(ConstData::eDailyTaskType kind);

private:
    void ShowingAnimation();
    void ClaimAll();
    void NextClaimSequence();
    void OnTokensArrived(float duration);
    void OpenChest();
    void CloseSelf();
    int TaskCount() const { return m_dicAllTaskData.empty() ? 1 : static_cast<int>(m_dicAllTaskData.size()); }
    bool m_bClosing = false;
    bool m_bBannerPaused = false;
};

class DailyTaskRewardDialog : public engine::Component {
public:
    static constexpr const char* kChestTemplate = "DailyBonusChest";

    engine::Handle<engine::Button> m_buttonDone;
    engine::Handle<engine::SceneObject> m_goContentBG;
    engine::Handle<engine::SceneObject> m_goBonusBox;
    std::function<void()> m_clickDoneCallBack;
    int chestLevel = 1;

    void SetDoneCallBackData(std::function<void()> done) { m_clickDoneCallBack = std::move(done); }
    void OnStart() override;
    void OnClickDone();

private:
    bool m_bDone = false;
};

// Registers the daily-task dialog, its cell and the reward dialog.
void RegisterDailyTaskTemplates();
