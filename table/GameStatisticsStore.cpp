#include "table/GameStatisticsStore.h"

std::shared_ptr<GameStatisticsData>
GameStatisticsStore::GetHistroyGameStatisticsDataByKey(const std::string& key) {
    return std::make_shared<GameStatisticsData>(key);
}

std::shared_ptr<GameStatisticsData>
GameStatisticsStore::GetTodayGameStatisticsDataByKey(const std::string& key) {
    return std::make_shared<GameStatisticsData>(key);
}
