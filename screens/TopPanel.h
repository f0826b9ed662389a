#pragma once
// The top bar, as far as the panel manager drives it: it shows its main menu, or slides it away
// and shows the sub-menu of an open panel titled with the translation of the panel's name.
#include "engine/Object.h"

#include <string>

class TopPanel : public engine::Component {
public:
    // false: slide the main menu away over duration seconds and show the sub-menu titled with the
    // translation of panelTitle; true: slide back to the main menu.
    void MoveTopMenu(bool bShowMainMenu, float duration, const std::string& panelTitle);
    bool IsMainMenuShown() const { return m_mainMenuShown; }

    void OnCreate() override;

private:
    bool m_mainMenuShown = true;
};
