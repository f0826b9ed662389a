/*
 * Runs the card game's scene from start to quit: it opens the panels, starts, restarts and ends
 * deals, and switches between table and main menu. Requests arrive as bus messages, which the
 * registered handlers pass on to the table engine when there is one. On the home screen a queue
 * releases one pop-up step at a time, each step asking for the next when it is done. A won deal
 * goes through a fixed chain of win animation, best score, daily challenge, experience and result
 * dialog. The links of that chain are joined by messages, so a link that shows nothing has to
 * trigger the next one itself.
 */
#include "table/GameMgr.h"

#include "ads/ADMgr.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "framework/Log.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Timer.h"
#include "framework/Utils.h"
#include "meta/TaskDailyChallenge.h"
#include "meta/TaskStarBox.h"
#include "meta/TaskUIGuide.h"
#include "meta/TaskUpdateChecker.h"
#include "meta/TasksMgr.h"
#include "native/MvAd.h"
#include "native/MvCB.h"
#include "native/MvFirebase.h"
#include "native/QoAdjust.h"
#include "native/TAData.h"
#include "native/XkJni.h"
#include "screens/BottomPanel.h"
#include "screens/PausePanel.h"
#include "screens/TopPanel.h"
#include "table/GameArt.h"
#include "table/GameBackGround.h"
#include "table/GameData.h"
#include "table/GameDebugScript.h"
#include "table/GameUi.h"
#include "table/ResultDialog.h"
#include "table/TableHooks.h"
#include "table/TablePlayerData.h"
#include "table/WinAni3dEvents.h"
#include "table/WinAnimations.h"

#include "table/GameManager.h"

#include <algorithm>
#include <charconv>

using Kestrel::eGameMessage;
using Kestrel::ePropertyMessage;
using Kestrel::eUICommonMessage;
using Kestrel::EventSystem;
using Kestrel::ObjectArray;
using Kestrel::OnEvent;

namespace {

PlayerStorageMgr* Storage() {
    return PlayerStorageMgr::S();
}

// Without storage the count is 0, which the rest of the code treats as a player who has not won
// yet: InitGameScene then goes straight into a deal.
int TotalWins() {
    auto* s = Storage();
    return s ? s->totalWinCount() : 0;
}

int TodayWins() {
    auto* s = Storage();
    return s ? s->todayWinCount() : 0;
}

// Missing storage counts as draw-one, so a deal can still be created with difficulty 1.
bool DrawThree() {
    auto* s = Storage();
    return s && s->isDrawThreeCard();
}

double Now() {
    return engine::Time::UnixNow();
}

// The day of a challenge from its three date fields (year, month, day); the earliest date there
// is (year 1, January 1) when they do not read as a day.
Utils::DateTime ChallengeDay(const std::string parts[3], bool& read) {
    // The whole field has to be digits for the date to count: "05" gives 5, while "5a" or an empty
    // field clears `read`. One bad field makes all three fall back to 1, so the result never mixes
    // parsed and default values.
    int v[3] = {0, 0, 0};
    read = true;
    for (int i = 0; i < 3; ++i) {
        const std::string& p = parts[i];
        auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), v[i]);
        read = read && ec == std::errc() && end == p.data() + p.size() && !p.empty();
    }
    read = read && v[0] >= 1 && v[0] <= 9999 && v[1] >= 1 && v[1] <= 12 && v[2] >= 1 && v[2] <= 31;
    Utils::DateTime day;
    day.kind = Utils::DateKind::Local;
    day.year = read ? v[0] : 1;
    day.month = read ? v[1] : 1;
    day.day = read ? v[2] : 1;
    return day;
}

// ---- The table engine of the game scene (none outside a scene with a table).
GameManager* Table() {
    // Callers test this for null at each use, as messages and life cycle calls can arrive while no
    // table exists.
    return GameManager::Instance();
}

} // namespace

// ====================================================================== life cycle

GameMgr::ChallengeIdRef::operator int() const {
    // Reads go through to DataManager each time, so no second copy of the id can drift from the
    // stored one. Without a DataManager the id reads as 0.
    auto* data = DataManager::S();
    return data ? data->challengeID() : 0;
}

// A write without a DataManager is dropped, and a following read then gives 0 and not the value
// just assigned.
GameMgr::ChallengeIdRef& GameMgr::ChallengeIdRef::operator=(int value) {
    if (auto* data = DataManager::S()) data->challengeID(value);
    return *this;
}

// Clearing the flag lets ApplyMoreGamesPreloadRule request the more-games cache once again.
void GameMgr::InitData() {
    m_bStartedCacheMoreGame = false;
}

// Templates and table hooks come first because the deal that may start at the end of this method
// uses them. The method ends in one of three ways: a first deal for a player with no wins, a saved
// deal resumed, or the main menu with the launch queue.
void GameMgr::InitGameScene() {
    WinAnimations::RegisterTemplates();
    GameUi::WireTableHooks();
    GameBackGround::EnsureInScene();
    GameDebugScript::StartFromEnvironment();
    // Set directly and not through ChangeGameStatus, so no status message goes out before the
    // handlers and panels below exist.
    m_eGameStatus = static_cast<eGameStatus>(0);
    EventSystem::S()->Send(ePropertyMessage::ChangeTheme);

    GameUi::OpenPersistentPanel(GameUi::Panel::BlockPanel, [](engine::SceneObject* block) {
        if (block) block->SetActive(false);
    });
    // Registered before the top and bottom panels are requested, so messages sent once those
    // panels exist already find their handlers.
    RegisterHandlers();
    GameUi::OpenPersistentPanel(GameUi::Panel::TopPanel, nullptr);
    GameUi::OpenPersistentPanel(GameUi::Panel::BottomPanel, nullptr);

    if (TotalWins() == 0) {
        // A new player goes straight into a deal and meets no home queue.
        StartGame(eGameDealType::Play);
        return;
    }
    m_pGameData = NewGameData();
    if (GameData::HaveSavedDeal()) {
        ResumeGameDirectly();
        return;
    }
    EnterMainMenu(true);
    // Built here because EnterMainMenu(true) leaves the queue out; with `false` it would build the
    // back-to-home variant itself.
    NewHomeQueue(true);
}

