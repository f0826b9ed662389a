#pragma once
// A one-button notice (the journey moved the player to the star-box rewards). OK closes it and
// then runs the close callback; the callback also runs once when the dialog goes away without OK.
#include "app/QoDialog.h"
#include "engine/Object.h"

#include <functional>

namespace engine {
class Button;
}

class GiftUpgradeDialog : public QoDialog {
public:
    using CloseCallback = std::function<void()>;

    engine::Handle<engine::Button> m_buttonOK;
    CloseCallback m_closeCallback;

    // Opens dialog 74; false when it could not be opened.
    static bool Show(CloseCallback closeCallback);

    void OnCreated() override;
    void OnClosed() override;
    void OnClickOK();
};
