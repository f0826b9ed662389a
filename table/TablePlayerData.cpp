#include "table/TablePlayerData.h"

#include "framework/PlayerPrefsMgr.h"

#include <string>

namespace {

using Prefs = PlayerPrefsMgr;

bool Flag(const char* key, int defaultValue = 0) {
    return Prefs::GetInt(key, defaultValue) != 0;
}

void Store(const char* key, int value) {
    Prefs::SetInt(key, value, true);
    Prefs::Save();
}

} // namespace

bool TablePlayerData::DrawThreeCard() {
    return Flag("DRAWTHREECARD");
}
bool TablePlayerData::UseLeftHand() {
    return Flag("USELEFTHAND");
}
bool TablePlayerData::LargerTextCard() {
    return Flag("USELARGERTEXTCARD");
}
float TablePlayerData::AnimationSpeed() {
    float speed = Prefs::GetFloat("ANIMATIONSPEED", 1.0f);
    return speed > 0.01f ? speed : 1.0f;
}
bool TablePlayerData::AutoHint() {
    return Prefs::GetInt("AUTO_HINT", 1) == 1;
}

int TablePlayerData::TotalWinCount() {
    return Prefs::GetInt("TOTALWINCOUNT", 0);
}
void TablePlayerData::TotalWinCount(int value) {
    Store("TOTALWINCOUNT", value);
}
int TablePlayerData::TotalPlayCount() {
    return Prefs::GetInt("TOTALPLAYCOUNT", 0);
}
void TablePlayerData::TotalPlayCount(int value) {
    Store("TOTALPLAYCOUNT", value);
}
int TablePlayerData::TodayWinCount() {
    return Prefs::GetInt("TODAYWINCOUNT", 0);
}
void TablePlayerData::TodayWinCount(int value) {
    Store("TODAYWINCOUNT", value);
}
int TablePlayerData::TodayPlayCount() {
    return Prefs::GetInt("TODAY_PLAY_COUNT", 0);
}
void TablePlayerData::TodayPlayCount(int value) {
    Store("TODAY_PLAY_COUNT", value);
}
int TablePlayerData::TotalSolitaireWinCount() {
    return Prefs::GetInt("TOTALSOLITAIREWINCOUNT", 0);
}
void TablePlayerData::TotalSolitaireWinCount(int value) {
    Store("TOTALSOLITAIREWINCOUNT", value);
}
int TablePlayerData::TotalSolitaireRandomWinCount() {
    return Prefs::GetInt("TOTALSOLITAIREWINRANDOMCOUNT", 0);
}
void TablePlayerData::TotalSolitaireRandomWinCount(int value) {
    Store("TOTALSOLITAIREWINRANDOMCOUNT", value);
}
int TablePlayerData::TotalSolitaireRandomCount() {
    return Prefs::GetInt("TOTALSOLITAIRERPLAYRANDOMCOUNTT", 0);
}
void TablePlayerData::TotalSolitaireRandomCount(int value) {
    // The player storage also resets the random-deal wins at the remote win-deal interval points;
    // that rule comes with it.
    Store("TOTALSOLITAIRERPLAYRANDOMCOUNTT", value);
}

int TablePlayerData::CardCurrentGrade(int, ConstData::eCardSuit) {
    return 1;
}

int TablePlayerData::CardMaxGrade(int number, ConstData::eCardSuit suit) {
    int id = (static_cast<int>(suit) - 1) * 13 + number;
    int grade = Prefs::GetInt("keyCardGrade_" + std::to_string(id), 1);
    return grade >= 1 && grade <= 22 ? grade : 1;
}
