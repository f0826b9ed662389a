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
};

} // namespace engine
