/*
 * Keeps one shared list of the toggles that have started, and on disabling one clears the
 * listeners of the listed toggles in its group and takes them off the list.
 */
#include "framework/UIFixedToggle.h"

#include <algorithm>

std::vector<engine::Handle<UIFixedToggle>>& UIFixedToggle::s_currentToggles() {
    // Built on first use, so it does not depend on the initialisation order of other statics.
    static std::vector<engine::Handle<UIFixedToggle>> toggles;
    return toggles;
}

void UIFixedToggle::AddToggle(UIFixedToggle* toggle) {
    if (!toggle) return;
    auto& list = s_currentToggles();
    std::erase_if(list, [](const engine::Handle<UIFixedToggle>& h) { return !h; });
    for (auto& h : list)
        if (h.Get() == toggle) return;
    list.emplace_back(toggle);
}

void UIFixedToggle::RemoveToggle(UIFixedToggle* toggle) {
    if (!toggle) return;
    auto& list = s_currentToggles();
    engine::ToggleGroup* group = toggle->group();
    // Survivors go into a second list, so the one being walked stays unchanged. With A and B in
    // one group and C in none, disabling A clears A and B and keeps C.
    std::vector<engine::Handle<UIFixedToggle>> keep;
    for (auto& h : list) {
        UIFixedToggle* t = h.Get();
        if (!t) continue;
        // the toggle itself, and the toggles of the same group; toggles without a group share none
        bool match = t == toggle || (group && t->group() == group);
        if (match)
            t->onValueChanged.Clear();
        else
            keep.push_back(h);
    }
    list = std::move(keep);
}

void UIFixedToggle::OnStart() {
    engine::Toggle::OnStart();
    AddToggle(this);
}

void UIFixedToggle::OnDisable() {
    RemoveToggle(this);
    engine::Toggle::OnDisable();
}
