/*
 * Splits the pruning in two: PruneRecords works only on the list, year and time handed to it, and
 * DeleteUselessChallengeRecords feeds it the data store's list and the clock, then acts on the two
 * result flags.
 */
#include "meta/TaskDailyChallenge.h"

#include "app/DataManager.h"

TaskDailyChallenge::PruneResult TaskDailyChallenge::PruneRecords(std::vector<std::string>& records,
                                                                 int lastChallengeYear,
                                                                 const Utils::DateTime& now) {
    PruneResult result;
    const std::string thisMonth = std::to_string(now.month);
    const std::string previousMonth = now.month == 1 ? "12" : std::to_string(now.month - 1);
    for (size_t i = 0; i < records.size();) {
        auto parts = Utils::Split(records[i], '-');
        bool keep = true;
        if (parts.size() == 3) {
            const std::string& m = parts[0];
            // Records carry no year and months are compared as text, so 03 would not match 3.
            if (m != thisMonth && m != previousMonth) {
                keep = false;
            } else if (lastChallengeYear != 0 && lastChallengeYear < now.year) {
                // With a last year of 2023, December and January records survive in January 2024;
                // from February 2024 on, none do.
                keep = now.year == lastChallengeYear + 1 && now.month == 1;
            } else if (m == thisMonth) {
                int day = 0;
                try {
                    day = std::stoi(parts[1]);
                } catch (...) {
                    // An unreadable day counts as 0, which is not after today, so the record
                    // stays.
                    day = 0;
                }
                if (day > now.day) {
                    keep = false;
                    result.removedFuture = true;
                }
            }
        }
        // The index moves only past a kept record, because erasing shifts the next one into its
        // place.
        if (keep) {
            ++i;
        } else {
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
            result.removed = true;
        }
    }
    return result;
}

void TaskDailyChallenge::DeleteUselessChallengeRecords() {
    DataManager* data = DataManager::S();
    if (!data) return;
    const Utils::DateTime now = Utils::Now();
    PruneResult result = PruneRecords(data->dailyChallengeList(), data->lastChallengeYear(), now);
    if (result.removed) data->StoreDailyChallengeList();
    if (result.removedFuture) data->CalcMedal(std::to_string(now.year), std::to_string(now.month));
}
