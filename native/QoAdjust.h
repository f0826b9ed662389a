#pragma once
// The attribution events of the game. The attribution tokens are not configured yet, so the events
// are only logged.
class QoAdjust {
public:
    // A deal starts.
    static void EnterGame();
    // A deal ends: fail, win, or win with the magic wand.
    static void FinishGame(bool win, bool magicUsed);
};
