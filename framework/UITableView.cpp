/*
 * Shows a long list with cells only for the rows in view and reuses the cells that leave it.
 * Datasource gives the row count and the cells, Delegate the row heights. ReloadData and scroll
 * events both limit the offset and pass it to Layout, which turns it into an index range, parks
 * the cells outside it and fills in the missing ones. usedCells stays sorted by index, which
 * lookup and filling rely on. Offsets grow downwards from 0, while the y of a cell falls below 0.
 */
#include "framework/UITableView.h"

#include <algorithm>
#include <cmath>

namespace {
// Equal within the precision of single floats.
bool Approximately(float a, float b) {
    // The tolerance grows with the values but has a small floor near zero: 1000 and 1000.0005
    // count as equal, 0 and 0.00001 do not.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
} // namespace

void UITableView::OnCreate() {
    m_rect = engine::Handle<engine::RectTransform>(Owner().GetComponent<engine::RectTransform>());
    m_scrollRect = engine::Handle<engine::ScrollRect>(Owner().GetComponent<engine::ScrollRect>());
    if (auto* s = m_scrollRect.Get()) m_content = engine::Handle<engine::RectTransform>(s->content());
}

void UITableView::OnStart() {
    // A second try, for a scroll rect that had no content yet in OnCreate.
    if (!m_content)
        if (auto* s = m_scrollRect.Get()) m_content = engine::Handle<engine::RectTransform>(s->content());
    if (auto* s = m_scrollRect.Get())
        s->onValueChanged.Set(this, [this](engine::Vec2 v) { OnScrollValueChanged(v); });
    if (reloadOnStart) ReloadData();
}

void UITableView::OnDestroy() {
    // parked cells are no children of the content: their objects go with the table
    std::vector<engine::Handle<engine::SceneObject>> parked;
    for (auto& cell : unUsedCells)
        if (cell) parked.emplace_back(&cell->Owner());
    // An object that went away together with an earlier one reads as null here and is skipped.
    for (auto& h : parked)
        if (engine::SceneObject* o = h.Get()) engine::SceneObject::Destroy(o);
    unUsedCells.clear();
    usedCells.clear();
    eventCellWillAppear.Clear();
    eventCellWillDisappear.Clear();
    if (auto* s = m_scrollRect.Get()) s->onValueChanged.Remove(this);
}

float UITableView::VisibleHeight() const {
    engine::RectTransform* r = m_rect.Get();
    return r ? r->rect().height : 0;
}

// Adds up the heights before the index, without its own: heights 50, 80 and 60 give 130 for index
// 2. Delegate must be set.
float UITableView::TopOf(int index) {
    float top = 0;
    for (int i = 0; i < index; ++i)
        top += Delegate->HeightForIndex(*this, i);
    return top;
}

engine::Vec2 UITableView::GetOffset() const {
    engine::RectTransform* c = m_content.Get();
    return c ? c->anchoredPosition() : engine::Vec2{};
}

// Limits only the returned value and leaves the content where it is, so content dragged past an
// end is laid out as if it stood at that end. With threshold 0, a content of 1000 and a view of
// 300, a y of 750 gives 700.
float UITableView::ClampOffset() {
    engine::RectTransform* c = m_content.Get();
    if (!c) return 0;
    float y = c->anchoredPosition().y;
    float contentH = c->rect().height, visibleH = VisibleHeight();
    if (y < threshold) return threshold;
    if (y > contentH - visibleH + threshold) return contentH - visibleH + threshold;
    return y;
}

// Finds the first row whose bottom lies beyond the offset. With heights 50, 80 and 60, an offset
// of 100 gives index 1 and topPosition -50, the y for that cell. An offset right on an edge
// belongs to the next row, so 50 also gives 1. A negative offset gives row 0, and one past the end
// gives the last row. The result is -1 without rows or without a Delegate.
int UITableView::IndexFromOffset(float offset, float& topPosition) {
    int count = Datasource ? Datasource->NumberOfCells(*this) : 0;
    if (count <= 0 || !Delegate) {
        topPosition = 0;
        return -1;
    }
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        float before = sum;
        sum += Delegate->HeightForIndex(*this, i);
        if (sum > offset) {
            topPosition = -before;
            return i;
        }
    }
    topPosition = -sum;
    return count - 1;
}

