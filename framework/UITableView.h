#pragma once
// A recycling vertical list on a scroll view: only the rows in view own cells; cells that leave the
// view are parked and handed back to the data source by identifier.
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <string>
#include <vector>

class UITableView;

// Base of every row cell.
class UITableViewCell : public engine::Component {
public:
    int index = -1;         // the row shown; -1 while parked
    std::string identifier; // the reuse key, set by the data source when it makes the cell
    engine::RectTransform* rectTransform() const { return Owner().GetComponent<engine::RectTransform>(); }
};

class UITableViewDelegate {
public:
    virtual ~UITableViewDelegate() = default;
    virtual float HeightForIndex(UITableView& table, int index) = 0;
    virtual void OnScrollChanged(engine::Vec2 contentPosition) = 0;
};

class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual int NumberOfCells(UITableView& table) = 0;
    // A live cell for the row: a dequeued one, or a new one from the cell template.
    virtual UITableViewCell* CellForIndex(UITableView& table, int index) = 0;
};

class UITableView : public engine::Component {
public:
    using OnTableViewCell = engine::Event<UITableViewCell*>;

    bool reloadOnStart = true;
    bool inited = false;
    static constexpr float threshold = 0.1f;
    // Set by the owner before the first reload; they must outlive the table's use of them.
    UITableViewDelegate* Delegate = nullptr;
    UITableViewDataSource* Datasource = nullptr;
    OnTableViewCell eventCellWillAppear;
    OnTableViewCell eventCellWillDisappear;
    float offsetY = 0;
    float limitedRangeTop = -1;
    float limitedRangeBottom = -1;

    int MinIndex() const { return minIndex; }
    int MaxIndex() const { return maxIndex; }

    void ReloadData();
    void ResetData() { offsetY = 0; }
    int IndexFromOffset(float offset, float& topPosition);
    engine::Vec2 OffsetAtIndex(int index);
    engine::Vec2 GetOffset() const;
    engine::Vec2 MaxOffset();
    void ScrollToOffset(float x, float y);
    void ScrollToIndex(int index);
    UITableViewCell* CellAtIndex(int index) const;
    UITableViewCell* HeadCellInSight() const;
    UITableViewCell* TailCellInSight() const;
    // Ascending by index.
    std::vector<UITableViewCell*> GetVisibleCells() const;
    // In parking order.
    std::vector<UITableViewCell*> GetParkedCells() const;
    UITableViewCell* DequeueReusableCellWithIdentifier(const std::string& identifier);
    UITableViewCell* DequeueReusableCell();
    void SetLImitedRange(float top, float bottom) {
        limitedRangeTop = top;
        limitedRangeBottom = bottom;
    }
    engine::ScrollRect* scrollRect() const { return m_scrollRect.Get(); }
    engine::RectTransform* content() const { return m_content.Get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnScrollValueChanged(engine::Vec2);
    float ClampOffset();
    float VisibleHeight() const;
    float TopOf(int index);
    void Layout(float a);
    void RemoveUnvisibleCells(int from, int to);
    void ShowVisibleCells(int from, int to, float topPosition);
    void InsertCellAtIndex(UITableViewCell* cell, int index);
    void MoveCellOutOfSight(UITableViewCell* cell);
    static void Place(UITableViewCell* cell, float y);
    static float CellY(UITableViewCell* cell);

    int minIndex = 0;
    int maxIndex = 0;
    void Prune();
    std::vector<engine::Handle<UITableViewCell>> usedCells;   // in ascending index order
    std::vector<engine::Handle<UITableViewCell>> unUsedCells; // in parking order
    engine::Handle<engine::ScrollRect> m_scrollRect;
    engine::Handle<engine::RectTransform> m_rect;
    engine::Handle<engine::RectTransform> m_content;
};
