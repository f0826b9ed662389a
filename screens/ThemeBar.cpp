/*
 * Gives a bar its city-theme colouring: Attach adds a GameTheme and a ThemeBar to one object, and
 * at start the bar hands that GameTheme its colours and scales the suit pattern for notched
 * screens.
 */
#include "screens/ThemeBar.h"

#include "engine/ui/RectTransform.h"
#include "framework/FixIphoneX.h"
#include "native/XkJni.h"
#include "table/GameTheme.h"

namespace {
// Turns 0 to 255 channels into 0 to 1; the float divisor keeps 101 from becoming 0 (it gives about
// 0.396).
engine::Color Rgba8(int r, int g, int b, int a) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}
} // namespace

ThemeBar* ThemeBar::Attach(engine::SceneObject& bar, engine::Image* base, BarType type) {
    auto* gameTheme = bar.AddComponent<GameTheme>();
    if (base) gameTheme->m_themeImages.push_back(engine::Handle<engine::Image>(base));
    auto* themeBar = bar.AddComponent<ThemeBar>();
    themeBar->barType = type;
    if (base) themeBar->m_imageBase = engine::Handle<engine::Image>(base);
    return themeBar;
}

void ThemeBar::OnStart() {
    if (auto* gameTheme = Owner().GetComponent<GameTheme>()) {
        using T = Jv::CityInfo::Theme;
        gameTheme->themeColor = {{T::Blue, Rgba8(101, 144, 255, 255)},
                                 {T::Green, Rgba8(9, 148, 158, 255)},
                                 {T::Purple, Rgba8(145, 109, 223, 255)},
                                 {T::Red, Rgba8(188, 90, 131, 255)}};
        // The theme may have started before this bar: build its map again and tint now.
        gameTheme->BuildColorMap();
        gameTheme->Tint();
    }
    // On a screen with a notch the suit pattern tiles at twice its pixel size.
    engine::RawImage* suit = m_imageSuit.Get();
    if (suit && XkJni::IsIphoneX() && Owner().GetComponent<FixIphoneX>()) {
        const auto& texture = suit->texture();
        auto* rt = suit->Owner().GetComponent<engine::RectTransform>();
        if (texture && rt && texture->Width() > 0 && texture->Height() > 0) {
            engine::Rect r = rt->rect();
            // With a rect 1200 wide and a texture 100 wide this gives 1200 / 100 * 0.5 = 6
            // repeats, each 200 wide. The size test above keeps the division from meeting a zero.
            suit->uvRect({0, 0, r.width / texture->Width() * 0.5f, r.height / texture->Height() * 0.5f});
        }
    }
}
