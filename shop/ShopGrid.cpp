/*
 * Keeps spare item cells for reuse and does the layout, tab and scroll arithmetic of the item
 * grids. Cells enter the pool inactive and leave it oldest first, while the grid functions work
 * out where a cell stands and how far to scroll to it. Centring converts the cell and the viewport
 * into one shared space before it starts a tween. A tap on a win animation also changes saved
 * state: the item's status, its selection key and the forced next play.
 */
#include "shop/ShopGrid.h"

#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/SFXMgr.h"

#include <algorithm>
#include <cmath>

using namespace engine;

// A null container leaves the cell under its present parent.
void ShopCellPool::Add(SceneObject* cell, CellType type, SceneObject* container) {
    if (!cell) return;
    cell->SetActive(false);
    if (container) cell->SetParent(container, false);
    m_cells[type].emplace_back(cell);
}

// The cell stays under the pool's container, so the caller has to move and place it. Asking for a
// kind that was never added creates an empty queue and returns null.
SceneObject* ShopCellPool::Dequeue(CellType type) {
    auto& queue = m_cells[type];
    while (!queue.empty()) {
        SceneObject* cell = queue.front().Get();
        queue.pop_front();
        // A cell destroyed while it waited leaves an empty handle, which is already popped and is
        // skipped here.
        if (!cell) continue;
        cell->SetActive(true);
        return cell;
    }
    return nullptr;
}

void ShopCellPool::AddAllChildren(SceneObject* content, CellType type, SceneObject* container) {
    if (!content) return;
    // Iterates over a copy, because Add can move each child to another parent and so change the
    // content's own list.
    const std::vector<SceneObject*> children = content->Children();
    for (SceneObject* child : children)
        Add(child, type, container);
}

