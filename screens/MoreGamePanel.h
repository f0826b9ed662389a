#pragma once
// The more-games panel: the maker's other games as the cross-promotion front lists them, two to a
// row in a list that scrolls downward; the entries pop in one after another.
#include "engine/Object.h"
#include "engine/ui/Widgets.h"

#include <vector>

class MoreGameCell;

class MoreGamePanel : public engine::Component {
public:
    // The row template (two entries side by side); m_goCell is its hidden pattern in the panel.
    static constexpr const char* kRowTemplate = "MoreGamePanel/Row";
    static constexpr float kCellX = 150;
    static constexpr double kPopSeconds = 0.5;
    static constexpr double kPopStep = 0.2;

    engine::Handle<engine::ScrollRect> m_scrollRect;
    engine::Handle<engine::SceneObject> m_goCell;

    void OnStart() override;

    const std::vector<engine::Handle<MoreGameCell>>& Cells() const { return m_cells; }
    float RowHeight() const;

private:
    std::vector<engine::Handle<MoreGameCell>> m_cells;
};
