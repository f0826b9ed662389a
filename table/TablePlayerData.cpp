/*
 * Forwards the table's reads and writes of options, counters and card grades to the two stores
 * that hold them. Nothing is cached here, so each call asks the store again. The setters replace a
 * counter rather than add to it: to count a win, the caller reads the value and passes back one
 * more.
 */
#include "table/TablePlayerData.h"

#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"

namespace {
PlayerStorageMgr& Storage() {
    // Dereferenced without a check, so the PlayerStorageMgr must exist before an option or counter
    // is used. The card grades below do allow for a missing DataManager.
    return *PlayerStorageMgr::S();
}
} // namespace

bool TablePlayerData::DrawThreeCard() {
    return Storage().isDrawThreeCard();
}
bool TablePlayerData::UseLeftHand() {
    return Storage().isUseLeftHand();
}
bool TablePlayerData::LargerTextCard() {
    return Storage().isLargerTextCard();
}
float TablePlayerData::AnimationSpeed() {
    float speed = Storage().animationSpeed();
    // Zero, negative and tiny speeds read as 1, so a caller can divide by the result; 0.005 gives
    // 1, 0.5 stays 0.5. The stored value is not changed.
    return speed > 0.01f ? speed : 1.0f;
}
bool TablePlayerData::AutoHint() {
    return Storage().isAutoHint();
}

int TablePlayerData::TotalWinCount() {
    return Storage().totalWinCount();
}
void TablePlayerData::TotalWinCount(int value) {
    Storage().totalWinCount(value);
}
int TablePlayerData::TotalPlayCount() {
    return Storage().totalPlayCount();
}
void TablePlayerData::TotalPlayCount(int value) {
    Storage().totalPlayCount(value);
}
int TablePlayerData::TodayWinCount() {
    return Storage().todayWinCount();
}
void TablePlayerData::TodayWinCount(int value) {
    Storage().todayWinCount(value);
}
int TablePlayerData::TodayPlayCount() {
    return Storage().todayPlayCount();
}
void TablePlayerData::TodayPlayCount(int value) {
    Storage().todayPlayCount(value);
}
int TablePlayerData::TotalSolitaireWinCount() {
    return Storage().totalSolitaireWinCount();
}
void TablePlayerData::TotalSolitaireWinCount(int value) {
    Storage().totalSolitaireWinCount(value);
}
int TablePlayerData::TotalSolitaireRandomWinCount() {
    return Storage().totalSolitaireRandomWinCount();
}
void TablePlayerData::TotalSolitaireRandomWinCount(int value) {
    Storage().totalSolitaireRandomWinCount(value);
}
int TablePlayerData::TotalSolitaireRandomCount() {
    return Storage().totalSolitaireRandomCount();
}
void TablePlayerData::TotalSolitaireRandomCount(int value) {
    Storage().totalSolitaireRandomCount(value);
}

int TablePlayerData::CardCurrentGrade(int number, ConstData::eCardSuit suit) {
    auto* data = DataManager::S();
    // Grade 1 stands in while there is no DataManager.
    return data ? data->GetCardCurrentGrade(number, suit) : 1;
}

int TablePlayerData::CardMaxGrade(int number, ConstData::eCardSuit suit) {
    auto* data = DataManager::S();
    return data ? data->GetCardMaxGrade(number, suit) : 1;
}
