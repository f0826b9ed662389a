#pragma once
// Where a card lies. The values are stored in saved steps, so they never change.
#include <cstdint>

enum class CardStatus : int32_t {
    None = 0,  // not yet placed
    Pile = 1,  // the stock
    Table = 2, // one of the seven columns
    Trans = 3, // the waste
    Dest = 4,  // one of the four foundations
};
