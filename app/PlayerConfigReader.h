#pragma once
// The remote configuration values that the player storage and the data store read, with their
// built-in defaults. A stand-in until these reads are answered by the game configuration
// component: each getter names the remote key it stands for. Tests may replace the values.
#include <vector>

class PlayerConfigReader {
public:
    // "resultBoxAppearInterval"
    static int GetResultBoxAppearInterval();
    // "homeSpinButtonAppearInterval"
    static int GetHomeSpinButtonAppearInterval();
    // "gameSpinButtonAppearInterval"
    static int GetGameSpinButtonAppearInterval();
    // The random-deal win intervals of the player's A/B group.
    static std::vector<int> GetWinDealIntervals();
    // "MoreGameEntranceLevelLimit"
    static int GetMoreGameEntranceLevelLimit();

    struct Values {
        int resultBoxAppearInterval = 3;
        int homeSpinButtonAppearInterval = 1;
        int gameSpinButtonAppearInterval = 1;
        std::vector<int> winDealIntervals{5, 15, 30};
        int moreGameEntranceLevelLimit = 1;
    };
    // The values in use; Reset restores the built-in defaults.
    static Values& Current();
    static void Reset();
};
