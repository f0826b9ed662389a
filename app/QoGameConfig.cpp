/*
 * Answers the game's tunables by asking the remote configuration store with a key and a built-in
 * default. Plain numbers and switches go straight through QoAppConfig, while list values arrive as
 * bracketed text that the helpers in the unnamed namespace cut, split and parse. Some answers also
 * depend on the device's country, the A/B flags or whether the install is organic. OnCreate
 * publishes the instance and feeds the tutorial tables to GuideParser; OnDestroy withdraws the
 * instance.
 */
#include "app/QoGameConfig.h"

#include "framework/Utils.h"

#include "app/DataManager.h"
#include "app/QoAppConfig.h"
#include "engine/Log.h"
#include "native/MvSta.h"
#include "native/NativeJson.h"
#include "native/SDKAdjust.h"
#include "native/XkJni.h"
#include "table/GuideParser.h"

#include <cctype>

namespace {
using Cfg = QoAppConfig;

// Folds a null answer into an empty string, so callers only have to test the text's size.
std::string Text(const std::string& key, const std::string& defaultValue) {
    return Cfg::GetGameFunctionSettingString(key, defaultValue).value_or("");
}

// "[a,b]" -> "a,b": the first and the last character go, whatever they are.
std::string DropBrackets(const std::string& s) {
    // The size is unsigned, so the check keeps size() - 2 from wrapping around on texts shorter
    // than two characters. Text without brackets loses real characters: "12,34" becomes "2,3".
    return s.size() >= 2 ? s.substr(1, s.size() - 2) : std::string();
}

std::vector<std::string> Split(const std::string& s, char sep) {
    return Utils::Split(s, sep);
}

// A bracketed list of integers; none when the text is too short or an element is not an integer.
std::optional<std::vector<int>> IntList(const std::string& text) {
    if (text.size() <= 1) return std::nullopt;
    std::vector<int> out;
    for (auto& part : Split(DropBrackets(text), ',')) {
        auto value = NativeJson::ParseInt(part);
        // One bad element discards the numbers already collected: "[5,x,30]" gives no list, not 5
        // and 30.
        if (!value) return std::nullopt;
        out.push_back(*value);
    }
    return out;
}

// The win-deal list of a prefix for the country: the country key, then the built-in values, then
// the "_All" key, then its built-in value. A value that is not a usable list of integers is
// passed over (and logged), so a bad override never leaves the deal choice without its list.
std::optional<std::vector<int>> WinDealList(const std::string& prefix, const std::string& builtin) {
    // With the prefix "WinDealIntervals_A_" and the country US, the keys are
    // "WinDealIntervals_A_US" and "WinDealIntervals_A_All".
    const std::string countryKey = prefix + XkJni::GetCountryCode();
    const std::string allKey = prefix + "All";
    // Gives the built-in text for the "All" key alone. For an ordinary country the second
    // candidate is therefore empty and skipped; a built-in list there would hide whatever the
    // "All" key holds.
    auto builtinOf = [&](const std::string& key) { return key == allKey ? builtin : std::string(); };
    // The braced list is built before the first pass, so both keys are read from the store even
    // when the country's own list is usable.
    for (const std::string& text : {Text(countryKey, ""), builtinOf(countryKey), Text(allKey, ""), builtin}) {
        if (text.empty()) continue;
        if (auto list = IntList(text)) return list;
        engine::Log::Warning("config", "unusable list for " + prefix + ": " + text);
    }
    // Reached only when the built-in text is unusable as well.
    return std::nullopt;
}

// Turns "[1.1.0.0.0:1]" into the single pair "1.1.0.0.0" and 1. Entries that do not split into
// exactly two parts, or whose weight is no integer, are skipped. A vector is used because a map
// would sort by version and lose the order of first appearance.
std::vector<std::pair<std::string, int>> ParseVersionTable(const std::string& text) {
    std::vector<std::pair<std::string, int>> out;
    for (auto& entry : Split(DropBrackets(text), ',')) {
        auto parts = Split(entry, ':');
        if (parts.size() != 2) continue;
        auto weight = NativeJson::ParseInt(parts[1]);
        if (!weight) continue;
        bool found = false;
        for (auto& [version, w] : out) {
            if (version == parts[0]) {
                // A repeated version keeps its first place but takes the later weight:
                // "[a:1,b:2,a:5]" gives a 5, then b 2.
                w = *weight;
                found = true;
                break;
            }
        }
        if (!found) out.emplace_back(parts[0], *weight);
    }
    return out;
}

// Looks up the device's country, then "ALL", then settles for kNone. Entries are separated by
// semicolons here, not commas: "[US:3;ALL:10]" gives 3 in the US and 10 elsewhere.
int OfferWallLevel(const std::string& key, const std::string& defaultValue) {
    constexpr int kNone = 99999;
    auto text = Cfg::GetGameFunctionSettingString(key, defaultValue);
    // An empty list "[]" is exactly two characters long, so it ends here as well.
    if (!text || text->size() <= 2) return kNone;
    std::map<std::string, int> levels;
    for (auto& entry : Split(DropBrackets(*text), ';')) {
        auto parts = Split(entry, ':');
        if (parts.size() != 2) continue;
        // An unreadable level adds nothing, so a country with no other entry falls through to
        // "ALL". Of several readable entries for one country the last counts.
        if (auto level = NativeJson::ParseInt(parts[1])) levels[parts[0]] = *level;
    }
    if (auto it = levels.find(XkJni::GetCountryCode()); it != levels.end()) return it->second;
    if (auto it = levels.find("ALL"); it != levels.end()) return it->second;
    return kNone;
}
} // namespace

