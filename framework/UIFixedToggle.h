#pragma once
// A toggle that silences its group when it is switched off: on becoming inactive, every toggle of
// its group (its own group only, never toggles without a group) loses its value-changed listeners.
#include "engine/Object.h"
#include "engine/ui/Widgets.h"

#include <vector>

class UIFixedToggle : public engine::Toggle {
public:
    static std::vector<engine::Handle<UIFixedToggle>>& s_currentToggles();
    static void AddToggle(UIFixedToggle* toggle);
    static void RemoveToggle(UIFixedToggle* toggle);

    void OnStart() override;
    void OnDisable() override;
};
