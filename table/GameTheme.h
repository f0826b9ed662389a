#pragma once
// Tints a set of interface images with the colour of the theme of the city shown on the home
// screen, and follows it when the city changes.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/EventSystem.h"
#include "meta/CityInfo.h"

#include <cstdint>
#include <map>
#include <vector>

class GameTheme : public engine::Component {
public:
    struct ThemeColor {
        Jv::CityInfo::Theme theme = Jv::CityInfo::Theme::Blue;
        engine::Color color;
        ThemeColor() = default;
        ThemeColor(Jv::CityInfo::Theme t, engine::Color c) : theme(t), color(c) {}
    };
    // 8 bits per channel.
    struct Color32 {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        engine::Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    };

    std::vector<ThemeColor> themeColor;
    std::vector<engine::Handle<engine::Image>> m_themeImages;
    std::map<Jv::CityInfo::Theme, Color32> kColorMap;

    // kColorMap from themeColor in array order (a later pair for a theme replaces an earlier one).
    void BuildColorMap();
    void Tint();
    void OnStart() override;
    void OnDestroy() override;

private:
    void RecvRefreshCity(int, const Kestrel::ObjectArray&);
    bool m_bListening = false;
};
