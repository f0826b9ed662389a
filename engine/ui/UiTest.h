#pragma once
// Driving the interface as a person would, for tests and scripted runs: find what is on screen,
// tap a control by its name or text, drag, type. Taps and drags are injected input; run frames
// afterwards (a tap takes two: the press, then the release).
#include "engine/Math.h"
#include "engine/ui/DrawList.h"

#include <string>

namespace engine {

class UiTest {
public:
    static DrawList Snapshot() { return DrawList::Build(true); }
    static std::string Dump() { return Snapshot().Dump(); }
    static bool HasText(const std::string& text);
    // Screen rectangle of the visible text (exact, else containing); false when not shown.
    static bool FindText(const std::string& text, Rect& rect);

    // Injects a tap at the centre of the control (button, toggle...) named so or showing that
    // text; false when there is none or it is not interactable.
    static bool TapButton(const std::string& nameOrText);
    static void TapAt(Vec2 screen);
    // Press at from, moves in steps (one a frame once frames run), release at to.
    static void Drag(Vec2 from, Vec2 to, int steps = 5);
    static void Type(const std::string& utf8);
    static Vec2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
};

} // namespace engine
