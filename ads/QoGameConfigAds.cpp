// The advertising half of the remote configuration: the twelve ad tables of "pz_datas", the
// per-slot getters (each remote key read again at every call, the table value as its default),
// the cooldown and fill policy texts, the chain of fill keys by country and the two built-in
// native-ad themes.
#include "app/DataManager.h"
#include "app/QoAppConfig.h"
#include "app/QoGameConfig.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "framework/JsonHelper.h"
#include "framework/Utils.h"
#include "native/NativeJson.h"
#include "native/XkJni.h"

#include <set>

namespace {
using Cfg = QoAppConfig;
using Json = NativeJson::Json;
constexpr const char* kChannel = "ads";

// One line per bad text or missing row for the life of the process, however often it is read.
void WarnOnce(const std::string& what) {
    // The full message is the key, so texts that differ in a slot number or a name are each logged
    // once.
    static std::set<std::string> told;
    if (told.insert(what).second) engine::Log::Warning(kChannel, what);
}

// An absent key and an empty value both come back as empty text, which the callers below take as
// "nothing set remotely" and answer with the table.
std::string RemoteText(const std::string& key) {
    return Cfg::GetGameFunctionSettingString(key, std::string()).value_or("");
}

// A value that is not a string, such as a number or null, reads as empty text, just like a missing
// key.
std::string TextOf(const Json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}
int IntOf(const Json& row, const char* key) {
    return NativeJson::GetInt(row, key, 0);
}

// The rows of one table; none when the asset is missing or empty, no rows when it is not an array.
std::optional<std::vector<Json>> Rows(const char* table) {
    auto text = DataManager::LoadTableText(table);
    // None and an empty list differ for the loader: on none it leaves the table's map unset, while
    // an empty list creates an empty map. The getters test for both cases.
    if (!text || text->empty()) {
        WarnOnce(std::string("ad table ") + table + " is missing");
        return std::nullopt;
    }
    std::vector<Json> rows;
    // Through the bounded reader, as every outside text: a table too large or nested too deep is
    // refused before the parser sees it.
    std::string why = "not a JSON array";
    // The preset reason covers text that parses well but is not an array; when parsing itself
    // fails, the reader can put its own reason there.
    std::optional<Json> parsed = engine::Json::ParseOrdered(*text, &why);
    if (!parsed || !parsed->is_array()) {
        WarnOnce(std::string("ad table ") + table + " is unreadable (" + why + "); read as empty");
        return rows;
    }
    // Elements that are not objects are skipped without a warning, so the loader can look up keys
    // in each row.
    for (auto& row : *parsed)
        if (row.is_object()) rows.push_back(row);
    return rows;
}

} // namespace

// Maps a theme number to compact JSON. Adjacent literals join into one string, so each piece but
// the last must keep its trailing comma. Only theme 2 carries "cta_bg", so a reader of these
// themes has to cope without that key.
std::map<int, std::string> QoGameConfig::BuiltInNativeThemes() {
    return {
        {1,
         R"({"color":{"bg":1776411,"title":12500670,"content":9145227,"cta":1923343,"margin":12632256},)"
         R"("font":{"title":13,"content":9,"cta":15},)"
         R"("layout":{"cta":1,"sx":10,"sy":10,"margin":2,"header":0.1,"middle":0.68,"tails":0.22,"model":1}})"},
        {2,
         R"({"color":{"bg":16777215,"title":0,"content":9145227,"cta":0,"cta_bg":15264494,"margin":12632256},)"
         R"("font":{"title":11,"content":9,"cta":15},)"
         R"("layout":{"cta":1,"sx":5,"sy":5,"margin":2,"header":0.16,"middle":0.68,"tails":0.16,"model":0}})"},
    };
}

// Builds both the remote key and the key of the two fill maps, as in "fill_" + type +
// "_common_ALL". Loader and lookup must share this form, or table rows would no longer be found.
std::string QoGameConfig::GetFillPolicyS3Key(const std::string& shortType, const std::string& name,
                                             const std::string& country) {
    return "fill_" + shortType + "_" + name + "_" + country;
}

