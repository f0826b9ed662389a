#pragma once
// The messenger invite. Show decides: when a reward is on offer (remote switch, a player past the
// first day with ten wins, and not from the result screen) the dialog explains it and a successful
// share pays 50 coins; otherwise the share sheet opens at once, without a reward. A successful
// share that does not come from the result screen marks the day, which hides the top bar's
// messenger button until the next local day.
#include "app/QoDialog.h"
#include "engine/Math.h"
#include "engine/ui/Widgets.h"

#include <functional>

namespace engine {
class RectTransform;
}

class UIFBMessengerInviteDialog : public QoDialog {
public:
    static constexpr int kRewardCoins = 50;

    engine::Handle<engine::Button> m_shareButton;
    engine::Handle<engine::Button> m_closeButton;
    std::function<void()> closeCallback;

    static inline bool s_hasReward = false;
    static inline bool s_bResult = false;

    // shareButton anchors the share sheet (none: the zero rectangle); bResult: from the result screen.
    static void Show(engine::RectTransform* shareButton, bool bResult);
    // Whether Show would offer the reward dialog now.
    static bool HasReward(bool bResult);

    void OnOpened() override;
    void OnClosed() override;

    void onClickShare();
    void onClickClose();

private:
    static void OnDirectShare(bool shared);
    void OnDialogShare(bool shared);
    void SetButtonsInteractable(bool b);
};
