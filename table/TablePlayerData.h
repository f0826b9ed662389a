#pragma once
// The player's options and counters that the card table reads and writes, in one place: each
// member passes to the player storage (PlayerStorageMgr) or the data store (DataManager) call it
// names.
#include "table/ConstData.h"

class TablePlayerData {
public:
    // ---- options (PlayerStorageMgr)
    static bool DrawThreeCard();   // m_bDrawThreeCards, "DRAWTHREECARD"
    static bool UseLeftHand();     // m_bUseLeftHand, "USELEFTHAND"
    static bool LargerTextCard();  // m_bLargerTextCard, "USELARGERTEXTCARD"
    static float AnimationSpeed(); // m_fAnimationSpeed, "ANIMATIONSPEED" (1 by default, never 0)
    static bool AutoHint();        // isAutoHint, "AUTO_HINT" (on by default)

    // ---- counters (PlayerStorageMgr)
    static int TotalWinCount();
    static void TotalWinCount(int value);
    static int TotalPlayCount();
    static void TotalPlayCount(int value);
    static int TodayWinCount();
    static void TodayWinCount(int value);
    static int TodayPlayCount();
    static void TodayPlayCount(int value);
    static int TotalSolitaireWinCount();
    static void TotalSolitaireWinCount(int value);
    static int TotalSolitaireRandomWinCount();
    static void TotalSolitaireRandomWinCount(int value);
    static int TotalSolitaireRandomCount();
    static void TotalSolitaireRandomCount(int value);

    // ---- card faces (DataManager)
    // The grade the card shows now (the selected card face).
    static int CardCurrentGrade(int number, ConstData::eCardSuit suit);
    // The highest grade owned for the card.
    static int CardMaxGrade(int number, ConstData::eCardSuit suit);
};
