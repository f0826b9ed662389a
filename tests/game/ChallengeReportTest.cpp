// The analytics report of a won daily-challenge deal: its date in the events' time format and
// whether it is today's challenge.
#include "GameTestSupport.h"

#include "app/DataManager.h"
#include "framework/Utils.h"

#include <algorithm>
#include <cstdio>

using gametest::GameTest;

namespace {

// Builds the date without leading zeros, as in 2024-3-9, so the report has to parse it and write
// it anew as 2024-03-09 00:00:00.
std::string Stored(int year, int month, int day) {
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

} // namespace

TEST_F(GameTest, AWonChallengeReportsItsDayAsADateAndWhetherItIsToday) {
    PlayerStorageMgr::S()->totalWinCount(3);
    GameMgr& mgr = StartScene();
    const Utils::DateTime now = Utils::Now();
    // In January the month before is December of the previous year. Day 9 exists in each month, so
    // the earlier date is valid and cannot be today.
    const int prevYear = now.month == 1 ? now.year - 1 : now.year;
    const int prevMonth = now.month == 1 ? 12 : now.month - 1;
    char today[32], earlier[32];
    std::snprintf(today, sizeof today, "%04d-%02d-%02d 00:00:00", now.year, now.month, now.day);
    std::snprintf(earlier, sizeof earlier, "%04d-%02d-09 00:00:00", prevYear, prevMonth);
    struct Case {
        std::string stored;
        std::string date;
        bool isToday;
    };
    for (const Case& c : {Case{Stored(now.year, now.month, now.day), today, true},
                          Case{Stored(prevYear, prevMonth, 9), earlier, false}}) {
        SCOPED_TRACE(c.stored);
        mgr.StartGame(eGameDealType::Challenge);
        DataManager::S()->challengeID(17);
        DataManager::S()->challengeDateStr(c.stored);
        // Removes what StartGame and earlier cases reported, so that the search below finds only
        // the event of this win.
        events.clear();
        eventProperties.clear();
        mgr.recvProcessAddExpOver(static_cast<int>(Kestrel::eGameMessage::ProcessAddExpOver), {});
        auto it = std::find(events.begin(), events.end(), "daily_challenge");
        ASSERT_NE(it, events.end());
        // The two lists run in parallel: the properties of an event stand at the event's own
        // index.
        const nlohmann::ordered_json& p = eventProperties[static_cast<size_t>(it - events.begin())];
        EXPECT_EQ(p.value("challenge_id", ""), "17");
        EXPECT_EQ(p.value("challenge_date", ""), c.date);
        // The default is the opposite of the expected value, so a missing is_today fails the
        // check.
        EXPECT_EQ(p.value("is_today", !c.isToday), c.isToday);
        Frames(5);
    }
}
