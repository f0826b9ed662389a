#pragma once
// The bar along the bottom of the game scene. On the home screen it holds the Play button with its
// attention finger, the feature buttons (shop, bag, daily task, daily sign-in, daily challenge,
// help, settings) with their lock overlays and red dots, the star button and the background of the
// current city; it also runs the idle finger hints of the home screen. In a deal it is the table's
// tool row: hint, undo, magic wand, shuffle, settings and the menu. Opened once as the persistent
// panel BottomPanel; it switches between its groups on every status change and slides away while a
// panel covers the home screen.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "meta/CityInfo.h"

#include <vector>

class BottomPanel : public engine::Component {
public:
    static constexpr float kNotFirstIdleHintTime = 10;

    // ---- scene references (set by the template)
    engine::Handle<engine::SceneObject> m_goHome;
    engine::Handle<engine::SceneObject> m_goInGame;
    engine::Handle<engine::Button> m_buttonPlay;
    engine::Handle<engine::SceneObject> m_goPlayNode;
    engine::Handle<engine::SceneObject> m_goPlayFinger;
    engine::Handle<engine::SceneObject> m_goIdleFinger;
    engine::Handle<engine::Button> m_buttonShop;
    engine::Handle<engine::SceneObject> m_goShopLock;
    engine::Handle<engine::SceneObject> m_goShopRedDot;
    engine::Handle<engine::Button> m_buttonBag;
    engine::Handle<engine::SceneObject> m_goBagLock;
    engine::Handle<engine::SceneObject> m_goBagRedDot;
    engine::Handle<engine::Button> m_buttonDailyTask;
    engine::Handle<engine::SceneObject> m_goDailyTaskRedDot;
    engine::Handle<engine::Button> m_buttonDailySign;
    engine::Handle<engine::SceneObject> m_goDailySignLock;
    engine::Handle<engine::SceneObject> m_goDailySignRedDot;
    engine::Handle<engine::Button> m_buttonDailyChallenge;
    engine::Handle<engine::SceneObject> m_goDailyChallengeLock;
    engine::Handle<engine::SceneObject> m_goDailyChallengeRedDot;
    engine::Handle<engine::SceneObject> m_goCityBG;
    engine::Handle<engine::Image> m_imageCityPlaceholder;
    engine::Handle<engine::Button> m_buttonHelp;
    engine::Handle<engine::Button> m_buttonSettingHalf;
    engine::Handle<engine::Button> m_buttonSettingFull;
    engine::Handle<engine::Button> m_buttonHint;
    engine::Handle<engine::Button> m_buttonUndo;
    engine::Handle<engine::Button> m_buttonMagic;
    engine::Handle<engine::Text> m_textMagicCount;
    engine::Handle<engine::Button> m_buttonShuffle;
    engine::Handle<engine::Text> m_textShuffleCount;
    engine::Handle<engine::Button> m_buttonMenu;
    engine::Handle<engine::SceneObject> m_goHintFinger;
    engine::Handle<engine::SceneObject> m_goHintIcon;
    engine::Handle<engine::Image> m_imageHintLight;
    engine::Handle<engine::SceneObject> m_goSettingRedDot;
    std::vector<engine::Handle<engine::SceneObject>> m_goSplitters;
    engine::Handle<engine::SceneObject> m_goStarButtonWithStar;
    engine::Handle<engine::SceneObject> m_goStarButtonNoStar;
    engine::Handle<engine::SceneObject> m_goStar;

    // ---- operations for other parts
    // A guide is on screen and will end with GuideStepOver; the guides show nothing, so never.
    bool ProcessBackToHomeGuide();
    // Hides the in-game group.
    void ForceHideInGame();
    // In a deal, switches the in-game group off and on again.
    void Reactive();
    // World y of the top edge of the in-game group (20 units lower, 100 higher with ad buttons).
    float GetInGamePanelHeight(bool withADButtons);
    engine::Vec3 GetPositionOfStar() const;
    void HideStar();
    void ShowStar();

    // ---- buttons
    void onClickPlay();
    void onClickShop();
    void onClickBag();
    void onClickDailyTask();
    void onClickDailySign();
    void onClickDailyChallenge();
    void onClickHelp();
    void onClickSetting();
    void onClickHint();
    void onClickUndo();
    void onTriggerPress(bool start);
    void onClickMagic();
    void onClickShuffle();
    void onClickMenu();

    // The Play finger: b true arms it (delay 0 picks the delay by total wins), false turns it off.
    void ShowFinger(bool b, float delay, int count);
    bool PlayFingerPending() const { return m_timerID != -1; }
    float idleTime() const { return m_fIdleTime; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void recvChangeStatus(int, const Kestrel::ObjectArray&);
    void recvOpenPanel(int, const Kestrel::ObjectArray&);
    void recvOnClosePanelStart(int, const Kestrel::ObjectArray&);
    void recvClosePanel(int, const Kestrel::ObjectArray&);
    void recvOpenDialog(int, const Kestrel::ObjectArray&);
    void recvCloseDialog(int, const Kestrel::ObjectArray&);
    void recvRefreshCoins(int, const Kestrel::ObjectArray&);
    void recvRefreshItemCount(int, const Kestrel::ObjectArray&);
    void recvRefreshDailyProcess(int, const Kestrel::ObjectArray&);
    void recvRefreshBagNew(int, const Kestrel::ObjectArray&);
    void recvRefreshDailySignIcon(int, const Kestrel::ObjectArray&);
    void RecvRefreshCity(int, const Kestrel::ObjectArray&);
    void recvCityUnlockTypeChanged(int, const Kestrel::ObjectArray&);
    void recvCityPreviewWillAppear(int, const Kestrel::ObjectArray&);
    void recvCityPreviewWillDisappear(int, const Kestrel::ObjectArray&);
    void recvPlayAddItemAction(int, const Kestrel::ObjectArray&);
    void recvTriggerAutoHint(int, const Kestrel::ObjectArray&);
    void Listen(bool on);
    void StopHintPulse();
    void SlideTo(float x);
    void PlayFinger();
    void refreshFunctionStatus();
    void RefreshDailyTaskRedDot();
    void RefreshToolCount(int itemId);
    static void ShowLock(const engine::Handle<engine::Button>& button,
                         const engine::Handle<engine::SceneObject>& lock, int feature);

    Jv::CityInfo m_oldCityInfo;
    float m_fIdleTime = 0;
    bool m_bFirstIdleHint = false;
    float m_fFirstIdleHintTime = 5;
    bool m_bOpenDialogOrPanel = false;
    bool m_bHintPlayButton = false;
    bool m_firstEnterHome = true;
    int m_timerID = -1;
};
