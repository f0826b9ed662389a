// The table tools on the table engine: the magic wand's choice of card (and what it does to the
// column it takes the card from), the shuffle's pool and deal-back, and what both leave behind:
// no undo step, the score untouched, the input free again and the table saved.
#include "TableDriver.h"

#include "table/SavedGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace tabletest;

namespace {

// A card's id is its suit's offset plus its rank: S + 6 is 6, H + 4 is 17, C + 13 is 39 and D + 3
// is 42.
constexpr int S = 0, H = 13, C = 26, D = 39; // id offsets of the suits

// A whole position: the named piles, every other card in the stock beneath the named stock cards.
struct Position {
    KlondikeLayout::Piles piles;
    // Ids already placed in a pile. Whole() fills the stock from what is absent here, so piles
    // must be filled through Take, which updates both; a card pushed directly would turn up a
    // second time in the stock.
    std::set<int> used;
    // Lays the ace up to top, so (1, H, 3) puts 14, 15 and 16 on foundation 1. The foundation
    // index and the suit offset are separate arguments, and nothing here ties one to the other.
    Position& Foundation(int f, int offset, int top) {
        for (int n = 1; n <= top; ++n)
            Take(piles.foundations[f], offset + n);
        return *this;
    }
    // The ids go from the bottom of the column to its top, and the first `down` of them lie face
    // down: ({H + 4, C + 13}, 1) is a hidden 4 of hearts under a face-up king of clubs.
    Position& Column(int c, std::vector<int> ids, int down) {
        for (int id : ids)
            Take(piles.columns[c], id);
        piles.down[c] = down;
        return *this;
    }
    // The last id is the top of the waste, which the wand cases rely on when they count depth.
    Position& Waste(std::vector<int> ids) {
        for (int id : ids)
            Take(piles.waste, id);
        return *this;
    }
    Position& Stock(std::vector<int> ids) {
        for (int id : ids)
            Take(piles.stock, id);
        return *this;
    }
    KlondikeLayout::Piles Whole() const {
        KlondikeLayout::Piles p = piles;
        std::vector<int> rest;
        for (int id = 1; id <= 52; ++id)
            if (!used.count(id)) rest.push_back(id);
        // The back of the stock is its top, so the unnamed cards go in at the front and the named
        // ones stay on top. If every card has been named, the stock comes out as named, possibly
        // empty.
        p.stock.insert(p.stock.begin(), rest.begin(), rest.end());
        return p;
    }
    void Take(std::vector<int>& pile, int id) {
        pile.push_back(id);
        used.insert(id);
    }
};

// Every foundation started and none complete: spades to 5, hearts to 3, clubs to 7, diamonds to 2.
Position Started() {
    // The next cards needed are 6♠, 4♥, 8♣ and 3♦. Any of them a test does not place ends up in
    // the stock through Whole().
    Position p;
    p.Foundation(0, S, 5).Foundation(1, H, 3).Foundation(2, C, 7).Foundation(3, D, 2);
    return p;
}

class TableTools : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        StartPlay();
        // The score starts well above zero so that a tool wrongly changing it shows, and so that
        // the 100 points a recycle costs can be taken off.
        gm->m_pGameData->AddScore(300, true);
    }
    void Lay(const Position& p) { ASSERT_TRUE(gm->LayOutPosition(p.Whole(), false)); }
    // The wand used as the tool dialog's answer, played to its landing.
    void Wand() {
        gm->UseMagicWand(true);
        // The wand works over many frames, so both its pending card and the input holds must clear
        // before the table is read. The limit of 240 frames, four seconds at 60 a second, keeps a
        // stuck tool from hanging the test.
        for (int i = 0; i < 240 && (gm->m_magicWandInfo || gm->ToolHolds() > 0); ++i)
            Frame();
        Settle();
    }
    void Shuffle() {
        gm->onClickShuffleCoverCards();
        // A refused shuffle takes no hold, so the loop then ends at once.
        for (int i = 0; i < 300 && gm->ToolHolds() > 0; ++i)
            Frame();
        Settle();
    }
    // Gives the foundation's index, or -1 while the card lies anywhere else, which matches no
    // expected foundation.
    int FoundationOf(int id) const {
        auto w = gm->Table().Layout().Find(id);
        return w.place.status == CardStatus::Dest ? w.place.index : -1;
    }
};

