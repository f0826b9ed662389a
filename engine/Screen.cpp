/*
 * Holds one process-wide screen size and an optional safe area, and raises a counter on each
 * SetSize call, even when the size stays the same.
 */
#include "engine/Screen.h"

#include <optional>

namespace engine {

namespace {
struct ScreenState {
    int width = 640;
    int height = 1066;
    std::optional<Rect> safeArea;
};
uint64_t g_generation = 1;
ScreenState& State() {
    static ScreenState s;
    return s;
}
} // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}

uint64_t Screen::Generation() {
    return g_generation;
}

void Screen::SetSize(int width, int height) {
    ++g_generation;
    // Zero and negative sizes become 1, so SetSize(0, 800) stores 1 x 800 and the stored size
    // stays positive.
    State().width = width > 0 ? width : 1;
    State().height = height > 0 ? height : 1;
}

Rect Screen::SafeArea() {
    auto& s = State();
    if (s.safeArea) return *s.safeArea;
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSafeArea(Rect area) {
    State().safeArea = area;
}
void Screen::ClearSafeArea() {
    State().safeArea.reset();
}
void Screen::Reset() {
    State() = ScreenState{};
}

} // namespace engine
