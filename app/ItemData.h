#pragma once
// One row of the tool table "Item": a tool's price, what a use spends and how many uses are free.
#include "framework/JsonHelper.h"
#include "table/ConstData.h"

#include <optional>
#include <string>

class ItemData {
public:
    // Reads the columns; a missing or mistyped column keeps its default.
    void ReadRowData(const JsonData& row);

    ConstData::eItemID itemID() const { return static_cast<ConstData::eItemID>(m_nItemID); }
    // "Magic", "Unlock" or "Shuffle"; none when the column is missing.
    const std::optional<std::string>& iconName() const { return m_strIconName; }
    int costCoin() const { return m_nCostCoin; }
    int watchVideoRewardCount() const { return m_nWatchVideoRewardCount; }
    int useCount() const { return m_nUseCount; }
    int freeCount() const { return m_nFreeCount; }

private:
    int m_nItemID = 0;
    std::optional<std::string> m_strIconName = std::string();
    int m_nCostCoin = 0;
    int m_nWatchVideoRewardCount = 0;
    int m_nUseCount = 0;
    int m_nFreeCount = 0;
};
