/*
 * Declares the singleton that stands between game code and the device's haptics. Device support,
 * the player's option and the active flag are held separately, and Occurre needs all three.
 */
#pragma once
// Device haptic feedback, asked of the native bridge, with the player's option stored in the
// preferences ("HapticMgrEnable", "HapticMgrOptionIsBeSeen").
#include "framework/EventSystem.h"
#include "framework/Singleton.h"

// The numbers are handed to the haptic source as plain integers, so renumbering changes which
// pattern is requested.
enum class HapticType { Tap = 0, Succeed = 1, Error = 2 };

class HapticMgr : public Kestrel::TSingleton<HapticMgr> {
public:
    static constexpr const char* kEnableKey = "HapticMgrEnable";
    static constexpr const char* kOptionSeenKey = "HapticMgrOptionIsBeSeen";

    HapticMgr();
    ~HapticMgr() override;

    bool isSupported();
    bool optionEnable() const { return m_optionEnable; }
    void optionEnable(bool value);
    bool optionIsBeSeen();
    void optionIsBeSeen(bool value);
    void Active(bool active) { m_isActive = active; }
    bool IsActive() const { return m_isActive; }
    void Occurre(HapticType type);

    // Lives in memory only; unlike the option, it is not written to the preferences.
    bool m_isActive = false;
    // -1 until first asked, then the device's answer; only 1 counts as supported.
    int m_isSupported = -1;
    bool m_optionEnable = false;

private:
    void OnRestartGame(int key, const Kestrel::ObjectArray& param);
};