// Safe to call repeatedly: the flag lets one registration through until UnregisterHandlers clears
// it. StartWinEndProcess relies on this and calls it again before each win chain. A second real
// registration would make one click act twice. Each message added here needs its counterpart in
// UnregisterHandlers.
void GameMgr::RegisterHandlers() {
    if (m_bHandlersRegistered) return;
    m_bHandlersRegistered = true;
    auto* bus = EventSystem::S();
    bus->Register(ePropertyMessage::ChangeLeftOrRightHand,
                  OnEvent(this, &GameMgr::recvChangeLeftOrRightHand));
    bus->Register(ePropertyMessage::ChangeAutoHint, OnEvent(this, &GameMgr::recvChangeAutoHint));
    // Size, face and back changes share one handler, but each is a registration of its own and is
    // removed separately.
    bus->Register(ePropertyMessage::ChangeCardSize, OnEvent(this, &GameMgr::recvRefreshCards));
    bus->Register(ePropertyMessage::ChangeCardFace, OnEvent(this, &GameMgr::recvRefreshCards));
    bus->Register(ePropertyMessage::ChangeCardBack, OnEvent(this, &GameMgr::recvRefreshCards));
    bus->Register(eUICommonMessage::FlyBoxDidClaimReward, OnEvent(this, &GameMgr::recvFlyBoxDidClaimReward));
    bus->Register(eUICommonMessage::GuideStepOver, OnEvent(this, &GameMgr::recvGuideStepOver));
    bus->Register(eGameMessage::ShowChallengeDate, OnEvent(this, &GameMgr::recvShowChallengeDate));
    bus->Register(eGameMessage::ProcessBestScoreOver, OnEvent(this, &GameMgr::recvProcessBestScoreOver));
    bus->Register(eGameMessage::ProcessDailyChallengeOver,
                  OnEvent(this, &GameMgr::recvProcessDailyChallengeOver));
    bus->Register(eGameMessage::ProcessAddExpOver, OnEvent(this, &GameMgr::recvProcessAddExpOver));
    bus->Register(eGameMessage::ClickShowHint, OnEvent(this, &GameMgr::recvClickShowHint));
    bus->Register(eGameMessage::ClickUndo, OnEvent(this, &GameMgr::recvClickUndo));
    bus->Register(eGameMessage::PressUndo, OnEvent(this, &GameMgr::recvPressUndo));
    bus->Register(eGameMessage::UseMagicWand, OnEvent(this, &GameMgr::recvUseMagicWand));
    bus->Register(eGameMessage::UseShuffle, OnEvent(this, &GameMgr::recvUseShuffle));
    bus->Register(eGameMessage::UnlockPile, OnEvent(this, &GameMgr::recvUnlockPile));
    bus->Register(eGameMessage::ClickAutoWin, OnEvent(this, &GameMgr::recvClickAutoWin));
    bus->Register(eGameMessage::TriggerGameUpdate, OnEvent(this, &GameMgr::recvTriggerGameUpdate));
    bus->Register(eUICommonMessage::RestartApp, OnEvent(this, &GameMgr::recvRestartApp));
}

// Mirrors RegisterHandlers entry by entry with the same message and method pairs. An entry left
// out here would leave the bus holding a handler bound to an object that is going away.
void GameMgr::UnregisterHandlers() {
    if (!m_bHandlersRegistered) return;
    m_bHandlersRegistered = false;
    auto* bus = EventSystem::S();
    bus->UnRegister(ePropertyMessage::ChangeLeftOrRightHand,
                    OnEvent(this, &GameMgr::recvChangeLeftOrRightHand));
    bus->UnRegister(ePropertyMessage::ChangeAutoHint, OnEvent(this, &GameMgr::recvChangeAutoHint));
    bus->UnRegister(ePropertyMessage::ChangeCardSize, OnEvent(this, &GameMgr::recvRefreshCards));
    bus->UnRegister(ePropertyMessage::ChangeCardFace, OnEvent(this, &GameMgr::recvRefreshCards));
    bus->UnRegister(ePropertyMessage::ChangeCardBack, OnEvent(this, &GameMgr::recvRefreshCards));
    bus->UnRegister(eUICommonMessage::FlyBoxDidClaimReward,
                    OnEvent(this, &GameMgr::recvFlyBoxDidClaimReward));
    bus->UnRegister(eUICommonMessage::GuideStepOver, OnEvent(this, &GameMgr::recvGuideStepOver));
    bus->UnRegister(eGameMessage::ShowChallengeDate, OnEvent(this, &GameMgr::recvShowChallengeDate));
    bus->UnRegister(eGameMessage::ProcessBestScoreOver, OnEvent(this, &GameMgr::recvProcessBestScoreOver));
    bus->UnRegister(eGameMessage::ProcessDailyChallengeOver,
                    OnEvent(this, &GameMgr::recvProcessDailyChallengeOver));
    bus->UnRegister(eGameMessage::ProcessAddExpOver, OnEvent(this, &GameMgr::recvProcessAddExpOver));
    bus->UnRegister(eGameMessage::ClickShowHint, OnEvent(this, &GameMgr::recvClickShowHint));
    bus->UnRegister(eGameMessage::ClickUndo, OnEvent(this, &GameMgr::recvClickUndo));
    bus->UnRegister(eGameMessage::PressUndo, OnEvent(this, &GameMgr::recvPressUndo));
    bus->UnRegister(eGameMessage::UseMagicWand, OnEvent(this, &GameMgr::recvUseMagicWand));
    bus->UnRegister(eGameMessage::UseShuffle, OnEvent(this, &GameMgr::recvUseShuffle));
    bus->UnRegister(eGameMessage::UnlockPile, OnEvent(this, &GameMgr::recvUnlockPile));
    bus->UnRegister(eGameMessage::ClickAutoWin, OnEvent(this, &GameMgr::recvClickAutoWin));
    bus->UnRegister(eGameMessage::TriggerGameUpdate, OnEvent(this, &GameMgr::recvTriggerGameUpdate));
    bus->UnRegister(eUICommonMessage::RestartApp, OnEvent(this, &GameMgr::recvRestartApp));
}

