#pragma once
// The bag: the cosmetics already owned, in four pages (backgrounds, card backs, card faces, win
// animations) chosen by tabs; tapping an owned item selects it and the table changes at once. The
// same component serves the home screen's bag panel and the in-game bag dialog (which has a close
// button and carries the function guides for backgrounds and card backs).
#include "app/QoDialog.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "shop/ShopGrid.h"

#include <array>
#include <string>
#include <vector>

class PointDownCover;

class BagPanel : public QoDialog {
public:
    using CellType = ShopItemBaseCell::CellType;
    static constexpr int m_nMinScrollIndex = 6;

    engine::Handle<engine::Button> m_closeButton;
    std::vector<engine::Handle<engine::Toggle>> m_topToggles;
    std::vector<engine::Handle<engine::SceneObject>> m_topNewTagObjs;
    engine::Handle<engine::SceneObject> m_contentTransform;
    engine::Vec2 m_contentSize;
    int m_currentPageIndex = 0;
    int m_oldPageIndex = -1;
    int m_currentBackgroundSelectedIndex = -1;
    int m_currentCardBackSelectedIndex = -1;
    // Cell templates of the four pages.
    std::array<std::string, 4> m_cellTemplates;
    engine::Handle<engine::SceneObject> m_poolContainer;
    ShopCellPool m_cellsPool;
    engine::Handle<engine::ScrollRect> m_scrollRect;
    engine::Handle<PointDownCover> m_scriptPointDownCover;
    engine::Handle<engine::SceneObject> m_goGuideFinger;
    engine::Handle<engine::Button> m_buttonTest;
    bool m_bGuideOver = false;

    void SetDefaultSelectedPage(int page) { m_currentPageIndex = page; }
    void ReloadData(bool scrollToItem);
    void ReloadNewTags();
    void CenterOnItem(engine::RectTransform& cell);
    void AddReusableCellToPool(engine::SceneObject* cell, CellType type) {
        m_cellsPool.Add(cell, type, m_poolContainer.Get());
    }
    engine::SceneObject* DequeueReusableCellWithType(CellType type) { return m_cellsPool.Dequeue(type); }
    static engine::Vec2 GetCellPosition(int index, int perRow, float w, float h, float gap) {
        return ShopGrid::GetCellPosition(index, perRow, w, h, gap);
    }
    void OnClose();
    void Test();

    void SelectBackgroundOrCardBack(bool background, int index);
    void SelectCardFace(int index);
    void SelectWinAnimation(int index);
    bool IsInGameDialog() const { return static_cast<bool>(m_closeButton); }

    void OnOpened() override;
    void OnClosed() override;
    void OnUpdate() override;

private:
    void Listen(bool on);
    void OnTabChanged(bool on);
    void ShowGuideFinger(engine::SceneObject* cell);
    int m_framesToReload = -1;
    bool m_bListening = false;
};