TEST_F(TableTools, TheWandBringsTheCardAFoundationNeedsNext) {
    // The hearts, clubs and diamonds are to be pulled: 4♥ (17) and 3♦ (42) lie where each case says.
    struct Case {
        const char* name;
        Position position;
        int card, foundation;
    };
    auto base = [] { return Started(); };
    std::vector<Case> cases;
    {
        Position p;
        p.Foundation(0, S, 4);
        cases.push_back(
            {"an empty foundation takes the first missing ace (hearts), not the 5 of spades", p, H + 1, 1});
    }
    {
        Position p;
        p.Foundation(1, H, 2);
        cases.push_back({"with hearts started, spades come first", p, S + 1, 0});
    }
    {
        Position p = base();
        // Both 4♥, face up in a column, and 3♦, on top of the waste, are within the player's
        // reach, so the choice falls to the first foundation's next card, 6♠ from the stock.
        p.Column(0, {H + 4}, 0).Waste({D + 3});
        cases.push_back({"face-up lower cards are not pulled: foundation 0 wins", p, S + 6, 0});
    }
    {
        Position p = base();
        p.Column(0, {H + 4, C + 13}, 1).Waste({D + 3});
        cases.push_back({"a face-down 4 of hearts is pulled before the 6 of spades", p, H + 4, 1});
    }
    {
        Position p = base();
        // The waste's top is its last id, so K♣ covers 3♦ here. The next two cases move 3♦ to
        // fourth and then third from the top; only the third place is left alone.
        p.Column(0, {H + 4}, 0).Waste({C + 12, D + 3, C + 13});
        cases.push_back({"second from the waste's top counts as hard to reach", p, D + 3, 3});
    }
    {
        Position p = base();
        p.Column(0, {H + 4}, 0).Waste({D + 3, C + 11, C + 12, C + 13});
        cases.push_back({"below the waste's top three counts too", p, D + 3, 3});
    }
    {
        Position p = base();
        p.Column(0, {H + 4}, 0).Waste({D + 3, C + 12, C + 13});
        cases.push_back({"third from the waste's top does not", p, S + 6, 0});
    }
    {
        Position p = base();
        p.Column(0, {D + 3}, 0).Waste({H + 5, H + 4});
        cases.push_back({"the waste's top card is not pulled", p, S + 6, 0});
    }
    // The cases share one running game. Lay replaces the whole table each time, and the score and
    // moves are read after it so that the comparison covers the wand alone.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.position);
        int score = gm->m_pGameData->Score();
        int moves = gm->m_pGameData->Moves();
        Wand();
        EXPECT_EQ(FoundationOf(c.card), c.foundation);
        EXPECT_TRUE(gm->Table().Steps().empty());
        EXPECT_EQ(gm->m_pGameData->Score(), score) << "the wand scores nothing";
        EXPECT_EQ(gm->m_pGameData->Moves(), moves) << "the wand counts no move";
        EXPECT_EQ(gm->ToolHolds(), 0);
        EXPECT_FALSE(gm->m_isOnMagicWand);
        ExpectMirrorsModel();
    }
}

TEST_F(TableTools, AWandCardFromTheMiddleOfAColumnLeavesTheCardsAboveInOrder) {
    Position p = Started();
    // 6♠ face down under the face-up king of clubs and queen of diamonds.
    p.Column(0, {H + 10, S + 6, C + 13, D + 12}, 2).Column(1, {H + 4}, 0).Waste({D + 3});
    Lay(p);
    Card* king = gm->FindCard(C + 13);
    Card* queen = gm->FindCard(D + 12);
    // Taken before the wand runs, because oldPos follows the card to its new resting place.
    float kingY = king->oldPos.y;
    Wand();
    EXPECT_EQ(FoundationOf(S + 6), 0);
    EXPECT_TRUE(gm->FindCard(S + 6)->isFront) << "turned face up before it flew";
    const auto& l = gm->Table().Layout();
    ASSERT_EQ(l.ColumnCount(0), 3);
    EXPECT_EQ(l.ColumnDown(0), 1);
    // Orders count from 1 at the bottom of the column: king and queen were third and fourth, and
    // each drops by one when 6♠ leaves.
    EXPECT_EQ(king->oldOrder, 2);
    EXPECT_EQ(queen->oldOrder, 3);
    // The removed card lay face down, so the king shifts by the face-down spacing, not the wider
    // face-up one.
    EXPECT_NEAR(king->oldPos.y - kingY, TableGeometry::BACK_OFFSET_Y, 1e-4)
        << "the gap closed by one spacing";
    ExpectMirrorsModel();
}

