#include "klondike/KlondikeSolver.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <chrono>
#include <limits>

namespace {

using Result = KlondikeSolver::Result;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kNoParent = std::numeric_limits<uint32_t>::max();

enum class From : uint8_t { Column, Waste, Foundation };

// One card (with its run) from its source to a column or a foundation; card 0 is none.
struct Placement {
    uint8_t card = 0;
    From from = From::Column;
    uint8_t fromIndex = 0;
    uint8_t fromRow = 0;
    uint8_t toFoundation = 0;
    uint8_t toIndex = 0;
    KlondikePlace Place() const { return {toFoundation ? CardStatus::Dest : CardStatus::Table, toIndex}; }
};

// One move of the search: an optional first placement, then `draws` draws or turn-overs, then
// the main placement. A part of a run moved off a face-up card is always followed at once by what
// it is for: the uncovered card going home or taking a card (the uncovered card moving on can be
// had as the whole run moving, then the part). A column emptied is followed at once by the king
// that moves in, and in draw one a card from the talon laid on a column by the card laid on it.
// That loses nothing: such a move changes nothing else, so in any winning line it can wait until
// just before its use (the moves between stay legal: they cannot lay anything on the card it
// covered, and a run carrying it carries it just as well later). A foundation card brought back
// is followed by what it is for as well: a card laid on it, or the card under it coming back
// (in the same move, or, when it is the last placement of one, in the depth-first search's next).
// `order` ranks the moves of one position (higher first).
struct Move {
    uint8_t preDraws = 0;
    Placement pre;
    uint8_t draws = 0;
    Placement main;
    int16_t order = 0;
    int Cost() const { return preDraws + (pre.card ? 1 : 0) + draws + 1; }
};

// The two suits of the other colour, and the other suit of the same colour.
int OppositeA(int suit) {
    return suit % 2 == 1 ? 2 : 1;
}
int OppositeB(int suit) {
    return suit % 2 == 1 ? 4 : 3;
}
int SameColourOther(int suit) {
    return (suit + 1) % 4 + 1;
}

// The foundations of a position in two words: the cards home of each suit and the foundation
// that holds it (kept in registers: the search asks them for every card of every position).
class Homes {
public:
    explicit Homes(const KlondikeLayout& s) {
        for (int f = 0; f < KlondikeLayout::kFoundations; ++f) {
            const auto& fd = s.FoundationAt(f);
            if (fd.count) {
                m_counts |= static_cast<uint32_t>(fd.count) << (4 * fd.suit);
                m_at |= static_cast<uint32_t>(f + 1) << (4 * fd.suit);
            } else {
                m_empty |= 1u << f;
            }
        }
    }
    // The card has gone home to foundation f.
    void Add(int card, int f) {
        const int suit = KlondikeCard::Suit(card);
        m_counts += 1u << (4 * suit);
        if (KlondikeCard::Num(card) == 1) {
            m_at |= static_cast<uint32_t>(f + 1) << (4 * suit);
            m_empty &= ~(1u << f);
        }
    }
    // Cards home of a suit.
    int Count(int suit) const { return static_cast<int>(m_counts >> (4 * suit) & 15); }
    // The foundation that takes the card, -1 when none does.
    int Foundation(int card) const {
        int suit = KlondikeCard::Suit(card), num = KlondikeCard::Num(card);
        int at = static_cast<int>(m_at >> (4 * suit) & 15) - 1;
        if (num == 1) return at < 0 && m_empty ? std::countr_zero(m_empty) : -1;
        return Count(suit) + 1 == num ? at : -1;
    }
    // Nothing that is not home can ever need the card (see the header).
    bool Safe(int card) const {
        int num = KlondikeCard::Num(card), suit = KlondikeCard::Suit(card);
        if (num <= 2) return true;
        if (Count(OppositeA(suit)) < num - 1 || Count(OppositeB(suit)) < num - 1) return false;
        return num <= 3 || Count(SameColourOther(suit)) >= num - 2;
    }

private:
    uint32_t m_counts = 0;
    uint32_t m_at = 0;
    unsigned m_empty = 0; // a bit an empty foundation
};

// The top of column c could come straight back from its foundation to where it lies: it lies on
// a face-up card that takes it, or it is a king alone in its column. The position with such a
// card home and the one with it out reach each other in one move, so they are won or lost alike,
// and the search sends it home (see SafeMove for when).
bool ComesBack(const KlondikeLayout& s, int c) {
    const int n = s.ColumnCount(c), top = s.ColumnTop(c);
    if (n == 1) return KlondikeCard::Num(top) == 13;
    if (n - 2 < s.ColumnDown(c)) return false; // on a face-down card, which would turn up
    return KlondikeCard::Holds(s.ColumnCard(c, n - 2), top);
}

void Draws(KlondikeLayout& s, int n, bool drawThree) {
    for (int i = 0; i < n; ++i) {
        if (s.StockCount() > 0)
            s.Draw(drawThree);
        else
            s.TurnOver();
    }
}

void Apply(KlondikeLayout& s, const Placement& p) {
    switch (p.from) {
    case From::Column:
        s.MoveColumnRun(p.fromIndex, p.fromRow, p.Place());
        break;
    case From::Waste:
        s.MoveWasteTop(p.Place());
        break;
    case From::Foundation:
        s.MoveFoundationTop(p.fromIndex, p.Place());
        break;
    }
}

void Apply(KlondikeLayout& s, const Move& m, bool drawThree) {
    Draws(s, m.preDraws, drawThree);
    if (m.pre.card) Apply(s, m.pre);
    Draws(s, m.draws, drawThree);
    Apply(s, m.main);
}

void AppendSteps(std::vector<KlondikeStep>& steps, const Move& m) {
    for (int i = 0; i < m.preDraws; ++i)
        steps.push_back(KlondikeStep::Draw());
    if (m.pre.card) steps.push_back(KlondikeStep::Move(m.pre.card, m.pre.Place()));
    for (int i = 0; i < m.draws; ++i)
        steps.push_back(KlondikeStep::Draw());
    steps.push_back(KlondikeStep::Move(m.main.card, m.main.Place()));
}

Placement FromColumn(int c, int row, int card, bool home, int to) {
    Placement p;
    p.card = static_cast<uint8_t>(card);
    p.from = From::Column;
    p.fromIndex = static_cast<uint8_t>(c);
    p.fromRow = static_cast<uint8_t>(row);
    p.toFoundation = home ? 1 : 0;
    p.toIndex = static_cast<uint8_t>(to);
    return p;
}
Placement FromWaste(int card, bool home, int to) {
    Placement p = FromColumn(0, 0, card, home, to);
    p.from = From::Waste;
    return p;
}
Placement FromFoundation(int f, int card, int to) {
    Placement p = FromColumn(f, 0, card, false, to);
    p.from = From::Foundation;
    return p;
}
Move Single(const Placement& main, int draws, int order) {
    Move m;
    m.draws = static_cast<uint8_t>(draws);
    m.main = main;
    m.order = static_cast<int16_t>(order);
    return m;
}

// Where cards can go in one position: the foundation that takes each card and the columns
// whose top takes it (the first empty column only, for a king: empty columns are all alike).
struct Targets {
    Homes homes;
    int firstEmptyColumn = -1;
    uint8_t columnsFor[53] = {}; // bit k: column k's top takes the card

