#include "engine/Application.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/System.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace engine {

namespace {
// When the picture becomes still, what the busy frames freed goes back to the system (starting a
// scene frees much: the last scene, the content read while loading), at most this often.
constexpr double kTrimSeconds = 5;
} // namespace

AppOptions Application::ParseArgs(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 < argc) out = argv[++i];
        };
        if (a == "--data-dir") {
            next(o.dataDir);
        } else if (a == "--frames") {
            std::string n;
            next(n);
            char* end = nullptr;
            long long v = std::strtoll(n.c_str(), &end, 10);
            o.frames = (end && *end == 0 && !n.empty() && v >= 0) ? v : -1;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--screenshot") {
            next(o.screenshot);
        } else {
            o.unknown.push_back(a);
        }
    }
    return o;
}

void Backend::WaitForEvents(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

int Application::Run(Backend& backend, int64_t frames) {
    Runtime& rt = Runtime::Get();
    rt.SetMaxDeltaTime(1.0 / 3.0);
    int64_t done = 0;
    auto frameStart = std::chrono::steady_clock::now();
    auto lastTrim = frameStart - std::chrono::hours(1);
    bool trimDue = false;
    while (frames < 0 || done < frames) {
        if (!backend.PumpEvents()) break;
        rt.Step();
        backend.Present();
        ++done;
        if (rt.QuitRequested()) break;
        // Once the picture is still, what the busy frames freed goes back (at most every few
        // seconds: a trim soon after the last one waits in the idle frames).
        if (backend.UnchangedFrames() == kFramesBeforeIdle) trimDue = true;
        if (trimDue && backend.UnchangedFrames() >= kFramesBeforeIdle &&
            std::chrono::steady_clock::now() - lastTrim > std::chrono::duration<double>(kTrimSeconds)) {
            System::ReleaseFreeMemory();
            lastTrim = std::chrono::steady_clock::now();
            trimDue = false;
        }
        if (backend.PacesFrames() && backend.UnchangedFrames() >= kFramesBeforeIdle) {
            // Nothing moves: sleep until input, the next tick of the clocks or the next step of
            // an ambient animation, whichever comes first.
            backend.WaitForEvents(std::min(kIdleFrameSeconds, rt.WakeHint()));
            rt.SetWokeFromIdle(true);
            frameStart = std::chrono::steady_clock::now();
        } else if (backend.PacesFrames() && rt.TargetFrameRate() > 0) {
            rt.SetWokeFromIdle(false);
            auto budget = std::chrono::duration<double>(1.0 / rt.TargetFrameRate());
            auto next = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(budget);
            std::this_thread::sleep_until(next);
            frameStart = std::max(next, std::chrono::steady_clock::now() - std::chrono::milliseconds(100));
        }
    }
    rt.Quit();
    Log::Info("engine", "stopped after " + std::to_string(done) + " frames");
    return 0;
}

} // namespace engine
