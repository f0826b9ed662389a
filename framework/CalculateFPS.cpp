#include "framework/CalculateFPS.h"
#include "framework/FrameworkSources.h"

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void CalculateFPS::ResetCounters() {
    mSecCount = 0;
    mLastFps = 0;
    mLastMintueFps = 0;
}

std::string CalculateFPS::OverlayText() {
    return "Fps: " + std::to_string(mLastFps) + "\nAverage: " + std::to_string(RunningAverage());
}

engine::Color CalculateFPS::OverlayColor() {
    if (mLastFps > 50) return {0, 1, 0, 1};
    if (mLastFps <= 40) return {1, 0, 0, 1};
    return {1, 0.92f, 0.016f, 1};
}

// The reading in the lower quarter of the screen, at its left edge, over everything else.
void CalculateFPS::UpdateOverlay() {
    bool show = m_drawOnGUI && !m_bApplicationPause && mSecCount > 0;
    engine::SceneObject* overlay = m_overlay.Get();
    if (!show) {
        if (overlay) overlay->SetActive(false);
        return;
    }
    if (!overlay) {
        engine::SceneObject* canvas = engine::Runtime::Get().Find("Canvas");
        if (!canvas) return;
        overlay = engine::SceneObject::Create("FpsOverlay", canvas);
        auto* rt = overlay->AddComponent<engine::RectTransform>();
        // The label of 64 x 32 hanging from the line a quarter of the screen above its bottom, the
        // reading drawn from its lower left: its second line on the label, its first running up
        // past it. The box holds both lines whole (one of 64 x 32 would wrap them into fragments)
        // and keeps the label's lower left corner, 32 under that line.
        rt->SetAnchors({0, 0.25f}, {0, 0.25f});
        rt->pivot({0, 0});
        rt->sizeDelta({260, 80});
        rt->anchoredPosition({0, -32});
        auto* text = overlay->AddComponent<engine::Text>();
        text->fontSize(32);
        text->alignment(engine::TextAnchor::LowerLeft);
        text->raycastTarget(false);
        auto* sorting = overlay->AddComponent<engine::Canvas>();
        sorting->overrideSorting(true);
        sorting->sortingOrder(32767);
        m_overlay = overlay;
    }
    overlay->SetActive(true);
    if (auto* text = overlay->GetComponent<engine::Text>()) {
        text->text(OverlayText());
        text->color(OverlayColor());
    }
}

void CalculateFPS::OnUpdate() {
    Measure();
    UpdateOverlay();
}

void CalculateFPS::Measure() {
    if (m_bApplicationPause) return;
    if (engine::Runtime::Get().WokeFromIdle()) {
        // The frame loop slept because nothing moved on screen: like a pause, that time says
        // nothing about the frame rate, and the measurement starts over.
        mLastFrameTime = 0;
        mFrameCount = 0;
        return;
    }
    ++mFrameCount;
    // Milliseconds of the engine's real clock, counted from 1 so that 0 keeps meaning "restart".
    int64_t now = static_cast<int64_t>(std::floor(engine::Time::RealTime() * 1000.0)) + 1;
    if (mLastFrameTime == 0) mLastFrameTime = now;
    int64_t elapsed = now - mLastFrameTime;
    if (elapsed < 1000) return;
    double rate = static_cast<double>(mFrameCount) / (static_cast<double>(elapsed) / 1000.0);
    mLastFps = std::min<int64_t>(static_cast<int64_t>(rate), 60);
    mFrameCount = 0;
    mLastFrameTime = now;
    mLastMintueFps += mLastFps;
    mSecCount += 1;
    if (mSecCount % 6 == 0)
        Kestrel::FrameworkSources::AverageFps(static_cast<float>(mLastMintueFps / mSecCount));
}

void CalculateFPS::OnApplicationPause(bool paused) {
    m_bApplicationPause = paused;
    mLastFrameTime = 0;
    mFrameCount = 0;
}

void FPSDisplay::OnUpdate() {
    deltaTime += (static_cast<float>(engine::Time::UnscaledDeltaTime()) - deltaTime) * 0.1f;
}

std::string FPSDisplay::Text() const {
    char buffer[64];
    float fps = deltaTime > 0 ? 1.f / deltaTime : 0.f;
    std::snprintf(buffer, sizeof buffer, "%.0f fps (%.1f ms)", fps, deltaTime * 1000.f);
    return buffer;
}
