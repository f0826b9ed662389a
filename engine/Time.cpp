/*
 * Answers the engine's static time queries, taking frame times, the time scale and the frame count
 * from the current Runtime, and calendar time from one process-wide WallClock that SetWallClock
 * can replace.
 */
#include "engine/Time.h"

#include "engine/Runtime.h"

#include <chrono>
#include <ctime>

namespace engine {

double SteadyTimeSource::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemWallClock::UnixNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::UtcOffsetSeconds(double unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, which returns shared static storage.
    localtime_r(&t, &local);
    // Seconds east of UTC, daylight saving at that moment included: UTC+1 gives 3600.
    return static_cast<int>(local.tm_gmtoff);
}

namespace {
std::shared_ptr<WallClock>& Wall() {
    // Built on first use, so calls made during static initialisation find a clock too.
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}
} // namespace

double Time::GameTime() {
    return Runtime::Get().Clock().gameTime;
}
double Time::RealTime() {
    return Runtime::Get().Clock().realTime;
}
double Time::DeltaTime() {
    return Runtime::Get().Clock().deltaTime;
}
double Time::UnscaledDeltaTime() {
    return Runtime::Get().Clock().unscaledDeltaTime;
}
double Time::TimeScale() {
    return Runtime::Get().Clock().timeScale;
}
void Time::SetTimeScale(double scale) {
    Runtime::Get().SetTimeScale(scale);
}
int64_t Time::FrameCount() {
    return Runtime::Get().Clock().frameCount;
}

double Time::UnixNow() {
    return Wall()->UnixNow();
}
int Time::UtcOffsetSeconds(double unixSeconds) {
    return Wall()->UtcOffsetSeconds(unixSeconds);
}
void Time::SetWallClock(std::shared_ptr<WallClock> clock) {
    Wall() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

} // namespace engine
