// The daily tasks of the player data store: the table, today's set, progress, claims and counts.
#include "app/DataManager.h"
#include "app/DataManagerKeys.h"
#include "engine/Files.h"
#include "framework/EventSystem.h"
#include "framework/Log.h"
#include "framework/Messages.h"
#include "framework/Utils.h"
#include "native/TAData.h"

namespace {

using namespace DataManagerKeys;
using Type = ConstData::eDailyTaskType;

// Deals the day's tasks from a table and tracks each one as a dash-separated text in
// m_listDailyTask. An entry goes from "kind-progress" to "kind-finish-0" when its target is met
// and to "kind-finish-1" when it is claimed. The table is loaded once, today's set is cut from it
// on first demand, and progress or a claim is accepted just for kinds in that set. Changes are
// stored first and then announced with RefreshDailyProcess. The counts at the end read the entries
// alone and need no table.
struct Entry {
    int kind = -1;
    std::vector<std::string> fields;
    bool Finish() const { return fields.size() >= 2 && fields[1] == "finish"; }
    // Finished, not claimed.
    bool Unclaimed() const { return fields.size() == 3 && Finish() && fields[2] == "0"; }
    // Claimed (or the older two-field form).
    bool Claimed() const {
        return Finish() && (fields.size() == 2 || (fields.size() == 3 && fields[2] == "1"));
    }
};

int Number(const std::string& text, int fallback) {
    try {
        size_t used = 0;
        int value = std::stoi(text, &used);
        // Trailing characters make the text invalid, so "3x" gives the fallback rather than 3.
        return used == text.size() ? value : fallback;
    } catch (...) {
        return fallback;
    }
}

Entry Parse(const std::string& text) {
    Entry e;
    e.fields = Utils::Split(text, '-');
    e.kind = e.fields.empty() ? -1 : Number(e.fields[0], -1);
    return e;
}

const char* KindName(Type type) {
    switch (type) {
    case Type::None:
        return "None";
    case Type::UseMagicItem:
        return "UseMagicItem";
    case Type::Play:
        return "Play";
    case Type::WatchVideo:
        return "WatchVideo";
    case Type::FlipCard:
        return "FlipCard";
    case Type::Challenge:
        return "Challenge";
    }
    return "None";
}

void SendDailyTask(Type type) {
    Utils::DateTime day = Utils::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d 00:00:00", day.year, day.month, day.day);
    TAData::Event::Send("daily_task", {{"task_id", KindName(type)}, {"task_day", text}});
}

} // namespace

void DataManager::ReadDailyTaskJsonData() {
    if (m_dicDailyTask) return;
    // The table exists, though empty, before anything is read. A missing or malformed resource
    // therefore leaves an empty table that callers can still dereference, and later calls do not
    // try again.
    m_dicDailyTask.emplace();
    std::optional<std::string> text = engine::Files::ReadResourceText("DailyTask");
    if (!text || text->empty()) {
        Kestrel::Log::e("DataManager: the daily-task table is missing; no daily tasks");
        return;
    }
    std::optional<JsonData> rows = JsonHelper::ToObject(*text);
    if (!rows || !rows->is_array()) {
        Kestrel::Log::e("DataManager: the daily-task table is not a list; no daily tasks");
        return;
    }
    for (const JsonData& row : *rows) {
        DailyTaskData data;
        data.ReadRowData(row);
        // A second row of one kind is a fault of the table: the first one stays.
        if (!m_dicDailyTask->emplace(data.m_nConditionType, data).second)
            Kestrel::Log::e("DataManager: daily-task kind {0} has two rows; the first is used",
                            data.m_nConditionType);
    }
}

void DataManager::GenrateAllTodayDailyTasks() {
    ReadDailyTaskJsonData();
    // The copy must come before the count below. GetTaskFinishCountByType builds today's set when
    // there is none, which would lead back here without end.
    m_dicTodayDailyTask = *m_dicDailyTask;
    const int magic = static_cast<int>(Type::UseMagicItem);
    if (!m_dicDailyTask->count(magic)) return;
    // UseMagicItem and Challenge exclude each other: the first stays if it already has progress,
    // otherwise Challenge takes its place. Without a UseMagicItem row the whole table is used.
    if (GetTaskFinishCountByType(Type::UseMagicItem) != 0)
        m_dicTodayDailyTask->erase(static_cast<int>(Type::Challenge));
    else
        m_dicTodayDailyTask->erase(magic);
}

const DataManager::DailyTaskTable& DataManager::GetAllTodayDailyTasks() {
    if (!m_dicTodayDailyTask) GenrateAllTodayDailyTasks();
    return *m_dicTodayDailyTask;
}

// Null means the kind is not among today's tasks. The pointer leads into today's set and is valid
// only while that set is not rebuilt.
const DailyTaskData* DataManager::GetDailyTaskDataByType(Type eType) {
    const DailyTaskTable& today = GetAllTodayDailyTasks();
    auto it = today.find(static_cast<int>(eType));
    return it == today.end() ? nullptr : &it->second;
}

