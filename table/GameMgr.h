#pragma once
// The game controller: whether the player is on the home screen or in a deal, which kind of deal
// runs and the record that belongs to it. It starts, resumes, restarts, ends and leaves deals,
// drives the table engine through a handful of calls, forwards the table's button messages to it,
// runs the home pop-up queue when the home screen is entered, walks a won deal through the chain
// of end-of-game dialogs, and reacts to the application being paused, resumed and quit and to the
// back key. A component singleton at "[Game]/GameMgr", kept across scene loads.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/EventSystem.h"
#include "framework/PQueue.h"
#include "framework/Singleton.h"

#include <cstdint>
#include <memory>
#include <string>

class GameData;

enum class eGameStatus : int32_t { InMenu = 1, InGame = 2 };
enum class eGameDealType : int32_t { None = 0, Play = 1, Challenge = 2 };
// The messages of the home pop-up queue.
enum class eHomeQueueMessage : int {
    UpdateCheck = 1,
    AppLaunchNotification = 2,
    BackToHomeNotification = 10,
    RemainingAppLaunchNotifications = 11,
    DailyTasks = 12,
};

class GameMgr : public Kestrel::TMonoSingleton<GameMgr> {
public:
    static constexpr Kestrel::TMonoSingletonAttribute kSingletonAttribute{"[Game]/GameMgr"};
    // Seconds of game time before the home queue hands out its first message.
    static constexpr double kHomeQueueStartDelay = 0.8;
    // A lost deal longer than this (seconds of clock) asks for the interstitial of slot 8.
    static constexpr int kLoseInterstitialSeconds = 60;
    static constexpr int kMaxLevel = 9999;

    // ---- status
    eGameStatus GameStatus() const { return m_eGameStatus; }
    eGameDealType GameDealType() const { return m_eGameDealType; }
    bool IsInGame() const { return m_eGameStatus == eGameStatus::InGame; }
    bool IsPausingByFull() const { return m_bIsPausingByFull; }
    void IsPausingByFull(bool value) { m_bIsPausingByFull = value; }
    bool PausePanelIsQuit() const { return m_bPausePanelIsQuit; }
    void PausePanelIsQuit(bool value) { m_bPausePanelIsQuit = value; }
    // The card tutorial started from the help button is running.
    bool isInTutorial = false;
    // The deal line of the daily challenge chosen in the calendar: reads and writes
    // DataManager::challengeID.
    struct ChallengeIdRef {
        operator int() const;
        ChallengeIdRef& operator=(int value);
    } challengeID;

    // ---- life cycle (called by the start-up component)
    // Once per process.
    void InitData();
    // Each start of the game scene: the persistent panels, the handlers and the first screen.
    void InitGameScene();

    // ---- deals
    // Starts a deal, or resumes the saved one; the three integers are accepted and not used.
    void StartGame(eGameDealType type, int nSpecialDifficulty = 0, int nSuitCount = 0, int nGameNumber = 0);
    // Resumes the saved deal at start-up.
    void ResumeGameDirectly();
    // Ends the deal as lost (recorded when a move was made) and deals again.
    void RestartGame(bool bNewDeal, bool normalEnd);
    // Leaves the table for the home screen; unless launching, runs the home pop-up queue.
    void EnterMainMenu(bool launch);
    // Ends the deal: records it; a win plays the win animation, a long loss asks for an ad.
    void EndGame(bool win, bool record, bool normalEnd);
    // After the win animation: the chain of end-of-game dialogs.
    void StartWinEndProcess();
    void ChangeGameStatus(eGameStatus status, int starCount);
    // The record of the deal in progress; outside a deal an error line, and the stored record.
    std::shared_ptr<GameData> GetGameData() const;
    bool CanUseMagic() const { return IsInGame(); }
    bool CanUseShuffle() const;
    // The help dialog's confirmation: the card tutorial.
    void ShowTutorial();

    // ---- home pop-up queue
    // Hands out the next queued message one frame later (at most one hand-out is pending).
    void DeQueueDelay();
    void OnHomeTaskFinishedCallback() { DeQueueDelay(); }
    const Mv::PQueue* HomeQueue() const { return m_homeQueue.get(); }
    // Raised with each message handed out.
    engine::Event<const Mv::PQMessage&> eventHomeQueueMessage;