engine::Vec2 UITableView::OffsetAtIndex(int index) {
    return {0, TopOf(index)};
}

engine::Vec2 UITableView::MaxOffset() {
    engine::RectTransform* c = m_content.Get();
    engine::RectTransform* r = m_rect.Get();
    if (!c || !r) return {};
    float x = c->sizeDelta().x - r->sizeDelta().x;
    if (!Datasource || !Delegate) return {x, 0};
    float height = 0;
    // ReloadData stores the total height in the content; before its first run the heights have to
    // be added up here.
    if (inited) {
        height = c->sizeDelta().y;
    } else {
        int count = Datasource->NumberOfCells(*this);
        for (int i = 0; i < count; ++i)
            height += Delegate->HeightForIndex(*this, i);
    }
    return {x, height - VisibleHeight()};
}

// Limits only the upper ends; ScrollToIndex raises a negative y to 0 itself.
void UITableView::ScrollToOffset(float x, float y) {
    engine::RectTransform* c = m_content.Get();
    if (!c) return;
    engine::Vec2 max = MaxOffset();
    c->anchoredPosition({std::min(x, max.x), std::min(y, max.y)});
}

void UITableView::ScrollToIndex(int index) {
    // Lines up the bottom of the row with the bottom of the view: with rows of 100 and a view of
    // 300, index 7 gives 700 + 100 - 300 = 500. The first rows come out negative and end at 0.
    float y = TopOf(index) + Delegate->HeightForIndex(*this, index) - VisibleHeight();
    float maxY = MaxOffset().y;
    if (y < 0)
        y = 0;
    else if (y > maxY)
        y = maxY;
    ScrollToOffset(0, y);
}

// Cells can be destroyed from outside, which empties their handles. Code that dereferences a
// handle unchecked calls this first.
void UITableView::Prune() {
    std::erase_if(usedCells, [](const engine::Handle<UITableViewCell>& h) { return !h; });
    std::erase_if(unUsedCells, [](const engine::Handle<UITableViewCell>& h) { return !h; });
}

std::vector<UITableViewCell*> UITableView::GetVisibleCells() const {
    std::vector<UITableViewCell*> out;
    for (auto& h : usedCells)
        if (UITableViewCell* c = h.Get()) out.push_back(c);
    return out;
}

std::vector<UITableViewCell*> UITableView::GetParkedCells() const {
    std::vector<UITableViewCell*> out;
    for (auto& h : unUsedCells)
        if (UITableViewCell* c = h.Get()) out.push_back(c);
    return out;
}

// Gives null for a row without a cell in use. Since the cells are sorted, the ends settle most of
// it and the middle is searched only for an index between them.
UITableViewCell* UITableView::CellAtIndex(int index) const {
    std::vector<UITableViewCell*> cells = GetVisibleCells();
    if (cells.empty()) return nullptr;
    UITableViewCell* first = cells.front();
    if (first->index == index) return first;
    UITableViewCell* last = cells.back();
    if (last->index == index) return last;
    if (index > first->index && index < last->index)
        for (UITableViewCell* c : cells)
            if (c->index == index) return c;
    return nullptr;
}

UITableViewCell* UITableView::HeadCellInSight() const {
    std::vector<UITableViewCell*> cells = GetVisibleCells();
    return cells.empty() ? nullptr : cells.front();
}

UITableViewCell* UITableView::TailCellInSight() const {
    std::vector<UITableViewCell*> cells = GetVisibleCells();
    if (cells.size() < 2) return cells.empty() ? nullptr : cells.front();
    return cells.back();
}

