#pragma once
// The pause screen: a full-screen system panel with a big-banner slot. It is shown after the
// player was away (Pause) or on the back key (Quit) and holds game time at 0 until it is closed. It
// offers resume, quit (Quit type), a sound switch and a rewarded video worth 100 coins; a resume
// from the Pause type may show an interstitial.
#include "app/QoBbannerDlg.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class PausePanel : public QoBbannerDlg {
public:
    enum class PanelType : int { Pause = 0, Quit = 1 };

    static constexpr int kWatchVideoReward = 100;
    static constexpr int kBBannerSlotPause = 21;
    static constexpr int kBBannerSlotQuit = 33;
    static constexpr int kResumeInterstitialSlot = 23;
    static constexpr int kVideoSlot = 25;

    // Opens the pause screen as a full-screen system panel of that type.
    static void Show(PanelType type);
    // Cancels the pending timer, clears the controller's pause flag, sets the time scale back to 1
    // and closes the screen.
    static void ForceClose();
    static bool IsShown();
    static PanelType ShownType() { return s_type; }
    static inline int s_nTimer = -1;

    // ---- scene references (set by the template)
    engine::Handle<engine::RawImage> m_rawImageBG;
    engine::Handle<engine::Button> m_buttonSound;
    engine::Handle<engine::Button> m_buttonStart;
    engine::Handle<engine::Button> m_buttonWatchVideo;
    engine::Handle<engine::Button> m_buttonDone;
    engine::Handle<engine::Button> m_buttonQuit;
    engine::Handle<engine::Button> m_buttonQuitStart;
    engine::Handle<engine::Image> m_imageAD;
    engine::Handle<engine::SceneObject> m_goWatchResultDialog;
    engine::Handle<engine::Image> m_imageRewardIcon;
    engine::Handle<engine::Text> m_textRewardCount;
    engine::Handle<engine::Text> m_textContent;
    engine::Handle<engine::Text> m_textWatchReward;
    engine::Handle<engine::Text> m_textWatchRewardDisable;
    engine::Handle<engine::SceneObject> m_goPauseTitle;
    engine::Handle<engine::SceneObject> m_goQuitTitle;
    engine::Handle<engine::SceneObject> m_goBundleOfferTemplate;
    engine::Handle<engine::SceneObject> m_goBottomBarEnable;
    engine::Handle<engine::SceneObject> m_goBottomBarDisable;

    PanelType panelType = PanelType::Pause;
    bool m_bQuitApplication = false;
    bool m_isWatchedVideo = false;

    PanelType type() const { return panelType; }
    void type(PanelType value);

    void OnOpened() override;
    void OnClosed() override;
    void OnApplicationQuit() override { m_bQuitApplication = true; }

    void onClickSound();
    void onClickStart();
    void onClickWatchVideo();
    void onClickDone();
    void onClickQuit();
    // The box with the video's outcome: the coins paid, or that no video was there.
    void ShowResult(bool success);

private:
    void RefreshSound();
    void ApplyType();

    bool m_started = false;
    static inline PanelType s_type = PanelType::Pause;
    static inline bool s_shown = false;
};
