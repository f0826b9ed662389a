#pragma once
// The typed front of the player's options and counters over the settings store.
//
// Reads of the cached keys come from memory after InitData (called at every entry of scene
// "game"); the other keys are read from the store at every read. Writes go through
// PlayerPrefsMgr with the backup flag unless noted, and most request a deferred save. Booleans
// are stored as 1 and 0. A write that the rest of the game shows also sends its bus message.
#include "framework/Singleton.h"
#include "table/ConstData.h"

#include <array>
#include <string>

class PlayerStorageMgr : public Kestrel::TSingleton<PlayerStorageMgr> {
public:
    // Win animations are numbered 0 .. kWinAnimationCount - 1; -1 names none.
    static constexpr int kWinAnimationCount = 31;
    // Frame-rate reports allowed in one process.
    static constexpr int kMaxPostFpsTimes = 3;
    // Every count (wins, plays, tools, views...) is kept within 0 .. kCounterCeiling, read or
    // written: far more than a lifetime of play, and far enough below the largest int that the
    // additions made on a count never overflow.
    static constexpr int kCounterCeiling = 1'000'000'000;

    // The value a stored int of this key may hold, as its reads see it: a count within 0 ..
    // kCounterCeiling, a card grade that does not exist as grade 1, a forced win animation that
    // names none as -1. Coins and experience are never read below 0 nor above kCounterCeiling when
    // they come from outside (a cloud snapshot): no player holds more. Any other key as it is.
    static int BoundStoredInt(const std::string& key, int value);

    // Loads the cached keys and performs the first-run writes.
    void InitData();

    // ---- Cached keys
    bool isFirstOpenApplication() const { return m_bIsFirstOpenApplication; }
    void isFirstOpenApplication(bool value); // only false is stored
    const std::string& strFirstPlayDate() const { return m_strFirstPlayDate; }
    bool isFirstPlayDay() const { return m_bIsFirstPlayDay; }
    // Whole days from the first-play date to today; 0 when the stored date is unreadable.
    int daysAfterFirstPlayDate() const;

    bool isOpenSound() const { return m_bIsOpenSound; }
    void isOpenSound(bool value);
    bool isDrawThreeCard() const { return m_bIsDrawThreeCard; }
    void isDrawThreeCard(bool value);
    bool isUseLeftHand() const { return m_bIsUseLeftHand; }
    void isUseLeftHand(bool value);
    bool isLargerTextCard() const { return m_bIsLargerTextCard; }
    void isLargerTextCard(bool value);
    float animationSpeed() const { return m_fAnimationSpeed; }
    void animationSpeed(float value);
    // The local time text of the last coin video; sends RefreshWatchVideoCD.
    void watchCoinVideoTime(const std::string& value);

    int guideStep() const { return m_nGuideStep; }
    // Keeps the step; a key step is also stored, and the end of the guide (-1) announced when asked.
    void SaveGuideStep(int stepID, bool bKeyStep, bool bNotificationOver);

    // The tool stock and the used counts, for Magic, Unlock and Shuffle; 0 for any other id.
    int GetItemCount(ConstData::eItemID id) const;
    int GetItemUsedCount(ConstData::eItemID id) const;
    // Changes the stock (a spend larger than the stock leaves it unchanged); a spend always counts
    // as used. Sends RefreshItemCount with the item id (boxed as ConstData::eItemID).
    void AddItemCount(ConstData::eItemID id, int count);
    // Counts uses without touching the stock (a free use); a count below 1 does nothing.
    void AddItemUsedCount(ConstData::eItemID id, int uses);

    int showRatePanelCount() const { return m_nShowRateCount; }
    void showRatePanelCount(int value);
    int totalWinCount() const { return m_nTotalWinCount; }
    void totalWinCount(int value);
    int totalPlayCount() const { return m_nTotalPlayCount; }
    void totalPlayCount(int value);
    int todayWinCount() const { return m_nTodayWinCount; }
    void todayWinCount(int value);
    int todayPlayCount() const { return m_nTodayPlayCount; }
    void todayPlayCount(int value);
    int showMessengerSharePanelCount() const { return m_nShowMessengerSharePanelCount; }
    void showMessengerSharePanelCount(int value);
    const std::string& lastMessengerShareDay() const { return m_strLastMessengerShareDay; }
    void lastMessengerShareDay(const std::string& value);
    // The frame-rate meter's average: keeps the lowest and reports new lows below the last report.
    void averageFps(float value);
    float lowestAverageFps() const { return m_fAverageFps; }
    bool todayOpenedMoreGame() const { return m_bTodayOpenedMoreGame; }
    void todayOpenedMoreGame(bool value); // only a change is stored and announced
    int earnedCoin() const { return m_nEarnedCoin; }
    void earnedCoin(int value);

