// The solver on positions whose answer is known, and its solutions replayed on the rules model.
#include "klondike/KlondikeSolver.h"
#include "klondike/KlondikeExhaustive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using Piles = KlondikeLayout::Piles;

namespace {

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

std::vector<int> Upto(int suit, int n) {
    std::vector<int> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(KlondikeCard::Id(suit, i));
    return out;
}

// A position with each suit home up to the number given, on the foundation of its number.
Piles Home(int spades, int hearts, int clubs, int diamonds) {
    Piles p;
    p.foundations[0] = Upto(1, spades);
    p.foundations[1] = Upto(2, hearts);
    p.foundations[2] = Upto(3, clubs);
    p.foundations[3] = Upto(4, diamonds);
    return p;
}

KlondikeLayout From(const Piles& p) {
    KlondikeLayout l;
    EXPECT_TRUE(l.Restore(p));
    return l;
}

bool ReplayFrom(const Piles& p, bool drawThree, const std::vector<KlondikeStep>& steps) {
    KlondikeTable t(drawThree);
    if (!t.Restore(p)) return false;
    for (const KlondikeStep& s : steps)
        if (!t.Play(s)) return false;
    return t.IsWin();
}

} // namespace

TEST(KlondikeSolver, FindsTheShortestFinishInTheGamesSteps) {
    Piles p = Home(9, 9, 9, 9);
    p.columns[0] = {S(13), H(12), S(11), H(10)};
    p.columns[1] = {H(13), S(12), H(11), S(10)};
    p.columns[2] = {C(13), D(12), C(11), D(10)};
    p.columns[3] = {D(13), C(12), D(11)};
    p.stock = {C(10)};
    for (bool drawThree : {false, true}) {
        auto solution = KlondikeSolver::Solve(From(p), KlondikeSolver::Options::Shortest(drawThree));
        ASSERT_EQ(solution.result, KlondikeSolver::Result::Win);
        EXPECT_EQ(solution.StepCount(), 17) << "16 cards home and one draw";
        EXPECT_TRUE(ReplayFrom(p, drawThree, solution.steps));
    }
}

TEST(KlondikeSolver, BringsAFoundationCardBackWhenNothingElseWins) {
    // The 5 of hearts covers the last ace, and no black 6 is out: the 6 of clubs has to come down
    // from its foundation onto the 7 of diamonds to take the 5, or the spades from their king
    // in an empty column down to a 6 that can.
    Piles p;
    p.foundations[0] = Upto(1, 13);
    p.foundations[1] = Upto(3, 6);
    p.columns[0] = {H(1), H(5)};
    p.down[0] = 1;
    p.columns[1] = {D(7)};
    for (int n : {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13})
        p.stock.push_back(H(n));
    for (int n : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13})
        p.stock.push_back(D(n));
    for (int n = 7; n <= 13; ++n)
        p.stock.push_back(C(n));
    auto solution = KlondikeSolver::Solve(From(p), KlondikeSolver::Options::Check(false));
    ASSERT_EQ(solution.result, KlondikeSolver::Result::Win);
    EXPECT_TRUE(ReplayFrom(p, false, solution.steps));
    EXPECT_TRUE(std::any_of(solution.steps.begin(), solution.steps.end(), [](const KlondikeStep& s) {
        bool fromHome = s.card == C(6) || KlondikeCard::Suit(s.card) == 1;
        return fromHome && s.to.status == CardStatus::Table;
    })) << "a card comes back from its foundation";
    KlondikeTable t;
    ASSERT_TRUE(t.Restore(p));
    for (int i = 0; i < 200 && !t.IsWin(); ++i)
        t.AutoMove(true);
    EXPECT_FALSE(t.IsWin()) << "the hint order never brings a card back";
}

TEST(KlondikeSolver, ProvesAStuckPositionLost) {
    Piles p;
    p.columns[0] = {S(1), H(5)};
    p.down[0] = 1;
    p.stock = {S(9), D(2)};
    for (bool drawThree : {false, true}) {
        auto solution = KlondikeSolver::Solve(From(p), KlondikeSolver::Options::Check(drawThree));
        EXPECT_EQ(solution.result, KlondikeSolver::Result::Loss);
        EXPECT_TRUE(solution.steps.empty());
    }
}

