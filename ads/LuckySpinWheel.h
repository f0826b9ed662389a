#pragma once
// The arithmetic of the lucky-spin wheel, apart from its screen: the amounts and weights of each
// kind of wheel, the check of a wheel sent by the game server, the weighted choice of the winning
// sector, the even slow-down onto it and the lamp that the pointer passes.
#include <optional>
#include <random>
#include <vector>

namespace LuckySpinWheel {

constexpr int kSectors = 5;
// The largest amount a sector of a server wheel may pay, and the largest weight it may have.
constexpr int kMaxServerAmount = 10000;
constexpr int kMaxServerWeight = 1000000;
// Watched in-game spins cycle through this many weight rows.
constexpr int kInGameRows = 4;

struct Table {
    std::vector<int> amounts;
    std::vector<int> weights;
};

// The menu wheel: 50, 75, 100, 150, 200 with weights 20, 60, 15, 3, 2.
Table MenuTable();
// The in-game video wheel: 200, 175, 150, 125, 110, weighted by the row of watched spins (0 to 3;
// any other count uses row 0).
Table InGameTable(int claimCount);
// The server's wheel: at least five amounts and five weights, of which the first five are used;
// every amount from 0 to kMaxServerAmount, every weight from 0 to kMaxServerWeight and at least one
// weight above 0. None otherwise.
std::optional<Table> FromServer(const std::vector<int>& amounts, const std::vector<int>& weights);

// Each sector index as many times as its weight (weights <= 0 add nothing); a uniformly random
// element of that list; -1 when the list is empty.
int PickWinner(const std::vector<int>& weights, std::mt19937& random);

// The angle (negative, degrees) that turns a wheel at `present` degrees onto sector `index` (at
// index * 360 / sectors): clockwise by more than half a turn and at most one and a half turns.
float StopAngle(float present, int index, int sectors = kSectors);
// The angle turned after `passed` seconds of an even slow-down from `speed` degrees per second
// through `needed` degrees (negative), which takes -2 * needed / speed seconds; `needed` once over.
float SlowDownAngle(float needed, float speed, float passed);
float SlowDownDuration(float needed, float speed);
// The lamp (of n) under the pointer when the wheel stands at z degrees.
int LampIndex(float z, int lamps);
// The sprite index of lamp i: 1 for a lamp whose index is not a multiple of 3, plus 2 when lit.
inline int LampSprite(int i, bool lit) {
    return (i % 3 != 0 ? 1 : 0) + (lit ? 2 : 0);
}

} // namespace LuckySpinWheel
