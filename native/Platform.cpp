/*
 * Brings up the native side: Init first makes sure of the message receiver, then starts the
 * purchase front.
 */
#include "native/Platform.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "native/MvIAP.h"
#include "native/VxNimboMessenger.h"
#include "native/XkJni.h"

VxNimboMessenger* Platform::NimboMessenger() {
    // Asked before the quitting flag, so a receiver already held is still handed out while
    // quitting; only finding or creating one is refused then.
    if (auto* held = nimboMessenger.Get()) return held;
    if (VxNimboMessenger::applicationIsQuitting) return nullptr;
    engine::SceneObject* object = engine::Runtime::Get().Find("NimboMessenger");
    VxNimboMessenger* receiver = nullptr;
    if (!object) {
        object = engine::SceneObject::Create("NimboMessenger");
        object->KeepAcrossLoads();
    } else {
        // An object that already carries a receiver keeps it: a second one would hear every message twice.
        receiver = object->GetComponent<VxNimboMessenger>();
    }
    if (!receiver) receiver = object->AddComponent<VxNimboMessenger>();
    nimboMessenger = engine::Handle<VxNimboMessenger>(receiver);
    return receiver;
}

void Platform::Init() {
    if (isInited) return;
    // Set before the work, so a nested or later Init returns at once, even when no receiver could
    // be had.
    isInited = true;
    if (!NimboMessenger()) engine::Log::Error("native", "NimboMessenger Init Failed!");
    MvIAP::Instance().Init();
}

bool Platform::IsNoADs() {
    return XkJni::IsIAPNoAD();
}

void Platform::Reset() {
    isInited = false;
    nimboMessenger.Reset();
}
