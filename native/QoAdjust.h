#pragma once
// The game's attribution moments: the launch (once per process, with the A/B version as callback
// parameter), deals entered, left, won or lost, the two offer-wall levels, and ads shown and
// rewarded. Each token is a remote value read at every use; an empty token switches its event off
// (the launch keeps its built-in token).
#include "native/MvAd.h"

#include <functional>
#include <string>

class QoAdjust {
public:
    static void Launch();
    static bool HasLaunched() { return s_launched; }
    static void EnterGame();
    // The player left a deal through the in-game menu.
    static void QuitGame();
    // A deal ends: fail, win, or win with the magic wand.
    static void FinishGame(bool win, bool magicUsed);
    static void OnBuyPointIS();
    static void OnBuyPointTJ();
    // The ad front's shown and reward events.
    static void OnAdPresent(MvAd::AdType adType, const MvAd::OptText& token, const MvAd::OptText& platform);
    static void OnAdReward(MvAd::AdType adType, const MvAd::OptText& token, const MvAd::OptText& platform);

    static std::string GetAdjustTokenLaunch();
    static std::string GetAdjustTokenPlayEnter();
    static std::string GetAdjustTokenPlayQuit();
    static std::string GetAdjustTokenPlayWin();
    static std::string GetAdjustTokenPlayHWin();
    static std::string GetAdjustTokenPlayFail();
    static std::string GetAdjustTokenBuyPointIS();
    static std::string GetAdjustTokenBuyPointTJ();
    static std::string GetAdjustTokenAdPresent(MvAd::AdType adType);
    static std::string GetAdjustTokenAdReward(MvAd::AdType adType);

    // The remote configuration's text read (key, default), handed down by the start-up; without it
    // every token is its built-in default.
    static inline std::function<std::string(const std::string& key, const std::string& defaultValue)>
        delegateRemoteText;

    // A new process (tests).
    static void ResetForTests();

private:
    static inline bool s_launched = false;
};
