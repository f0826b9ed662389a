/*
 * Connects the settings rows to the code that owns each setting and keeps what they show in step
 * with it. OnStart wires the buttons, hides rows that do not apply, subscribes to the event bus
 * and fills in the current values. A notification tap writes the new value to QoPush first and
 * then repaints from what QoPush reports, so the panel holds no copy that could drift. Showing or
 * hiding a row changes the list's length, so such a change has to be followed by
 * RecomputeContentHeight. OnDestroy undoes the subscriptions and cancels the pending foreground
 * refresh.
 */
#include "screens/SettingPanel.h"

#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "engine/Localization.h"
#include "engine/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/HapticMgr.h"
#include "framework/SFXMgr.h"
#include "meta/QoPush.h"
#include "meta/StatisticsDialogs.h"
#include "native/MvFacebook.h"
#include "native/QoShare.h"
#include "native/XkJni.h"
#include "screens/AccountRows.h"
#include "screens/LanguagesDialog.h"
#include "screens/ScreenNav.h"
#include "screens/SettingRows.h"
#include "screens/SettingSwitch.h"
#include "screens/TaskLanguageSetting.h"
#include "table/GameUi.h"

using Kestrel::eGameMessage;
using Kestrel::ePropertyMessage;
using Kestrel::eUIClassName;
using Kestrel::eUICommonMessage;
using Kestrel::EventSystem;
using Kestrel::ObjectArray;
using Kestrel::OnEvent;

namespace {

// Switches the button's whole object, so the row leaves the list instead of merely losing its
// button. An empty handle is skipped. The list is not measured here; that is left to the caller.
void SetRowActive(const engine::Handle<engine::Button>& row, bool active) {
    if (row) row->Owner().SetActive(active);
}

} // namespace

void SettingPanel::OnStart() {
    options.handRefreshSendsMessage = true;
    options.cardSizeSendsMessage = false;
    options.Wire(this);
    // Empty handles are passed over, so a template may leave a row out.
    auto wire = [this](engine::Handle<engine::Button>& b, void (SettingPanel::*handler)()) {
        if (b) b->onClick.Set(this, [this, handler] { (this->*handler)(); });
    };
    wire(m_buttonRate, &SettingPanel::onClickRate);
    wire(m_buttonContact, &SettingPanel::onClickContact);
    wire(m_buttonStatistics, &SettingPanel::onClickStatistics);
    wire(m_buttonGameRule, &SettingPanel::onClickGameRule);
    wire(m_buttonScoreRule, &SettingPanel::onClickScoreRule);
    wire(m_buttonLanguage, &SettingPanel::onClickLanguage);
    wire(m_buttonName, &SettingPanel::onClickName);
    wire(m_buttonPrivacy, &SettingPanel::onClickPrivacy);
    wire(m_buttonPushMaster, &SettingPanel::onClickPushMaster);
    wire(m_buttonPushReward, &SettingPanel::onClickPushReward);
    wire(m_buttonPushCommon, &SettingPanel::onClickPushCommon);
    wire(m_buttonCopyId, &SettingPanel::onClickCopyId);
    if (m_buttonFacebook) m_buttonFacebook->onClick.Set(this, [] { AccountRows::LoginAndBackup(); });
    if (m_buttonDeleteAccount) m_buttonDeleteAccount->onClick.Set(this, [] { AccountRows::DeleteAccount(); });

    // Rows that do not apply here.
    QoGameConfig* config = QoGameConfig::Current();
    auto* storage = PlayerStorageMgr::S();
    // A missing config drops only the two tests that need it; the stored counts still decide. For
    // example, 2 plays hide the row, while 3 plays with a panel count of 0 show it if the config
    // does not object.
    bool rateHidden = (config && config->GetISAuditedVersion()) || storage->totalPlayCount() < 3 ||
                      storage->showRatePanelCount() > 0 || (config && !config->GetAutoShowRate());
    SetRowActive(m_buttonRate, !rateHidden);
    SetRowActive(m_buttonFacebook, MvFacebook::ISFacebookSupported());
    SetRowActive(options.m_buttonHaptic, HapticMgr::S()->isSupported());

    Listen(true);
    // Called directly, as if the message had just arrived, to fill in the name; the handler
    // ignores both arguments.
    recvRefreshName(0, {});
    options.RefreshAll();
    RefreshLanguage();
    RefreshAccountRows();
    RefreshNotification();
    RecomputeContentHeight();
}

