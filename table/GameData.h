#pragma once
// The record of the deal in progress: draw mode, moves, score, the clock, the deal's label and
// number, and once the deal ends the record it set. It writes the player's counters and the
// statistics records at the end of a recorded deal, and the saved game's header and table.
#include "klondike/KlondikeTable.h"
#include "table/ConstData.h"
#include "table/SavedGame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameData : public std::enable_shared_from_this<GameData> {
public:
    static std::shared_ptr<GameData> Create(int difficulty, int subDifficulty);
    GameData(int difficulty, int subDifficulty);
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Moves, score, real score and seconds 0, magic flag off, no record; cancels a running clock;
    // then sends Move, ChangeScore and RefreshTime with 0.
    void Reset();
    // Starts the clock, counts a move and sends Move.
    void AddOneMove();
    // start: a 1 s game-time clock when none runs; stop: cancels it.
    void TriggerGameTimer(bool start);
    void RefreshOneSecTime(int count);
    // Adds to the score (and with real to the real score), never below 0; sends ChangeScore.
    void AddScore(int points, bool real);
    // The end of the deal: the level-end reports, the counters and records when record is set,
    // and the saved game cleared.
    void SetResult(bool win, bool record, bool normalEnd);
    void SetGameStatus(bool win, bool normalEnd);
    // Counters and statistics records of a finished deal (with the win bonus for a win).
    void SaveGameData(bool win);

    // ---- saved game
    static bool HaveSavedDeal();
    // Writes the header, the step count, step stepIndex (when >= 0 and still in the list), the four
    // card lists and the deal ids; nothing for a daily-challenge deal.
    void SaveDeals(const KlondikeTable& table, int stepIndex, const std::vector<int>& dealIds);
    // The header alone, when a saved game exists and the deal is no daily challenge (quit).
    void SaveGameData();
    // Reads the header; Ignored leaves the record as it is. On success the bars are told the
    // loaded moves, score and seconds on the next timer pass.
    SavedGame::HeaderRead LoadDeals();
    static void ClearDeals();
    static void SetStringArray(const std::string& key, char separator, const std::vector<std::string>& texts);
    SavedGame::Header ToHeader() const;

    // ---- properties
    int GameID() const { return m_nGameID; }
    void GameID(int value) { m_nGameID = value; }
    const std::string& GameInfo() const { return m_strGameInfo; }
    void GameInfo(const std::string& value) { m_strGameInfo = value; }
    int PlayedTime() const { return m_nPlayedTime; }
    ConstData::eNewRecordType NewScoreType() const { return m_eNewRecordType; }
    int Moves() const { return m_nMoves; }
    int Score() const { return m_nScore; }
    int RealScore() const { return m_nRealScore; }
    int RewardStar() const { return m_nRewardStar; }
    void RewardStar(int value) { m_nRewardStar = value; }
    int GameDifficulty() const { return m_nGameDifficulty; }
    void GameDifficulty(int value) { m_nGameDifficulty = value; }
    int GameSubDifficulty() const { return m_nGameSubDifficulty; }
    void GameSubDifficulty(int value) { m_nGameSubDifficulty = value; }
    int RandomSeed() const { return m_nRandomSeed; }
    void RandomSeed(int value) { m_nRandomSeed = value; }
    bool UseMagic() const { return m_bUseMagic; }
    void UseMagic(bool value) { m_bUseMagic = value; }
    bool ClockRunning() const { return m_nGameTimer != -1; }

private:
    int32_t m_nMoves = 0;
    int32_t m_nScore = 0;
    int32_t m_nRealScore = 0;
    int32_t m_nPlayedTime = 0;
    int32_t m_nGameTimer = -1;
    bool m_bUseMagic = false;
    int32_t m_nRandomSeed = 0;
    ConstData::eNewRecordType m_eNewRecordType = ConstData::eNewRecordType::None;
    int32_t m_nGameID = 0;
    std::string m_strGameInfo;
    int32_t m_nRewardStar = 0;
    int32_t m_nGameDifficulty = 1;
    int32_t m_nGameSubDifficulty = -1;
};