bool QoGameConfig::ParseCoolDownText(const std::string& text, AdCoolDownPolicy::Type& type, float& value) {
    // The outputs are reset before any check, so a rejected text leaves "no cooldown" behind and
    // callers can go on using them after a false result.
    type = AdCoolDownPolicy::Type::None;
    value = 0;
    // Empty text is a valid way to say "no cooldown" and therefore gives no warning.
    if (text.empty()) return true;
    auto parts = Utils::Split(text, ':');
    if (parts.size() != 2) return false;
    auto t = NativeJson::ParseInt(parts[0]);
    auto v = NativeJson::ParseInt(parts[1]);
    // "1:30" gives type 1 and value 30, while "3:30" and "1" are refused. The bound of 2 protects
    // the cast to the enum and must grow with it.
    if (!t || !v || *t < 0 || *t > 2) return false;
    type = static_cast<AdCoolDownPolicy::Type>(*t);
    value = static_cast<float>(*v);
    return true;
}

void QoGameConfig::ReadDefaultAdConfig() {
    // A filled token map marks the load as done; if the AdTokens asset is missing, the map stays
    // unset and the next call tries again. The flag stops re-entry, because
    // ParseStrToAdFillPolicy, called further down, can call this method while the type table is
    // absent.
    if (m_adTokensDic || m_readingAdConfig) return;
    m_readingAdConfig = true;

    // AdType has to come first: fill policy texts are decoded through the 2C map, and the check on
    // AdS3TokensFill looks in the short-type map.
    if (auto rows = Rows("AdType")) {
        m_adTypeInfoShortTypeDic.emplace();
        m_adTypeInfo2CTypeDic.emplace();
        for (auto& r : *rows) {
            // The same row is filed under its short type and under its 2C code. In these maps, as
            // in the ones below, a later row with the same key replaces the earlier one.
            AdTypeInfo info{TextOf(r, "AdType"), TextOf(r, "AdShortType"), TextOf(r, "Ad2CTtype"),
                            TextOf(r, "AdEnumName")};
            (*m_adTypeInfoShortTypeDic)[info.adShortType] = info;
            (*m_adTypeInfo2CTypeDic)[info.ad2CType] = info;
        }
    }
    if (auto rows = Rows("AdTokens")) {
        m_adTokensDic.emplace();
        for (auto& r : *rows) {
            AdToken t{IntOf(r, "AdId"), TextOf(r, "AdShortType"), TextOf(r, "AdName")};
            (*m_adTokensDic)[t.adId] = t;
        }
    }
    if (auto rows = Rows("AdS3Switch")) {
        m_adSwitchDic.emplace();
        for (auto& r : *rows) {
            const Json& row = r;
            // Both flags default to false, so a row without a switch value leaves its slot off
            // unless the remote setting turns it on.
            AdSwitch s{IntOf(r, "AdId"), NativeJson::GetBool(row, "AdAndroidConfig", false),
                       NativeJson::GetBool(row, "SupportNoAD", false)};
            (*m_adSwitchDic)[s.adId] = s;
        }
    }
    if (auto rows = Rows("AdS3OpenLevel")) {
        m_adLevelDic.emplace();
        for (auto& r : *rows)
            (*m_adLevelDic)[IntOf(r, "AdId")] = AdOpenLevel{IntOf(r, "AdId"), IntOf(r, "AdAndroidConfig")};
    }
    if (auto rows = Rows("AdS3Delay")) {
        m_adDelayDic.emplace();
        for (auto& r : *rows)
            (*m_adDelayDic)[IntOf(r, "AdId")] =
                AdDelay{IntOf(r, "AdId"), NativeJson::GetFloat(r, "AdAndroidConfig", 0)};
    }
    if (auto rows = Rows("AdS3RequireNums")) {
        m_adRequireNumsDic.emplace();
        for (auto& r : *rows)
            (*m_adRequireNumsDic)[IntOf(r, "AdId")] =
                AdRequireNums{IntOf(r, "AdId"), IntOf(r, "AdAndroidConfig")};
    }
    if (auto rows = Rows("AdS3CoolDownPolicy")) {
        m_adCoolDownPolicyDic.emplace();
        for (auto& r : *rows) {
            auto policy = std::make_shared<AdCoolDownPolicy>();
            policy->cdName = TextOf(r, "Name");
            std::string text = TextOf(r, "AdAndroidConfig");
            // The policy is stored even when its text is malformed; the parser has then left it at
            // no cooldown, so a lookup by name still finds an entry.
            if (!ParseCoolDownText(text, policy->cdType, policy->cdValue))
                WarnOnce("cooldown policy " + policy->cdName + " has a malformed text \"" + text +
                         "\"; no cooldown");
            (*m_adCoolDownPolicyDic)[policy->cdName] = policy;
        }
    }
    if (auto rows = Rows("AdS3CoolDown")) {
        m_adCoolDownDic.emplace();
        // This table gives each slot the name of a cooldown policy, not its text;
        // GetAdCoolDownPolicy resolves the name.
        for (auto& r : *rows)
            (*m_adCoolDownDic)[IntOf(r, "AdId")] = TextOf(r, "AdAndroidConfig");
    }
    if (auto rows = Rows("AdS3FillPolicy")) {
        m_adFillPolicyDic.emplace();
        for (auto& r : *rows) {
            auto policy = ParseStrToAdFillPolicy(TextOf(r, "AdAndroidConfig"));
            // Empty or malformed texts give null and are not stored, so a slot that names such a
            // policy gets no fill from the table.
            if (!policy) continue;
            policy->policyName = TextOf(r, "Name");
            (*m_adFillPolicyDic)[policy->policyName] = policy;
        }
    }
    if (auto rows = Rows("AdS3BaseFill")) {
        m_adBasicPolicyStringDic.emplace();
        // The values are policy names. Base rows take "common" where token rows have the slot's
        // name, which lets GetAdFillPolicy build both keys the same way.
        for (auto& r : *rows)
            (*m_adBasicPolicyStringDic)[GetFillPolicyS3Key(
                TextOf(r, "AdShortType"), "common", TextOf(r, "Country"))] = TextOf(r, "AdAndroidConfig");
    }
    if (auto rows = Rows("AdS3TokensFill")) {
        m_adTokenPolicyStringDic.emplace();
        for (auto& r : *rows) {
            std::string shortType = TextOf(r, "AdShortType");
            // The warning does not drop the row; it is stored below under the key built from the
            // unknown type.
            if (!m_adTypeInfoShortTypeDic || !m_adTypeInfoShortTypeDic->count(shortType))
                WarnOnce("AdS3TokensFill names the unknown short type \"" + shortType + "\"");
            (*m_adTokenPolicyStringDic)[GetFillPolicyS3Key(
                shortType, TextOf(r, "AdName"), TextOf(r, "Country"))] = TextOf(r, "AdAndroidConfig");
        }
    }
    if (auto rows = Rows("AdS3PlatformFilter")) {
        m_adPlatformFilterDic.emplace();
        for (auto& r : *rows)
            (*m_adPlatformFilterDic)[IntOf(r, "AdId")] =
                AdPlatformFilter{IntOf(r, "AdId"), NativeJson::GetLong(r, "AdAndroidConfig", -1)};
    }
    m_readingAdConfig = false;
}