    explicit Targets(const KlondikeLayout& s) : homes(s) {
        for (int k = 0; k < KlondikeLayout::kColumns; ++k) {
            int top = s.ColumnTop(k);
            if (!top) {
                if (firstEmptyColumn < 0) firstEmptyColumn = k;
                continue;
            }
            int num = KlondikeCard::Num(top), suit = KlondikeCard::Suit(top);
            if (num == 1) continue;
            columnsFor[KlondikeCard::Id(OppositeA(suit), num - 1)] |= static_cast<uint8_t>(1 << k);
            columnsFor[KlondikeCard::Id(OppositeB(suit), num - 1)] |= static_cast<uint8_t>(1 << k);
        }
    }
    int Foundation(int card) const { return homes.Foundation(card); }
    unsigned Columns(int card) const {
        unsigned mask = columnsFor[card];
        if (KlondikeCard::Num(card) == 13 && firstEmptyColumn >= 0) mask |= 1u << firstEmptyColumn;
        return mask;
    }
};

// Sorts the moves of one position by rank, higher first, keeping the order of equal ranks (an
// insertion sort: the lists are short, and a stable sort would take a buffer each time).
void ByRank(std::vector<Move>& moves) {
    for (size_t i = 1; i < moves.size(); ++i) {
        Move m = moves[i];
        size_t j = i;
        for (; j > 0 && moves[j - 1].order < m.order; --j)
            moves[j] = moves[j - 1];
        moves[j] = m;
    }
}

// Where each card of one position lies, as a first guess for positions one or two placements
// away: a card the placements did not move is found without a search.
class Locator {
public:
    explicit Locator(const KlondikeLayout& s) {
        for (int c = 0; c < KlondikeLayout::kColumns; ++c)
            for (int r = 0; r < s.ColumnCount(c); ++r)
                Set(s.ColumnCard(c, r), CardStatus::Table, c, r);
        for (int i = 0; i < s.TalonCount(); ++i)
            Set(s.TalonCard(i), CardStatus::Pile, -1, i);
    }
    // Where the card lies in `s`; for the talon, pos is its index in the talon (the waste from
    // the bottom up, then the stock from its top down).
    KlondikeWhere In(const KlondikeLayout& s, int card) const {
        const Spot& at = m_spots[card];
        if (at.status == CardStatus::Table && at.pos < s.ColumnCount(at.index) &&
            s.ColumnCard(at.index, at.pos) == card)
            return {{CardStatus::Table, at.index}, at.pos};
        if (at.status == CardStatus::Pile && at.pos < s.TalonCount() && s.TalonCard(at.pos) == card)
            return {{CardStatus::Pile, -1}, at.pos};
        KlondikeWhere w = s.Find(card);
        if (w.place.status == CardStatus::Trans)
            w.place.status = CardStatus::Pile;
        else if (w.place.status == CardStatus::Pile)
            w.pos = s.TalonCount() - 1 - w.pos;
        return w;
    }

private:
    struct Spot {
        CardStatus status = CardStatus::None;
        int8_t index = -1;
        int8_t pos = 0;
    };
    void Set(int card, CardStatus status, int index, int pos) {
        m_spots[card] = {status, static_cast<int8_t>(index), static_cast<int8_t>(pos)};
    }
    Spot m_spots[KlondikeLayout::kCards + 1];
};

constexpr unsigned kAllColumns = (1u << KlondikeLayout::kColumns) - 1;

// The move rules both searches share.
class Rules {
public:
    // `verdictOnly`: the search wants only whether the position can be won, not a short line
    // (HomeForTheNext). `settles`: the search makes every safe move after each move (Settle), so
    // a card laid only to go straight home again is not tried (GoesStraightHome).
    explicit Rules(bool drawThree, bool verdictOnly = false, bool settles = false)
        : m_drawThree(drawThree), m_verdictOnly(verdictOnly), m_settles(settles) {}

    bool DrawThree() const { return m_drawThree; }

    // Positions whose talon reaches the same cards in the same way share a key: in draw-one every
    // split of the talon reaches every card; in draw-three every split a turn-over also gives
    // (a multiple of three, or the whole talon drawn) reaches the same cards.
    uint64_t Key(const KlondikeLayout& s) const {
        uint64_t columns = 0;
        for (int c = 0; c < KlondikeLayout::kColumns; ++c)
            columns += s.ColumnHash(c);
        return Key(s, columns, s.TalonHash());
    }
    // The same from the parts of the hash (KlondikeLayout::CanonicalHash).
    uint64_t Key(const KlondikeLayout& s, uint64_t columns, uint64_t talon) const {
        int p = s.WasteCount();
        if (!m_drawThree || p % 3 == 0 || p == s.TalonCount()) p = 0;
        uint64_t key = s.CanonicalHash(p, columns, talon);
        return key ? key : 1;
    }

    // A card that can go home safely (see the header): a column top, or in draw one the top of
    // the waste (and with `anyTalonCard` any card of the talon: in draw one every one can be
    // reached, and taking one out leaves the others in their order).
    //
    // With `comesBack`, a column top that could come straight back from its foundation goes home
    // too (ComesBack). Not right after a move that brought a card down from a foundation: such a
    // move is the start of a ladder of foundation cards (the king down so its queen can follow,
    // the queen to take a jack), and sending its cards home again before the ladder is used would
    // undo it. Any winning line can build a ladder just before its use, so this loses nothing.
    //
    // `columns` (a bit a column) says which columns to look at: a caller that knows the others
    // hold no safe move (nothing changed there since a position that had none) leaves them out.
    bool SafeMove(const KlondikeLayout& s, bool anyTalonCard, bool comesBack, Move& out,
                  unsigned columns = kAllColumns) const {
        const Homes t(s);
        for (; columns; columns &= columns - 1) {
            const int c = std::countr_zero(columns);
            int top = s.ColumnTop(c);
            if (!top) continue;
            int f = t.Foundation(top);
            if (f < 0 || !(t.Safe(top) || (comesBack && ComesBack(s, c)))) continue;
            out = Single(FromColumn(c, s.ColumnCount(c) - 1, top, true, f), 0, 0);
            return true;
        }
        if (m_drawThree) return false;
        if (int top = s.WasteTop()) {
            int f = t.Foundation(top);
            if (f >= 0 && t.Safe(top)) {
                out = Single(FromWaste(top, true, f), 0, 0);
                return true;
            }
        }
        if (!anyTalonCard) return false;
        bool found = false;
        ForEachWasteTop(s, [&](int, int draws, int top) {
            if (found) return;
            int f = t.Foundation(top);
            if (f >= 0 && t.Safe(top)) {
                out = Single(FromWaste(top, true, f), draws, 0);
                found = true;
            }
        });
        return found;
    }

