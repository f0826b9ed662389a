#pragma once
// Registers the bottom bar's template with the panel manager.
#include <functional>

namespace engine {
class SceneObject;
}

void RegisterBottomPanelTemplate();
// What the features above the bar place on it (the ad buttons), built with the bar under its root,
// its home part and its in-game part.
std::function<void(engine::SceneObject& root, engine::SceneObject& home, engine::SceneObject& inGame)>&
BottomPanelExtras();
