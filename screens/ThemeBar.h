#pragma once
// Colours a top, bottom or dialog bar by the theme of the city on the home screen: it hands the
// bar's GameTheme its four theme colours.
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "meta/CityInfo.h"

#include <string>

class ThemeBar : public engine::Component {
public:
    enum class BarType { DialogBar = 0, TopBar = 1, BottomBar = 2 };

    Jv::CityInfo::Theme theme = Jv::CityInfo::Theme::Blue;
    BarType barType = BarType::DialogBar;
    engine::Handle<engine::Image> m_imageBase;
    engine::Handle<engine::RawImage> m_imageSuit;
    engine::Handle<engine::Image> m_imageShadow;
    engine::Handle<engine::Image> m_imageMask;
    std::string m_spriteBaseRect = "bar";
    std::string m_spriteBaseCurved = "bar";

    // Puts a GameTheme and a ThemeBar on a bar whose base image is tinted by the city theme.
    static ThemeBar* Attach(engine::SceneObject& bar, engine::Image* base, BarType type);

    void OnStart() override;
};
