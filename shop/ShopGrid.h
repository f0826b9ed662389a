#pragma once
// What the shop and the bag share: pools of item cells by kind, the three-column grid, the page
// tabs and the centring of a cell in a scroll view.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Widgets.h"
#include "shop/ShopItemCells.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace engine {
class RectTransform;
}

class ShopCellPool {
public:
    using CellType = ShopItemBaseCell::CellType;
    // Deactivates the cell, moves it under the container and queues it under its kind.
    void Add(engine::SceneObject* cell, CellType type, engine::SceneObject* container);
    // The oldest queued cell of the kind, activated; null when none waits.
    engine::SceneObject* Dequeue(CellType type);
    // Moves every child of the content into the pool under a kind.
    void AddAllChildren(engine::SceneObject* content, CellType type, engine::SceneObject* container);

private:
    std::map<CellType, std::deque<engine::Handle<engine::SceneObject>>> m_cells;
};

namespace ShopGrid {
// The local position of grid position index: perRow columns of width w with equal gaps.
engine::Vec2 GetCellPosition(int index, int perRow, float w, float h, float gap);
// The size of a template's root rectangle (instantiated once and destroyed).
engine::Vec2 TemplateSize(const std::string& templateName);
// Removes every listener of the tabs, switches the page's tab on, then listens again.
void RewireTabs(const std::vector<engine::Handle<engine::Toggle>>& tabs, int page, const void* owner,
                const std::function<void(bool)>& listener);
// The page a tab change leads to: the last tab that is active and on; -1 when none.
int PageOfTabs(const std::vector<engine::Handle<engine::Toggle>>& tabs);
// The centre of a rectangle in world space.
engine::Vec3 GetWidgetWorldPoint(engine::RectTransform& rect);
// A world point in a rectangle's local space.
engine::Vec3 GetWorldPointInWidget(engine::RectTransform& rect, engine::Vec3 world);
// Tweens the scroll view so that the cell's centre comes to the viewport's centre, per axis where
// the content is larger than the viewport; an axis without scroll range keeps its place.
void CenterOnItem(engine::ScrollRect& scroll, engine::RectTransform& cell, double seconds = 0.2);
// A tap on a win animation, as the shop and the bag answer it: an owned one is chosen or left
// out of the random pick (never the last chosen one), with its "keyAnimSelect_" key saved; a
// forced next play of it is cancelled (the shop on any tap of an owned one, the bag when it is
// chosen). False when nothing changed.
bool ToggleWinAnimation(int index, bool cancelForcedOnAnyTap);
// The normalised target of one axis; the current value when the range is 0 or less.
float CenterAxis(float current, float viewportCentre, float cellCentre, float contentSize,
                 float viewportSize);
} // namespace ShopGrid