TEST(KlondikeSolver, GivesUpWhenTheBudgetIsSpent) {
    std::vector<int> ids(52);
    std::iota(ids.begin(), ids.end(), 1);
    auto options = KlondikeSolver::Options::Check(false);
    options.maxNodes = 2;
    EXPECT_EQ(KlondikeSolver::Solve(ids, options).result, KlondikeSolver::Result::Unknown);
}

// A deal lost in draw three whose proof takes some 300,000 positions: with room for them it is
// proven lost; with a memory cap too small for them the search gives up instead of taking a
// full position set for a finished search.
TEST(KlondikeSolver, AFullPositionSetIsNoProofOfALoss) {
    const std::vector<int> ids = {26, 5,  28, 15, 35, 46, 37, 44, 13, 39, 40, 32, 30, 2,  4,  33, 3,  1,
                                  47, 12, 21, 11, 19, 8,  16, 45, 25, 52, 42, 51, 48, 31, 10, 22, 49, 6,
                                  27, 38, 43, 20, 24, 14, 18, 36, 9,  41, 29, 34, 50, 23, 17, 7};
    auto options = KlondikeSolver::Options::Check(true);
    EXPECT_EQ(KlondikeSolver::Solve(ids, options).result, KlondikeSolver::Result::Loss);
    options.maxMemoryBytes = size_t{1} << 20;
    auto capped = KlondikeSolver::Solve(ids, options);
    EXPECT_EQ(capped.result, KlondikeSolver::Result::Unknown);
    EXPECT_LT(capped.nodes, options.maxNodes);
}

// A deal lost in both modes whose proof takes some 110,000 positions in draw one and over a
// million in draw three. Draw one can make every move draw three can, so a draw-three search
// that stops to try the deal in draw one has its proof within a budget its own search spends
// without one; a draw-one search cut short proves nothing.
TEST(KlondikeSolver, ADrawOneLossIsADrawThreeLoss) {
    const std::vector<int> ids = {10, 2,  27, 17, 39, 50, 44, 12, 51, 49, 35, 8,  40, 11, 42, 24, 25, 6,
                                  3,  19, 23, 18, 47, 46, 29, 45, 16, 14, 52, 33, 4,  43, 30, 15, 13, 5,
                                  38, 20, 32, 9,  36, 41, 37, 31, 34, 21, 22, 28, 26, 1,  48, 7};
    auto options = KlondikeSolver::Options::Check(true);
    options.maxNodes = 400000;
    options.drawOneAfter = -1;
    EXPECT_EQ(KlondikeSolver::Solve(ids, options).result, KlondikeSolver::Result::Unknown);
    options.drawOneAfter = 20000;
    auto solution = KlondikeSolver::Solve(ids, options);
    EXPECT_EQ(solution.result, KlondikeSolver::Result::Loss);
    EXPECT_LT(solution.nodes, options.maxNodes);
    options.drawOneNodes = 1000;
    EXPECT_EQ(KlondikeSolver::Solve(ids, options).result, KlondikeSolver::Result::Unknown);
}

TEST(KlondikeSolver, TellsALineThatIsNotADealFromALostDeal) {
    std::vector<int> repeated(52, 7);
    std::vector<int> shortLine(51);
    std::iota(shortLine.begin(), shortLine.end(), 1);
    std::vector<int> outOfRange(52);
    std::iota(outOfRange.begin(), outOfRange.end(), 2);
    for (const auto& ids : {repeated, shortLine, outOfRange})
        for (bool drawThree : {false, true})
            for (auto options :
                 {KlondikeSolver::Options::Check(drawThree), KlondikeSolver::Options::Shortest(drawThree)}) {
                auto solution = KlondikeSolver::Solve(ids, options);
                EXPECT_EQ(solution.result, KlondikeSolver::Result::NotADeal);
                EXPECT_TRUE(solution.steps.empty());
            }
}

