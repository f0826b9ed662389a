/*
 * Puts the player's options, counters, coins and dates behind typed getters and setters over one
 * key-value store. InitData copies part of the store into members, so the cached getters give only
 * built-in defaults until it has run; the other getters ask the store each time. A setter of a
 * cached value changes the member and the store together, and some also publish a common property
 * or send a bus message once the new value is in place. Stored counts pass through BoundStoredInt
 * on reading. A third group of values is never stored and starts again with the process.
 */
#include "app/PlayerStorageMgr.h"

#include "app/DataManager.h"
#include "app/PlayerConfigReader.h"
#include "app/PlayerServiceHooks.h"
#include "engine/Log.h"
#include "framework/EventSystem.h"
#include "framework/Log.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <optional>

namespace {

using Prefs = PlayerPrefsMgr;
using Msg = Kestrel::eUICommonMessage;

// These texts name the values already stored for players. Changing one, even to tidy its spelling,
// cuts the game off from the old value, and the next read gives the default instead.
constexpr const char* kFirstOpenApp = "FIRSTOPENAPP";
constexpr const char* kFirstPlayDate = "FIRSTPLAYDATE";
constexpr const char* kSoundOpen = "SOUNDOPEN";
constexpr const char* kDrawThreeCard = "DRAWTHREECARD";
constexpr const char* kUseLeftHand = "USELEFTHAND";
constexpr const char* kUseLargerTextCard = "USELARGERTEXTCARD";
constexpr const char* kAnimationSpeed = "ANIMATIONSPEED";
constexpr const char* kWatchCoinVideoTime = "WATCHCOINVIDEOTIME";
constexpr const char* kGuideStep = "GUIDESTEP";
// A prefix, completed by the item id: the stock of item 2 is under GAMEITEM_2 and its uses under
// GAMEITEMUSECOUNT_2.
constexpr const char* kGameItem = "GAMEITEM_";
constexpr const char* kGameItemUseCount = "GAMEITEMUSECOUNT_";
constexpr const char* kShowRatePanelCount = "SHOWRATEPANELCOUNT";
constexpr const char* kTotalWinCount = "TOTALWINCOUNT";
constexpr const char* kTotalPlayCount = "TOTALPLAYCOUNT";
constexpr const char* kTodayWinCount = "TODAYWINCOUNT";
constexpr const char* kTodayPlayCount = "TODAY_PLAY_COUNT";
constexpr const char* kShowMessengerSharePanelCount = "SHOWMESSENGERSHAREPANELCOUNT";
constexpr const char* kLastMessengerShareDay = "LASTMESSENGERSHAREDAY";
constexpr const char* kAverageFps = "AVERAGEFPS";
constexpr const char* kPostLowerAverageFps = "POSTLOWERAVERAGEFPS";
constexpr const char* kTodayOpenedMoreGame = "TODAYOPENEDMOREGAME";
constexpr const char* kEarnedCoin = "EARNEDCOIN";

constexpr const char* kCoin = "COIN";
constexpr const char* kExp = "EXP";
constexpr const char* kName = "NAME";
constexpr const char* kSettingFirstHint = "SETTINGFIRSTHINT";
constexpr const char* kAutoHint = "AUTO_HINT";
constexpr const char* kTotalSolitaireWinCount = "TOTALSOLITAIREWINCOUNT";
constexpr const char* kTotalSolitaireRandomWinCount = "TOTALSOLITAIREWINRANDOMCOUNT";
constexpr const char* kTotalSolitaireRandomCount = "TOTALSOLITAIRERPLAYRANDOMCOUNTT";
constexpr const char* kNewMedalCount = "NEWMEDALCOUNT";
constexpr const char* kFirstGenerateBagItem = "FIRSTGENERATEBAGITEM";
constexpr const char* kForcedWinAnimation = "FORCEDWINANIMATION";
constexpr const char* kDayWatchVideoCount = "DAYWATCHVIDEOCOUNT";
constexpr const char* kDayLuckySpinCount = "DAYLUCKYSPINCOUNT";
constexpr const char* kDayFlipCardCount = "DAY_FLIP_CARD_COUNT";
constexpr const char* kYesterdayWinCount = "YESTERDAYWINCOUNT";
constexpr const char* kDayHomepageVideoCount = "DAYHOMEPAGEVIDEOCOUNT";

constexpr const char* kAnimSelect = "keyAnimSelect_";

// Every key read as a count (ReadCounter): the restore of a snapshot bounds them alike.
bool IsCounterKey(const std::string& key) {
    // A new key read through ReadCounter must be added here too. Otherwise BoundStoredInt hands
    // its value back unchanged, and a negative or huge stored count reaches the callers.
    static const char* const kCounters[] = {kShowRatePanelCount,
                                            kTotalWinCount,
                                            kTotalPlayCount,
                                            kTodayWinCount,
                                            kTodayPlayCount,
                                            kShowMessengerSharePanelCount,
                                            kTotalSolitaireWinCount,
                                            kTotalSolitaireRandomWinCount,
                                            kTotalSolitaireRandomCount,
                                            kNewMedalCount,
                                            kDayWatchVideoCount,
                                            kDayLuckySpinCount,
                                            kDayFlipCardCount,
                                            kYesterdayWinCount,
                                            kDayHomepageVideoCount};
    for (const char* k : kCounters)
        if (key == k) return true;
    // The key must be the prefix plus exactly one character from 1 to 3. GAMEITEM_2 matches;
    // GAMEITEM_12 is one character too long and GAMEITEM_4 is outside the range, so neither is
    // treated as a count.
    for (const char* prefix : {kGameItem, kGameItemUseCount}) {
        const std::string p = prefix;
        if (key.size() == p.size() + 1 && key.compare(0, p.size(), p) == 0 && key.back() >= '1' &&
            key.back() <= '3')
            return true;
    }
    return false;
}

constexpr const char* kCardGrade = "keyCardGrade_";

PlayerServiceHooks& Hooks() {
    return PlayerServiceHooks::Get();
}

// Stores an int with backup and asks for a deferred save.
void StoreInt(const char* key, int value) {
    Prefs::SetInt(key, value, true);
    Prefs::Save();
}

// A counter as kept: a stored count is never below 0 nor above the ceiling, so every "+ 1" on it
// stays defined and a count at the ceiling stays there.
int Counter(long long value) {
    // For example, -5 becomes 0 and 1,500,000,000 becomes 1,000,000,000. After the clamp the
    // result fits an int, so the cast loses nothing.
    return static_cast<int>(std::clamp<long long>(value, 0, PlayerStorageMgr::kCounterCeiling));
}

// Bounds only the value it returns and leaves the store as it was. An out-of-range count is
// therefore warned about at each read until a setter writes a new one.
int ReadCounter(const std::string& key) {
    const int stored = Prefs::GetInt(key, 0);
    const int value = PlayerStorageMgr::BoundStoredInt(key, stored);
    if (value != stored)
        engine::Log::Warning("storage", "stored count " + key + " = " + std::to_string(stored) +
                                            " is out of range; " + std::to_string(value) + " is used");
    return value;
}

// InitData stores this text as the first-play date and daysAfterFirstPlayDate parses it back, so
// its form has to stay the one ParseDate accepts.
std::string Today() {
    return Utils::Now().DateString();
}

// "yyyy-MM-dd" exactly, as a local date at midnight.
std::optional<Utils::DateTime> ParseDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Reads one fixed-width number. The digit check comes first because from_chars would take a
    // leading minus sign, so a month written "-1" would otherwise get as far as the range test.
    auto field = [&](size_t at, size_t len, int& out) {
        for (size_t i = at; i < at + len; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + len, out);
        return ec == std::errc() && end == text.data() + at + len;
    };
    Utils::DateTime d;
    d.kind = Utils::DateKind::Local;
    if (!field(0, 4, d.year) || !field(5, 2, d.month) || !field(8, 2, d.day)) return std::nullopt;
    // February is given 29 days here; the leap-year test below then turns away the 29th in
    // ordinary years.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it serves as an index: the conditions run left to right, so month
    // 0 or 13 returns before kDays is read.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > kDays[d.month - 1])
        return std::nullopt;
    // The Gregorian rule: 2000 is a leap year because 400 divides it, 1900 is not, and 2024 is.
    bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    if (d.month == 2 && d.day == 29 && !leap) return std::nullopt;
    return d;
}