// Takes the cell parked longest among those with the identifier. It is then in neither list until
// InsertCellAtIndex adds it, so a data source should return it from CellForIndex or the table
// loses track of it.
UITableViewCell* UITableView::DequeueReusableCellWithIdentifier(const std::string& identifier) {
    Prune();
    for (auto it = unUsedCells.begin(); it != unUsedCells.end(); ++it) {
        if ((*it)->identifier == identifier) {
            UITableViewCell* c = it->Get();
            unUsedCells.erase(it);
            return c;
        }
    }
    return nullptr;
}

UITableViewCell* UITableView::DequeueReusableCell() {
    Prune();
    if (unUsedCells.empty()) return nullptr;
    UITableViewCell* c = unUsedCells.back().Get();
    unUsedCells.pop_back();
    return c;
}

// Parking comes first so that the data source can reuse those cells for the rows added next. With
// rows of 100, a view of 300 and an offset of 250, rows 2 to 5 are shown and row 2 has its top at
// -200.
void UITableView::Layout(float a) {
    offsetY = a;
    float top = 0, ignored = 0;
    int from = IndexFromOffset(a, top);
    int to = IndexFromOffset(a + VisibleHeight(), ignored);
    RemoveUnvisibleCells(from, to);
    ShowVisibleCells(from, to, top);
}

void UITableView::ReloadData() {
    offsetY = 0;
    if (auto* s = m_scrollRect.Get()) s->StopMovement();
    Prune();
    // Runs backwards because each call erases its cell from usedCells.
    for (int i = static_cast<int>(usedCells.size()) - 1; i >= 0; --i)
        MoveCellOutOfSight(usedCells[i].Get());
    if (engine::RectTransform* c = m_content.Get()) {
        float total = 0;
        int count = Datasource ? Datasource->NumberOfCells(*this) : 0;
        for (int i = 0; Delegate && i < count; ++i)
            total += Delegate->HeightForIndex(*this, i);
        // Must be set before ClampOffset, which reads the content's height.
        c->sizeDelta({c->sizeDelta().x, total});
    }
    float a = ClampOffset();
    if (!Approximately(a, offsetY)) Layout(a);
    inited = true;
}

void UITableView::OnScrollValueChanged(engine::Vec2) {
    engine::RectTransform* c = m_content.Get();
    if (!c) return;
    float a = ClampOffset();
    // A limit of -1 is switched off. Unlike ClampOffset, this moves the content itself back, so it
    // cannot stay beyond the limit.
    if (limitedRangeTop != -1 && a < limitedRangeTop) {
        c->anchoredPosition({0, limitedRangeTop});
        a = limitedRangeTop;
    }
    if (limitedRangeBottom != -1 && a > limitedRangeBottom) {
        c->anchoredPosition({0, limitedRangeBottom});
        a = limitedRangeBottom;
    }
    // Tiny moves cause no new layout, but the delegate is still told of them.
    if (!Approximately(a, offsetY)) Layout(a);
    if (Delegate) Delegate->OnScrollChanged(c->anchoredPosition());
}

void UITableView::RemoveUnvisibleCells(int from, int to) {
    Prune();
    if (usedCells.empty()) return;
    // The size is tested again at each step, since listeners of the disappear event may shorten
    // the list.
    if (from != -1)
        for (int i = static_cast<int>(usedCells.size()) - 1; i >= 0; --i)
            if (i < static_cast<int>(usedCells.size()) && usedCells[i]->index < from)
                MoveCellOutOfSight(usedCells[i].Get());
    if (to != -1)
        for (int i = static_cast<int>(usedCells.size()) - 1; i >= 0; --i)
            if (i < static_cast<int>(usedCells.size()) && usedCells[i]->index > to)
                MoveCellOutOfSight(usedCells[i].Get());
}

void UITableView::Place(UITableViewCell* cell, float y) {
    if (auto* r = cell->rectTransform()) r->anchoredPosition({0, y});
}

