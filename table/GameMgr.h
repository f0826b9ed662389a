#pragma once
// The game controller, as far as the start-up and the scene transition need it: its process-wide
// start, the set-up of each start of scene "game" (the persistent panels and the restart of the
// application through the scene transition), and the flag that the full-screen pause is up.
// The deals, the home pop-up queue and the pause handling come with the card table.
#include "framework/EventSystem.h"
#include "framework/Singleton.h"

#include <cstdint>

enum class eGameStatus : int32_t { InMenu = 1, InGame = 2 };
enum class eGameDealType : int32_t { None = 0, Play = 1, Challenge = 2 };

class GameMgr : public Kestrel::TMonoSingleton<GameMgr> {
public:
    static constexpr Kestrel::TMonoSingletonAttribute kSingletonAttribute{"[Game]/GameMgr"};

    eGameStatus GameStatus() const { return m_eGameStatus; }
    bool IsInGame() const { return m_eGameStatus == eGameStatus::InGame; }
    bool IsPausingByFull() const { return m_bIsPausingByFull; }
    void IsPausingByFull(bool value) { m_bIsPausingByFull = value; }

    // Once per process.
    void InitData();
    // At every start of scene "game": status 0, the theme message, the persistent block, top and
    // bottom panels, and the message handlers.
    void InitGameScene();

    void OnDestroy() override;

private:
    void recvRestartApp(int key, const Kestrel::ObjectArray& param);

    eGameStatus m_eGameStatus = static_cast<eGameStatus>(0);
    bool m_bIsPausingByFull = false;
    bool m_bStartedCacheMoreGame = false;
};
