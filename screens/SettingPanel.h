#pragma once
// The full settings screen of the home screen, slid in by the top bar's settings button: a list of
// the player's options (sound, haptic feedback, draw three, hand, automatic hints, card size and
// animation speed), the three notification switches, the player's name and the language, links to
// rating, contact, statistics, the game and scoring rules and the privacy policy, and the account
// rows. The panel stores nothing of its own: every row writes its owner's setting at once.
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "screens/SettingOptions.h"

class SettingPanel : public engine::Component {
public:
    static constexpr float kNotificationExpanded = 204;
    static constexpr float kNotificationCollapsed = 82;

    SettingOptions options;

    // ---- rows (set by the template)
    engine::Handle<engine::SceneObject> m_goContent;
    engine::Handle<engine::Button> m_buttonRate;
    engine::Handle<engine::Button> m_buttonContact;
    engine::Handle<engine::Button> m_buttonStatistics;
    engine::Handle<engine::Button> m_buttonGameRule;
    engine::Handle<engine::Button> m_buttonScoreRule;
    engine::Handle<engine::Button> m_buttonLanguage;
    engine::Handle<engine::Text> m_textLanguageTitle;
    engine::Handle<engine::Text> m_textLanguage;
    engine::Handle<engine::Button> m_buttonFacebook;
    engine::Handle<engine::Button> m_buttonName;
    engine::Handle<engine::Text> m_textName;
    engine::Handle<engine::Button> m_buttonPrivacy;
    engine::Handle<engine::SceneObject> m_goNotification;
    engine::Handle<engine::Button> m_buttonPushMaster;
    engine::Handle<engine::Button> m_buttonPushReward;
    engine::Handle<engine::Button> m_buttonPushCommon;
    engine::Handle<engine::Button> m_buttonDeleteAccount;
    engine::Handle<engine::Button> m_buttonCopyId;
    engine::Handle<engine::Text> m_textCopyId;
    engine::Handle<engine::SceneObject> m_goCopyBubble;

    void OnStart() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void RefreshNotification();
    void RefreshAccountRows();
    void RefreshLanguage();
    float RecomputeContentHeight();

    void onClickRate();
    void onClickContact();
    void onClickStatistics();
    void onClickGameRule();
    void onClickScoreRule();
    void onClickLanguage();
    void onClickName();
    void onClickPrivacy();
    void onClickPushMaster();
    void onClickPushReward();
    void onClickPushCommon();
    void onClickCopyId();

private:
    void recvRefreshName(int, const Kestrel::ObjectArray&);
    void recvTriggerSoundByPause(int, const Kestrel::ObjectArray&);
    void recvRefreshSettings(int, const Kestrel::ObjectArray&);
    void Listen(bool on);
    void AfterPushTap();
    bool m_listening = false;
};
