// The solver on positions whose answer is known, and its solutions replayed on the rules model.
#include "klondike/KlondikeSolver.h"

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
    Piles p;
    for (int s = 1; s <= 4; ++s)
        p.foundations[s - 1] = Upto(s, 9);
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
    // The 5 of hearts covers the last ace. The only black 6 within reach is the 6 of clubs on its
    // foundation: it has to come down onto the 7 of diamonds to take the 5.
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
    EXPECT_NE(std::find(solution.steps.begin(), solution.steps.end(),
                        KlondikeStep::Move(C(6), {CardStatus::Table, 1})),
              solution.steps.end());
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
    std::vector<int> bad(52, 7);
    EXPECT_EQ(KlondikeSolver::Solve(bad, options).result, KlondikeSolver::Result::Loss) << "not a deal";
}
