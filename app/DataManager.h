#pragma once
// The player's data store: coins, experience and level, the tool table, the score-to-percent table,
// the daily lists, the day-change watch, the one-time upgrade of old data, the analytics account id,
// the cosmetic item lists and the card-face grades. Created at "[Game]/DataMgr" and kept across
// scene loads; InitData runs at every entry of scene "game", after PlayerStorageMgr::InitData.
#include "app/DailyTaskData.h"
#include "app/ItemData.h"
#include "framework/Singleton.h"
#include "shop/ShopItem.h"
#include "table/ConstData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DataManager : public Kestrel::TMonoSingleton<DataManager> {
public:
    static constexpr Kestrel::TMonoSingletonAttribute kSingletonAttribute{"[Game]/DataMgr"};

    static constexpr int ONE_GAME_EXP = 10;
    static constexpr int kMaxLevel = 9999;
    // Each level beyond the level table needs this much more than the level before it.
    static constexpr int kLevelExpStep = 800;
    static constexpr const char* kDataVersion = "4.0.0";
    static constexpr const char* kDataVersionKey = "DataManagerLastVersion";

    // ---- Data tables of the bundle "pz_datas"
    // The text of one table, or none when it is missing. Reads <table folder>/<name>.json; a source
    // set with SetTableTextSource answers instead.
    static std::optional<std::string> LoadTableText(const std::string& name);
    // A folder of loose table files to read instead of the bundle (tests and tools; empty: the bundle).
    static void SetTableFolder(const std::string& folder);
    static const std::string& TableFolder();
    using TableTextSource = std::function<std::optional<std::string>(const std::string& name)>;
    // Replaces the file reads (null restores them).
    static void SetTableTextSource(TableTextSource source);

    // ---- Life cycle
    void InitData();
    // Stops the day check (before a restore replaces the data).
    void StopRunning() { isRunning = false; }
    bool IsRunning() const { return isRunning; }

    // ---- Coins
    int CoinNum() const { return m_nCoins; }
    // Adds (or with a negative amount spends) coins, with no bound; sends PlayAddCoinAction with the
    // amount when the coin animation is wanted, else RefreshCoins.
    void AddCoin(int coinNum, bool bPlayAddCoinAction);
    void AddCoinWithoutUIRefresh(int coinNum);
    // Only the coin animation, for coins added earlier.
    void RefreshUICoinsAnimation(int coinNum);

    // ---- Experience and level
    int Exp() const { return m_nExp; }
    int Level() const { return m_nLevel; }
    // Adds experience and raises the level through every threshold it reaches; nothing at the top level.
    void AddExp(int nAddExpNum);
    // The threshold of the next level (of the top level at the top); -1 when the table has none.
    int GetNextLevelNeedExp() const;
    // The experience at which a level starts; 0 for level 1 and below.
    int GetLevelExp(int nLevel) const;
    // The level that an experience reaches in the level table of a stored data version.
    int GetLevelOfExp(int exp, const std::string& version) const;
    int GetCurrentExtraExpsFromLevel(int level) const;
    int GetTotalExpsBetweenToLevel(int small, int big) const;
    // Developer menu: adds the experience missing to reach a level.
    void TestUpgradeToLevel(int nLevel);

    // ---- The reward of a win (DataManagerWinReward.cpp)
    // A win's reward is owed from the moment the win is recorded: it is stored with the record (the
    // same save) and the end-of-game chain pays it part by part as its screens show it. A reward
    // still owed at the next entry of scene "game" (the program was closed or killed during the
    // chain) is paid then, once. Recording a new win pays any reward still owed first.
    void RecordWinReward(int exp, int coins);
    // The chain's experience step: adds the experience and takes it off the reward owed, in one save.
    void PayWinExp(int exp);
    // The chain's coin step, likewise (with the coin animation when wanted).
    void PayWinCoins(int coins, bool bPlayAddCoinAction);
    // The reward still owed: experience and coins (0, 0 when none).
    std::pair<int, int> PendingWinReward() const;
    // Pays what is still owed at once, without animations.
    void PayPendingWinReward();

    // ---- Tools and the result screen
    // The table row of a tool, or none.
    const ItemData* GetItemConfigData(ConstData::eItemID id) const;
    // The percentile line of the result dialog for a score.
    int GetScorePercent(int score) const;
    // "mm:ss" and, from an hour on, "hh:mm:ss".
    static std::string GetMinSecString(int seconds);
    static std::string GetHourSecString(int seconds);

    // ---- Daily lists
    // Joins and stores the entries (backed up); an empty list stores nothing and gives false.
    bool SetStringArray(const std::string& key, const std::string& separator,
                        const std::vector<std::string>& strings);
    // The stored text split at the separator; none when the key is missing or empty.
    std::optional<std::vector<std::string>> GetStringArray(const std::string& key,
                                                           const std::string& separator) const;
    // The daily-record update: when the day has not been rolled over yet, resets today's counters
    // and daily-task list and stores today as the rollover date.
    void DeleteUselessDailyRecord();
    // Compares the rollover date with today and rolls the day over when they differ.
    void OnUpdateTime(bool fromTimer);

    std::vector<std::string>& listForceGuides() { return m_listForceGuides; }
    std::vector<std::string>& dailyChallengeList() { return m_dailyChallengeList; }
    std::vector<std::string>& dailyChallengeMedalList() { return m_dailyChallengeMedalList; }
    std::vector<std::string>& listDailyTask() { return m_listDailyTask; }
    std::vector<int>& listFunctionExtraGuide() { return m_listFunctionExtraGuide; }
    int lastChallengeYear() const { return m_nLastChellengeYear; }
    void lastChallengeYear(int value) { m_nLastChellengeYear = value; }
    bool playedToday() const { return m_bPlayedToday; }

    // ---- Retention services (meta/DataManagerMeta.cpp)
    // When a finished daily task waits to be claimed, opens the daily-task dialog after delay seconds
    // and runs the callback when it closes; otherwise runs the callback at once.
    void ProcessDailyTask(float delay, std::function<void()> callback);
    // Adds progress to today's unfinished task of that type; true when this call finished it.
    bool AddDailyTaskProgress(ConstData::eDailyTaskType type, int progress);
    // ---- Daily tasks: the table (text resource "DailyTask"), today's set and today's entries
    // ("<kind>-<progress>", "<kind>-finish-0" finished, "<kind>-finish-1" claimed).
    using DailyTaskTable = std::map<int, DailyTaskData>;
    // Loads the table once.
    void ReadDailyTaskJsonData();
    // Today's set: the table, with either the magic-wand task or the challenge task.
    void GenrateAllTodayDailyTasks();
    const DailyTaskTable& GetAllTodayDailyTasks();
    const DailyTaskData* GetDailyTaskDataByType(ConstData::eDailyTaskType eType);
    // Today's progress of the kind (its target once finished); 0 without an entry or row.
    int GetTaskFinishCountByType(ConstData::eDailyTaskType taskType);
    // Claimed today.
    bool GetDailyTaskIsFinish(ConstData::eDailyTaskType eType);
    void SetDailyTaskIsClaimed(ConstData::eDailyTaskType eType);
    std::vector<ConstData::eDailyTaskType> GetUnclaimedDailyTasks() const;
    int GetUnclaimedDailyTaskCount() const;
    int GetFinishedDailyTaskCount() const;
    // ---- Guide records ("ADGUIDELIST": the forced guides done; "FUNCTIONEXGUIDE_" + id: the
    // function extra guides done, only in the function-guide mode with the second feature table)
    // Whether a one-time forced guide is due now: at its moment and not done yet.
    bool NeedShowForceGuide(ConstData::eForceGuides guide);
    void FinishForceGuide(ConstData::eForceGuides guide);
    // Forgets every forced guide (developer menu).
    void ClearForceGuides();
    bool NeedShowFunctionExtraGuide(ConstData::eFunctionExtraGuideID guide);
    void FinishFunctionExtraGuide(ConstData::eFunctionExtraGuideID guide);
    // The daily challenge chosen in the calendar: the deal line and its date (year-month-day).
    int challengeID() const { return m_nChallengeID; }
    void challengeID(int value) { m_nChallengeID = value; }
    const std::string& challengeDateStr() const { return m_strChallengeDate; }
    void challengeDateStr(const std::string& value) { m_strChallengeDate = value; }
    // The calendar holds a record of that month and day (the year is not compared).
    bool HaveDailyChallengeRecord(const std::string& year, const std::string& month,
                                  const std::string& day) const;
    // Records the day of challengeDateStr as done.
    void AddDailyChallengeProgress();
    // ---- Daily challenge and medals (DataManagerChallenge.cpp)
    const std::vector<std::string>& GetDailyChallengeDataList() const { return m_dailyChallengeList; }
    // The latest day without a record ("year-month-day"), of this month from today down (when
    // asked) and then of the previous month; empty when every day is won.
    std::string GetNextDailyChallengeDay(bool bThisMonth) const;
    // Records a won day ("month-day") once, with the flag of a win on the day itself, and recounts
    // the month's medal entry.
    void AddDailyChallengeData(int year, const std::string& record);
    // Recounts the crowns of one month into the medal history (stored when it changes).
    void CalcMedal(const std::string& year, const std::string& month);
    const std::vector<std::string>& GetMedalList() const { return m_dailyChallengeMedalList; }
    // The crowns of a month in the medal history; 0 without an entry.
    int GetMedalCrowns(int year, int month) const;
    // Stores the record list, or deletes the key when no record is left.
    void StoreDailyChallengeList();

    // ---- Lives
    void SetHearts(int num, bool limit);

    // ---- More games
    bool CanShowMoreGameIcon(bool bResultList) const;
    void MoreGameCallBack(int64_t size, int64_t caches);

    // ---- Analytics account id
    std::string account_id() const;
    void account_id(const std::string& value);
    void LoadAccountId();
    // Stores the given id followed by the current Unix seconds, once: an id is never replaced.
    void SetData(const std::string& id);
    void AttributionChangedCallback(const std::string& adid);
    static bool ParseBackedupAccountID(const JsonData& json, std::string& id);
    static int ParseBackedupCanUpload(const JsonData& json);
    std::string GetMvCloudUserId() const;

    // ---- Flags
    bool showFreeCoin() const { return m_bShowFreeCoin; }
    void showFreeCoin(bool value) { m_bShowFreeCoin = value; }
    bool skipBuyCardAnimation() const { return m_bSkipBuyCardAnimation; }
    void skipBuyCardAnimation(bool value) { m_bSkipBuyCardAnimation = value; }
    bool changeLevelUpExp() const { return m_bChangeLevelUpExp; }
    void changeLevelUpExp(bool value) { m_bChangeLevelUpExp = value; }

    // ---- Cosmetic items
    using ShopItemPtr = std::shared_ptr<ShopItem>;
    using ShopItemList = std::vector<ShopItemPtr>;
    const ShopItemList& GetAllShopBackgrounds();
    const ShopItemList& GetAllShopCardBacks();
    const ShopItemList& GetAllShopWinAnimations();
    const ShopItemList& GetAllShopCardFaces();
    ShopItemPtr GetSelectedShopBackground();
    ShopItemPtr GetSelectedShopCardBack();
    ShopItemPtr GetSelectedShopCardFace();
    std::optional<ShopItemList> GetSelectedShopWinAnimations();
    bool GetShopBackgroundsHasNew();
    bool GetShopCardBacksHasNew();
    bool GetShopWinAnimationsHasNew();
    ShopItemList GetAllLockedShopBackgrounds();
    ShopItemList GetAllLockedShopCardBacks();
    bool GetBagHasNew();
    bool GetShopHasNew();
    void UnlockShopItem(const ShopItemPtr& item, bool notice, bool directlyUse);
    void UnselectAllShopItems(ShopItem::ItemType itemType);
    ShopItemPtr GeneratorNewBagItemBonus();

    // ---- Card-face grades (cards by number 1 .. 13 and suit)
    static constexpr int kCardCount = 52;
    static constexpr int kMaxCardGrade = 22;
    static const std::vector<int> GRADE2_CARD_INDEXES;
    static const std::vector<int> GRADE2_CARD_COSTS;
    static const std::vector<int> GRADE3_CARD_INDEXES;
    static const std::vector<int> GRADE3_CARD_COSTS;
    static const std::vector<int> WIN_CARD_ANIMATION_COST;
    // The card's highest owned grade, 1 .. 22; a stored value outside that range reads as 1.
    int GetCardMaxGrade(int number, ConstData::eCardSuit suit) const;
    int GetCardCurrentGrade(int number, ConstData::eCardSuit suit);
    int GetCurrentCardGroupGrade();
    int GetMaxCardGroupGrade() const;
    int GetCardsOfMaxCardGroupGrade() const;
    int GetCardsOfCardGroupGrade(int grade) const;
    int GetUnlockingCardGroupGrade() const;
    int UpgradeARandomCard();
    int GetBuyCardFrontNeedCoin() const;
    bool GetShopCardFacesHasNew() const;

    // ---- Component hooks
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // Thresholds by level (entries 0 and 1 are 0); empty when the table has no rows. A table read
    // from data always reaches the top level.
    using LevelTable = std::vector<int>;
    // The thresholds from the text of a level table, extended to the top level.
    static LevelTable ReadLevelExpJsonDataFromText(const std::optional<std::string>& text,
                                                   const std::string& name);
    static int LevelOfExp(const LevelTable& table, int exp);
    static bool HasLevel(const LevelTable& table, int level) {
        return level >= 2 && level < static_cast<int>(table.size());
    }
    static int Threshold(const LevelTable& table, int level); // 0 for level 1 and below or no entry
    // Coins and experience from the player storage when InitData has not loaded them yet.
    void EnsureLoaded();
    void ReadItemTable();
    void ReadScoreLevelTable();
    bool GetIsUpgradeFromVersion(std::string& version);
    void DoMgrUpgrade(const std::string& version);
    void CheckNewDay(bool fromTimer);

    // Card grades.
    struct GradeState {
        int maxGrade;  // M
        int atMax;     // C
        int unlocking; // T
        int done;      // n
    };
    GradeState ComputeGradeState() const;
    static int StoredCardGrade(int cardId);

    // Shop lists.
    ShopItemList& BuildCityItemList(std::shared_ptr<ShopItemList>& list, ShopItem::ItemType itemType);
    static bool ListHasNew(const ShopItemList& list);
    static ShopItemPtr FirstSelected(const ShopItemList& list);
    static void KeepFirstSelected(const ShopItemList& list);
    static ShopItemList Locked(const ShopItemList& list);

    int m_nCoins = -1;
    int m_nExp = -1;
    int m_nLevel = -1;
    bool m_bLoaded = false;
    LevelTable m_dicLevelExp;
    bool m_bLevelTableRead = false;
    std::map<int, ItemData> m_dicItemData;
    bool m_bItemTableRead = false;
    std::map<int, float> m_dicScoreLevel;
    std::vector<int> m_listScoreLevelKeys;
    bool m_bScoreTableRead = false;
    std::vector<std::string> m_listForceGuides;
    std::vector<std::string> m_dailyChallengeList;
    std::vector<std::string> m_dailyChallengeMedalList;
    std::vector<std::string> m_listDailyTask;
    std::optional<DailyTaskTable> m_dicDailyTask;
    std::optional<DailyTaskTable> m_dicTodayDailyTask;
    std::vector<int> m_listFunctionExtraGuide;
    int m_nLastChellengeYear = 0;
    float m_timer = 1;
    bool isRunning = false;
    bool m_bPlayedToday = true;
    bool m_bShowFreeCoin = false;
    bool m_bSkipBuyCardAnimation = false;
    bool m_bChangeLevelUpExp = false;
    std::string accountID = "account_id";
    int m_nChallengeID = 0;
    std::string m_strChallengeDate;
    // The last day the clock came back to after its tasks were dealt (its day check only prunes).
    std::string m_strClockBackDay;

    std::shared_ptr<ShopItemList> m_allShopBackgrounds;
    std::shared_ptr<ShopItemList> m_allShopCardBacks;
    std::shared_ptr<ShopItemList> m_allShopWinAnimations;
    std::shared_ptr<ShopItemList> m_allShopCardFaces;
};
