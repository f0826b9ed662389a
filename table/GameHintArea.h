#pragma once
// The in-game hint panel: the table engine's text hints, the lose hint with its two ways out
// (restart the deal, use the magic wand), the offer to finish the deal automatically, the stock
// counter and unlock button of the locked-stock mode, the deal description and, for developers,
// three test buttons. It shows what the table engine and the game controller tell it.
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"

class GameHintArea : public engine::Component {
public:
    // ---- scene references (set by the template)
    engine::Handle<engine::SceneObject> m_goEditorObjects;
    engine::Handle<engine::Button> m_buttonCheatAuto;
    engine::Handle<engine::Button> m_buttonCheatWin;
    engine::Handle<engine::Button> m_buttonCheatLose;
    engine::Handle<engine::Text> m_textTotalGameCount;
    engine::Handle<engine::Text> m_textGameNumber;
    engine::Handle<engine::SceneObject> m_goTextHintBG;
    engine::Handle<engine::Text> m_textGameMoveHint;
    engine::Handle<engine::SceneObject> m_goGuideHintImage;
    engine::Handle<engine::SceneObject> m_goLoseHint;
    engine::Handle<engine::Button> m_buttonRestart;
    engine::Handle<engine::Button> m_buttonUseMagic;
    engine::Handle<engine::SceneObject> m_goCanFinish;
    engine::Handle<engine::Button> m_buttonFinish;
    engine::Handle<engine::SceneObject> m_goAutoFinishFullType;
    engine::Handle<engine::SceneObject> m_goAutoFinishButtonType;
    engine::Handle<engine::Button> m_buttonAutoFinish2;
    engine::Handle<engine::Button> m_buttonAutoFinishClose;
    engine::Handle<engine::Text> m_textPileFlipCount;
    engine::Handle<engine::Button> m_buttonUnlockPile;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { m_bApplicationQuit = true; }

    void Refresh();

private:
    void recvTriggerMoveHint(int, const Kestrel::ObjectArray&);
    void recvTriggerLoseHint(int, const Kestrel::ObjectArray&);
    void recvTriggerFinishHint(int, const Kestrel::ObjectArray&);
    void recvRefreshVegasUIPos(int, const Kestrel::ObjectArray&);
    void recvRefreshPileCount(int, const Kestrel::ObjectArray&);
    void onClickRestart();
    void onClickUseMagic();
    void onClickFinish();
    void onClickAutoFinishClose();
    void onClickCheatWin();
    void onClickCheatLose();
    bool m_bApplicationQuit = false;
};