// The queue's message listener captures a raw `this`, so the queue is detached here along with the
// bus handlers before the object goes.
void GameMgr::OnDestroy() {
    UnregisterHandlers();
    DropHomeQueue();
}

std::shared_ptr<GameData> GameMgr::NewGameData() const {
    return GameData::Create(DrawThree() ? 3 : 1, -1);
}

// The log entry is a diagnostic and does not stop the call: outside a deal the current pointer is
// still returned, and it may be null, so callers have to check it.
std::shared_ptr<GameData> GameMgr::GetGameData() const {
    if (!IsInGame() || !m_pGameData)
        Kestrel::Log::e("GetGameData is Null!!! status {0}", static_cast<int>(m_eGameStatus));
    return m_pGameData;
}

// Repeating the current status does nothing, so a deal started from within a deal sends no status
// message from here. Code that needs the bars refreshed anyway, such as LowerTutorialFlag, sends
// ChangeStatus itself.
void GameMgr::ChangeGameStatus(eGameStatus status, int starCount) {
    if (status == m_eGameStatus) return;
    // Stored before both notifications, so a listener that asks for the status gets the new one.
    // The bus hears of the change first, then the direct subscribers.
    m_eGameStatus = status;
    EventSystem::S()->Send(eUICommonMessage::ChangeStatus, ObjectArray{std::any(starCount)});
    eventStatusChanged.Invoke(status, starCount);
}

bool GameMgr::CanUseShuffle() const {
    if (!IsInGame()) return false;
    if (auto* table = Table()) return table->CanUseShuffle();
    return false;
}

// The flag is raised before any status message, since the bars read it when that message arrives.
// Within a deal the status does not change and ChangeGameStatus would stay silent, so the message
// is sent by hand there.
void GameMgr::ShowTutorial() {
    isInTutorial = true;
    if (IsInGame()) {
        EventSystem::S()->Send(eUICommonMessage::ChangeStatus);
    } else {
        // Asked for on the home screen: the tutorial is a deal of its own, with the home queue
        // gone and the bars in their tutorial faces.
        DropHomeQueue();
        m_eGameDealType = eGameDealType::Play;
        ChangeGameStatus(eGameStatus::InGame, 0);
    }
    if (auto* table = Table()) table->ShowTutorial();
}

void GameMgr::LowerTutorialFlag() {
    if (!isInTutorial) return;
    // The tutorial is over: the bars read the flag on the next status message, so tell them now.
    isInTutorial = false;
    EventSystem::S()->Send(eUICommonMessage::ChangeStatus, ObjectArray{std::any(0)});
}

// ====================================================================== deals

void GameMgr::StartGame(eGameDealType type, int, int, int) {
    // Order matters in this method. The old data is released and the home queue dropped first,
    // then type, tutorial flag and status are set, and after that the new data is made and handed
    // to the table.
    auto* ads = ADMgr::S();
    if (ads->AskForABanner(1, true))
        ads->ShowBanner(1);
    else
        ads->HideBanner();

    // From here until NewGameData below there is no deal data, so listeners of the status change
    // sent in between must cope with a null GetGameData.
    m_pGameData = nullptr;
    if (TotalWins() >= 1) {
        // A player without wins has not been given a home queue by InitGameScene, so there is no
        // launch notification or queue to stop in that case.
        if (auto* tasks = TasksMgr::S()) tasks->StopShowAppLaunchNotification();
        DropHomeQueue();
    }

    m_eGameDealType = type;
    // A deal started while the tutorial runs is the tutorial's end.
    LowerTutorialFlag();
    ChangeGameStatus(eGameStatus::InGame, 0);

    m_pGameData = NewGameData();
    // The table shares this data object, so the moves, time and score that EndGame reads later
    // come from the same deal.
    if (auto* table = Table()) table->StartGame(m_pGameData, -1);
    GameUi::OpenHintBar();
    SendLevelStartReports();
    if (auto* s = Storage()) s->todayPlayCount(s->todayPlayCount() + 1);
}

void GameMgr::SendLevelStartReports() {
    // The level is the deal being attempted, one above the wins so far: with 7 wins it reports
    // level 8. OnApplicationQuit uses the same numbering, which keeps start and exit reports
    // comparable.
    int wins = TotalWins();
    int level = wins + 1;
    QoAdjust::EnterGame();
    auto& hooks = TableHooks::Get();
    TableHooks::Call(hooks.staPlayLevel, level, std::string());
    TableHooks::Call(hooks.pluginPlayLevel, level, wins, std::string());
}

void GameMgr::ResumeGameDirectly() {
    MvAd::Launch();
    ApplyMoreGamesPreloadRule();
    m_pGameData = NewGameData();
    // Returning here leaves fresh deal data in place but starts nothing; the breadcrumb is also
    // kept for whichever screen really comes first.
    if (!GameData::HaveSavedDeal()) return;
    SendFirstInitBreadcrumb("CL_FirstInit_Game");
    StartGame(eGameDealType::Play);
}

// One breadcrumb is logged per object, for whichever of game or home is reached first. The flag
// turns true once it has been sent, so later calls return at once.
void GameMgr::SendFirstInitBreadcrumb(const std::string& text) {
    if (m_isFirstInitScene) return;
    MvFirebase::CrashlyticsLog(text);
    m_isFirstInitScene = true;
}

