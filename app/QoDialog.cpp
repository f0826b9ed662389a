#include "app/QoDialog.h"

#include "ads/ADMgr.h"

void QoDialog::PauseBannerWhileShown() {
    if (m_bannerPaused) return;
    m_bannerPaused = true;
    ADMgr::S()->PauseBanner();
}

void QoDialog::OnShown() {
    UIDialog::OnShown();
    if (hideAD) PauseBannerWhileShown();
}

void QoDialog::OnOpened() {
    UIDialog::OnOpened();
    eventMessage.Invoke(*this, "Start");
}

void QoDialog::OnHidden() {
    UIDialog::OnHidden();
    // Pause and resume come in pairs, also when hideAD changed while the dialog was shown.
    if (m_bannerPaused) {
        m_bannerPaused = false;
        ADMgr::S()->ResumeBanner();
    }
}

void QoDialog::OnClosed() {
    // Only a dialog that announced its start announces its end.
    bool announced = HasOpened();
    UIDialog::OnClosed();
    if (announced) eventMessage.Invoke(*this, "OnDestroy");
}
