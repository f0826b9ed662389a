#pragma once
// Tells the player that the account was deleted; confirm and close both go on with the caller's
// follow-up.
#include "engine/Object.h"

#include <functional>

namespace engine {
class Button;
}

class AccountIsDeleteDialog : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Handle<engine::Button> m_buttonConfirm;
    engine::Handle<engine::Button> m_buttonClose;
    Action m_confirmCallback;

    static void Show(Action done);

    void OnStart() override;

private:
    void OnConfirm();
};