// to_chars writes the shortest text that reads back as the same float, with a point as decimal
// sign in every locale. The result can therefore go straight into the JSON text that averageFps
// builds: 23.5f gives 23.5.
std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

} // namespace

// Picks a rule by key and returns the nearest usable value without touching the store. It is
// static and needs no loaded data, so it can check a value before that value is stored.
int PlayerStorageMgr::BoundStoredInt(const std::string& key, int value) {
    // Coins and experience share the bound of the counts here, but coin() and exp() read the store
    // directly and do not pass through this function.
    if (IsCounterKey(key) || key == kCoin || key == kExp) return Counter(value);
    // With 31 animations, 30 is kept, while 31 and -2 both become -1.
    if (key == kForcedWinAnimation) return value < -1 || value >= kWinAnimationCount ? -1 : value;
    if (key.rfind(kCardGrade, 0) == 0) {
        // The grade rule holds only when the rest of the key is a whole number from 1 to 52. For
        // keyCardGrade_52 a stored 0 becomes 1; keyCardGrade_53 and keyCardGrade_5x fall through
        // and keep their value.
        int id = 0;
        const char* digits = key.c_str() + std::strlen(kCardGrade);
        auto [end, ec] = std::from_chars(digits, key.c_str() + key.size(), id);
        // from_chars stops at the end of the key at the latest, where c_str() guarantees a
        // terminating zero, so reading *end is defined. A zero there means no characters follow
        // the number.
        if (ec == std::errc() && *end == 0 && id >= 1 && id <= 52)
            return value < 1 || value > DataManager::kMaxCardGrade ? 1 : value;
    }
    return value;
}

