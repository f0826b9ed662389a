// The rules model: the deal, placement in tap and drop order, scores with their floor, draws,
// turn-overs, undo, the move search order, the lose test, the automatic finish and the win.
#include "klondike/KlondikeTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using Piles = KlondikeLayout::Piles;
using Kind = KlondikeCandidate::Kind;

namespace {

// Ids run through the suits in blocks of thirteen, ace first: spades 1 to 13, hearts 14 to 26,
// clubs 27 to 39, diamonds 40 to 52. H(9) is therefore 22. The range of n is not checked, so S(14)
// would be the same id as H(1).
constexpr int S(int n) {
    return n;
}
constexpr int H(int n) {
    return 13 + n;
}
constexpr int C(int n) {
    return 26 + n;
}
constexpr int D(int n) {
    return 39 + n;
}
// Places count from zero, so the seven columns are 0 to 6 and the four foundations 0 to 3.
constexpr KlondikePlace Col(int c) {
    return {CardStatus::Table, c};
}
constexpr KlondikePlace Fnd(int f) {
    return {CardStatus::Dest, f};
}

// Element i holds id i + 1, which lets the deal tests read a card's place in the line straight
// from its id.
std::vector<int> Ordered() {
    std::vector<int> ids(52);
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

// Suits count from 1 here, in the order of the helpers above: Upto(2, 9) is H(1) to H(9), bottom
// card first as a foundation stores them.
std::vector<int> Upto(int suit, int n) {
    std::vector<int> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(KlondikeCard::Id(suit, i));
    return out;
}

// EXPECT rather than ASSERT, because a gtest ASSERT needs a function returning void. A refused
// position is thus reported as a failure while the calling test runs on with the table.
KlondikeTable Table(const Piles& piles, bool drawThree = false) {
    KlondikeTable t(drawThree);
    EXPECT_TRUE(t.Restore(piles));
    return t;
}

} // namespace

TEST(KlondikeDeal, LaysTheLineOutColumnByColumnAndTheStockBottomUp) {
    KlondikeTable t;
    ASSERT_TRUE(t.Deal(Ordered()));
    // Held by reference, so the draw at the end of the test shows through l without fetching the
    // layout again.
    const KlondikeLayout& l = t.Layout();
    EXPECT_THAT(l.ColumnCards(0), ElementsAre(1));
    EXPECT_THAT(l.ColumnCards(1), ElementsAre(2, 3));
    // Columns 0 to 5 take 1 + 2 + ... + 6 = 21 cards, so the last column starts with id 22 and the
    // stock with id 29.
    EXPECT_THAT(l.ColumnCards(6), ElementsAre(22, 23, 24, 25, 26, 27, 28));
    for (int c = 0; c < 7; ++c) {
        // Column c has c + 1 cards, so c face-down cards leave index c, the last one, face up.
        EXPECT_EQ(l.ColumnDown(c), c) << "only the last card of column " << c << " is face up";
        EXPECT_TRUE(l.IsFaceUp(c, c));
    }
    ASSERT_EQ(l.StockCount(), 24);
    EXPECT_EQ(l.StockCard(0), 29) << "element 28 lies at the bottom";
    EXPECT_EQ(l.StockCard(23), 52) << "element 51 is drawn first";
    EXPECT_EQ(l.WasteCount(), 0);
    t.DrawOrTurnOver();
    EXPECT_EQ(l.WasteTop(), 52);
}

TEST(KlondikeDeal, RefusesLinesThatAreNotAPermutation) {
    // Each bad line breaks the permutation in its own way: id 5 twice with 11 missing, an id above
    // 52, an id below 1, and a line one element short.
    auto repeated = Ordered();
    repeated[10] = 5;
    auto outOfRange = Ordered();
    outOfRange[0] = 53;
    auto zero = Ordered();
    zero[51] = 0;
    std::vector<int> tooShort(51, 1);
    for (const auto& ids : {repeated, outOfRange, zero, tooShort}) {
        KlondikeTable t;
        EXPECT_FALSE(t.Deal(ids));
        EXPECT_EQ(t.Layout().TalonCount(), 0) << "a bad line leaves an empty table";
    }
    // A 53rd element is accepted even though 110 is no card id, so the permutation check has to
    // stop after the first 52 elements.
    auto withTarget = Ordered();
    withTarget.push_back(110);
    KlondikeTable t;
    EXPECT_TRUE(t.Deal(withTarget)) << "element 52 (the target) is not dealt";
}

TEST(KlondikeTap, GoesToTheFirstFoundationThenTheFirstColumnThatFits) {
    struct Case {
        const char* name;
        Piles piles;
        int card;
        // A refused case writes this as {}, which the loop recognises by its status None.
        KlondikePlace expected; // status None: refused
        int score;
    };
    // Foundation 0 is empty and foundation 1 holds hearts, so the search has to pass both before
    // it reaches the spades on 2. The red 3 would also accept the card but comes later in tap
    // order.
    Piles twoFits; // 2 of spades fits foundation 2 and the red 3 of column 4
    twoFits.foundations[1] = {H(1)};
    twoFits.foundations[2] = {S(1)};
    twoFits.columns[0] = {S(2)};
    twoFits.columns[4] = {D(3)};
    Piles aceOnSecond; // foundation 0 is taken by hearts
    aceOnSecond.foundations[0] = {H(1)};
    aceOnSecond.columns[3] = {S(1)};
    Piles leftmostColumn; // the 9 of hearts fits the black tens of columns 2 and 5
    leftmostColumn.columns[0] = {D(8)};
    leftmostColumn.columns[2] = {S(10)};
    leftmostColumn.columns[5] = {C(10)};
    leftmostColumn.waste = {H(9)};
    // The clubs foundation stands at 7, so the 8 would fit there if it lay alone. The 7 of hearts
    // on top of it is what rules the foundation out.
    Piles runNeverHome; // 8 of clubs carries the 7 of hearts: not to its foundation
    runNeverHome.foundations[0] = Upto(3, 7);
    runNeverHome.columns[1] = {C(8), H(7)};
    runNeverHome.down[1] = 0;
    runNeverHome.columns[6] = {D(9)};
    // Swapping the red 9 for a black one removes the last column that takes the 8, so the tap must
    // be refused instead of falling back to the foundation.
    Piles runNowhere = runNeverHome;
    runNowhere.columns[6] = {S(9)};
    // Column 0 is occupied, which makes column 1 the first empty one. A tap allows this move
    // although it exposes nothing; the move search leaves it out.
    Piles loneKing; // a king at the bottom of a column moves to the first empty column
    loneKing.columns[0] = {D(5)};
    loneKing.columns[3] = {S(13)};
    Piles foundationBack; // the top of a foundation to a column costs 15
    foundationBack.foundations[0] = Upto(2, 9);
    foundationBack.columns[4] = {C(10)};
    // The ace would fit any empty foundation, so its face-down state is the sole ground for
    // refusal. The buried ace in deepWaste works the same way.
    Piles faceDown;
    faceDown.columns[2] = {H(1), S(7)};
    faceDown.down[2] = 1;
    Piles deepWaste;
    deepWaste.waste = {S(1), H(7)};

    const Case cases[] = {
        {"foundation before column", twoFits, S(2), Fnd(2), 10},
        {"ace on the first empty foundation", aceOnSecond, S(1), Fnd(1), 10},
        {"leftmost fitting column", leftmostColumn, H(9), Col(2), 5},
        {"a run goes to a column", runNeverHome, C(8), Col(6), 0},
        {"a run never goes to a foundation", runNowhere, C(8), {}, 0},
        {"lone king to the first empty column", loneKing, S(13), Col(1), 0},
        {"foundation card to a column", foundationBack, H(9), Col(4), KlondikeTable::TABLE_SUB_SCORE},
        {"a face-down card is not picked", faceDown, H(1), {}, 0},
        {"only the waste's top card is picked", deepWaste, S(1), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KlondikeTable t = Table(c.piles);
        bool refused = c.expected.status == CardStatus::None;
        // auto makes a copy here, which the comparison below depends on: a reference would follow
        // the table and equal it whatever the tap did.
        auto before = t.Layout();
        EXPECT_EQ(t.Tap(c.card), !refused);
        if (refused) {
            EXPECT_TRUE(t.Layout() == before);
            EXPECT_EQ(t.Moves(), 0);
            continue;
        }
        EXPECT_EQ(t.Layout().Find(c.card).place, c.expected);
        EXPECT_EQ(t.Moves(), 1);
        // ASSERT guards the back() call that follows, since back() on an empty vector is
        // undefined. When it fails it leaves the whole test, so later cases do not run.
        ASSERT_EQ(t.Steps().size(), 1u);
        // This is the step's own score, not the table's. Taking H(9) off its foundation records
        // -15 here even though the total of a fresh table cannot drop below 0.
        EXPECT_EQ(t.Steps().back().score, c.score);
    }
}

// The 2 of hearts has three legal targets in this position: foundation 1 and the black 3s of
// columns 2 and 3. What decides is which of them the dropped card overlaps.
TEST(KlondikeDrop, TakesTheFirstOverlappedPlaceThatFits) {
    Piles p;
    p.foundations[1] = {H(1)};
    p.columns[0] = {H(2)};
    p.columns[2] = {S(3)};
    p.columns[3] = {C(3)};
    p.columns[5] = {S(9), D(8)};
    p.down[5] = 0;
    p.columns[6] = {C(9)};
    {
        KlondikeTable t = Table(p);
        KlondikeTable::Overlaps o;
        o.column[3] = true; // dropped on column 3 only: not sent home
        ASSERT_TRUE(t.Drop(H(2), o));
        EXPECT_EQ(t.Layout().Find(H(2)).place, Col(3));
    }
    {
        KlondikeTable t = Table(p);
        KlondikeTable::Overlaps o;
        // Foundation 0 is overlapped too, but it is empty and takes only an ace, so the drop has
        // to go on to foundation 1 and not give up at the first misfit.
        o.foundation[0] = o.foundation[1] = true;
        o.column[2] = true;
        ASSERT_TRUE(t.Drop(H(2), o));
        EXPECT_EQ(t.Layout().Find(H(2)).place, Fnd(1)) << "an overlapped foundation that fits comes first";
    }
    {
        KlondikeTable t = Table(p);
        KlondikeTable::Overlaps o;
        o.foundation[1] = true; // a run never goes to a foundation
        o.column[6] = true;     // and a 9 does not fit the 9 of clubs
        EXPECT_FALSE(t.Drop(S(9), o));
        EXPECT_EQ(t.Moves(), 0);
        EXPECT_TRUE(t.Layout() == Table(p).Layout()) << "nothing moved";
    }
    {
        // With a red 10 in column 4 the run has one fitting target among three overlapped columns.
        // Column 3 is tried and skipped first, and both cards must arrive in their old order.
        Piles q = p;
        q.columns[4] = {H(10)};
        KlondikeTable t = Table(q);
        KlondikeTable::Overlaps o;
        o.column[3] = o.column[4] = o.column[6] = true;
        ASSERT_TRUE(t.Drop(S(9), o));
        EXPECT_THAT(t.Layout().ColumnCards(4), ElementsAre(H(10), S(9), D(8)));
    }
}

namespace {

// One scripted action with the totals expected right after it. The card matters to Tap alone; Draw
// and Undo rows carry 0 there. An undo counts as a move of its own, so moves rises on every row.
struct Act {
    enum Op { Tap, Draw, Undo } op;
    int card;
    int score; // the table's score after the action
    int moves; // counted moves after the action
};

// The table comes in by reference so that the caller can read the recorded steps once the script
// has ended. The totals are checked after every action, because a later one could hide an error
// behind the floor of 0.
void RunScript(KlondikeTable& t, const std::vector<Act>& acts) {
    int i = 0;
    for (const Act& a : acts) {
        SCOPED_TRACE("action " + std::to_string(i++));
        switch (a.op) {
        case Act::Tap:
            EXPECT_TRUE(t.Tap(a.card));
            break;
        case Act::Draw:
            // Draw stands for a turn-over as well, whichever the stock calls for; the script just
            // insists that something happened.
            EXPECT_NE(t.DrawOrTurnOver().kind, KlondikeTable::Exchange::Nothing);
            break;
        case Act::Undo:
            EXPECT_TRUE(t.Undo());
            break;
        }
        EXPECT_EQ(t.Score(), a.score);
        EXPECT_EQ(t.Moves(), a.moves);
    }
}

} // namespace

TEST(KlondikeScore, ScriptedStepsScoreAndUndoWithTheFloorOfZero) {
    struct Case {
        const char* name;
        Piles piles;
        bool drawThree;
        std::vector<Act> acts;
        std::vector<int> stepScores; // the recorded steps' own scores at the end
    };
    Piles wasteToColumn;
    // The ace is sent home first to lift the score to 10. Without it the undo would end at 5 - 5 -
    // 2 = -2, and the floor would hide the penalty.
    wasteToColumn.columns[0] = {H(1)};
    wasteToColumn.columns[1] = {C(10)};
    wasteToColumn.waste = {H(9)};
    Piles exposing;
    exposing.columns[0] = {H(1)};
    exposing.columns[1] = {C(5), S(1)};
    exposing.down[1] = 1;
    // The 9 of diamonds covers the 10 of spades first, so the 9 of hearts can leave its foundation
    // only for column 1. At that point 3 - 15 is cut to 0, yet the undo returns the full 15 and
    // takes 2, giving 13.
    Piles floor;
    floor.columns[0] = {S(10)};
    floor.columns[1] = {C(10)};
    floor.foundations[0] = Upto(2, 9);
    floor.waste = {D(9)};
    floor.stock = {S(2)};
    // Two cards in draw-one make every third action a turn-over. The total stays at 0 under the
    // floor, so the second turn-over's undo gives 0 + 100 - 2 = 98.
    Piles twoInStock;
    twoInStock.stock = {S(7), S(8)};
    // One card makes draws and turn-overs alternate, so the turn-overs are actions 2, 4, 6, 8 and
    // 10. The fifth costs 20, and undoing it leaves 0 + 20 - 2 = 18.
    Piles oneInStock;
    oneInStock.stock = {S(7)};
    const Case cases[] = {
        {"waste to column, then undo (+5, then -5 - 2)",
         wasteToColumn,
         false,
         {{Act::Tap, H(1), 10, 1}, {Act::Tap, H(9), 15, 2}, {Act::Undo, 0, 8, 3}},
         {10}},
        {"an exposed card adds 5; its undo takes 10 + 5 + 2",
         exposing,
         false,
         {{Act::Tap, H(1), 10, 1}, {Act::Tap, S(1), 25, 2}, {Act::Undo, 0, 8, 3}},
         {10}},
        {"a -15 move from 3 floors at 0; its undo gives 15 back and takes 2",
         floor,
         false,
         {{Act::Tap, D(9), 5, 1},
          {Act::Draw, 0, 5, 2},
          {Act::Undo, 0, 3, 3},
          {Act::Tap, H(9), 0, 4},
          {Act::Undo, 0, 13, 5}},
         {5}},
        {"draw-one: every turn-over costs 100; its undo gives the 100 back",
         twoInStock,
         false,
         {{Act::Draw, 0, 0, 1},
          {Act::Draw, 0, 0, 2},
          {Act::Draw, 0, 0, 3},
          {Act::Draw, 0, 0, 4},
          {Act::Draw, 0, 0, 5},
          {Act::Draw, 0, 0, 6},
          {Act::Undo, 0, 98, 7}},
         {0, 0, -100, 0, 0}},
        {"draw-three: three turn-overs cost 100, every later one 20",
         oneInStock,
         true,
         {{Act::Draw, 0, 0, 1},
          {Act::Draw, 0, 0, 2},
          {Act::Draw, 0, 0, 3},
          {Act::Draw, 0, 0, 4},
          {Act::Draw, 0, 0, 5},
          {Act::Draw, 0, 0, 6},
          {Act::Draw, 0, 0, 7},
          {Act::Draw, 0, 0, 8},
          {Act::Draw, 0, 0, 9},
          {Act::Draw, 0, 0, 10},
          {Act::Undo, 0, 18, 11}},
         {0, -100, 0, -100, 0, -100, 0, -20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KlondikeTable t = Table(c.piles, c.drawThree);
        RunScript(t, c.acts);
        // An undone step is gone from the list, so each expected list is shorter than its script:
        // ten draws and one undo leave nine scores.
        std::vector<int> scores;
        for (const StepInfo& s : t.Steps())
            scores.push_back(s.score);
        EXPECT_EQ(scores, c.stepScores);
    }
}

TEST(KlondikeScore, ExposedCardIsMarkedOnTheStepAndTurnsDownOnUndo) {
    Piles p;
    p.columns[1] = {C(5), D(7), S(1)};
    p.down[1] = 2;
    KlondikeTable t = Table(p);
    ASSERT_TRUE(t.Tap(S(1)));
    ASSERT_EQ(t.Steps().size(), 1u);
    // Refers into the table's step list, so it must not be read after the Undo below, which
    // removes that step.
    const StepInfo& step = t.Steps().back();
    EXPECT_TRUE(step.bFlipped);
    // The ace landed on a foundation, yet both statuses say Table and the column is 1: the step
    // keeps where the card came from.
    EXPECT_EQ(step.cardsStatus, CardStatus::Table);
    EXPECT_EQ(step.status, CardStatus::Table);
    EXPECT_EQ(step.column, 1);
    EXPECT_EQ(step.score, 10) << "the 5 of the exposed card is not part of the step";
    EXPECT_EQ(t.Score(), 15);
    EXPECT_TRUE(t.Layout().IsFaceUp(1, 1));
    ASSERT_TRUE(t.Undo());
    EXPECT_EQ(t.Layout().ColumnDown(1), 2);
    EXPECT_THAT(t.Layout().ColumnCards(1), ElementsAre(C(5), D(7), S(1)));
    EXPECT_FALSE(t.Undo()) << "nothing left to undo";
    // The tap and the successful undo make two; the refused undo is not counted.
    EXPECT_EQ(t.Moves(), 2);
}

// Moving between columns scores 0, so the total of 5 comes wholly from turning up the 2 of
// diamonds. It is earned once for the run, not once per card.
TEST(KlondikeScore, RunMoveRecordsTheRunBottomFirstAndExposesOnce) {
    Piles p;
    p.columns[0] = {D(2), S(9), H(8), C(7)};
    p.down[0] = 1;
    p.columns[4] = {H(10)};
    KlondikeTable t = Table(p);
    ASSERT_TRUE(t.Tap(S(9)));
    EXPECT_THAT(t.Layout().ColumnCards(4), ElementsAre(H(10), S(9), H(8), C(7)));
    EXPECT_THAT(t.Steps().back().cardsID, ElementsAre(S(9), H(8), C(7)));
    EXPECT_EQ(t.Steps().back().score, 0);
    EXPECT_TRUE(t.Steps().back().bFlipped);
    EXPECT_EQ(t.Score(), 5);
    ASSERT_TRUE(t.Undo());
    EXPECT_THAT(t.Layout().ColumnCards(0), ElementsAre(D(2), S(9), H(8), C(7)));
    EXPECT_EQ(t.Layout().ColumnDown(0), 1);
    EXPECT_THAT(t.Layout().ColumnCards(4), ElementsAre(H(10)));
}

TEST(KlondikeStock, DrawThreeTakesWhatIsLeftAndUndoRestoresTheOrder) {
    Piles p;
    p.stock = {S(4), S(5), S(6), S(7), S(8)}; // S(8) on top
    KlondikeTable t = Table(p, true);
    auto r = t.DrawOrTurnOver();
    EXPECT_EQ(r.kind, KlondikeTable::Exchange::Drew);
    EXPECT_EQ(r.cards, 3);
    EXPECT_THAT(t.Layout().Waste(), ElementsAre(S(8), S(7), S(6)));
    EXPECT_THAT(t.Steps().back().cardsID, ElementsAre(S(6), S(7), S(8))) << "from the top of the waste down";
    EXPECT_EQ(t.Steps().back().cardsStatus, CardStatus::Trans);
    EXPECT_EQ(t.Steps().back().status, CardStatus::Pile);
    // The count is in cards, not draws: 3 after the first draw, then 3 + 2 = 5.
    EXPECT_EQ(t.ExchangeCount(), 3);
    r = t.DrawOrTurnOver();
    EXPECT_EQ(r.cards, 2) << "two left: both are drawn";
    EXPECT_EQ(t.Layout().WasteTop(), S(4)) << "the second drawn is the playable top";
    EXPECT_EQ(t.ExchangeCount(), 5);
    ASSERT_TRUE(t.Undo());
    ASSERT_TRUE(t.Undo());
    EXPECT_THAT(t.Layout().Stock(), ElementsAre(S(4), S(5), S(6), S(7), S(8)));
    EXPECT_EQ(t.Layout().WasteCount(), 0);
    EXPECT_EQ(t.ExchangeCount(), 0);

    // The drawn-card count never goes below 0: a placement cleared it before the undo.
    Piles q;
    q.columns[0] = {D(13)};
    q.stock = {S(12), H(3)};
    KlondikeTable u = Table(q, true);
    u.DrawOrTurnOver();
    ASSERT_TRUE(u.Tap(S(12)));
    EXPECT_EQ(u.ExchangeCount(), 0);
    ASSERT_TRUE(u.Undo());
    // Undoing the placement does not bring the cleared count back. The next undo then returns two
    // cards to the stock with the count already at 0, where plain subtraction would give -2.
    EXPECT_EQ(u.ExchangeCount(), 0);
    ASSERT_TRUE(u.Undo());
    EXPECT_EQ(u.ExchangeCount(), 0);
    EXPECT_THAT(u.Layout().Stock(), ElementsAre(S(12), H(3)));
}

TEST(KlondikeStock, TurnOverRepeatsTheDrawsAndItsUndoRestoresTheWaste) {
    Piles p;
    p.stock = {S(5), S(6), S(7)};
    KlondikeTable t = Table(p);
    for (int i = 0; i < 3; ++i)
        t.DrawOrTurnOver();
    EXPECT_THAT(t.Layout().Waste(), ElementsAre(S(7), S(6), S(5)));
    EXPECT_EQ(t.ExchangeCount(), 3);
    auto r = t.DrawOrTurnOver();
    EXPECT_EQ(r.kind, KlondikeTable::Exchange::TurnedOver);
    EXPECT_EQ(t.ExchangeCount(), 0);
    // A turn-over step lists the waste from the bottom up, the reverse of a draw step, which lists
    // it from the top down. Code that replays steps has to tell the two apart.
    EXPECT_THAT(t.Steps().back().cardsID, ElementsAre(S(7), S(6), S(5))) << "bottom first";
    EXPECT_THAT(t.Layout().Stock(), ElementsAre(S(5), S(6), S(7))) << "the draws repeat in their first order";
    ASSERT_TRUE(t.Undo());
    EXPECT_THAT(t.Layout().Waste(), ElementsAre(S(7), S(6), S(5)));
    EXPECT_EQ(t.Layout().StockCount(), 0);

    KlondikeTable empty = Table(Piles{});
    auto none = empty.DrawOrTurnOver();
    EXPECT_EQ(none.kind, KlondikeTable::Exchange::Nothing);
    EXPECT_TRUE(none.lost) << "the lose test still runs";
    EXPECT_EQ(empty.Moves(), 0);
}

TEST(KlondikeStock, WasteFansOutItsTopThreeCards) {
    // Collects the slot of every card in a waste of n cards, bottom first. Up to three cards each
    // get their own slot; beyond that the lower ones share slot 0, so with six cards indexes 0 to
    // 3 give 0 and the last two give 1 and 2.
    auto slots = [](int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i)
            out.push_back(KlondikeTable::WasteSlot(i, n));
        return out;
    };
    EXPECT_THAT(slots(1), ElementsAre(0));
    EXPECT_THAT(slots(2), ElementsAre(0, 1));
    EXPECT_THAT(slots(3), ElementsAre(0, 1, 2));
    EXPECT_THAT(slots(4), ElementsAre(0, 0, 1, 2));
    EXPECT_THAT(slots(6), ElementsAre(0, 0, 0, 0, 1, 2));
    Piles p;
    p.waste = {S(3), S(4), S(5), S(6)};
    p.columns[0] = {H(7)};
    KlondikeTable t = Table(p);
    EXPECT_FALSE(t.Layout().IsTouchable(S(5))) << "only the top waste card is playable";
    EXPECT_TRUE(t.Layout().IsTouchable(S(6)));
    EXPECT_TRUE(t.Tap(S(6)));
    EXPECT_TRUE(t.Layout().IsTouchable(S(5)));
}

TEST(KlondikeSearch, ListsCandidatesInHintOrder) {
    // The position offers a move of each kind, and the 2 of spades two of them, so it is listed
    // once for its foundation and again for the red 3. Moves to foundations come before moves to
    // columns, and within each group the columns come before the waste.
    Piles p;
    p.foundations[0] = {S(1)};
    p.columns[0] = {D(1)};
    p.columns[1] = {C(5), H(13)};
    p.down[1] = 1;
    p.columns[2] = {S(13)}; // a king at the bottom is never hinted to an empty column
    p.columns[3] = {C(10)};
    p.columns[4] = {C(6), H(9)};
    p.down[4] = 1;
    p.columns[5] = {C(7), H(3)};
    p.down[5] = 1;
    p.waste = {C(12), S(2)};
    KlondikeTable t = Table(p);
    const std::vector<KlondikeCandidate> expected = {
        {Kind::ColumnToFoundation, D(1), Fnd(1)}, {Kind::WasteToFoundation, S(2), Fnd(0)},
        {Kind::ColumnToColumn, H(13), Col(6)},    {Kind::ColumnToColumn, H(9), Col(3)},
        {Kind::WasteToColumn, S(2), Col(5)},
    };
    EXPECT_EQ(t.Candidates(), expected);
    // The returned list is the one found before the move, so it still equals expected although its
    // first entry has been played.
    auto played = t.AutoMove(true);
    EXPECT_EQ(played, expected);
    EXPECT_EQ(t.Layout().Find(D(1)).place, Fnd(1)) << "the first candidate is played";
    EXPECT_EQ(t.Score(), 10);
    EXPECT_EQ(t.Moves(), 1);
}

TEST(KlondikeSearch, BaseOfTheFaceUpRunMovesNotTheCardsOnIt) {
    // The face-up run is J, 10, 9 over one hidden card. The search offers just its base, the jack
    // on the queen of spades, because lifting the 9 alone would expose nothing.
    Piles p;
    p.columns[0] = {C(2), H(11), S(10), H(9)};
    p.down[0] = 1;
    p.columns[1] = {S(12)};
    p.columns[2] = {C(10)}; // would take the 9 of hearts alone: not a candidate
    KlondikeTable t = Table(p);
    const std::vector<KlondikeCandidate> expected = {{Kind::ColumnToColumn, H(11), Col(1)}};
    EXPECT_EQ(t.Candidates(), expected);
    EXPECT_TRUE(t.Tap(H(9))) << "a player may still move the top card alone";
}

TEST(KlondikeSearch, RealMoveWithoutCandidateDrawsAndClearsTheCounterOnlyWhenItFindsOne) {
    Piles p;
    p.columns[0] = {H(8)};
    p.stock = {S(7), D(4)};
    KlondikeTable t = Table(p);
    // An empty result does not mean that nothing happened: with true the table draws when it finds
    // no candidate. With false it merely looks, so the count below stays at 1.
    EXPECT_TRUE(t.AutoMove(true).empty());
    EXPECT_EQ(t.Layout().WasteTop(), D(4));
    EXPECT_EQ(t.ExchangeCount(), 1);
    EXPECT_TRUE(t.AutoMove(false).empty());
    EXPECT_EQ(t.ExchangeCount(), 1);
    t.AutoMove(true);
    EXPECT_EQ(t.Layout().WasteTop(), S(7));
    EXPECT_EQ(t.ExchangeCount(), 0) << "the lose test after the draw found the 7 of spades";
    EXPECT_EQ(t.AutoMove(false).size(), 1u);
    EXPECT_EQ(t.ExchangeCount(), 0);
}

// The game is lost when no move is found and the cards drawn since the last progress reach the
// size of the talon, stock and waste together.
TEST(KlondikeLose, LostOnlyOnceTheStockWasDrawnThroughWithoutProgress) {
    Piles p;
    p.columns[0] = {H(8)};
    p.stock = {S(2), S(3), S(4)};
    {
        KlondikeTable t = Table(p);
        EXPECT_FALSE(t.DrawOrTurnOver().lost);
        EXPECT_FALSE(t.DrawOrTurnOver().lost);
        EXPECT_TRUE(t.DrawOrTurnOver().lost) << "three drawn, three in the talon";
        EXPECT_FALSE(t.DrawOrTurnOver().lost) << "the turn-over clears the count";
    }
    {
        KlondikeTable t = Table(p, true);
        EXPECT_TRUE(t.DrawOrTurnOver().lost) << "draw-three: one draw goes through";
    }
    {
        Piles q = p;
        q.stock = {S(2), C(7), S(4)}; // the 7 of clubs fits the 8 of hearts
        KlondikeTable t = Table(q);
        EXPECT_FALSE(t.DrawOrTurnOver().lost);
        EXPECT_FALSE(t.DrawOrTurnOver().lost);
        EXPECT_EQ(t.ExchangeCount(), 0) << "a found move clears the count";
        // The stock is now empty, but the count restarted at the 7 of clubs, so it stands at 1 of
        // 3 and the game goes on.
        EXPECT_FALSE(t.DrawOrTurnOver().lost);
        EXPECT_EQ(t.ExchangeCount(), 1);
    }
}

namespace {

// Every ace to nine on the foundations, the tens to kings in four face-up columns.
Piles NearlyDone() {
    // The foundations hold 36 cards, the columns 15 and the stock the 10 of clubs, which makes 52.
    // Every down count is 0, as the automatic finish requires.
    Piles p;
    for (int s = 1; s <= 4; ++s)
        p.foundations[s - 1] = Upto(s, 9);
    p.columns[0] = {S(13), H(12), S(11), H(10)};
    p.columns[1] = {H(13), S(12), H(11), S(10)};
    p.columns[2] = {C(13), D(12), C(11), D(10)};
    p.columns[3] = {D(13), C(12), D(11)};
    p.stock = {C(10)};
    p.down[0] = p.down[1] = p.down[2] = p.down[3] = 0;
    return p;
}

} // namespace

TEST(KlondikeFinish, OfferedInDrawThreeOnlyWithAnEmptyTalon) {
    EXPECT_TRUE(Table(NearlyDone(), false).CanAutoFinish());
    EXPECT_FALSE(Table(NearlyDone(), true).CanAutoFinish()) << "a card is left in the stock";
    Piles noTalon = NearlyDone();
    noTalon.stock.clear();
    // The 10 of clubs moves onto the red jack, so the deck stays complete while the talon becomes
    // empty.
    noTalon.columns[3].push_back(C(10));
    EXPECT_TRUE(Table(noTalon, true).CanAutoFinish());
    Piles faceDown = noTalon;
    faceDown.down[3] = 1;
    EXPECT_FALSE(Table(faceDown, true).CanAutoFinish()) << "a face-down column card";
}

TEST(KlondikeFinish, RunsToTheWinAndEndsTheGame) {
    KlondikeTable t = Table(NearlyDone());
    int steps = t.RunAutoFinish();
    EXPECT_TRUE(t.IsWin());
    EXPECT_TRUE(t.IsGameOver());
    EXPECT_EQ(steps, 17) << "16 cards home and one draw";
    EXPECT_EQ(t.StepCount(), 17);
    // Sixteen cards at 10 each; the draw scores 0 and no hidden card is left to earn the extra 5.
    // The bonus for 100 seconds then adds 200000 / 100 = 2000.
    EXPECT_EQ(t.Score(), 160);
    EXPECT_FALSE(t.Undo()) << "no undo after the win";
    EXPECT_FALSE(t.DrawOrTurnOver().kind != KlondikeTable::Exchange::Nothing);
    t.AddWinBonus(100);
    EXPECT_EQ(t.Score(), 2160);
}

TEST(KlondikeFinish, WinBonusIsTwoHundredThousandOverTheSecondsFromFifty) {
    // Times below 50 count as 50, which also covers zero and negative seconds and avoids dividing
    // by zero. The quotient is cut, not rounded: 200000 / 51 = 3921.6 gives 3921, and 200000 /
    // 3600 = 55.6 gives 55.
    const std::pair<int, int> cases[] = {{0, 4000},   {30, 4000}, {50, 4000}, {51, 3921},
                                         {100, 2000}, {3600, 55}, {-5, 4000}};
    for (auto [seconds, bonus] : cases)
        EXPECT_EQ(KlondikeTable::WinBonus(seconds), bonus) << seconds << " s";
}

TEST(KlondikeFinish, TheLastCardHomeWinsAtOnce) {
    Piles p = NearlyDone();
    p.stock.clear();
    for (int s = 1; s <= 4; ++s)
        p.foundations[s - 1] = Upto(s, 13);
    for (auto& c : p.columns)
        c.clear();
    // Takes the king of hearts off its full foundation so that it can lie in the waste as the one
    // card still to go.
    p.foundations[1].pop_back();
    p.waste = {H(13)};
    KlondikeTable t = Table(p);
    EXPECT_FALSE(t.IsWin());
    ASSERT_TRUE(t.Tap(H(13)));
    EXPECT_TRUE(t.IsWin());
    EXPECT_TRUE(t.IsGameOver());
    EXPECT_FALSE(t.Tap(H(13)));
}

// Random legal play from a deal, then every step undone, gives the dealt position back; the
// exact and the canonical hash follow the position.
TEST(KlondikeUndo, UndoingEveryStepRestoresTheDeal) {
    for (bool drawThree : {false, true}) {
        std::vector<int> ids = Ordered();
        // A fixed seed makes each run play the same game, so a failure can be repeated. Unsigned
        // arithmetic wraps by definition, which the generator relies on.
        uint32_t seed = 12345;
        auto rnd = [&seed](uint32_t n) {
            seed = seed * 1664525u + 1013904223u;
            // The low eight bits are dropped because they repeat after short cycles in a generator
            // of this form.
            return (seed >> 8) % n;
        };
        // A Fisher-Yates shuffle: position i swaps with one of 0 to i, itself included, hence the
        // i + 1.
        for (int i = 51; i > 0; --i)
            std::swap(ids[i], ids[rnd(i + 1)]);
        KlondikeTable t(drawThree);
        ASSERT_TRUE(t.Deal(ids));
        // A copy, since the table's own layout changes with every step played below.
        const KlondikeLayout start = t.Layout();
        const uint64_t hash = t.Hash();
        for (int i = 0; i < 300 && !t.IsGameOver(); ++i) {
            // Any legal placement of any touchable card, or a draw.
            std::vector<KlondikeStep> options{KlondikeStep::Draw()};
            for (int card = 1; card <= 52; ++card)
                for (int f = 0; f < 4; ++f)
                    if (t.Layout().CanPlace(card, Fnd(f)))
                        options.push_back(KlondikeStep::Move(card, Fnd(f)));
            for (int card = 1; card <= 52; ++card)
                for (int c = 0; c < 7; ++c)
                    if (t.Layout().CanPlace(card, Col(c)))
                        options.push_back(KlondikeStep::Move(card, Col(c)));
            // The draw put in first keeps the list from being empty, so rnd never takes a
            // remainder by zero.
            ASSERT_TRUE(t.Play(options[rnd(static_cast<uint32_t>(options.size()))]));
        }
        // A finished game refuses Undo, so a win during the random play would make the comparison
        // with the deal meaningless.
        ASSERT_FALSE(t.IsGameOver());
        // Without this check a hash that never changed would pass the equality test below.
        EXPECT_NE(t.Hash(), hash);
        while (t.Undo()) {
        }
        EXPECT_TRUE(t.Layout() == start) << (drawThree ? "draw three" : "draw one");
        EXPECT_EQ(t.Hash(), hash);
        EXPECT_EQ(t.Layout().CanonicalHash(), start.CanonicalHash());
    }
}

TEST(KlondikeHash, CanonicalHashIgnoresTheOrderOfColumnsAndFoundations) {
    Piles a;
    a.columns[0] = {C(4), H(9)};
    a.down[0] = 1;
    a.columns[3] = {S(13)};
    a.foundations[0] = {H(1)};
    a.foundations[2] = {S(1), S(2)};
    a.stock = {D(5)};
    Piles b;
    b.columns[5] = {C(4), H(9)};
    // The down count has to move with its column; left at index 0 it would describe a different
    // position.
    b.down[5] = 1;
    b.columns[1] = {S(13)};
    b.foundations[3] = {H(1)};
    b.foundations[0] = {S(1), S(2)};
    b.stock = {D(5)};
    KlondikeLayout la, lb;
    ASSERT_TRUE(la.Restore(a));
    ASSERT_TRUE(lb.Restore(b));
    EXPECT_EQ(la.CanonicalHash(), lb.CanonicalHash());
    EXPECT_NE(la.Hash(), lb.Hash());
    Piles c = a;
    c.down[0] = 0; // same cards, other face
    KlondikeLayout lc;
    ASSERT_TRUE(lc.Restore(c));
    EXPECT_NE(la.CanonicalHash(), lc.CanonicalHash());
    Piles d = a;
    d.waste = {D(5)}; // the same card in the waste, not the stock
    d.stock.clear();
    KlondikeLayout ld;
    ASSERT_TRUE(ld.Restore(d));
    EXPECT_NE(la.CanonicalHash(), ld.CanonicalHash());
}

TEST(KlondikeLayoutRestore, RefusesInconsistentPiles) {
    // Piles need not hold all 52 cards, as the small positions above show, but they must not
    // contradict themselves: no card twice, foundations of one suit rising from the ace without
    // gaps, and the last card of a column face up.
    Piles repeat;
    repeat.columns[0] = {S(5)};
    repeat.stock = {S(5)};
    Piles gap;
    gap.foundations[0] = {S(1), S(3)};
    Piles mixed;
    mixed.foundations[0] = {S(1), H(2)};
    Piles hiddenTop;
    hiddenTop.columns[0] = {S(5)};
    hiddenTop.down[0] = 1;
    for (const Piles& p : {repeat, gap, mixed, hiddenTop}) {
        KlondikeLayout l;
        EXPECT_FALSE(l.Restore(p));
    }
}
