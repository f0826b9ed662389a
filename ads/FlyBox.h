#pragma once
// The fly box: a winged box that flies across the screen and back while a high or middle grade
// rewarded video is cached for slot 31; a tap opens its reward dialog (10 coins, or 15 or 10 times
// as much after a video). Only UIFlyBox::Active schedules a flight; the screens do not call it.
#include "app/QoDialog.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {
class Animator;
class Button;
class Text;
} // namespace engine

class UIFlyBox : public engine::Component {
public:
    static constexpr int kBaseCoins = 10;
    static constexpr double kAdNoFillRequeryInterval = 15;
    static constexpr float kFlyBoxGUIWidth = 100;
    static constexpr float kFlyNormalSpeed = 130;
    static constexpr float kAnimationNormalSpeed = 0.3f;
    static constexpr float kFlyQuickSpeed = 850;
    static constexpr float kAnimationQuickSpeed = 2;
    static constexpr const char* kFlyingTweenerId = "flyingAnimation";
    static constexpr int kSlot = 31;

    engine::Handle<engine::Button> m_mainButton;
    engine::Handle<engine::Text> m_coinText;
    engine::Handle<engine::Animator> m_flyAnimator;

    static UIFlyBox* Current() { return s_instance.Get(); }
    // The flight's duration across a canvas of that width and back.
    static double FlightSeconds(float canvasWidth);

    void Active(bool first);
    void Freeze();
    void TryToShowFlyBox();
    void ShowFlyBox();
    void ShowEscape();
    void OnClick();

    bool isFlying() const { return m_flyingTweener && m_flyingTweener->IsActive(); }
    bool isAttemptScheduled() const { return IsInvoking("TryToShowFlyBox"); }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void StopFlight();
    // Hidden, untappable, no flight.
    void EndFlight();
    void SetShown(bool on);
    void SetWingSpeed(float speed);
    static inline engine::Handle<UIFlyBox> s_instance;
    engine::Vec2 m_position{};
    engine::TweenPtr m_flyingTweener;
    int m_callCount = 0;
};

class UIFlyBoxRewardDialog : public QoDialog {
public:
    static constexpr int kMiddleVideoMultiples = 10;
    static constexpr int kHightVideoMultiples = 15;

    int baseCoins = UIFlyBox::kBaseCoins;
    int videoADID = UIFlyBox::kSlot;
    engine::Handle<engine::Text> m_rewardText;
    engine::Handle<engine::Button> m_videoButton;
    engine::Handle<engine::Button> m_claimButton;
    engine::Handle<engine::Button> m_closeButton;
    engine::Handle<engine::Text> m_videoMultipleText;

    int usingMultiples() const { return m_usingMultiples; }

    void OnClickClose();
    void OnClickVideo();
    void OnVideoResult(bool watched);
    void OnClickClaim();

    void OnOpened() override;
    void OnClosed() override;

private:
    void CloseSelf();
    int m_usingMultiples = kMiddleVideoMultiples;
    bool m_bListening = false;
    bool m_bDone = false;
    bool m_bWatched = false;
};
