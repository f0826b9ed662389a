#pragma once
// The attribution front: the launch event (once per process) and the deal events. The attribution
// tokens are not configured yet, so the events are only logged.
class QoAdjust {
public:
    static void Launch();
    static bool HasLaunched() { return s_launched; }
    // A deal starts.
    static void EnterGame();
    // The player left a deal through the in-game menu.
    static void QuitGame();
    // A deal ends: fail, win, or win with the magic wand.
    static void FinishGame(bool win, bool magicUsed);

private:
    static inline bool s_launched = false;
};
