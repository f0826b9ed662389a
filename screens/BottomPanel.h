#pragma once
// The bar along the bottom of the game scene. On the home screen it holds the Play button; in a
// deal it is the table's tool row: hint, undo and the menu. Opened once as the persistent panel
// BottomPanel; it switches between its groups on every status change.
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "table/ConstData.h"

class BottomPanel : public engine::Component {
public:
    // ---- scene references (set by the template)
    engine::Handle<engine::SceneObject> m_goHome;
    engine::Handle<engine::SceneObject> m_goInGame;
    engine::Handle<engine::Button> m_buttonPlay;
    engine::Handle<engine::Button> m_buttonHint;
    engine::Handle<engine::Button> m_buttonUndo;
    engine::Handle<engine::Button> m_buttonMenu;
    engine::Handle<engine::SceneObject> m_goHintIcon;
    engine::Handle<engine::Image> m_imageHintLight;
    engine::Handle<engine::Button> m_buttonMagic;
    engine::Handle<engine::Text> m_textMagicCount;
    engine::Handle<engine::Button> m_buttonShuffle;
    engine::Handle<engine::Text> m_textShuffleCount;
    engine::Handle<engine::Button> m_buttonHelp;

    // Hides the in-game group.
    void ForceHideInGame();
    // In a deal, switches the in-game group off and on again.
    void Reactive();
    // World y of the top edge of the in-game group (20 units lower, 100 higher with ad buttons).
    float GetInGamePanelHeight(bool withADButtons);

    void onClickPlay();
    void onClickHint();
    void onClickUndo();
    void onTriggerPress(bool start);
    void onClickMenu();
    // The tools: the wand's dialog in a deal (else the draw hint); the shuffle's when the table allows one.
    void onClickMagic();
    void onClickShuffle();
    // Asks to start the card tutorial.
    void onClickHelp();

    void OnCreate() override;
    void OnDestroy() override;

private:
    void recvChangeStatus(int, const Kestrel::ObjectArray&);
    void recvTriggerAutoHint(int, const Kestrel::ObjectArray&);
    void recvRefreshItemCount(int, const Kestrel::ObjectArray&);
    void RefreshToolCount(ConstData::eItemID id);
    void StopHintPulse();
};