// A finished entry no longer holds a number, so it reports the target itself. With a target of 5,
// "2-3" gives 3 and "2-finish-0" gives 5; an unreadable or negative number gives 0.
int DataManager::GetTaskFinishCountByType(Type taskType) {
    // Asked while today's set is being built: the set is the table's copy by then.
    const DailyTaskTable* today = m_dicTodayDailyTask ? &*m_dicTodayDailyTask : nullptr;
    if (!today) today = &GetAllTodayDailyTasks();
    auto row = today->find(static_cast<int>(taskType));
    if (row == today->end()) return 0;
    for (const std::string& text : m_listDailyTask) {
        Entry e = Parse(text);
        if (e.kind != row->first) continue;
        if (e.Finish()) return row->second.conditionValue();
        return e.fields.size() >= 2 ? std::max(0, Number(e.fields[1], 0)) : 0;
    }
    return 0;
}

// Returns true only for the call that reaches the target. With a target of 3 and steps of 1, the
// entry of kind 2 goes "2-1", "2-2", "2-finish-0", and the third call returns true. A further call
// returns false and neither stores nor announces anything.
bool DataManager::AddDailyTaskProgress(Type eType, int progress) {
    const DailyTaskData* row = GetDailyTaskDataByType(eType);
    if (!row) return false;
    const int kind = row->conditionType();
    const int target = row->conditionValue();
    const std::string stem = std::to_string(kind);
    bool finished = false;
    bool found = false;
    for (std::string& text : m_listDailyTask) {
        Entry e = Parse(text);
        if (e.kind != kind) continue;
        found = true;
        if (e.Finish()) return false;
        const int p = e.fields.size() >= 2 ? std::max(0, Number(e.fields[1], 0)) : 0;
        // The sum is widened so that a large step cannot overflow int before it is compared.
        if (static_cast<int64_t>(p) + progress < target) {
            text = stem + "-" + std::to_string(p + progress);
        } else {
            text = stem + "-finish-0";
            finished = true;
            SendDailyTask(eType == Type::WatchVideo && progress == 1 ? Type::Play : eType);
        }
        break;
    }
    if (!found) {
        if (progress < target) {
            m_listDailyTask.push_back(stem + "-" + std::to_string(progress));
        } else {
            m_listDailyTask.push_back(stem + "-finish-0");
            finished = true;
        }
        if (eType == Type::Challenge || (eType == Type::WatchVideo && progress >= 2)) SendDailyTask(eType);
    }
    // The list is stored before the message goes out, so whoever handles it finds the new state.
    SetStringArray(kDailyTaskList, ",", m_listDailyTask);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshDailyProcess);
    return finished;
}

// Answers whether the reward has been claimed: "2-finish-0" is finished but gives false, while
// "2-finish-1" and the older "2-finish" give true.
bool DataManager::GetDailyTaskIsFinish(Type eType) {
    const DailyTaskData* row = GetDailyTaskDataByType(eType);
    if (!row) return false;
    for (const std::string& text : m_listDailyTask) {
        Entry e = Parse(text);
        if (e.kind == row->conditionType()) return e.Claimed();
    }
    return false;
}

// Only a finished, unclaimed entry changes. An unfinished or already claimed task falls through
// without a write or a message, so repeating the call is harmless.
void DataManager::SetDailyTaskIsClaimed(Type eType) {
    const DailyTaskData* row = GetDailyTaskDataByType(eType);
    if (!row) return;
    for (std::string& text : m_listDailyTask) {
        Entry e = Parse(text);
        if (e.kind != row->conditionType() || !e.Unclaimed()) continue;
        text = std::to_string(e.kind) + "-finish-1";
        SetStringArray(kDailyTaskList, ",", m_listDailyTask);
        Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshDailyProcess);
        return;
    }
}

std::vector<Type> DataManager::GetUnclaimedDailyTasks() const {
    std::vector<Type> kinds;
    for (const std::string& text : m_listDailyTask) {
        Entry e = Parse(text);
        if (e.Finish() && e.fields.size() >= 3 && e.fields[2] == "0")
            kinds.push_back(static_cast<Type>(e.kind));
    }
    return kinds;
}

int DataManager::GetUnclaimedDailyTaskCount() const {
    int n = 0;
    for (const std::string& text : m_listDailyTask) {
        Entry e = Parse(text);
        n += e.fields.size() == 3 && e.Finish() && Number(e.fields[2], -1) == 0;
    }
    return n;
}

// Counts claimed tasks, including the two-field form that has no claim flag. Tasks still waiting
// for their claim are left to GetUnclaimedDailyTaskCount, so no entry is in both counts.
int DataManager::GetFinishedDailyTaskCount() const {
    int n = 0;
    for (const std::string& text : m_listDailyTask) {
        Entry e = Parse(text);
        n += (e.fields.size() == 3 && e.Finish() && Number(e.fields[2], -1) == 1) ||
             (e.fields.size() == 2 && e.Finish());
    }
    return n;
}
