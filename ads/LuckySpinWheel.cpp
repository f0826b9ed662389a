/*
 * Holds the calculations behind a spin as free functions that keep no state between calls, apart
 * from the random generator passed in. A table supplies amounts and weights, PickWinner turns the
 * weights into a sector index, and StopAngle turns that index into the angle still to travel.
 * SlowDownAngle then spreads this angle over time, and LampIndex maps a wheel angle to a lamp.
 */
#include "ads/LuckySpinWheel.h"

#include <cmath>

namespace LuckySpinWheel {

Table MenuTable() {
    return {{50, 75, 100, 150, 200}, {20, 60, 15, 3, 2}};
}

Table InGameTable(int claimCount) {
    static const int kRows[kInGameRows][kSectors] = {
        {1, 1, 1, 2, 0}, {0, 1, 1, 3, 0}, {0, 0, 1, 3, 1}, {0, 0, 1, 2, 2}};
    // After three claims the last row applies: weights 0, 0, 1, 2, 2 rule out 200 and 175 and give
    // 150 one chance in five.
    const int row = claimCount >= 0 && claimCount < kInGameRows ? claimCount : 0;
    return {{200, 175, 150, 125, 110}, std::vector<int>(kRows[row], kRows[row] + kSectors)};
}

std::optional<Table> FromServer(const std::vector<int>& amounts, const std::vector<int>& weights) {
    if (amounts.size() < kSectors || weights.size() < kSectors) return std::nullopt;
    // The size test above makes these ranges valid. Entries after the fifth are dropped unchecked,
    // so a bad sixth value does not reject the wheel.
    Table t{std::vector<int>(amounts.begin(), amounts.begin() + kSectors),
            std::vector<int>(weights.begin(), weights.begin() + kSectors)};
    bool anyWeight = false;
    for (int i = 0; i < kSectors; ++i) {
        if (t.amounts[i] < 0 || t.amounts[i] > kMaxServerAmount) return std::nullopt;
        if (t.weights[i] < 0 || t.weights[i] > kMaxServerWeight) return std::nullopt;
        anyWeight = anyWeight || t.weights[i] > 0;
    }
    if (!anyWeight) return std::nullopt;
    return t;
}

int PickWinner(const std::vector<int>& weights, std::mt19937& random) {
    // The list of indexes, counted rather than built: weights may be large.
    long long total = 0;
    for (int w : weights)
        if (w > 0) total += w;
    if (total <= 0) return -1;
    std::uniform_int_distribution<long long> pick(0, total - 1);
    // With the menu weights, a draw of 85 loses 20, then 60, and the remaining 5 is below 15, so
    // sector 2 wins.
    long long at = pick(random);
    for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
        if (weights[i] <= 0) continue;
        if (at < weights[i]) return i;
        at -= weights[i];
    }
    return -1;
}

float StopAngle(float present, int index, int sectors) {
    if (sectors <= 0) sectors = kSectors;
    const float target = static_cast<float>(index) * 360.f / static_cast<float>(sectors);
    float d = std::fmod(target - present, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    if (d > 0) d -= 360.f;
    // From 0 degrees, sector 1 gives 72, then -288, which stands; sector 0 gives 0, which becomes
    // -360 here, so a wheel already on its target still makes a full turn.
    if (d >= -180.f) d -= 360.f;
    return d;
}

float SlowDownDuration(float needed, float speed) {
    return speed > 0 ? -2.f * needed / speed : 0.f;
}

float SlowDownAngle(float needed, float speed, float passed) {
    const float T = SlowDownDuration(needed, speed);
    if (T <= 0 || passed >= T) return needed;
    // Speed falls evenly to zero at T, so the mean speed is half the start: -360 degrees at 720
    // per second takes 1 second, and after 0.5 seconds the wheel has turned -270.
    return 0.5f * (speed / T) * passed * passed - speed * passed;
}

int LampIndex(float z, int lamps) {
    if (lamps <= 0) return 0;
    z = std::fmod(z, 360.f);
    if (z < 0) z += 360.f;
    const int step = 360 / lamps;
    if (step <= 0) return 0;
    const int index = static_cast<int>((360.f - z) / static_cast<float>(step) + 0.5f);
    // At z = 0 the rounding gives 15 of 15 lamps; the remainder brings that back to lamp 0.
    return index % lamps;
}

} // namespace LuckySpinWheel
