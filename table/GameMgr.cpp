#include "table/GameMgr.h"

#include "app/LoadingTransition.h"
#include "app/UIMgr.h"
#include "framework/Messages.h"

using Kestrel::eUIClassName;

void GameMgr::InitData() { m_bStartedCacheMoreGame = false; }

void GameMgr::InitGameScene() {
    m_eGameStatus = static_cast<eGameStatus>(0);
    Kestrel::EventSystem::S()->Send(Kestrel::ePropertyMessage::ChangeTheme);
    UIMgr* ui = UIMgr::Current();
    if (ui) ui->OpenDontDestroyPanel(eUIClassName::BlockPanel, [](engine::SceneObject* o) {
        if (o) o->SetActive(false);
    });
    // A second registration of the same handler is refused by the bus, so restarts do not double it.
    Kestrel::EventSystem::S()->Register(Kestrel::eUICommonMessage::RestartApp,
                                        Kestrel::OnEvent(this, &GameMgr::recvRestartApp));
    if (ui) {
        ui->OpenDontDestroyPanel(eUIClassName::TopPanel);
        ui->OpenDontDestroyPanel(eUIClassName::BottomPanel);
    }
}

void GameMgr::recvRestartApp(int, const Kestrel::ObjectArray&) {
    if (LoadingTransition* transition = LoadingTransition::S()) transition->TransitionSceneAsync("game", nullptr);
}

void GameMgr::OnDestroy() {
    Kestrel::EventSystem::S()->UnRegister(Kestrel::eUICommonMessage::RestartApp,
                                          Kestrel::OnEvent(this, &GameMgr::recvRestartApp));
}