// `launch` is true when InitGameScene calls this, which then builds the queue itself. In the other
// case the return from a deal builds the back-to-home queue here. A saved deal overrides the menu
// at the end: StartGame is called and drops the queue again.
void GameMgr::EnterMainMenu(bool launch) {
    if (auto* table = Table()) table->BackToMenu();
    GameUi::CloseHintBar();

    // The stars have to be read before the data is released three lines below. Without deal data
    // the earlier m_nAddStarCount stays and is sent again with the status.
    if (m_pGameData) m_nAddStarCount = m_pGameData->RewardStar();
    isInTutorial = false;
    ChangeGameStatus(eGameStatus::InMenu, m_nAddStarCount);
    m_pGameData = nullptr;

    if (!launch) {
        MvAd::Launch();
        NewHomeQueue(false);
    }
    ApplyMoreGamesPreloadRule();

    m_pGameData = NewGameData();
    if (GameData::HaveSavedDeal()) {
        SendFirstInitBreadcrumb("CL_FirstInit_Game");
        StartGame(eGameDealType::Play);
    } else {
        SendFirstInitBreadcrumb("CL_FirstInit_Home");
    }
}

// Unlike StartGame, this keeps the same data object and resets it, so the table goes on with the
// pointer it was given. EndGame has to run before Reset, because its report reads the moves, time
// and score of the old deal.
void GameMgr::RestartGame(bool bNewDeal, bool normalEnd) {
    if (!m_pGameData) m_pGameData = NewGameData();
    // A deal without a single move is ended with `record` false; one move is enough to make it
    // true.
    EndGame(false, m_pGameData->Moves() > 0, normalEnd);
    if (auto* bottom = GameUi::Bottom()) bottom->Reactive();
    m_pGameData->Reset();

    // EndGame has just closed the hint bar, so it is reopened slightly later. By then this object
    // may be gone or the player back in the menu, hence the handle and the status check inside the
    // callback.
    engine::Handle<GameMgr> self(this);
    Kestrel::Timer::S()->Post2Scale(
        [self](int) {
            if (self && self->IsInGame()) GameUi::OpenHintBar();
        },
        0.01);

    // The draw mode is read again on each restart, so a setting changed during the last deal takes
    // effect with this one.
    m_pGameData->GameDifficulty(DrawThree() ? 3 : 1);
    if (auto* table = Table()) table->RestartGame(bNewDeal);
    SendLevelStartReports();
    if (auto* s = Storage()) s->todayPlayCount(s->todayPlayCount() + 1);
}

void GameMgr::ApplyMoreGamesPreloadRule() {
    // Without a config the fallbacks are no day limit and 5 wins for each of the two caches. A
    // level limit of 0 or less switches that cache off, while a day limit of 0 or less removes the
    // waiting time.
    auto* config = QoGameConfig::Current();
    int dayLimit = config ? config->GetShowMoreGameDayLimit() : -1;
    int moreGamesLevel = config ? config->GetMoreGameStartCacheLevelLimit() : 5;
    int bannerLevel = config ? config->GetBannerStartCacheLevelLimit() : 5;
    int days = Storage() ? Storage()->daysAfterFirstPlayDate() : 0;
    // The first play day counts as day 1. With a limit of 3, days = 1 gives 2 and returns, while
    // days = 2 gives 3 and goes on.
    if (!(dayLimit <= 0 || days + 1 >= dayLimit)) return;
    int wins = TotalWins();
    // The more-games cache is requested once until InitData clears the flag. The banner request
    // below has no such flag and is repeated on each pass that meets its limit.
    if (moreGamesLevel > 0 && wins >= moreGamesLevel && !m_bStartedCacheMoreGame) {
        m_bStartedCacheMoreGame = true;
        MvCB::CacheMoreGames();
    }
    if (bannerLevel > 0 && wins >= bannerLevel) MvCB::CacheBanner();
}

// ====================================================================== home pop-up queue

void GameMgr::NewHomeQueue(bool launch) {
    // The old queue is detached before a new one takes its place, so its messages can no longer
    // reach this object.
    DropHomeQueue();
    m_homeQueue = std::make_shared<Mv::PQueue>();
    using M = eHomeQueueMessage;
    if (launch) {
        m_homeQueue->EnQueue(Mv::PQMessage(static_cast<int>(M::UpdateCheck), 999));
        m_homeQueue->EnQueue(Mv::PQMessage(static_cast<int>(M::AppLaunchNotification), 300));
        m_homeQueue->EnQueue(Mv::PQMessage(static_cast<int>(M::DailyTasks), 301));
    } else {
        m_homeQueue->EnQueue(Mv::PQMessage(static_cast<int>(M::UpdateCheck), 999));
        m_homeQueue->EnQueue(Mv::PQMessage(static_cast<int>(M::BackToHomeNotification), 100));
        m_homeQueue->EnQueue(Mv::PQMessage(static_cast<int>(M::RemainingAppLaunchNotifications), 98));
        m_homeQueue->EnQueue(Mv::PQMessage(static_cast<int>(M::DailyTasks), 301));
    }
    // The listener is keyed by `this`, the key DropHomeQueue uses to remove it. It captures the
    // raw pointer, so the removal must happen before this object is destroyed.
    m_homeQueue->eventMessage.Add(this, [this](Mv::PQueue& q, Mv::PQMessage& m) { OnPQMessage(q, m); });
    // A start still waiting for an older queue gives way, with the block it holds.
    m_startDeQueueRoutine.Stop();
    ReleaseHomeQueueBlock();
    GameUi::TriggerBlockPanel(true);
    // The interface's id is kept with the block so that ReleaseHomeQueueBlock can tell whether the
    // scene was reloaded in the meantime.
    m_homeQueueBlockUi = GameUi::CurrentUiId();
    // The block lasts for kHomeQueueStartDelay. Dropping the queue during that time does not stop
    // this routine, so the block is still released, and DeQueue then finds no queue and ends.
    m_startDeQueueRoutine = StartRoutine(StartToDeQueueTask());
}

void GameMgr::ReleaseHomeQueueBlock() {
    // Only the interface manager that took the block holds it; a reloaded scene starts unblocked.
    if (m_homeQueueBlockUi != 0 && m_homeQueueBlockUi == GameUi::CurrentUiId())
        GameUi::TriggerBlockPanel(false);
    // Zero means no block is held, so a second release does nothing and cannot take away a block
    // that someone else has set.
    m_homeQueueBlockUi = 0;
}

