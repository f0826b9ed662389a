#pragma once
// Registers the game's scenes and templates, and names the scene the program starts with.
#include <string>

namespace Boot {

void RegisterContent();
std::string FirstScene();

} // namespace Boot
