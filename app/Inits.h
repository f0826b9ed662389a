#pragma once
// The start-up component of scene "game". When it is created it loads the player's storage and,
// once per process, starts the native SDK, fixes the installation's A/B version, starts statistics
// and the cloud and creates the objects that live for the whole process; before its first frame
// it sets the frame rate and input, subscribes to the ad events, starts the tasks, builds the game
// scene through the game controller, logs in to analytics and checks the account.
#include "engine/Object.h"
#include "native/MvAd.h"
#include "native/MvSta.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class Inits : public engine::Component {
public:
    // Set in the scene: the templates of the process-wide objects and of the transition overlay.
    std::string globalResTemplate = "GlobalRes";
    std::string transitionTemplate = "LoadingTransition";

    static constexpr const char* kProductId = "palisade";
    static constexpr const char* kABVersionKey = "ab_version";
    static constexpr const char* kDefaultABVersion = "1.1.0.0.0";

    // The ad events, forwarded to statistics (token and platform are not used).
    static void OnAdClick(MvAd::AdType adType, const MvAd::OptText& token, const MvAd::OptText& platform);
    static void OnAdRewarded(MvAd::AdType adType, const MvAd::OptText& token, const MvAd::OptText& platform);
    static void OnAdPresent(MvAd::AdType adType, const MvAd::OptText& token, const MvAd::OptText& platform);
    // The statistics kind of a shown ad; none for the kinds statistics do not count.
    static std::optional<MvSta::AdType> PresentedKind(MvAd::AdType adType);
    // The key under which the start-up's ad handlers are subscribed (one handler per event).
    static const void* AdSubscriber();

    // The weighted first pick of the A/B version: the default version when nothing can be drawn.
    static std::string PickABVersion(const std::vector<std::pair<std::string, int>>& weighted);
    // The statistics extra: the system and the device for a player with fewer than 2 wins.
    static std::string StatisticsExtra(int totalWins);

    // The account check's handler and the restart that ends the deleted-account flow.
    static void OnAccountStatus(int status);
    static void RestartApp();

    void OnCreate() override;
    void OnStart() override;
    void OnApplicationPause(bool pauseStatus) override;

private:
    void FirstEntry();
    void LaterEntry();
    void FixABVersion();
    // Hands the analytics record the player's account id and the starting common properties.
    static void ConnectAnalytics();
    static void AfterAccountDeleted();
};
