#pragma once
// The loading scene's component: it makes sure the receiver of native messages exists, waits a
// moment (longer on the very first launch), asks for advertising consent when the native SDK
// wants it, and loads scene "game".
#include "engine/Object.h"
#include "engine/Routine.h"

class LoadingScene : public engine::Component {
public:
    static constexpr const char* kGameScene = "game";
    static constexpr double kFirstLaunchWait = 2.0;
    static constexpr double kLaterLaunchWait = 0.3;

    // The consent screen was closed: without consent, scene "game" is not loaded in this launch.
    void OnAdConsentDismiss(bool consent);
    bool waitingForConsent() const { return m_waitingForConsent; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine WaitAndGo(double seconds);
    bool m_waitingForConsent = false;
};
