#pragma once
// A Klondike solver for the rules of this game (KlondikeLayout's placement rules, draw one or
// draw three, unlimited turn-overs, every move a player may make, foundation cards back to the
// columns included). It sees every card, so it answers whether a deal can be won at all.
//
// Every search works on positions after a card move; draws are folded into the moves that need
// them (draw k times, then play the waste's top card is one move of k + 1 steps), so there is no
// position per draw. Positions are merged by a canonical key: the columns in any order, the
// foundations in any order, and the split points of the talon that reach the same waste cards
// alike. A card goes home with nothing else tried only when that is provably safe (below);
// every other move is tried, partial runs and foundation cards back to a column included, so a
// Loss is the end of an exhaustive search.
//
// A card of number n is safe to send home when n <= 2, or when both cards of the other colour
// numbered n - 1 are home and (from n = 4 on) the other card of its own colour numbered n - 2
// too. Then nothing that is not already home can ever need it: a card laid on it would have to
// come back from a foundation, and so would everything that card could hold in turn.
// A column top that could come straight back from its foundation to where it lies (on a
// face-up card that takes it, or a king alone in its column) goes home as well: the positions
// with it home and with it out reach each other in one move. Not right after a foundation card
// came down, which would undo a ladder of foundation cards before its use.
//
// Two searches share the move rules:
// - DepthFirst (Check): the quick answer. Moves that turn a face-down card or bring a card home
//   come first; a transposition cache (at most maxMemoryBytes) holds every position searched.
//   As it makes every safe move after each move, it tries no move whose last card would go
//   straight home again, and a foundation card a move brings down is followed only by its use
//   (a card laid on it, or the card under it coming down): in any winning line the moves for it
//   can wait until just before that use.
//   After a share of positions (growing in the Luby sequence) the search starts again from the
//   top with a random amount added to the rank of each move, so one early wrong turn does not
//   hold it for the rest of its budget; the positions it finished stay in the cache, so a Loss
//   is still the end of an exhaustive search. The restarts count positions, not time, so the
//   same budget gives the same answer everywhere. In draw three a search that goes on long
//   stops once to try the same start in draw one, whose Loss is a Loss in draw three too
//   (Options::drawOneAfter).
// - BestFirst (Shortest): a weighted best-first search counted in the game's own steps, for a
//   solution of few steps (a target for the player).
#include "klondike/KlondikeLayout.h"
#include "klondike/KlondikeTable.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class KlondikeSolver {
public:
    // NotADeal: the ids were not 52 different cards 1..52.
    enum class Result { Win, Loss, Unknown, NotADeal };
    enum class Method { DepthFirst, BestFirst };

    struct Options {
        bool drawThree = false;
        Method method = Method::DepthFirst;
        // Positions searched before the search gives up (Unknown); the same budget gives the same
        // answer on every machine.
        int64_t maxNodes = 2'000'000;
        // Wall-clock limit in milliseconds (0: none); a search that reaches it is Unknown.
        int64_t maxMillis = 0;
        // Memory the search may hold (its transposition cache, and for BestFirst the positions
        // it keeps); a search that would need more is Unknown.
        size_t maxMemoryBytes = size_t{256} << 20;

        // DepthFirst in draw three: once it has searched drawOneAfter positions (negative:
        // never), the search stops to try the same start in draw one for up to drawOneNodes
        // positions out of the same budget, with the memory it does not hold itself. Draw one
        // can make every move draw three can (with unlimited turn-overs any card of the talon
        // can be reached, and taking one out leaves the others in their order), so a Loss there
        // is a Loss here. Anything else says nothing, and the draw-three search goes on exactly
        // where it stopped. The start is after the deal tools' budget, so the lists they judge
        // do not depend on it.
        int64_t drawOneAfter = 2'000'000;
        int64_t drawOneNodes = 24'000'000;

        // BestFirst only. Weight of the estimate of the steps still needed against the steps
        // made, in quarters: 4 weighs them alike (shorter solutions, more work), higher values
        // reach a solution sooner.
        int weightQuarters = 12;
        // Weight of each face-down card in the estimate, in steps.
        int downWeight = 1;
        // A position reached again in fewer steps is searched again.
        bool reopen = false;
        // After the first solution, go on until the budget is spent, looking for shorter ones.
        bool improve = false;

        // Is the deal winnable: the depth-first search.
        static Options Check(bool drawThree) {
            Options o;
            o.drawThree = drawThree;
            return o;
        }
        // A short solution: a best-first search that keeps improving on what it found.
        static Options Shortest(bool drawThree) {
            Options o;
            o.drawThree = drawThree;
            o.method = Method::BestFirst;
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
        // Positions searched.
        int64_t nodes = 0;
        // The most memory the search held, in bytes.
        size_t memoryBytes = 0;
        int StepCount() const { return static_cast<int>(steps.size()); }
    };

    static Solution Solve(const KlondikeLayout& start, const Options& options);
    // Solves a deal line's first 52 ids; NotADeal for a line that is not a deal.
    static Solution Solve(std::span<const int> ids, const Options& options);

    // Cuts every stretch of a won line of steps that comes back to a position met before; the
    // steps that are left are legal from the same start and still win.
    static std::vector<KlondikeStep> Shorten(const KlondikeLayout& start, bool drawThree,
                                             const std::vector<KlondikeStep>& steps);

    // Plays the steps on a fresh table of that deal; true when they are all legal and win.
    static bool Replay(std::span<const int> ids, bool drawThree, const std::vector<KlondikeStep>& steps);
    // The game's own hint order played out: the first candidate of the move search, or a draw
    // when there is none, until the game is won or the lose test finds it lost. Returns the steps
    // on a win, an empty list otherwise.
    static std::vector<KlondikeStep> FollowHints(std::span<const int> ids, bool drawThree,
                                                 int maxSteps = 2000);
};