// Returns type and name joined by "_", the stem to which the getters add prefixes such as "is_" or
// "st_"; empty means the slot is unknown. It also triggers the table load, so the getters call it
// before they look at their own map.
std::string QoGameConfig::GetAdSlotKey(int adId) {
    ReadDefaultAdConfig();
    if (!m_adTokensDic) return {};
    auto it = m_adTokensDic->find(adId);
    if (it == m_adTokensDic->end()) {
        WarnOnce("ad slot " + std::to_string(adId) + " has no AdTokens row");
        return {};
    }
    return it->second.adShortType + "_" + it->second.adName;
}

bool QoGameConfig::GetAdSwitchConfig(int adId) {
    std::string key = GetAdSlotKey(adId);
    if (key.empty() || !m_adSwitchDic) return false;
    auto it = m_adSwitchDic->find(adId);
    if (it == m_adSwitchDic->end()) {
        WarnOnce("ad slot " + std::to_string(adId) + " has no AdS3Switch row; switched off");
        return false;
    }
    // The table value is only the default; a remote "is_" setting wins over it in both directions.
    bool on = Cfg::GetGameFunctionSettingBool("is_" + key, it->second.isOn);
    // The purchase check comes after the remote value, so a no-ad purchase turns a supporting slot
    // off even when the remote setting is on. The native call is made only for slots where it
    // matters.
    if (on && it->second.supportNoAd && XkJni::IsIAPNoAD()) return false;
    return on;
}

int QoGameConfig::GetAdOpenLevelConfig(int adId) {
    // A level of 1073741824 stands in for "closed", so callers can compare levels without a
    // special case for unknown slots.
    constexpr int kOutOfReach = 1 << 30;
    std::string key = GetAdSlotKey(adId);
    if (key.empty() || !m_adLevelDic) return kOutOfReach;
    auto it = m_adLevelDic->find(adId);
    if (it == m_adLevelDic->end()) {
        WarnOnce("ad slot " + std::to_string(adId) + " has no AdS3OpenLevel row; never opens");
        return kOutOfReach;
    }
    return Cfg::GetGameFunctionSettingInt("st_" + key, it->second.openLevel);
}

