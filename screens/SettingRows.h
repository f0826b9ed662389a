#pragma once
// Building blocks of the two settings screens' templates and the list height both compute: switch
// rows, link rows, value rows and rows of toggles, stacked by a vertical layout.
#include "engine/Object.h"
#include "engine/ui/Widgets.h"

#include <string>
#include <vector>

namespace SettingRows {

constexpr float kRowHeight = 84;

// A row: a rectangle of the list with a background and a title on the left (translated term).
engine::SceneObject* Row(engine::SceneObject* list, const std::string& name, const std::string& term,
                         float height = kRowHeight);
// A row that is one button with an on/off switch on its right.
engine::Button* SwitchRow(engine::SceneObject* list, const std::string& name, const std::string& term);
// A row that is one button with an arrow (or the given value text) on its right.
engine::Button* LinkRow(engine::SceneObject* list, const std::string& name, const std::string& term,
                        engine::Text** value = nullptr);
// A row of toggles in one group, labelled with the translated terms.
std::vector<engine::Handle<engine::Toggle>> ToggleRow(engine::SceneObject* list, const std::string& name,
                                                      const std::string& term,
                                                      const std::vector<std::string>& labels);
// A scrolling list below the top bar: returns the content (with its vertical layout).
engine::SceneObject* ScrollList(engine::SceneObject* parent, float topInset, float bottomInset);

// The list's height: its layout's top and bottom padding, the heights of its active rows, and the
// spacing before every active row other than the list's first child. Sets it and returns it.
float RecomputeContentHeight(engine::SceneObject* content);

} // namespace SettingRows
