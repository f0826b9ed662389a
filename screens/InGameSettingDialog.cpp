/*
 * Connects the option rows and the account rows to their actions and pauses the deal for as long
 * as the dialog is up. OnOpened wires the buttons, refreshes the rows, registers two message
 * handlers and sends the pause; OnClosed undoes the registration and sends the resume. The toBag
 * flag links the two screens: it is cleared on opening, set on the way to the bag, and read in
 * OnClosed to hold back the resume.
 */
#include "screens/InGameSettingDialog.h"

#include "app/PlayerStorageMgr.h"
#include "engine/Localization.h"
#include "engine/Tween.h"
#include "framework/HapticMgr.h"
#include "framework/SFXMgr.h"
#include "native/MvFacebook.h"
#include "screens/AccountRows.h"
#include "screens/ScreenNav.h"
#include "screens/SettingRows.h"
#include "table/GameUi.h"

using Kestrel::eGameMessage;
using Kestrel::ePropertyMessage;
using Kestrel::eUIClassName;
using Kestrel::EventSystem;
using Kestrel::ObjectArray;
using Kestrel::OnEvent;

void InGameSettingDialog::OnOpened() {
    QoDialog::OnOpened();
    toBag = false;
    options.handRefreshSendsMessage = false;
    options.cardSizeSendsMessage = true;
    options.Wire(this);
    if (m_buttonClose) m_buttonClose->onClick.Set(this, [this] { onClickClose(); });
    if (m_buttonBag) m_buttonBag->onClick.Set(this, [this] { onClickBag(); });
    if (m_buttonCopyId) m_buttonCopyId->onClick.Set(this, [this] { onClickCopyId(); });
    if (m_buttonBackup) m_buttonBackup->onClick.Set(this, [] { AccountRows::LoginAndBackup(); });
    if (m_buttonDeleteAccount) m_buttonDeleteAccount->onClick.Set(this, [] { AccountRows::DeleteAccount(); });
    // Rows the device or build does not support are hidden rather than disabled, so they take part
    // in the height worked out at the end.
    if (options.m_buttonHaptic) options.m_buttonHaptic->Owner().SetActive(HapticMgr::S()->isSupported());
    if (m_buttonBackup) m_buttonBackup->Owner().SetActive(MvFacebook::ISFacebookSupported());
    options.RefreshAll();
    RefreshAccountRows();
    // The theme block, with card size, animation speed and the bag, stays hidden until the player
    // has at least one win.
    GameUi::SetActive(m_goThemeSetting, PlayerStorageMgr::S()->totalWinCount() != 0);
    auto* bus = EventSystem::S();
    bus->Register(ePropertyMessage::TriggerSoundByPause,
                  OnEvent(this, &InGameSettingDialog::recvTriggerSoundByPause));
    bus->Register(eGameMessage::RefreshSettings, OnEvent(this, &InGameSettingDialog::recvRefreshSettings));
    if (options.m_buttonDrawThree) options.m_buttonDrawThree->Owner().SetActive(true);
    // False holds the deal's update; OnClosed sends true to let it go on.
    bus->Send(eGameMessage::TriggerGameUpdate, ObjectArray{std::any(false)});
    // Comes last because the rows shown or hidden above change how tall the list must be.
    SettingRows::RecomputeContentHeight(m_goContent.Get());
}

void InGameSettingDialog::OnClosed() {
    // Read before the base class handles the closing. A dialog that did not finish opening has
    // registered no handlers and paused nothing, so there is nothing to undo.
    bool opened = HasOpened();
    QoDialog::OnClosed();
    if (!opened) return;
    auto* bus = EventSystem::S();
    bus->UnRegister(ePropertyMessage::TriggerSoundByPause,
                    OnEvent(this, &InGameSettingDialog::recvTriggerSoundByPause));
    bus->UnRegister(eGameMessage::RefreshSettings, OnEvent(this, &InGameSettingDialog::recvRefreshSettings));
    // On the way to the bag the deal stays held, since another dialog takes this one's place.
    if (!toBag) bus->Send(eGameMessage::TriggerGameUpdate, ObjectArray{std::any(true)});
}

void InGameSettingDialog::recvTriggerSoundByPause(int, const ObjectArray&) {
    options.RefreshSound();
}

void InGameSettingDialog::recvRefreshSettings(int, const ObjectArray&) {
    RefreshAccountRows();
    // The copy row may have just appeared or vanished, so the list is measured again.
    SettingRows::RecomputeContentHeight(m_goContent.Get());
}

void InGameSettingDialog::RefreshAccountRows() {
    bool visible = AccountRows::CopyIdVisible();
    if (m_buttonCopyId) m_buttonCopyId->Owner().SetActive(visible);
    // The text is fetched only for a visible row.
    if (visible && m_textCopyId) m_textCopyId->text(AccountRows::CopyIdText());
}

// The navigation closes this dialog if it is the open one of its name; otherwise the object is
// destroyed directly.
void InGameSettingDialog::Close() {
    if (ScreenNav::OpenedDialogObject(eUIClassName::InGameSettingDialog) == &Owner())
        ScreenNav::CloseDialog(eUIClassName::InGameSettingDialog);
    else
        engine::SceneObject::Destroy(&Owner());
}

void InGameSettingDialog::CloseIfOpen() {
    if (ScreenNav::OpenedDialogObject(eUIClassName::InGameSettingDialog))
        ScreenNav::CloseDialog(eUIClassName::InGameSettingDialog);
}

void InGameSettingDialog::onClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    Close();
}

void InGameSettingDialog::onClickBag() {
    // Must be set before Close, because OnClosed reads it to decide whether the deal resumes.
    toBag = true;
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    Close();
    ScreenNav::OpenDialog(eUIClassName::InGameBagDialog);
}

void InGameSettingDialog::onClickCopyId() {
    AccountRows::CopyIdWithBubble(m_goCopyBubble.Get());
}
