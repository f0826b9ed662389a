#pragma once
// The back menu of a deal, as far as a deal needs it: home (the deal ends and the home screen
// opens), replay (the same cards again), a new deal, and closing the menu. Its settings and the
// daily-challenge way back come with the pause-menu work.
#include "app/QoDialog.h"
#include "engine/ui/Widgets.h"

class BackDialog : public QoDialog {
public:
    engine::Handle<engine::Button> m_buttonHome;
    engine::Handle<engine::Button> m_buttonReplay;
    engine::Handle<engine::Button> m_buttonBack;
    engine::Handle<engine::Button> m_buttonClose;

    void onClickHome();
    void onClickReplay();
    void onClickBack();
    void onClickClose();

    void OnOpened() override;

private:
    void Close();
};
