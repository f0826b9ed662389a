#pragma once
// The full-screen "loading" curtain raised just before a full-screen ad. After its lock time it
// freezes game time and sound and a tap closes it (running the caller's callback once: for a
// rewarded video that counts as a watched video). It closes when the native ad closes. However it
// goes (closed, or destroyed with its scene), the time scale, the sound and the ad manager's
// presenting flag are given back exactly once. Only what the lock took is given back: a curtain
// closed before its lock ended leaves the time scale and the sound as others have set them.
#include "engine/Object.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class ADBreakPanel : public engine::Component {
public:
    using Action = std::function<void()>;

    static void Show(float lockSeconds, Action manualCancelCallback);
    static void Hide();
    static bool IsShown();

    // The game time scale in force when the curtain was raised.
    static inline float oldTimeScale = 1;

    float m_lockDuration = 0;
    Action m_manualCancelCallback;
    int m_nTimer = -1;
    engine::Handle<engine::Image> m_imageMask;
    engine::Handle<engine::Image> m_imageLoading;
    engine::Handle<engine::Text> m_textLoading;
    engine::Handle<engine::Button> m_button;
    bool m_locked = false; // the lock ended: time and sound are held

    void OnStart() override;
    void OnDestroy() override;

private:
    void OnLockEnd();
    void OnTap();
    // Gives back what the curtain holds (once).
    void Restore();
    bool m_restored = false;
};
