/*
 * Keeps the running figures of one game (moves, score, seconds), announces each change on the
 * event bus and carries them into the saved game and the statistics. The first move starts a
 * one-second clock that runs until a reset or a result. SaveDeals and LoadDeals move the figures
 * through a header record in the settings store, whose presence alone marks a saved game.
 * SetResult closes a game: it stops the clock, reports, records if asked and then clears the save.
 */
#include "table/GameData.h"

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/EventSystem.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Timer.h"
#include "table/GameMgr.h"
#include "table/GameStatisticsStore.h"
#include "table/TableHooks.h"
#include "table/TablePlayerData.h"

#include <algorithm>

namespace {

using Kestrel::eGameMessage;

void Send(eGameMessage id, int value) {
    Kestrel::EventSystem::S()->Send(id, Kestrel::ObjectArray{std::any(value)});
}

engine::SettingsStore& Store() {
    return engine::SettingsStore::Get();
}

bool IsChallenge() {
    GameMgr* mgr = GameMgr::Peek();
    return mgr && mgr->GameDealType() == eGameDealType::Challenge;
}

// Without a GameMgr, IsChallenge is false and IsPlay is true, so such a game is saved and counted
// as an ordinary one.
bool IsPlay() {
    GameMgr* mgr = GameMgr::Peek();
    return !mgr || mgr->GameDealType() == eGameDealType::Play;
}

} // namespace

std::shared_ptr<GameData> GameData::Create(int difficulty, int subDifficulty) {
    // The object must be owned by a shared_ptr: the timer callbacks hold weak_from_this(), which
    // would be empty otherwise, and the seconds would never advance.
    return std::make_shared<GameData>(difficulty, subDifficulty);
}

GameData::GameData(int difficulty, int subDifficulty)
    : m_nGameDifficulty(difficulty), m_nGameSubDifficulty(subDifficulty) {
    // Works inside the constructor because Reset only stops the clock; starting it here would
    // capture an empty weak pointer.
    Reset();
}

GameData::~GameData() {
    // The callback holds only a weak pointer, so it cannot reach a dead object; cancelling ends
    // the repeating post itself.
    if (m_nGameTimer != -1)
        if (auto* timer = Kestrel::Timer::Peek()) timer->Cancel(m_nGameTimer);
}

void GameData::Reset() {
    TriggerGameTimer(false); // a restart must not leave the old clock ticking
    m_nMoves = m_nScore = m_nRealScore = m_nPlayedTime = 0;
    m_bUseMagic = false;
    m_eNewRecordType = ConstData::eNewRecordType::None;
    Send(eGameMessage::Move, 0);
    Send(eGameMessage::ChangeScore, 0);
    Send(eGameMessage::RefreshTime, 0);
}

void GameData::AddOneMove() {
    TriggerGameTimer(true);
    ++m_nMoves;
    Send(eGameMessage::Move, m_nMoves);
}

void GameData::TriggerGameTimer(bool start) {
    if (start) {
        // Each move asks for the clock, and -1 means none is running. Without this test every move
        // would add another clock, and after three moves a second would count as three.
        if (m_nGameTimer != -1) return;
        auto* timer = Kestrel::Timer::S();
        if (!timer) return;
        std::weak_ptr<GameData> self = weak_from_this();
        m_nGameTimer = timer->Post2Scale(
            [self](int count) {
                if (auto data = self.lock()) data->RefreshOneSecTime(count);
            },
            1.0, -1);
    } else if (m_nGameTimer != -1) {
        if (auto* timer = Kestrel::Timer::Peek()) timer->Cancel(m_nGameTimer);
        m_nGameTimer = -1;
    }
}

void GameData::RefreshOneSecTime(int) {
    // Adds to the stored time instead of using the timer's count, so a game loaded at 90 seconds
    // goes on with 91.
    ++m_nPlayedTime;
    Send(eGameMessage::RefreshTime, m_nPlayedTime);
}

void GameData::AddScore(int points, bool real) {
    // The floor of 0 applies at each step, not to the sum: from 5, a change of -15 gives 0 and a
    // following +10 gives 10. Points that are not real move the shown score only.
    m_nScore = std::max(m_nScore + points, 0);
    if (real) m_nRealScore = std::max(m_nRealScore + points, 0);
    Send(eGameMessage::ChangeScore, m_nScore);
}

