#pragma once
// A fresh application shell per test: an in-memory settings store, a recording bridge, the
// English terms of the source tree, the shell's scenes and templates, and helpers that build a
// bare interface (camera, "Canvas", panel manager) or boot the whole application.
#include "PlayerTestSupport.h"
#include "TestSupport.h"
#include "native/NativeTestSupport.h"

#include "ads/ADMgr.h"
#include "app/Boot.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/ShellTemplates.h"
#include "app/UIDialog.h"
#include "app/UIMgr.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Localization.h"
#include "engine/RecordingBridge.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTest.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"
#include "native/JavaClasses.h"
#include "native/MvAd.h"
#include "native/QoAdjust.h"
#include "table/GameManager.h"
#include "table/TableHooks.h"

#include <memory>
#include <string>

namespace shelltest {

using Kestrel::eUIClassName;
using playertest::BusRecorder;

inline std::string SourceDir() {
#ifdef SOLITAIRE_SOURCE_DIR_PATH
    return SOLITAIRE_SOURCE_DIR_PATH;
#else
    return ".";
#endif
}

class ShellTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::SettingsStore::UseMemory();
        nativetest::ResetNativeState();
        bridge = std::make_shared<engine::RecordingBridge>();
        engine::JavaBridge::Set(bridge);
        // The installed version, which a device always reports (the remote current version's
        // default, so no update is offered).
        bridge->Answer(JavaClasses::kXkJni, "getAppVersion", engine::JavaResult::String("1.0.0"));
        wall = std::make_shared<engine::ManualWallClock>(playertest::kDay1Noon, 0);
        engine::Time::SetWallClock(wall);
        engine::Screen::Reset();
        engine::Localization::Reset();
        engine::Localization::SetDeviceLocaleForTests("en_US.UTF-8");
        engine::Files::SetResourcesDir(SourceDir() + "/assets/resources");
        DataManager::SetTableTextSource(nullptr);
        DataManager::SetTableFolder(SourceDir() + "/assets/bundles/pz_datas");
        PlayerStorageMgr::S()->ResetSessionValues();
        TableHooks::Reset();
        Utils::SeedRandom(7);
        RegisterShellContent();
        ADMgr::S()->ResetForTests();
        bannerPauses = ADMgr::S()->bannerPausingCount();
        bbannerPauses = ADMgr::S()->bbannerPausingCount();
    }
    void TearDown() override {
        engine::Tweens::KillAll();
        engine::Runtime::Reset();
        engine::JavaBridge::Set(nullptr);
        nativetest::ResetNativeState();
        engine::Time::SetWallClock(nullptr);
        engine::Localization::Reset();
        engine::Files::SetResourcesDir("");
        engine::Screen::Reset();
        TableHooks::Reset();
        // Every test leaves the counted pauses of the banners and the open-dialog count as it found them.
        EXPECT_EQ(ADMgr::S()->bannerPausingCount(), bannerPauses);
        EXPECT_EQ(ADMgr::S()->bbannerPausingCount(), bbannerPauses);
        EXPECT_EQ(UIDialog::sPops, 0);
        RuntimeTest::TearDown();
    }

    // The next process on the same device: a fresh world and fresh native fronts, the same store.
    void NewProcess() {
        engine::Tweens::KillAll();
        RuntimeTest::TearDown();
        RuntimeTest::SetUp();
        nativetest::ResetNativeState();
        bridge->ClearCalls();
    }

    // A bare interface: camera, "Canvas" with its audio source, and the panel manager with the
    // block panel (inactive) and the top bar, as the game controller opens them.
    UIMgr& BuildInterface() {
        engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
        engine::SceneObject* canvas = engine::Canvas::CreateRoot("Canvas", {640, 1066}, 0);
        canvas->AddComponent<engine::AudioSource>();
        ui = engine::Handle<UIMgr>(engine::SceneObject::Create("UIMgr")->AddComponent<UIMgr>());
        ui->OpenDontDestroyPanel(eUIClassName::BlockPanel,
                                 [](engine::SceneObject* o) { o->SetActive(false); });
        ui->OpenDontDestroyPanel(eUIClassName::TopPanel);
        Frame();
        return *ui;
    }

    engine::SceneObject* Block() { return ui->GetOpenedUIPanelByName(eUIClassName::BlockPanel); }
    bool BlockActive() {
        engine::SceneObject* b = Block();
        return b && b->ActiveSelf();
    }

    // Taps a control and lets the press and the release happen.
    bool Tap(const std::string& nameOrText) {
        if (!engine::UiTest::TapButton(nameOrText)) return false;
        Frames(3);
        return true;
    }
    bool Shows(const std::string& text) { return engine::UiTest::HasText(text); }

    // As the program starts: art and content first, then the loading scene until scene "game";
    // false when scene "game" never came.
    bool BootAsMain() {
        // The bundles the build made, where the program finds them.
        engine::Files::SetStreamingAssetsDir(std::string(SOLITAIRE_BINARY_DIR_PATH) + "/streaming-assets");
        Boot::ConnectArt();
        Boot::RegisterContent();
        World().LoadScene(kLoadingSceneName);
        for (int i = 0; i < 200 && World().ActiveSceneName() != kGameSceneName; ++i)
            Frame(0.05);
        if (World().ActiveSceneName() != kGameSceneName) return false;
        for (int i = 0; i < 30; ++i)
            Frame(0.05);
        return true;
    }

    std::shared_ptr<engine::RecordingBridge> bridge;
    std::shared_ptr<engine::ManualWallClock> wall;
    engine::Handle<UIMgr> ui;
    int bannerPauses = 0;
    int bbannerPauses = 0;
};

} // namespace shelltest
