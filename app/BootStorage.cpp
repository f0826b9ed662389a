#include "app/Boot.h"

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace Boot {

void OpenStorage(const engine::AppOptions& options) {
    if (!options.dataDir.empty()) engine::Files::SetDataDir(options.dataDir);
    std::string path = engine::Files::Join(engine::Files::DataDir(), "settings.db");
    if (!engine::SettingsStore::Open(path))
        engine::Log::Error("boot",
                           "the settings store could not be opened at " + path + "; playing from memory");
}

} // namespace Boot