void GameData::SetResult(bool win, bool record, bool normalEnd) {
    // Cleared first, because SaveGameData sets it to 1 for a win; an unrecorded win therefore
    // leaves it at 0.
    m_nRewardStar = 0;
    TriggerGameTimer(false);
    // Must come before SaveGameData, which raises the win count this reads: with 7 wins the game
    // is reported as level 8, and after saving it would be 9.
    SetGameStatus(win, normalEnd);
    if (record) SaveGameData(win);
    ClearDeals();
}

void GameData::SetGameStatus(bool win, bool normalEnd) {
    auto& hooks = TableHooks::Get();
    int wins = TablePlayerData::TotalWinCount();
    int level = wins + 1;
    TableHooks::Call(hooks.staLevelEnd, level, win, m_nMoves,
                     "{\"remain_life\":" + std::to_string(m_nPlayedTime) + "}");
    if (normalEnd)
        TableHooks::Call(hooks.pluginLevelEnd, level, win, wins, std::string());
    else
        TableHooks::Call(hooks.pluginExitLevel, level, wins, std::string());
    TableHooks::Call(hooks.adjustFinishGame, win, m_bUseMagic);
}

void GameData::SaveGameData(bool win) {
    auto& hooks = TableHooks::Get();
    TablePlayerData::TotalPlayCount(TablePlayerData::TotalPlayCount() + 1);
    int winsBefore = TablePlayerData::TotalWinCount();
    bool play = IsPlay();
    // Losses count here too; the matching win counter grows only in the win branch below.
    if (play) TablePlayerData::TotalSolitaireRandomCount(TablePlayerData::TotalSolitaireRandomCount() + 1);

    std::string d = std::to_string(m_nGameDifficulty);
    auto history =
        GameStatisticsStore::GetHistroyGameStatisticsDataByKey(GameStatisticsData::kHistoryPrefix + d);
    auto last = GameStatisticsStore::GetTodayGameStatisticsDataByKey(GameStatisticsData::kLastPrefix + d);
    auto today = GameStatisticsStore::GetTodayGameStatisticsDataByKey(GameStatisticsData::kTodayPrefix + d);

    if (win) {
        TableHooks::Call(hooks.levelPassed, winsBefore + 1);
        TablePlayerData::TodayWinCount(TablePlayerData::TodayWinCount() + 1);
        int wins = winsBefore + 1;
        TablePlayerData::TotalWinCount(wins);
        // Tested for equality, so with a level of 10 the tenth win reports and the eleventh does
        // not.
        if (wins == hooks.RemoteLevel("OfferWallLevelIS", 10))
            TableHooks::Call(hooks.adjustBuyPoint, std::string("IS"));
        if (wins == hooks.RemoteLevel("OfferWallLevelTJ", 20))
            TableHooks::Call(hooks.adjustBuyPoint, std::string("TJ"));
        TablePlayerData::TotalSolitaireWinCount(TablePlayerData::TotalSolitaireWinCount() + 1);
        // The bonus goes in before any record is written, so a score of 500 with a bonus of 200 is
        // recorded as 700.
        AddScore(KlondikeTable::WinBonus(m_nPlayedTime), true);
        TableHooks::Call(hooks.tasksLevelUp);
        if (play)
            TablePlayerData::TotalSolitaireRandomWinCount(TablePlayerData::TotalSolitaireRandomWinCount() +
                                                          1);
        last->SaveLastWinGameRecord(m_nScore, m_nMoves, m_nPlayedTime);
        m_nRewardStar = 1;
    }
    auto allTime = history->AddRecord(win, m_nScore, m_nMoves, m_nPlayedTime, true);
    auto todays = today->AddRecord(win, m_nScore, m_nMoves, m_nPlayedTime, false);
    // An all-time best score takes precedence; any other all-time outcome gives way to today's.
    m_eNewRecordType = allTime == ConstData::eNewRecordType::BestHistoryScore ? allTime : todays;
}

// ---------------------------------------------------------------- saved game

bool GameData::HaveSavedDeal() {
    return !Store().GetString(SavedGame::kGameData).empty();
}

SavedGame::Header GameData::ToHeader() const {
    SavedGame::Header h;
    h.difficulty = m_nGameDifficulty;
    h.subDifficulty = m_nGameSubDifficulty;
    h.moves = m_nMoves;
    h.score = m_nScore;
    h.seconds = m_nPlayedTime;
    h.info = m_strGameInfo;
    h.gameID = m_nGameID;
    h.seed = m_nRandomSeed;
    return h;
}

