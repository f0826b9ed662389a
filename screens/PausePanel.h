#pragma once
// The pause screen, as far as the game controller opens and closes it: shown after the player was
// away (Pause) or on the back key (Quit), it holds game time at 0 until it is closed. Its settings
// and its resume interstitial come with the pause-menu work.
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class PausePanel : public engine::Component {
public:
    enum class PanelType : int { Pause = 0, Quit = 1 };

    // Opens the pause screen as a full-screen panel of that type.
    static void Show(PanelType type);
    // Clears the controller's pause flag, sets the time scale back to 1 and closes the screen.
    static void ForceClose();
    static bool IsShown();
    static PanelType ShownType() { return s_type; }

    engine::Handle<engine::Text> m_textTitle;
    engine::Handle<engine::Button> m_buttonStart;

    PanelType type() const { return m_type; }
    void type(PanelType value);
    void OnCreate() override;
    void OnStart() override;
    // The continue button.
    void onClickStart();

private:
    PanelType m_type = PanelType::Pause;
    static inline PanelType s_type = PanelType::Pause;
    static inline bool s_shown = false;
};