void QoGameConfig::OnCreate() {
    // Set before the tables are read, so current() already answers during the loading below.
    s_current = engine::Handle<QoGameConfig>(this);
    // The card tutorial's script is read once, with the configuration.
    auto deals = DataManager::LoadTableText("GuideDeals");
    auto steps = DataManager::LoadTableText("GuideSteps");
    // A missing table reaches the parser as empty text. A failed parse is only logged, and the
    // configuration getters work regardless.
    if (!GuideParser::Parse(deals.value_or(""), steps.value_or("")))
        engine::Log::Warning("config", "the card tutorial's tables could not be read");
}

void QoGameConfig::OnDestroy() {
    // The handle is cleared only while it still names this instance, so destroying an older
    // component does not withdraw a newer one.
    if (s_current.Get() == this) s_current.Reset();
}

// ---- A/B ----

bool QoGameConfig::ABVersionIs2ndOn() {
    return MvSta::IsABVersionOn(1);
}
bool QoGameConfig::ABVersionIs3rdOn() {
    return MvSta::IsABVersionOn(2);
}
bool QoGameConfig::ABVersionIs4thOn() {
    return MvSta::IsABVersionOn(3);
}
bool QoGameConfig::ABVersionIs5thOn() {
    return MvSta::IsABVersionOn(4);
}

std::vector<std::pair<std::string, int>> QoGameConfig::GetABVersionOriginal() {
    std::string text = Text("08_ABVersionOriginal", kDefaultABVersionOriginal);
    auto table = ParseVersionTable(text);
    // One usable entry is enough to keep the remote table; the built-in one steps in only when
    // none was left.
    if (table.empty()) {
        engine::Log::Warning("config", "no usable A/B version in \"" + text + "\"; the built-in table holds");
        table = ParseVersionTable(kDefaultABVersionOriginal);
    }
    return table;
}

std::optional<std::map<std::string, std::string>> QoGameConfig::GetABVersionChange() {
    std::string text = Text("08_ABVersionChange", "[]");
    // The length includes the brackets: "[1.1.0.0.0:1.2.0.0.0]" has 21 characters and just passes.
    if (text.size() <= 20) return std::nullopt;
    std::map<std::string, std::string> change;
    for (auto& entry : Split(DropBrackets(text), ',')) {
        auto parts = Split(entry, ':');
        if (parts.size() >= 2) change[parts[0]] = parts[1];
    }
    // A long text without a usable entry gives an empty map here, not nullopt.
    return change;
}

// ---- versions ----

std::string QoGameConfig::GetCurrentVersion() const {
    return Text("01_CurrentVersion", "1.0.0");
}
std::string QoGameConfig::GetForceUpdateMinVersion() const {
    return Text("01_ForceUpdateMinVersion", "1.0.0");
}
bool QoGameConfig::GetISAuditedVersion() const {
    // Only 1 means audited; any other number, 2 included, reads as false.
    return Cfg::GetGameFunctionSettingInt("07_ISAuditedVersion", 0) == 1;
}
int QoGameConfig::GetUpdateBonusThisVersion() const {
    return Cfg::GetGameFunctionSettingInt("46_UpdateBonusThisVersion", 150);
}
int QoGameConfig::GetUpdateBonusNextVersion() const {
    return Cfg::GetGameFunctionSettingInt("46_UpdateBonusNextVersion", 150);
}

