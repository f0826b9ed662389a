#include "app/Boot.h"

#include "app/CommonDialog.h"
#include "app/ShellTemplates.h"
#include "app/UIMgr.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SettingsStore.h"
#include "framework/Timer.h"

namespace Boot {

namespace {

// Whether the player was told, and the timer of the telling that waits: both belong to the world
// whose timer and dialogs they name, so a new world never waits for a timer of an old one.
struct StoreNotice : engine::RuntimeService {
    int tellTimer = -1;
    bool told = false;
};

StoreNotice& Notice() {
    return engine::Runtime::Get().Service<StoreNotice>();
}

// Shows the message once a panel manager is there; its button starts scene "game" again, so that
// every part of the game reads the saved values instead of the ones of this session.
void TellPlayer(int) {
    UIMgr* ui = UIMgr::Current();
    StoreNotice& notice = Notice();
    if (!ui || notice.told) return;
    notice.told = true;
    if (auto* timer = Kestrel::Timer::Peek()) timer->Cancel(notice.tellTimer);
    notice.tellTimer = -1;
    CommonDialog::Show(
        CommonDialog::TranslateOrSelf("Warning"), CommonDialog::TranslateOrSelf("StoreUnavailableProgress"),
        std::nullopt,
        [] {
            if (engine::Runtime::Get().ActiveSceneName() == kGameSceneName)
                engine::Runtime::Get().LoadScene(kGameSceneName);
        },
        true);
}

} // namespace

void OnStoreReloaded() {
    engine::Log::Error("boot", "the settings store was unavailable and has been read again; the player's "
                               "saved progress is restored and what was played meanwhile is not kept");
    StoreNotice& notice = Notice();
    if (notice.told || notice.tellTimer != -1) return;
    // Told from inside a save: the dialog opens on a later frame.
    notice.tellTimer = Kestrel::Timer::S()->Post2Really(TellPlayer, 0.1, -1);
}

void OpenStorage(const engine::AppOptions& options) {
    if (!options.dataDir.empty()) engine::Files::SetDataDir(options.dataDir);
    std::string path = engine::Files::Join(engine::Files::DataDir(), "settings.db");
    engine::SettingsStore::SetReloadListener(OnStoreReloaded);
    if (!engine::SettingsStore::Open(path))
        engine::Log::Error("boot",
                           "the settings store could not be opened at " + path + "; playing from memory");
}

} // namespace Boot
