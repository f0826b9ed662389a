#pragma once
// The settings dialog of a deal, opened from the bottom bar: the player's options as in the
// settings panel (draw three, sound, haptic feedback, hand, automatic hints, card size, animation
// speed), a way into the bag, the social backup, the account deletion and the copy of the account
// id. The deal's update is held while the dialog is open.
#include "app/QoDialog.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "screens/SettingOptions.h"

class InGameSettingDialog : public QoDialog {
public:
    SettingOptions options;

    // ---- rows (set by the template)
    engine::Handle<engine::SceneObject> m_goContent;
    engine::Handle<engine::Button> m_buttonClose;
    engine::Handle<engine::Button> m_buttonBag;
    engine::Handle<engine::Button> m_buttonBackup;
    engine::Handle<engine::Button> m_buttonDeleteAccount;
    engine::Handle<engine::Button> m_buttonCopyId;
    engine::Handle<engine::Text> m_textCopyId;
    engine::Handle<engine::SceneObject> m_goCopyBubble;
    engine::Handle<engine::SceneObject> m_goThemeSetting;

    bool toBag = false;

    void OnOpened() override;
    void OnClosed() override;

    void onClickClose();
    void onClickBag();
    void onClickCopyId();
    void RefreshAccountRows();
    // Closes this dialog when it is the open one (the confirmation's restart).
    static void CloseIfOpen();

private:
    void recvTriggerSoundByPause(int, const Kestrel::ObjectArray&);
    void recvRefreshSettings(int, const Kestrel::ObjectArray&);
    void Close();
};