namespace {

// Both searches give the verdict (and a win replays); with `judge`, the exhaustive search too.
void ExpectVerdict(const Piles& p, bool drawThree, KlondikeSolver::Result expected, bool judge = true) {
    KlondikeLayout start = From(p);
    if (judge) {
        auto truth = KlondikeExhaustive::Solve(start, drawThree);
        ASSERT_NE(truth.result, KlondikeExhaustive::Result::Unknown);
        EXPECT_EQ(truth.result == KlondikeExhaustive::Result::Win, expected == KlondikeSolver::Result::Win)
            << "the position is not what the test says";
    }
    for (auto options :
         {KlondikeSolver::Options::Check(drawThree), KlondikeSolver::Options::Shortest(drawThree)}) {
        auto solution = KlondikeSolver::Solve(start, options);
        EXPECT_EQ(solution.result, expected)
            << (drawThree ? "draw three" : "draw one") << ", method " << static_cast<int>(options.method);
        if (solution.result == KlondikeSolver::Result::Win) {
            EXPECT_TRUE(ReplayFrom(p, drawThree, solution.steps));
        }
    }
}

bool Uses(const std::vector<KlondikeStep>& steps, const std::vector<KlondikeStep>& any) {
    return std::any_of(steps.begin(), steps.end(), [&](const KlondikeStep& s) {
        return std::find(any.begin(), any.end(), s) != any.end();
    });
}

// The queen of hearts may go home (the jacks of hearts, spades and clubs are), and both black
// jacks are home. But the ten of diamonds covers the 9 it needs, and the only red queen to lay it
// on is that queen of hearts, with a black jack brought back from its foundation onto it first.
// Sending the queen home because "both black jacks are home" loses the game.
Piles QueenNeededUnderAFoundationJack() {
    Piles p = Home(11, 11, 11, 8);
    p.columns[0] = {S(13), C(13), D(12), D(9), D(10)};
    p.down[0] = 4;
    p.columns[1] = {H(12)};
    p.stock = {D(11), C(12), S(12), H(13), D(13)};
    return p;
}

} // namespace

// A restored position need not hold runs: here the king of hearts lies face up on the jack of
// hearts. Moving that stack onto the queen of spades empties its column, and the king it carried
// is one of the kings that could move in, from where it now lies; then the jack goes home and the
// rest follows. (The exhaustive search agrees, but takes seconds here under the sanitizers.)
TEST(KlondikeSolver, FollowsACardAStackThatIsNoRunCarriesAlong) {
    Piles p = Home(11, 10, 13, 13);
    p.columns[0] = {H(11), H(13)};
    p.columns[1] = {S(12)};
    p.stock = {S(13), H(12)};
    for (bool drawThree : {false, true})
        ExpectVerdict(p, drawThree, KlondikeSolver::Result::Win, false);
}

TEST(KlondikeSolver, KeepsACardOutWhileAFoundationCardMayNeedIt) {
    Piles p = QueenNeededUnderAFoundationJack();
    for (bool drawThree : {false, true}) {
        // Too many positions for the exhaustive search: the win is replayed, the loss argued above.
        ExpectVerdict(p, drawThree, KlondikeSolver::Result::Win, false);
        auto solution = KlondikeSolver::Solve(From(p), KlondikeSolver::Options::Check(drawThree));
        EXPECT_TRUE(Uses(solution.steps, {KlondikeStep::Move(S(11), {CardStatus::Table, 1}),
                                          KlondikeStep::Move(C(11), {CardStatus::Table, 1})}))
            << "a black jack comes back onto the queen";
        // The shortcut's position: the queen sent home at once. Nothing can save it.
        Piles gone = p;
        gone.columns[1].clear();
        gone.foundations[1].push_back(H(12));
        ExpectVerdict(gone, drawThree, KlondikeSolver::Result::Loss, false);
    }
}