void SettingPanel::Listen(bool on) {
    // Makes repeated calls harmless: a second Listen(true) does not register twice, and OnDestroy
    // without an earlier OnStart unregisters nothing.
    if (on == m_listening) return;
    m_listening = on;
    auto* bus = EventSystem::S();
    if (on) {
        bus->Register(eUICommonMessage::RefreshName, OnEvent(this, &SettingPanel::recvRefreshName));
        bus->Register(ePropertyMessage::TriggerSoundByPause,
                      OnEvent(this, &SettingPanel::recvTriggerSoundByPause));
        bus->Register(eGameMessage::RefreshSettings, OnEvent(this, &SettingPanel::recvRefreshSettings));
    } else {
        // These three must mirror the registrations above. A message added to one branch only
        // would leave the bus with a handler for a destroyed panel.
        bus->UnRegister(eUICommonMessage::RefreshName, OnEvent(this, &SettingPanel::recvRefreshName));
        bus->UnRegister(ePropertyMessage::TriggerSoundByPause,
                        OnEvent(this, &SettingPanel::recvTriggerSoundByPause));
        bus->UnRegister(eGameMessage::RefreshSettings, OnEvent(this, &SettingPanel::recvRefreshSettings));
    }
}

void SettingPanel::OnDestroy() {
    Listen(false);
    // The id is the one OnApplicationPause gives its delayed call; the two strings must stay
    // equal.
    engine::Tweens::Kill("SettingPanelForeground");
}

void SettingPanel::OnApplicationPause(bool paused) {
    if (paused) return;
    // Back from the background: the notification permission may have changed meanwhile.
    engine::Handle<SettingPanel> self(this);
    // The callback holds a handle instead of a bare pointer and tests it, so it does nothing if
    // the panel has gone by the time the delay ends.
    engine::Tweens::DelayedCall(0.1, [self] {
        if (self) self->RefreshNotification();
    }).SetId("SettingPanelForeground");
}

void SettingPanel::recvRefreshName(int, const ObjectArray&) {
    if (m_textName) m_textName->text(PlayerStorageMgr::S()->name());
}

void SettingPanel::recvTriggerSoundByPause(int, const ObjectArray&) {
    options.RefreshSound();
}

void SettingPanel::recvRefreshSettings(int, const ObjectArray&) {
    // The copy-id row may appear or vanish here, and RefreshAccountRows does not measure the list
    // itself, hence the second call.
    RefreshAccountRows();
    RecomputeContentHeight();
}

float SettingPanel::RecomputeContentHeight() {
    return SettingRows::RecomputeContentHeight(m_goContent.Get());
}

void SettingPanel::RefreshLanguage() {
    // The title is in the device's language, so a player lost in a foreign one finds the row.
    TaskLanguageSetting* task = TaskLanguageSetting::S();
    if (m_textLanguageTitle)
        m_textLanguageTitle->text(task ? task->GetTranslationOfSystemLanguage("Language")
                                       : engine::Localization::Translate("Language"));
    std::optional<TaskLanguageSetting::LanguageInfo> current;
    // Without the task, or when the current language has no entry in its name table, the value
    // text is set to empty instead of keeping an old name.
    if (task) current = task->GetCurrentLanguageInfo();
    if (m_textLanguage) m_textLanguage->text(current ? current->languageRealName : std::string());
}

void SettingPanel::RefreshAccountRows() {
    bool visible = AccountRows::CopyIdVisible();
    SetRowActive(m_buttonCopyId, visible);
    if (visible && m_textCopyId) m_textCopyId->text(AccountRows::CopyIdText());
}

