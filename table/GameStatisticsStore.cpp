/*
 * Makes a new GameStatisticsData for each lookup, so two objects for one key do not see each
 * other's later changes until they read again.
 */
#include "table/GameStatisticsStore.h"

#include <algorithm>

std::shared_ptr<GameStatisticsData>
GameStatisticsStore::GetHistroyGameStatisticsDataByKey(const std::string& key) {
    return std::make_shared<GameStatisticsData>(key);
}

std::shared_ptr<GameStatisticsData>
GameStatisticsStore::GetTodayGameStatisticsDataByKey(const std::string& key) {
    return std::make_shared<GameStatisticsData>(key);
}

int GameStatisticsStore::GetHistroyBestScore() {
    // Modes without a stored record count as 0, which is then also the result.
    int best = 0;
    for (int mode : {1, 3})
        best = std::max(
            best, GetHistroyGameStatisticsDataByKey(GameStatisticsData::kHistoryPrefix + std::to_string(mode))
                      ->bestScore());
    return best;
}

void GameStatisticsStore::EarseAllHistroyGameStatisticsData() {
    // DeleteTodayData removes whatever key its object holds, here the all-time ones such as
    // SOLITAIREHISTORYSTATISTICSDATA_1.
    for (int mode : {1, 3})
        GetHistroyGameStatisticsDataByKey(GameStatisticsData::kHistoryPrefix + std::to_string(mode))
            ->DeleteTodayData();
}
