#pragma once
// The visible side of the star box: the bar on the home screen (the box being filled, its stars
// and the boxes of the city), the star's flight into the bar, the box-opening dialog with its
// chest, and the claiming step that pays the reward and hands it to the bars' fly-in animations.
// The opening and claiming dialogs share their work with the level-up rewards' twins.
#include "app/QoDialog.h"
#include "app/UIClassName.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "framework/EventSystem.h"
#include "meta/TaskStarBox.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {
class Button;
class Image;
class Slider;
class Sprite;
class Text;
} // namespace engine
class BonusChestBehaviour;

class StarBoxProgressBar : public engine::Component {
public:
    using FinishedCallback = std::function<void()>;
    static StarBoxProgressBar* S() { return s_current.Get(); }

    engine::Handle<engine::Slider> m_silderProgress;
    engine::Handle<engine::Text> m_textStarInfo;
    engine::Handle<engine::SceneObject> m_goNextBoxCaption; // "Next box:" before the count of a box
    std::vector<engine::Handle<engine::SceneObject>> m_goBoxLevelsBase;
    std::vector<engine::Handle<engine::SceneObject>> m_goBoxLevelsLight;
    engine::Handle<engine::Image> m_imageBox;
    engine::Handle<engine::Image> m_imageStar;
    std::array<std::shared_ptr<engine::Sprite>, 4> m_spriteOpenedBoxs;
    FinishedCallback m_finishedCallback;

    void OnCreate() override;
    void OnStart() override { ReloadProgress(); }
    void OnDestroy() override;
    void ReloadProgress();
    void AddStars(FinishedCallback finishedCallback, int stars);
    engine::Vec3 GetPositionOfStar() const;
    engine::Vec3 GetPositionOfBox() const;
    void HideBox();

private:
    void Recv(int, const Kestrel::ObjectArray&) { ReloadProgress(); }
    static inline engine::Handle<StarBoxProgressBar> s_current;
};

class StarFlyToBoxDialog : public engine::Component {
public:
    using FinishedCallback = std::function<void()>;
    engine::Handle<engine::Image> m_imageStar;
    int m_nStarCount = 1;
    int m_nMoveOverStarCount = 0;
    int m_nMoveStep = 0;
    engine::Vec3 m_vec3StarPos;
    FinishedCallback m_finishedCallback;

    // Opens dialog 71; false when it could not be opened.
    static bool Show(FinishedCallback finishedCallback);
    void OnStart() override;
    void OnDestroy() override;

private:
    void Hop();
    void Fly();
    void Done();
    bool m_done = false;
};

// The box-opening dialogs: the mask fades in, the chest grows out of the bar's box and flies to
// the middle along a curve, opens, and offers its buttons.
class RewardBoxDialog : public QoDialog {
public:
    engine::Handle<engine::Image> m_maskImage;
    engine::Handle<engine::Button> m_buttonClaim;
    engine::Handle<engine::SceneObject> m_goBoxContainer;
    engine::Handle<engine::SceneObject> m_popDialog;
    engine::Handle<engine::SceneObject> m_reward;
    engine::Vec3 m_animationStartPosition;
    std::array<engine::Vec3, 4> m_boxAppearBezierControl{};
    engine::Handle<engine::SceneObject> m_goBonusBox;

    static engine::Vec3 Bezier(const std::array<engine::Vec3, 4>& p, float t);

protected:
    // Makes the chest from "BonusChest" at the start point and starts its flight (tween id when
    // given); the dressing of the chest is the caller's.
    BonusChestBehaviour* OpenChest(engine::Vec3 start, const std::string& tweenId,
                                   const std::function<void(BonusChestBehaviour&)>& dress);
    static void PopIn(engine::Button* button, double delay);
};

class StarBoxRewardDialog : public RewardBoxDialog {
public:
    using CloseCallback = std::function<void(bool directlyUse)>;
    static constexpr const char* kFlyBoxTweenId = "flyBox";

    engine::Handle<engine::Button> m_buttonCancel;
    engine::Handle<engine::Button> m_buttonUse;
    engine::Handle<engine::Button> m_buttonSkip;
    engine::Handle<engine::SceneObject> m_goTextSkip;
    TaskStarBox::RewardInfo m_rewardInfo;
    CloseCallback m_closeCallback;
    // Runs instead when the dialog goes without the player's claim (its scene ends, the game
    // quits): the box is not counted, so it opens again in a later pop-up.
    std::function<void()> m_abandonCallback;

    static bool Show(const TaskStarBox::RewardInfo& rewardInfo, CloseCallback closeCallback,
                     std::function<void()> abandonCallback = nullptr);
    void OnOpened() override;
    void OnClosed() override;
    void OnShowRewardOver();
    void OnShowRewardOverWithoutCard();
    void OnSkip();
    void OnClaim(bool use);

private:
    bool m_claimed = false;
};

// The claiming step: the reward shrinks away, the shop item or the coins fly to their bar.
class RewardClaimingDialog : public engine::Component {
public:
    using CloseCallback = std::function<void()>;
    engine::Handle<engine::SceneObject> reward;
    CloseCallback m_closeCallback;

protected:
    // Opens the class, moves the reward under it and runs pay after the waits, then closes.
    static RewardClaimingDialog* Open(Kestrel::eUIClassName name, engine::SceneObject* rewardObject);
    void Run(Kestrel::eUIClassName name, std::function<void(engine::Vec3 position)> pay);
    engine::Routine Claim(Kestrel::eUIClassName name, std::function<void(engine::Vec3 position)> pay);
};

class StarBoxClaimingDialog : public RewardClaimingDialog {
public:
    TaskStarBox::RewardInfo rewardInfo;
    static bool Show(engine::SceneObject* rewardObject, const TaskStarBox::RewardInfo& rewardInfo,
                     CloseCallback closeCallback);
};

// Sends the fly-in of a shop item (1025) or coins (1006, paid here) from a world position.
void PlayAddItemAction(int itemKind, int itemIndex, engine::Vec3 position);
void PayCoinsWithAction(int coins, engine::Vec3 position);
