#pragma once
// The cities of the journey: a country and a city record as the tables of "city_datas" give them,
// the city's asset operations (its preview, background preview and card back from the city packs,
// its scene template and full background from its own bundles, the prefetch and release of those
// bundles), and the tables' store `Jv::DataMgr`.
#include "app/JvResMgr.h"
#include "engine/Localization.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Jv {

struct CountryInfo {
    std::string countryCode;
    std::string name;
    // The asset named by the code in "city_countryflags"; none for an unknown code.
    std::shared_ptr<engine::Sprite> GetCountryFlagSprite() const;
};

// A record with every field empty or 0 stands for no city.
struct CityInfo {
    enum class Theme : int { Red = 0, Green = 1, Blue = 2, Purple = 3 };
    std::string cityCode;
    int index = 0;
    int citySubIndex = 0;
    std::string countryCode;
    std::string templateName;
    std::string mainAbName;
    std::string bgAbName;
    Theme theme = Theme::Red;
    int package = 0;
    bool isNativeBundle = false;

    // The cities of the first journey are numbered below 1000.
    bool isOriginalCity() const { return index < 1000; }
    std::string name() const { return engine::Localization::Translate("CITY_NAME_" + cityCode); }
    bool isValidate() const { return countryCode.size() == 2; }
    static Theme ThemeOf(const std::string& uiColor);

    std::shared_ptr<engine::Sprite> GetPreviewSprite() const;
    std::shared_ptr<engine::Sprite> GetBackgroundPreviewSprite() const;
    std::shared_ptr<engine::Sprite> GetCardBackSprite() const;
    ResMgr::ResLoadRequestPtr GetCityTemplateAsync() const;
    ResMgr::ResLoadRequestPtr GetBackgroundSpriteAsync() const;
    // None for a city that is not valid.
    ResMgr::ABLoadRequestPtr PreloadMainAssetBundle() const;
    ResMgr::ABLoadRequestPtr PreloadBgAssetBundle() const;
    void ClearCityAssetBundle() const;
    void ClearBackgroundAssetBundle() const;
};

// A name read from a downloaded table that forms a bundle path, an asset name or an address: only
// letters, digits and '_' (and not empty).
bool IsSafeContentName(const std::string& name);

class DataMgr {
public:
    // The filled store (the tables are read on first use, once per world).
    static DataMgr& S();
    // Forgets the tables, so the next use reads them again (tests, a changed content folder).
    static void Reset();
    // Replaces the store with one read from these table texts (tests, a tool).
    static void UseTables(const std::string& countryText, const std::string& cityText);

    CityInfo GetCityInfo(int cityNo) const;
    CountryInfo GetCountryInfoByCode(const std::string& countryCode) const;
    const std::vector<CityInfo>& GetOriginalCityInfos() const { return m_originalCityInfos; }
    const std::vector<CityInfo>& GetNewTypeCityInfos() const { return m_newTypeCityInfos; }

    // Reads the two tables from their texts (the bundle's, or a test's).
    void PreloadDatas(const std::string& countryText, const std::string& cityText);

    bool m_dataIsLoaded = false;
    std::map<std::string, CountryInfo> m_loadedCountryInfos;
    std::map<int, CityInfo> m_loadedCityInfos;
    std::vector<CityInfo> m_originalCityInfos;
    std::vector<CityInfo> m_newTypeCityInfos;
};

} // namespace Jv
