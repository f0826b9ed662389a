#pragma once
// A counted dialog that announces its opening ("Start") and destruction ("OnDestroy") to every
// listener, and can hide the in-game banner while it is shown.
#include "app/UIDialog.h"
#include "engine/Event.h"

#include <string>

class QoDialog : public UIDialog {
public:
    using OnQoDialogMessage = std::function<void(QoDialog& dialog, const std::string& message)>;
    static inline engine::Event<QoDialog&, const std::string&> eventMessage;

    // While true and the dialog is shown, the in-game banner is paused.
    bool hideAD = false;

    void OnShown() override;
    void OnOpened() override;
    void OnHidden() override;
    void OnClosed() override;

protected:
    // Pauses the in-game banner once for this dialog (until it is hidden).
    void PauseBannerWhileShown();

private:
    bool m_bannerPaused = false;
};