// Draw three with every column empty, the kings and the hearts from the 9 up in the talon, and
// no king on a foundation (so nothing can come back from one). With the 9 of hearts alone on the
// waste it goes home and the rest follow. With the waste empty the draws only ever show the 10,
// the jack and the queen of hearts, none of which can go anywhere: not one card moves. In draw one
// every card comes up, and it is won either way. (A won verdict is proven by its replay.)
TEST(KlondikeSolver, KnowsWhereTheWasteSplitsTheTalon) {
    Piles p = Home(12, 8, 12, 12);
    // The talon from the bottom of the waste up: 9H KS 10H KC KD JH KH QH.
    Piles onWaste = p;
    onWaste.waste = {H(9)};
    onWaste.stock = {H(12), H(13), H(11), D(13), C(13), H(10), S(13)};
    Piles emptyWaste = p;
    emptyWaste.stock = {H(12), H(13), H(11), D(13), C(13), H(10), S(13), H(9)};
    ExpectVerdict(onWaste, true, KlondikeSolver::Result::Win, false);
    ExpectVerdict(emptyWaste, true, KlondikeSolver::Result::Loss);
    ExpectVerdict(emptyWaste, false, KlondikeSolver::Result::Win, false);
    // A win in draw one says nothing of draw three.
    auto options = KlondikeSolver::Options::Check(true);
    options.drawOneAfter = 0;
    EXPECT_EQ(KlondikeSolver::Solve(From(emptyWaste), options).result, KlondikeSolver::Result::Loss);
}

TEST(KlondikeSolver, SendsTalonCardsHomeForTheCardAfterThem) {
    // The 8 of hearts covers the 5 of spades and the 9 of hearts the rest: nothing can move but
    // the 6 and 7 of hearts from the talon home (neither is safe while the 5 of spades is out),
    // then the 8. Draw three's look at draw one wants only a verdict, so there a talon card goes
    // home only with the next card of its suit, here one from the talon itself.
    Piles p = Home(4, 5, 13, 13);
    p.columns[0] = {S(5), H(8)};
    p.down[0] = 1;
    for (int n = 13; n >= 6; --n)
        p.columns[1].push_back(S(n));
    for (int n = 13; n >= 9; --n)
        p.columns[1].push_back(H(n));
    p.down[1] = 12;
    p.stock = {H(6), H(7)}; // one draw of three turns up the 7, then the 6 on it
    // (Too many foundation cards could come down for the exhaustive search to judge it.)
    ExpectVerdict(p, false, KlondikeSolver::Result::Win, false);
    auto options = KlondikeSolver::Options::Check(true);
    options.drawOneAfter = 0;
    auto solution = KlondikeSolver::Solve(From(p), options);
    ASSERT_EQ(solution.result, KlondikeSolver::Result::Win);
    EXPECT_TRUE(ReplayFrom(p, true, solution.steps));
}

TEST(KlondikeSolver, MovesPartOfARunToFreeTheCardUnderIt) {
    // The jack of hearts lies on the queen of clubs, which covers the 10 of hearts. The jack
    // cannot go home before that 10 and the run cannot move (both red kings are buried), so the
    // jack alone goes over to the queen of spades, and the queen of clubs goes home.
    Piles p = Home(11, 9, 11, 12);
    p.columns[0] = {D(13), H(13), H(10), C(12), H(11)};
    p.down[0] = 3;
    p.columns[1] = {S(12)};
    p.stock = {C(13), H(12), S(13)};
    for (bool drawThree : {false, true}) {
        // The exhaustive search agrees, but takes most of a minute in the sanitized build.
        ExpectVerdict(p, drawThree, KlondikeSolver::Result::Win, false);
        auto solution = KlondikeSolver::Solve(From(p), KlondikeSolver::Options::Check(drawThree));
        EXPECT_TRUE(Uses(solution.steps, {KlondikeStep::Move(H(11), {CardStatus::Table, 1})}));
    }
}

