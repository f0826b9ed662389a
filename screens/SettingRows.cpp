/*
 * Builds the rows and the scrolling list used by the settings templates, and measures that list.
 * Row makes the shared base of background, title and layout height; SwitchRow, LinkRow and
 * ToggleRow add their controls on top of it. The height a row asks for is kept in its
 * LayoutElement, which is what RecomputeContentHeight adds up. Nothing here reacts to later
 * changes, so the list must be measured again whenever a row is shown, hidden or resized.
 */
#include "screens/SettingRows.h"

#include "app/UIKit.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "screens/SettingSwitch.h"

using namespace engine;

namespace SettingRows {

SceneObject* Row(SceneObject* list, const std::string& name, const std::string& term, float height) {
    SceneObject* row = UIKit::Rect(name, list, {0, 1}, {1, 1}, {0, 0}, {0, height});
    UIKit::AddImage(row, "panel");
    auto* element = row->AddComponent<LayoutElement>();
    element->preferredHeight = height;
    // The title band is kRowHeight tall and hangs from the row's top, whatever height was asked
    // for, so in a taller row the space below it stays free for controls.
    SceneObject* title = UIKit::Rect("Title", row, {0, 1}, {0.62f, 1}, {0, -kRowHeight / 2}, {0, kRowHeight});
    if (auto* rt = RectTransform::Of(title)) {
        rt->pivot({0, 0.5f});
        rt->offsetMin({24, -kRowHeight});
        rt->offsetMax({0, 0});
    }
    Text* t = UIKit::AddText(title, UIKit::Tr(term), 28, UIKit::kInk, TextAnchor::MiddleLeft, true);
    // The label takes no raycasts, so a tap on the words lands on the row itself.
    t->raycastTarget(false);
    return row;
}

Button* SwitchRow(SceneObject* list, const std::string& name, const std::string& term) {
    SceneObject* row = Row(list, name, term);
    auto* button = row->AddComponent<Button>();
    // The switch is centred 60 units in from the right edge and is 76 wide, which leaves 22 units
    // beside it. It is built looking off, so the owner has to paint the real state.
    SettingSwitch::Build(row, {-60, 0});
    return button;
}

Button* LinkRow(SceneObject* list, const std::string& name, const std::string& term, Text** value) {
    SceneObject* row = Row(list, name, term);
    auto* button = row->AddComponent<Button>();
    SceneObject* right = UIKit::Rect("Value", row, {0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
    if (auto* rt = RectTransform::Of(right)) {
        rt->offsetMin({0, 0});
        rt->offsetMax({-24, 0});
    }
    // A caller that asks for the value gets an empty text to fill in; otherwise the larger arrow
    // is shown.
    Text* t = UIKit::AddText(right, value ? "" : "\u203a", value ? 26 : 40, {0.35f, 0.38f, 0.45f, 1},
                             TextAnchor::MiddleRight, !value);
    t->raycastTarget(false);
    if (value) *value = t;
    return button;
}

std::vector<Handle<Toggle>> ToggleRow(SceneObject* list, const std::string& name, const std::string& term,
                                      const std::vector<std::string>& labels) {
    // The extra 64 makes room for the toggles under the title: 84 + 64 = 148.
    SceneObject* row = Row(list, name, term, kRowHeight + 64);
    auto* group = row->AddComponent<ToggleGroup>();
    std::vector<Handle<Toggle>> toggles;
    float n = static_cast<float>(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        // Each toggle gets an equal slice of the width. With three labels the second spans 1/3 to
        // 2/3. An empty list never enters the loop, so n is not used as a divisor when it is 0.
        float a = static_cast<float>(i) / n;
        float b = static_cast<float>(i + 1) / n;
        // The width of -16 makes the toggle that much narrower than its slice, which leaves a gap
        // between neighbours.
        SceneObject* o =
            UIKit::Rect(name + "Toggle" + std::to_string(i), row, {a, 0}, {b, 0}, {0, 44}, {-16, 60});
        Image* box = UIKit::AddImage(o, "button_grey");
        SceneObject* check = UIKit::Stretched("Checkmark", o);
        Image* checkImage = UIKit::AddImage(check, "button_green");
        checkImage->raycastTarget(false);
        SceneObject* label = UIKit::Stretched("Label", o);
        UIKit::AddText(label, UIKit::Tr(labels[i]), 24, UIKit::kWhite, TextAnchor::MiddleCenter, true)
            ->raycastTarget(false);
        auto* toggle = o->AddComponent<Toggle>();
        toggle->targetGraphic(box);
        // The green image covers the grey box and serves as the toggle's check graphic, so the
        // chosen option reads as green.
        toggle->graphic(checkImage);
        toggle->group(group);
        toggles.emplace_back(toggle);
    }
    return toggles;
}

SceneObject* ScrollList(SceneObject* parent, float topInset, float bottomInset) {
    SceneObject* view = UIKit::Stretched("Scroll", parent);
    if (auto* rt = RectTransform::Of(view)) {
        rt->offsetMin({0, bottomInset});
        // Insets are given as positive distances; the top one is negated because offsets grow
        // upwards.
        rt->offsetMax({0, -topInset});
    }
    view->AddComponent<Mask>()->showMaskGraphic(false);
    UIKit::AddImage(view, "panel_dark", {1, 1, 1, 0});
    SceneObject* content = UIKit::Rect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 400});
    // With the pivot on the top edge, a new height extends the content downwards and the first row
    // stays where it is.
    if (auto* rt = RectTransform::Of(content)) rt->pivot({0.5f, 1});
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->padding = {24, 24, 16, 16};
    layout->spacing = 10;
    layout->childControlHeight = true;
    layout->childControlWidth = true;
    layout->childForceExpandHeight = false;
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content(RectTransform::Of(content));
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    return content;
}

// Returns 0 for a null list. Otherwise it sums the padding, the active rows and the spacing: two
// active rows of 84 with spacing 10 add 84 + 10 + 84 = 178 to the padding.
float RecomputeContentHeight(SceneObject* content) {
    if (!content) return 0;
    auto* layout = content->GetComponent<VerticalLayoutGroup>();
    float height = layout ? layout->padding.top + layout->padding.bottom : 0;
    float spacing = layout ? layout->spacing : 0;
    std::vector<SceneObject*> rows = content->Children();
    for (size_t i = 0; i < rows.size(); ++i) {
        SceneObject* row = rows[i];
        if (!row->ActiveSelf()) continue;
        float h = 0;
        // A negative preferredHeight counts as not set, and the row's actual rectangle is used
        // instead.
        if (auto* element = row->GetComponent<LayoutElement>(); element && element->preferredHeight >= 0)
            h = element->preferredHeight;
        else if (auto* rt = RectTransform::Of(row))
            h = rt->Size().y;
        height += h;
        // The index counts hidden children too, so when the first row is hidden the next one still
        // adds its spacing.
        if (i != 0) height += spacing;
    }
    if (auto* rt = RectTransform::Of(content)) rt->sizeDelta({rt->sizeDelta().x, height});
    // Runs after the resize, so the rows are laid out against the new height.
    if (layout) layout->SetLayout();
    return height;
}

} // namespace SettingRows
