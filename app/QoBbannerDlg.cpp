#include "app/QoBbannerDlg.h"

#include "ads/ADMgr.h"
#include "app/QoUI.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

void QoBbannerDlg::ShowBbannerAd(engine::RectTransform* area, int nADID) {
    if (!area) return;
    if (!hideAD) {
        hideAD = true;
        PauseBannerWhileShown(); // resumed when the dialog is hidden
    }
    shouldHideBbannerAd = true;
    engine::Canvas::ForceUpdateCanvases();
    rect = QoUI::ToScreenRect(area);
    ADMgr::S()->ShowBbanner(nADID, rect.x, rect.y, rect.width, rect.height);
}

void QoBbannerDlg::HideBbannerAd() {
    if (!shouldHideBbannerAd) return;
    shouldHideBbannerAd = false;
    ADMgr::S()->HideBbanner();
}

void QoBbannerDlg::OnOpened() {
    QoDialog::OnOpened(); // its own "Start" goes out before it listens
    if (!m_subscribed) {
        m_subscribed = true;
        eventMessage.Add(
            this, [this](QoDialog& dialog, const std::string& message) { OnDialogMessage(dialog, message); });
    }
}

void QoBbannerDlg::OnClosed() {
    if (m_subscribed) {
        m_subscribed = false;
        eventMessage.Remove(this);
    }
    // A pause still held for dialogs on top is given back once, so the big banner's pause count
    // stays balanced after this dialog is gone.
    if (count > 0) {
        count = 0;
        m_covering.clear();
        ADMgr::S()->ResumeBbanner();
    }
    HideBbannerAd();
    QoDialog::OnClosed();
}

void QoBbannerDlg::OnDialogMessage(QoDialog& dialog, const std::string& message) {
    if (&dialog == this || !shouldHideBbannerAd) return;
    const uint64_t id = dialog.InstanceId();
    auto it = std::find(m_covering.begin(), m_covering.end(), id);
    if (message == "Start") {
        if (it != m_covering.end()) return;
        m_covering.push_back(id);
        count += 1;
        if (count == 1) ADMgr::S()->PauseBbanner();
    } else if (message == "OnDestroy") {
        // Only a dialog that was counted counts down.
        if (count <= 0 || it == m_covering.end()) return;
        m_covering.erase(it);
        count -= 1;
        if (count == 0) ADMgr::S()->ResumeBbanner();
    }
}
