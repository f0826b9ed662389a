/*
 * Forwards each request to the current QoGameConfig and answers with a fixed default while there
 * is none. The component is looked up again at every call and no result is kept, so a value can
 * change from its default to the configured one between two calls.
 */
#include "app/PlayerConfigReader.h"

#include "app/QoGameConfig.h"

namespace {
// The built-in defaults, for the time before the configuration component exists.
constexpr int kResultBoxAppearInterval = 3;
// Shared by the home and the game spin button.
constexpr int kSpinButtonAppearInterval = 1;
constexpr int kMoreGameEntranceLevelLimit = 1;
} // namespace

int PlayerConfigReader::GetResultBoxAppearInterval() {
    QoGameConfig* config = QoGameConfig::Current();
    return config ? config->GetResultBoxAppearInterval() : kResultBoxAppearInterval;
}
int PlayerConfigReader::GetHomeSpinButtonAppearInterval() {
    QoGameConfig* config = QoGameConfig::Current();
    return config ? config->GetHomeSpinButtonAppearInterval() : kSpinButtonAppearInterval;
}
int PlayerConfigReader::GetGameSpinButtonAppearInterval() {
    QoGameConfig* config = QoGameConfig::Current();
    return config ? config->GetGameSpinButtonAppearInterval() : kSpinButtonAppearInterval;
}
std::optional<std::vector<int>> PlayerConfigReader::GetWinDealIntervals() {
    QoGameConfig* config = QoGameConfig::Current();
    // The fallback is always a filled list, so an empty optional can come only from the
    // configuration itself.
    return config ? config->GetWinDealIntervals() : std::vector<int>{5, 15, 30};
}
int PlayerConfigReader::GetMoreGameEntranceLevelLimit() {
    QoGameConfig* config = QoGameConfig::Current();
    return config ? config->GetMoreGameEntranceLevelLimit() : kMoreGameEntranceLevelLimit;
}