TEST_F(TableTools, AWandCardUncoversAFaceDownCardAndTheTableIsSaved) {
    Position p = Started();
    // 6♠ is the column's top card this time, so taking it leaves Q♣ exposed, and that card must be
    // turned. In the test above the king still covered the column's hidden card.
    p.Column(3, {C + 12, S + 6}, 1).Column(1, {H + 4}, 0).Waste({D + 3});
    Lay(p);
    Wand();
    EXPECT_EQ(FoundationOf(S + 6), 0);
    EXPECT_TRUE(gm->FindCard(C + 12)->isFront);
    EXPECT_EQ(gm->Table().Layout().ColumnDown(3), 0);
    // A program ended now finds the card on its foundation and no undo step.
    std::string error;
    // The test asks for no save itself: what is read back was written by the wand.
    auto saved = SavedGame::ReadTable(engine::SettingsStore::Get(), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->piles.foundations[0].back(), S + 6);
    EXPECT_TRUE(saved->steps.empty());
}

TEST_F(TableTools, AWandCardFromTheStockTurnsFaceUp) {
    Lay(Started().Column(0, {H + 4}, 0).Waste({D + 3}).Stock({S + 6}));
    // Checked first so that the face-up check at the end proves a turn.
    ASSERT_FALSE(gm->FindCard(S + 6)->isFront);
    Wand();
    EXPECT_EQ(FoundationOf(S + 6), 0);
    EXPECT_TRUE(gm->FindCard(S + 6)->isFront);
}

TEST_F(TableTools, AWandAfterMovesLeavesNothingToUndo) {
    Lay(Started().Column(0, {H + 4}, 0).Column(1, {C + 9}, 0).Column(2, {D + 10}, 0).Waste({D + 3}));
    // The clubs foundation stands at 7 and cannot take the 9 yet, so the tap has the column to go
    // to and records the step that the wand must then clear.
    TapCard(C + 9); // onto the 10 of diamonds
    ASSERT_FALSE(gm->Table().Steps().empty());
    Wand();
    EXPECT_TRUE(gm->Table().Steps().empty());
    int moves = gm->m_pGameData->Moves();
    // An undo that takes a step back adds a move, so an unchanged count shows that none was found.
    gm->Undo();
    EXPECT_EQ(gm->m_pGameData->Moves(), moves) << "undo has nothing to take back";
}

TEST_F(TableTools, TheShufflePoolsTheStockAndTheFaceDownCards) {
    Position p;
    p.Foundation(0, S, 13).Foundation(1, H, 9).Foundation(3, D, 8);
    // 6 face-down cards: one in column 1, two in column 2, three in column 3, under face-up cards.
    p.Column(1, {C + 1, D + 13}, 1)
        .Column(2, {C + 2, C + 3, D + 12}, 2)
        .Column(3, {C + 4, C + 5, C + 6, D + 11}, 3);
    p.Column(0, {H + 13}, 0).Column(4, {H + 10, C + 13}, 0);
    // 10 stock cards: what is left.
    Lay(p);
    const auto& before = gm->Table().Layout();
    // The foundations hold 30 cards and the columns 12, which leaves 10; with the 6 face-down
    // cards the pool is 16.
    ASSERT_EQ(before.StockCount(), 10);
    std::vector<int> pool = gm->Table().ShufflePool();
    ASSERT_EQ(pool.size(), 16u);
    EXPECT_EQ(std::vector<int>(pool.begin() + 10, pool.end()),
              (std::vector<int>{C + 1, C + 2, C + 3, C + 4, C + 5, C + 6}))
        << "the stock first, then each column's face-down cards, bottom first";
    // `before` refers to the live table and changes with the shuffle, so the old state has to be
    // copied here.
    KlondikeLayout was = before;
    int score = gm->m_pGameData->Score();
    ASSERT_TRUE(gm->CanUseShuffle());
    Shuffle();
    const auto& after = gm->Table().Layout();
    EXPECT_EQ(after.StockCount(), 10);
    EXPECT_EQ(after.WasteCount(), 0);
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(after.ColumnDown(c), was.ColumnDown(c)) << c;
        EXPECT_EQ(after.ColumnCount(c), was.ColumnCount(c)) << c;
        // Rows from the face-down count upwards are the face-up cards. The hidden rows below may
        // hold any card of the pool.
        for (int r = was.ColumnDown(c); r < was.ColumnCount(c); ++r)
            EXPECT_EQ(after.ColumnCard(c, r), was.ColumnCard(c, r)) << "face-up cards stay";
    }
    std::vector<int> mixed = gm->Table().ShufflePool();
    std::sort(mixed.begin(), mixed.end());
    std::sort(pool.begin(), pool.end());
    // Sorted, both pools must be equal: no card lost, doubled or swapped with one from outside.
    // The new order itself is not checked.
    EXPECT_EQ(mixed, pool);
    EXPECT_TRUE(gm->Table().Steps().empty());
    EXPECT_EQ(gm->m_pGameData->Score(), score);
    EXPECT_EQ(gm->ToolHolds(), 0) << "the input is free again";
    EXPECT_TRUE(gm->pileGO->ActiveSelf());
    ExpectMirrorsModel();
    std::string error;
    auto saved = SavedGame::ReadTable(engine::SettingsStore::Get(), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->piles.stock, after.Stock()) << "the shuffled table is saved at once";
}

