// The data store's retention services that the end of a deal and the result screen call: the
// daily tasks, the one-time forced guides and the daily-challenge calendar records. The daily-task
// list and its dialog come with the daily-task work; until then no task is ever waiting.
#include "app/DataManager.h"
#include "app/DataManagerKeys.h"
#include "app/PlayerStorageMgr.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"

#include <algorithm>

namespace {
using namespace DataManagerKeys;
} // namespace

void DataManager::ProcessDailyTask(float, std::function<void()> callback) {
    if (callback) callback();
}

bool DataManager::AddDailyTaskProgress(ConstData::eDailyTaskType, int) {
    return false;
}

bool DataManager::NeedShowForceGuide(ConstData::eForceGuides guide) {
    int wins = PlayerStorageMgr::S() ? PlayerStorageMgr::S()->totalWinCount() : 0;
    int due = -1;
    switch (guide) {
    case ConstData::eForceGuides::ForcePlay:
        due = 1;
        break;
    case ConstData::eForceGuides::ResultDoubleAD:
        due = 2;
        break;
    case ConstData::eForceGuides::InGameSpinFreeAD:
        due = 3;
        break;
    case ConstData::eForceGuides::DailySignDoubleAD:
        return false; // the daily sign-in is not built yet
    }
    if (wins != due) return false;
    std::string id = std::to_string(static_cast<int>(guide));
    return std::find(m_listForceGuides.begin(), m_listForceGuides.end(), id) == m_listForceGuides.end();
}

bool DataManager::HaveDailyChallengeRecord(const std::string&, const std::string& month,
                                           const std::string& day) const {
    for (const std::string& record : m_dailyChallengeList) {
        auto parts = Utils::Split(record, '-');
        if (parts.size() == 3 && parts[0] == month && parts[1] == day) return true;
    }
    return false;
}

void DataManager::AddDailyChallengeProgress() {
    auto parts = Utils::Split(m_strChallengeDate, '-');
    if (parts.size() != 3) return;
    int year = 0;
    try {
        year = std::stoi(parts[0]);
    } catch (...) {
        return;
    }
    if (HaveDailyChallengeRecord(parts[0], parts[1], parts[2])) return;
    Utils::DateTime now = Utils::Now();
    bool onTheDay = std::to_string(now.month) == parts[1] && std::to_string(now.day) == parts[2];
    m_dailyChallengeList.push_back(parts[1] + "-" + parts[2] + "-" + (onTheDay ? "1" : "0"));
    SetStringArray(kDailyChallengeList, ",", m_dailyChallengeList);
    m_nLastChellengeYear = year;
    PlayerPrefsMgr::SetInt(kLastChallengeYear, year);
}
