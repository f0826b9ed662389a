#include "app/Boot.h"

#include "engine/Runtime.h"
#include "framework/CalculateFPS.h"
#include "framework/Timer.h"

namespace Boot {

void RegisterContent() {
    engine::Scenes::Register("boot", [] {
        auto* root = engine::SceneObject::Create("Boot");
        root->AddComponent<CalculateFPS>();
        Kestrel::Timer::S();
    });
}

std::string FirstScene() { return "boot"; }

} // namespace Boot