    // ---- Keys read through
    int coin() const;
    void coin(int value); // a rise also adds to earnedCoin
    int exp() const;
    void exp(int value);
    std::string name() const;
    void name(const std::string& value);
    bool isFirstSettingInGame() const;
    void isFirstSettingInGame(bool value); // only false is stored
    bool isAutoHint() const;
    void isAutoHint(bool value);
    int totalSolitaireWinCount() const;
    void totalSolitaireWinCount(int value);
    int totalSolitaireRandomWinCount() const;
    void totalSolitaireRandomWinCount(int value);
    int totalSolitaireRandomCount() const;
    void totalSolitaireRandomCount(int value); // a win-deal interval resets the random wins first
    int newMedalCount() const;
    void newMedalCount(int value);
    bool firstGeneratorBagItem() const;
    void firstGeneratorBagItem(bool value);
    // The win animation to play at the next win, -1 for none; a stored value that names no win
    // animation reads as -1.
    int forcedWinAnimation() const;
    void forcedWinAnimation(int value);
    int todayWatchVideoCount() const;
    void todayWatchVideoCount(int value);
    int todayLuckySpinCount() const;
    void todayLuckySpinCount(int value);
    int todayFlipCardCount() const;
    void todayFlipCardCount(int value); // not backed up
    int yesterdayWinCount() const;
    void yesterdayWinCount(int value);
    int todayHomepageVideoCount() const;
    void todayHomepageVideoCount(int value);

    // ---- In memory for the life of the process
    int countTimesOfResultBox();
    void countTimesOfResultBox(int value) { m_nCountTimesOfResultBox = value; }
    int countTimesOfHomeSpinButton();
    void countTimesOfHomeSpinButton(int value) { m_nCountTimesOfHomeSpinButton = value; }
    int countTimesOfGameSpinButton();
    void countTimesOfGameSpinButton(int value) { m_nCountTimesOfGameSpinButton = value; }
    double lastShowPauseFullSecs() const { return m_dLastShowPauseFullSecs; }
    void lastShowPauseFullSecs(double value) { m_dLastShowPauseFullSecs = value; }
    bool showWakeupFull() const { return m_bShowWakeupFull; }
    void showWakeupFull(bool value) { m_bShowWakeupFull = value; }
    int maxPostFPSTime() const { return m_nMaxPostFPSTime; }

    // The in-memory values start afresh, as in a new process (tests).
    void ResetSessionValues();

private:
    static int ItemIndex(ConstData::eItemID id);

    bool m_bIsFirstOpenApplication = true;
    std::string m_strFirstPlayDate;
    bool m_bIsFirstPlayDay = false;
    bool m_bIsOpenSound = true;
    bool m_bIsDrawThreeCard = false;
    bool m_bIsUseLeftHand = false;
    bool m_bIsLargerTextCard = false;
    float m_fAnimationSpeed = 1.0f;
    int m_nGuideStep = 1;
    std::array<int, 3> m_itemCounts{};
    std::array<int, 3> m_itemUsedCounts{};
    int m_nShowRateCount = 0;
    int m_nTotalWinCount = 0;
    int m_nTotalPlayCount = 0;
    int m_nTodayWinCount = 0;
    int m_nTodayPlayCount = 0;
    int m_nShowMessengerSharePanelCount = 0;
    std::string m_strLastMessengerShareDay;
    float m_fAverageFps = 100;
    float m_fPostLowerAverageFps = 40;
    bool m_bTodayOpenedMoreGame = false;
    int m_nEarnedCoin = 0;

    int m_nCountTimesOfResultBox = -1;
    int m_nCountTimesOfHomeSpinButton = -1;
    int m_nCountTimesOfGameSpinButton = -1;
    double m_dLastShowPauseFullSecs = 0;
    bool m_bShowWakeupFull = true;
    int m_nMaxPostFPSTime = kMaxPostFpsTimes;
};
