/*
 * Turns level numbers into trophies and lists them in a table with reused cells. TrophyPanel maps
 * a row to a level, TrophyCell decides between the trophy and the lock, and TrophyItem picks the
 * look and puts the base and star art from ResMgr on it. Cells and trophies are filled again for
 * other levels, so each refresh has to overwrite or hide what the previous level left. Row and
 * level are tied by level = kLevels - index, both when cells are filled and when the list scrolls
 * to the player.
 */
#include "meta/Trophy.h"

#include "app/DataManager.h"
#include "app/ResMgr.h"
#include "engine/Localization.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Log.h"

#include <functional>

using namespace engine;

namespace {
// Reaches only the direct children of the look, not the look's own image or deeper ones.
void ForEachImage(SceneObject* look, const std::function<void(Image&)>& fn) {
    if (!look) return;
    for (size_t i = 0; i < look->ChildCount(); ++i)
        if (auto* image = look->Child(i)->GetComponent<Image>()) fn(*image);
}
} // namespace

int TrophyItem::LookOf(int level, bool firstBase) {
    // The remainder is 0 for multiples of six and can be negative for negative levels, so 6 is
    // added: level 6 gives 6, 7 gives 1, and 8 gives 2, or 0 on the first base.
    int j = level % 6;
    if (j <= 0) j += 6;
    if (j == 2 && firstBase) return 0;
    return j;
}

void TrophyItem::RefreshTrophy(int nLevel) {
    // All looks are hidden first, since a reused trophy may still show the one of another level.
    for (auto& look : m_goLevels)
        if (SceneObject* o = look.Get()) o->SetActive(false);
    if (SceneObject* o = m_goLevelSpecial.Get()) o->SetActive(false);
    ResMgr* art = ResMgr::S();
    if (!art) return;
    ArtRef base = art->GetTrophyBaseByLevel(nLevel);
    ArtRef icon = art->GetTrophyIconByLevel(nLevel);
    if (Image* image = m_imageTrophyBase.Get()) {
        // Cleared first, so a level without base art does not keep the old one.
        image->sprite(nullptr);
        if (!base.IsNull()) image->sprite(base.MakeSprite());
    }
    const int look = LookOf(nLevel, base.asset == "Trophy_Base_1");
    // Look 0 has to be handled before the subtraction; looks 1 to 6 map to array places 0 to 5.
    SceneObject* shown = look == 0 ? m_goLevelSpecial.Get() : m_goLevels[static_cast<size_t>(look - 1)].Get();
    if (!shown) return;
    shown->SetActive(true);
    auto sprite = icon.IsNull() ? nullptr : icon.MakeSprite();
    ForEachImage(shown, [&](Image& image) { image.sprite(sprite); });
}

void TrophyCell::SetCellData(int nLevel) {
    DataManager* data = DataManager::S();
    // Without player data every level counts as locked. At player level 5, level 5 is open and
    // level 6 is locked.
    const bool locked = !data || data->Level() < nLevel;
    if (TrophyItem* trophy = m_trophyItem.Get()) {
        trophy->Owner().SetActive(!locked);
        if (!locked) trophy->RefreshTrophy(nLevel);
    }
    if (SceneObject* lock = m_imageLock.Get()) lock->SetActive(locked);
    // "Level 5" in the language's own order and spacing (the term's "{0}" is the level).
    if (Text* t = m_textLevel.Get()) t->text(Kestrel::Format(Localization::Translate("Level 1"), nLevel));
}

// Measured on the hidden sample cell; 0 when it is missing.
float TrophyPanel::CellHeight() const {
    SceneObject* cell = m_goTrophyCell.Get();
    auto* rt = cell ? RectTransform::Of(cell) : nullptr;
    return rt ? rt->Size().y : 0.f;
}

void TrophyPanel::OnCreated() {
    if (UITableView* table = m_tableView.Get()) {
        table->Datasource = this;
        table->Delegate = this;
    }
}

void TrophyPanel::OnOpened() {
    UIDialog::OnOpened();
    StartRoutine(ShowList());
}

// One frame after the panel opened, when its rectangles are laid out: the rows, scrolled to the
// player's level (the list clamps the offset), laid out again at that offset.
engine::Routine TrophyPanel::ShowList() {
    co_await engine::NextFrame();
    UITableView* table = m_tableView.Get();
    if (!table) co_return;
    const float h = CellHeight();
    const int level = DataManager::S() ? DataManager::S()->Level() : 1;
    // The number of rows above the player's level times the row height: level 5 has 9994 rows
    // above it. The tenth of a row taken off below leaves a strip of the previous row visible.
    const float first = level <= 0 ? 0.f : h * float(kLevels - level);
    table->ReloadData();
    table->ScrollToOffset(0, first - 0.1f * h);
    table->ReloadData();
}

UITableViewCell* TrophyPanel::CellForIndex(UITableView& table, int index) {
    UITableViewCell* cell = table.DequeueReusableCellWithIdentifier(TrophyCell::kIdentifier);
    if (!cell) {
        SceneObject* copy =
            Templates::Instantiate(kCellTemplate, table.content() ? &table.content()->Owner() : nullptr);
        cell = copy ? copy->GetComponent<TrophyCell>() : nullptr;
        // Without a usable copy of the template the table gets null for this row.
        if (!cell) return nullptr;
        copy->SetActive(true);
        // A new cell needs the identifier that the dequeue call above asks for, or it could not be
        // found for reuse.
        cell->identifier = TrophyCell::kIdentifier;
    }
    // Done for reused cells too, which still hold another level. Index 0 is level 9999 and index
    // 9998 is level 1.
    if (auto* trophy = dynamic_cast<TrophyCell*>(cell)) trophy->SetCellData(kLevels - index);
    return cell;
}
