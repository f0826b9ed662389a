#pragma once
// Frame-rate meter: measures frames per second about once a second and hands the running average
// to the player storage every sixth measurement.
#include "engine/Math.h"
#include "engine/Object.h"

#include <string>

#include <cstdint>

class CalculateFPS : public engine::Component {
public:
    bool drawOnGUI() const { return m_drawOnGUI; }
    void drawOnGUI(bool value) { m_drawOnGUI = value; }

    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;

    // The overlay's text and colour ("Fps: 60\nAverage: 58"; green above 50, red at 40 or below).
    static std::string OverlayText();
    static engine::Color OverlayColor();

    static int64_t LastFps() { return mLastFps; }
    static int64_t SecCount() { return mSecCount; }
    static int64_t RunningAverage() { return mSecCount > 0 ? mLastMintueFps / mSecCount : 0; }
    // Forgets the process-wide counters (a new measuring run).
    static void ResetCounters();

private:
    void Measure();
    void UpdateOverlay();

    bool m_drawOnGUI = false;
    engine::Handle<engine::SceneObject> m_overlay;
    bool m_bApplicationPause = false;
    int mFrameCount = 0;
    int64_t mLastFrameTime = 0;
    static inline int64_t mSecCount = 0;
    static inline int64_t mLastFps = 0;
    static inline int64_t mLastMintueFps = 0;
};

// A simpler overlay: smoothed frame time.
class FPSDisplay : public engine::Component {
public:
    float deltaTime = 0;
    void OnUpdate() override;
    // "{fps} fps ({ms} ms)" as the overlay shows it.
    std::string Text() const;
};
