// The recycling list: layout of the rows in view, parking and reuse of cells, jumps, limits and
// the list of 9,999 rows.
#include "framework/UITableView.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Serves as data source and delegate at once and records what the table asks for, so that a test
// can check the order of requests and how many cells were really made.
class Rows : public UITableViewDataSource, public UITableViewDelegate {
public:
    int count = 0;
    float height = 50;
    int created = 0;
    std::vector<int> asked;
    std::vector<engine::Vec2> scrolls;

    int NumberOfCells(UITableView&) override { return count; }
    float HeightForIndex(UITableView&, int) override { return height; }
    void OnScrollChanged(engine::Vec2 p) override { scrolls.push_back(p); }
    UITableViewCell* CellForIndex(UITableView& table, int index) override {
        asked.push_back(index);
        // A parked cell is asked for first and a new one is made only if there is none, so created
        // equals the number of distinct cells the table has needed so far.
        UITableViewCell* cell = table.DequeueReusableCellWithIdentifier("row");
        if (!cell) {
            SceneObject* o = SceneObject::Create("Cell" + std::to_string(created++));
            auto* rt = o->AddComponent<RectTransform>();
            // Anchored to the top edge with the pivot at the top, a cell has its upper edge as
            // anchoredPosition.y, so row i of height 50 lies at -50 x i.
            rt->SetAnchors({0, 1}, {1, 1});
            rt->pivot({0.5f, 1});
            rt->sizeDelta({0, height});
            cell = o->AddComponent<UITableViewCell>();
            // Must match the identifier passed to the dequeue call above, or the cell would not be
            // found again.
            cell->identifier = "row";
        }
        // Set on new and reused cells alike, so the name follows the row shown now and not the one
        // the cell was made for.
        cell->Owner().SetName("Row" + std::to_string(index));
        return cell;
    }
};

class UITableViewTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::Reset();
    }
    // The table keeps a pointer to rows, so rows has to outlive it. With the default view of 400
    // and rows of 50, eight rows fill the view exactly.
    UITableView* MakeTable(Rows& rows, float visible = 400) {
        SceneObject* canvas = Canvas::CreateRoot();
        SceneObject* o = SceneObject::Create("Table", canvas);
        o->AddComponent<RectTransform>()->sizeDelta({300, visible});
        auto* scroll = o->AddComponent<ScrollRect>();
        // Without inertia and with unrestricted movement the scroll view does not move the content
        // by itself, so a position set by a test still stands when the table reads it.
        scroll->inertia = false;
        scroll->movementType = ScrollRect::MovementType::Unrestricted;
        SceneObject* c = SceneObject::Create("Content", o);
        auto* crt = c->AddComponent<RectTransform>();
        crt->SetAnchors({0, 1}, {1, 1});
        crt->pivot({0.5f, 1});
        // The content starts with no height, since the table sets it from the sum of the row
        // heights.
        crt->sizeDelta({0, 0});
        scroll->content(crt);
        auto* table = o->AddComponent<UITableView>();
        table->Datasource = &rows;
        table->Delegate = &rows;
        return table;
    }
    static std::vector<int> Indexes(UITableView* t) {
        std::vector<int> out;
        for (auto* c : t->GetVisibleCells())
            out.push_back(c->index);
        return out;
    }
    static float Y(UITableViewCell* c) { return c->rectTransform()->anchoredPosition().y; }
};

TEST_F(UITableViewTest, EmptyListAsksForNoCell) {
    Rows rows;
    UITableView* t = MakeTable(rows);
    Frame();
    EXPECT_TRUE(rows.asked.empty());
    // Both limits are 0 for an empty list too, the same as for row 0 alone. Only the null head and
    // tail cells tell the two apart.
    EXPECT_EQ(t->MinIndex(), 0);
    EXPECT_EQ(t->MaxIndex(), 0);
    EXPECT_FLOAT_EQ(t->content()->rect().height, 0);
    EXPECT_TRUE(t->inited);
    EXPECT_EQ(t->HeadCellInSight(), nullptr);
    EXPECT_EQ(t->TailCellInSight(), nullptr);
    EXPECT_EQ(t->CellAtIndex(0), nullptr);
}

