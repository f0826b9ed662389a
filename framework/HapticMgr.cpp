/*
 * Passes a haptic request on only when the manager is active, the device supports haptics and the
 * player's option is on. The option is cached in memory: it is read from the preferences at
 * construction and again on RestartGame, and its setter writes both copies.
 */
#include "framework/HapticMgr.h"
#include "framework/FrameworkSources.h"

#include "framework/Messages.h"
#include "framework/PlayerPrefsMgr.h"

HapticMgr::HapticMgr() {
    m_isSupported = -1;
    m_optionEnable = PlayerPrefsMgr::GetInt(kEnableKey, 0) == 1;
    Kestrel::EventSystem::S()->Register(Kestrel::eGameMessage::RestartGame,
                                        Kestrel::OnEvent(this, &HapticMgr::OnRestartGame));
}

HapticMgr::~HapticMgr() {
    // The handler is bound to this object, so the registration from the constructor has to end
    // with it.
    Kestrel::EventSystem::S()->UnRegister(Kestrel::eGameMessage::RestartGame,
                                          Kestrel::OnEvent(this, &HapticMgr::OnRestartGame));
}

void HapticMgr::OnRestartGame(int, const Kestrel::ObjectArray&) {
    m_optionEnable = PlayerPrefsMgr::GetInt(kEnableKey, 0) == 1;
}

bool HapticMgr::isSupported() {
    // The device is asked on first use and the answer is kept; -1 means not asked yet.
    if (m_isSupported == -1) m_isSupported = Kestrel::FrameworkSources::HapticSupported();
    return m_isSupported == 1;
}

void HapticMgr::optionEnable(bool value) {
    m_optionEnable = value;
    PlayerPrefsMgr::SetInt(kEnableKey, value ? 1 : 0, true);
    PlayerPrefsMgr::Save();
}

bool HapticMgr::optionIsBeSeen() {
    // A device without haptics counts as seen, which is decided before the stored flag is read.
    return !isSupported() || Kestrel::FrameworkSources::FirstSettingInGame() ||
           PlayerPrefsMgr::GetInt(kOptionSeenKey, 0) == 1;
}

void HapticMgr::optionIsBeSeen(bool value) {
    PlayerPrefsMgr::SetInt(kOptionSeenKey, value ? 1 : 0, true);
    PlayerPrefsMgr::Save();
}

void HapticMgr::Occurre(HapticType type) {
    // m_isActive starts out false, so requests are dropped until Active(true) is called.
    if (!m_isActive) return;
    if (isSupported() && m_optionEnable) Kestrel::FrameworkSources::HapticOccur(static_cast<int>(type));
}
