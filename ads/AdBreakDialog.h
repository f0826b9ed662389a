#pragma once
// A dialog with a button that skips the coming ad: the button sends the game message SkipDealAd on
// the event bus. Nothing opens it and nothing listens to that message yet.
#include "app/UIDialog.h"

namespace engine {
class Button;
}

class AdBreakDialog : public UIDialog {
public:
    engine::Handle<engine::Button> m_buttonSkipAd;
    void OnOpened() override;
};
