#pragma once
// Shared parts of the deal generator and the deal verifier: the seeded deals, how one deal is
// judged, the difficulty bands of "win", the resource files and a small parallel loop.
#include "klondike/DealLine.h"
#include "klondike/KlondikeSolver.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace deals {

// The numbers the shipped resources must meet.
constexpr int kMinWinLines = 2000;
constexpr int kMinPerBand = 200;
constexpr int kEasyLines = 15;
constexpr int kChallengeLines = 373; // (month x day) reaches 12 x 31 = 372
// Positions the depth-first search may search per deal and draw mode: a shipped line is won
// within it, so the verifier in the tests solves every line again within it. Within this budget
// the search finds about 98 % of the wins it finds in 10 s a deal, so the lines are not only the
// easy ones.
constexpr int64_t kJudgeNodes = 2000000;

// The depth-first search the deal tools judge with.
KlondikeSolver::Options JudgeOptions(bool drawThree);

// Band of a target step count, as the table engine groups "win": up to 105, 106 to 115, 116 to
// 125, above 125.
int Band(int targetSteps);
const char* BandName(int band);

// Deal number `index` of a seed: a uniform random permutation of 1..52 (its own generator, so
// the deal does not depend on the order deals are made in or on the platform).
std::vector<int> SeededDeal(uint64_t seed, uint64_t index);

// How one deal plays.
struct Judgement {
    bool winOne = false;   // the solver wins it in draw one
    bool winThree = false; // and in draw three
    int checkSteps = 0;    // steps of the quick draw-one solution
    int targetSteps = 0;   // the shortest draw-one solution found (with `shortest`), else checkSteps
    bool easyOne = false;  // the game's hint order wins it in draw one
    bool easyThree = false;
    int64_t nodes = 0; // positions the searches expanded
    std::string error; // a solution that did not replay (a solver fault)
    bool Winnable() const { return winOne && winThree; }
    bool Easy() const { return easyOne && easyThree; }
};

// Solves a deal in both draw modes with the depth-first search (KlondikeSolver::Options::Check,
// a fixed node budget, so every machine judges alike), replays every solution on the rules model,
// and follows the hint order; with `shortest`, the target of a winnable deal is the fewest steps
// of the draw-one solution with its detours cut and of a best-first search for a short one.
Judgement Judge(const std::vector<int>& ids, bool shortest);

// Runs fn(i) for i in [0, n) on `threads` threads (0: every core).
void ParallelFor(int n, int threads, const std::function<void(int)>& fn);

// The text of a resource: the lines joined by '\n' with one final newline.
std::string ResourceText(const std::vector<DealLine>& lines);

// A resource file as the game reads it: split at '\n', the first empty entry removed. Fails with
// a message on a carriage return, an empty line or more than one final newline.
std::optional<std::vector<std::string>> ReadResourceLines(const std::string& path, std::string& error);

} // namespace deals
