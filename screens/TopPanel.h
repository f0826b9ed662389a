#pragma once
// The bar across the top of the game scene. On the home screen it shows the main menu: the
// trophy, the level with its experience bar, the player's name and the coins. In a deal it shows
// the moves, score and time. After a won deal it is where the experience is animated into the
// level bar, through the best-score dialog's experience display and the level-up dialog.
// Opened once as the persistent panel TopPanel.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"

#include <string>
#include <vector>

class TopPanel : public engine::Component {
public:
    enum class eAddType : int { NONE = 0, EXP = 1, COIN = 2 };
    static constexpr float TOP_MOVE_OFFSETY = 300.0f;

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
    void WriteCoins(int coins);
    void WriteScore(int score);
    void SetLevelText(int level);
    void OnWinAddExpShown(int nAddValue, bool skipped, int level, int exp, int cur, int need);
    void FinishExpStep();

    int m_nScore = 0;
    bool m_bInMenu = true;
    bool m_mainMenuShown = true;
    engine::Vec3 m_vecTopCoinIconPosition{};
    std::vector<int> m_listeners;
};