    // Makes every safe move of a position, one after the other in SafeMove's order, and appends
    // them to `forced`; `columns` and `talon` say where the first look goes (SafeMove).
    void Settle(KlondikeLayout& s, bool comesBack, unsigned columns, bool talon,
                std::vector<Move>& forced) const {
        Homes t(s);
        // The columns whose top goes home now, and those whose top fits its foundation but may
        // not go yet (it may once more cards are home). A column in neither has a top that does
        // not fit: only the next card of a suit that went home can start to.
        unsigned safe = 0, waiting = 0;
        auto judge = [&](unsigned mask) {
            for (; mask; mask &= mask - 1) {
                const int k = std::countr_zero(mask);
                const unsigned bit = 1u << k;
                safe &= ~bit;
                waiting &= ~bit;
                const int top = s.ColumnTop(k);
                if (!top || t.Foundation(top) < 0) continue;
                if (t.Safe(top) || (comesBack && ComesBack(s, k)))
                    safe |= bit;
                else
                    waiting |= bit;
            }
        };
        judge(columns);
        bool all = columns == kAllColumns;
        while (true) {
            if (safe) {
                const int c = std::countr_zero(safe);
                const int row = s.ColumnCount(c) - 1, top = s.ColumnTop(c), f = t.Foundation(top);
                forced.push_back(Single(FromColumn(c, row, top, true, f), 0, 0));
                s.MoveColumnTopHome(c, f);
                t.Add(top, f);
                talon = true;
                if (!all) {
                    judge(kAllColumns);
                    all = true;
                    continue;
                }
                unsigned again = (1u << c) | waiting;
                if (KlondikeCard::Num(top) < 13)
                    for (unsigned rest = kAllColumns & ~(safe | waiting); rest; rest &= rest - 1)
                        if (s.ColumnTop(std::countr_zero(rest)) == top + 1) again |= rest & -rest;
                judge(again);
                continue;
            }
            Move m;
            if (m_drawThree || !talon || !SafeMove(s, true, comesBack, m, 0)) return;
            Apply(s, m, false);
            forced.push_back(m);
            t = Homes(s);
            judge(kAllColumns);
            all = true;
        }
    }

    // Every move of a position but the safe ones, ranked: cards home and moves that turn a
    // face-down card first, then cards from the talon (fewer draws first), then moves that only
    // empty a column, then the back-and-forth pairs.
    void Generate(const KlondikeLayout& s, std::vector<Move>& out) const {
        out.clear();
        const Targets t(s);
        const Locator where(s);
        for (int j = 0; j < KlondikeLayout::kColumns; ++j) {
            const int down = s.ColumnDown(j), count = s.ColumnCount(j);
            if (count == 0) continue;
            int top = s.ColumnTop(j);
            if (int f = t.Foundation(top); f >= 0)
                out.push_back(
                    Single(FromColumn(j, count - 1, top, true, f), 0, count - 1 == down && down ? 100 : 70));
            // The whole face-up run: it turns a face-down card or empties the column (a king
            // already at the bottom stays where it is).
            int base = s.ColumnCard(j, down);
            for (unsigned mask = t.Columns(base) & ~(1u << j); mask; mask &= mask - 1) {
                int k = std::countr_zero(mask);
                if (down == 0 && s.ColumnCount(k) == 0) continue;
                if (down > 0) {
                    out.push_back(Single(FromColumn(j, down, base, false, k), 0, 90 + down));
                    continue;
                }
                // A column emptied is only worth it for the king that moves in at once.
                KingTo(s, t.homes, where, FromColumn(j, down, base, false, k), j, out);
            }
            // Part of the run, followed by the uncovered card going home or being covered.
            for (int r = down + 1; r < count; ++r) {
                int x = s.ColumnCard(j, r);
                for (unsigned mask = t.Columns(x) & ~(1u << j); mask; mask &= mask - 1) {
                    int k = std::countr_zero(mask);
                    Placement pre = FromColumn(j, r, x, false, k);
                    int u = s.ColumnCard(j, r - 1);
                    if (int f = t.Foundation(u); f >= 0) {
                        Move m = Single(FromColumn(j, r - 1, u, true, f), 0, 50);
                        m.pre = pre;
                        out.push_back(m);
                    }
                    CoverWith(s, t.homes, where, pre, 0, j, u, out);
                }
            }
        }
        // Every card the talon can bring to the top of the waste, with the draws it takes.
        ForEachWasteTop(s, [&](int wasteCount, int draws, int top) {
            int penalty = std::min(draws, 30);
            if (int f = t.Foundation(top); f >= 0) {
                if (m_drawThree || !m_verdictOnly)
                    out.push_back(Single(FromWaste(top, true, f), draws, 75 - penalty));
                else
                    HomeForTheNext(s, where, wasteCount, draws, top, f, 75 - penalty, out);
            }
            for (unsigned mask = t.Columns(top); mask; mask &= mask - 1) {
                int k = std::countr_zero(mask);
                if (m_drawThree) {
                    out.push_back(Single(FromWaste(top, false, k), draws, 60 - penalty));
                    continue;
                }
                // In draw one a card leaving the talon changes nothing for the others, and it
                // could leave at any time: it goes to a column only for a card laid on it at once.
                KlondikeLayout after = s;
                after.SplitTalon(wasteCount);
                after.MoveWasteTop({CardStatus::Table, k});
                CoverWith(after, t.homes, where, FromWaste(top, false, k), draws, k, top, out);
            }
        });
        // A foundation card back to a column (never a safe card: nothing it or the cards under it
        // could hold is out), followed at once by what it is for: a card laid on it, or the card
        // under it coming back too. Like the moves above, it changes nothing else (a card it
        // keeps from going home could not go there while it is out), so in any winning line it
        // can wait until just before that use.
        for (int f = 0; f < KlondikeLayout::kFoundations; ++f) {
            int top = s.FoundationTop(f);
            if (!top || t.homes.Safe(top)) continue;
            for (unsigned mask = t.Columns(top); mask; mask &= mask - 1) {
                int k = std::countr_zero(mask);
                Placement pre = FromFoundation(f, top, k);
                CoverWith(s, t.homes, where, pre, 0, k, top, out);
                // The card under it, one lower of the same suit: with the card above it out it is
                // no safer (that depends on the other suits) and no column top changed for it.
                const int under = top - 1;
                if (t.homes.Safe(under)) continue;
                for (unsigned next = t.Columns(under); next; next &= next - 1) {
                    Move m = Single(FromFoundation(f, under, std::countr_zero(next)), 0, 5);
                    m.pre = pre;
                    out.push_back(m);
                }
            }
        }
        ByRank(out);
    }

    // Calls fn(wasteCount, draws, top) for every card the talon can bring to the top of the
    // waste, with the fewest draws (or turn-overs) that bring it there and the split point of the
    // talon they leave.
    template <typename F> void ForEachWasteTop(const KlondikeLayout& s, F&& fn) const {
        const int size = s.TalonCount();
        if (size == 0) return;
        const int step = m_drawThree ? 3 : 1;
        uint64_t seen = 0;
        int p = s.WasteCount();
        for (int draws = 0; !(seen & (uint64_t{1} << p)); ++draws) {
            seen |= uint64_t{1} << p;
            if (p > 0) fn(p, draws, s.TalonCard(p - 1));
            p = p < size ? std::min(size, p + step) : 0;
        }
    }

