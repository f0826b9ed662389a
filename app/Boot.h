#pragma once
// Registers the game's scenes and templates, and names the scene the program starts with.
#include <string>

namespace Boot {

void RegisterContent();
// Hands the framework the player's sound, haptics and frame-rate settings and the device facts.
void ConnectFramework();
std::string FirstScene();

} // namespace Boot

namespace engine {
struct AppOptions;
}

namespace Boot {

// Points the data folder at --data-dir (when given) and opens the player's settings store there.
void OpenStorage(const engine::AppOptions& options);
// The store could not be read at start and has read its file later: the player is told once that
// the progress of the time between was not saved, and scene "game" starts again on the saved data.
void OnStoreReloaded();

// Card art and sound clips come from the art registry.
void ConnectArt();

} // namespace Boot
