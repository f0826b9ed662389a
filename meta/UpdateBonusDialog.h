#pragma once
// Pays the update bonus: one Claim button adds the coins (with the coin animation) and closes the
// dialog. The close callback runs once: after the claim, or when the dialog goes away without it.
#include "app/QoDialog.h"
#include "engine/Object.h"

#include <functional>

namespace engine {
class Button;
class Text;
} // namespace engine

class UpdateBonusDialog : public QoDialog {
public:
    using Callback = std::function<void()>;

    int bonusNum = 0;
    Callback closeCallback;

    engine::Handle<engine::Text> m_textRewardValue;
    engine::Handle<engine::Button> m_buttonClaim;

    // Opens dialog 43 with its values; false when it could not be opened.
    static bool Show(int bonusNum, Callback closeCallback);

    void OnOpened() override;
    void OnClosed() override;
    void OnClickClaim();
};