    // The fewest draws that bring talon card i to the top of the waste, -1 when none do.
    int DrawsToReach(const KlondikeLayout& s, int i) const {
        int found = -1;
        ForEachWasteTop(s, [&](int wasteCount, int draws, int) {
            if (found < 0 && wasteCount == i + 1) found = draws;
        });
        return found;
    }

private:
    // How the moves of BringTo rank: a card that leaves a face-down card uncovered, a card from
    // elsewhere in a column, from the talon (less for each draw, up to a cap).
    struct Ranks {
        int uncovers, column, talon, talonDrawCap;
    };

    // Lays `card` on column `to` as the main placement of `m`, after its first placement: from a
    // face-up place of another column when `fromColumn` allows it, from the top of a foundation
    // when `fromFoundation` does, or from the talon. `after` is the position the first placement
    // leaves, or the one before it where that placement moves none of the cards asked for and
    // changes nothing of the talon or of the other cards' faces (a run or a foundation card laid on
    // a column, for the cards that could go on what it uncovers, on it, or into the column it
    // emptied), which spares a copy of the position for every move. `homes`: the cards home before
    // the move (its first placement sends none home; a foundation card it brings down changes
    // nothing for the card laid on it, one lower and of the other colour).
    template <class ColumnOk, class FoundationOk>
    void BringTo(const KlondikeLayout& after, const Homes& homes, const Locator& hint, Move m, int card,
                 int to, ColumnOk fromColumn, FoundationOk fromFoundation, const Ranks& ranks,
                 std::vector<Move>& out) const {
        if (card == m.pre.card) return; // back where it came from, or a move it could make at once
        KlondikeWhere w = hint.In(after, card);
        if (m.pre.card && GoesStraightHome(after, homes, m, card, w)) return;
        if (m.pre.card && m.pre.from == From::Column && w.place.status == CardStatus::Table &&
            w.place.index == m.pre.fromIndex && w.pos >= m.pre.fromRow) {
            // `after` is the position before the first placement, which carried the card along:
            // it lies on the column that placement went to, face up, with face-up cards under it.
            // (Only a face-up stack that is not a run, as a position restored from elsewhere may
            // hold, has a card the rules ask for in the part moved.)
            w = {{CardStatus::Table, m.pre.toIndex},
                 after.ColumnCount(m.pre.toIndex) + w.pos - m.pre.fromRow};
            if (fromColumn(w)) {
                m.main = FromColumn(w.place.index, w.pos, card, false, to);
                m.order = static_cast<int16_t>(ranks.column);
                out.push_back(m);
            }
            return;
        }
        switch (w.place.status) {
        case CardStatus::Table:
            if (fromColumn(w) && after.IsFaceUp(w.place.index, w.pos)) {
                m.main = FromColumn(w.place.index, w.pos, card, false, to);
                const bool uncovers = w.pos == after.ColumnDown(w.place.index) && w.pos > 0;
                m.order = static_cast<int16_t>(uncovers ? ranks.uncovers : ranks.column);
                out.push_back(m);
            }
            break;
        case CardStatus::Dest:
            if (w.pos == after.FoundationCount(w.place.index) - 1 && fromFoundation()) {
                m.main = FromFoundation(w.place.index, card, to);
                m.order = 5;
                out.push_back(m);
            }
            break;
        case CardStatus::Trans:
        case CardStatus::Pile: {
            int draws = DrawsToReach(after, w.pos);
            if (draws < 0) break;
            m.draws = static_cast<uint8_t>(draws);
            m.main = FromWaste(card, false, to);
            m.order = static_cast<int16_t>(ranks.talon - std::min(draws, ranks.talonDrawCap));
            out.push_back(m);
            break;
        }
        default:
            break;
        }
    }

    // The card, laid as the main placement of `m` after its first placement, would go straight
    // home again in the search's safe moves: it is safe, or (not from a foundation) it fits its
    // foundation and lies on a card that takes it, so it could come straight back (ComesBack).
    // The move then leaves its first placement alone, without the use it is for (plus a card home
    // that could go there without it), and in any winning line that placement can wait until its
    // use. `after`, `homes` and `w` as in BringTo; a card carried along by the first placement,
    // or covered by it, is left to BringTo.
    bool GoesStraightHome(const KlondikeLayout& after, const Homes& homes, const Move& m, int card,
                          const KlondikeWhere& w) const {
        if (!m_settles) return false;
        switch (w.place.status) {
        case CardStatus::Dest:
            return homes.Safe(card);
        case CardStatus::Trans:
        case CardStatus::Pile:
            return homes.Foundation(card) >= 0;
        case CardStatus::Table: {
            const int c = w.place.index;
            if (m.pre.from == From::Column && c == m.pre.fromIndex) return false;
            if (!m.pre.toFoundation && c == m.pre.toIndex) return false;
            return w.pos == after.ColumnCount(c) - 1 && homes.Foundation(card) >= 0;
        }
        default:
            return false;
        }
    }

    // Moves a king into column e, which `pre` empties (`s` is the position before it, see
    // BringTo): from a column where it lies on a face-down card, from the talon or from a
    // foundation.
    void KingTo(const KlondikeLayout& s, const Homes& homes, const Locator& hint, const Placement& pre, int e,
                std::vector<Move>& out) const {
        Move m;
        m.pre = pre;
        for (int suit = 1; suit <= 4; ++suit) {
            const int king = KlondikeCard::Id(suit, 13);
            BringTo(
                s, homes, hint, m, king, e, [](const KlondikeWhere& w) { return w.pos > 0; },
                [&] { return !homes.Safe(king); }, Ranks{85, 15, 55, 30}, out);
        }
    }

    // Lays a card one lower and of the other colour on u, the top of column t once `pre` is done
    // (`after`: the position it leaves, or the one before it, see BringTo): from a column, from a
    // foundation, or from the talon.
    void CoverWith(const KlondikeLayout& after, const Homes& homes, const Locator& hint, const Placement& pre,
                   int preDraws, int t, int u, std::vector<Move>& out) const {
        int num = KlondikeCard::Num(u);
        if (num <= 1) return;
        int suit = KlondikeCard::Suit(u);
        Move m;
        m.preDraws = static_cast<uint8_t>(preDraws);
        m.pre = pre;
        for (int ySuit : {OppositeA(suit), OppositeB(suit)})
            BringTo(
                after, homes, hint, m, KlondikeCard::Id(ySuit, num - 1), t,
                [t](const KlondikeWhere& w) { return w.place.index != t; }, [] { return true; },
                Ranks{40, 10, 30, 20}, out);
    }

    // Draw one, for a verdict only: talon card `top` home to foundation f, followed at once by
    // the next card of its suit from a column top or the talon. A card in the talon can be
    // reached at any time, so until that next card goes home it serves nowhere better than in
    // the talon (it can go from there to a column as well as from its foundation), and in any
    // winning line it can wait until just before. A safe card goes home without it (SafeMove),
    // and a king only when it is safe. A line that waits can take more draws, so a search for a
    // line the player is to follow does without it.
    void HomeForTheNext(const KlondikeLayout& s, const Locator& hint, int wasteCount, int draws, int top,
                        int f, int order, std::vector<Move>& out) const {
        if (KlondikeCard::Num(top) == 13) return;
        const int next = top + 1;
        KlondikeLayout after = s;
        after.SplitTalon(wasteCount);
        after.MoveWasteTop({CardStatus::Dest, f});
        Move m;
        m.preDraws = static_cast<uint8_t>(draws);
        m.pre = FromWaste(top, true, f);
        m.order = static_cast<int16_t>(order);
        KlondikeWhere w = hint.In(after, next);
        if (w.place.status == CardStatus::Table) {
            if (w.pos != after.ColumnCount(w.place.index) - 1) return;
            m.main = FromColumn(w.place.index, w.pos, next, true, f);
        } else if (w.place.status == CardStatus::Pile || w.place.status == CardStatus::Trans) {
            int d = DrawsToReach(after, w.pos);
            if (d < 0) return;
            m.draws = static_cast<uint8_t>(d);
            m.main = FromWaste(next, true, f);
        } else {
            return;
        }
        out.push_back(m);
    }

