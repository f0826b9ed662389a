#pragma once
// The remote configuration values that the player storage and the data store read, asked of the
// game configuration (`QoGameConfig`) at every call, with its built-in defaults while the
// configuration component is not there. Each getter names the remote key it reads.
#include <optional>
#include <vector>

class PlayerConfigReader {
public:
    // "resultBoxAppearInterval"
    static int GetResultBoxAppearInterval();
    // "homeSpinButtonAppearInterval"
    static int GetHomeSpinButtonAppearInterval();
    // "gameSpinButtonAppearInterval"
    static int GetGameSpinButtonAppearInterval();
    // The random-deal win intervals of the player's A/B group and country, as the deal choice
    // reads them; none when no usable list is configured.
    static std::optional<std::vector<int>> GetWinDealIntervals();
    // "MoreGameEntranceLevelLimit"
    static int GetMoreGameEntranceLevelLimit();
};
