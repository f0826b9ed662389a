#pragma once
// The account is due to be deleted: the player can cancel the deletion and play on, or quit.
#include "engine/Object.h"

#include <functional>

namespace engine {
class Button;
}

class CancelDeleteAccountDialog : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Handle<engine::Button> m_buttonPlay;
    engine::Handle<engine::Button> m_buttonQuit;
    engine::Handle<engine::Button> m_buttonClose;
    Action m_confirmCallback;
    bool m_IsLoadScene = false;

    static void Show(Action callback, bool isLoadScene);

    void OnStart() override;

private:
    void OnPlay();
    static void Quit();
};
