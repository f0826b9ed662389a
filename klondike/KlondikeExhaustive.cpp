/*
 * Searches breadth first from a start position through copies of the layout, using the exact text
 * of a position as its identity. A position enters the seen set when it is first reached, so it is
 * queued once and loops such as turning the waste over end by themselves.
 */
#include "klondike/KlondikeExhaustive.h"

#include <deque>
#include <string>
#include <unordered_set>

namespace {

// Every pile of the position, in place order, with the faces of the column cards.
std::string Exact(const KlondikeLayout& s) {
    // Counts come before the cards they cover, so cards cannot slip from one column to the next
    // unnoticed: {5},{6} and {5,6},{} give different keys. The talon comes last and needs no
    // length.
    std::string key;
    for (int c = 0; c < KlondikeLayout::kColumns; ++c) {
        key += static_cast<char>(s.ColumnCount(c));
        key += static_cast<char>(s.ColumnDown(c));
        for (int r = 0; r < s.ColumnCount(c); ++r)
            key += static_cast<char>(s.ColumnCard(c, r));
    }
    for (int f = 0; f < KlondikeLayout::kFoundations; ++f)
        key += static_cast<char>(s.FoundationTop(f));
    key += static_cast<char>(s.WasteCount());
    for (int i = 0; i < s.TalonCount(); ++i)
        key += static_cast<char>(s.TalonCard(i));
    return key;
}

} // namespace

KlondikeExhaustive::Verdict KlondikeExhaustive::Solve(const KlondikeLayout& start, bool drawThree,
                                                      size_t maxPositions) {
    Verdict out;
    std::unordered_set<std::string> seen{Exact(start)};
    std::deque<KlondikeLayout> open{start};
    auto reach = [&](const KlondikeLayout& next) {
        if (seen.insert(Exact(next)).second) open.push_back(next);
    };
    while (!open.empty()) {
        KlondikeLayout s = open.front();
        open.pop_front();
        if (s.IsWin()) {
            out.result = Result::Win;
            out.positions = seen.size();
            return out;
        }
        // Tested as a position is taken out, after the win test, so positions can end above the
        // limit. With a limit of 1 the start is still expanded.
        if (seen.size() > maxPositions) {
            out.positions = seen.size();
            return out;
        }
        if (s.StockCount() > 0) {
            KlondikeLayout next = s;
            next.Draw(drawThree);
            reach(next);
        } else if (s.WasteCount() > 0) {
            KlondikeLayout next = s;
            next.TurnOver();
            reach(next);
        }
        // Foundation tops are touchable too, so cards also come back down to the columns.
        for (int card = 1; card <= KlondikeLayout::kCards; ++card) {
            if (!s.IsTouchable(card)) continue;
            for (int f = 0; f < KlondikeLayout::kFoundations; ++f) {
                if (!s.CanPlace(card, {CardStatus::Dest, f})) continue;
                KlondikeLayout next = s;
                next.Place(card, {CardStatus::Dest, f});
                reach(next);
            }
            for (int c = 0; c < KlondikeLayout::kColumns; ++c) {
                if (!s.CanPlace(card, {CardStatus::Table, c})) continue;
                KlondikeLayout next = s;
                next.Place(card, {CardStatus::Table, c});
                reach(next);
            }
        }
    }
    // The queue ran dry: every reachable position was expanded and none was a win.
    out.result = Result::Loss;
    out.positions = seen.size();
    return out;
}