    bool m_drawThree;
    bool m_verdictOnly;
    bool m_settles;
};

// The cards of a position whose columns are all face up and whose talon is empty go home one by
// one, the lowest first (the top of some column), as the game's automatic finish does.
bool FinishOpenPosition(KlondikeLayout& s, std::vector<Move>& moves) {
    if (s.TalonCount() != 0 || !s.AllColumnCardsFaceUp()) return false;
    while (!s.IsWin()) {
        const Targets t(s);
        int best = -1;
        for (int c = 0; c < KlondikeLayout::kColumns; ++c) {
            int top = s.ColumnTop(c);
            if (top && t.Foundation(top) >= 0 &&
                (best < 0 || KlondikeCard::Num(top) < KlondikeCard::Num(s.ColumnTop(best))))
                best = c;
        }
        if (best < 0) return false; // cards missing from the position: no finish
        int top = s.ColumnTop(best);
        Move m = Single(FromColumn(best, s.ColumnCount(best) - 1, top, true, t.Foundation(top)), 0, 0);
        Apply(s, m, false);
        moves.push_back(m);
    }
    return true;
}

// The set of positions searched: 64-bit canonical keys, open addressing, doubled at 3/4 load up
// to a memory cap, where it fills up to 7/8.
class KeySet {
public:
    explicit KeySet(size_t maxBytes) {
        size_t cap = 1 << 12;
        while (cap * 2 * sizeof(uint64_t) <= maxBytes)
            cap *= 2;
        m_maxSlots = cap;
        m_slots.assign(std::min<size_t>(1 << 14, cap), 0);
    }
    enum class Insert { Added, Present, Full };
    Insert Add(uint64_t key) {
        if (4 * (m_used + 1) > 3 * m_slots.size()) {
            if (m_slots.size() < m_maxSlots)
                Grow();
            else if (8 * (m_used + 1) > 7 * m_slots.size())
                return Contains(key) ? Insert::Present : Insert::Full;
        }
        uint64_t& slot = Locate(key);
        if (slot == key) return Insert::Present;
        slot = key;
        ++m_used;
        return Insert::Added;
    }
    // Takes a key out (backward-shift deletion, so no probe chain is cut).
    void Remove(uint64_t key) {
        const size_t mask = m_slots.size() - 1;
        size_t i = Home(key, mask);
        while (m_slots[i] != key) {
            if (m_slots[i] == 0) return;
            i = (i + 1) & mask;
        }
        for (size_t j = (i + 1) & mask; m_slots[j] != 0; j = (j + 1) & mask) {
            // The key at j may fill the hole at i when its home slot is not between i and j.
            size_t home = Home(m_slots[j], mask);
            if (((j - home) & mask) >= ((j - i) & mask)) {
                m_slots[i] = m_slots[j];
                i = j;
            }
        }
        m_slots[i] = 0;
        --m_used;
    }
    size_t Bytes() const { return m_slots.capacity() * sizeof(uint64_t); }

private:
    static size_t Home(uint64_t key, size_t mask) { return static_cast<size_t>(key ^ (key >> 29)) & mask; }
    bool Contains(uint64_t key) { return Locate(key) == key; }
    uint64_t& Locate(uint64_t key) {
        size_t mask = m_slots.size() - 1;
        size_t i = Home(key, mask);
        while (m_slots[i] != 0 && m_slots[i] != key)
            i = (i + 1) & mask;
        return m_slots[i];
    }
    void Grow() {
        std::vector<uint64_t> old = std::move(m_slots);
        m_slots.assign(old.size() * 2, 0);
        for (uint64_t k : old)
            if (k) Locate(k) = k;
    }
    std::vector<uint64_t> m_slots;
    size_t m_used = 0;
    size_t m_maxSlots = 0;
};

// Stops a search at its node budget or its time limit.
class Limits {
public:
    explicit Limits(const KlondikeSolver::Options& o)
        : Limits(o.maxNodes, o.maxMillis > 0 ? Clock::now() + std::chrono::milliseconds(o.maxMillis)
                                             : Clock::time_point::max()) {}
    Limits(int64_t maxNodes, Clock::time_point deadline)
        : m_maxNodes(maxNodes), m_deadline(deadline), m_timed(deadline != Clock::time_point::max()) {}
    // Counts one position; false once a limit is reached.
    bool Count() {
        ++m_nodes;
        if (m_nodes > m_maxNodes) return false;
        if (m_timed && (m_nodes & 1023) == 0 && Clock::now() >= m_deadline) return false;
        return true;
    }
    int64_t Nodes() const { return m_nodes; }
    int64_t NodesLeft() const { return std::max<int64_t>(0, m_maxNodes - m_nodes); }
    Clock::time_point Deadline() const { return m_deadline; }
    // Positions another search spent out of the same budget.
    void Spend(int64_t nodes) { m_maxNodes -= nodes; }

private:
    int64_t m_nodes = 0;
    int64_t m_maxNodes;
    Clock::time_point m_deadline;
    bool m_timed;
};

// ---------------------------------------------------------------- depth-first

class DepthFirst {
public:
    // `verdictOnly`: see Rules.
    DepthFirst(const KlondikeSolver::Options& o, const Limits& limits, bool verdictOnly = false)
        : m_rules(o.drawThree, verdictOnly, true), m_limits(limits), m_seen(o.maxMemoryBytes),
          m_maxBytes(o.maxMemoryBytes) {}

    // Sets out from `start`: Win when it settles into a win, Unknown while there is searching to do.
    Result Begin(const KlondikeLayout& start) {
        m_depth = 0;
        Frame& root = FrameAt(0);
        root.state = start;
        if (Settle(root, true)) return Result::Win;
        KeyFrame(root, nullptr);
        m_seen.Add(root.key);
        Generate(root);
        m_restartAt = kRestartUnit;
        return Result::Unknown;
    }

    // Searches on from where it stopped: Unknown at a limit, or (with Paused()) once it has
    // searched `pauseAt` positions in all; a paused search goes on exactly as it would have.
    Result Continue(int64_t pauseAt = std::numeric_limits<int64_t>::max()) {
        m_paused = false;
        return Search(pauseAt);
    }
    bool Paused() const { return m_paused; }

    Limits& Budget() { return m_limits; }
    // The memory the search holds now, and the most it held.
    size_t Bytes() {
        size_t bytes = m_seen.Bytes() + m_frames.capacity() * sizeof(Frame);
        for (const Frame& f : m_frames)
            bytes += (f.moves.capacity() + f.forced.capacity()) * sizeof(Move);
        NotePeak(bytes);
        return bytes;
    }
    size_t PeakBytes() {
        Bytes();
        return m_peakBytes;
    }
    // Memory held with another search's while this one was paused.
    void NotePeak(size_t bytes) { m_peakBytes = std::max(m_peakBytes, bytes); }

