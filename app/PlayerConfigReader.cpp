#include "app/PlayerConfigReader.h"

namespace {
PlayerConfigReader::Values s_values;
}

PlayerConfigReader::Values& PlayerConfigReader::Current() {
    return s_values;
}
void PlayerConfigReader::Reset() {
    s_values = Values{};
}

int PlayerConfigReader::GetResultBoxAppearInterval() {
    return s_values.resultBoxAppearInterval;
}
int PlayerConfigReader::GetHomeSpinButtonAppearInterval() {
    return s_values.homeSpinButtonAppearInterval;
}
int PlayerConfigReader::GetGameSpinButtonAppearInterval() {
    return s_values.gameSpinButtonAppearInterval;
}
std::vector<int> PlayerConfigReader::GetWinDealIntervals() {
    return s_values.winDealIntervals;
}
int PlayerConfigReader::GetMoreGameEntranceLevelLimit() {
    return s_values.moreGameEntranceLevelLimit;
}
