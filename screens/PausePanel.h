#pragma once
// The pause screen, as far as the start-up's account flow calls it: closing it at once.
class PausePanel {
public:
    // Clears the game controller's full-screen pause, sets the game time scale back to 1 and closes
    // the pause panel as a system panel.
    static void ForceClose();
};