// Can be called with no queue present. The listener goes before Clear, so nothing that happens
// while clearing can come back into OnPQMessage.
void GameMgr::DropHomeQueue() {
    if (!m_homeQueue) return;
    m_homeQueue->eventMessage.Remove(this);
    m_homeQueue->Clear();
    m_homeQueue = nullptr;
}

engine::Routine GameMgr::StartToDeQueueTask() {
    co_await engine::WaitSeconds(kHomeQueueStartDelay);
    ReleaseHomeQueueBlock();
    // The handle is emptied before going on, so a later NewHomeQueue does not try to stop a
    // routine that has done its work.
    m_startDeQueueRoutine = engine::RoutineHandle();
    DeQueueDelay();
}

void GameMgr::DeQueueDelay() {
    // Several requests within the same frame collapse into one, so two finished tasks cannot
    // release two pop-ups at once.
    if (m_corTaskQueue.IsRunning()) return;
    m_corTaskQueue = StartRoutine(DeQueue());
}

engine::Routine GameMgr::DeQueue() {
    co_await engine::NextFrame();
    // Emptied before the message is handled: a step such as AppLaunchNotification calls
    // DeQueueDelay from inside DeQueue, and that request would be swallowed if this routine still
    // counted as running.
    m_corTaskQueue = engine::RoutineHandle();
    if (!m_homeQueue) co_return;
    // The queue may be dropped while its message is handled: keep it alive for the call.
    std::shared_ptr<Mv::PQueue> queue = m_homeQueue;
    queue->DeQueue();
}

void GameMgr::OnPQMessage(Mv::PQueue&, Mv::PQMessage& message) {
    eventHomeQueueMessage.Invoke(message);
    // Steps can finish long after they were started, even after the scene is gone. The callback
    // therefore holds a handle and does nothing once the object no longer exists.
    engine::Handle<GameMgr> self(this);
    auto callback = [self] {
        if (self) self->OnHomeTaskFinishedCallback();
    };
    switch (static_cast<eHomeQueueMessage>(message.id)) {
    case eHomeQueueMessage::UpdateCheck:
        message.handled = true;
        // With no checker there is nobody to report back, so the callback runs here and the queue
        // does not stall on this step.
        if (auto* checker = TaskUpdateChecker::S())
            checker->CheckUpdate(callback);
        else
            callback();
        break;
    case eHomeQueueMessage::AppLaunchNotification:
        message.handled = true;
        if (auto* tasks = TasksMgr::S()) tasks->ShowAppLaunchNotification();
        // ShowAppLaunchNotification takes no callback, so the next step is requested right away
        // and not when the notification is over.
        DeQueueDelay();
        break;
    case eHomeQueueMessage::BackToHomeNotification:
        message.handled = true;
        if (auto* tasks = TasksMgr::S()) tasks->ShowBackToHomeNotification(callback);
        break;
    case eHomeQueueMessage::RemainingAppLaunchNotifications:
        message.handled = true;
        if (auto* tasks = TasksMgr::S()) tasks->ShowRemainingAppLaunchNotifications(callback);
        break;
    case eHomeQueueMessage::DailyTasks:
        message.handled = true;
        if (auto* data = DataManager::S()) data->ProcessDailyTask(0, callback);
        break;
    default:
        break;
    }
}

// ====================================================================== end of a deal

void GameMgr::EndGame(bool win, bool record, bool normalEnd) {
    TableHooks::Call(TableHooks::Get().setHapticsActive, false);
    // The result is set first, since the steps below read win counts, score type and played time
    // after it. The pointer is kept, because StartWinEndProcess still needs the record type from
    // it.
    if (m_pGameData) m_pGameData->SetResult(win, record, normalEnd);
    // The reward is owed from the same save as the win: a kill during the win's screens loses none of it.
    if (win && record)
        if (auto* data = DataManager::S())
            data->RecordWinReward(data->Level() >= kMaxLevel ? 0 : WinExperience(),
                                  ResultDialog::kBaseReward);

    GameUi::CloseHintBar();
    GameUi::CloseDialog(GameUi::Dialog::DailyChallengeDateDialog);
    GameUi::CloseDialog(GameUi::Dialog::InGameBagDialog);
    GameUi::CloseDialog(GameUi::Dialog::DailyStatisticsDialog);

    if (win) {
        if (auto* bottom = GameUi::Bottom()) bottom->ForceHideInGame();
        if (auto* top = GameUi::Top()) top->ForceHideInGame();
        if (auto* challenge = TaskDailyChallenge::S()) challenge->RefreshNotification();
        // The table is told first. If it brings its own WinAni3dEvents component, that one runs;
        // if none is found in the scene, the animation from here is shown on top of the table.
        if (auto* table = Table()) {
            table->PlayWinAnimation();
            // Shown over the table in the game scene when the table engine shows none of its own.
            if (GameUi::Available() && !engine::Runtime::Get().FindComponent<WinAni3dEvents>())
                ShowWinAnimation(table->Owner());
        }
        if (auto* data = DataManager::S()) {
            data->AddDailyTaskProgress(ConstData::eDailyTaskType::Play, 1);
            data->AddDailyTaskProgress(ConstData::eDailyTaskType::WatchVideo, 1);
        }
        if (auto* starBox = TaskStarBox::S()) starBox->LevelWin();
    } else if (m_pGameData && m_pGameData->PlayedTime() > kLoseInterstitialSeconds) {
        // Reached for a deal that ended without a win and lasted longer than
        // kLoseInterstitialSeconds; a quick restart brings no full-screen ad. The report goes out
        // before the ad is requested, so it records the occasion whether or not an ad appears.
        TAData::Event::ad_should_show ask;
        ask.ad_position = 8;
        ask.ad_type = "fullscreen";
        TAData::Event::Send(ask);
        ADMgr::S()->ShowInterstitialAD(8, 0.3f);
    }
    // Sent last and for both outcomes. In RestartGame the data is reset right after EndGame
    // returns, so the report cannot be moved later.
    SendGameFinish(win);
}

