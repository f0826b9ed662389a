// The template of the process-wide object "Global": the remote configuration and the game-server
// client with its network component, the crash reporter and the purchase manager.
#include "app/QoGameConfig.h"
#include "app/ShellTemplates.h"
#include "engine/Runtime.h"
#include "online/CrashReporter.h"
#include "online/Network.h"
#include "online/QoIServer.h"
#include "shop/IAPMgr.h"

void RegisterGlobalResTemplate() {
    engine::Templates::Register(kGlobalResTemplate, [](engine::SceneObject& root) {
        root.AddComponent<QoGameConfig>();
        root.AddComponent<QoIServer>();
        root.AddComponent<Network>();
        root.AddComponent<CrashReporter>();
        root.AddComponent<IAPMgr>();
    });
}
