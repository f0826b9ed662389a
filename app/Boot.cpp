#include "app/Boot.h"

#include "app/ShellTemplates.h"

namespace Boot {

void RegisterContent() {
    RegisterShellContent();
}

std::string FirstScene() {
    return kLoadingSceneName;
}

} // namespace Boot
