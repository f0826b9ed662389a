// The game controller's part in each start of scene "game": the persistent panels, the restart of
// the application through the scene transition, and the choice of the first screen.
#include "app/LoadingTransition.h"
#include "app/UIMgr.h"
#include "framework/Messages.h"
#include "table/GameData.h"
#include "table/GameMgr.h"
#include "table/TablePlayerData.h"

using Kestrel::eUIClassName;

void GameMgr::InitData() {
    m_bStartedCacheMoreGame = false;
}

void GameMgr::InitGameScene() {
    m_eGameStatus = static_cast<eGameStatus>(0);
    Kestrel::EventSystem::S()->Send(Kestrel::ePropertyMessage::ChangeTheme);
    UIMgr* ui = UIMgr::Current();
    if (ui)
        ui->OpenDontDestroyPanel(eUIClassName::BlockPanel, [](engine::SceneObject* o) {
            if (o) o->SetActive(false);
        });
    // Registered once: the controller outlives the scene, so restarts do not double the handler.
    if (!m_bRestartRegistered)
        m_bRestartRegistered = Kestrel::EventSystem::S()->Register(
            Kestrel::eUICommonMessage::RestartApp, Kestrel::OnEvent(this, &GameMgr::recvRestartApp));
    if (ui) {
        ui->OpenDontDestroyPanel(eUIClassName::TopPanel);
        ui->OpenDontDestroyPanel(eUIClassName::BottomPanel);
    }
    // A new player goes straight into a deal; so does a player with a saved deal.
    if (TablePlayerData::TotalWinCount() == 0) {
        StartGame(eGameDealType::Play);
        return;
    }
    m_pGameData = NewGameData();
    if (GameData::HaveSavedDeal()) {
        StartGame(eGameDealType::Play);
        return;
    }
    EnterMainMenu(true);
}

void GameMgr::recvRestartApp(int, const Kestrel::ObjectArray&) {
    if (LoadingTransition* transition = LoadingTransition::S())
        transition->TransitionSceneAsync("game", nullptr);
}

void GameMgr::OnDestroy() {
    m_bRestartRegistered = false;
    if (auto* bus = Kestrel::EventSystem::S())
        bus->UnRegister(Kestrel::eUICommonMessage::RestartApp,
                        Kestrel::OnEvent(this, &GameMgr::recvRestartApp));
}