// The order matters: the date is settled first, then all members are loaded, and the first-run
// writes come last because they depend on the loaded first-open flag.
void PlayerStorageMgr::InitData() {
    // 1-2: the first-play date, set once.
    m_strFirstPlayDate = Prefs::GetString(kFirstPlayDate, "");
    const std::string today = Today();
    if (m_strFirstPlayDate.empty()) {
        m_strFirstPlayDate = today;
        Prefs::SetString(kFirstPlayDate, m_strFirstPlayDate, true);
        Prefs::Save();
    }
    // On a first run the date was set to today just above, so the comparison also holds then.
    if (m_strFirstPlayDate == today) m_bIsFirstPlayDay = true;

    // 3: the cached keys.
    m_bIsFirstOpenApplication = Prefs::GetInt(kFirstOpenApp, 1) == 1;
    // Sound is on unless stored otherwise; the three options after it are off by default. They
    // also treat any value but 0 as on, while sound needs exactly 1.
    m_bIsOpenSound = Prefs::GetInt(kSoundOpen, 1) == 1;
    m_bIsDrawThreeCard = Prefs::GetInt(kDrawThreeCard, 0) != 0;
    m_bIsUseLeftHand = Prefs::GetInt(kUseLeftHand, 0) != 0;
    m_bIsLargerTextCard = Prefs::GetInt(kUseLargerTextCard, 0) != 0;
    m_fAnimationSpeed = Prefs::GetFloat(kAnimationSpeed, 1.0f);
    m_nGuideStep = Prefs::GetInt(kGuideStep, 1);
    for (int id = 1; id <= 3; ++id) {
        // Ids 1 to 3 fill slots 0 to 2, the same mapping as ItemIndex. The two have to change
        // together, or the getters would read another item's count.
        m_itemCounts[static_cast<size_t>(id - 1)] = ReadCounter(kGameItem + std::to_string(id));
        m_itemUsedCounts[static_cast<size_t>(id - 1)] = ReadCounter(kGameItemUseCount + std::to_string(id));
    }
    m_nShowRateCount = ReadCounter(kShowRatePanelCount);
    m_nTotalWinCount = ReadCounter(kTotalWinCount);
    m_nTotalPlayCount = ReadCounter(kTotalPlayCount);
    m_nTodayWinCount = ReadCounter(kTodayWinCount);
    m_nTodayPlayCount = ReadCounter(kTodayPlayCount);
    m_nShowMessengerSharePanelCount = ReadCounter(kShowMessengerSharePanelCount);
    m_strLastMessengerShareDay = Prefs::GetString(kLastMessengerShareDay, "");
    // The defaults set the starting marks for averageFps: an average under 100 counts as a new
    // low, and one under 40 is also reported.
    m_fAverageFps = Prefs::GetFloat(kAverageFps, 100);
    m_fPostLowerAverageFps = Prefs::GetFloat(kPostLowerAverageFps, 40);
    m_bTodayOpenedMoreGame = Prefs::GetInt(kTodayOpenedMoreGame, 0) == 1;
    m_nEarnedCoin = Prefs::GetInt(kEarnedCoin, 0);

    // 4: the first run selects the first win animation.
    if (m_bIsFirstOpenApplication) {
        // Clears the flag in memory and in the store, so a later InitData skips this block and
        // does not select the first animation over the player's own choice. After InitData
        // returns, isFirstOpenApplication() reads false even in the very first run.
        isFirstOpenApplication(false);
        Prefs::SetInt(std::string(kAnimSelect) + "0", 1, true);
        Prefs::Save();
    }
}

