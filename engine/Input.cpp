#include "engine/Input.h"

namespace engine {

namespace {
InputService& S() {
    return Runtime::Get().Service<InputService>();
}
} // namespace

void InputService::EarlyUpdate() {
    for (int b = 0; b < 3; ++b)
        downThisFrame[b] = upThisFrame[b] = false;
    keysDown.clear();
    keysUp.clear();
    text.clear();
    canceled = false;
    lastPosition = position;
    bool buttonChanged[3] = {false, false, false};
    std::set<KeyCode> keyChanged;
    while (!queue.empty()) {
        Event& e = queue.front();
        bool stop = false;
        switch (e.kind) {
        case Event::Kind::Down:
        case Event::Kind::Up: {
            int b = e.button < 0 || e.button > 2 ? 0 : e.button;
            if (buttonChanged[b]) {
                stop = true;
                break;
            }
            bool down = e.kind == Event::Kind::Down;
            if (buttons[b] == down) break; // no change
            buttonChanged[b] = true;
            buttons[b] = down;
            (down ? downThisFrame : upThisFrame)[b] = true;
            position = e.position;
            if (down && b == 0) lastPosition = e.position; // a new touch starts without a delta
            break;
        }
        case Event::Kind::Move:
            if (buttonChanged[0]) {
                stop = true; // moves after a press or release belong to the next frame
                break;
            }
            position = e.position;
            break;
        case Event::Kind::Cancel:
            if (buttons[0]) {
                if (buttonChanged[0]) {
                    stop = true;
                    break;
                }
                buttons[0] = false;
                buttonChanged[0] = true;
                upThisFrame[0] = true;
                canceled = true;
            }
            break;
        case Event::Kind::KeyDown:
        case Event::Kind::KeyUp: {
            if (keyChanged.count(e.key)) {
                stop = true;
                break;
            }
            bool down = e.kind == Event::Kind::KeyDown;
            if (keys.count(e.key) == static_cast<size_t>(down)) break;
            keyChanged.insert(e.key);
            if (down) {
                keys.insert(e.key);
                keysDown.insert(e.key);
            } else {
                keys.erase(e.key);
                keysUp.insert(e.key);
            }
            break;
        }
        case Event::Kind::Text:
            text += e.text;
            break;
        case Event::Kind::Break:
            queue.pop_front();
            stop = true;
            break;
        }
        if (stop) break;
        queue.pop_front();
    }
    delta = position - lastPosition;
}

int Input::touchCount() {
    auto& s = S();
    if (s.heldByPlatform) return 0;
    return (s.buttons[0] || s.upThisFrame[0]) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    auto& s = S();
    Touch t;
    t.fingerId = index;
    if (s.heldByPlatform) {
        t.phase = TouchPhase::Canceled;
        return t;
    }
    t.position = s.position;
    t.deltaPosition = s.delta;
    if (s.downThisFrame[0])
        t.phase = TouchPhase::Began;
    else if (s.upThisFrame[0])
        t.phase = s.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    else if (s.delta.x != 0 || s.delta.y != 0)
        t.phase = TouchPhase::Moved;
    else
        t.phase = TouchPhase::Stationary;
    return t;
}

bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && !S().heldByPlatform && S().downThisFrame[b];
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && !S().heldByPlatform && S().buttons[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && !S().heldByPlatform && S().upThisFrame[b];
}
Vec2 Input::mousePosition() {
    return S().position;
}
bool Input::GetKeyDown(KeyCode k) {
    return !S().heldByPlatform && S().keysDown.count(k) != 0;
}
bool Input::GetKey(KeyCode k) {
    return !S().heldByPlatform && S().keys.count(k) != 0;
}
bool Input::GetKeyUp(KeyCode k) {
    return !S().heldByPlatform && S().keysUp.count(k) != 0;
}
const std::string& Input::inputString() {
    static const std::string kNothing;
    return S().heldByPlatform ? kNothing : S().text;
}

void Input::InjectPointerDown(Vec2 p, int button) {
    S().queue.push_back({InputService::Event::Kind::Down, p, button, {}, {}});
}
void Input::InjectPointerMove(Vec2 p) {
    S().queue.push_back({InputService::Event::Kind::Move, p, 0, {}, {}});
}
void Input::InjectPointerUp(Vec2 p, int button) {
    S().queue.push_back({InputService::Event::Kind::Up, p, button, {}, {}});
}
void Input::InjectPointerCancel() {
    S().queue.push_back({InputService::Event::Kind::Cancel, {}, 0, {}, {}});
}
void Input::InjectKeyDown(KeyCode k) {
    S().queue.push_back({InputService::Event::Kind::KeyDown, {}, 0, k, {}});
}
void Input::InjectKeyUp(KeyCode k) {
    S().queue.push_back({InputService::Event::Kind::KeyUp, {}, 0, k, {}});
}
void Input::InjectText(const std::string& utf8) {
    S().queue.push_back({InputService::Event::Kind::Text, {}, 0, KeyCode::Escape, utf8});
}
void Input::InjectTap(Vec2 p) {
    InjectPointerDown(p);
    InjectPointerUp(p);
}
void Input::InjectFrameBreak() {
    S().queue.push_back({InputService::Event::Kind::Break, {}, 0, {}, {}});
}
bool Input::HasPendingEvents() {
    return !S().queue.empty();
}
void Input::SetHeldByPlatform(bool held) {
    S().heldByPlatform = held;
}
bool Input::HeldByPlatform() {
    return S().heldByPlatform;
}

} // namespace engine
