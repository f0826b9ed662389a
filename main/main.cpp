// The program: parses the options, registers the game and runs the frame loop on a backend.
//
//   solitaire                         a window (without a display: an error and exit status 1)
//   solitaire --headless --frames N   no window, N frames on a fixed 60 Hz clock
//   solitaire --screenshot F --frames N   N frames offscreen, then the last one as PNG file F
//   solitaire --scene NAME            starts in scene NAME (for example "showcase")
//   solitaire --scene screens --screenshot DIR   one picture per screen of the game into DIR
//   solitaire --size WxH              the window or picture size in pixels
//   solitaire --java                  the native calls cross JNI into the Java stand-ins of the SDK
#include "app/Boot.h"
#include "app/ScreenTour.h"
#include "app/Showcase.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/JniBridge.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlBackend.h"
#include "native/DesktopSdk.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct MainOptions {
    std::string scene;
    int width = 0, height = 0;
    bool java = false;
};

// Takes the options this file handles out of the unknown list.
MainOptions TakeMainOptions(std::vector<std::string>& unknown) {
    MainOptions m;
    std::vector<std::string> rest;
    for (size_t i = 0; i < unknown.size(); ++i) {
        const std::string& a = unknown[i];
        if (a == "--java") {
            m.java = true;
        } else if (a == "--scene" && i + 1 < unknown.size()) {
            m.scene = unknown[++i];
        } else if (a == "--size" && i + 1 < unknown.size()) {
            int w = 0, h = 0;
            if (std::sscanf(unknown[++i].c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 &&
                h <= 8192) {
                m.width = w;
                m.height = h;
            } else {
                engine::Log::Warning("main", "bad --size, expected WxH: " + unknown[i]);
            }
        } else {
            rest.push_back(a);
        }
    }
    unknown = rest;
    return m;
}

// --java: the native calls cross JNI into the Java stand-ins of an embedded virtual machine.
bool UseJavaBridge() {
    auto jni = engine::JniBridge::Start();
    if (!jni) {
        engine::Log::Error("main", "--java: the JNI bridge did not start; the in-process stand-in answers");
        return false;
    }
    engine::JavaBridge::Set(jni);
    return true;
}

bool IsTour(const MainOptions& m) {
    return m.scene == ScreenTour::kSceneName;
}

// The tour sets up a player of its own: it plays in a fresh folder and keeps its settings in
// memory, so the player's own data is never touched.
void OpenTourStorage(const engine::AppOptions& options) {
    std::string dir = options.dataDir;
    if (dir.empty()) {
        dir = (std::filesystem::temp_directory_path() / ("solitaire-screens-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::create_directories(dir);
    engine::Files::SetDataDir(dir);
    engine::SettingsStore::UseMemory();
}

void StartScene(const engine::AppOptions& options, const MainOptions& m) {
    if (IsTour(m))
        OpenTourStorage(options);
    else
        Boot::OpenStorage(options);
    // The phone's services: on the desktop a stand-in answers the game's native calls (in process,
    // or over JNI with --java).
    if (!m.java || !UseJavaBridge()) desktop::DesktopSdk::Install(engine::Files::DataDir());
    Boot::ConnectArt();
    Boot::RegisterContent();
    Showcase::Register();
    std::string scene = m.scene.empty() ? Boot::FirstScene() : m.scene;
    if (!engine::Scenes::Has(scene)) {
        engine::Log::Error("main", "unknown scene " + scene + "; starting " + Boot::FirstScene());
        scene = Boot::FirstScene();
    }
    engine::Runtime::Get().LoadScene(scene);
}

int Finish(int code) {
    engine::SettingsStore::Close();
    return code;
}

// The screen tour with a picture of every stop in the folder given to --screenshot.
int RunTour(engine::SdlBackend& backend, const engine::AppOptions& options, const MainOptions& m) {
    const std::string dir = options.screenshot;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        engine::Log::Error("main", "cannot make the folder " + dir + ": " + error.message());
        return 1;
    }
    int written = 0, failed = 0;
    ScreenTour::SetVisitor([&](const ScreenTour::Stop& stop, const std::vector<engine::SceneObject*>&) {
        if (backend.SaveScreenshot(engine::Files::Join(dir, stop.name + ".png")))
            ++written;
        else
            ++failed;
    });
    StartScene(options, m);
    int code = engine::Application::Run(backend, options.frames);
    ScreenTour::SetVisitor(nullptr);
    std::printf("Wrote %d pictures of screens into %s.\n", written, dir.c_str());
    if (!ScreenTour::Finished()) {
        std::printf("The tour stopped before its last screen.\n");
        return 1;
    }
    return failed ? 1 : code;
}

int RunHeadless(const engine::AppOptions& options, const MainOptions& m) {
    int64_t frames = options.frames < 0 ? 600 : options.frames;
    if (m.width > 0) engine::Screen::SetSize(m.width, m.height);
    engine::HeadlessBackend backend;
    StartScene(options, m);
    return Finish(engine::Application::Run(backend, frames));
}

} // namespace

int main(int argc, char** argv) {
    engine::AppOptions options = engine::Application::ParseArgs(argc, argv);
    MainOptions m = TakeMainOptions(options.unknown);
    for (auto& unknown : options.unknown)
        engine::Log::Warning("main", "unknown option: " + unknown);

    if (options.headless) {
        std::printf("Running headless for %lld frames.\n",
                    static_cast<long long>(options.frames < 0 ? 600 : options.frames));
        std::fflush(stdout);
        return RunHeadless(options, m);
    }

    if (!options.screenshot.empty()) {
        // A picture without a display: the software renderer draws on a surface.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::SdlBackend backend;
        engine::SdlBackend::Options o;
        o.offscreen = true;
        o.audio = false;
        if (m.width > 0) {
            o.width = m.width;
            o.height = m.height;
        } else {
            o.width = 640;
            o.height = 1066;
        }
        if (!backend.Init(o)) return 1;
        // a steady 60 Hz clock, so the picture does not depend on the machine's speed
        engine::Runtime::Get().SetTimeSource(std::make_unique<engine::FixedStepTimeSource>(1.0 / 60.0));
        if (IsTour(m)) return Finish(RunTour(backend, options, m));
        StartScene(options, m);
        int64_t frames = options.frames < 0 ? 30 : options.frames;
        int code = engine::Application::Run(backend, frames);
        if (!backend.SaveScreenshot(options.screenshot)) return Finish(1);
        std::printf("Wrote %s after %lld frames.\n", options.screenshot.c_str(),
                    static_cast<long long>(frames));
        return Finish(code);
    }

    engine::SdlBackend backend;
    engine::SdlBackend::Options o;
    if (m.width > 0) {
        o.width = m.width;
        o.height = m.height;
    }
    if (!backend.Init(o)) {
        // A game nobody can see is no use: say why and stop.
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const bool noDisplay = (!display || !*display) && (!wayland || !*wayland);
        std::fprintf(stderr, "%s\n",
                     noDisplay ? "No window could be opened: there is no display (DISPLAY is not set). "
                                 "Start it on a desktop or under Xvfb, or use --headless or "
                                 "--screenshot FILE."
                               : "No window could be opened on this display (see the log above). Use "
                                 "--headless or --screenshot FILE to run without a window.");
        return Finish(1);
    }
    StartScene(options, m);
    return Finish(engine::Application::Run(backend, options.frames));
}
