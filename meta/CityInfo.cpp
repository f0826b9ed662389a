/*
 * Turns the two city tables into records and the records into asset requests. DataMgr::S fills the
 * store on first use, and lookups then hand out copies, with an empty record for an unknown key.
 * Names that go into bundle or asset names are checked twice: city rows when they are read, and
 * sprite names again just before loading. The asset methods only combine the names of one record
 * with a fixed stem or ending and pass them to ResMgr, so they hold no state of their own.
 */
#include "meta/CityInfo.h"

#include "app/ArtRef.h"
#include "app/JvJsonHelper.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Jv {

namespace {
constexpr const char* kChannel = "city";
constexpr const char* kCityDatas = "city_datas";
constexpr const char* kCountryFlags = "city_countryflags";

// Null covers a refused name, an asset that did not load and a picture that could not be made, so
// callers test just the result.
std::shared_ptr<engine::Sprite> SpriteFrom(const std::string& bundle, const std::string& asset) {
    if (!IsSafeContentName(asset)) return nullptr;
    auto loaded = ResMgr::S()->LoadAsset(bundle, asset, engine::AssetKind::Sprite);
    return loaded ? MakeSpriteFromPng(*loaded) : nullptr;
}

// The stem "city_preview_pack" and package 3 give "city_preview_pack3".
std::string Pack(const char* stem, int package) {
    return stem + std::to_string(package);
}

// The store belongs to the world whose bundles it was read from: a new world reads the tables
// again instead of keeping what an earlier one found (or did not find).
struct DataMgrStore : engine::RuntimeService {
    std::unique_ptr<DataMgr> instance;
};

// Returns the slot itself, not the store in it, so that callers can fill, replace or empty it.
std::unique_ptr<DataMgr>& Instance() {
    return engine::Runtime::Get().Service<DataMgrStore>().instance;
}

// A name of a row that may not form a path keeps nothing: the city then has no assets.
std::string SafeName(const JsonData& row, const char* column) {
    std::string value = JsonHelper::GetString(row, column, "");
    if (value.empty() || IsSafeContentName(value)) return value;
    engine::Log::Error(kChannel, std::string("refused ") + column + " \"" + value + "\" of the city table");
    return {};
}
} // namespace

bool IsSafeContentName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    // The ranges are spelled out so that the result does not depend on the locale. "Old_Town2"
    // passes, while "a/b" and "a.b" fail at the third test character or before, which keeps path
    // separators and dots out.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

std::shared_ptr<engine::Sprite> CountryInfo::GetCountryFlagSprite() const {
    return SpriteFrom(kCountryFlags, countryCode);
}

// The comparison is exact, so "g" is not Green; every text other than the three letters gives Red.
CityInfo::Theme CityInfo::ThemeOf(const std::string& uiColor) {
    if (uiColor == "G") return Theme::Green;
    if (uiColor == "B") return Theme::Blue;
    if (uiColor == "P") return Theme::Purple;
    return Theme::Red;
}

std::shared_ptr<engine::Sprite> CityInfo::GetPreviewSprite() const {
    return templateName.empty() ? nullptr
                                : SpriteFrom(Pack("city_preview_pack", package), templateName + "_Preview");
}
std::shared_ptr<engine::Sprite> CityInfo::GetBackgroundPreviewSprite() const {
    return templateName.empty()
               ? nullptr
               : SpriteFrom(Pack("city_bgpreview_pack", package), templateName + "_BgPreview");
}
std::shared_ptr<engine::Sprite> CityInfo::GetCardBackSprite() const {
    return templateName.empty() ? nullptr
                                : SpriteFrom(Pack("city_cardback_pack", package), templateName + "_CardBack");
}
ResMgr::ResLoadRequestPtr CityInfo::GetCityTemplateAsync() const {
    // The names are used as they are. ShowCity and the preview dialog both check for an empty
    // template name before they come here.
    return ResMgr::S()->LoadAssetAsync(mainAbName, templateName);
}
ResMgr::ResLoadRequestPtr CityInfo::GetBackgroundSpriteAsync() const {
    return ResMgr::S()->LoadAssetAsync(bgAbName, templateName + "_BigBG");
}
ResMgr::ABLoadRequestPtr CityInfo::PreloadMainAssetBundle() const {
    // Valid means here that the country code has two characters; the bundle name itself is not
    // tested.
    return isValidate() ? ResMgr::S()->CacheAssetBundleFromWeb(mainAbName) : nullptr;
}
ResMgr::ABLoadRequestPtr CityInfo::PreloadBgAssetBundle() const {
    return isValidate() ? ResMgr::S()->CacheAssetBundleFromWeb(bgAbName) : nullptr;
}
void CityInfo::ClearCityAssetBundle() const {
    if (!mainAbName.empty()) ResMgr::S()->UnloadAssetBundle(mainAbName);
}
void CityInfo::ClearBackgroundAssetBundle() const {
    if (!bgAbName.empty()) ResMgr::S()->UnloadAssetBundle(bgAbName);
}

