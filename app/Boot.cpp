/*
 * Connects the framework, the seams and the shell content in one call, and names the first scene.
 * Settings and device facts are handed over as functions, so they are read at each call instead of
 * being copied at start.
 */
#include "app/Boot.h"

#include "app/PlayerStorageMgr.h"
#include "app/Seams.h"
#include "framework/FrameworkSources.h"
#include "native/XkJni.h"

#include "app/ShellTemplates.h"

namespace Boot {

void RegisterContent() {
    ConnectFramework();
    Seams::ConnectAll();
    RegisterShellContent();
}

void ConnectFramework() {
    // The store is looked up inside each function, so it may be absent: sound then counts as on,
    // the first-setting flag as false, and a frame rate is dropped.
    Kestrel::FrameworkSources::SetSettings({
        [] { return !PlayerStorageMgr::S() || PlayerStorageMgr::S()->isOpenSound(); },
        [] { return PlayerStorageMgr::S() && PlayerStorageMgr::S()->isFirstSettingInGame(); },
        [](float fps) {
            if (PlayerStorageMgr::S()) PlayerStorageMgr::S()->averageFps(fps);
        },
    });
    Kestrel::FrameworkSources::SetDevice({
        [] { return XkJni::IsIphoneX(); },
        [] { return XkJni::GetSafetyArea(true); },
        [] { return XkJni::IsHapticFeedBackSupported(); },
        [](int type) { XkJni::HapticFeedBackOccurre(type); },
        [] { return XkJni::GetDeviceId(); },
    });
}

std::string FirstScene() {
    return kLoadingSceneName;
}

} // namespace Boot
