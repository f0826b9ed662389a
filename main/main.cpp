// The program: parses the options, registers the game and runs the frame loop on a backend.
#include "app/Boot.h"
#include "engine/Application.h"
#include "engine/DesktopSdk.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SettingsStore.h"
#include "engine/headless/HeadlessBackend.h"

#include <cstdio>

int main(int argc, char** argv) {
    engine::AppOptions options = engine::Application::ParseArgs(argc, argv);
    for (auto& unknown : options.unknown) engine::Log::Warning("main", "unknown option: " + unknown);

    int64_t frames = options.frames;
    if (frames < 0) frames = 600;
    std::printf("No window backend yet: running the game headless for %lld frames.\n",
                static_cast<long long>(frames));
    std::fflush(stdout);

    engine::HeadlessBackend backend;
    Boot::OpenStorage(options);
    // The phone's services: on the desktop a stand-in answers the game's native calls.
    engine::DesktopSdk::Install(engine::Files::DataDir());
    Boot::RegisterContent();
    engine::Runtime::Get().LoadScene(Boot::FirstScene());
    int code = engine::Application::Run(backend, frames);
    engine::SettingsStore::Close();
    return code;
}