void GameMgr::SendGameFinish(bool win) {
    TAData::Event::game_finish e;
    int wins = TotalWins();
    // On a win the total is used as it stands, on a loss one is added to name the level still
    // being attempted. With a total of 7, a win reports 7 and a loss 8.
    e.stage_id = std::to_string(win ? wins : wins + 1);
    e.game_type = DrawThree() ? "3cards" : "1card";
    e.is_clear = win;
    // A challenge is identified by its challenge id, other deals by the id in their deal data.
    if (m_eGameDealType == eGameDealType::Challenge) {
        e.game_id = std::to_string(DataManager::S() ? DataManager::S()->challengeID() : 0);
    } else if (m_pGameData) {
        e.game_id = std::to_string(m_pGameData->GameID());
    }
    if (m_pGameData) {
        e.operation_times = m_pGameData->Moves();
        e.time_cost = m_pGameData->PlayedTime();
        e.point = m_pGameData->Score();
    }
    if (auto* table = Table()) {
        e.game_mode = table->gameMode;
        e.game_target_steps = table->targetSteps;
        e.start_type = table->startType;
        e.is_die = table->isDie;
        e.magic = table->magicNum;
        e.hint = table->hintNum;
        e.undo = table->undoNum;
    }
    TAData::Event::Send(e);
}

void GameMgr::ShowWinAnimation(engine::SceneObject& table) {
    std::string name = GameArt::WinAnimationTemplate();
    engine::SceneObject* root =
        engine::Templates::Has(name) ? engine::Templates::Instantiate(name) : WinAnimations::Instantiate(0);
    if (!root) return;
    // The templates are drawn for the table scale 0.9.
    engine::Vec3 scale = root->LocalScale();
    engine::Vec3 tableScale = table.LocalScale();
    // The factor is table scale over 0.9: a table at 0.9 leaves the animation unchanged, one at
    // 0.45 halves it. Depth is left alone, as the table is scaled in the plane.
    root->SetLocalScale({scale.x * tableScale.x / 0.9f, scale.y * tableScale.y / 0.9f, scale.z});
    auto* relay = root->GetComponent<WinAni3dEvents>();
    if (!relay) relay = root->GetComponentInChildren<WinAni3dEvents>(true);
    // Without the relay nothing would report the end of the animation and the table would stay
    // blocked, so the object is removed before any state is set.
    if (!relay) {
        engine::SceneObject::Destroy(root);
        return;
    }
    relay->AniRoot(root);
    engine::Handle<GameMgr> self(this);
    // The animation is destroyed even when this object is gone; just the follow-up needs the
    // handle.
    relay->SetAniFinishedCallback([self](WinAni3dEvents& r) {
        engine::SceneObject::Destroy(r.AniRoot());
        if (self) self->FinishWinAnimation();
    });
    m_winAnimation = root;
    m_bWinChainWaiting = false;
    // The table is blocked while the animation plays; a tap ends it early.
    if (!m_bHoldingWinBlock) {
        m_bHoldingWinBlock = true;
        GameUi::TriggerBlockPanel(true, [self] {
            if (self) self->FinishWinAnimation();
        });
    }
}

// Reached by the animation's own end or by a tap. The animation handle, the block and the waiting
// flag are each cleared as they are dealt with, before control passes on.
void GameMgr::FinishWinAnimation() {
    if (engine::SceneObject* animation = m_winAnimation.Get()) engine::SceneObject::Destroy(animation);
    // Must be empty before StartWinEndProcess is called below, because that method takes a set
    // handle as still playing and would go back to waiting.
    m_winAnimation = nullptr;
    if (m_bHoldingWinBlock) {
        m_bHoldingWinBlock = false;
        GameUi::TriggerBlockPanel(false);
    }
    if (m_bWinChainWaiting) {
        m_bWinChainWaiting = false;
        StartWinEndProcess();
    } else if (auto* table = Table()) {
        // Before the table engine reported the end itself: its end now starts the chain.
        table->OnWin3dAniFinishedEvent();
    }
}

// Usually called when the table has finished its win, which can be before or after the animation
// here ends. Whichever comes second starts the chain: an early call leaves a note in
// m_bWinChainWaiting and FinishWinAnimation picks it up.
void GameMgr::StartWinEndProcess() {
    // The win animation shown here ends by itself or by a tap; until then the chain waits.
    if (m_winAnimation) {
        // Still playing: the chain starts when it ends (by itself or by a tap).
        m_bWinChainWaiting = true;
        return;
    }
    m_bWinChainWaiting = false;
    // The chain runs on the controller's handlers, also when no scene start registered them.
    RegisterHandlers();
    eventWinEndProcess.Invoke();
    auto* storage = Storage();
    // On the very first win of the first day almost any score is a record, so the record dialog is
    // passed over and the chain goes on as if there were none.
    bool firstWinOfFirstDay = storage && storage->isFirstPlayDay() && TodayWins() == 1;
    auto type = m_pGameData ? m_pGameData->NewScoreType() : ConstData::eNewRecordType::None;
    if (firstWinOfFirstDay || type == ConstData::eNewRecordType::None) {
        EventSystem::S()->Send(eGameMessage::ProcessBestScoreOver);
        return;
    }
    bool opened = GameUi::OpenBestScoreRecords(type);
    // Without its dialog the chain would stop here: go on as if it had closed.
    if (!opened) EventSystem::S()->Send(eGameMessage::ProcessBestScoreOver);
}

