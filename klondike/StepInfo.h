#pragma once
// One undo step of the table: which cards moved, where undo puts them back and what it scored.
#include "klondike/CardStatus.h"

#include <cstdint>
#include <vector>

class StepInfo {
public:
    // Status the cards had when the step was recorded: where a move took them from; Trans for a
    // draw, which is recorded once the cards reached the waste.
    CardStatus cardsStatus = CardStatus::None;
    // The cards in the order undo puts them back: a run bottom card first, a turned-over waste
    // bottom card first, drawn cards from the top of the waste down.
    std::vector<int32_t> cardsID;
    // Where undo puts the cards back, and into which column (0-6) or foundation (0-3); -1 for the
    // stock and the waste.
    CardStatus status = CardStatus::None;
    int32_t column = -1;
    // Points this step added (the 5 for an exposed card is not part of it).
    int32_t score = 0;
    // The step exposed a face-down column card, which was turned face up.
    bool bFlipped = false;
};