    KlondikeSolver::Solution Finish(Result result) {
        KlondikeSolver::Solution out;
        out.result = result;
        out.nodes = m_limits.Nodes();
        out.memoryBytes = PeakBytes();
        if (out.result == Result::Win) {
            for (size_t i = 0; i <= m_depth; ++i) {
                const Frame& f = m_frames[i];
                if (i > 0) AppendSteps(out.steps, f.via);
                for (const Move& m : f.forced)
                    AppendSteps(out.steps, m);
            }
            for (const Move& m : m_finish)
                AppendSteps(out.steps, m);
        }
        return out;
    }

private:
    struct Frame {
        KlondikeLayout state;
        Move via;                 // the move from the frame below
        std::vector<Move> forced; // safe moves made on arrival
        std::vector<Move> moves;
        size_t next = 0;
        // The parts of the position's key, kept from the frame below for what did not change.
        uint64_t columnHash[KlondikeLayout::kColumns] = {};
        uint64_t talonHash = 0;
        uint64_t key = 0;
    };

    // The foundation card the move from below brought down as its last placement (0: none). It
    // is there for a card laid on it, or for the card under it to come down too, and only those
    // moves follow (Generate). The position has a key of its own (KeyFrame), since the same cards
    // reached in another way may go on with any move. (The root's `via` is no move: 0.)
    static int Waiting(const Frame& f) { return f.via.main.from == From::Foundation ? f.via.main.card : 0; }

    // The columns a placement takes a card from or lays one on.
    static unsigned Touched(const Placement& p) {
        unsigned mask = 0;
        if (p.from == From::Column) mask |= 1u << p.fromIndex;
        if (!p.toFoundation) mask |= 1u << p.toIndex;
        return mask;
    }
    static unsigned Touched(const Move& m) { return Touched(m.main) | (m.pre.card ? Touched(m.pre) : 0); }

    // The key of a frame's position from scratch, or from the frame below (`below`) and the
    // columns its move and the safe moves after it touched.
    void KeyFrame(Frame& f, const Frame* below) {
        unsigned touched = ~0u;
        if (below) {
            touched = Touched(f.via);
            for (const Move& m : f.forced)
                touched |= Touched(m);
        }
        uint64_t columns = 0;
        for (int c = 0; c < KlondikeLayout::kColumns; ++c) {
            f.columnHash[c] = (touched >> c & 1) ? f.state.ColumnHash(c) : below->columnHash[c];
            columns += f.columnHash[c];
        }
        f.talonHash = below && below->state.TalonCount() == f.state.TalonCount() ? below->talonHash
                                                                                 : f.state.TalonHash();
        f.key = m_rules.Key(f.state, columns, f.talonHash);
        assert(f.key == m_rules.Key(f.state));
        if (const uint64_t waiting = Waiting(f)) {
            f.key ^= waiting * 0x9E37'79B9'7F4A'7C15ull ^ 0xD6E8'FEB8'6659'FD93ull;
            if (!f.key) f.key = 1;
        }
    }

    // Makes every safe move; true when the position is won (or finishes by itself).
    // `comesBack`: the move that led here brought no card down from a foundation (SafeMove).
    // `columns` and `talon`: where the first look for a safe move goes (SafeMove).
    bool Settle(Frame& f, bool comesBack, unsigned columns = kAllColumns, bool talon = true) {
        f.forced.clear();
        m_rules.Settle(f.state, comesBack, columns, talon, f.forced);
        if (f.state.IsWin()) return true;
        if (f.state.TalonCount() != 0 || !f.state.AllColumnCardsFaceUp()) return false;
        KlondikeLayout open = f.state;
        m_finish.clear();
        if (FinishOpenPosition(open, m_finish)) return true;
        m_finish.clear();
        return false;
    }

    Frame& FrameAt(size_t depth) {
        if (m_frames.size() <= depth) m_frames.resize(depth + 1);
        return m_frames[depth];
    }

    Result Search(int64_t pauseAt) {
        while (true) {
            if (m_limits.Nodes() >= pauseAt) {
                m_paused = true;
                return Result::Unknown;
            }
            if (m_limits.Nodes() >= m_restartAt) {
                Restart();
                m_restartAt = m_limits.Nodes() + kRestartUnit * Luby(m_round + 1);
            }
            Frame& top = m_frames[m_depth];
            if (top.next == top.moves.size()) {
                if (m_depth == 0) return Result::Loss;
                --m_depth;
                continue;
            }
            const Move move = top.moves[top.next++];
            if (!m_limits.Count()) return Result::Unknown;
            Frame& child = FrameAt(m_depth + 1);
            Frame& parent = m_frames[m_depth]; // FrameAt may have moved the frames
            child.state = parent.state;
            Apply(child.state, move, m_rules.DrawThree());
            child.via = move;
            // The frame below had no safe move left. Unless a card went home (which can make
            // others safe) or the frame below held back the cards that could come straight back
            // and this one does not, only the columns this move touched can hold one now.
            const bool comesBack = move.main.from != From::Foundation;
            const bool wentHome = move.main.toFoundation || (move.pre.card && move.pre.toFoundation);
            const bool wide = wentHome || (comesBack && parent.via.main.from == From::Foundation);
            if (Settle(child, comesBack, wide ? kAllColumns : Touched(move), wentHome)) {
                ++m_depth;
                return Result::Win;
            }
            KeyFrame(child, &m_frames[m_depth]);
            switch (m_seen.Add(child.key)) {
            case KeySet::Insert::Present:
                continue;
            case KeySet::Insert::Full:
                return Result::Unknown;
            case KeySet::Insert::Added:
                break;
            }
            Generate(child);
            ++m_depth;
            if ((m_limits.Nodes() & 255) == 0 && !MemoryLeft()) return Result::Unknown;
        }
    }

    // The moves of a frame, in the rules' order in the first round and with a random amount added
    // to each rank after each restart.
    void Generate(Frame& f) {
        m_rules.Generate(f.state, f.moves);
        f.next = 0;
        // A foundation card just brought down as the last placement of a move (the card a run
        // uncovered is covered with, the card a king from the talon takes, the card under a
        // foundation card that came down first, a king into the column a run emptied) is there
        // for its own use, like one brought down as a first placement: a card laid on it, or the
        // card under it coming down. Nothing else changes for it being out (a card it keeps from
        // going home could not go there while it is out), so in any winning line it, and the
        // placements before it, which are there for it, can wait until just before that use.
        if (const int waiting = Waiting(f); waiting && f.state.ColumnTop(f.via.main.toIndex) == waiting) {
            const int column = f.via.main.toIndex, under = waiting - 1;
            std::erase_if(f.moves, [&](const Move& m) {
                const Placement& first = m.pre.card ? m.pre : m.main;
                if (first.from == From::Foundation && first.card == under) return false;
                return first.toFoundation || first.toIndex != column;
            });
        }
        if (m_round == 0) return;
        for (Move& m : f.moves)
            m.order = static_cast<int16_t>(m.order + static_cast<int>(NextRandom() % kRestartNoise));
        ByRank(f.moves);
    }