float QoGameConfig::GetAdDelay(int adId) {
    // This call must come before the map is read, since it loads the tables; the key itself is
    // needed only for the remote setting.
    std::string key = GetAdSlotKey(adId);
    float table = 0;
    if (m_adDelayDic)
        if (auto it = m_adDelayDic->find(adId); it != m_adDelayDic->end()) table = it->second.delay;
    if (key.empty()) return table;
    float delay = Cfg::GetGameFunctionSettingFloat("dt_" + key, table);
    return delay > 0 ? delay : 0; // a negative delay would fire at once anyway
}

int QoGameConfig::GetAdRequireNums(int adId) {
    std::string key = GetAdSlotKey(adId);
    // One is the default for a slot with no row, and it passes to the remote lookup as its default
    // too.
    int table = 1;
    if (m_adRequireNumsDic)
        if (auto it = m_adRequireNumsDic->find(adId); it != m_adRequireNumsDic->end())
            table = it->second.requireNums;
    if (key.empty()) return table;
    return Cfg::GetGameFunctionSettingInt("rn_" + key, table);
}

int64_t QoGameConfig::GetAdPlatformFilter(int adId) {
    std::string key = GetAdSlotKey(adId);
    if (!key.empty()) {
        int64_t remote = Cfg::GetGameFunctionSettingLong("pf_" + key, -1);
        // A remote -1 looks the same as no remote value, so it cannot cancel a filter given by the
        // table.
        if (remote != -1) return remote;
    }
    if (m_adPlatformFilterDic)
        if (auto it = m_adPlatformFilterDic->find(adId); it != m_adPlatformFilterDic->end())
            return it->second.platform;
    return -1;
}

// Works in two steps: first the policy name for the slot, then the text for that name, each remote
// first and table second. The result is not null; a slot without a name gets a fresh policy with
// no cooldown.
QoGameConfig::AdCoolDownPolicyPtr QoGameConfig::GetAdCoolDownPolicy(int adId) {
    std::string key = GetAdSlotKey(adId);
    std::string name = key.empty() ? std::string() : RemoteText("cd_" + key);
    if (name.empty() && m_adCoolDownDic)
        if (auto it = m_adCoolDownDic->find(adId); it != m_adCoolDownDic->end()) name = it->second;
    auto policy = std::make_shared<AdCoolDownPolicy>();
    policy->cdName = name;
    if (name.empty()) return policy;
    std::string text = RemoteText("ad_policy_cd_" + name);
    if (text.empty() && m_adCoolDownPolicyDic)
        if (auto it = m_adCoolDownPolicyDic->find(name); it != m_adCoolDownPolicyDic->end())
            return it->second;
    // When neither source has a text for the name, the empty text parses as no cooldown, without a
    // warning.
    if (!ParseCoolDownText(text, policy->cdType, policy->cdValue))
        WarnOnce("remote cooldown policy " + name + " has a malformed text \"" + text + "\"; no cooldown");
    return policy;
}

// Finds a policy name through a chain of keys, then the policy behind it. Null means that the slot
// has no fill, so callers must test the result.
QoGameConfig::AdFillPolicyPtr QoGameConfig::GetAdFillPolicy(int adId) {
    ReadDefaultAdConfig();
    if (!m_adTokensDic) return nullptr;
    auto token = m_adTokensDic->find(adId);
    if (token == m_adTokensDic->end()) return nullptr;
    const std::string& shortType = token->second.adShortType;
    const std::string country = XkJni::GetCountryCode();

    auto fromTable = [](const std::optional<std::map<std::string, std::string>>& dic, const std::string& k) {
        if (!dic) return std::string();
        auto it = dic->find(k);
        return it == dic->end() ? std::string() : it->second;
    };
    std::string name;
    // The order is slot with country, slot with "ALL", common with country, common with "ALL"; the
    // first name found ends the search.
    for (const std::string& slotName : {token->second.adName, std::string("common")}) {
        const auto& dic = slotName == "common" ? m_adBasicPolicyStringDic : m_adTokenPolicyStringDic;
        for (const std::string& c : {country, std::string("ALL")}) {
            std::string k = GetFillPolicyS3Key(shortType, slotName, c);
            // Remote and table are compared within one step, so a table row for the slot itself
            // still beats a remote "common" entry.
            name = RemoteText(k);
            if (name.empty()) name = fromTable(dic, k);
            if (!name.empty()) break;
        }
        if (!name.empty()) break;
    }
    if (name.empty()) return nullptr;

    std::string text = RemoteText("ad_policy_fill_" + name);
    if (!text.empty()) {
        // A non-empty remote text decides alone: if it is malformed the result is null, and the
        // table's policy of that name is not tried.
        auto policy = ParseStrToAdFillPolicy(text);
        if (policy) policy->policyName = name;
        return policy;
    }
    if (m_adFillPolicyDic)
        if (auto it = m_adFillPolicyDic->find(name); it != m_adFillPolicyDic->end()) return it->second;
    WarnOnce("fill policy " + name + " has no text; slot " + std::to_string(adId) + " has no fill");
    return nullptr;
}

