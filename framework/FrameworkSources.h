#pragma once
// What the framework needs from the layers above it, handed down at start-up: the player's sound,
// haptics and frame-rate settings and the few device facts it reads. Every member may be left
// empty; an empty one answers the neutral default (sound on, nothing seen yet, no safe-area notch,
// no haptics, no device id), so the framework works alone under its tests.
#include "engine/Math.h"

#include <functional>
#include <optional>
#include <string>

namespace Kestrel {

struct SettingSource {
    std::function<bool()> soundOn;            // the sound switch of the settings
    std::function<bool()> firstSettingInGame; // the settings were never opened in a deal
    std::function<void(float)> averageFps;    // reports the running frame-rate average
};

struct DeviceSource {
    std::function<bool()> hasNotch;         // the screen has a cut-out
    std::function<engine::Rect()> safeArea; // the safe area in canvas units
    std::function<int()> hapticSupported;   // 1 supported, 0 not
    std::function<void(int)> hapticOccur;   // plays one haptic pattern
    std::function<std::optional<std::string>()> deviceId;
};

class FrameworkSources {
public:
    static void SetSettings(SettingSource source) { Settings() = std::move(source); }
    static void SetDevice(DeviceSource source) { Device() = std::move(source); }

    static bool SoundOn() { return Settings().soundOn ? Settings().soundOn() : true; }
    static bool FirstSettingInGame() {
        return Settings().firstSettingInGame ? Settings().firstSettingInGame() : false;
    }
    static void AverageFps(float value) {
        if (Settings().averageFps) Settings().averageFps(value);
    }
    static bool HasNotch() { return Device().hasNotch ? Device().hasNotch() : false; }
    static engine::Rect SafeArea() { return Device().safeArea ? Device().safeArea() : engine::Rect{}; }
    static int HapticSupported() { return Device().hapticSupported ? Device().hapticSupported() : 0; }
    static void HapticOccur(int type) {
        if (Device().hapticOccur) Device().hapticOccur(type);
    }
    static std::optional<std::string> DeviceId() {
        return Device().deviceId ? Device().deviceId() : std::nullopt;
    }

private:
    static SettingSource& Settings() {
        static SettingSource source;
        return source;
    }
    static DeviceSource& Device() {
        static DeviceSource source;
        return source;
    }
};

} // namespace Kestrel