// ---- deals ----

std::vector<int> QoGameConfig::GetGameDifficulty() const {
    // Whitespace goes first, because the built-in text has a blank after each semicolon. The cast
    // to unsigned char keeps isspace defined for bytes above 127.
    auto parse = [](const std::string& raw, bool log) {
        std::string text;
        for (char c : raw)
            if (!std::isspace(static_cast<unsigned char>(c))) text.push_back(c);
        std::vector<int> out;
        // Row borders are not kept. With five readable cells in every row, cell c of row r lands
        // at index 5 * r + c, so the 50 that opens the third built-in row is at index 10.
        for (auto& row : Split(text, ';')) {
            for (auto& cell : Split(row, ',')) {
                if (auto value = NativeJson::ParseInt(cell))
                    out.push_back(*value);
                else if (log)
                    engine::Log::Error("config", "GetGameDifficulty parse failed:" + cell);
            }
        }
        return out;
    };
    auto cells = parse(Text("wrate", kDefaultGameDifficulty), true);
    // The built-in rows are used only when no remote cell was readable, and they are parsed
    // without logging.
    if (cells.empty()) cells = parse(kDefaultGameDifficulty, false);
    return cells;
}

std::optional<std::vector<int>> QoGameConfig::GetWinDealIntervals() const {
    // GetWinDealProbs picks its group by the same flag; keep the two alike, so that intervals and
    // probabilities come from the same A/B group.
    std::string group = ABVersionIs3rdOn() ? "B" : "A";
    return WinDealList("WinDealIntervals_" + group + "_", kDefaultWinDealIntervals);
}

std::optional<std::vector<float>> QoGameConfig::GetWinDealProbs() const {
    std::string group = ABVersionIs3rdOn() ? "B" : "A";
    auto list = WinDealList("WinDealProbs_" + group + "_", kDefaultWinDealProbs);
    if (!list) return std::nullopt;
    // Percents become fractions without clamping: the built-in list gives 1, 1, 0.95 and 0.9.
    std::vector<float> probs;
    for (int percent : *list)
        probs.push_back(static_cast<float>(percent) / 100.f);
    return probs;
}

// ---- caps and timings ----

float QoGameConfig::GetPauseFullScreenTime() const {
    // Read as a float, so a fraction survives; the int getters below would cut 2.9 to 2.
    return Cfg::GetGameFunctionSettingFloat("dt_resumenative", 60);
}
int QoGameConfig::GetOneDayMaxVideoCount() const {
    return Cfg::GetGameFunctionSettingInt("st_onedaymaxvideo", 9999);
}
int QoGameConfig::GetOneDayMaxLuckySpinCount() const {
    return Cfg::GetGameFunctionSettingInt("st_onedaymaxluckyspin", 3);
}
int QoGameConfig::GetOneDayMaxFlipCardCount() const {
    return Cfg::GetGameFunctionSettingInt("OneDayMaxFlipCardCount", 3);
}
int QoGameConfig::GetFlyBoxFirstAppearDelay() const {
    return Cfg::GetGameFunctionSettingInt("flyBoxFirstAppearDelay", 20);
}
int QoGameConfig::GetFlyBoxAppearInterval() const {
    return Cfg::GetGameFunctionSettingInt("flyBoxAppearInterval", 9999);
}
int QoGameConfig::GetHomeSpinButtonAppearInterval() const {
    return Cfg::GetGameFunctionSettingInt("homeSpinButtonAppearInterval", 1);
}
int QoGameConfig::GetGameSpinButtonAppearInterval() const {
    return Cfg::GetGameFunctionSettingInt("gameSpinButtonAppearInterval", 1);
}
int QoGameConfig::GetSpinButtonTimeToLive() const {
    return Cfg::GetGameFunctionSettingInt("SpinButtonTimeToLive", 20);
}
int QoGameConfig::GetSpinButtonRecurrenceInterval() const {
    return Cfg::GetGameFunctionSettingInt("SpinButtonRecurrenceInterval", 600);
}
int QoGameConfig::GetMoreGameEntranceLevelLimit() const {
    return Cfg::GetGameFunctionSettingInt("MoreGameEntranceLevelLimit", 1);
}
int QoGameConfig::GetMoreGameStartCacheLevelLimit() const {
    return Cfg::GetGameFunctionSettingInt("MoreGameStartCacheLevelLimit", 5);
}
int QoGameConfig::GetBannerStartCacheLevelLimit() const {
    return Cfg::GetGameFunctionSettingInt("BannerStartCacheLevelLimit", 5);
}
int QoGameConfig::GetShowMoreGameDayLimit() const {
    return Cfg::GetGameFunctionSettingInt("ShowMoreGameDayLimit", -1);
}
int QoGameConfig::GetResultBoxAppearInterval() const {
    return Cfg::GetGameFunctionSettingInt("resultBoxAppearInterval", 3);
}
bool QoGameConfig::GetResultBoxIsClickDoneMode() const {
    return Cfg::GetGameFunctionSettingBool("ResultBoxIsClickDoneMode", true);
}

