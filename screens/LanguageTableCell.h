#pragma once
// One row of the language dialog's list: a title, a language (its name, a check mark when chosen)
// or a separator. Every part is optional in the row's template; a missing one is skipped.
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/UITableView.h"

#include <functional>

class LanguageTableCell : public UITableViewCell {
public:
    using SelectedCallback = std::function<void(int index)>;

    SelectedCallback selectedCallback;
    engine::Handle<engine::Text> m_textName;
    engine::Handle<engine::Button> m_buttonMain;
    engine::Handle<engine::SceneObject> m_goChecker;
    int m_index = -1;

    // Shows the row's text and whether it is the chosen one.
    void Fill(int index, const std::string& name, bool selected);

    // Joins the main button to the selected callback (once, when the list makes the cell).
    void Bind(SelectedCallback callback);
    void onClickMain();
};