DataMgr& DataMgr::S() {
    auto& instance = Instance();
    if (!instance) {
        // The store is put in place even when a table is missing. Lookups then return empty
        // records, and the tables are not read again until Reset or a new world.
        instance = std::make_unique<DataMgr>();
        auto country = ResMgr::S()->LoadAsset(kCityDatas, "Country", engine::AssetKind::Text);
        auto city = ResMgr::S()->LoadAsset(kCityDatas, "City", engine::AssetKind::Text);
        if (!country || !city) engine::Log::Error(kChannel, "the city tables of city_datas are missing");
        instance->PreloadDatas(country ? country->Data() : "", city ? city->Data() : "");
    }
    return *instance;
}

void DataMgr::Reset() {
    Instance().reset();
}

void DataMgr::UseTables(const std::string& countryText, const std::string& cityText) {
    // The old store is destroyed here, so a reference taken from S() earlier must not be used
    // afterwards.
    Instance() = std::make_unique<DataMgr>();
    Instance()->PreloadDatas(countryText, cityText);
}

// Meant to run once on a fresh store: the maps would overwrite equal keys, but the two lists would
// grow by the same cities again.
void DataMgr::PreloadDatas(const std::string& countryText, const std::string& cityText) {
    m_dataIsLoaded = true;
    // A country table that cannot be read does not stop the cities from being read.
    if (auto countries = JsonHelper::ToObject(countryText); countries && countries->is_array()) {
        for (const auto& row : *countries) {
            if (!row.is_object()) continue;
            CountryInfo info;
            info.countryCode = JsonHelper::GetString(row, "Code", "");
            info.name = JsonHelper::GetString(row, "Name", "");
            m_loadedCountryInfos[info.countryCode] = info;
        }
    }
    auto cities = JsonHelper::ToObject(cityText);
    if (!cities || !cities->is_array()) return;
    for (const auto& row : *cities) {
        if (!row.is_object()) continue;
        CityInfo info;
        info.cityCode = SafeName(row, "code");
        info.index = JsonHelper::GetInt(row, "index", 0);
        info.citySubIndex = JsonHelper::GetInt(row, "subIndex", 0);
        info.countryCode = SafeName(row, "country");
        info.templateName = SafeName(row, "prefabName");
        info.mainAbName = SafeName(row, "mainAbName");
        info.bgAbName = SafeName(row, "bgAbName");
        info.theme = CityInfo::ThemeOf(JsonHelper::GetString(row, "uiColor", ""));
        info.package = JsonHelper::GetInt(row, "package", 0);
        info.isNativeBundle = JsonHelper::GetBool(row, "isNativeBundle", false);
        // With two rows of the same index the map keeps the later one, while the lists keep both,
        // in table order. Index 999 goes to the original cities and index 1000 to the new ones.
        m_loadedCityInfos[info.index] = info;
        (info.isOriginalCity() ? m_originalCityInfos : m_newTypeCityInfos).push_back(info);
    }
}

CityInfo DataMgr::GetCityInfo(int cityNo) const {
    auto it = m_loadedCityInfos.find(cityNo);
    return it == m_loadedCityInfos.end() ? CityInfo{} : it->second;
}

CountryInfo DataMgr::GetCountryInfoByCode(const std::string& countryCode) const {
    auto it = m_loadedCountryInfos.find(countryCode);
    return it == m_loadedCountryInfos.end() ? CountryInfo{} : it->second;
}

} // namespace Jv
