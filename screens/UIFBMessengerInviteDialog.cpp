/*
 * Runs a messenger share along two paths that meet again in QoShare's share event. Show either
 * opens the reward dialog, whose share button subscribes the dialog itself, or subscribes one
 * global handler and shares directly. Each handler removes itself with its first answer, so a
 * later share needs a new subscription. Show keeps its decision in statics because the answer may
 * arrive after it has returned.
 */
#include "screens/UIFBMessengerInviteDialog.h"

#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "app/QoUI.h"
#include "app/UIMgr.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventSystem.h"
#include "framework/Messages.h"
#include "framework/SFXMgr.h"
#include "framework/Utils.h"
#include "native/QoShare.h"
#include "native/XkJni.h"

namespace {
// The subscriber of the direct share's handler (one for the whole game).
const int kDirectShare = 0;

// The day is stored before the message goes out, so a listener that reads it back already finds
// today.
void MarkToday() {
    PlayerStorageMgr::S()->lastMessengerShareDay(Utils::Now().DateString());
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshFBMessengerIcon);
}

void Share(engine::RectTransform* anchor) {
    engine::Rect r = anchor ? QoUI::ToScreenRect(anchor) : engine::Rect{};
    QoShare::Share2Messenger(r.x, r.y, r.width, r.height);
    // The share sheet's pause is the game's own: no pause screen on the way back.
    XkJni::IsPausedByApp(true);
}
} // namespace

bool UIFBMessengerInviteDialog::HasReward(bool bResult) {
    // Without a config the remote switch counts as on, and the local conditions alone decide.
    QoGameConfig* config = QoGameConfig::Current();
    bool remote = config ? config->GetShareHasReward() : true;
    auto* storage = PlayerStorageMgr::S();
    return remote && storage->daysAfterFirstPlayDate() > 0 && storage->totalWinCount() > 9 && !bResult;
}

void UIFBMessengerInviteDialog::Show(engine::RectTransform* shareButton, bool bResult) {
    s_hasReward = HasReward(bResult);
    // HasReward is false for the result screen, so this is false whenever the dialog opens here.
    // OnDialogShare relies on that and marks the day without a test.
    s_bResult = bResult;
    if (s_hasReward) {
        SFXMgr::S()->Basic(BasicSound::OpenDialog);
        if (UIMgr* ui = UIMgr::Current()) ui->OpenUIDialog(Kestrel::eUIClassName::FBMessengerInviteDialog);
        return;
    }
    // The handler is in place before the share starts, so even an immediate answer reaches it.
    QoShare::eventMessengerShare.Set(&kDirectShare, [](bool shared) { OnDirectShare(shared); });
    Share(shareButton);
}

void UIFBMessengerInviteDialog::OnDirectShare(bool shared) {
    QoShare::eventMessengerShare.Remove(&kDirectShare);
    if (shared && !s_bResult) MarkToday();
}

void UIFBMessengerInviteDialog::OnOpened() {
    QoDialog::OnOpened();
    auto* storage = PlayerStorageMgr::S();
    // Counts openings of the reward dialog; a direct share does not pass here.
    storage->showMessengerSharePanelCount(storage->showMessengerSharePanelCount() + 1);
    if (m_shareButton) m_shareButton->onClick.Set(this, [this] { onClickShare(); });
    if (m_closeButton) m_closeButton->onClick.Set(this, [this] { onClickClose(); });
}

void UIFBMessengerInviteDialog::onClickShare() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    QoShare::eventMessengerShare.Set(this, [this](bool shared) { OnDialogShare(shared); });
    Share(m_shareButton ? engine::RectTransform::Of(&m_shareButton->Owner()) : nullptr);
}

void UIFBMessengerInviteDialog::OnDialogShare(bool shared) {
    QoShare::eventMessengerShare.Remove(this);
    // A failed or cancelled share pays nothing; the dialog stays for another try.
    if (!shared) return;
    // The buttons go dead before the coins are paid, so a second tap cannot start another paid
    // share.
    SetButtonsInteractable(false);
    if (auto* data = DataManager::S()) data->AddCoin(kRewardCoins, true);
    // Moved to a local and cleared, the callback runs at most once and no longer depends on the
    // dialog once that is closed.
    std::function<void()> done = std::move(closeCallback);
    closeCallback = nullptr;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::FBMessengerInviteDialog);
    MarkToday();
    if (done) done();
}

void UIFBMessengerInviteDialog::onClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    SetButtonsInteractable(false);
    std::function<void()> done = std::move(closeCallback);
    closeCallback = nullptr;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::FBMessengerInviteDialog);
    if (done) done();
}

void UIFBMessengerInviteDialog::SetButtonsInteractable(bool b) {
    if (m_shareButton) m_shareButton->interactable(b);
    if (m_closeButton) m_closeButton->interactable(b);
}

void UIFBMessengerInviteDialog::OnClosed() {
    // A share may still be unanswered when the dialog closes. Its handler captures this dialog and
    // must not outlive it.
    QoShare::eventMessengerShare.Remove(this);
    QoDialog::OnClosed();
}
