#pragma once
// The sound kinds of the game's one-shot effects; each value is the position of its clip in the
// art registry's sound tables.

enum class BasicSound : int { Tap = 0, OpenDialog = 1, CloseDialog = 2 };

enum class CardSound : int { DealOneRow = 0, Move = 1, Error = 2, Hint = 3, WinAnimation = 4 };

enum class EffectSound : int {
    AddCoin = 0,
    ReduceCoin = 1,
    KnockSeal = 2,
    GameWinDialog = 3,
    NewRecord = 4,
    LevelUp = 5,
    UseMagicWand = 6,
    GetCardFace = 7,
    SpinLoop = 8,
    SpinStop = 9,
    OpenBox = 10,
    GetPlayerExp = 11,
    GetDailyCellExp = 12,
    GetDailyTotalExp = 13,
    ShowDailySigned = 14,
    AddExp = 15,
    FlipADCard = 16,
    GetCrown = 17,
    CrownFly = 18,
    GetMedal = 19,
};