TEST_F(TableTools, AShuffleWithAnEmptyStockRecyclesTheWasteFirst) {
    Position p;
    p.Foundation(0, S, 13).Foundation(1, H, 13).Foundation(2, C, 6);
    p.Column(0, {C + 7, D + 13}, 1).Column(1, {C + 8, D + 12}, 1);
    // every other card in the waste
    std::vector<int> waste;
    for (int id = 1; id <= 52; ++id)
        if (!p.used.count(id) && id != 0) waste.push_back(id);
    // With every remaining card named, Whole() has nothing left for the stock, which is how it
    // comes to be empty.
    p.Waste(waste);
    Lay(p);
    ASSERT_EQ(gm->Table().Layout().StockCount(), 0);
    int score = gm->m_pGameData->Score();
    int moves = gm->m_pGameData->Moves();
    ASSERT_TRUE(gm->CanUseShuffle());
    Shuffle();
    // The 100 points and the one move are the price of the recycle; the shuffle adds nothing of
    // its own, as the test above shows for the score.
    EXPECT_EQ(gm->m_pGameData->Score(), score - 100);
    EXPECT_EQ(gm->m_pGameData->Moves(), moves + 1);
    EXPECT_EQ(gm->Table().Layout().WasteCount(), 0);
    // The 16 waste cards and 2 face-down cards are mixed together and 2 are dealt back to the
    // columns, so the stock ends with 16, though not necessarily the same ones.
    EXPECT_EQ(gm->Table().Layout().StockCount(), static_cast<int>(waste.size()));
    EXPECT_TRUE(gm->Table().Steps().empty()) << "the shuffle clears the recycle's step too";
}

TEST_F(TableTools, NoShuffleWithoutFaceDownCardsOrWithoutStockAndWaste) {
    Position up;
    up.Foundation(0, S, 10).Column(0, {H + 13, C + 12}, 0);
    Lay(up);
    EXPECT_FALSE(gm->CanUseShuffle()) << "every column card face up, cards in the stock";
    auto table = gm->Table().Layout().Hash();
    // The click is made although the shuffle is not allowed: the hash shows that no card moved,
    // and the zero holds that the input was not left blocked.
    gm->onClickShuffleCoverCards();
    EXPECT_EQ(gm->Table().Layout().Hash(), table);
    EXPECT_EQ(gm->ToolHolds(), 0);

    Position bare;
    // 50 cards on the foundations and 2 in the column make 52, so nothing is left for the stock.
    // K♦ is face down, which shows that a hidden card alone is not enough.
    bare.Foundation(0, S, 13).Foundation(1, H, 13).Foundation(2, C, 13).Foundation(3, D, 11);
    bare.Column(0, {D + 13, D + 12}, 1);
    Lay(bare);
    EXPECT_FALSE(gm->CanUseShuffle()) << "nothing in the stock or the waste";
}

} // namespace