    // ---- end-of-game chain (handlers of ProcessBestScoreOver, ProcessDailyChallengeOver,
    // ProcessAddExpOver; the steps call the next one directly when their dialog does not apply)
    void recvProcessBestScoreOver(int key, const Kestrel::ObjectArray& param);
    void recvProcessDailyChallengeOver(int key, const Kestrel::ObjectArray& param);
    void recvProcessAddExpOver(int key, const Kestrel::ObjectArray& param);
    // Experience of a won deal: 10, or 20 on the fifth or a tenth win of a day once the guide is over.
    static int WinExperience();

    // Raised when the end-of-game chain starts.
    engine::Event<> eventWinEndProcess;
    // Raised on every status change, with the star count.
    engine::Event<eGameStatus, int> eventStatusChanged;

    // ---- component hooks
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Unix seconds of the last application pause (0 until one is recorded).
    double PausedSecs() const { return m_nPausedSecs; }

    std::shared_ptr<GameData> m_pGameData;

private:
    std::shared_ptr<GameData> NewGameData() const;
    void RegisterHandlers();
    void UnregisterHandlers();
    void NewHomeQueue(bool launch);
    void DropHomeQueue();
    void ReleaseHomeQueueBlock();
    void OnPQMessage(Mv::PQueue& queue, Mv::PQMessage& message);
    engine::Routine StartToDeQueueTask();
    engine::Routine DeQueue();
    engine::Routine GuideStepOverRoutine();
    void SendLevelStartReports();
    void ApplyMoreGamesPreloadRule();
    void SendFirstInitBreadcrumb(const std::string& text);
    void SystemComeBack();
    void ProcessAddExp();
    void OpenResultDialog();
    void SendGameFinish(bool win);
    // The challenge date: true with its three parts when it lies in this month or the month before.
    bool ChallengeDateIsRecent(std::string parts[3]) const;
    void LowerTutorialFlag();
    // The win animation over the table, when the table engine shows none of its own.
    void ShowWinAnimation(engine::SceneObject& table);
    void FinishWinAnimation();

    // bus handlers
    void recvChangeLeftOrRightHand(int, const Kestrel::ObjectArray&);
    void recvChangeAutoHint(int, const Kestrel::ObjectArray&);
    void recvRefreshCards(int, const Kestrel::ObjectArray&);
    void recvFlyBoxDidClaimReward(int, const Kestrel::ObjectArray&) {}
    void recvGuideStepOver(int, const Kestrel::ObjectArray&);
    void recvShowChallengeDate(int, const Kestrel::ObjectArray&);
    void recvClickShowHint(int, const Kestrel::ObjectArray&);
    void recvClickUndo(int, const Kestrel::ObjectArray&);
    void recvPressUndo(int, const Kestrel::ObjectArray&) {}
    void recvUseMagicWand(int, const Kestrel::ObjectArray&);
    void recvUseShuffle(int, const Kestrel::ObjectArray&);
    void recvUnlockPile(int, const Kestrel::ObjectArray&);
    void recvClickAutoWin(int, const Kestrel::ObjectArray&);
    void recvTriggerGameUpdate(int, const Kestrel::ObjectArray&);
    void recvRestartApp(int, const Kestrel::ObjectArray&);

    eGameStatus m_eGameStatus = static_cast<eGameStatus>(0);
    eGameDealType m_eGameDealType = eGameDealType::None;
    bool m_bIsPausingByFull = false;
    bool m_bPausePanelIsQuit = false;
    std::shared_ptr<Mv::PQueue> m_homeQueue;
    engine::RoutineHandle m_corTaskQueue;
    engine::RoutineHandle m_startDeQueueRoutine;
    uint64_t m_homeQueueBlockUi = 0;
    int m_nAddStarCount = 0;
    bool m_isFirstInitScene = false;
    double m_nPausedSecs = 0;
    bool m_bStartedCacheMoreGame = false;
    bool m_bHandlersRegistered = false;
    engine::Handle<engine::SceneObject> m_winAnimation;
    bool m_bWinChainWaiting = false;
    bool m_bHoldingWinBlock = false;
};
