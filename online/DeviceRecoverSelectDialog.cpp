/*
 * Shows two sets of numbers and reports which one the player picked. Show stores the data in the
 * dialog, and OnStart reads it to fill the labels, place the highlight and wire the buttons, so
 * the data must be stored before OnStart runs. Picking a side opens the confirmation dialog with
 * that side's numbers. Its confirm button sets game time going again and passes true for the cloud
 * or false for this device to the stored callback.
 */
#include "online/DeviceRecoverSelectDialog.h"

#include "app/UIMgr.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "native/XkJni.h"
#include "online/FBRecoverConfirmDialog.h"

using Kestrel::eUIClassName;

namespace {
void SetText(engine::Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text(text);
}
} // namespace

void DeviceRecoverSelectDialog::Show(const DataSummary& cloud, const DataSummary& local,
                                     CloseCallback closeCallback, const std::string& deviceId) {
    // The lambda borrows the arguments by reference and copies or moves them into the dialog, so
    // it may run only while Show is still running.
    if (UIMgr* ui = UIMgr::Current())
        ui->OpenUIDialog(eUIClassName::DeviceRecoverSelectDialog, [&](engine::SceneObject* o) {
            if (auto* dialog = o ? o->GetComponent<DeviceRecoverSelectDialog>() : nullptr) {
                dialog->m_cloudData = cloud;
                dialog->m_localData = local;
                dialog->m_closeCallback = std::move(closeCallback);
                dialog->m_deviceId = deviceId;
            }
        });
}

bool DeviceRecoverSelectDialog::CloudIsBetter(const DataSummary& cloud, const DataSummary& local) {
    // Coins count only between equal ranks: rank 12 with 100 coins beats rank 11 with 9000. With
    // both equal the result is false, which selects the local side.
    if (cloud.rank != local.rank) return cloud.rank > local.rank;
    return cloud.coins > local.coins;
}

void DeviceRecoverSelectDialog::OnStart() {
    if (engine::Text* t = m_textTestInfo.Get()) {
        const bool test = XkJni::IsTestOn("TestDeviceRecover");
        t->Owner().SetActive(test);
        // An empty id is shown as "Null", so a tester can tell a missing id from a label that was
        // not filled.
        if (test) t->text("Adjust Id: " + (m_deviceId.empty() ? std::string("Null") : m_deviceId));
    }
    SetText(m_textCloudCoins, FBRecoverConfirmDialog::CoinText(m_cloudData.coins));
    SetText(m_textCloudRank, std::to_string(m_cloudData.rank));
    SetText(m_textLocalCoins, FBRecoverConfirmDialog::CoinText(m_localData.coins));
    SetText(m_textLocalRank, std::to_string(m_localData.rank));
    engine::Button* better =
        CloudIsBetter(m_cloudData, m_localData) ? m_buttonCloudUse.Get() : m_buttonLocalUse.Get();
    // One highlight object serves both sides and moves under the better button. The template
    // creates it hidden, so it stays unseen if that button is missing.
    if (engine::SceneObject* yellow = m_spriteYellowButton.Get(); yellow && better) {
        yellow->SetParent(&better->Owner(), false);
        yellow->SetActive(true);
    }
    if (auto* b = m_buttonCloudUse.Get())
        b->onClick.Set(this, [this] {
            // A handle instead of this, because the choice dialog may be gone by the time the
            // player confirms.
            engine::Handle<DeviceRecoverSelectDialog> self(this);
            DeviceRecoverConfirmDialog::Show(m_cloudData, [self] {
                // Comes before the handle check, so time runs again even if the choice dialog no
                // longer exists.
                engine::Time::SetTimeScale(1);
                if (DeviceRecoverSelectDialog* d = self.Get())
                    if (CloseCallback cb = d->m_closeCallback) cb(true);
            });
        });
    if (auto* b = m_buttonLocalUse.Get())
        b->onClick.Set(this, [this] {
            engine::Handle<DeviceRecoverSelectDialog> self(this);
            DeviceRecoverConfirmDialog::Show(m_localData, [self] {
                engine::Time::SetTimeScale(1);
                if (DeviceRecoverSelectDialog* d = self.Get())
                    if (CloseCallback cb = d->m_closeCallback) cb(false);
                if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::DeviceRecoverSelectDialog);
            });
        });
    // Backing out of the confirmation leaves time stopped, because its close button closes only
    // that dialog and the choice is still open.
    engine::Time::SetTimeScale(0);
}

void DeviceRecoverConfirmDialog::Show(const DeviceRecoverSelectDialog::DataSummary& data,
                                      CloseCallback closeCallback) {
    if (UIMgr* ui = UIMgr::Current())
        ui->OpenUIDialog(eUIClassName::DeviceRecoverConfirmDialog, [&](engine::SceneObject* o) {
            if (auto* dialog = o ? o->GetComponent<DeviceRecoverConfirmDialog>() : nullptr) {
                dialog->m_data = data;
                dialog->m_closeCallback = std::move(closeCallback);
            }
        });
}

void DeviceRecoverConfirmDialog::OnStart() {
    SetText(m_textCoins, FBRecoverConfirmDialog::CoinText(m_data.coins));
    SetText(m_textRank, std::to_string(m_data.rank));
    if (auto* b = m_buttonConfirm.Get())
        b->onClick.Set(this, [this] {
            // The copy keeps the function alive while it runs, even if the call brings this dialog
            // down. The callback runs before the dialog is closed.
            CloseCallback callback = m_closeCallback;
            if (callback) callback();
            if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::DeviceRecoverConfirmDialog);
        });
    if (auto* b = m_buttonClose.Get())
        b->onClick.Set(this, [] {
            if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::DeviceRecoverConfirmDialog);
        });
}
