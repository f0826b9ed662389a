#include "table/GameUi.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "screens/BottomPanel.h"
#include "screens/TopPanel.h"

// The interface manager of the game scene is not part of this build yet: nothing can be opened,
// and the bars are found in the scene when something placed them there.

engine::SceneObject* GameUi::OpenPersistentPanel(Panel, OpenCallback) {
    return nullptr;
}

TopPanel* GameUi::Top() {
    return engine::Runtime::Get().FindComponent<TopPanel>();
}

BottomPanel* GameUi::Bottom() {
    return engine::Runtime::Get().FindComponent<BottomPanel>();
}

void GameUi::TriggerBlockPanel(bool, std::function<void()>) {}

void GameUi::OpenHintBar() {}

void GameUi::CloseHintBar() {}

bool GameUi::HintBarOpen() {
    return false;
}

engine::SceneObject* GameUi::OpenDialog(Dialog, OpenCallback) {
    return nullptr;
}

void GameUi::CloseDialog(Dialog) {}

bool GameUi::IsDialogOpen(Dialog) {
    return false;
}

engine::SceneObject* GameUi::OpenedDialog(Dialog) {
    return nullptr;
}

bool GameUi::OpenBestScoreRecords(int) {
    return false;
}

engine::SceneObject* GameUi::OpenSystemPanel(Panel, OpenCallback) {
    return nullptr;
}

void GameUi::CloseSystemPanel(Panel) {}

void GameUi::ReloadGameScene() {
    engine::Runtime::Get().LoadScene("game");
}

void GameUi::PlaySound(const std::string&) {}

void GameUi::FlyExpIcon(engine::Vec3, engine::Vec3) {}
