/*
 * Looks up the displayed city's theme in a colour map and paints the images with it, at start and
 * on each RefreshCity message. The map must be built before the first Tint, and again if
 * themeColor changes.
 */
#include "table/GameTheme.h"

#include "meta/TaskCityMgr.h"

#include <algorithm>
#include <cmath>

namespace {
uint8_t To8(float v) {
    // Clamps first so the cast fits a byte; 0.5 gives 127.5, rounded to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}
} // namespace

void GameTheme::BuildColorMap() {
    kColorMap.clear();
    for (const ThemeColor& tc : themeColor)
        kColorMap[tc.theme] = {To8(tc.color.r), To8(tc.color.g), To8(tc.color.b), To8(tc.color.a)};
}

void GameTheme::OnStart() {
    BuildColorMap();
    Kestrel::EventSystem::S()->Register(Kestrel::eUICommonMessage::RefreshCity,
                                        Kestrel::OnEvent(this, &GameTheme::RecvRefreshCity));
    m_bListening = true;
    Tint();
}

void GameTheme::OnDestroy() {
    // Unregisters only if OnStart got as far as registering.
    if (m_bListening)
        Kestrel::EventSystem::S()->UnRegister(Kestrel::eUICommonMessage::RefreshCity,
                                              Kestrel::OnEvent(this, &GameTheme::RecvRefreshCity));
}

void GameTheme::RecvRefreshCity(int, const Kestrel::ObjectArray&) {
    Tint();
}

void GameTheme::Tint() {
    auto theme = TaskCityMgr::S()->GetDisplayedCity().theme;
    auto it = kColorMap.find(theme);
    // A theme without a colour leaves the images as they are.
    if (it == kColorMap.end()) return;
    engine::Color c = it->second.ToColor();
    for (auto& image : m_themeImages)
        if (image) image->color(c);
}