void SettingPanel::RefreshNotification() {
    QoGameConfig* config = QoGameConfig::Current();
    // A missing config counts as closed, which hides the whole section.
    bool open = config && config->GetNotificationSettingIsOpen();
    GameUi::SetActive(m_goNotification, open);
    if (!open) {
        // Needed before the early return, because the hidden section no longer counts towards the
        // list's height.
        RecomputeContentHeight();
        return;
    }
    QoPush* push = QoPush::S();
    // The section opens only if the base switch and at least one of the two below it are on. With
    // base on and both others off it is collapsed and the master is painted off, a state
    // onClickPushMaster treats separately.
    bool expanded = push->basePushIsOpen() && (push->rewardPushIsOpen() || push->commonPushIsOpen());
    float height = expanded ? kNotificationExpanded : kNotificationCollapsed;
    if (auto* rt = engine::RectTransform::Of(m_goNotification.Get()))
        rt->sizeDelta({rt->sizeDelta().x, height});
    // RecomputeContentHeight reads preferredHeight before it looks at the rectangle, so resizing
    // the rectangle alone would leave the list at its old length.
    if (auto* element = m_goNotification ? m_goNotification->GetComponent<engine::LayoutElement>() : nullptr)
        element->preferredHeight = height;
    SetRowActive(m_buttonPushReward, expanded);
    SetRowActive(m_buttonPushCommon, expanded);
    if (m_buttonPushMaster) SettingSwitch::Paint(&m_buttonPushMaster->Owner(), expanded);
    if (expanded) {
        if (m_buttonPushReward) SettingSwitch::Paint(&m_buttonPushReward->Owner(), push->rewardPushIsOpen());
        if (m_buttonPushCommon) SettingSwitch::Paint(&m_buttonPushCommon->Owner(), push->commonPushIsOpen());
    }
    RecomputeContentHeight();
}

// Last step of the three push handlers, run after the new value is written: QoPush's own
// RefreshNotification comes first, then the panel's method of the same name repaints the section.
void SettingPanel::AfterPushTap() {
    QoPush::S()->RefreshNotification();
    RefreshNotification();
}

void SettingPanel::onClickPushMaster() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    QoPush* push = QoPush::S();
    // Turning the base off leaves the reward and common values as they were, so the next tap on
    // the master restores the same choice.
    if (!push->basePushIsOpen() || push->rewardPushIsOpen() || push->commonPushIsOpen()) {
        push->basePushIsOpen(!push->basePushIsOpen());
    } else {
        // On, but nothing under it is: the tap brings both back.
        push->rewardPushIsOpen(true);
        push->commonPushIsOpen(true);
    }
    AfterPushTap();
}

void SettingPanel::onClickPushReward() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    // Turning off the last one that is on also folds the section: with reward on and common off,
    // this tap hides both rows and paints the master off.
    QoPush::S()->rewardPushIsOpen(!QoPush::S()->rewardPushIsOpen());
    AfterPushTap();
}

void SettingPanel::onClickPushCommon() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    QoPush::S()->commonPushIsOpen(!QoPush::S()->commonPushIsOpen());
    AfterPushTap();
}

void SettingPanel::onClickRate() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::OpenDialog(eUIClassName::RateDialog);
    // The row goes at once, without repeating OnStart's tests, and the new height closes the gap.
    SetRowActive(m_buttonRate, false);
    RecomputeContentHeight();
}

void SettingPanel::onClickContact() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    QoShare::Feedback2Mail();
}

void SettingPanel::onClickStatistics() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::OpenDialog(eUIClassName::SolitaireDailyStatisticsDialog, [](engine::SceneObject* o) {
        // The callback copes with a null object and with one that lacks the component; the dialog
        // then opens without the history switch.
        if (auto* dialog = o ? o->GetComponent<SolitaireDailyStatisticsDialog>() : nullptr)
            dialog->SetShowHistoryData();
    });
}

void SettingPanel::onClickGameRule() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::OpenDialog(eUIClassName::GameRuleDialog);
}

void SettingPanel::onClickScoreRule() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::OpenDialog(eUIClassName::ScoreRuleDialog);
}

void SettingPanel::onClickLanguage() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    LanguagesDialog::Show(nullptr, nullptr);
}

void SettingPanel::onClickName() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    ScreenNav::OpenDialog(eUIClassName::NameDialog);
}

void SettingPanel::onClickPrivacy() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    XkJni::ShowPrivacyPolicy();
}

void SettingPanel::onClickCopyId() {
    AccountRows::CopyIdWithBubble(m_goCopyBubble.Get());
}
