#pragma once
// One statistics record of the player (plays, wins, best score, fewest moves, shortest time, total
// time and the unseen-new-record flag), stored as seven comma-separated integers under its key.
#include "table/ConstData.h"

#include <cstdint>
#include <string>

class GameStatisticsData {
public:
    static constexpr const char* kHistoryPrefix = "SOLITAIREHISTORYSTATISTICSDATA_";
    static constexpr const char* kTodayPrefix = "SOLITAIRETODAYSTATISTICSDATA_";
    static constexpr const char* kLastPrefix = "SOLITAIRELASTSTATISTICSDATA_";

    explicit GameStatisticsData(std::string key);

    // Reads the stored text: empty keeps zeros; anything but seven integers resets the record to
    // zeros and stores them.
    void SetDataFromRecord();
    // Writes the stored form (backed up) and asks for the next flush.
    void SaveToLocal();
    // Counts a finished deal and returns the record it set: a score record outranks a moves
    // record, which outranks a time record; equal values are no record.
    ConstData::eNewRecordType AddRecord(bool win, int score, int moves, int seconds, bool allTime);
    // The last won deal: its score, moves and seconds, without comparison.
    void SaveLastWinGameRecord(int score, int moves, int seconds);
    void DeleteTodayData();

    // The stored form, e.g. "0,12,7,5230,98,143,2710".
    std::string ToText() const;

    const std::string& keyName() const { return m_strGameDataKeyName; }
    bool haveNewRecord() const { return m_bHaveNewRecord; }
    void haveNewRecord(bool value);
    int playCount() const { return m_nPlayCount; }
    int winCount() const { return m_nWinCount; }
    int bestScore() const { return m_nBestScore; }
    int fewestMoves() const { return m_nFewestMoves; }
    int shorestTime() const { return m_nShorestTime; }
    int totalTime() const { return m_nTotalTime; }

private:
    void Zero();

    std::string m_strGameDataKeyName;
    bool m_bHaveNewRecord = false;
    int32_t m_nPlayCount = 0;
    int32_t m_nWinCount = 0;
    int32_t m_nBestScore = 0;
    int32_t m_nFewestMoves = 0;
    int32_t m_nShorestTime = 0;
    int32_t m_nTotalTime = 0;
};
