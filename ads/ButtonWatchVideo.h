#pragma once
// The watch-video button of the home screen and the game: 100 coins for a rewarded video. It asks
// the ad manager every 2 seconds, shows a ready look when a video is cached and a waiting look or
// the cooldown otherwise, and opens WatchVideoDialog, which starts the video. It takes turns with
// the spin button: while that one shows, this one is frozen.
#include "ads/AdFeatureSupport.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/EventSystem.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

class ButtonWatchVideo : public engine::Component {
public:
    enum class Position : int { Home = 0, Game = 1 };
    static constexpr int kHomeSlot = 37;
    static constexpr int kGameSlot = 39;
    static constexpr int kRewardCoins = 100;
    static constexpr double kPollSeconds = 2;
    static constexpr double kReactivateSeconds = 5;

    engine::Handle<engine::Button> m_buttonContent;
    engine::Handle<engine::SceneObject> m_goWatchVideoEnable;
    engine::Handle<engine::SceneObject> m_goWatchVideoDisable;
    engine::Handle<engine::Text> m_textName;
    engine::Handle<engine::SceneObject> m_goNameBg;
    Position position = Position::Home;
    engine::Handle<engine::SceneObject> m_goRedHint;
    engine::Handle<engine::SceneObject> m_goLock;
    engine::Vec2 m_contentPosition{};

    // The label of a running cooldown: minutes and seconds of (seconds mod 3600), "mm:ss".
    static std::string CountdownText(int seconds);

    void Active(bool animated);
    void ShowButton(bool animated, bool force);
    void RefreshButton();
    void Freeze();
    void ActiveVideoButton();
    void videoDismiss(bool watched);
    void OnClickButton();
    // The dialog's watch action: the video is on its way.
    void OnWatchStarted();

    int adId() const { return m_adId; }
    bool isActive() const { return m_isActive; }
    bool hasVideo() const { return m_hasVideo; }
    bool isCoolDown() const { return m_isCoolDown; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { m_bApplicationQuit = true; }

private:
    void Poll();
    void OnSpinAppear(int, const Kestrel::ObjectArray&);
    void OnSpinDisappear(int, const Kestrel::ObjectArray&);
    void SetContentActive(bool on);

    bool m_isCoolDown = false;
    float m_timer = 1;
    int m_adId = kHomeSlot;
    bool m_bApplicationQuit = false;
    bool m_isActive = false;
    int m_nTimer = -1;
    bool m_hasVideo = false;
    AdFeatures::NoAdsPurchaseWatch m_noAdsWatch;
};

// The confirmation before the watch-video button's video: close, or watch.
#include "app/UIDialog.h"

#include <functional>

class WatchVideoDialog : public UIDialog {
public:
    engine::Handle<engine::Button> m_buttonClose;
    engine::Handle<engine::Button> m_buttonWatchVideo;

    void SetAdId(int slot) { m_adId = slot; }
    void SetClickWatchVideoCallback(std::function<void()> callback) {
        m_clickWatchVideoCallback = std::move(callback);
    }
    void OnClickClose();
    void OnClickWatch();
    void OnOpened() override;

private:
    std::function<void()> m_clickWatchVideoCallback;
    int m_adId = 0;
};
