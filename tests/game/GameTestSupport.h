#pragma once
// A player on a fixed day with the game controller of a fresh scene, and recorders of what the
// controller hands out: home-queue messages, analytics events and interstitial asks.
#include "app/PlayerTestSupport.h"

#include "ads/ADMgr.h"
#include "app/Boot.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/RecordingBridge.h"
#include "engine/ui/UiTest.h"
#include "meta/TaskDailySign.h"
#include "native/JavaClasses.h"
#include "native/MvIAP.h"
#include "native/TAData.h"
#include "native/XkJni.h"
#include "screens/PausePanel.h"
#include "table/GameData.h"
#include "table/GameMgr.h"
#include "table/WinAni3dEvents.h"

#include <string>
#include <vector>

namespace gametest {

class GameTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::Files::SetResourcesDir(SourceDir() + "/assets/resources");
        engine::Localization::Reset();
        bridge = std::make_shared<engine::RecordingBridge>();
        engine::JavaBridge::Set(bridge);
        // The installed version, which a device always reports (the remote current version's
        // default, so no update is offered).
        bridge->Answer(JavaClasses::kXkJni, "getAppVersion", engine::JavaResult::String("1.0.0"));
        PlayerPrefsMgr::SetInt(TAData::kNeedSendKey, 1);
        TAData::eventSent.Add(this, [this](const std::string& name, const nlohmann::ordered_json& p) {
            events.push_back(name);
            eventProperties.push_back(p);
        });
        ADMgr::S()->ResetForTests();
        MvIAP::delegateCheckNoAd = nullptr;
        XkJni::IsPausedByApp(false);
        if (PausePanel::IsShown()) PausePanel::ForceClose();
        // Today's sign-in is done and the rating was asked for once, so that their pop-ups cover
        // no screen under test (their own tests start without them).
        TaskDailySign().SetTodayIsSigned(1);
        PlayerStorageMgr::S()->showRatePanelCount(1);
    }
    void TearDown() override {
        TAData::eventSent.Remove(this);
        MvIAP::delegateCheckNoAd = nullptr;
        if (PausePanel::IsShown()) PausePanel::ForceClose();
        engine::JavaBridge::Set(nullptr);
        PlayerTest::TearDown();
    }

    // The player's data as at an entry of the game scene, then the controller's scene start.
    GameMgr& StartScene() {
        Enter();
        GameMgr* mgr = GameMgr::S();
        mgr->InitData();
        mgr->eventHomeQueueMessage.Set(this,
                                       [this](const Mv::PQMessage& m) { queued.push_back(m.priority); });
        mgr->InitGameScene();
        return *mgr;
    }

    // Scene "game" as the program builds it: the start-up, the interface manager and its panels,
    // the table and the controller's first screen.
    void LoadGameScene() {
        Boot::RegisterContent();
        World().LoadScene("game");
        Frames(2);
        if (GameMgr* mgr = GameMgr::Peek())
            mgr->eventHomeQueueMessage.Set(this,
                                           [this](const Mv::PQMessage& m) { queued.push_back(m.priority); });
    }

    // Every remote configuration read answers its built-in default, as on a device without overrides.
    void RemoteDefaults() {
        using engine::JavaArgs;
        using engine::JavaResult;
        const char* cls = JavaClasses::kAppConfig;
        bridge->AnswerWith(cls, "getGameFunctionSettingString",
                           [](const JavaArgs& a) { return JavaResult::String(a[1].s); });
        bridge->AnswerWith(cls, "getGameFunctionSettingBool",
                           [](const JavaArgs& a) { return JavaResult::Boolean(a[1].b); });
        bridge->AnswerWith(cls, "getGameFunctionSettingFloat",
                           [](const JavaArgs& a) { return JavaResult::Float(a[1].f); });
    }

    // The interface manager of the scene, and the dialog or panel of that name when it is open.
    UIMgr& Ui() { return *UIMgr::Current(); }
    template <class C> C* Dialog(Kestrel::eUIClassName name) {
        engine::SceneObject* o = Ui().GetOpenedDialogByName(name);
        return o ? o->GetComponent<C>() : nullptr;
    }
    template <class C> C* Panel(Kestrel::eUIClassName name) {
        engine::SceneObject* o = Ui().GetOpenedUIPanelByName(name);
        return o ? o->GetComponent<C>() : nullptr;
    }
    // Taps the button of that name or text where it is drawn and lets three frames pass.
    bool Tap(const std::string& nameOrText) {
        if (!engine::UiTest::TapButton(nameOrText)) return false;
        Frames(3);
        return true;
    }
    // The home screen, settled, of a player with that many wins and the built-in remote values.
    GameMgr& Home(int wins) {
        RemoteDefaults();
        Storage().totalWinCount(wins);
        LoadGameScene();
        Frames(70);
        return *GameMgr::S();
    }
    // Wins the deal in progress at once and lets the win animation play out.
    void WinNow(GameMgr& mgr) {
        mgr.m_pGameData->AddOneMove();
        mgr.EndGame(true, true, true);
        for (int i = 0; i < 400 && World().FindComponent<WinAni3dEvents>(); ++i)
            Frame();
        Frame();
    }

    int CountEvents(const std::string& name) const {
        int n = 0;
        for (auto& e : events)
            if (e == name) ++n;
        return n;
    }

    std::shared_ptr<engine::RecordingBridge> bridge;
    std::vector<int> queued;
    std::vector<std::string> events;
    std::vector<nlohmann::ordered_json> eventProperties;
};

} // namespace gametest
