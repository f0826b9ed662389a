// Where the deal choice's inputs come from in the running game: the game configuration's remote
// values and the player storage's counters.
#include "app/PlayerConfigReader.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "table/DealChoice.h"

DealChoiceConfig DealChoiceConfig::Remote() {
    DealChoiceConfig config;
    if (QoGameConfig* remote = QoGameConfig::Current()) {
        config.gameDifficulty = remote->GetGameDifficulty();
        config.winDealIntervals = PlayerConfigReader::GetWinDealIntervals();
        config.winDealProbs = remote->GetWinDealProbs();
    }
    return config;
}

DealChoicePlayer DealChoicePlayer::Current() {
    PlayerStorageMgr& storage = *PlayerStorageMgr::S();
    DealChoicePlayer player;
    player.totalSolitaireWinCount = storage.totalSolitaireWinCount();
    player.totalSolitaireRandomCount = storage.totalSolitaireRandomCount();
    player.totalSolitaireRandomWinCount = storage.totalSolitaireRandomWinCount();
    player.todayPlayCount = storage.todayPlayCount();
    return player;
}