TEST_F(UITableViewTest, ShortContentGivesEveryRowACell) {
    Rows rows;
    rows.count = 3;
    UITableView* t = MakeTable(rows);
    Frame();
    EXPECT_EQ(Indexes(t), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(Y(t->CellAtIndex(0)), 0);
    EXPECT_FLOAT_EQ(Y(t->CellAtIndex(2)), -100);
    EXPECT_FLOAT_EQ(t->content()->rect().height, 150);
    // offsetY is not the raw position of the content: with the content at 0 it reads 0.1.
    EXPECT_FLOAT_EQ(t->offsetY, 0.1f);
    // from 0.1 on, the clamp of a content shorter than the view is negative: still every row
    t->content()->anchoredPosition({0, 0.5f});
    Frame();
    // The largest offset is content minus view plus 0.1, here 150 - 400 + 0.1 = -249.9. A negative
    // offset must still give the full range of rows.
    EXPECT_FLOAT_EQ(t->offsetY, 150 - 400 + 0.1f);
    EXPECT_EQ(Indexes(t), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(&t->CellAtIndex(1)->Owner(), t->content()->Owner().FindChild("Row1"));
}

TEST_F(UITableViewTest, OffsetAtTheEndOfARowBelongsToTheNextRow) {
    Rows rows;
    rows.count = 10;
    UITableView* t = MakeTable(rows);
    float top = 0;
    // Row 1 covers 50 to 100, and its end already counts as row 2, while 99.9 is still row 1. The
    // out parameter gets the row's upper edge as a negative y.
    EXPECT_EQ(t->IndexFromOffset(100, top), 2);
    EXPECT_FLOAT_EQ(top, -100);
    EXPECT_EQ(t->IndexFromOffset(99.9f, top), 1);
    // An offset beyond the content gives the last row, but the edge reported is the end of the
    // content, -10 x 50, and not the top of row 9 at -450.
    EXPECT_EQ(t->IndexFromOffset(1e6f, top), 9);
    EXPECT_FLOAT_EQ(top, -500);
    EXPECT_EQ(t->OffsetAtIndex(3), (Vec2{0, 150}));
}

TEST_F(UITableViewTest, ScrollingParksAndReusesCells) {
    Rows rows;
    rows.count = 100;
    UITableView* t = MakeTable(rows);
    Frame();
    // Eight rows fill the 400 view, yet nine are shown: the lower edge falls on the end of row 7,
    // which belongs to row 8.
    ASSERT_EQ(Indexes(t), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    UITableViewCell* shown8 = t->CellAtIndex(8);
    UITableViewCell* shown0 = t->CellAtIndex(0);

    // a small scroll: row 0 leaves, row 9 comes in, the parked cell serves it
    t->content()->anchoredPosition({0, 60});
    Frame();
    // The view now covers 60 to 460. Row 0 ended at 50 and is gone, and row 9 starts at 450.
    EXPECT_EQ(Indexes(t), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Compared by address: the cell that showed row 0 is the same object that now shows row 9, so
    // created stays at 9.
    EXPECT_EQ(t->CellAtIndex(9), shown0);
    EXPECT_FLOAT_EQ(Y(t->CellAtIndex(9)), -450);
    EXPECT_EQ(rows.created, 9);

    // a jump past every visible cell: all parked, the new range laid out from its first row
    t->content()->anchoredPosition({0, 2000});
    Frame();
    // 2000 / 50 = 40 is the first row and the lower edge at 2400 falls to row 48. That makes nine
    // rows again, so the nine parked cells cover them and none is left over.
    EXPECT_EQ(Indexes(t), (std::vector<int>{40, 41, 42, 43, 44, 45, 46, 47, 48}));
    EXPECT_FLOAT_EQ(Y(t->CellAtIndex(40)), -2000);
    EXPECT_FLOAT_EQ(Y(t->CellAtIndex(48)), -2400);
    EXPECT_EQ(rows.created, 9);
    EXPECT_TRUE(t->GetParkedCells().empty());
    EXPECT_FALSE(rows.scrolls.empty());
    EXPECT_EQ(rows.scrolls.back(), (Vec2{0, 2000}));
    (void)shown8;
}

TEST_F(UITableViewTest, ReloadReusesTheCellsJustParkedEarliestFirst) {
    Rows rows;
    rows.count = 20;
    UITableView* t = MakeTable(rows);
    Frame();
    // A copy of the pointers, since the reload hands the same cells to other rows.
    std::vector<UITableViewCell*> before = t->GetVisibleCells();
    ASSERT_EQ(before.size(), 9u);
    // Drops the requests of the first layout, so that only those of the reload are compared.
    rows.asked.clear();
    // Lays the rows out at once, so no frame is needed before the cells are read.
    t->ReloadData();
    // parked from the last to the first, so the old last cell shows row 0 now
    std::vector<UITableViewCell*> after = t->GetVisibleCells();
    ASSERT_EQ(after.size(), 9u);
    // Parked cells are handed out first in, first out: the cell of row 8 is parked first and taken
    // first, so after[0] is before[8].
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], before[before.size() - 1 - i]) << i;
    EXPECT_EQ(rows.asked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(rows.created, 9);
    // at the end only 8 rows fit: one cell is parked, and handed out whatever its identifier
    t->content()->anchoredPosition({0, 1000});
    Frame();
    // The content is 20 x 50 = 1000 high, so the offset is held near 1000 - 400 = 600 although the
    // position says 1000. Row 12 starts at 600 and row 19 is the last there is.
    EXPECT_EQ(Indexes(t), (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19}));
    UITableViewCell* parked = t->DequeueReusableCell();
    ASSERT_NE(parked, nullptr);
    // A parked cell shows no row, so its index is -1. Nine cells exist and eight are shown, so the
    // second call finds nothing.
    EXPECT_EQ(parked->index, -1);
    EXPECT_EQ(t->DequeueReusableCell(), nullptr);
}

TEST_F(UITableViewTest, LimitedRangePutsTheContentBack) {
    Rows rows;
    rows.count = 50;
    UITableView* t = MakeTable(rows);
    // The limits are content positions, not row indexes. A position outside them is written back
    // to the nearer limit in the next frame: 40 becomes 100 and 1500 becomes 1000.
    t->SetLImitedRange(100, 1000);
    Frame();
    t->content()->anchoredPosition({0, 40});
    Frame();
    EXPECT_EQ(t->content()->anchoredPosition(), (Vec2{0, 100}));
    EXPECT_FLOAT_EQ(t->offsetY, 100);
    // Offset 100 is the end of row 1, so the head is row 2.
    EXPECT_EQ(t->HeadCellInSight()->index, 2);
    t->content()->anchoredPosition({0, 1500});
    Frame();
    EXPECT_EQ(t->content()->anchoredPosition(), (Vec2{0, 1000}));
}

TEST_F(UITableViewTest, ScrollToIndexPutsTheRowAtTheBottomEdge) {
    Rows rows;
    rows.count = 30;
    UITableView* t = MakeTable(rows);
    EXPECT_EQ(t->MaxOffset(), (Vec2{-300, 1100})); // before the first reload: the sum of the heights
    Frame();
    // The formula gives 2 x 50 + 50 - 400 = -250, which is held at 0. Row 29 gives 1450 + 50 - 400
    // = 1100, just the maximum.
    t->ScrollToIndex(2);
    EXPECT_FLOAT_EQ(t->GetOffset().y, 0);
    t->ScrollToIndex(29);
    EXPECT_FLOAT_EQ(t->GetOffset().y, 1100);
    t->ScrollToIndex(15); // 15 x 50 + 50 - 400
    EXPECT_FLOAT_EQ(t->GetOffset().y, 400);
    Frame();
    // The view covers 400 to 800 and row 15 ends at 800, so by the edge rule the tail is already
    // row 16.
    EXPECT_EQ(t->TailCellInSight()->index, 16);
}

TEST_F(UITableViewTest, NineThousandNineHundredNinetyNineRowsStayCheap) {
    Rows rows;
    rows.count = 9999;
    rows.height = 60;
    UITableView* t = MakeTable(rows);
    Frame();
    t->ScrollToIndex(9998);
    Frame();
    std::vector<int> shown = Indexes(t);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 9998);
    // The number of cells depends on the view and not on the row count: a view of 400 can touch at
    // most eight rows of height 60, so even the jump to the end stays within the bound.
    EXPECT_LE(shown.size(), 9u);
    EXPECT_LE(rows.created, 9);
    EXPECT_FLOAT_EQ(Y(t->CellAtIndex(9998)), -9998 * 60.f);
    // destroying the table takes its parked cells along
    t->content()->anchoredPosition({0, 0});
    Frame();
    SceneObject::Destroy(&t->Owner());
    Frame();
    for (int i = 0; i < rows.created; ++i)
        EXPECT_EQ(World().Find("Cell" + std::to_string(i)), nullptr);
}

} // namespace
