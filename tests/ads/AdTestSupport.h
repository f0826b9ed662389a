#pragma once
// The booted game on the desktop stand-in of the native SDK with short ads that wait to be watched
// or closed, in a data folder of its own: the fixture of the ad scenarios.
#include "game/GameTestSupport.h"

#include "engine/Time.h"
#include "native/DesktopSdk.h"
#include "native/NativeTestSupport.h"

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace adtest {

class DesktopAdGame : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        nativetest::ResetNativeState();
        dataDir = (std::filesystem::temp_directory_path() / ("solitaire-ads-" + std::to_string(::getpid())))
                      .string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        sdk = desktop::DesktopSdk::Install(dataDir);
        sdk->SetDeveloperSettings(
            {{"rewarded_video_seconds", 2}, {"interstitial_seconds", 1}, {"ads_auto_close", false}});
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        sdk.reset();
        engine::JavaBridge::Set(nullptr);
        GameTest::TearDown();
        std::filesystem::remove_all(dataDir);
    }
    // The home screen of a player with that many wins, booted as the program does.
    GameMgr& Home(int wins) {
        Storage().totalWinCount(wins);
        LoadGameScene();
        Frames(60);
        return *GameMgr::S();
    }

    std::string dataDir;
    std::shared_ptr<desktop::DesktopSdk> sdk;
};

} // namespace adtest
