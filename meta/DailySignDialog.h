#pragma once
// The daily sign-in dialog: the seven days of the cycle, the sign animation of the day, the coins
// paid by Done, and the rewarded video that doubles the day once (free the very first time). The
// close callback (the end of a pop-up of the launch or back-to-home flow) runs once however the
// dialog ends, by Done, by its close button or with its scene, so that no flow waits for ever.
#include "app/QoBbannerDlg.h"
#include "app/UIClassName.h"
#include "engine/Sprite.h"

#include <array>
#include <functional>

namespace engine {
class Button;
class Image;
class Text;
class RectTransform;
} // namespace engine

class DailySignDialog : public QoBbannerDlg {
public:
    using CloseCallback = std::function<void()>;
    static constexpr int kBaseCoins = 100;
    static constexpr std::array<float, 7> factors{1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.8f};
    static constexpr int kVideoPlacement = 29;
    static constexpr int kBannerPlacement = 10;

    // The coins of day 1..7: 100, 110, 120, 130, 140, 150, 180.
    static int DayCoins(int day);
    // Opens the dialog (with room for a big banner when one is ready) for that day.
    static void Show(int dayNO, CloseCallback callback);

    int currentDay = 0;
    Kestrel::eUIClassName m_currentDailySignName = Kestrel::eUIClassName::DailySignDialog;
    CloseCallback closeCallback;
    bool m_bHasVideo = false;
    bool m_bAdGuide = false;
    bool m_bWatchVideoSuccess = false;

    // The parts the template names.
    struct DayPanel {
        engine::Handle<engine::SceneObject> root;
        engine::Handle<engine::SceneObject> titlePanel;
        engine::Handle<engine::SceneObject> dayImage;
        engine::Handle<engine::SceneObject> bottomPanel;
        engine::Handle<engine::SceneObject> check; // "duiGou"
        engine::Handle<engine::SceneObject> light;
        engine::Handle<engine::SceneObject> coin;
        engine::Handle<engine::Text> amount;
    };
    std::array<DayPanel, 7> days;
    engine::Handle<engine::Button> m_doneButton;
    engine::Handle<engine::SceneObject> m_doneBg;
    engine::Handle<engine::Button> m_videoButton;
    engine::Handle<engine::SceneObject> m_videoBg;
    engine::Handle<engine::SceneObject> m_videoCoinIcon;
    engine::Handle<engine::SceneObject> m_videoIcon;
    engine::Handle<engine::Button> m_closeButton;
    engine::Handle<engine::Button> m_finishButton;
    engine::Handle<engine::Text> m_rewardCoinText;
    engine::Handle<engine::Text> m_nextRefreshText;
    engine::Handle<engine::RectTransform> m_bbannerArea;

    void OnOpened() override;
    void OnUpdate() override;
    void OnClosed() override;

    void OnClickDone();
    void OnClickVideo();
    void OnClickClose();
    void OnVideoResult(bool success);
    // The countdown text of the next refresh ("NextRefreshDailyTime" hh:mm:ss; hidden in the last minute).
    static std::string CountdownText(double secondsToMidnight);

private:
    void FillDays();
    void StartSignAnimation();
    void AfterShake();
    void ShowButtonsAfterSign();
    void RefreshCountdown();
    void CentreDone();
    int TodayState();
    void SetDayAmount(int day, int coins);

    double m_countdownClock = 0;
    double m_shakeLeft = 0;
    double m_shakeTick = 0;
    engine::Vec3 m_shakeBase{};
    float m_checkFill = -1; // drawing the check mark while >= 0
    bool m_done = false;
};

// The check mark of a signed day, drawn by its fill amount.
class DailySignCheckerCtrl : public engine::Component {
public:
    using NoArgsCallback = std::function<void()>;
    bool bUpdate = false;
    float fillAmout = 0;
    engine::Handle<engine::Image> progressImage;
    NoArgsCallback animationFinishCall;
    void OnCreate() override;
    void setVisble(bool update, float fillA, NoArgsCallback finishCall);
    void ScaleAniStart() { Finish(); }
    void ThisCallBack() { Finish(); }

private:
    void Finish() {
        if (animationFinishCall) animationFinishCall();
    }
};

// The little paper shake of the day being signed.
class DailySignPaperAnimation : public engine::Component {
public:
    using FinishCallback = std::function<void()>;
    engine::Vec3 basePos{};
    double time = 0;
    bool bUpdate = false;
    FinishCallback shakeFinishCall;
    static constexpr std::array<engine::Vec3, 10> itemPos{{{-2, -2, 0},
                                                           {-1, -2, 0},
                                                           {1, 2, 0},
                                                           {2, 2, 0},
                                                           {2, -2, 0},
                                                           {2, 2, 0},
                                                           {2, 0, 0},
                                                           {-2, 0, 0},
                                                           {0, 2, 0},
                                                           {0, 0, 0}}};
    void OnCreate() override;
    // Shakes for 0.3 s, then calls back.
    void Shake(FinishCallback done);
    void OnUpdate() override;

private:
    double m_left = 0;
};

// Pay coins to sign a missed day (nothing in the game opens it).
class DailyResignDialog : public QoDialog {
public:
    engine::Handle<engine::Image> m_dayImage;
    engine::Handle<engine::Text> m_dayText;
    engine::Handle<engine::Text> m_contentText;
    engine::Handle<engine::Button> m_resignButton;
    engine::Handle<engine::Button> m_closeButton;
    std::function<void(bool)> m_callBackClickResign;
    void SetResignData(engine::SpritePtr spriteDay, int day, int dayCoin, std::function<void(bool)> onClick);
    void OnOpened() override;
    void OnClickResign();
    void OnClickClose();
};
