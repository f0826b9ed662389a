#pragma once
// A dialog that hosts a big banner ad in one of its rectangles and pauses that banner while other
// dialogs opened after it lie on top of it.
#include "app/QoDialog.h"
#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace engine {
class RectTransform;
}

class QoBbannerDlg : public QoDialog {
public:
    // Where the big banner is shown: screen pixels, y of the top edge counted from the bottom.
    engine::Rect rect;
    // Dialogs opened on top of this one since its big banner was shown, and not yet destroyed.
    int count = 0;
    // This dialog shows a big banner.
    bool shouldHideBbannerAd = false;

    // Shows big-banner slot nADID over area; nothing without an area.
    void ShowBbannerAd(engine::RectTransform* area, int nADID);
    // Hides this dialog's big banner if it shows one.
    void HideBbannerAd();

    void OnOpened() override;
    void OnClosed() override;

private:
    void OnDialogMessage(QoDialog& dialog, const std::string& message);
    // The dialogs counted in `count` (instance ids), so that only their destruction counts down.
    std::vector<uint64_t> m_covering;
    bool m_subscribed = false;
};