// Accepts dates of the current or the previous month and fills `parts` just when it returns true.
// In January the previous month is December of the year before: for 2024-01, both 2024-01 and
// 2023-12 pass. The day is not looked at here; ChallengeDay reads it later.
bool GameMgr::ChallengeDateIsRecent(std::string parts[3]) const {
    auto* data = DataManager::S();
    if (!data) return false;
    auto split = Utils::Split(data->challengeDateStr(), '-');
    if (split.size() != 3) return false;
    int year = 0, month = 0;
    // std::stoi throws on text that is not a number or is too large; such a date counts as not
    // recent.
    try {
        year = std::stoi(split[0]);
        month = std::stoi(split[1]);
    } catch (...) {
        return false;
    }
    Utils::DateTime now = Utils::Now();
    int prevYear = now.month == 1 ? now.year - 1 : now.year;
    int prevMonth = now.month == 1 ? 12 : now.month - 1;
    bool recent = (year == now.year && month == now.month) || (year == prevYear && month == prevMonth);
    if (!recent) return false;
    for (int i = 0; i < 3; ++i)
        parts[i] = split[static_cast<size_t>(i)];
    return true;
}

// The success dialog appears for a recent challenge day that has no record yet. This check must
// come before recvProcessAddExpOver, which adds the challenge progress. If the dialog opens, the
// chain rests until ProcessDailyChallengeOver arrives; in other cases the next link is called
// directly.
void GameMgr::recvProcessBestScoreOver(int, const ObjectArray&) {
    if (m_eGameDealType == eGameDealType::Challenge) {
        std::string parts[3];
        auto* data = DataManager::S();
        if (data && ChallengeDateIsRecent(parts) &&
            !data->HaveDailyChallengeRecord(parts[0], parts[1], parts[2])) {
            if (GameUi::OpenDialog(GameUi::Dialog::DailyChallengeSuccessDialog, nullptr)) return;
        }
    }
    recvProcessDailyChallengeOver(static_cast<int>(eGameMessage::ProcessDailyChallengeOver), {});
}

void GameMgr::recvProcessDailyChallengeOver(int, const ObjectArray&) {
    auto* data = DataManager::S();
    if (data && data->Level() >= kMaxLevel) {
        data->PayWinExp(0); // nothing to gain at the top level
        recvProcessAddExpOver(static_cast<int>(eGameMessage::ProcessAddExpOver), {});
        return;
    }
    ProcessAddExp();
}

// Once the guide is finished (step -1), the 5th win of the day and each full ten pay double: 5,
// 10, 20 and 30 do, 15 does not. A count of 0 is excluded explicitly, since 0 % 10 is 0 as well.
int GameMgr::WinExperience() {
    auto* s = Storage();
    int today = TodayWins();
    bool guideDone = s && s->guideStep() == -1;
    if (guideDone && (today == 5 || (today > 0 && today % 10 == 0))) return 2 * DataManager::ONE_GAME_EXP;
    return DataManager::ONE_GAME_EXP;
}

void GameMgr::ProcessAddExp() {
    int amount = WinExperience();
    TopPanel* top = GameUi::Top();
    auto* data = DataManager::S();
    // With the test switch on, the gain is either multiplied by the stored factor, 10 by default,
    // or set to exactly what the next level lacks: with 100 needed and 30 held it becomes 70.
    if (XkJni::IsTestOn("TestButton") && data) {
        if (!data->changeLevelUpExp())
            amount *= PlayerPrefsMgr::GetInt("TestExp", 10);
        else
            amount = data->GetNextLevelNeedExp() - data->Exp();
    }
    if (!top) {
        // No level bar to show the gain in: keep the experience and go on to the result.
        engine::Log::Warning("game", "experience step without a top bar");
        if (data) data->PayWinExp(amount);
        recvProcessAddExpOver(static_cast<int>(eGameMessage::ProcessAddExpOver), {});
        return;
    }
    // The top bar takes over from here, and the chain resumes when ProcessAddExpOver reaches the
    // handler below.
    top->AutoShowMenu(TopPanel::eAddType::EXP, amount);
}

void GameMgr::recvProcessAddExpOver(int, const ObjectArray&) {
    auto* data = DataManager::S();
    if (m_eGameDealType == eGameDealType::Challenge && data) {
        std::string parts[3];
        if (ChallengeDateIsRecent(parts)) {
            // Progress is added before ProcessDailyTask runs, so the task step already sees this
            // win. A challenge from an older month adds nothing and sends no event.
            data->AddDailyChallengeProgress();
            data->AddDailyTaskProgress(ConstData::eDailyTaskType::Challenge, 1);
            bool read = false;
            // The recent check uses a more lenient parser than ChallengeDay, so a date can pass
            // there and still not read here. The event then carries the fallback day, and `today`
            // is false.
            const Utils::DateTime day = ChallengeDay(parts, read);
            const Utils::DateTime now = Utils::Now();
            const bool today = read && day.year == now.year && day.month == now.month && day.day == now.day;
            TAData::Event::Send(
                TAData::Event::daily_challenge(std::to_string(data->challengeID()), day, today));
        }
    }
    // The result dialog waits until the daily task step calls back; without a DataManager there is
    // nothing to wait for and it opens directly.
    engine::Handle<GameMgr> self(this);
    if (data)
        data->ProcessDailyTask(0, [self] {
            if (self) self->OpenResultDialog();
        });
    else
        OpenResultDialog();
}

void GameMgr::OpenResultDialog() {
    if (!GameUi::OpenDialog(GameUi::Dialog::ResultDialog, nullptr)) {
        // Without the result screen the player would be left on the won table: go home.
        engine::Log::Error("game", "the result dialog cannot be opened");
        EnterMainMenu(false);
    }
}

// ====================================================================== bus handlers

void GameMgr::recvChangeLeftOrRightHand(int, const ObjectArray&) {
    if (IsInGame())
        if (auto* table = Table()) table->ChangeLeftOrRightHand();
}

void GameMgr::recvChangeAutoHint(int, const ObjectArray&) {
    if (IsInGame())
        if (auto* table = Table()) table->ChangeAutoHint();
}

void GameMgr::recvRefreshCards(int, const ObjectArray&) {
    if (IsInGame())
        if (auto* table = Table()) {
            table->RefreshAllCardsRes();
            table->RefreshTableList();
        }
}

void GameMgr::recvGuideStepOver(int, const ObjectArray&) {
    // The work runs in a routine, so the bus is not held up for the length of the wait.
    StartRoutine(GuideStepOverRoutine());
}

