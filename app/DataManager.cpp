/*
 * Loads the JSON tables, keeps coins, experience and level in memory with each change written
 * through to PlayerStorageMgr, and rolls the daily state over when the date changes. InitData
 * fills the object in an order that matters: tables, coins and experience, daily lists, day
 * rollover, conversion of old data, level, then the win reward still owed. After that OnUpdate,
 * OnApplicationPause and OnUpdateTime lead to CheckNewDay, which hands a changed date to
 * DeleteUselessDailyRecord. Outside services are reached through the hooks of PlayerServiceHooks,
 * and screens hear of changes through EventSystem messages.
 */
#include "app/DataManager.h"
#include "app/DataManagerKeys.h"

#include "app/QoConst.h"
#include "app/QoResourcesLoader.h"

#include "app/PlayerConfigReader.h"
#include "app/PlayerServiceHooks.h"
#include "app/PlayerStorageMgr.h"
#include "engine/Files.h"
#include "engine/Time.h"
#include "framework/EventSystem.h"
#include "framework/JsonHelper.h"
#include "framework/Log.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
using namespace DataManagerKeys;

using Prefs = PlayerPrefsMgr;
using Msg = Kestrel::eUICommonMessage;

constexpr const char* kTableItem = "Item";
// Experience of data version 1.0.3 and later is measured with this table, that of earlier versions
// with the one below.
constexpr const char* kTableLevelExp = "LevelExp_1_0_3";
constexpr const char* kTableLevelExpOld = "LevelExp_1_0_0";
constexpr const char* kTableScoreLevel = "ScoreLevelInfo";

std::string s_tableFolder; // empty: the tables come from the "pz_datas" bundle
// While set, it answers every table request, ahead of the folder and the bundle.
DataManager::TableTextSource s_tableSource;

PlayerServiceHooks& Hooks() {
    return PlayerServiceHooks::Get();
}
PlayerStorageMgr& Storage() {
    return *PlayerStorageMgr::S();
}

