#pragma once
// The lucky-spin wheel: five coin amounts on a wheel with lamps around it. Three kinds share it:
// the in-game video wheel (it turns at once; a watched rewarded video stops it), the retain-bonus
// wheel (amounts and weights from the game server's reward) and the menu wheel (a few spins a day,
// an interstitial after each). The winner is a weighted random choice; the wheel slows down evenly
// onto it, the won amount flies to the centre and is paid once, on "Claim".
//
// The retain-bonus wheel claims the server's reward first and pays the won amount only when the
// server confirms the claim, as the retain-bonus chests do: the reward manager pays it
// (QoRewardMgr::ClaimCoins), so a stop of the game while the claim is on its way neither loses the
// reward nor pays it twice. A claim that is not confirmed pays nothing: Claim can be tried again,
// and a close button appears; closed so, the server keeps the reward and the next launch offers
// it again. A retain-bonus wheel whose server wheel is unusable (fewer than five sectors, amounts
// or weights out of range, no weight above 0) closes at once without paying or claiming, as the
// chests of a reward that does not match its kind do; it never turns the built-in menu wheel the
// server did not offer.
#include "ads/LuckySpinWheel.h"
#include "app/UIDialog.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "online/QoReward.h"

#include <array>
#include <functional>
#include <random>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class LuckySpinPanel : public UIDialog {
public:
    enum class LuckySpinType : int { InMenuToGetCoins = 0, InGameToGetCoins = 1, RetainBonus = 2 };
    enum class WheelStatus : int { Prepare = 0, SpeedUp = 1, LoopRoating = 2, SpeedDown = 3, Stop = 4 };
    using CloseCallback = std::function<void()>;

    static constexpr const char* kClaimCountKey = "VideoLuckySpinClaimCount";
    // A retain-bonus reward paid before its claim by an earlier version of the game, whose claim
    // the server had not confirmed: the wheel claims it again and pays nothing. Never written now.
    static constexpr const char* kRetainPaidKey = "RetainLuckySpinPaid";
    static constexpr int kMenuInterstitialSlot = 9;

    LuckySpinType luckySpinType = LuckySpinType::InMenuToGetCoins;
    CloseCallback closeCallback;
    bool isWatchedVideo = false;
    int videoADID = 0;

    engine::Handle<engine::Button> m_mainButton;
    engine::Handle<engine::Text> m_buttonText;
    engine::Handle<engine::Image> m_imageVideo;
    std::vector<engine::Handle<engine::Text>> m_allBonusTexts;
    engine::Handle<engine::Text> m_remainTimesText;
    engine::Handle<engine::SceneObject> m_wheelObject;
    engine::Handle<engine::Image> m_wheelBackground;
    std::vector<engine::Handle<engine::Image>> m_allLampImages;
    std::array<engine::SpritePtr, 4> m_allLampSprites;
    engine::Handle<engine::Button> m_closeButton;
    engine::Handle<engine::Image> m_imageClaimMask;
    engine::Handle<engine::Image> m_imageBonusContainer;
    engine::Handle<engine::Image> m_imageLight;
    std::array<engine::Vec3, 4> m_bonusAppearBezierControl{};
    float wheelMaxSpeed = 180;
    float speedUpDuration = 0.8f;

    // ---- static
    // The menu wheel may be offered: spins left today, and the no-ads purchase or an interstitial.
    static bool IsLuckySpinOn();
    // Whether this retain-bonus reward carries the paid mark of an earlier version.
    static bool IsRetainRewardPaid(const QoReward& reward);
    // Forgets the paid mark once the server has taken the reward back.
    static void ClearRetainRewardPaid();
    // Claims the server's reward of a paid mark; a confirmed claim clears the mark.
    static void ClaimRetainReward(int rewardId);
    // The random source of the winner (tests seed it).
    static std::mt19937& Random();

    int claimCount() const;
    void claimCount(int value);
    // In-game wheel: the next stop needs no video (the forced guide).
    void SetForceToGuideFree();

    // ---- state, for the screens and tests
    WheelStatus status() const { return m_wheelStatus; }
    int bonusIndex() const { return m_bonusIndex; }
    const std::vector<int>& bonusNum() const { return m_bonusNum; }
    const std::vector<int>& weights() const { return m_weights; }
    bool paid() const { return m_bPaid; }
    // The retain-bonus wheel's claim is on its way to the server.
    bool claiming() const { return m_bClaiming; }
    float wheelAngle() const;

    void OnClickMainButton();
    void OnClickCloseButton();
    // The rewarded video's result (in-game wheel).
    void OnVideoResult(bool watched);

    void OnCreated() override;
    void OnOpened() override;
    void OnClosed() override;
    void OnUpdate() override;

private:
    void ChooseTable();
    void BeginSpeedUp();
    void EndSpeedUp();
    void PickAndSlowDown();
    void EndSlowDown();
    void Claim();
    void ClaimRetainBonus(int amount);
    void OnRetainClaimResult(int rewardId, bool success);
    void FinishClaim();
    void AutoClose();
    void CloseAnimation();
    void FinishClose(bool closeInGameDialog);
    void SetLamps(const std::function<bool(int)>& lit);
    void StopSounds();
    void ScaleButtonOut();
    void GrowButton(std::function<void()> then);
    engine::Handle<engine::SceneObject> m_bonusContainer;

    std::vector<int> m_bonusNum;
    std::vector<int> m_weights;
    float m_wheelCurrentSpeed = 0;
    float m_wheelStopBeganRotation = 0;
    float m_wheelStopNeededRotationAngle = 0;
    float m_wheelStopPassedTime = 0;
    int m_lastLampLightIndex = -1;
    int m_bonusIndex = -1;
    bool m_bAdGuide = false;
    bool m_isTriggerBlock = false;
    bool m_bPaid = false;
    bool m_bClaiming = false;
    bool m_bUnusable = false; // a retain-bonus wheel whose server wheel cannot be turned
    QoReward m_retainReward;  // the server's reward this wheel turns
    bool m_bClosing = false;
    bool m_bListening = false;
    int m_lampState = -1;
    int m_flashParity = -1;
    WheelStatus m_wheelStatus = WheelStatus::Prepare;
};