// Setting the three countdowns to -1 makes their getters fetch the interval from the configuration
// again. Nothing in the store changes, and the members loaded from it stay as they are except the
// first-play-day flag, which InitData works out again.
void PlayerStorageMgr::ResetSessionValues() {
    m_nCountTimesOfResultBox = -1;
    m_nCountTimesOfHomeSpinButton = -1;
    m_nCountTimesOfGameSpinButton = -1;
    m_dLastShowPauseFullSecs = 0;
    m_bShowWakeupFull = true;
    m_nMaxPostFPSTime = kMaxPostFpsTimes;
    m_bIsFirstPlayDay = false;
}

// ---- Cached keys

void PlayerStorageMgr::isFirstOpenApplication(bool value) {
    // A true is ignored, so no caller can turn the first run back on.
    if (value) return;
    m_bIsFirstOpenApplication = false;
    StoreInt(kFirstOpenApp, 0);
}

// Compares two local midnights. Only year, month and day are copied from the current time, so the
// hour plays no part: first played on the 1st and asked late in the evening of the 4th, the answer
// is 3.
int PlayerStorageMgr::daysAfterFirstPlayDate() const {
    auto first = ParseDate(m_strFirstPlayDate);
    if (!first) {
        Kestrel::Log::e("PlayerStorageMgr: unreadable first-play date \"{0}\"", m_strFirstPlayDate);
        return 0;
    }
    Utils::DateTime now = Utils::Now();
    Utils::DateTime today;
    today.kind = Utils::DateKind::Local;
    today.year = now.year;
    today.month = now.month;
    today.day = now.day;
    return Utils::DayDiff(*first, today);
}

void PlayerStorageMgr::isOpenSound(bool value) {
    m_bIsOpenSound = value;
    StoreInt(kSoundOpen, value ? 1 : 0);
}

void PlayerStorageMgr::isDrawThreeCard(bool value) {
    m_bIsDrawThreeCard = value;
    StoreInt(kDrawThreeCard, value ? 1 : 0);
}

void PlayerStorageMgr::isUseLeftHand(bool value) {
    m_bIsUseLeftHand = value;
    StoreInt(kUseLeftHand, value ? 1 : 0);
    // The published property has the opposite sense of the option: left hand on is sent as
    // right_hand_mode false.
    Hooks().SetCommonProperty("right_hand_mode", !value);
}

void PlayerStorageMgr::isLargerTextCard(bool value) {
    m_bIsLargerTextCard = value;
    StoreInt(kUseLargerTextCard, value ? 1 : 0);
    Hooks().SetCommonProperty("font_size", value ? 1 : 0);
}

void PlayerStorageMgr::animationSpeed(float value) {
    m_fAnimationSpeed = value;
    Prefs::SetFloat(kAnimationSpeed, value, true);
    Prefs::Save();
    Hooks().SetCommonProperty("anime_speed", value);
}

void PlayerStorageMgr::watchCoinVideoTime(const std::string& value) {
    Prefs::SetString(kWatchCoinVideoTime, value, true);
    Prefs::Save();
    Kestrel::EventSystem::S()->Send(Msg::RefreshWatchVideoCD);
}

// A step that is not a key step lives in memory only, and the next InitData goes back to the last
// stored one. If key step 4 is saved and then plain step 5, guideStep() gives 5 until InitData
// makes it 4 again.
void PlayerStorageMgr::SaveGuideStep(int stepID, bool bKeyStep, bool bNotificationOver) {
    m_nGuideStep = stepID;
    if (!bKeyStep) return;
    StoreInt(kGuideStep, stepID);
    // Reached for key steps only, so ending the guide with bKeyStep false sends no message
    // whatever bNotificationOver says.
    if (stepID == -1 && bNotificationOver) Kestrel::EventSystem::S()->Send(Msg::GuideStepOver);
}

// Gives the slot of an item in both count arrays, or -1 for an id without one. Callers test for a
// negative result before indexing.
int PlayerStorageMgr::ItemIndex(ConstData::eItemID id) {
    int n = static_cast<int>(id);
    return n >= 1 && n <= 3 ? n - 1 : -1;
}

