/*
 * Connects the block button to a callback that one tap uses up.
 */
#include "app/BlockPanel.h"

#include "engine/ui/Widgets.h"

void BlockPanel::OnStart() {
    if (engine::Button* button = m_buttonClickBlock.Get())
        button->onClick.Set(this, [this] { OnClickBlock(); });
}

void BlockPanel::OnClickBlock() {
    if (!m_clickButtonCallback) return;
    // Taken out and cleared before the call, so a new callback set from inside it is kept.
    Action callback = std::move(m_clickButtonCallback);
    m_clickButtonCallback = nullptr;
    callback();
}
