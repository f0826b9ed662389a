#pragma once
// A city of the journey, as far as the table's dressing and the top bar read it: its name stem,
// its theme, its number, its code and its country.
// The journey, its cities and their bundles come with the city work.
#include "engine/Localization.h"

#include <string>

namespace Jv {

struct CityInfo {
    enum class Theme : int { Red = 0, Green = 1, Blue = 2, Purple = 3 };
    std::string templateName;
    std::string bgAbName;
    int package = 0;
    Theme theme = Theme::Blue;
    int index = 0;
    std::string cityCode;
    std::string countryCode;

    // The cities of the first journey are numbered below 1000.
    bool isOriginalCity() const { return index < 1000; }
    std::string name() const { return engine::Localization::Translate("CITY_NAME_" + cityCode); }
};

} // namespace Jv