float UITableView::CellY(UITableViewCell* cell) {
    auto* r = cell->rectTransform();
    return r ? r->anchoredPosition().y : 0;
}

// With no cell left, fills the whole range from topPosition down. Otherwise the remaining cells
// stay in place and the range grows from both ends: with rows 2 to 4 in use and a range of 1 to 5,
// only 1 and 5 are requested. An index other than -1 also means that Datasource and Delegate are
// set, as IndexFromOffset requires both.
void UITableView::ShowVisibleCells(int from, int to, float topPosition) {
    if (from != -1) minIndex = from;
    if (to != -1) maxIndex = to;
    auto live = [](UITableViewCell* c) { return c && !c->IsDestroyed(); };
    if (from != -1 && to != -1 && usedCells.empty()) {
        float y = topPosition;
        for (int i = from; i <= to; ++i) {
            UITableViewCell* cell = Datasource->CellForIndex(*this, i);
            if (!live(cell)) continue;
            InsertCellAtIndex(cell, i);
            Place(cell, y);
            y -= Delegate->HeightForIndex(*this, i);
        }
        return;
    }
    Prune();
    if (from != -1 && !usedCells.empty()) {
        UITableViewCell* head = usedCells.front().Get();
        int h = head->index;
        float y = CellY(head);
        for (int i = h - 1; i >= from; --i) {
            UITableViewCell* cell = Datasource->CellForIndex(*this, i);
            if (!live(cell)) continue;
            InsertCellAtIndex(cell, i);
            // y is the top edge of a cell, so going up adds the new row's own height before
            // placing: above a head at -200, a row of 100 goes to -100.
            y += Delegate->HeightForIndex(*this, i);
            Place(cell, y);
        }
    }
    if (to != -1 && !usedCells.empty()) {
        UITableViewCell* tail = usedCells.back().Get();
        int t = tail->index;
        // Going down starts at the tail's bottom edge: a tail at -400 with height 100 puts the
        // next row at -500.
        float y = CellY(tail) - Delegate->HeightForIndex(*this, t);
        for (int i = t + 1; i <= to; ++i) {
            UITableViewCell* cell = Datasource->CellForIndex(*this, i);
            if (!live(cell)) continue;
            InsertCellAtIndex(cell, i);
            Place(cell, y);
            y -= Delegate->HeightForIndex(*this, i);
        }
    }
}

void UITableView::InsertCellAtIndex(UITableViewCell* cell, int index) {
    cell->index = index;
    cell->SetEnabled(true);
    if (engine::RectTransform* c = m_content.Get()) cell->Owner().SetParent(&c->Owner(), false);
    // Listeners can already read the index and the parent, but the position is set only after this
    // method returns.
    eventCellWillAppear.Invoke(cell);
    // Covers a data source that returns a parked cell without dequeuing it; left in the list, it
    // could be handed out again while in view.
    std::erase_if(unUsedCells, [cell](const engine::Handle<UITableViewCell>& h) { return h.Get() == cell; });
    Prune();
    auto pos = usedCells.begin();
    // Looks from the back for the last smaller index and inserts behind it: 4 goes between 3 and
    // 5. If there is none, the cell goes to the front.
    for (int i = static_cast<int>(usedCells.size()) - 1; i >= 0; --i) {
        if (usedCells[i]->index < index) {
            pos = usedCells.begin() + i + 1;
            break;
        }
    }
    usedCells.insert(pos, engine::Handle<UITableViewCell>(cell));
}

// Expects a live cell. When the event fires the index is already -1 and the cell detached, so
// listeners cannot tell from it which row it showed.
void UITableView::MoveCellOutOfSight(UITableViewCell* cell) {
    cell->index = -1;
    cell->Owner().SetParent(nullptr, false);
    cell->SetEnabled(false);
    eventCellWillDisappear.Invoke(cell);
    unUsedCells.emplace_back(cell);
    std::erase_if(usedCells, [cell](const engine::Handle<UITableViewCell>& h) { return h.Get() == cell; });
}
