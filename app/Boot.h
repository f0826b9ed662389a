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

// Card art and sound clips come from the art registry.
void ConnectArt();

} // namespace Boot
