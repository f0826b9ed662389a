#pragma once
// Shows one of two contents with a toggle's state.
#include "engine/Object.h"

class UIToggleExt : public engine::Component {
public:
    engine::Handle<engine::SceneObject> uncheckedContent;
    engine::Handle<engine::SceneObject> checkedContent;

    void OnValueChanged(bool isOn) {
        if (engine::SceneObject* c = checkedContent.Get()) c->SetActive(isOn);
        if (engine::SceneObject* u = uncheckedContent.Get()) u->SetActive(!isOn);
    }
};
