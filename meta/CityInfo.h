#pragma once
// A city of the journey, as far as the table's dressing reads it: its name stem and its theme.
// The journey, its cities and their bundles come with the city work.
#include <string>

namespace Jv {

struct CityInfo {
    enum class Theme : int { Red = 0, Green = 1, Blue = 2, Purple = 3 };
    std::string templateName;
    std::string bgAbName;
    int package = 0;
    Theme theme = Theme::Blue;
};

} // namespace Jv