void GameData::SaveDeals(const KlondikeTable& table, int stepIndex, const std::vector<int>& dealIds) {
    if (IsChallenge()) return;
    auto& store = Store();
    const auto& steps = table.Steps();
    store.SetString(SavedGame::kGameData, SavedGame::EncodeHeader(ToHeader()));
    store.SetInt(SavedGame::kStepCount, static_cast<int>(steps.size()));
    // Writes just the one step at stepIndex, so a caller must have saved the earlier ones as they
    // were made. An index out of range, such as -1, writes no step but still saves the rest.
    if (stepIndex >= 0 && stepIndex < static_cast<int>(steps.size()))
        store.SetString(SavedGame::kStep + std::to_string(stepIndex),
                        SavedGame::EncodeStep(steps[stepIndex]));
    const KlondikeLayout& l = table.Layout();
    store.SetString(SavedGame::kTableCards, SavedGame::EncodeColumns(l));
    store.SetString(SavedGame::kPileCards, SavedGame::EncodeIds(l.Stock()));
    store.SetString(SavedGame::kTransCards, SavedGame::EncodeIds(l.Waste()));
    store.SetString(SavedGame::kDestCards, SavedGame::EncodeFoundations(l));
    // An invalid deal leaves the stored one as it was; a longer list is cut to its first kCards
    // ids.
    if (KlondikeLayout::IsValidDeal(dealIds)) {
        std::vector<int> first(dealIds.begin(), dealIds.begin() + KlondikeLayout::kCards);
        store.SetString(SavedGame::kDealCards, SavedGame::EncodeIds(first));
    }
    PlayerPrefsMgr::Save(); // reaches the disk with the next flush
}

void GameData::SaveGameData() {
    // Refreshes the header alone. Without a saved deal it must write nothing, or HaveSavedDeal
    // would answer true with no cards behind it.
    if (IsChallenge() || !HaveSavedDeal()) return;
    Store().SetString(SavedGame::kGameData, SavedGame::EncodeHeader(ToHeader()));
    PlayerPrefsMgr::Save();
}

SavedGame::HeaderRead GameData::LoadDeals() {
    SavedGame::Header h = ToHeader();
    auto read = SavedGame::DecodeHeader(Store().GetString(SavedGame::kGameData), h);
    // The header was decoded into a local copy, so a failed read leaves the object's figures
    // unchanged.
    if (read != SavedGame::HeaderRead::Read) return read;
    // Only 3 is kept; 0, 2 or any other value becomes 1.
    m_nGameDifficulty = h.difficulty == 3 ? 3 : 1;
    m_nGameSubDifficulty = h.subDifficulty;
    m_nMoves = h.moves;
    // The header carries one score, so both scores restart from it. The clock is not started here;
    // the next move does that.
    m_nScore = m_nRealScore = h.score;
    m_nPlayedTime = h.seconds;
    m_strGameInfo = h.info;
    m_nGameID = h.gameID;
    m_nRandomSeed = h.seed;
    // The events go out from a timer callback, not from this call. It reads the fields when it
    // runs, so a change made in between is what listeners get, and nothing is sent if the object
    // has gone.
    if (auto* timer = Kestrel::Timer::S()) {
        std::weak_ptr<GameData> self = weak_from_this();
        timer->Post2Scale(
            [self](int) {
                auto data = self.lock();
                if (!data) return;
                Send(eGameMessage::Move, data->m_nMoves);
                Send(eGameMessage::ChangeScore, data->m_nRealScore);
                Send(eGameMessage::RefreshTime, data->m_nPlayedTime);
            },
            0);
    }
    return read;
}

void GameData::ClearDeals() {
    auto& store = Store();
    // Removing kGameData is what makes HaveSavedDeal false. The numbered step records are not in
    // this list, only their count.
    for (const char* key :
         {SavedGame::kGameData, SavedGame::kStepCount, SavedGame::kTableCards, SavedGame::kPileCards,
          SavedGame::kTransCards, SavedGame::kDestCards, SavedGame::kDealCards})
        store.DeleteKey(key);
    PlayerPrefsMgr::Save();
}

void GameData::SetStringArray(const std::string& key, char separator, const std::vector<std::string>& texts) {
    Store().SetString(key, SavedGame::Join(texts, separator));
}