namespace ShopGrid {

// With perRow 3, w 100 and gap 10, index 4 is column 1 of row 1: x = 100 + 20 = 120 and y = -h.
// The gap applies only between columns, so h must include any space between rows. perRow must not
// be 0.
Vec2 GetCellPosition(int index, int perRow, float w, float h, float gap) {
    const int column = index % perRow;
    const int row = index / perRow;
    return {w * static_cast<float>(column) + gap * static_cast<float>(column + 1),
            -h * static_cast<float>(row)};
}

Vec2 TemplateSize(const std::string& templateName) {
    SceneObject* probe = Templates::Instantiate(templateName);
    // A zero size means that the template gave no object or that its root has no RectTransform.
    if (!probe) return {};
    Vec2 size;
    if (auto* rt = RectTransform::Of(probe)) size = {rt->rect().width, rt->rect().height};
    SceneObject::Destroy(probe);
    return size;
}

void RewireTabs(const std::vector<Handle<Toggle>>& tabs, int page, const void* owner,
                const std::function<void(bool)>& listener) {
    // The owner's listeners come off first, so that switching the tab on below does not call them.
    for (auto& tab : tabs)
        if (tab) tab->onValueChanged.Remove(owner);
    // A page out of range, such as the -1 of PageOfTabs, or an empty handle leaves the tabs' state
    // as it is.
    if (page >= 0 && page < static_cast<int>(tabs.size()) && tabs[static_cast<size_t>(page)])
        tabs[static_cast<size_t>(page)]->isOn(true);
    for (auto& tab : tabs)
        if (tab) tab->onValueChanged.Add(owner, listener);
}

int PageOfTabs(const std::vector<Handle<Toggle>>& tabs) {
    int page = -1;
    // The loop runs on after a match, so with tabs 0 and 2 both on the result is 2.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] && tabs[i]->Owner().ActiveInHierarchy() && tabs[i]->isOn()) page = static_cast<int>(i);
    return page;
}

Vec3 GetWidgetWorldPoint(RectTransform& rect) {
    const Rect r = rect.rect();
    const Vec2 pivot = rect.pivot();
    // The local position is where the pivot lies in the parent, so the offset from pivot to centre
    // is added. For a 200 x 100 rectangle with pivot (0, 1) that is +100 in x and -50 in y.
    Vec3 local = rect.Owner().LocalPosition();
    local.x += (0.5f - pivot.x) * r.width;
    local.y += (0.5f - pivot.y) * r.height;
    SceneObject* parent = rect.Owner().Parent();
    return parent ? parent->TransformPoint(local) : local;
}

Vec3 GetWorldPointInWidget(RectTransform& rect, Vec3 world) {
    return rect.Owner().InverseTransformPoint(world);
}

bool ToggleWinAnimation(int index, bool cancelForcedOnAnyTap) {
    using Status = ShopItem::ItemStatus;
    auto* data = DataManager::S();
    if (!data) return false;
    const auto& items = data->GetAllShopWinAnimations();
    if (index < 0 || index >= static_cast<int>(items.size())) return false;
    const auto& item = items[static_cast<size_t>(index)];
    const Status s = item->status();
    // NewAvailable counts as not yet owned here, so such a tap makes no sound and changes nothing.
    if (s == Status::Locked || s == Status::NewAvailable) return false;
    SFXMgr::S()->Basic(BasicSound::Tap);
    auto* storage = PlayerStorageMgr::S();
    auto cancelForced = [&] {
        // -1 stands for no forced play; one forced for another index is left alone.
        if (storage && storage->forcedWinAnimation() == index) storage->forcedWinAnimation(-1);
    };
    // Runs before the choice is decided, so the forced play can be cleared even when the function
    // then returns false.
    if (cancelForcedOnAnyTap) cancelForced();
    const std::string key = "keyAnimSelect_" + std::to_string(index);
    if (s == Status::Normal) {
        item->status(Status::Selected);
        PlayerPrefsMgr::SetInt(key, 1, true);
        if (!cancelForcedOnAnyTap) cancelForced();
    } else {
        auto selected = data->GetSelectedShopWinAnimations();
        // At least two must be selected before one can be left out, so one always remains for the
        // random pick.
        if (!selected || selected->size() < 2) return false;
        item->status(Status::Normal);
        PlayerPrefsMgr::SetInt(key, 0, true);
    }
    PlayerPrefsMgr::Save();
    return true;
}

// With current 0.5, viewport centre 0, cell centre 100, content 1000 and viewport 600, the range
// is 400 and the result 0.5 + 100 / 400 = 0.75. The clamp stops cells near an edge from scrolling
// past the end.
float CenterAxis(float current, float viewportCentre, float cellCentre, float contentSize,
                 float viewportSize) {
    const float range = contentSize - viewportSize;
    if (!(range > 0)) return current;
    return std::clamp(current - (viewportCentre - cellCentre) / range, 0.0f, 1.0f);
}

void CenterOnItem(ScrollRect& scroll, RectTransform& cell, double seconds) {
    RectTransform* viewport = scroll.viewport();
    RectTransform* content = scroll.content();
    auto* scrollRect = RectTransform::Of(&scroll.Owner());
    if (!viewport || !content || !scrollRect) return;
    // Both centres go into the scroll view's local space, so their difference is in one unit
    // whatever parents lie between.
    const Vec3 p = GetWorldPointInWidget(*scrollRect, GetWidgetWorldPoint(cell));
    const Vec3 v = GetWorldPointInWidget(*scrollRect, GetWidgetWorldPoint(*viewport));
    const Rect c = content->rect();
    const Rect vr = viewport->rect();
    const Vec2 now = scroll.normalizedPosition();
    const Vec2 target{CenterAxis(now.x, v.x, p.x, c.width, vr.width),
                      CenterAxis(now.y, v.y, p.y, c.height, vr.height)};
    // The tween's callbacks hold a handle, not the reference, because the scroll view may be
    // destroyed before the tween ends.
    Handle<ScrollRect> handle(&scroll);
    Tweens::To<Vec2>([handle] { return handle ? handle->normalizedPosition() : Vec2{}; },
                     [handle](Vec2 value) {
                         if (handle) handle->normalizedPosition(value);
                     },
                     target, seconds)
        .SetTarget(&scroll.Owner());
}

} // namespace ShopGrid