    // A search that has spent its share of positions in one part of the tree starts again from
    // the top with its moves ordered a little differently. Every position it has finished stays
    // in the set (it is lost whatever the order); the positions on the current path are taken
    // out, so they are searched again when reached, and a Loss still means every position
    // reachable was searched to the end.
    void Restart() {
        for (size_t d = 0; d <= m_depth; ++d)
            m_seen.Remove(m_frames[d].key);
        m_depth = 0;
        ++m_round;
        m_seen.Add(m_frames[0].key);
        Generate(m_frames[0]);
    }

    // The Luby sequence 1 1 2 1 1 2 4 1 1 2 ... (i from 1): restart lengths that waste at most a
    // small factor against the best fixed length.
    static int64_t Luby(int64_t i) {
        while (true) {
            int k = 1;
            while ((int64_t{1} << k) - 1 < i)
                ++k;
            if (i == (int64_t{1} << k) - 1) return int64_t{1} << (k - 1);
            i -= (int64_t{1} << (k - 1)) - 1;
        }
    }

    uint64_t NextRandom() {
        m_random ^= m_random << 13;
        m_random ^= m_random >> 7;
        m_random ^= m_random << 17;
        return m_random;
    }

    // Short rounds with much noise (the ranks span 5 to 100, so a later round keeps the broad
    // order of the ranks but often not their detail): measured on 1,000 random deals, these find
    // more wins in the same positions than longer or quieter rounds in both modes.
    static constexpr int64_t kRestartUnit = 10'000;
    static constexpr uint64_t kRestartNoise = 120;

    bool MemoryLeft() { return Bytes() <= m_maxBytes; }

    Rules m_rules;
    Limits m_limits;
    KeySet m_seen;
    size_t m_maxBytes;
    size_t m_peakBytes = 0;
    int64_t m_restartAt = 0;
    bool m_paused = false;
    std::vector<Frame> m_frames;
    size_t m_depth = 0;
    std::vector<Move> m_finish;
    int64_t m_round = 0;
    uint64_t m_random = 0x2545'F491'4F6C'DD1Dull;
};

// ---------------------------------------------------------------- best-first

// Best step count seen per canonical position (open addressing, grows at half load).
class BestSteps {
public:
    explicit BestSteps(bool reopen) : m_reopen(reopen) { m_slots.resize(1 << 16); }

    // True when the position is new (or, with reopen, reached in fewer steps than before);
    // records g then.
    bool Improve(uint64_t key, uint16_t g) {
        if (2 * (m_used + 1) > m_slots.size()) Grow();
        Slot& s = Locate(key);
        if (s.key == key) {
            if (s.g <= g || !m_reopen) return false;
            s.g = g;
            return true;
        }
        s.key = key;
        s.g = g;
        ++m_used;
        return true;
    }
    uint16_t Get(uint64_t key) {
        Slot& s = Locate(key);
        return s.key == key ? s.g : std::numeric_limits<uint16_t>::max();
    }
    size_t Bytes() const { return m_slots.capacity() * sizeof(Slot); }

private:
    struct Slot {
        uint64_t key = 0;
        uint16_t g = 0;
    };
    Slot& Locate(uint64_t key) {
        size_t mask = m_slots.size() - 1;
        size_t i = static_cast<size_t>(key) & mask;
        while (m_slots[i].key != 0 && m_slots[i].key != key)
            i = (i + 1) & mask;
        return m_slots[i];
    }
    void Grow() {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.size() * 2, Slot{});
        for (const Slot& s : old)
            if (s.key) Locate(s.key) = s;
    }
    bool m_reopen;
    std::vector<Slot> m_slots;
    size_t m_used = 0;
};

class BestFirst {
public:
    explicit BestFirst(const KlondikeSolver::Options& options)
        : m_options(options), m_rules(options.drawThree), m_limits(options), m_best(options.reopen) {}

    KlondikeSolver::Solution Run(const KlondikeLayout& start) {
        KlondikeSolver::Solution out;
        if (start.IsWin()) {
            out.result = Result::Win;
            return out;
        }
        m_best.Improve(m_rules.Key(start), 0);
        m_closed.reserve(static_cast<size_t>(std::min<int64_t>(m_options.maxNodes, 1 << 16)));
        m_closed.push_back({start, kNoParent, {}, 0});
        Expand(0);
        while (true) {
            OpenNode node;
            if (!PopLowest(node)) {
                if (out.result != Result::Win) out.result = Result::Loss;
                break;
            }
            KlondikeLayout state = m_closed[node.parent].state;
            Apply(state, node.move, m_options.drawThree);
            if (m_best.Get(m_rules.Key(state)) < node.g) continue; // reached cheaper since
            if (state.IsWin()) {
                if (node.g < m_bound) {
                    m_bound = node.g;
                    out.steps = Steps(node);
                }
                out.result = Result::Win;
                if (!m_options.improve) break;
                continue;
            }
            if (node.g + LowerBound(state) >= m_bound) continue;
            if (!m_limits.Count() || Bytes() > m_options.maxMemoryBytes) {
                if (out.result != Result::Win) out.result = Result::Unknown;
                break;
            }
            m_closed.push_back({state, node.parent, node.move, node.g});
            Expand(static_cast<uint32_t>(m_closed.size() - 1));
        }
        out.nodes = m_limits.Nodes();
        out.memoryBytes = m_peakBytes;
        return out;
    }

private:
    struct ClosedNode {
        KlondikeLayout state;
        uint32_t parent;
        Move move;
        uint16_t g;
    };
    struct OpenNode {
        uint32_t parent;
        Move move;
        uint16_t g;
    };

    size_t Bytes() {
        size_t bytes =
            m_closed.capacity() * sizeof(ClosedNode) + m_best.Bytes() + m_openCount * sizeof(OpenNode);
        m_peakBytes = std::max(m_peakBytes, bytes);
        return bytes;
    }

    std::vector<KlondikeStep> Steps(const OpenNode& goal) const {
        std::vector<Move> moves{goal.move};
        for (uint32_t i = goal.parent; m_closed[i].parent != kNoParent; i = m_closed[i].parent)
            moves.push_back(m_closed[i].move);
        std::reverse(moves.begin(), moves.end());
        std::vector<KlondikeStep> steps;
        for (const Move& m : moves)
            AppendSteps(steps, m);
        return steps;
    }

    // A lower-bound-like estimate of the steps still needed: one per card not home, the draws
    // the stock needs at least, and one more for every card lying above a lower card of its own
    // suit (it has to move away before it can go home).
    int Estimate(const KlondikeLayout& s) const {
        int h = KlondikeLayout::kCards - s.FoundationTotal();
        for (int c = 0; c < KlondikeLayout::kColumns; ++c)
            h += m_options.downWeight * s.ColumnDown(c);
        int stock = s.StockCount();
        h += m_options.drawThree ? (stock + 2) / 3 : stock;
        for (int c = 0; c < KlondikeLayout::kColumns; ++c) {
            int low[5] = {99, 99, 99, 99, 99};
            for (int r = 0; r < s.ColumnCount(c); ++r) {
                int card = s.ColumnCard(c, r);
                int suit = KlondikeCard::Suit(card), num = KlondikeCard::Num(card);
                if (low[suit] < num)
                    ++h;
                else
                    low[suit] = num;
            }
        }
        return h;
    }

