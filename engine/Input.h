#pragma once
// Pointer, touch and key input for the frame.
//
// Backends and tests inject events; at the start of each frame the queued events become the
// frame's state. A press and its release never land in one frame: the release waits for the next
// one, so every tap shows a Began frame and then an Ended frame. The mouse acts as the first touch.
// Positions are screen pixels from the bottom left.
#include "engine/Math.h"
#include "engine/Runtime.h"

#include <deque>
#include <set>
#include <string>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, Return, Backspace, Delete, Left, Right, Up, Down, Space, Tab, Home, End };

class Input {
public:
    // The frame's state.
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // Injection (backends and tests). Button 0 is the primary pointer, the touch.
    static void InjectPointerDown(Vec2 position, int button = 0);
    static void InjectPointerMove(Vec2 position);
    static void InjectPointerUp(Vec2 position, int button = 0);
    static void InjectPointerCancel();
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    static void InjectText(const std::string& utf8);
    // A press and release at one point (two frames).
    static void InjectTap(Vec2 position);
    // The events after this one wait for the next frame.
    static void InjectFrameBreak();
    static bool HasPendingEvents();

    // While a view of the platform covers the game (a store's payment sheet, a full-screen ad),
    // the game hears no pointer, key or text: these queries report nothing, and only the
    // interface events, which that view's own controls take, still see the pointer.
    static void SetHeldByPlatform(bool held);
    static bool HeldByPlatform();
};

// The per-runtime state behind Input.
class InputService : public RuntimeService {
public:
    void EarlyUpdate() override;
    int Order() const override { return -100; }

    struct Event {
        enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Text, Break } kind;
        Vec2 position;
        int button = 0;
        KeyCode key = KeyCode::Escape;
        std::string text;
    };
    std::deque<Event> queue;

    // Frame state.
    bool buttons[3] = {false, false, false};
    bool downThisFrame[3] = {false, false, false};
    bool upThisFrame[3] = {false, false, false};
    bool canceled = false;
    Vec2 position;
    Vec2 lastPosition;
    Vec2 delta;
    std::set<KeyCode> keys, keysDown, keysUp;
    std::string text;
    bool heldByPlatform = false;
};

} // namespace engine
