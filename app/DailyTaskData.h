#pragma once
// One row of the daily-task table (the built-in text "DailyTask"): the task kind, its target, the
// reward shown on its cell and the term of its text.
#include "framework/JsonHelper.h"

#include <string>

class DailyTaskData {
public:
    int m_nTaskID = 0;
    int m_nConditionType = 0;
    int m_nConditionValue = 0;
    int m_nRewardType = 0;
    int m_nRewardValue = 0;
    std::string m_strTitle;

    int conditionType() const { return m_nConditionType; }
    int conditionValue() const { return m_nConditionValue; }
    int rewardValue() const { return m_nRewardValue; }
    // The translation of the title term.
    std::string title() const;

    void ReadRowData(const JsonData& oneRowData);
};
