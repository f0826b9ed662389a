/*
 * Fills one daily-task row from a JSON object, passing 0 or empty text as the fallback for each
 * field, and translates the stored title term anew on every request for the title.
 */
#include "app/DailyTaskData.h"

#include "engine/Localization.h"

std::string DailyTaskData::title() const {
    return m_strTitle.empty() ? std::string() : engine::Localization::Translate(m_strTitle);
}

void DailyTaskData::ReadRowData(const JsonData& oneRowData) {
    m_nTaskID = JsonHelper::GetInt(oneRowData, "ID", 0);
    m_nConditionType = JsonHelper::GetInt(oneRowData, "ConditionType", 0);
    m_nConditionValue = JsonHelper::GetInt(oneRowData, "ConditionValue", 0);
    m_nRewardType = JsonHelper::GetInt(oneRowData, "RewardType", 0);
    m_nRewardValue = JsonHelper::GetInt(oneRowData, "RewardValue", 0);
    m_strTitle = JsonHelper::GetString(oneRowData, "Title", "");
}
