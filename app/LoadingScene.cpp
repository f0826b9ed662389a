/*
 * Decides how long the loading scene waits and whether the consent screen comes before the game.
 * OnStart takes a missing stored version as a first launch and starts WaitAndGo, which either
 * loads the game scene directly or subscribes to the consent event and shows the screen. In the
 * second case OnAdConsentDismiss finishes the job.
 */
#include "app/LoadingScene.h"

#include "engine/Runtime.h"
#include "framework/Log.h"
#include "framework/PlayerPrefsMgr.h"
#include "native/MvAd.h"
#include "native/Platform.h"

namespace {
constexpr const char* kABVersionKey = "ab_version";
}

void LoadingScene::OnCreate() {
    Platform::NimboMessenger(); // finds or creates the receiver; the value is not needed here
}

void LoadingScene::OnStart() {
    const bool firstLaunch = PlayerPrefsMgr::GetString(kABVersionKey).empty();
    // An installation that ran before counts as having answered the consent question.
    if (!firstLaunch) MvAd::OnAppUpdate();
    StartRoutine(WaitAndGo(firstLaunch ? kFirstLaunchWait : kLaterLaunchWait));
}

engine::Routine LoadingScene::WaitAndGo(double seconds) {
    co_await engine::WaitSeconds(seconds);
    if (!MvAd::NeedConsent()) {
        engine::Runtime::Get().LoadScene(kGameScene);
        co_return;
    }
    m_waitingForConsent = true;
    // Subscribed before ShowConsent, so that an answer given during that call is not missed.
    MvAd::eventConsentDimiss.Set(this, [this](bool consent) { OnAdConsentDismiss(consent); });
    MvAd::ShowConsent();
}

void LoadingScene::OnAdConsentDismiss(bool consent) {
    // One answer is enough: unsubscribing first keeps a further event from loading the scene
    // again.
    MvAd::eventConsentDimiss.Remove(this);
    m_waitingForConsent = false;
    if (consent) {
        engine::Runtime::Get().LoadScene(kGameScene);
        return;
    }
    Kestrel::Log::i("advertising consent refused: the game stays on the loading screen");
}

void LoadingScene::OnDestroy() {
    // The subscribed lambda captures this, so it must not stay in the event after the component is
    // gone.
    MvAd::eventConsentDimiss.Remove(this);
}
