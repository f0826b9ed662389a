#include "engine/ui/UiTest.h"

#include "engine/Input.h"

namespace engine {

bool UiTest::HasText(const std::string& text) {
    return Snapshot().FindText(text) != nullptr;
}

bool UiTest::FindText(const std::string& text, Rect& rect) {
    DrawList list = Snapshot();
    const VisibleItem* item = list.FindText(text);
    if (!item) return false;
    rect = item->rect;
    return true;
}

bool UiTest::TapButton(const std::string& key) {
    DrawList list = Snapshot();
    const VisibleItem* c = list.FindControl(key);
    if (!c || !c->interactable) return false;
    TapAt(Centre(c->rect));
    return true;
}

void UiTest::TapAt(Vec2 p) {
    Input::InjectTap(p);
}

void UiTest::Drag(Vec2 from, Vec2 to, int steps) {
    if (steps < 1) steps = 1;
    Input::InjectPointerDown(from);
    // each move waits for its own frame: a press and a move in one frame would skip the drag start
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        Input::InjectPointerMove(from + (to - from) * t);
        Input::InjectFrameBreak();
    }
    Input::InjectPointerUp(to);
}

void UiTest::Type(const std::string& utf8) {
    Input::InjectText(utf8);
}

} // namespace engine