engine::Routine GameMgr::GuideStepOverRoutine() {
    // The panel stays blocked during the wait, so no tap gets between the last guide step and the
    // guide being marked finished.
    GameUi::TriggerBlockPanel(true);
    co_await engine::WaitSeconds(kHomeQueueStartDelay);
    GameUi::TriggerBlockPanel(false);
    if (auto* guide = TaskUIGuide::S()) guide->SetAllGuideFinished();
}

void GameMgr::recvShowChallengeDate(int, const ObjectArray&) {
    // The dialog can be requested by message and by SystemComeBack, so an open one is not opened
    // twice.
    if (!GameUi::IsDialogOpen(GameUi::Dialog::DailyChallengeDateDialog))
        GameUi::OpenDialog(GameUi::Dialog::DailyChallengeDateDialog, nullptr);
}

void GameMgr::recvClickShowHint(int, const ObjectArray&) {
    if (auto* table = Table()) table->OnClickHint();
}

void GameMgr::recvClickUndo(int, const ObjectArray&) {
    if (auto* table = Table()) table->Undo();
}

namespace {
// The first parameter as a bool, when there is one of that type.
bool FirstBool(const ObjectArray& param, bool& value) {
    if (param.empty()) return false;
    // std::any_cast wants the exact type: an int 1 is not accepted as true, and `value` then keeps
    // what the caller set.
    if (auto* b = std::any_cast<bool>(&param[0])) {
        value = *b;
        return true;
    }
    return false;
}
} // namespace

void GameMgr::recvUseMagicWand(int, const ObjectArray& param) {
    // A missing parameter counts as `false`, and the table is still called. Shuffle and unlock
    // below differ: they do nothing without an explicit true.
    bool used = false;
    FirstBool(param, used);
    if (auto* table = Table()) table->UseMagicWand(used);
}

void GameMgr::recvUseShuffle(int, const ObjectArray& param) {
    bool used = false;
    if (!FirstBool(param, used) || !used) return;
    if (auto* table = Table()) table->onClickShuffleCoverCards();
}

void GameMgr::recvUnlockPile(int, const ObjectArray& param) {
    bool used = false;
    if (!FirstBool(param, used) || !used) return;
    // Vegas mode is switched off on the table first, so whoever reacts to the pile count message
    // finds the new rule in place.
    if (auto* table = Table()) table->IsVegasMode(false);
    EventSystem::S()->Send(eGameMessage::RefreshPileCount,
                           ObjectArray{std::any(false), std::any(0), std::any(false)});
}

void GameMgr::recvClickAutoWin(int, const ObjectArray&) {
    if (auto* table = Table()) table->OnAutoFinish();
}

void GameMgr::recvTriggerGameUpdate(int, const ObjectArray& param) {
    bool run = false;
    // Accepts exactly one parameter, and it must be a bool; other messages are ignored so that
    // they cannot pause or resume the table by accident.
    if (!IsInGame() || param.size() != 1 || !FirstBool(param, run)) return;
    if (auto* table = Table()) table->PauseGameByPopDialog(run);
}

void GameMgr::recvRestartApp(int, const ObjectArray&) {
    // The running table gets its pause call before the scene reload begins.
    if (IsInGame())
        if (auto* table = Table()) table->PauseGameByPopDialog(false);
    GameUi::ReloadGameScene();
}

// ====================================================================== back key, pause, quit

void GameMgr::OnUpdate() {
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
    // With a pause panel already up, the key closes it and opens no second one. The same flag
    // keeps SystemComeBack from putting its panel over this one.
    if (m_bIsPausingByFull) {
        PausePanel::ForceClose();
        return;
    }
    PausePanel::Show(PausePanel::PanelType::Quit);
    m_bIsPausingByFull = true;
    m_bPausePanelIsQuit = true;
    // Time scale 0 halts scaled game time while the panel is open; m_bPausePanelIsQuit records
    // which of the two panel types caused it.
    engine::Runtime::Get().SetTimeScale(0);
}

void GameMgr::OnApplicationPause(bool paused) {
    if (auto* tasks = TasksMgr::S()) {
        if (paused)
            tasks->OnEnterBackground();
        else
            tasks->OnEnterForeground();
    }
    if (TotalWins() < 1) {
        if (!paused) XkJni::IsPausedByApp(false);
        return;
    }
    double now = Now();
    if (paused) {
        // The start of the absence, from which SystemComeBack measures how long the app was away.
        m_nPausedSecs = now;
    } else if (m_nPausedSecs > 0) {
        // A pause the app caused itself is not treated as the player leaving: the mark is used up
        // here and no pause panel appears.
        if (XkJni::IsPausedByApp())
            XkJni::IsPausedByApp(false);
        else
            SystemComeBack();
    }
    if (now - m_nPausedSecs > 120) {
        TAData::Event::app_launch e;
        e.is_first_launch = false;
        TAData::Event::Send(e);
    }
}

void GameMgr::SystemComeBack() {
    // Two limits apply. Above 1 second the pause panel may appear, unless one is open, an ad is
    // showing or IsIAPNoAD holds. Above 5 seconds a running challenge also shows its date dialog.
    // An absence of 3 seconds thus brings the panel alone.
    double away = Now() - m_nPausedSecs;
    if (away > 1 && !m_bIsPausingByFull && !ADMgr::S()->m_adIsPresenting && !XkJni::IsIAPNoAD()) {
        PausePanel::Show(PausePanel::PanelType::Pause);
        m_bIsPausingByFull = true;
        m_bPausePanelIsQuit = false;
        engine::Runtime::Get().SetTimeScale(0);
    }
    if (away > 5 && IsInGame() && m_eGameDealType == eGameDealType::Challenge)
        recvShowChallengeDate(static_cast<int>(eGameMessage::ShowChallengeDate), {});
}

void GameMgr::OnApplicationQuit() {
    // Reported with the same numbers as the level start: after 7 wins the level being left is 8.
    int wins = TotalWins();
    TableHooks::Call(TableHooks::Get().pluginExitLevel, wins + 1, wins, std::string());
}