// Items between dashes alternate between cells and intervals. With known codes a and b,
// "[a:1,b:2:3]-30-[a:0]" gives a first cell with grades 1 and 2 and counts 1 and 3, then the
// interval 30, then a second cell with grade 0. One bad part rejects the whole text, so no
// half-read policy gets out.
QoGameConfig::AdFillPolicyPtr QoGameConfig::ParseStrToAdFillPolicy(const std::string& text) {
    if (text.empty()) return nullptr;
    // Remote texts may arrive before the tables are loaded. During the load itself this call
    // returns at once, and the missing type table is reported further down.
    if (!m_adTypeInfo2CTypeDic) ReadDefaultAdConfig();
    auto bad = [&](const std::string& why) -> AdFillPolicyPtr {
        WarnOnce("fill policy text \"" + text + "\" is malformed (" + why + "); no policy");
        return nullptr;
    };
    auto policy = std::make_shared<AdFillPolicy>();
    auto items = Utils::Split(text, '-');
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        if (i % 2 == 1) {
            auto interval = NativeJson::ParseInt(item);
            if (!interval || *interval < 0) return bad("interval \"" + item + "\"");
            policy->policyIntervals.push_back(*interval);
            continue;
        }
        std::string body = item;
        // Removes the first and last characters when the item opens with a bracket; a lone "["
        // becomes an empty body.
        if (!body.empty() && body.front() == '[')
            body = body.size() >= 2 ? body.substr(1, body.size() - 2) : "";
        AdFillPolicyCell cell;
        if (!body.empty()) {
            for (auto& entry : Utils::Split(body, ',')) {
                auto parts = Utils::Split(entry, ':');
                if (parts.size() != 2 && parts.size() != 3) return bad("entry \"" + entry + "\"");
                if (!m_adTypeInfo2CTypeDic) return bad("no AdType table");
                auto info = m_adTypeInfo2CTypeDic->find(parts[0]);
                if (info == m_adTypeInfo2CTypeDic->end()) return bad("unknown code \"" + parts[0] + "\"");
                // The code leads to an enum name in the AdType table, and that name must also be
                // known to ADMgr, so a new kind needs both.
                auto kind = ADMgr::AdTypeFromName(info->second.adEnumName);
                if (!kind) return bad("unknown kind \"" + info->second.adEnumName + "\"");
                auto grade = NativeJson::ParseInt(parts[1]);
                if (!grade || *grade < 0) return bad("grade \"" + parts[1] + "\"");
                int count = 1;
                if (parts.size() == 3) {
                    auto c = NativeJson::ParseInt(parts[2]);
                    if (!c || *c < 1) return bad("count \"" + parts[2] + "\"");
                    count = *c;
                }
                cell.sortedAdTypes.push_back(*kind);
                cell.sortedAdGrades.push_back(static_cast<ADMgr::AdGrade>(*grade));
                // Kinds and grades are parallel lists in the order of the text, but counts are
                // keyed by kind: if a kind appears twice in a cell, the later count holds for both
                // entries.
                cell.adRequireNums[*kind] = count;
            }
        }
        // An empty cell is kept as well, so cells and intervals stay aligned: interval i follows
        // cell i.
        policy->sortedAdPolicieCells.push_back(std::move(cell));
    }
    return policy;
}

std::optional<std::string> QoGameConfig::GetNativeThemeById(int theme) {
    if (auto it = m_nativeThemes.find(theme); it != m_nativeThemes.end()) return it->second;
    std::string remote = RemoteText("native_theme" + std::to_string(theme));
    // Two characters or fewer, such as "{}", count as no theme. The remote text is asked for only
    // when m_nativeThemes lacks the number, so it does not override a theme held there.
    if (remote.size() > 2) return remote;
    return std::nullopt;
}