// Adds in 64 bits and clamps, so a total beyond the int range stops at its edge instead of
// wrapping: 2147483600 + 100 gives 2147483647.
int SaturatedAdd(int a, long long b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

// The dealt-day helpers sort and compare these strings as text, so a later day has to compare
// greater as text.
std::string Today() {
    return Utils::Now().DateString();
}

// How many dealt days are remembered: a clock set back further than that many dealt days is
// refused all the same (an earlier day than every one kept counts as dealt).
constexpr size_t kDealtDaysKept = 62;

// The result is sorted and free of duplicates; WasDealt needs that for its binary search and for
// taking the front as the oldest day.
std::vector<std::string> DealtDays() {
    std::vector<std::string> days;
    for (std::string& day : Utils::Split(Prefs::GetString(DataManagerKeys::kDailyTaskDays, ""), ','))
        if (!day.empty()) days.push_back(std::move(day));
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

// The second test applies once the list is full. With 62 days kept, an older day may have been
// dropped from the list, so it counts as dealt; with fewer, a missing day is really new.
bool WasDealt(const std::vector<std::string>& days, const std::string& day) {
    if (std::binary_search(days.begin(), days.end(), day)) return true;
    return days.size() >= kDealtDaysKept && day < days.front();
}

// Drops the oldest days from the front: 62 kept days plus a new one make 63, so one goes. The
// caller does the Prefs::Save.
void RememberDealt(std::vector<std::string> days, const std::string& day) {
    days.push_back(day);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    if (days.size() > kDealtDaysKept)
        days.erase(days.begin(), days.begin() + static_cast<std::ptrdiff_t>(days.size() - kDealtDaysKept));
    std::string text;
    for (const std::string& d : days)
        text += (text.empty() ? "" : ",") + d;
    Prefs::SetString(DataManagerKeys::kDailyTaskDays, text, true);
}

// The rows of a table text, or none (with a log line) when the text is missing, empty or no array.
std::optional<JsonData> TableRows(const std::optional<std::string>& text, const std::string& name) {
    if (!text || text->empty()) {
        Kestrel::Log::e("DataManager: table {0} is missing or empty", name);
        return std::nullopt;
    }
    auto doc = JsonHelper::ToObject(*text);
    if (!doc || !doc->is_array()) {
        Kestrel::Log::e("DataManager: table {0} is not a JSON array", name);
        return std::nullopt;
    }
    return doc;
}

// Two digits at least, as "{0:D2}" writes them ("-05" for -5).
std::string D2(long long value) {
    // The sign is set aside so the padding counts digits alone. The callers' values fit an int, so
    // negating them as long long cannot overflow.
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

} // namespace

// ---- Data tables

std::optional<std::string> DataManager::LoadTableText(const std::string& name) {
    // The answer of a set source is final: if it has no text, neither the folder nor the bundle is
    // tried.
    if (s_tableSource) return s_tableSource(name);
    // A folder of loose tables (tests and tools); the game reads the bundle.
    if (!s_tableFolder.empty())
        return engine::Files::ReadFile(engine::Files::Join(s_tableFolder, name + ".json"));
    return QoResourcesLoader::S()->LoadText(QoConst::kABDatas, name);
}

void DataManager::SetTableFolder(const std::string& folder) {
    s_tableFolder = folder;
}
const std::string& DataManager::TableFolder() {
    return s_tableFolder;
}
void DataManager::SetTableTextSource(TableTextSource source) {
    s_tableSource = std::move(source);
}

// The index in the result is the level, and a row gives the experience that ends its LevelID.
// LevelID 1 with Exp 100 becomes table[2] = 100: level 2 starts at 100. Entries 0 and 1 are
// fillers of 0.
DataManager::LevelTable DataManager::ReadLevelExpJsonDataFromText(const std::optional<std::string>& text,
                                                                  const std::string& name) {
    LevelTable table;
    auto rows = TableRows(text, name);
    if (!rows) return table;
    table.assign(2, 0);
    for (const auto& row : *rows) {
        const int levelId = JsonHelper::GetInt(row, "LevelID", 0);
        // The default of -1 is below any threshold already in the table, so a row without Exp ends
        // the read like a falling one.
        const int exp = JsonHelper::GetInt(row, "Exp", -1);
        const int level = levelId + 1;
        // The rows must be LevelID 1, 2, ... with thresholds that never fall; the table stops at
        // the first row that breaks that, so every level keeps a sound threshold.
        if (level != static_cast<int>(table.size()) || level > kMaxLevel || exp < table.back()) {
            Kestrel::Log::e("DataManager: table {0} stops at row LevelID {1} (out of order or falling)", name,
                            levelId);
            break;
        }
        table.push_back(exp);
    }
    // No row was accepted. An empty table tells HasLevel, LevelOfExp and DoMgrUpgrade that there
    // are no thresholds; extending the two fillers would invent them.
    if (table.size() == 2) return {};
    table.reserve(kMaxLevel + 1);
    // Fills up to index 9999. A last threshold of 5000 is followed by 5800, 6600 and so on, so
    // code that has a non-empty table may index it up to kMaxLevel.
    while (static_cast<int>(table.size()) <= kMaxLevel)
        table.push_back(SaturatedAdd(table.back(), kLevelExpStep));
    return table;
}

int DataManager::Threshold(const LevelTable& table, int level) {
    return HasLevel(table, level) ? table[level] : 0;
}

// A threshold counts as reached when the experience equals it. With thresholds 100 for level 2 and
// 250 for level 3, 100 finds 250 at index 3 and gives level 2, while 99 finds index 2 and gives
// level 1.
int DataManager::LevelOfExp(const LevelTable& table, int exp) {
    if (exp <= 0 || table.size() <= 2) return 1;
    // The last level whose threshold the experience reaches; below level 2 that is level 1.
    auto it = std::upper_bound(table.begin() + 2, table.end(), exp);
    const int level = static_cast<int>(it - table.begin()) - 1;
    return std::clamp(level, 1, kMaxLevel);
}

void DataManager::ReadItemTable() {
    // Set before the load, so InitData does not try a missing table again at its next run.
    m_bItemTableRead = true;
    auto rows = TableRows(LoadTableText(kTableItem), kTableItem);
    if (!rows) return;
    for (const auto& row : *rows) {
        ItemData item;
        item.ReadRowData(row);
        const int id = static_cast<int>(item.itemID());
        if (!m_dicItemData.emplace(id, item).second)
            Kestrel::Log::e("DataManager: table Item has two rows of ID {0}; the first is kept", id);
    }
}

void DataManager::ReadScoreLevelTable() {
    m_bScoreTableRead = true;
    auto rows = TableRows(LoadTableText(kTableScoreLevel), kTableScoreLevel);
    if (!rows) return;
    for (const auto& row : *rows) {
        const int score = JsonHelper::GetInt(row, "MaxScore", 0);
        const float level = JsonHelper::GetFloat(row, "MaxLevel", 0);
        // Keys must rise strictly because GetScorePercent searches them by halves and divides by
        // the distance between neighbours; two equal keys would make that distance 0.
        if (!m_listScoreLevelKeys.empty() && score <= m_listScoreLevelKeys.back()) {
            Kestrel::Log::e("DataManager: table ScoreLevelInfo row {0} is not above the row before; skipped",
                            score);
            continue;
        }
        m_listScoreLevelKeys.push_back(score);
        m_dicScoreLevel[score] = level;
    }
}

// ---- Life cycle

void DataManager::EnsureLoaded() {
    // The fields start at -1. Without this load, an AddCoin made before InitData would add to -1
    // and store the result over the player's coins.
    if (m_bLoaded) return;
    m_bLoaded = true;
    m_nCoins = Storage().coin();
    m_nExp = Storage().exp();
    // A level already worked out is kept. If the level table is not read yet this gives 1, and
    // InitData computes the level again.
    if (m_nLevel < 0) m_nLevel = LevelOfExp(m_dicLevelExp, m_nExp);
}

void DataManager::InitData() {
    // 1. Tables, once per process.
    if (!m_bItemTableRead) ReadItemTable();
    if (!m_bLevelTableRead) {
        m_bLevelTableRead = true;
        m_dicLevelExp = ReadLevelExpJsonDataFromText(LoadTableText(kTableLevelExp), kTableLevelExp);
    }
    ReadDailyTaskJsonData();
    if (!m_bScoreTableRead) ReadScoreLevelTable();

    // 2. Coins and experience.
    m_bLoaded = true;
    // Read again on every run, even after EnsureLoaded, so values replaced in the storage between
    // two runs are picked up.
    m_nCoins = Storage().coin();
    m_nExp = Storage().exp();

    // 3. The day of the last rollover.
    m_listFunctionExtraGuide.clear();
    // Any other stored date than today's is a new day (the day check decides what it deals).
    m_bPlayedToday = Prefs::GetString(kDailyTaskDate, "") == Today();

    // 4. The daily lists; the shop lists are built again on demand.
    m_listForceGuides = GetStringArray(kAdGuideList, ",").value_or(std::vector<std::string>{});
    // Without a stored year the current one is taken.
    m_nLastChellengeYear = Prefs::GetInt(kLastChallengeYear, Utils::Now().year);
    m_dailyChallengeList = GetStringArray(kDailyChallengeList, ",").value_or(std::vector<std::string>{});
    m_dailyChallengeMedalList = GetStringArray(kMedalList, ",").value_or(std::vector<std::string>{});
    m_listDailyTask = GetStringArray(kDailyTaskList, ",").value_or(std::vector<std::string>{});
    m_allShopBackgrounds.reset();
    m_allShopCardBacks.reset();
    m_allShopWinAnimations.reset();
    m_allShopCardFaces.reset();

    // 5. Statistics records and the daily-record update (the rollover of a new day).
    PlayerServiceHooks::Call(Hooks().initGameStatisticsDatas);
    // Has to follow the reads above: it acts on m_bPlayedToday and, on a new day, empties the task
    // list just loaded.
    DeleteUselessDailyRecord();

    // 6. Data of an older layout.
    std::string version;
    // Comes before the level is computed, because the conversion can change m_nExp and the level
    // must be taken from the new number.
    if (GetIsUpgradeFromVersion(version)) DoMgrUpgrade(version);

    // 7. Level.
    m_nLevel = LevelOfExp(m_dicLevelExp, m_nExp);

    // A win whose end-of-game chain did not finish is paid now.
    PayPendingWinReward();

    // 8-9.
    Hooks().eventReadyMore.Set(this,
                               [this](int64_t size, int64_t caches) { MoreGameCallBack(size, caches); });
    // From here on OnUpdate checks the date; StopRunning ends that until the next InitData.
    isRunning = true;
}

// Hands the stored version back through the parameter and returns true when it is older than
// kDataVersion. It relies on m_nExp being loaded, and it may write the version key.
bool DataManager::GetIsUpgradeFromVersion(std::string& version) {
    version = Prefs::GetString(kDataVersionKey, "");
    if (version.empty()) {
        // Without a stored version, experience tells old data from a new player: with none the
        // data counts as current, with some it is treated as 1.0.0 and goes through the
        // conversion.
        version = m_nExp <= 0 ? kDataVersion : "1.0.0";
        Prefs::SetString(kDataVersionKey, version, true);
        Prefs::Save();
    }
    const int number = Utils::ConvertVersionStringToNumber(version);
    if (number == 0) {
        // A version that does not read (a damaged value): converting by guess could scramble the
        // player's level, so the data is taken as it stands.
        Kestrel::Log::e("DataManager: stored data version \"{0}\" does not read; no conversion", version);
        Prefs::SetString(kDataVersionKey, kDataVersion, true);
        Prefs::Save();
        return false;
    }
    return number < Utils::ConvertVersionStringToNumber(kDataVersion);
}

// Moves experience from the old level table to the new one so that the player keeps the level and
// the share of the way to the next. Versions from 1.0.3 on, or no experience, just get the new
// version number.
void DataManager::DoMgrUpgrade(const std::string& version) {
    if (Utils::ConvertVersionStringToNumber(version) < Utils::ConvertVersionStringToNumber("1.0.3") &&
        m_nExp > 0) {
        const LevelTable old =
            ReadLevelExpJsonDataFromText(LoadTableText(kTableLevelExpOld), kTableLevelExpOld);
        if (old.empty() || m_dicLevelExp.empty()) {
            Kestrel::Log::e("DataManager: a level table is missing; experience {0} kept as it is", m_nExp);
        } else {
            int converted;
            // The top level has no next threshold to measure progress against, and old[level + 1]
            // below would lie past the end of the table.
            if (m_nExp >= old[kMaxLevel]) {
                converted = m_dicLevelExp[kMaxLevel];
            } else {
                // The old level and the progress towards the next one carry over to the new table.
                const int level = LevelOfExp(old, m_nExp); // below the top level here
                const int oldFrom = Threshold(old, level);
                const int oldTo = old[level + 1];
                // Example: 250 experience in an old level running from 200 to 400 is a fraction of
                // 0.25. If the same level runs from 300 to 700 in the new table, the result is 300
                // + 0.25 * 400 = 400.
                const float fraction = oldTo == oldFrom ? 0.0f
                                                        : static_cast<float>(m_nExp - oldFrom) /
                                                              static_cast<float>(oldTo - oldFrom);
                const int newFrom = Threshold(m_dicLevelExp, level);
                const int newTo = m_dicLevelExp[level + 1];
                converted = static_cast<int>(static_cast<float>(newFrom) +
                                             fraction * static_cast<float>(newTo - newFrom));
            }
            m_nExp = converted;
            Storage().exp(m_nExp);
        }
    }
    // Written on every path, so the next InitData does not take converted experience for old and
    // convert it a second time.
    Prefs::SetString(kDataVersionKey, kDataVersion, true);
    Prefs::Save();
}

// ---- Coins

void DataManager::AddCoin(int coinNum, bool bPlayAddCoinAction) {
    // The total changes before the message goes out, so a listener that reads CoinNum gets the new
    // amount.
    AddCoinWithoutUIRefresh(coinNum);
    if (bPlayAddCoinAction)
        Kestrel::EventSystem::S()->Send(Msg::PlayAddCoinAction, {coinNum});
    else
        Kestrel::EventSystem::S()->Send(Msg::RefreshCoins);
}

void DataManager::AddCoinWithoutUIRefresh(int coinNum) {
    EnsureLoaded();
    // There is no floor at zero: 50 coins with -80 added are stored as -30. Code that spends has
    // to compare with CoinNum first.
    m_nCoins = SaturatedAdd(m_nCoins, coinNum);
    Storage().coin(m_nCoins);
}

void DataManager::RefreshUICoinsAnimation(int coinNum) {
    Kestrel::EventSystem::S()->Send(Msg::PlayAddCoinAction, {coinNum});
}

// ---- Experience and level

void DataManager::AddExp(int nAddExpNum) {
    EnsureLoaded();
    // At the top level the experience stays as it is too; nothing is added or stored.
    if (m_nLevel >= kMaxLevel) return;
    m_nExp = SaturatedAdd(m_nExp, nAddExpNum);
    Storage().exp(m_nExp);
    const int oldLevel = m_nLevel;
    // Climbs one level at a time so that onUserLevel hears of each: a gain from level 3 to 6
    // reports 4, 5 and 6. HasLevel ends the loop at once when the table is empty. A negative
    // amount lowers the experience but not the level.
    while (m_nLevel < kMaxLevel && HasLevel(m_dicLevelExp, m_nLevel + 1) &&
           m_nExp >= m_dicLevelExp[m_nLevel + 1]) {
        ++m_nLevel;
        PlayerServiceHooks::Call(Hooks().onUserLevel, m_nLevel);
    }
    // Called once for the whole climb, as (3, 6) in that example, and just when the
    // cityUnlockByLevel hook is set and returns true.
    if (m_nLevel > oldLevel && Hooks().cityUnlockByLevel && Hooks().cityUnlockByLevel())
        PlayerServiceHooks::Call(Hooks().levelUp, oldLevel, m_nLevel);
}

int DataManager::GetNextLevelNeedExp() const {
    if (m_nLevel >= kMaxLevel) return HasLevel(m_dicLevelExp, kMaxLevel) ? m_dicLevelExp[kMaxLevel] : -1;
    // Before the data is loaded the level is -1; it is treated as level 1 here, so the threshold
    // of level 2 is asked for.
    const int next = std::max(m_nLevel, 1) + 1;
    return HasLevel(m_dicLevelExp, next) ? m_dicLevelExp[next] : -1;
}

int DataManager::GetLevelExp(int nLevel) const {
    return Threshold(m_dicLevelExp, std::min(nLevel, kMaxLevel));
}

// Loads and parses the table on each call and leaves m_dicLevelExp alone, so it works before
// InitData but is costly to call often.
int DataManager::GetLevelOfExp(int exp, const std::string& version) const {
    const bool old =
        Utils::ConvertVersionStringToNumber(version) < Utils::ConvertVersionStringToNumber("1.0.3");
    const char* name = old ? kTableLevelExpOld : kTableLevelExp;
    return LevelOfExp(ReadLevelExpJsonDataFromText(LoadTableText(name), name), exp);
}

// Progress inside a level: with 950 experience and a level that starts at 900 it gives 50. The
// number is negative for a level the player has not reached, and 0 for the top level, which has no
// next one.
int DataManager::GetCurrentExtraExpsFromLevel(int level) const {
    if (level <= 0 || level > kMaxLevel - 1) return 0;
    if (level == 1) return m_nExp;
    return m_nExp - GetLevelExp(level);
}

int DataManager::GetTotalExpsBetweenToLevel(int small, int big) const {
    // Both levels must lie in 1 to kMaxLevel with small below big; any other pair gives 0.
    if (!(small > 0 && small < big && big <= kMaxLevel && small <= kMaxLevel - 1)) return 0;
    return GetLevelExp(big) - GetLevelExp(small);
}

void DataManager::TestUpgradeToLevel(int nLevel) {
    EnsureLoaded();
    // Goes through AddExp, so the level hooks run as for earned experience. A level already
    // reached changes nothing.
    const int need = GetLevelExp(nLevel);
    if (m_nExp < need) AddExp(need - m_nExp);
}

// ---- Tools and the result screen

const ItemData* DataManager::GetItemConfigData(ConstData::eItemID id) const {
    auto it = m_dicItemData.find(static_cast<int>(id));
    // The pointer leads into the map, which owns the row; callers must not delete it.
    return it == m_dicItemData.end() ? nullptr : &it->second;
}

// Looks the score up in the table and interpolates between neighbouring rows. With 0.2 at score
// 100 and 0.3 at 200, a score of 150 gives 0.25, so 25. Scores outside the table take the value of
// its first or last row.
int DataManager::GetScorePercent(int score) const {
    const auto& keys = m_listScoreLevelKeys;
    if (keys.empty()) return 0;
    auto value = [&](size_t i) { return m_dicScoreLevel.at(keys[i]); };
    // A value taken straight from a row loses its fraction, 0.255 giving 25, unlike the
    // interpolated result, which is rounded.
    auto truncated = [](float f) { return static_cast<int>(f * 100.0f); };
    size_t lo = 0, hi = keys.size();
    while (lo < hi) { // first score not below the score
        const size_t mid = lo + (hi - lo) / 2;
        if (keys[mid] < score)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < keys.size() && keys[lo] == score) return truncated(value(lo));
    if (lo == 0) return truncated(value(0));
    if (lo == keys.size()) return truncated(value(keys.size() - 1));
    // The exits above leave a score strictly between two rows, so lo - 1 is a valid index and the
    // divisor is above 0.
    const float fLo = value(lo - 1), fHi = value(lo);
    const float from = static_cast<float>(keys[lo - 1]), to = static_cast<float>(keys[lo]);
    const float v = fLo + (fHi - fLo) * (static_cast<float>(score) - from) / (to - from);
    return static_cast<int>(std::nearbyint(v * 100.0f)); // a half goes to the even neighbour
}

// Minutes run on past 59: 125 gives "02:05" and 3725 gives "62:05".
std::string DataManager::GetMinSecString(int seconds) {
    const long long s = seconds;
    return D2(s / 60) + ":" + D2(s % 60);
}

// Splits off the hours and leaves the rest to GetMinSecString: 3725 gives "01:02:05".
std::string DataManager::GetHourSecString(int seconds) {
    if (seconds < 3600) return GetMinSecString(seconds);
    return D2(seconds / 3600) + ":" + GetMinSecString(seconds % 3600);
}

// ---- Daily lists and the day change

bool DataManager::SetStringArray(const std::string& key, const std::string& separator,
                                 const std::vector<std::string>& strings) {
    // The text stored earlier stays in place, so emptying a list means deleting its key, as
    // DeleteUselessDailyRecord does.
    if (strings.empty()) return false;
    try {
        std::string text;
        for (size_t i = 0; i < strings.size(); ++i) {
            // Entries are not escaped: one that contains the separator comes back from
            // GetStringArray as two.
            if (i) text += separator;
            text += strings[i];
        }
        Prefs::SetString(key, text, true);
        Prefs::Save();
        return true;
    } catch (const std::exception& e) {
        Kestrel::Log::e("DataManager: storing {0} failed: {1}", key, e.what());
        return false;
    }
}

std::optional<std::vector<std::string>> DataManager::GetStringArray(const std::string& key,
                                                                    const std::string& separator) const {
    const std::string text = Prefs::GetString(key, "");
    if (text.empty()) return std::nullopt;
    std::vector<std::string> parts;
    // Searching for an empty separator would match at the start position each time, and the loop
    // below would not end.
    if (separator.empty()) return std::vector<std::string>{text};
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        // Empty pieces are kept: "a,,b" gives "a", "" and "b".
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    return parts;
}

// Pruning and building today's set happen on every call; the reset between them runs while
// m_bPlayedToday is false.
void DataManager::DeleteUselessDailyRecord() {
    PlayerServiceHooks::Call(Hooks().pruneDailyChallengeRecords);
    if (!m_bPlayedToday) {
        const std::string today = Today();
        const std::string stored = Prefs::GetString(kDailyTaskDate, "");
        std::vector<std::string> dealt = DealtDays();
        // A store from before the dealt days were kept: its last rollover's day was dealt.
        if (dealt.empty() && !stored.empty()) dealt.push_back(stored);
        if (WasDealt(dealt, today)) {
            // The clock came back to a day whose tasks were dealt already (it was set back, or
            // set forward and corrected): the entries and the day's counters stay as they are,
            // so nothing is paid twice for one day; the date of the last rollover stays too.
            m_strClockBackDay = today;
        } else {
            m_strClockBackDay.clear();
            m_listDailyTask.clear();
            // The key has to go along with the list, or the next InitData would load yesterday's
            // entries as today's.
            Prefs::DeleteKey(kDailyTaskList, true);
            Prefs::SetString(kDailyTaskDate, today, true);
            RememberDealt(dealt, today);
            PlayerStorageMgr& storage = Storage();
            // Must come before todayWinCount is set to 0, or yesterday's count would be lost.
            storage.yesterdayWinCount(storage.todayWinCount());
            storage.todayPlayCount(0);
            storage.todayWinCount(0);
            storage.todayWatchVideoCount(0);
            storage.todayLuckySpinCount(0);
            storage.todayFlipCardCount(0);
            storage.todayHomepageVideoCount(0);
            PlayerServiceHooks::Call(Hooks().deleteTodayStatistics);
        }
        m_bPlayedToday = true;
        Prefs::Save();
    }
    GenrateAllTodayDailyTasks();
}

void DataManager::OnUpdateTime(bool fromTimer) {
    CheckNewDay(fromTimer);
}

// Example: the 10th is stored and the clock goes back to the 9th, already dealt. The first check
// notes the 9th in m_strClockBackDay and later ones return early. Back on the 10th, the date
// equals the stored one and nothing is dealt again.
void DataManager::CheckNewDay(bool) {
    const std::string stored = Prefs::GetString(kDailyTaskDate, "");
    const std::string today = Today();
    // Every other date is a new day; a day already dealt (the clock came back to it) is looked at
    // once, and its check only prunes.
    if (stored == today || m_strClockBackDay == today) return;
    // DeleteUselessDailyRecord skips the rollover while this is true, so it is cleared first.
    m_bPlayedToday = false;
    Storage().showWakeupFull(false);
    DeleteUselessDailyRecord();
    // Sent after the rollover, so listeners read the new day's state.
    Kestrel::EventSystem::S()->Send(Msg::RefreshDailyProcess);
}

void DataManager::OnUpdate() {
    if (!isRunning) return;
    // Adds up frame times to look at the date about once a minute. The timer starts at 1, so the
    // first check comes after 59 seconds.
    m_timer += static_cast<float>(engine::Time::DeltaTime());
    if (m_timer < 60.0f) return;
    m_timer = 0;
    CheckNewDay(true);
}

void DataManager::OnApplicationPause(bool) {
    // Also while the 60-second check is stopped: a pause or a resume always looks at the date.
    CheckNewDay(false);
}

void DataManager::OnApplicationQuit() {
    Kestrel::MonoSingleton::isApplicationQuit = true;
}

void DataManager::OnDestroy() {
    // Both handlers capture this object; left registered, they would call into it after its
    // destruction.
    Hooks().eventReadyMore.Remove(this);
    Hooks().eventAttributionChanged.Remove(this);
    // Only quitting closes the singletons: a store destroyed with its scene (a restart, a restore)
    // is made again on the next use.
}

// ---- Lives

void DataManager::SetHearts(int num, bool limit) {
    // The cap is 10 or the stored number, whichever is larger. Asked for 20, a player with 3 gets
    // 10 and one with 14 keeps 14.
    if (limit) num = std::min(num, std::max(Prefs::GetInt(kHearts, 0), 10));
    if (num < 0) num = 0;
    Prefs::SetInt(kHearts, num, true);
    Prefs::Save();
    PlayerServiceHooks::Call(Hooks().setLives, num);
}

// ---- More games

bool DataManager::CanShowMoreGameIcon(bool bResultList) const {
    const int limit = PlayerConfigReader::GetMoreGameEntranceLevelLimit();
    // A negative limit switches the icon off.
    if (limit < 0) return false;
    const int wins = PlayerStorageMgr::S()->todayWinCount();
    // The result list asks for one win more: with a limit of 2 the icon can show from 2 wins
    // today, in the result list from 3.
    if (wins < (bResultList ? limit + 1 : limit)) return false;
    return Hooks().hasMoreGames && Hooks().hasMoreGames(true);
}

void DataManager::MoreGameCallBack(int64_t size, int64_t caches) {
    Kestrel::Log::i("MoreGameCallBack!");
    // Equal numbers send the message, except 0 and 0.
    if (size != 0 && size == caches) Kestrel::EventSystem::S()->Send(Msg::UpdateMoreGameIconFinish);
}

// ---- Analytics account id

std::string DataManager::account_id() const {
    // accountID holds the name of the preference key, not the id itself.
    return Prefs::GetString(accountID, "");
}

void DataManager::account_id(const std::string& value) {
    Prefs::SetString(accountID, value, true);
    Prefs::Save();
}

// Tries three sources in turn: the stored id, which is used for the login as it is; an adid at
// hand now, from which SetData makes an id; or else a handler that waits for the adid.
void DataManager::LoadAccountId() {
    const std::string id = account_id();
    if (!id.empty()) {
        PlayerServiceHooks::Call(Hooks().taLogin, id);
        if (Hooks().IsTestOn("AccountId")) Hooks().Toast("获取成功Account" + id);
        return;
    }
    const std::string adid = Hooks().adjustGetAdid ? Hooks().adjustGetAdid() : std::string();
    if (!adid.empty()) {
        SetData(adid);
        return;
    }
    Hooks().eventAttributionChanged.Set(
        this, [this](const std::string& value) { AttributionChangedCallback(value); });
}

void DataManager::AttributionChangedCallback(const std::string& adid) {
    // One answer is enough, so the handler is taken off before the id is stored.
    Hooks().eventAttributionChanged.Remove(this);
    SetData(adid);
}

void DataManager::SetData(const std::string& id) {
    if (!account_id().empty()) return;
    // Whole seconds keep a fraction out of the id: "abc" at second 1000 becomes "abc1000".
    const auto seconds = static_cast<long long>(std::floor(engine::Time::UnixNow()));
    const std::string accountId = id + std::to_string(seconds);
    account_id(accountId);
    PlayerServiceHooks::Call(Hooks().taLogin, accountId);
    if (Hooks().IsTestOn("AccountId")) {
        const std::string distinct = Hooks().taDistinctId ? Hooks().taDistinctId() : std::string();
        Hooks().Toast("获取成功AccountId: " + accountId + " distinctid: " + distinct);
    }
}

bool DataManager::ParseBackedupAccountID(const JsonData& json, std::string& id) {
    // Cleared first, so a failed parse does not leave the caller's earlier id in place.
    id.clear();
    if (!json.is_object()) return false;
    id = JsonHelper::GetString(json, "account_id");
    return !id.empty();
}

int DataManager::ParseBackedupCanUpload(const JsonData& json) {
    return json.is_object() ? JsonHelper::GetInt(json, "NeedSendTaData", 0) : 0;
}

// Without authorization the answer is the text "null", not an empty string; empty can come back
// when authorized but with no cloudUserId hook.
std::string DataManager::GetMvCloudUserId() const {
    if (Hooks().cloudIsAuthorized && Hooks().cloudIsAuthorized())
        return Hooks().cloudUserId ? Hooks().cloudUserId() : std::string();
    return "null";
}
