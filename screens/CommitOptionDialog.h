#pragma once
// Asks what to do when the draw-three option changed while a deal of the other draw mode is in
// progress: keep playing (the new mode applies from the next deal) or restart the deal now with the
// same cards in the new mode. Opened by the settings panel and the in-game settings.
#include "engine/Object.h"
#include "engine/ui/Widgets.h"

class CommitOptionDialog : public engine::Component {
public:
    engine::Handle<engine::Button> m_buttonClose;
    engine::Handle<engine::Button> m_buttonDone;
    engine::Handle<engine::Button> m_buttonRestart;

    void OnStart() override;

    void onClickClose();
    void onClickDone();
    void onClickRestart();
};
