/*
 * Fills a tool's row from JSON, passing each number's current value as the fallback.
 */
#include "app/ItemData.h"

void ItemData::ReadRowData(const JsonData& row) {
    m_nItemID = JsonHelper::GetInt(row, "ID", m_nItemID);
    // A value that is not a string also resets the name, so none stays distinct from an empty
    // name.
    if (const JsonData* icon = JsonHelper::GetJsonData(row, "IconName"); icon && icon->is_string())
        m_strIconName = icon->get<std::string>();
    else
        m_strIconName.reset();
    m_nCostCoin = JsonHelper::GetInt(row, "CoinCount", m_nCostCoin);
    m_nWatchVideoRewardCount = JsonHelper::GetInt(row, "WatchVideoRewardCount", m_nWatchVideoRewardCount);
    m_nUseCount = JsonHelper::GetInt(row, "UseCount", m_nUseCount);
    m_nFreeCount = JsonHelper::GetInt(row, "FreeCount", m_nFreeCount);
}
