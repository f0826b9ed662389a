#pragma once
// A second, independent judge of small positions, to check the solver against: it plays every
// legal step of the game breadth first (each draw or turn-over, each touchable card to each place
// that takes it) and keeps every position exactly, with no shortcut, no merged positions and no
// move folding, so it shares none of the solver's reasoning. Only the rules model is common.
#include "klondike/KlondikeLayout.h"

#include <cstddef>

class KlondikeExhaustive {
public:
    enum class Result { Win, Loss, Unknown };
    struct Verdict {
        Result result = Result::Unknown;
        size_t positions = 0; // distinct positions reached
    };
    // Unknown once more than maxPositions positions were reached.
    static Verdict Solve(const KlondikeLayout& start, bool drawThree, size_t maxPositions = 1'000'000);
};
