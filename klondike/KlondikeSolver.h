#pragma once
// A Klondike solver for the rules of this game (KlondikeLayout's placement rules, draw one or
// draw three, unlimited turn-overs, every move a player may make, foundation cards back to the
// columns included). It sees every card, so it answers whether a deal can be won at all.
//
// The search is a weighted best-first search over positions, counted in the game's own steps: a
// move, a draw and a turn-over are one step each. Draws are folded into the moves that need
// them (draw k times, then play the waste's top card costs k + 1), transpositions are merged by
// the canonical hash (columns and foundations in any order), cards that no other card can need
// any more go home at once, and a node budget bounds the work.
#include "klondike/KlondikeLayout.h"
#include "klondike/KlondikeTable.h"

#include <cstdint>
#include <span>
#include <vector>

class KlondikeSolver {
public:
    enum class Result { Win, Loss, Unknown };

    struct Options {
        bool drawThree = false;
        // Positions expanded before the search gives up (Unknown).
        int maxNodes = 100000;
        // Weight of the estimate of the steps still needed against the steps made, in quarters:
        // 4 weighs them alike (shorter solutions, more work), higher values reach a solution
        // sooner.
        int weightQuarters = 12;
        // Weight of each face-down card in the estimate, in steps.
        int downWeight = 1;
        // A position reached again in fewer steps is searched again.
        bool reopen = false;
        // After the first solution, go on until the budget is spent, looking for shorter ones.
        bool improve = false;

        // Is the deal winnable: a quick search for any solution.
        static Options Check(bool drawThree) {
            Options o;
            o.drawThree = drawThree;
            return o;
        }
        // A short solution: a slower search that keeps improving on what it found.
        static Options Shortest(bool drawThree) {
            Options o;
            o.drawThree = drawThree;
            o.maxNodes = 300000;
            o.weightQuarters = 5;
            o.reopen = true;
            o.improve = true;
            return o;
        }
    };

    struct Solution {
        Result result = Result::Unknown;
        // The winning steps in the game's own terms (empty unless won).
        std::vector<KlondikeStep> steps;
        // Positions expanded.
        int nodes = 0;
        int StepCount() const { return static_cast<int>(steps.size()); }
    };

    static Solution Solve(const KlondikeLayout& start, const Options& options);
    // Solves a deal line's first 52 ids; Loss for a line that is not a deal.
    static Solution Solve(std::span<const int> ids, const Options& options);

    // Plays the steps on a fresh table of that deal; true when they are all legal and win.
    static bool Replay(std::span<const int> ids, bool drawThree, const std::vector<KlondikeStep>& steps);
    // The game's own hint order played out: the first candidate of the move search, or a draw
    // when there is none, until the game is won or the lose test finds it lost. Returns the steps
    // on a win, an empty list otherwise.
    static std::vector<KlondikeStep> FollowHints(std::span<const int> ids, bool drawThree,
                                                 int maxSteps = 2000);
};
