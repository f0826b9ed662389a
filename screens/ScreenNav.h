#pragma once
// How the bars and the settings open the screens they lead to: by interface name through the
// panel and dialog manager. A screen that is not part of the game yet (no template registered) is
// logged and nothing else happens, so its button can stay on the bar.
#include "app/UIClassName.h"
#include "engine/Object.h"

#include <functional>

namespace ScreenNav {

using OpenCallback = std::function<void(engine::SceneObject*)>;

// Opens a dialog; null when it cannot be opened.
engine::SceneObject* OpenDialog(Kestrel::eUIClassName name, OpenCallback callback = nullptr);
// Slides a panel in; null when it cannot be opened.
engine::SceneObject* SlideIn(Kestrel::eUIClassName name, OpenCallback callback = nullptr);
void CloseDialog(Kestrel::eUIClassName name);
// The open dialog or panel of that name's component T, or null.
template <class T> T* OpenedDialog(Kestrel::eUIClassName name);

engine::SceneObject* OpenedDialogObject(Kestrel::eUIClassName name);

template <class T> T* OpenedDialog(Kestrel::eUIClassName name) {
    engine::SceneObject* o = OpenedDialogObject(name);
    return o ? o->GetComponent<T>() : nullptr;
}

} // namespace ScreenNav
