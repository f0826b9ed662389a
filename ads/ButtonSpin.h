#pragma once
// The lucky-spin button of the home screen and the game. When a rewarded video is cached (and the
// watch-video button is not offering one) it slides in; a tap opens the in-game video wheel. The
// in-game button is also put in service by the card table's reward box (through PopBreakDialog the
// first time, directly later).
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/EventSystem.h"

#include <string>

namespace engine {
class Animator;
class Button;
class Text;
} // namespace engine

class ButtonSpin : public engine::Component {
public:
    enum class Position : int { Home = 0, Game = 1 };
    static constexpr int kHomeSlot = 38;
    static constexpr int kGameSlot = 40;
    static constexpr const char* kShowedBoxKey = "IsShowedBoxToSpinAnimation";
    static constexpr const char* kAppearTween = "SpinAppear";

    engine::Handle<engine::Button> m_buttonContent;
    engine::Handle<engine::Animator> m_animator;
    engine::Handle<engine::Text> m_textMainCountdown;
    engine::Handle<engine::Text> m_textSubCountdown;
    engine::Handle<engine::Text> m_textPolicyInfo;
    Position position = Position::Home;

    // The in-game button, or null.
    static ButtonSpin* spinInGame() { return s_inGameSpinInstance.Get(); }
    static bool IsShowedBoxToSpinAnimation();
    static void SetSpinPanelInGameIsShowed();
    // The time-to-live display of s seconds: "mm:ss" from a minute on, else "ss"; and ".t".
    static std::string MainCountdownText(float seconds);
    static std::string SubCountdownText(float seconds);
    // The query interval while hidden: 2 s at home, a whole number from 8 to 15 s in the game.
    static float QueryInterval(Position position, int randomDraw);

    void Active() { Active(true); }
    void Active(bool directly);
    bool IsAvailable();
    void Freeze();
    void OnClickButton();

    int adId() const { return m_adId; }
    bool isActive() const { return m_isActive; }
    bool isShown() const;
    bool isCanAskAD() const { return m_isCanAskAD; }
    float queryInterval() const { return m_queryInterval; }
    std::string policyText() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { m_bApplicationQuit = true; }

private:
    void Show();
    void Refresh();
    void RefreshTestOverlay();
    void DrawTimeToLive(float seconds);
    void PlayAttention();
    void StopAttention();
    void OnWatchAppear(int, const Kestrel::ObjectArray&);
    void OnWatchDisappear(int, const Kestrel::ObjectArray&);
    bool GuideDue() const;
    void SetShown(bool on);

    static inline engine::Handle<ButtonSpin> s_inGameSpinInstance;
    int m_adId = kHomeSlot;
    bool m_isActive = false;
    float m_time = 0;
    engine::Vec2 m_contentPosition{};
    float m_queryInterval = 0;
    bool m_bApplicationQuit = false;
    bool m_isCanAskAD = true;
};
