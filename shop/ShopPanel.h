#pragma once
// The shop: page 0 sells card faces one card at a time (the card-face page), page 1 lists the win
// animations, sells them with coins in index order and chooses which owned ones play after a win.
// The shop carries out both purchases: it takes the coins, updates the items and tells the table.
#include "engine/Object.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "shop/ShopGrid.h"

#include <string>
#include <vector>

class PointDownCover;
class ShopCardFaceList;

class ShopPanel : public engine::Component {
public:
    using CellType = ShopItemBaseCell::CellType;

    std::vector<engine::Handle<engine::Toggle>> m_topToggles;
    std::vector<engine::Handle<engine::SceneObject>> m_topNewTagObjs;
    engine::Handle<engine::SceneObject> m_contentTransform;
    engine::Vec2 m_contentSize;
    int m_currentPageIndex = 0;
    int m_oldPageIndex = -1;
    std::string m_cardFaceCellTemplate;
    std::string m_winAnimationCellTemplate;
    engine::Handle<engine::SceneObject> m_poolContainer;
    engine::Handle<PointDownCover> m_scriptPointDownCover;
    ShopCellPool m_cellsPool;
    bool m_bRegisterClickAnimationEvent = false;

    void SetDefaultSelectedPage(int page) { m_currentPageIndex = page; }
    void ReloadData();
    void ReloadNewTags();
    void OnTopToggleValueChanged(bool on);
    void AddReusableCellToPool(engine::SceneObject* cell, CellType type) {
        m_cellsPool.Add(cell, type, m_poolContainer.Get());
    }
    engine::SceneObject* DequeueReusableCellWithType(CellType type) { return m_cellsPool.Dequeue(type); }

    // The message handlers.
    void BuyCardFace(ShopCardFaceList* page);
    void BuyWinAnimation(int index);
    void ClickWinAnimation(int index);
    void RefreshCoins();

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Listen(Kestrel::eUICommonMessage message, bool on);
    void ListenClickAnimation(bool on);
    bool m_bListenCoins = false;
    int m_framesToReload = -1; // the delayed reload after a win-animation purchase
};