TEST(KlondikeSolver, BringsAFoundationCardBackToFreeTheOneUnderIt) {
    // Spades home up to the 9, the other suits complete; the 10, jack and queen of spades are the
    // talon and the king of spades the only column. In draw three the jack comes up first and
    // has nowhere to go, until a king of hearts or diamonds comes down to an empty column only to
    // let its queen follow onto the king of spades and take the jack. Nothing is ever laid on
    // that king, so a solver that brings a foundation card back only to cover it at once loses.
    Piles p = Home(9, 13, 13, 13);
    p.columns[0] = {S(13)};
    p.stock = {S(11), S(10), S(12)};
    ExpectVerdict(p, true, KlondikeSolver::Result::Win, false);
    auto solution = KlondikeSolver::Solve(From(p), KlondikeSolver::Options::Check(true));
    EXPECT_TRUE(std::any_of(solution.steps.begin(), solution.steps.end(), [](const KlondikeStep& s) {
        return (s.card == H(13) || s.card == D(13)) && s.to.status == CardStatus::Table;
    })) << "a red king comes back from its foundation";
    ExpectVerdict(p, false, KlondikeSolver::Result::Win, false);
}

TEST(KlondikeSolver, LaysAFoundationCardOnACardFromTheTalon) {
    // Diamonds home up to the 9, the rest up to their queens; the jack of diamonds covers the 10,
    // and the red kings and the queen of diamonds are the talon. The black kings go home at once
    // (alone in their columns, they could come straight back), and the jack can only go on a
    // black queen, both of them home: one has to come down onto a red king laid from the talon
    // into an empty column. In draw one the king goes there only with the card laid on it, a
    // foundation card that is not safe. (A card laid only to go straight home is not tried; this
    // one stays.)
    Piles p = Home(12, 12, 12, 9);
    p.columns[0] = {C(13)};
    p.columns[1] = {D(10), D(11)};
    p.down[1] = 1;
    p.columns[2] = {S(13)};
    p.stock = {D(12), D(13), H(13)};
    for (bool drawThree : {false, true})
        ExpectVerdict(p, drawThree, KlondikeSolver::Result::Win, false);
}

TEST(KlondikeSolver, FollowsAFoundationCardDownWithTheCardUnderIt) {
    // Spades and clubs complete, hearts home up to the 6, diamonds up to the 8; the king of hearts
    // lies face up under the 9 of diamonds, as a restored position may have it. Once the
    // diamonds and the 7 of hearts are home, the 10 of hearts covers the queen of hearts and can
    // only go on a black jack, which can only go on the queen of diamonds, and that one onto a
    // black king. So the king of diamonds comes down from its foundation into an empty column
    // for nothing but to let the queen under it follow: a card brought down from a foundation
    // is kept out for a card laid on it, or for the card under it.
    Piles p = Home(13, 6, 13, 8);
    p.columns[0] = {D(11), H(7)};
    p.down[0] = 1;
    p.columns[1] = {H(13), D(9)};
    p.columns[2] = {D(13)};
    p.columns[3] = {H(12), H(10)};
    p.down[3] = 1;
    p.columns[4] = {H(11)};
    p.columns[5] = {D(12), D(10)};
    p.down[5] = 1;
    p.columns[6] = {H(8), H(9)};
    p.down[6] = 1;
    for (bool drawThree : {false, true}) {
        // (Too many positions for the exhaustive search: the win is replayed.)
        ExpectVerdict(p, drawThree, KlondikeSolver::Result::Win, false);
    }
}

TEST(KlondikeSolver, ShortensALineThatComesBackToAPosition) {
    Piles p = QueenNeededUnderAFoundationJack();
    auto solution = KlondikeSolver::Solve(From(p), KlondikeSolver::Options::Check(false));
    ASSERT_EQ(solution.result, KlondikeSolver::Result::Win);
    // A detour: a full round of the talon (five draws and a turn-over) before the solution.
    std::vector<KlondikeStep> detour(6, KlondikeStep::Draw());
    detour.insert(detour.end(), solution.steps.begin(), solution.steps.end());
    ASSERT_TRUE(ReplayFrom(p, false, detour));
    auto shorter = KlondikeSolver::Shorten(From(p), false, detour);
    EXPECT_TRUE(ReplayFrom(p, false, shorter));
    EXPECT_LE(shorter.size(), solution.steps.size());
}
