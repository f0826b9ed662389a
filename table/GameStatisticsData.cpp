/*
 * Keeps one statistics record in memory and in the preferences store under its key. The
 * constructor loads it, AddRecord and the other changing methods write it back at once, and
 * DeleteTodayData removes it. SetDataFromRecord and ToText must agree on the order of the seven
 * fields. In the best values 0 means that none has been set yet.
 */
#include "table/GameStatisticsData.h"

#include "app/PlayerStorageMgr.h"
#include "engine/Log.h"
#include "framework/PlayerPrefsMgr.h"
#include "table/SavedGame.h"

#include <algorithm>
#include <vector>

GameStatisticsData::GameStatisticsData(std::string key) : m_strGameDataKeyName(std::move(key)) {
    SetDataFromRecord();
}

void GameStatisticsData::Zero() {
    m_bHaveNewRecord = false;
    m_nPlayCount = m_nWinCount = m_nBestScore = m_nFewestMoves = m_nShorestTime = m_nTotalTime = 0;
}

void GameStatisticsData::SetDataFromRecord() {
    // Starting from zeros lets the empty and unreadable cases return without touching the fields
    // again.
    Zero();
    std::string text = PlayerPrefsMgr::GetString(m_strGameDataKeyName, "");
    if (text.empty()) return;
    std::vector<std::string> parts = SavedGame::Split(text, ',');
    int values[7] = {};
    bool ok = parts.size() == 7;
    // Stops at the first part that does not parse; a wrong number of parts skips the loop
    // altogether.
    for (size_t i = 0; ok && i < 7; ++i)
        ok = SavedGame::ParseInt(parts[i], values[i]);
    if (!ok) {
        engine::Log::Error("GameStatisticsData", "unreadable record \"" + text + "\" under " +
                                                     m_strGameDataKeyName + "; reset to zeros");
        SaveToLocal();
        return;
    }
    // Counts and sums as every stored count: within 0 .. the ceiling, so the additions stay defined.
    for (size_t i = 1; i < 7; ++i)
        values[i] = std::clamp(values[i], 0, PlayerStorageMgr::kCounterCeiling);
    m_bHaveNewRecord = values[0] == 1;
    m_nPlayCount = values[1];
    m_nWinCount = values[2];
    m_nBestScore = values[3];
    m_nFewestMoves = values[4];
    m_nShorestTime = values[5];
    m_nTotalTime = values[6];
}

std::string GameStatisticsData::ToText() const {
    return std::to_string(m_bHaveNewRecord ? 1 : 0) + "," + std::to_string(m_nPlayCount) + "," +
           std::to_string(m_nWinCount) + "," + std::to_string(m_nBestScore) + "," +
           std::to_string(m_nFewestMoves) + "," + std::to_string(m_nShorestTime) + "," +
           std::to_string(m_nTotalTime);
}

void GameStatisticsData::SaveToLocal() {
    PlayerPrefsMgr::SetString(m_strGameDataKeyName, ToText(), true);
    PlayerPrefsMgr::Save();
}

void GameStatisticsData::haveNewRecord(bool value) {
    // An unchanged flag costs no write to the store.
    if (value == m_bHaveNewRecord) return;
    m_bHaveNewRecord = value;
    SaveToLocal();
}

ConstData::eNewRecordType GameStatisticsData::AddRecord(bool win, int score, int moves, int seconds,
                                                        bool allTime) {
    using T = ConstData::eNewRecordType;
    // A lost deal adds only to the play count and the total time.
    ++m_nPlayCount;
    // The sum is formed in 64 bits and then clamped, so it cannot overflow an int.
    m_nTotalTime = static_cast<int>(std::clamp<long long>(static_cast<long long>(m_nTotalTime) + seconds, 0,
                                                          PlayerStorageMgr::kCounterCeiling));
    T result = T::None;
    if (win) {
        ++m_nWinCount;
        // The three checks run from lowest to highest rank and each overwrites result. With stored
        // time 90, moves 100 and score 500, a win of 90 s, 95 moves and 600 points keeps the time,
        // sets the moves record, then returns the score record.
        if (m_nShorestTime == 0 || seconds < m_nShorestTime) {
            m_nShorestTime = seconds;
            m_bHaveNewRecord = true;
            result = T::BestTodayTime;
        }
        if (m_nFewestMoves == 0 || moves < m_nFewestMoves) {
            m_nFewestMoves = moves;
            m_bHaveNewRecord = true;
            result = T::BestTodayMove;
        }
        if (m_nBestScore == 0 || m_nBestScore < score) {
            m_nBestScore = score;
            m_bHaveNewRecord = true;
            result = allTime ? T::BestHistoryScore : T::BestTodayScore;
        }
    }
    SaveToLocal();
    return result;
}

void GameStatisticsData::SaveLastWinGameRecord(int score, int moves, int seconds) {
    m_nBestScore = score;
    m_nFewestMoves = moves;
    m_nShorestTime = seconds;
    SaveToLocal();
}

void GameStatisticsData::DeleteTodayData() {
    if (m_strGameDataKeyName.empty()) return;
    PlayerPrefsMgr::DeleteKey(m_strGameDataKeyName, true);
    PlayerPrefsMgr::Save();
    // Clears only the memory; saving here would create the deleted key again.
    Zero();
}