int PlayerStorageMgr::GetItemCount(ConstData::eItemID id) const {
    int i = ItemIndex(id);
    return i < 0 ? 0 : m_itemCounts[static_cast<size_t>(i)];
}

int PlayerStorageMgr::GetItemUsedCount(ConstData::eItemID id) const {
    int i = ItemIndex(id);
    return i < 0 ? 0 : m_itemUsedCounts[static_cast<size_t>(i)];
}

// A negative count is a spend, anything else a grant. A count of 0 changes no number but still
// writes the stock and sends the message.
void PlayerStorageMgr::AddItemCount(ConstData::eItemID id, int count) {
    int i = ItemIndex(id);
    if (i < 0) return;
    const std::string suffix = std::to_string(static_cast<int>(id));
    // References into the member arrays: changing them changes what GetItemCount and
    // GetItemUsedCount return, before anything is written or announced.
    int& stock = m_itemCounts[static_cast<size_t>(i)];
    int& used = m_itemUsedCounts[static_cast<size_t>(i)];
    if (count < 0) {
        // Widened before the sign is changed, because the negative of the smallest int does not
        // fit an int.
        const long long spend = -static_cast<long long>(count);
        // With a stock of 2 and a count of -3 the stock stays at 2, yet the used count below still
        // rises by 3. Callers must check the stock themselves if a spend has to be covered.
        if (stock >= spend) stock -= static_cast<int>(spend);
        used = static_cast<int>(std::min<long long>(INT_MAX, used + spend));
        Prefs::SetInt(kGameItemUseCount + suffix, used, true);
    } else {
        stock = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(stock) + count));
    }
    Prefs::SetInt(kGameItem + suffix, stock, true);
    // A granted or spent tool reaches the disk within a second, so a kill right after it loses nothing.
    Prefs::Save();
    // Sent last, so a listener that asks for the count during the message gets the new one.
    Kestrel::EventSystem::S()->Send(Msg::RefreshItemCount, {id});
}

void PlayerStorageMgr::AddItemUsedCount(ConstData::eItemID id, int uses) {
    int i = ItemIndex(id);
    // The test on uses also keeps the used count from ever going down through this method.
    if (i < 0 || uses < 1) return;
    int& used = m_itemUsedCounts[static_cast<size_t>(i)];
    used = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(used) + uses));
    Prefs::SetInt(kGameItemUseCount + std::to_string(static_cast<int>(id)), used, true);
    Prefs::Save();
    Kestrel::EventSystem::S()->Send(Msg::RefreshItemCount, {id});
}

// This and the cached count setters below give the same bounded number to the member and the
// store, so a later InitData loads what the getter already returned.
void PlayerStorageMgr::showRatePanelCount(int value) {
    m_nShowRateCount = Counter(value);
    StoreInt(kShowRatePanelCount, Counter(value));
}

void PlayerStorageMgr::totalWinCount(int value) {
    m_nTotalWinCount = Counter(value);
    StoreInt(kTotalWinCount, Counter(value));
    Hooks().SetCommonProperty("stage", value);
}

void PlayerStorageMgr::totalPlayCount(int value) {
    m_nTotalPlayCount = Counter(value);
    StoreInt(kTotalPlayCount, Counter(value));
}

void PlayerStorageMgr::todayWinCount(int value) {
    m_nTodayWinCount = Counter(value);
    StoreInt(kTodayWinCount, Counter(value));
}

void PlayerStorageMgr::todayPlayCount(int value) {
    m_nTodayPlayCount = Counter(value);
    StoreInt(kTodayPlayCount, Counter(value));
}

// No save is requested here or in lastMessengerShareDay; the new value is only handed to the
// store.
void PlayerStorageMgr::showMessengerSharePanelCount(int value) {
    m_nShowMessengerSharePanelCount = Counter(value);
    Prefs::SetInt(kShowMessengerSharePanelCount, Counter(value), true);
}

void PlayerStorageMgr::lastMessengerShareDay(const std::string& value) {
    m_strLastMessengerShareDay = value;
    Prefs::SetString(kLastMessengerShareDay, value, true);
}

