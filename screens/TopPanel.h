#pragma once
// The bar across the top of the game scene. On the home screen it shows the main menu (the
// trophy, the level with its experience bar, the player's name, the coins with the coin-shop
// buttons and the settings) and a row of shortcuts (more games, messenger invite, on-sale bundle,
// city preview, cloud login, developer test). While a sliding panel is open a sub menu with the
// panel's title and a close button takes the main menu's place. In a deal it shows the moves,
// score and time with the in-game bag and statistics buttons. After a won deal it is where the
// experience is animated into the level bar, through the best-score dialog's experience display
// and the level-up dialog. Opened once as the persistent panel TopPanel. A gain that crosses
// levels ends the bar on the level it reaches (the level-up dialog's level), also when it spans
// several levels, rather than on the next level only.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"

#include <string>
#include <vector>

class TrophyItem;

class TopPanel : public engine::Component {
public:
    enum class eAddType : int { NONE = 0, EXP = 1, COIN = 2 };
    static constexpr float TOP_MOVE_OFFSETY = 300.0f;
    // Coins paid for the first visit of the more-games list in a local day.
    static constexpr int kMoreGameDailyCoins = 20;

    // ---- scene references (set by the template)
    engine::Handle<engine::SceneObject> m_goMainMenu;
    engine::Handle<engine::SceneObject> m_goSubMenu;
    engine::Handle<engine::SceneObject> m_goOtherMenu;
    engine::Handle<engine::SceneObject> m_goInGame;
    engine::Handle<engine::SceneObject> m_goInTutorial;
    engine::Handle<engine::SceneObject> m_goHintFinger;
    engine::Handle<engine::SceneObject> m_goCityLabel;
    engine::Handle<engine::Button> m_buttonTrophy;
    engine::Handle<engine::Button> m_buttonSetting;
    engine::Handle<engine::Text> m_textLevel;
    engine::Handle<engine::Text> m_textName;
    engine::Handle<engine::Text> m_textTitle;
    std::vector<engine::Handle<engine::Text>> m_textCoins;
    std::vector<engine::Handle<engine::Button>> m_buttonCoinShops;
    engine::Handle<engine::Image> m_imageCoin;
    engine::Handle<engine::Slider> m_sliderExp;
    engine::Handle<engine::Text> m_textScore;
    engine::Handle<engine::Text> m_textTime;
    engine::Handle<engine::Text> m_textMove;
    engine::Handle<engine::Button> m_buttonName;
    engine::Handle<engine::Button> m_buttonClose;
    engine::Handle<engine::Text> m_textCityLabel;
    engine::Handle<engine::Button> m_buttonTest;
    engine::Handle<engine::Text> m_textTest;
    engine::Handle<engine::Button> m_buttonMessenger;
    engine::Handle<engine::SceneObject> m_goMessenger;
    engine::Handle<engine::Button> m_buttonOnSale;
    engine::Handle<engine::SceneObject> m_goOnSale;
    engine::Handle<engine::Button> m_buttonMoreGames;
    engine::Handle<engine::SceneObject> m_goMoreGames;
    engine::Handle<engine::SceneObject> m_goMoreGameCoinHint;
    engine::Handle<engine::Button> m_buttonCityPreview;
    engine::Handle<engine::Button> m_buttonCloudLogin;
    engine::Handle<engine::SceneObject> m_goInGameBag;
    engine::Handle<engine::Button> m_buttonInGameBag;
    engine::Handle<engine::SceneObject> m_goInGameBagRedHint;
    engine::Handle<engine::Button> m_buttonInGameStat;
    engine::Handle<engine::SceneObject> m_goInGameStatRedPoint;
    // The trophy of the player's level on the trophy button (found under it when not set).
    engine::Handle<TrophyItem> m_trophyItem;

    // ---- operations for other parts
    // In a deal, brings the main menu back for a reward; then adds coins or experience.
    void AutoShowMenu(eAddType addType, int addValue);
    // In a deal, hides the main menu again.
    void AutoHideMenu();
    // Shows the level bar (addValue <= 0), or animates an experience gain.
    void refreshExp(int nAddValue);
    // Hides the in-game group and the hint finger.
    void ForceHideInGame();
    // Slides between the main menu and the panel sub menu titled with the translated term.
    void MoveTopMenu(bool bShowMainMenu, float duration, const std::string& panelTitle);
    void SetButtonCoinShopIsInteractable(bool b);
    void SetCloseButtonInteractable(bool b);
    // Highlights the close button when the guide asks for it (the guides show nothing).
    void GuideForceClickClose(float fDelay);
    // Sets the in-game bag and statistics buttons interactable.
    void TriggerGameTopMenuButton(bool bEnable);
    bool ProcessBackToHomeGuide() { return false; }

    // ---- buttons
    void onClickTrophy();
    void onClickName();
    void onClickCoinShop();
    void onClickSetting();
    void onClickMessenger();
    void onClickOnSale();
    void onClickMoreGames();
    void onClickCityPreview();
    void onClickInGameBag();
    void onClickInGameStat();
    void onClickTest();
    void onClickClose();
    void onClickCloudLogin();

    bool InMenu() const { return m_bInMenu; }
    bool IsMainMenuShown() const { return m_mainMenuShown; }
    int ShownScore() const { return m_nScore; }
    engine::Vec3 TopCoinIconPosition() const { return m_vecTopCoinIconPosition; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void recvChangeStatus(int, const Kestrel::ObjectArray&);
    void recvPlayAddCoins(int, const Kestrel::ObjectArray&);
    void recvRefreshCoins(int, const Kestrel::ObjectArray&);
    void recvRefreshName(int, const Kestrel::ObjectArray&);
    void recvMove(int, const Kestrel::ObjectArray&);
    void recvChangeScore(int, const Kestrel::ObjectArray&);
    void recvRefreshTime(int, const Kestrel::ObjectArray&);
    void recvRefreshBagNew(int, const Kestrel::ObjectArray&);
    void RecvRefreshCity(int, const Kestrel::ObjectArray&);
    void recvRefreshFBMessengerIcon(int, const Kestrel::ObjectArray&);
    void recvRefreshGameStatRedPoint(int, const Kestrel::ObjectArray&);
    void recvUpdateMoreGameIconFinish(int, const Kestrel::ObjectArray&);
    void recvRefreshMoreGameAddCoinHint(int, const Kestrel::ObjectArray&);
    void recvShowClosePanelHintFinger(int, const Kestrel::ObjectArray&);
    void RefreshOnSale();
    void RefreshMessenger();
    void RefreshMoreGames();
    void RefreshTestButton();
    void RefreshInGameBagHint();
    void ShowInGameBagHint();
    void PlaceHintFingerUnder(const engine::SceneObject& button);
    void Listen(bool on);
    void WriteCoins(int coins);
    void WriteScore(int score);
    void SetLevelText(int level);
    void RefreshTrophyBadge(int level);
    void OnWinAddExpShown(int nAddValue, bool skipped, int level, int cur, int need);
    void FinishExpStep();

    int m_nScore = 0;
    bool m_bInMenu = true;
    bool m_mainMenuShown = true;
    float m_mainMenuY = 0, m_subMenuY = 0; // the menus' places when they show
    engine::Vec3 m_vecTopCoinIconPosition{};
    int m_purchaseToken = 0;
};
