/*
 * Builds the list when the component starts: an item with an even index first opens a new row and
 * lengthens the scroll content, then the item's cell is placed, filled and set to pop in. An odd
 * item uses the row opened by the item before it, so the items have to be handled in order.
 * Without a scroll content nothing is built, and a missing cell template ends the loop.
 */
#include "screens/MoreGamePanel.h"

#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/Log.h"
#include "native/MvCB.h"
#include "screens/MoreGameCell.h"

float MoreGamePanel::RowHeight() const {
    auto* rt = m_goCell ? engine::RectTransform::Of(m_goCell.Get()) : nullptr;
    return rt ? rt->sizeDelta().y : 0;
}

void MoreGamePanel::OnStart() {
    engine::RectTransform* content = m_scrollRect ? m_scrollRect->content() : nullptr;
    if (!content) return;
    const std::string cellTemplate =
        UIMgr::GetCommonUITemplateByName(Kestrel::eUICommonClassName::MoreGameCell);
    const float rowHeight = RowHeight();
    std::vector<MvCBItemMoreGame> items = MvCB::GetMoreGames();
    engine::SceneObject* row = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        engine::SceneObject* cellObject = engine::Templates::Instantiate(cellTemplate);
        auto* cell = cellObject ? cellObject->GetComponent<MoreGameCell>() : nullptr;
        if (!cell) {
            if (cellObject) engine::SceneObject::Destroy(cellObject);
            Kestrel::Log::e("MoreGamePanel: no entry template; the list stays empty");
            return;
        }
        if (i % 2 == 0) {
            row = engine::Templates::Instantiate(kRowTemplate, &content->Owner());
            // The content's height is read before it grows. With rows 200 high the first goes to y
            // -100 and makes the content 200 high, and the second goes to -300.
            if (auto* rowRect = engine::RectTransform::Of(row))
                rowRect->anchoredPosition({0, -content->sizeDelta().y - rowHeight / 2});
            engine::Vec2 size = content->sizeDelta();
            content->sizeDelta({size.x, size.y + rowHeight});
            row->SetActive(true);
        }
        cellObject->SetParent(row, false);
        const float x = i % 2 == 0 ? -kCellX : kCellX;
        if (auto* rt = engine::RectTransform::Of(cellObject))
            rt->anchoredPosition({x, 0});
        else
            cellObject->SetLocalPosition({x, 0, 0});
        cell->InitData(items[i], true);
        cellObject->SetLocalScale({0, 0, 1});
        // The delay grows with the index: item 0 starts after 0.2 seconds, item 3 after 0.8.
        engine::Tweens::Scale(*cellObject, 1.f, kPopSeconds)
            .SetDelay(static_cast<double>(i + 1) * kPopStep)
            .SetEase(engine::Ease::OutBack);
        m_cells.emplace_back(cell);
    }
}