// ---- switches ----

bool QoGameConfig::GetShareIsOpen() const {
    return Cfg::GetGameFunctionSettingBool("ShareIsOpen", true);
}
bool QoGameConfig::GetShareHasReward() const {
    return Cfg::GetGameFunctionSettingBool("ShareHasReawrd", true);
}
bool QoGameConfig::GetNotificationSettingIsOpen() const {
    // The default is no constant: the test flag is asked on each call and decides when the store
    // has no value.
    return Cfg::GetGameFunctionSettingBool("NotificationSettingIsOpen",
                                           XkJni::IsTestOn("NotificationSettingTest"));
}
bool QoGameConfig::GetRemoveAdsButtonIsActive() const {
    // Without purchase support the button stays off, whatever the remote switch says.
    if (!XkJni::IsIAPSupported()) return false;
    return Cfg::GetGameFunctionSettingBool("RemoveAdsButtonIsActive", true);
}
bool QoGameConfig::GetDeleteAccountOpen() const {
    return Cfg::GetGameFunctionSettingBool("delete_account_open", true);
}

// ---- rating ----

bool QoGameConfig::GetAutoShowRate() const {
    // Organic installs have their own key, and its default hides the rating prompt everywhere,
    // while the default for other installs hides it nowhere.
    bool organic = SDKAdjust_Android::IsOrganic();
    std::string text =
        organic ? Text("69_RateHiddenCountries_Organic", "[ALL]") : Text("69_RateHiddenCountries", "[]");
    if (text.size() > 1) text = DropBrackets(text);
    auto entries = Split(text, ',');
    // "ALL" counts only as the first entry: "[US,ALL]" hides the prompt in the US alone.
    if (!entries.empty() && entries.front() == "ALL") return false;
    // An empty list ("[]") hides no country, also when the device's country is unknown.
    std::string country = XkJni::GetCountryCode();
    for (auto& entry : entries)
        if (!entry.empty() && entry == country) return false;
    return true;
}

int QoGameConfig::GetRateInStoreProb() const {
    // Organic installs get 100 without any remote read.
    if (SDKAdjust_Android::IsOrganic()) return 100;
    std::string text = Text("69_RateInStoreCountry", "[]");
    if (text.size() > 1) text = DropBrackets(text);
    std::string country = XkJni::GetCountryCode();
    for (auto& entry : Split(text, ',')) {
        // For "US:30" the colon is at 2, so "US" is compared with the device's country and "30" is
        // parsed as the percent.
        auto colon = entry.find(':');
        if (colon == std::string::npos || entry.substr(0, colon) != country) continue;
        if (auto percent = NativeJson::ParseInt(entry.substr(colon + 1))) return *percent;
        // The search goes on after an unreadable percent, so a later entry for the country, or
        // else the general key below, still answers.
        engine::Log::Warning("config", "unusable rate percent in 69_RateInStoreCountry: " + entry);
    }
    return Cfg::GetGameFunctionSettingInt("69_RateInStoreProb", 100);
}

int QoGameConfig::GetRate5StarInStoreProb() const {
    // Same shortcut as in GetRateInStoreProb, but no country list is consulted here.
    if (SDKAdjust_Android::IsOrganic()) return 100;
    return Cfg::GetGameFunctionSettingInt("69_RateIn5StarStoreProb", 100);
}

// ---- offer-wall levels ----

int QoGameConfig::GetOfferWallLevelIS() const {
    // The default names "ALL", so without a remote value every country gets 10. A remote list
    // without "ALL" leaves the countries it does not name at 99999.
    return OfferWallLevel("OfferWallLevelIS", "[ALL:10]");
}
int QoGameConfig::GetOfferWallLevelTJ() const {
    return OfferWallLevel("OfferWallLevelTJ", "[ALL:20]");
}
