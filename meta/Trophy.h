#pragma once
// The trophies of the levels: the trophy visual (six looks per cycle of six levels and a special
// look; the star art changes every six levels, the base every 24), a cell of the trophy list and
// the trophy panel listing all 9,999 levels from the highest down, scrolled to the player's level.
#include "app/UIDialog.h"
#include "engine/Routine.h"
#include "framework/UITableView.h"

#include <array>

namespace engine {
class Image;
class Text;
} // namespace engine

class TrophyItem : public engine::Component {
public:
    // The template of a trophy that fills its parent (the top bar's level badge).
    static constexpr const char* kBadgeTemplate = "TrophyBadge";
    engine::Handle<engine::Image> m_imageTrophyBase;
    std::array<engine::Handle<engine::SceneObject>, 6> m_goLevels;
    engine::Handle<engine::SceneObject> m_goLevelSpecial;
    void RefreshTrophy(int nLevel);
    // The look shown for a level: 1..6, or 0 for the special look.
    static int LookOf(int level, bool firstBase);
};

class TrophyCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "trophyCell";
    engine::Handle<engine::Text> m_textLevel;
    engine::Handle<engine::SceneObject> m_imageLock;
    engine::Handle<TrophyItem> m_trophyItem;
    void SetCellData(int nLevel);
};

class TrophyPanel : public UIDialog, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr int kLevels = 9999;
    // The cell's template (m_goTrophyCell is a hidden copy that gives the row height).
    static constexpr const char* kCellTemplate = "TrophyCell";
    engine::Handle<engine::SceneObject> m_goTrophyCell;
    engine::Handle<engine::SceneObject> m_goContent;
    engine::Handle<UITableView> m_tableView;

    void OnCreated() override;
    void OnOpened() override;
    int NumberOfCells(UITableView&) override { return kLevels; }
    float HeightForIndex(UITableView&, int) override { return CellHeight(); }
    UITableViewCell* CellForIndex(UITableView& table, int index) override;
    void OnScrollChanged(engine::Vec2) override {}
    float CellHeight() const;

private:
    engine::Routine ShowList();
};