// With the default marks, 50 only lowers the minimum, 38 is also reported, 39 is ignored, and 35
// and 30 use up the remaining two reports. A later 25 is still kept as the lowest but no longer
// reported, and the report mark stays at 30.
void PlayerStorageMgr::averageFps(float value) {
    // Written as a negated comparison so that a NaN, which is less than nothing, returns here as
    // well and never becomes the minimum.
    if (!(value < m_fAverageFps)) return;
    m_fAverageFps = value;
    Prefs::SetFloat(kAverageFps, value, false);
    if (value < m_fPostLowerAverageFps && m_nMaxPostFPSTime > 0) {
        --m_nMaxPostFPSTime;
        m_fPostLowerAverageFps = value;
        Prefs::SetFloat(kPostLowerAverageFps, value, false);
        PlayerServiceHooks::Call(Hooks().onUserData, "{\"fps\":" + FloatText(value) + "}");
    }
    Prefs::Save();
}

void PlayerStorageMgr::todayOpenedMoreGame(bool value) {
    // Stops repeated calls with the same value from writing again and sending the hint message
    // again.
    if (value == m_bTodayOpenedMoreGame) return;
    m_bTodayOpenedMoreGame = value;
    StoreInt(kTodayOpenedMoreGame, value ? 1 : 0);
    Kestrel::EventSystem::S()->Send(Msg::RefreshMoreGameAddCoinHint);
}

void PlayerStorageMgr::earnedCoin(int value) {
    m_nEarnedCoin = value;
    StoreInt(kEarnedCoin, value);
    Hooks().SetCommonProperty("earned_coins", value);
}

// ---- Keys read through

int PlayerStorageMgr::coin() const {
    return Prefs::GetInt(kCoin, 0);
}

void PlayerStorageMgr::coin(int value) {
    Hooks().SetCommonProperty("coin", value);
    // The old balance has to be read before StoreInt replaces it, or no rise would be seen. With
    // 100 coins and 500 earned, setting 150 makes earned 550; setting 80 afterwards lowers the
    // balance and leaves earned at 550.
    const int before = coin();
    if (before < value) {
        // Both the difference and the sum are formed in long long, since either can exceed an int;
        // the result is then capped at INT_MAX.
        const long long earned =
            static_cast<long long>(m_nEarnedCoin) + (static_cast<long long>(value) - before);
        earnedCoin(static_cast<int>(std::min<long long>(INT_MAX, earned)));
    }
    StoreInt(kCoin, value);
}

int PlayerStorageMgr::exp() const {
    return Prefs::GetInt(kExp, 0);
}
void PlayerStorageMgr::exp(int value) {
    StoreInt(kExp, value);
}

std::string PlayerStorageMgr::name() const {
    // The default is only returned, not stored, so a player who never chose a name has no entry.
    return Prefs::GetString(kName, "player");
}

void PlayerStorageMgr::name(const std::string& value) {
    Prefs::SetString(kName, value, true);
    Prefs::Save();
    Kestrel::EventSystem::S()->Send(Msg::RefreshName);
}

bool PlayerStorageMgr::isFirstSettingInGame() const {
    return Prefs::GetInt(kSettingFirstHint, 1) == 1;
}

void PlayerStorageMgr::isFirstSettingInGame(bool value) {
    if (!value) StoreInt(kSettingFirstHint, 0);
}

bool PlayerStorageMgr::isAutoHint() const {
    return Prefs::GetInt(kAutoHint, 1) == 1;
}

void PlayerStorageMgr::isAutoHint(bool value) {
    StoreInt(kAutoHint, value ? 1 : 0);
    Hooks().SetCommonProperty("auto_hint", value);
}

int PlayerStorageMgr::totalSolitaireWinCount() const {
    return ReadCounter(kTotalSolitaireWinCount);
}
void PlayerStorageMgr::totalSolitaireWinCount(int value) {
    StoreInt(kTotalSolitaireWinCount, Counter(value));
}

int PlayerStorageMgr::totalSolitaireRandomWinCount() const {
    return ReadCounter(kTotalSolitaireRandomWinCount);
}
void PlayerStorageMgr::totalSolitaireRandomWinCount(int value) {
    StoreInt(kTotalSolitaireRandomWinCount, Counter(value));
}

int PlayerStorageMgr::totalSolitaireRandomCount() const {
    return ReadCounter(kTotalSolitaireRandomCount);
}

