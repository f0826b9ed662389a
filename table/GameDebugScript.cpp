/*
 * Turns a text of timed steps into actions on the running game. StartFromEnvironment parses the
 * variable and hangs the steps on a scene object; OnUpdate adds up frame time, takes each due step
 * off the list and hands it to Run. Run works through messages, dialogs and methods of the game
 * controller and the table, and a step that finds no deal or dialog to act on does nothing.
 */
#include "table/GameDebugScript.h"

#include "app/PlayerStorageMgr.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/UiTest.h"
#include "framework/EventSystem.h"
#include "framework/Utils.h"
#include "table/GameData.h"
#include "table/GameManager.h"
#include "table/GameMgr.h"
#include "table/GameUi.h"
#include "table/ResultDialog.h"
#include "table/TableHooks.h"

#include <cstdlib>

// Returns without a script when the variable is unset or empty, or when a script component already
// exists, so a second call does not start the steps over.
void GameDebugScript::StartFromEnvironment() {
    const char* text = std::getenv(kVariable);
    if (!text || !*text) return;
    if (engine::Runtime::Get().FindComponent<GameDebugScript>()) return;
    auto* object = engine::SceneObject::Create("GameDebugScript");
    auto* script = object->AddComponent<GameDebugScript>();
    script->steps = Parse(text);
    // The number of an "anim" step is a choice and not a time, so it is applied here and never
    // reaches OnUpdate: "anim=7;win=3" forces animation 7 now and leaves one step, the win at 3
    // seconds.
    for (auto it = script->steps.begin(); it != script->steps.end();) {
        if (it->what == "anim") {
            if (auto* s = PlayerStorageMgr::S()) s->forcedWinAnimation(static_cast<int>(it->at));
            it = script->steps.erase(it);
        } else {
            ++it;
        }
    }
    engine::Log::Info("debug", std::string("script: ") + text);
}

namespace {
bool Known(const std::string& what) {
    for (const char* k : {"anim", "win", "done", "play", "rule", "draw", "hint", "undo", "auto", "back",
                          "tutorial", "wand", "box"})
        if (what == k) return true;
    // The name after "tap:" must not be empty: "tap:" has four characters and is refused,
    // "tap:Done" passes.
    return what.rfind("tap:", 0) == 0 && what.size() > 4;
}
} // namespace

std::vector<GameDebugScript::Step> GameDebugScript::Parse(const std::string& text) {
    std::vector<Step> out;
    for (const std::string& part : Utils::Split(text, ';')) {
        if (part.empty()) continue;
        auto eq = part.find('=');
        // Without "=" the position is npos and substr takes the whole part; the next test then
        // refuses it.
        std::string what = part.substr(0, eq);
        if (eq == std::string::npos || !Known(what)) {
            engine::Log::Warning("debug", "unknown script step: " + part);
            continue;
        }
        char* end = nullptr;
        std::string number = part.substr(eq + 1);
        double at = std::strtod(number.c_str(), &end);
        // strtod has to use up the whole value: "win=3s" stops at "s" and is refused, like an
        // empty or a negative number.
        if (number.empty() || (end && *end) || at < 0) {
            engine::Log::Warning("debug", "bad script step: " + part);
            continue;
        }
        out.push_back({what, at});
    }
    return out;
}

void GameDebugScript::OnUpdate() {
    m_time += engine::Time::DeltaTime();
    for (auto it = steps.begin(); it != steps.end();) {
        if (m_time >= it->at) {
            // The step is copied and erased before it runs, so it runs once and Run holds no
            // reference into the list. Steps that fall due in the same frame run in the order of
            // the text, not of their times.
            Step step = *it;
            it = steps.erase(it);
            Run(step);
        } else {
            ++it;
        }
    }
}

void GameDebugScript::Run(const Step& step) {
    GameMgr* mgr = GameMgr::S();
    if (step.what == "win") {
        if (!mgr || !mgr->IsInGame() || !mgr->m_pGameData) return;
        // Counting a move also starts the deal's clock, so even an untouched deal ends with one
        // move.
        mgr->m_pGameData->AddOneMove();
        mgr->EndGame(true, true, true);
    } else if (step.what == "done") {
        engine::SceneObject* o = GameUi::OpenedDialog(GameUi::Dialog::ResultDialog);
        if (auto* result = o ? o->GetComponent<ResultDialog>() : nullptr) result->onClickDone();
    } else if (step.what == "play") {
        if (mgr && !mgr->IsInGame()) mgr->StartGame(eGameDealType::Play, 0, 0, -1);
    } else if (step.what == "rule") {
        GameUi::OpenDialog(GameUi::Dialog::GameRuleDialog, nullptr);
    } else if (step.what == "hint") {
        Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::ClickShowHint);
    } else if (step.what == "tutorial") {
        if (mgr) mgr->ShowTutorial();
    } else if (step.what == "wand") {
        TableHooks::Call(TableHooks::Get().openMagicWandOffer, false);
    } else if (step.what == "box") {
        GameUi::OpenDialog(GameUi::Dialog::ResultRewardDialog, nullptr);
    } else if (step.what == "undo") {
        Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::ClickUndo);
    } else if (step.what == "back") {
        engine::Input::InjectKeyDown(engine::KeyCode::Escape);
        engine::Input::InjectKeyUp(engine::KeyCode::Escape);
    } else if (step.what.rfind("tap:", 0) == 0) {
        if (!engine::UiTest::TapButton(step.what.substr(4)))
            engine::Log::Warning("debug", "nothing to tap: " + step.what.substr(4));
    } else if (auto* table = GameManager::Instance()) {
        // Both calls go straight to the table, past the touch code, so neither the tap cool-down
        // nor the input block after dealing holds them back.
        if (step.what == "draw") table->ExchangePileAndTrans();
        if (step.what == "auto") table->AutoMove(true);
    }
}
