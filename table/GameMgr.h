#pragma once
// The game controller, as far as the card table calls it: the status (home screen or deal), the
// kind of deal, the record of the deal in progress, and starting, restarting and ending deals.
// The home pop-up queue, the pause panel and the end-of-game dialogs come with the controller's
// own work; here the end of a won deal goes straight back to the home screen.
#include "engine/Event.h"
#include "framework/EventSystem.h"
#include "framework/Singleton.h"

#include <cstdint>
#include <memory>

class GameData;

enum class eGameStatus : int32_t { InMenu = 1, InGame = 2 };
enum class eGameDealType : int32_t { None = 0, Play = 1, Challenge = 2 };

class GameMgr : public Kestrel::TMonoSingleton<GameMgr> {
public:
    static constexpr Kestrel::TMonoSingletonAttribute kSingletonAttribute{"[Game]/GameMgr"};

    eGameStatus GameStatus() const { return m_eGameStatus; }
    eGameDealType GameDealType() const { return m_eGameDealType; }
    bool IsInGame() const { return m_eGameStatus == eGameStatus::InGame; }
    bool IsPausingByFull() const { return m_bIsPausingByFull; }
    void IsPausingByFull(bool value) { m_bIsPausingByFull = value; }
    bool PausePanelIsQuit() const { return m_bPausePanelIsQuit; }
    void PausePanelIsQuit(bool value) { m_bPausePanelIsQuit = value; }
    bool isInTutorial = false;
    // DataManager.challengeID: the daily-challenge line chosen in the calendar.
    int challengeID = 0;

    // Starts (or resumes, for a Play deal with a saved game) a deal with a new record.
    void StartGame(eGameDealType type, int = 0, int = 0, int = 0);
    // Ends the deal as lost (recorded when a move was made) and deals again.
    void RestartGame(bool bNewDeal, bool normalEnd);
    // The end of a deal: records it; a win plays the win animation.
    void EndGame(bool win, bool record, bool normalEnd);
    // After the win animation: the end-of-game chain (here: straight home).
    void StartWinEndProcess();
    // Leaves the table for the home screen.
    void EnterMainMenu(bool launch);
    void ChangeGameStatus(eGameStatus status, int starCount);

    // Once per process: forgets that the more-games list was asked to pre-load.
    void InitData();
    // At every start of scene "game": status 0 and the theme message, the persistent block, top
    // and bottom panels, the restart handler, then the first screen: a deal for a player without
    // wins or with a saved deal, else the home screen.
    void InitGameScene();
    void OnDestroy() override;
    std::shared_ptr<GameData> GetGameData() const { return m_pGameData; }

    // Raised when the end-of-game chain starts (the dialogs hook in here).
    engine::Event<> eventWinEndProcess;
    // Raised on every status change, with the star count.
    engine::Event<eGameStatus, int> eventStatusChanged;

    std::shared_ptr<GameData> m_pGameData;

private:
    std::shared_ptr<GameData> NewGameData() const;
    void recvRestartApp(int key, const Kestrel::ObjectArray& param);

    eGameStatus m_eGameStatus = static_cast<eGameStatus>(0);
    eGameDealType m_eGameDealType = eGameDealType::None;
    bool m_bIsPausingByFull = false;
    bool m_bPausePanelIsQuit = false;
    int m_nAddStarCount = 0;
    bool m_bStartedCacheMoreGame = false;
    bool m_bRestartRegistered = false;
};