void PlayerStorageMgr::totalSolitaireRandomCount(int value) {
    // The same intervals as the deal choice reads: the win rate is measured afresh from each bound.
    const auto intervals = PlayerConfigReader::GetWinDealIntervals();
    // Suppose the intervals are 10 and 30: setting the count to 10 clears the random wins, setting
    // 11 leaves them. A random win recorded before this call is cleared too when the count lands
    // on a bound. Without intervals nothing is reset.
    if (intervals && std::find(intervals->begin(), intervals->end(), value) != intervals->end())
        totalSolitaireRandomWinCount(0);
    StoreInt(kTotalSolitaireRandomCount, Counter(value));
}

int PlayerStorageMgr::newMedalCount() const {
    return ReadCounter(kNewMedalCount);
}
void PlayerStorageMgr::newMedalCount(int value) {
    StoreInt(kNewMedalCount, Counter(value));
}

bool PlayerStorageMgr::firstGeneratorBagItem() const {
    return Prefs::GetInt(kFirstGenerateBagItem, 1) == 1;
}
void PlayerStorageMgr::firstGeneratorBagItem(bool value) {
    // Unlike isFirstOpenApplication and isFirstSettingInGame, this flag can be set back to true.
    StoreInt(kFirstGenerateBagItem, value ? 1 : 0);
}

int PlayerStorageMgr::forcedWinAnimation() const {
    const int value = Prefs::GetInt(kForcedWinAnimation, -1);
    // The value is valid if bounding leaves it unchanged, which includes -1. A stored 31 is logged
    // and read as -1, but stays in the store, so each read logs it until the setter replaces it.
    if (BoundStoredInt(kForcedWinAnimation, value) != value) {
        Kestrel::Log::e("PlayerStorageMgr: stored forced win animation {0} names none; using none", value);
        return -1;
    }
    return value;
}

void PlayerStorageMgr::forcedWinAnimation(int value) {
    // Stored as given, without a range check; the getter is where an unknown number becomes -1.
    StoreInt(kForcedWinAnimation, value);
}

int PlayerStorageMgr::todayWatchVideoCount() const {
    return ReadCounter(kDayWatchVideoCount);
}
void PlayerStorageMgr::todayWatchVideoCount(int value) {
    StoreInt(kDayWatchVideoCount, Counter(value));
}

int PlayerStorageMgr::todayLuckySpinCount() const {
    return ReadCounter(kDayLuckySpinCount);
}
void PlayerStorageMgr::todayLuckySpinCount(int value) {
    StoreInt(kDayLuckySpinCount, Counter(value));
}

int PlayerStorageMgr::todayFlipCardCount() const {
    return ReadCounter(kDayFlipCardCount);
}

void PlayerStorageMgr::todayFlipCardCount(int value) {
    Prefs::SetInt(kDayFlipCardCount, Counter(value), false);
    Prefs::Save();
}

int PlayerStorageMgr::yesterdayWinCount() const {
    return ReadCounter(kYesterdayWinCount);
}
void PlayerStorageMgr::yesterdayWinCount(int value) {
    StoreInt(kYesterdayWinCount, Counter(value));
}

int PlayerStorageMgr::todayHomepageVideoCount() const {
    return ReadCounter(kDayHomepageVideoCount);
}
void PlayerStorageMgr::todayHomepageVideoCount(int value) {
    StoreInt(kDayHomepageVideoCount, Counter(value));
}

// ---- In memory

int PlayerStorageMgr::countTimesOfResultBox() {
    // Here -1 means not loaded yet, so the configuration is asked on first use and the answer is
    // kept. A countdown that has reached 0 stays 0 until a caller sets it, and setting -1 asks for
    // a fresh interval.
    if (m_nCountTimesOfResultBox == -1)
        m_nCountTimesOfResultBox = PlayerConfigReader::GetResultBoxAppearInterval();
    return m_nCountTimesOfResultBox;
}

int PlayerStorageMgr::countTimesOfHomeSpinButton() {
    if (m_nCountTimesOfHomeSpinButton == -1)
        m_nCountTimesOfHomeSpinButton = PlayerConfigReader::GetHomeSpinButtonAppearInterval();
    return m_nCountTimesOfHomeSpinButton;
}

int PlayerStorageMgr::countTimesOfGameSpinButton() {
    // Each of the three countdowns has its own member and its own configured interval, so using up
    // one leaves the others alone.
    if (m_nCountTimesOfGameSpinButton == -1)
        m_nCountTimesOfGameSpinButton = PlayerConfigReader::GetGameSpinButtonAppearInterval();
    return m_nCountTimesOfGameSpinButton;
}
