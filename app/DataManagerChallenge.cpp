// The daily-challenge records of the player data store (month-day-flag, this and the previous
// month only) and the medal history ("year-month-crowns", kept for good).
#include "app/ChallengeCalendar.h"
#include "app/DataManager.h"
#include "app/DataManagerKeys.h"
#include "framework/Log.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"

#include <algorithm>

namespace {
using namespace DataManagerKeys;

// Keeps the played challenge days and derives each month's medal from them. A finished challenge
// passes from AddDailyChallengeProgress to AddDailyChallengeData, which appends a record, stores
// the list and has CalcMedal recount that month. GetNextDailyChallengeDay reads the same list to
// offer the latest day not yet played. Records and medals are dash-separated text, so readers
// check the number of fields before using them.
bool ParseInt(const std::string& text, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(text, &used);
        // The whole text must be a number: "12a" returns false although out already holds 12, so
        // callers must test the result before using the value.
        return used == text.size();
    } catch (...) {
        return false;
    }
}
} // namespace

// A record holds no year, so only month and day decide. They are compared as text, hence without
// leading zeros: "05" does not match "5".
bool DataManager::HaveDailyChallengeRecord(const std::string&, const std::string& month,
                                           const std::string& day) const {
    for (const std::string& record : m_dailyChallengeList) {
        auto parts = Utils::Split(record, '-');
        if (parts.size() == 3 && parts[0] == month && parts[1] == day) return true;
    }
    return false;
}

// Candidates are listed newest first, from today back to the 1st if this month is wanted, then the
// whole previous month. Striking out the recorded days leaves the latest unplayed one in front. On
// the 3rd of month 5, with 5-3 recorded, the answer is day 5-2 with its year; with nothing left it
// is an empty string.
std::string DataManager::GetNextDailyChallengeDay(bool bThisMonth) const {
    const Utils::DateTime now = Utils::Now();
    std::vector<std::pair<std::string, std::string>> candidates; // year, "month-day"
    if (bThisMonth)
        for (int d = now.day; d >= 1; --d)
            candidates.emplace_back(std::to_string(now.year),
                                    std::to_string(now.month) + "-" + std::to_string(d));
    const auto [py, pm] = ChallengeCalendar::PreviousMonth(now.year, now.month);
    for (int d = ChallengeCalendar::DaysInMonth(py, pm); d >= 1; --d)
        candidates.emplace_back(std::to_string(py), std::to_string(pm) + "-" + std::to_string(d));
    for (const std::string& record : m_dailyChallengeList) {
        auto parts = Utils::Split(record, '-');
        if (parts.size() < 2) continue;
        const std::string key = parts[0] + "-" + parts[1];
        auto it =
            std::find_if(candidates.begin(), candidates.end(), [&](auto& c) { return c.second == key; });
        if (it != candidates.end()) candidates.erase(it);
    }
    if (candidates.empty()) return "";
    return candidates.front().first + "-" + candidates.front().second;
}

void DataManager::AddDailyChallengeProgress() {
    auto parts = Utils::Split(m_strChallengeDate, '-');
    int year = 0;
    if (parts.size() != 3 || !ParseInt(parts[0], year)) return;
    AddDailyChallengeData(year, parts[1] + "-" + parts[2]);
}

void DataManager::AddDailyChallengeData(int year, const std::string& record) {
    auto parts = Utils::Split(record, '-');
    if (parts.size() != 2) return;
    // A day counts once; a repeat returns before the list, the stored year or the medal is
    // touched.
    if (HaveDailyChallengeRecord(std::to_string(year), parts[0], parts[1])) return;
    const Utils::DateTime now = Utils::Now();
    const bool onTheDay = std::to_string(now.month) == parts[0] && std::to_string(now.day) == parts[1];
    m_nLastChellengeYear = now.year;
    PlayerPrefsMgr::SetInt(kLastChallengeYear, now.year, true);
    m_dailyChallengeList.push_back(record + "-" + (onTheDay ? "1" : "0"));
    SetStringArray(kDailyChallengeList, ",", m_dailyChallengeList);
    // CalcMedal counts the list, so the new record must already be in it.
    CalcMedal(std::to_string(year), parts[0]);
}

// Each record of the month is one crown whatever its flag, so 5-1-1 and 5-2-0 give two. The
// month's entry is replaced in place, or appended if there is none, and an unchanged count writes
// nothing.
void DataManager::CalcMedal(const std::string& year, const std::string& month) {
    int crowns = 0;
    for (const std::string& record : m_dailyChallengeList) {
        auto parts = Utils::Split(record, '-');
        crowns += parts.size() == 3 && parts[0] == month;
    }
    const std::string entry = year + "-" + month + "-" + std::to_string(crowns);
    for (std::string& medal : m_dailyChallengeMedalList) {
        auto parts = Utils::Split(medal, '-');
        if (parts.size() != 3 || parts[0] != year || parts[1] != month) continue;
        if (parts[2] == std::to_string(crowns)) return;
        medal = entry;
        SetStringArray(kMedalList, ",", m_dailyChallengeMedalList);
        return;
    }
    m_dailyChallengeMedalList.push_back(entry);
    SetStringArray(kMedalList, ",", m_dailyChallengeMedalList);
}

// Fields are compared as numbers here; malformed entries are skipped, and a month without an entry
// has 0 crowns.
int DataManager::GetMedalCrowns(int year, int month) const {
    for (const std::string& medal : m_dailyChallengeMedalList) {
        auto parts = Utils::Split(medal, '-');
        int y = 0, m = 0, n = 0;
        if (parts.size() == 3 && ParseInt(parts[0], y) && ParseInt(parts[1], m) && ParseInt(parts[2], n) &&
            y == year && m == month)
            return std::max(0, n);
    }
    return 0;
}

void DataManager::StoreDailyChallengeList() {
    if (m_dailyChallengeList.empty()) {
        PlayerPrefsMgr::DeleteKey(kDailyChallengeList, true);
        PlayerPrefsMgr::Save();
    } else {
        SetStringArray(kDailyChallengeList, ",", m_dailyChallengeList);
    }
}
