#pragma once
// The calls that the card table makes into the screens, the sound, the native fronts and the
// analytics, gathered in one place. Each member names the call it stands for; until that part is
// wired here, the built-in answer is that of a quiet device (nothing shown, nothing sent, no
// dialog open). Tests replace members to observe the calls.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

struct TableHooks {
    // ---- Screens
    // UIDialog.sPops: open pop-up dialogs; the table ignores touches and holds hints while > 0.
    std::function<int()> openDialogs;
    // UIMgr.TriggerBlockPanel(on): the full-screen touch blocker (tap callback for the win).
    std::function<void(bool on, std::function<void()> onTap)> triggerBlockPanel;
    // UIMgr.ShowGrayPanel(seconds): the grey overlay of a hint.
    std::function<void(double seconds)> showGrayPanel;
    // UseToolDialog with the magic wand (UseToolDialog.SetToolType(Magic, secondFlag)).
    std::function<void(bool secondFlag)> openMagicWandOffer;
    // PopBreakDialog with its pop-box start at the reward box.
    std::function<void(float x, float y)> openPopBreakDialog;
    // BottomPanel.ForceHideInGame
    std::function<void()> hideBottomBarInGame;
    // The localised text of a term ("Draw", "Move d of d").
    std::function<std::string(const std::string& term)> localize;

    // ---- Sound and haptics (card sounds by name: "Move", "Error", "Hint", "DealOneRow", ...)
    std::function<void(const std::string& name)> playCardSound;
    // Foundation sound sequence: clip index.
    std::function<void(int index)> playFoundationSound;
    std::function<int()> foundationSoundCount;
    // HapticMgr: "Tap", "Succeed", "Error"; and its active flag.
    std::function<void(const std::string& kind)> haptic;
    std::function<void(bool active)> setHapticsActive;

    // ---- Native statistics, attribution and analytics
    // MvSta.OnPlayLevel(level, extra), MvGamePlugin.OnPlayLevel(level, wins, extra)
    std::function<void(int level, const std::string& extra)> staPlayLevel;
    std::function<void(int level, int wins, const std::string& extra)> pluginPlayLevel;
    // MvSta.OnLevelEnd(level, passed, moves, extra)
    std::function<void(int level, bool passed, int moves, const std::string& extra)> staLevelEnd;
    // MvGamePlugin.OnLevelEnd(level, passed, wins, extra) / OnExitLevel(level, wins, extra)
    std::function<void(int level, bool passed, int wins, const std::string& extra)> pluginLevelEnd;
    std::function<void(int level, int wins, const std::string& extra)> pluginExitLevel;
    // QoAdjust.FinishGame(win, magic), QoAdjust.OnBuyPointIS / OnBuyPointTJ
    std::function<void(bool win, bool magic)> adjustFinishGame;
    std::function<void(const std::string& point)> adjustBuyPoint;
    // QoStaRecord.OnEventLevelPassed(level)
    std::function<void(int level)> levelPassed;
    // TasksMgr.OnLevelUp(): every task reacts to the new win count.
    std::function<void()> tasksLevelUp;
    // TAData.Event.Send for "game_start" and the others: the event name and its fields.
    std::function<void(const std::string& event, const nlohmann::ordered_json& fields)> sendEvent;
    // The remote levels "OfferWallLevelIS" (10) and "OfferWallLevelTJ" (20).
    std::function<int(const std::string& name, int defaultValue)> remoteLevel;
    // XkJni.IsIphoneX and the top inset of XkJni.GetSafetyArea (canvas units).
    std::function<bool()> hasCutout;
    std::function<float()> topInset;
    // DataManager.NeedShowForceGuide(InGameSpinFreeAD)
    std::function<bool()> inGameSpinGuideDue;
    // The in-game spin button (ButtonSpin.s_inGameSpinInstance): whether there is one, whether it
    // may show now (IsAvailable), whether the box-to-spin sequence was played once
    // (IsShowedBoxToSpinAnimation), and putting it in service at once (Active).
    std::function<bool()> hasInGameSpin;
    std::function<bool()> inGameSpinAvailable;
    std::function<bool()> inGameSpinShowedBox;
    std::function<void()> activateInGameSpin;

    static TableHooks& Get();
    static void Reset();

    // Calls that tolerate an empty member.
    int OpenDialogs() const { return openDialogs ? openDialogs() : 0; }
    std::string Localize(const std::string& term) const { return localize ? localize(term) : term; }
    int RemoteLevel(const std::string& name, int defaultValue) const {
        return remoteLevel ? remoteLevel(name, defaultValue) : defaultValue;
    }
    bool InGameSpinGuideDue() const { return inGameSpinGuideDue && inGameSpinGuideDue(); }
    bool Ask(const std::function<bool()>& f) const { return f && f(); }
    template <class F, class... A> static void Call(const F& f, A&&... args) {
        if (f) f(std::forward<A>(args)...);
    }
};
