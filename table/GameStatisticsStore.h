#pragma once
// The statistics records by key, as the data store hands them out (its all-time and today
// tables). A small stand-in until the table is wired to DataManager: each lookup reads the record
// from the preferences store afresh, so every holder sees the stored truth.
#include "table/GameStatisticsData.h"

#include <memory>
#include <string>

class GameStatisticsStore {
public:
    // DataManager.GetHistroyGameStatisticsDataByKey
    static std::shared_ptr<GameStatisticsData> GetHistroyGameStatisticsDataByKey(const std::string& key);
    // DataManager.GetTodayGameStatisticsDataByKey
    static std::shared_ptr<GameStatisticsData> GetTodayGameStatisticsDataByKey(const std::string& key);
    // DataManager.GetHistroyBestScore: the highest all-time best score of both draw modes.
    static int GetHistroyBestScore();
    // DataManager.EarseAllHistroyGameStatisticsData: zeroes the all-time records of both draw
    // modes and deletes their stored values; today's records stay.
    static void EarseAllHistroyGameStatisticsData();
};
