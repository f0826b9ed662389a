#pragma once
#include "meta/TaskDailySign.h"
// The retention tests' fixture: a fresh shell (in-memory store, recording bridge, wall clock) and a
// probe task that records every hook it gets and shows pop-ups on demand.
#include "../app/ShellTestSupport.h"

#include "engine/ui/UiTest.h"
#include "meta/BaseTask.h"
#include "meta/TasksMgr.h"
#include "native/JavaClasses.h"
#include "table/GameData.h"
#include "table/GameMgr.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace metatest {

// Records "name.hook" lines in a shared log; shows a pop-up by keeping its callback.
class ProbeTask : public BasicTask {
public:
    ProbeTask(int id, const std::string& name, int minLevel, std::vector<std::string>* log,
              Kestrel::eTaskAppLaunchGroup group = Kestrel::eTaskAppLaunchGroup::UnSet, int priority = 0)
        : m_log(log) {
        Identity(static_cast<Kestrel::eTaskID>(id), name.c_str(), minLevel, group,
                 static_cast<Kestrel::eTaskAppLaunchPriority>(priority));
    }

    bool launchDue = false;
    bool homeDue = false;
    // The hook that throws, if any.
    std::string throwIn;
    // Pop-ups that finish as soon as they are shown.
    bool finishAtOnce = false;
    TaskProcessFinishedCallback pending;

    void OnVersionUpgrade(const std::string& v) override { Note("OnVersionUpgrade(" + v + ")"); }
    bool hasAppLaunchNotificationUI() override { return launchDue; }
    bool hasBackToHomeNotificationUI() override { return homeDue; }
    void OnAccept() override { Note("OnAccept"); }
    void OnStart() override { Note("OnStart"); }
    void OnEnterBackground() override { Note("OnEnterBackground"); }
    void OnEnterForeground() override { Note("OnEnterForeground"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    void OnUpdateTime() override { Note("OnUpdateTime"); }
    void OnNewDay() override { Note("OnNewDay"); }
    void OnLevelUp() override { Note("OnLevelUp"); }
    void OnRefreshPush() override { Note("OnRefreshPush"); }
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback cb) override {
        Show("launch", std::move(cb));
    }
    void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback cb) override {
        Show("home", std::move(cb));
    }

    // Ends the pop-up on screen.
    void Finish() {
        TaskProcessFinishedCallback cb = pending;
        pending = nullptr;
        if (cb) cb();
    }
    // Settings through the task's own operations.
    void Set(const std::string& key, int v) { SetSettingInt(key, v); }
    bool Bool(const std::string& key) const { return GetSettingBool(key, false); }

private:
    void Note(const std::string& hook) {
        if (m_log) m_log->push_back(taskName + "." + hook);
        if (hook.rfind(throwIn, 0) == 0 && !throwIn.empty()) throw std::runtime_error("probe " + hook);
    }
    void Show(const std::string& flow, TaskProcessFinishedCallback cb) {
        Note("show-" + flow);
        pending = std::move(cb);
        if (finishAtOnce) Finish();
    }
    std::vector<std::string>* m_log;
};

class MetaTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        PlayerPrefsMgr::DeleteAllData();
        Wins(0);
        // Today's sign-in is done, so that its launch pop-up stays out of the flows under test.
        TaskDailySign().SetTodayIsSigned(1);
        // Numeric remote values keep their built-in defaults, as on a device without overrides.
        bridge->AnswerWith(
            JavaClasses::kAppConfig, "getGameFunctionSettingFloat",
            [](const engine::JavaArgs& args) { return engine::JavaResult::Float(args.at(1).f); });
    }

    // A probe added to the registry.
    ProbeTask& Probe(int id, const std::string& name, int minLevel,
                     Kestrel::eTaskAppLaunchGroup group = Kestrel::eTaskAppLaunchGroup::UnSet,
                     int priority = 0) {
        auto task = std::make_unique<ProbeTask>(id, name, minLevel, &log, group, priority);
        return static_cast<ProbeTask&>(*TasksMgr::S()->RegisterTask(std::move(task)));
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : log)
            n += l == line;
        return n;
    }
    // Lines of the log that start with the prefix, in order.
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& l : log)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    void Wins(int wins) { PlayerStorageMgr::S()->totalWinCount(wins); }
    // Starts a deal in the booted game, wins it and waits for the result dialog (run advances the
    // given number of frames of 1/30 s).
    void WinADealToTheResult(const std::function<void(int frames)>& run) {
        GameMgr* mgr = GameMgr::S();
        mgr->StartGame(eGameDealType::Play);
        run(90);
        ASSERT_TRUE(mgr->IsInGame());
        mgr->m_pGameData->AddOneMove();
        mgr->EndGame(true, true, true);
        auto result = [] {
            return UIMgr::Current() &&
                   UIMgr::Current()->GetOpenedDialogByName(Kestrel::eUIClassName::ResultDialog);
        };
        for (int i = 0; i < 900 && !result(); ++i) {
            Frame(1.0 / 30);
            engine::UiTest::TapButton("ButtonSkip");
        }
        ASSERT_TRUE(result());
    }
    // Remote configuration values by key; other keys keep their built-in defaults.
    void Remote(std::map<std::string, std::string> values) {
        bridge->AnswerWith(JavaClasses::kAppConfig, "getGameFunctionSettingString",
                           [values](const engine::JavaArgs& args) {
                               auto it = values.find(args.at(0).s.value_or(""));
                               return it != values.end() ? engine::JavaResult::String(it->second)
                                                         : engine::JavaResult::String(std::nullopt);
                           });
    }
    void InstalledVersion(const std::string& version) {
        bridge->Answer(JavaClasses::kXkJni, "getAppVersion", engine::JavaResult::String(version));
    }

    std::vector<std::string> log;
};

} // namespace metatest
