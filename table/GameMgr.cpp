#include "table/GameMgr.h"

#include "framework/EventSystem.h"
#include "table/GameData.h"
#include "table/GameManager.h"
#include "table/TableHooks.h"
#include "table/TablePlayerData.h"

namespace {

void LevelStartReports() {
    int wins = TablePlayerData::TotalWinCount();
    auto& hooks = TableHooks::Get();
    TableHooks::Call(hooks.staPlayLevel, wins + 1, std::string());
    TableHooks::Call(hooks.pluginPlayLevel, wins + 1, wins, std::string());
    TablePlayerData::TodayPlayCount(TablePlayerData::TodayPlayCount() + 1);
}

} // namespace

std::shared_ptr<GameData> GameMgr::NewGameData() const {
    return GameData::Create(TablePlayerData::DrawThreeCard() ? 3 : 1, -1);
}

void GameMgr::ChangeGameStatus(eGameStatus status, int starCount) {
    if (status == m_eGameStatus) return;
    m_eGameStatus = status;
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ChangeStatus,
                                    Kestrel::ObjectArray{std::any(starCount)});
    eventStatusChanged.Invoke(status, starCount);
}

void GameMgr::StartGame(eGameDealType type, int, int, int) {
    m_pGameData = nullptr;
    m_eGameDealType = type;
    ChangeGameStatus(eGameStatus::InGame, 0);
    m_pGameData = NewGameData();
    if (GameManager* gm = GameManager::Instance()) gm->StartGame(m_pGameData, -1);
    LevelStartReports();
}

void GameMgr::RestartGame(bool bNewDeal, bool normalEnd) {
    if (!m_pGameData) m_pGameData = NewGameData();
    EndGame(false, m_pGameData->Moves() > 0, normalEnd);
    m_pGameData->Reset();
    if (GameManager* gm = GameManager::Instance()) gm->RestartGame(bNewDeal);
    LevelStartReports();
}

void GameMgr::EndGame(bool win, bool record, bool normalEnd) {
    auto& hooks = TableHooks::Get();
    TableHooks::Call(hooks.setHapticsActive, false);
    if (!m_pGameData) return;
    m_pGameData->SetResult(win, record, normalEnd);
    GameManager* gm = GameManager::Instance();
    if (win) {
        TableHooks::Call(hooks.hideBottomBarInGame);
        if (gm) gm->PlayWinAnimation();
    }
    int wins = TablePlayerData::TotalWinCount();
    nlohmann::ordered_json fields = {
        {"stage_id", std::to_string(win ? wins : wins + 1)},
        {"game_mode", gm ? gm->gameMode : std::string()},
        {"game_id",
         std::to_string(m_eGameDealType == eGameDealType::Challenge ? challengeID : m_pGameData->GameID())},
        {"game_target_steps", gm ? gm->targetSteps : 0},
        {"game_type", TablePlayerData::DrawThreeCard() ? "3cards" : "1card"},
        {"start_type", gm ? gm->startType : std::string()},
        {"is_clear", win},
        {"is_die", gm && gm->isDie},
        {"operation_times", m_pGameData->Moves()},
        {"time_cost", m_pGameData->PlayedTime()},
        {"point", m_pGameData->Score()},
        {"magic", gm ? gm->magicNum : 0},
        {"hint", gm ? gm->hintNum : 0},
        {"undo", gm ? gm->undoNum : 0}};
    TableHooks::Call(hooks.sendEvent, std::string("game_finish"), fields);
}

void GameMgr::StartWinEndProcess() {
    if (!eventWinEndProcess.Empty()) {
        eventWinEndProcess.Invoke();
        return;
    }
    EnterMainMenu(false);
}

void GameMgr::EnterMainMenu(bool) {
    if (GameManager* gm = GameManager::Instance()) gm->BackToMenu();
    if (m_pGameData) m_nAddStarCount = m_pGameData->RewardStar();
    ChangeGameStatus(eGameStatus::InMenu, m_nAddStarCount);
    m_pGameData = NewGameData();
}
