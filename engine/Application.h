#pragma once
// The program's frame loop around a backend (a window, or headless), and its command-line options.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    // Reads input and window events; false when the user asked to close the program.
    virtual bool PumpEvents() { return true; }
    // Shows the frame.
    virtual void Present() {}
    // Whether the loop should wait for the frame rate (a window does, a headless run does not).
    virtual bool PacesFrames() const { return false; }
    // Frames in a row, up to the last one, whose picture did not change (nothing was drawn).
    virtual int64_t UnchangedFrames() const { return 0; }
    // Sleeps until input or a window event arrives, at most that long.
    virtual void WaitForEvents(double seconds);
};

struct AppOptions {
    std::string dataDir;    // --data-dir DIR
    int64_t frames = -1;    // --frames N: stop after N frames (-1: run until closed)
    bool headless = false;  // --headless
    std::string screenshot; // --screenshot FILE
    std::vector<std::string> unknown;
};

class Application {
public:
    static AppOptions ParseArgs(int argc, char** argv);
    // Runs frames until the backend closes, the game asks to quit or the frame budget is spent,
    // then delivers the quit to every component. Returns the process exit code.
    static int Run(Backend& backend, int64_t frames);

    // While nothing changes on screen a paced loop ticks this often (the game's clocks and
    // timers still run, at this resolution), sooner when an ambient animation's next step is due
    // (Runtime::WakeWithin), and wakes at once for input.
    static constexpr double kIdleFrameSeconds = 0.1;
    // Unchanged frames in a row after which the loop counts as idle.
    static constexpr int64_t kFramesBeforeIdle = 2;
};

} // namespace engine