    // Steps a position needs at the very least: one per card not home, and the draws of the cards
    // still in the stock.
    int LowerBound(const KlondikeLayout& s) const {
        int stock = s.StockCount();
        return KlondikeLayout::kCards - s.FoundationTotal() + (m_options.drawThree ? (stock + 2) / 3 : stock);
    }

    void Push(uint32_t parent, const KlondikeLayout& child, const Move& m, int g) {
        if (g + LowerBound(child) >= m_bound) return;
        if (g >= std::numeric_limits<uint16_t>::max()) return;
        if (!m_best.Improve(m_rules.Key(child), static_cast<uint16_t>(g))) return;
        size_t f = static_cast<size_t>(4 * g + m_options.weightQuarters * Estimate(child));
        if (f >= m_buckets.size()) m_buckets.resize(f + 64);
        m_buckets[f].push_back({parent, m, static_cast<uint16_t>(g)});
        ++m_openCount;
        m_lowest = std::min(m_lowest, f);
    }

    bool PopLowest(OpenNode& out) {
        while (m_lowest < m_buckets.size() && m_buckets[m_lowest].empty())
            ++m_lowest;
        if (m_lowest >= m_buckets.size()) return false;
        out = m_buckets[m_lowest].back();
        m_buckets[m_lowest].pop_back();
        --m_openCount;
        return true;
    }

    void Expand(uint32_t index) {
        const KlondikeLayout s = m_closed[index].state;
        const int g = m_closed[index].g;
        auto emit = [&](const Move& m) {
            KlondikeLayout c = s;
            Apply(c, m, m_options.drawThree);
            Push(index, c, m, g + m.Cost());
        };
        // A card that can go home safely goes home, and nothing else is tried.
        Move safe;
        if (m_rules.SafeMove(s, false, false, safe)) return emit(safe);
        m_rules.Generate(s, m_moves);
        for (const Move& m : m_moves)
            emit(m);
    }

    KlondikeSolver::Options m_options;
    Rules m_rules;
    Limits m_limits;
    int m_bound = std::numeric_limits<int>::max();
    BestSteps m_best;
    std::vector<ClosedNode> m_closed;
    std::vector<std::vector<OpenNode>> m_buckets;
    std::vector<Move> m_moves;
    size_t m_lowest = 0;
    size_t m_openCount = 0;
    size_t m_peakBytes = 0;
};

// A paused draw-three search's look at the same start in draw one (Options::drawOneAfter), out
// of its budget and with the memory it does not hold: true on a draw-one Loss. `spent`: the
// positions it searched.
bool DrawOneLoss(const KlondikeLayout& start, const KlondikeSolver::Options& options, DepthFirst& search,
                 int64_t& spent) {
    Limits& budget = search.Budget();
    const size_t held = search.Bytes();
    const int64_t most = std::min(options.drawOneNodes, budget.NodesLeft());
    if (most <= 0 || held >= options.maxMemoryBytes) return false;
    KlondikeSolver::Options drawOne = options;
    drawOne.drawThree = false;
    drawOne.maxMemoryBytes = options.maxMemoryBytes - held;
    DepthFirst relaxed(drawOne, Limits(most, budget.Deadline()), true);
    Result verdict = relaxed.Begin(start);
    if (verdict == Result::Unknown) verdict = relaxed.Continue();
    spent = relaxed.Budget().Nodes();
    budget.Spend(spent);
    search.NotePeak(held + relaxed.PeakBytes());
    return verdict == Result::Loss;
}

KlondikeSolver::Solution SolveDepthFirst(const KlondikeLayout& start,
                                         const KlondikeSolver::Options& options) {
    DepthFirst search(options, Limits(options));
    Result result = search.Begin(start);
    if (result != Result::Unknown) return search.Finish(result);
    const bool look = options.drawThree && options.drawOneAfter >= 0;
    result = search.Continue(look ? options.drawOneAfter : std::numeric_limits<int64_t>::max());
    int64_t drawOneNodes = 0;
    if (search.Paused())
        result = DrawOneLoss(start, options, search, drawOneNodes) ? Result::Loss : search.Continue();
    KlondikeSolver::Solution out = search.Finish(result);
    out.nodes += drawOneNodes;
    return out;
}

} // namespace

KlondikeSolver::Solution KlondikeSolver::Solve(const KlondikeLayout& start, const Options& options) {
    if (options.method == Method::BestFirst) {
        BestFirst search(options);
        return search.Run(start);
    }
    return SolveDepthFirst(start, options);
}

KlondikeSolver::Solution KlondikeSolver::Solve(std::span<const int> ids, const Options& options) {
    KlondikeLayout start;
    if (!start.Deal(ids)) {
        Solution none;
        none.result = Result::NotADeal;
        return none;
    }
    return Solve(start, options);
}

std::vector<KlondikeStep> KlondikeSolver::Shorten(const KlondikeLayout& start, bool drawThree,
                                                  const std::vector<KlondikeStep>& steps) {
    // Positions along the line (exact, so a cut leaves every later step legal).
    std::vector<KlondikeLayout> seen{start};
    std::vector<KlondikeStep> kept;
    KlondikeLayout s = start;
    for (const KlondikeStep& step : steps) {
        if (step.draw) {
            if (s.StockCount() > 0)
                s.Draw(drawThree);
            else if (s.WasteCount() > 0)
                s.TurnOver();
            else
                return steps; // not a legal line: left as it is
        } else {
            if (!s.CanPlace(step.card, step.to)) return steps;
            s.Place(step.card, step.to);
        }
        kept.push_back(step);
        auto again = std::find(seen.begin(), seen.end(), s);
        if (again != seen.end()) {
            size_t keep = static_cast<size_t>(again - seen.begin());
            seen.resize(keep + 1);
            kept.resize(keep);
        } else {
            seen.push_back(s);
        }
    }
    return s.IsWin() ? kept : steps;
}

bool KlondikeSolver::Replay(std::span<const int> ids, bool drawThree,
                            const std::vector<KlondikeStep>& steps) {
    KlondikeTable table(drawThree);
    if (!table.Deal(ids)) return false;
    for (const KlondikeStep& step : steps)
        if (!table.Play(step)) return false;
    return table.IsWin() && table.StepCount() == static_cast<int>(steps.size());
}

std::vector<KlondikeStep> KlondikeSolver::FollowHints(std::span<const int> ids, bool drawThree,
                                                      int maxSteps) {
    KlondikeTable table(drawThree);
    if (!table.Deal(ids)) return {};
    std::vector<KlondikeStep> steps;
    while (!table.IsWin() && static_cast<int>(steps.size()) < maxSteps) {
        std::vector<KlondikeCandidate> found = table.Candidates();
        if (!found.empty()) {
            steps.push_back(KlondikeStep::Move(found.front().card, found.front().to));
            table.AutoMove(true);
            continue;
        }
        if (table.Layout().TalonCount() == 0) return {};
        steps.push_back(KlondikeStep::Draw());
        if (table.DrawOrTurnOver().lost) return {};
    }
    return table.IsWin() ? steps : std::vector<KlondikeStep>{};
}
