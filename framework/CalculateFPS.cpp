#include "framework/CalculateFPS.h"

#include "app/PlayerStorageMgr.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void CalculateFPS::ResetCounters() {
    mSecCount = 0;
    mLastFps = 0;
    mLastMintueFps = 0;
}

void CalculateFPS::OnUpdate() {
    if (m_bApplicationPause) return;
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
    if (mSecCount % 6 == 0) PlayerStorageMgr::S()->averageFps(static_cast<float>(mLastMintueFps / mSecCount));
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
