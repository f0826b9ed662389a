#include "klondike/KlondikeSolver.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {

constexpr uint32_t kNoParent = std::numeric_limits<uint32_t>::max();

// One placement: a card (with its run) to a column or a foundation; card 0 is none.
struct Placement {
    uint8_t card = 0;
    uint8_t toFoundation = 0;
    uint8_t toIndex = 0;
    KlondikePlace Place() const { return {toFoundation ? CardStatus::Dest : CardStatus::Table, toIndex}; }
};

// One edge of the search: an optional first placement, then `draws` draws or turn-overs, then the
// main placement. A part of a run moved off a card, or a foundation card brought back, is always
// followed at once by what it was for (the uncovered card going home, or a card laid on it), so
// those back-and-forth moves never stand alone.
struct Macro {
    Placement pre;
    uint8_t draws = 0;
    Placement main;
    int Cost() const { return (pre.card ? 1 : 0) + draws + 1; }
};

struct ClosedNode {
    KlondikeLayout state;
    uint32_t parent;
    Macro move;
    uint16_t g;
};

struct OpenNode {
    uint32_t parent;
    Macro move;
    uint16_t g;
};

// Best step count seen per canonical position (open addressing, grows at half load).
class BestSteps {
public:
    // With reopen, a position reached again in fewer steps counts as new.
    explicit BestSteps(bool reopen) : m_reopen(reopen) { m_slots.resize(1 << 16); }

    // True when the position is new (or, with reopen, reached in fewer steps than before);
    // records g then.
    bool Improve(uint64_t key, uint16_t g) {
        if (key == 0) key = 1;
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
        if (key == 0) key = 1;
        Slot& s = Locate(key);
        return s.key == key ? s.g : std::numeric_limits<uint16_t>::max();
    }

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

// The two suits of the other colour.
int OppositeA(int suit) {
    return suit % 2 == 1 ? 2 : 1;
}
int OppositeB(int suit) {
    return suit % 2 == 1 ? 4 : 3;
}

class Search {
public:
    explicit Search(const KlondikeSolver::Options& options) : m_options(options), m_best(options.reopen) {}

    KlondikeSolver::Solution Run(const KlondikeLayout& start) {
        KlondikeSolver::Solution out;
        if (start.IsWin()) {
            out.result = KlondikeSolver::Result::Win;
            return out;
        }
        m_best.Improve(Key(start), 0);
        m_closed.reserve(static_cast<size_t>(std::min(m_options.maxNodes, 1 << 16)));
        m_closed.push_back({start, kNoParent, {}, 0});
        Expand(0);
        while (true) {
            OpenNode node;
            if (!PopLowest(node)) {
                if (out.result != KlondikeSolver::Result::Win) out.result = KlondikeSolver::Result::Loss;
                break;
            }
            KlondikeLayout state = m_closed[node.parent].state;
            Apply(state, node.move);
            if (m_best.Get(Key(state)) < node.g) continue; // reached cheaper since
            if (state.IsWin()) {
                if (node.g < m_bound) {
                    m_bound = node.g;
                    out.steps = Steps(node);
                }
                out.result = KlondikeSolver::Result::Win;
                if (!m_options.improve) break;
                continue;
            }
            if (node.g + LowerBound(state) >= m_bound) continue;
            if (static_cast<int>(m_closed.size()) >= m_options.maxNodes) {
                if (out.result != KlondikeSolver::Result::Win) out.result = KlondikeSolver::Result::Unknown;
                break;
            }
            m_closed.push_back({state, node.parent, node.move, node.g});
            Expand(static_cast<uint32_t>(m_closed.size() - 1));
        }
        out.nodes = static_cast<int>(m_closed.size());
        return out;
    }

private:
    void Draws(KlondikeLayout& s, int n) const {
        for (int i = 0; i < n; ++i) {
            if (s.StockCount() > 0)
                s.Draw(m_options.drawThree);
            else
                s.TurnOver();
        }
    }

    void Apply(KlondikeLayout& s, const Macro& m) const {
        if (m.pre.card) s.Place(m.pre.card, m.pre.Place());
        Draws(s, m.draws);
        s.Place(m.main.card, m.main.Place());
    }

    std::vector<KlondikeStep> Steps(const OpenNode& goal) const {
        std::vector<Macro> macros{goal.move};
        for (uint32_t i = goal.parent; m_closed[i].parent != kNoParent; i = m_closed[i].parent)
            macros.push_back(m_closed[i].move);
        std::reverse(macros.begin(), macros.end());
        return StepsOf(macros);
    }

    static std::vector<KlondikeStep> StepsOf(const std::vector<Macro>& macros) {
        std::vector<KlondikeStep> steps;
        for (const Macro& m : macros) {
            if (m.pre.card) steps.push_back(KlondikeStep::Move(m.pre.card, m.pre.Place()));
            for (int i = 0; i < m.draws; ++i)
                steps.push_back(KlondikeStep::Draw());
            steps.push_back(KlondikeStep::Move(m.main.card, m.main.Place()));
        }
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

    // Positions whose talon reaches the same cards in the same way share a key: in draw-one every
    // split of the talon reaches every card; in draw-three every split a turn-over also gives
    // (a multiple of three, or the whole talon drawn) reaches the same cards.
    uint64_t Key(const KlondikeLayout& s) const {
        int p = s.WasteCount();
        if (!m_options.drawThree || p % 3 == 0 || p == s.TalonCount()) p = 0;
        return s.CanonicalHash(p);
    }

    // Steps a position needs at the very least: one per card not home, and the draws of the cards
    // still in the stock.
    int LowerBound(const KlondikeLayout& s) const {
        int stock = s.StockCount();
        return KlondikeLayout::kCards - s.FoundationTotal() + (m_options.drawThree ? (stock + 2) / 3 : stock);
    }

    void Push(uint32_t parent, const KlondikeLayout& child, const Macro& m, int g) {
        if (g + LowerBound(child) >= m_bound) return;
        if (!m_best.Improve(Key(child), static_cast<uint16_t>(g))) return;
        size_t f = static_cast<size_t>(4 * g + m_options.weightQuarters * Estimate(child));
        if (f >= m_buckets.size()) m_buckets.resize(f + 64);
        m_buckets[f].push_back({parent, m, static_cast<uint16_t>(g)});
        m_lowest = std::min(m_lowest, f);
    }

    bool PopLowest(OpenNode& out) {
        while (m_lowest < m_buckets.size() && m_buckets[m_lowest].empty())
            ++m_lowest;
        if (m_lowest >= m_buckets.size()) return false;
        out = m_buckets[m_lowest].back();
        m_buckets[m_lowest].pop_back();
        return true;
    }

    // Nothing can ever need to lie on this card: both cards one lower of the other colour are home.
    static bool IsSafeHome(const int* home, int card) {
        int num = KlondikeCard::Num(card), suit = KlondikeCard::Suit(card);
        return num <= 2 || (home[OppositeA(suit)] >= num - 1 && home[OppositeB(suit)] >= num - 1);
    }

    static Placement ToFoundation(int card, int f) {
        return {static_cast<uint8_t>(card), 1, static_cast<uint8_t>(f)};
    }
    static Placement ToColumn(int card, int c) {
        return {static_cast<uint8_t>(card), 0, static_cast<uint8_t>(c)};
    }

    enum class From { Column, Waste, Foundation };
    struct Source {
        From from;
        int index = 0;
        int row = 0;
    };

    // Where cards can go in one position: the foundation that takes each card and the columns
    // whose top takes it (the first empty column only, for a king: empty columns are all alike).
    struct Targets {
        int home[5] = {};                           // cards home per suit
        int foundationOf[5] = {-1, -1, -1, -1, -1}; // the foundation holding each suit
        int firstEmptyFoundation = -1;
        int firstEmptyColumn = -1;
        uint8_t columnsFor[53] = {}; // bit k: column k's top takes the card

        explicit Targets(const KlondikeLayout& s) {
            for (int f = 0; f < KlondikeLayout::kFoundations; ++f) {
                const auto& fd = s.FoundationAt(f);
                if (fd.count) {
                    home[fd.suit] = fd.count;
                    foundationOf[fd.suit] = f;
                } else if (firstEmptyFoundation < 0) {
                    firstEmptyFoundation = f;
                }
            }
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
        int Foundation(int card) const {
            int suit = KlondikeCard::Suit(card), num = KlondikeCard::Num(card);
            if (num == 1) return foundationOf[suit] < 0 ? firstEmptyFoundation : -1;
            return home[suit] + 1 == num ? foundationOf[suit] : -1;
        }
        unsigned Columns(int card) const {
            unsigned mask = columnsFor[card];
            if (KlondikeCard::Num(card) == 13 && firstEmptyColumn >= 0) mask |= 1u << firstEmptyColumn;
            return mask;
        }
    };

    // `before` has the macro's first placement and draws done; the main card lies at `src`.
    void Emit(const KlondikeLayout& before, const Macro& m, Source src) {
        KlondikeLayout c = before;
        KlondikePlace to = m.main.Place();
        switch (src.from) {
        case From::Column:
            c.MoveColumnRun(src.index, src.row, to);
            break;
        case From::Waste:
            c.MoveWasteTop(to);
            break;
        case From::Foundation:
            c.MoveFoundationTop(src.index, to);
            break;
        }
        Push(m_index, c, m, m_g + m.Cost());
    }

    // Brings `card` to the top of the waste with the fewest draws, if the talon can.
    template <typename F> void BringUp(const KlondikeLayout& s, int card, F&& then) const {
        KlondikeLayout sim = s;
        uint64_t seen = 0;
        for (int draws = 0; draws <= 2 * KlondikeLayout::kTalonMax + 2; ++draws) {
            int p = sim.WasteCount();
            if (seen & (uint64_t{1} << p)) return;
            seen |= uint64_t{1} << p;
            if (sim.WasteTop() == card) return then(sim, draws);
            if (sim.TalonCount() == 0) return;
            Draws(sim, 1);
        }
    }

    // Lays a card one lower and of the other colour on the top of column t of `after` (which has
    // `pre` done): from a column, from a foundation, or from the talon.
    void CoverWith(const KlondikeLayout& after, Placement pre, int t) {
        int u = after.ColumnTop(t);
        int num = KlondikeCard::Num(u);
        if (num <= 1) return;
        int suit = KlondikeCard::Suit(u);
        for (int ySuit : {OppositeA(suit), OppositeB(suit)}) {
            int y = KlondikeCard::Id(ySuit, num - 1);
            KlondikeWhere w = after.Find(y);
            Macro m{pre, 0, ToColumn(y, t)};
            switch (w.place.status) {
            case CardStatus::Table:
                if (w.place.index != t && after.IsFaceUp(w.place.index, w.pos))
                    Emit(after, m, {From::Column, w.place.index, w.pos});
                break;
            case CardStatus::Dest:
                if (w.pos == after.FoundationCount(w.place.index) - 1)
                    Emit(after, m, {From::Foundation, w.place.index, 0});
                break;
            case CardStatus::Trans:
            case CardStatus::Pile:
                BringUp(after, y, [&](const KlondikeLayout& up, int draws) {
                    m.draws = static_cast<uint8_t>(draws);
                    Emit(up, m, {From::Waste});
                });
                break;
            default:
                break;
            }
        }
    }

    void Expand(uint32_t index) {
        m_index = index;
        m_g = m_closed[index].g;
        const KlondikeLayout s = m_closed[index].state;
        const Targets t(s);

        // A card that can go home safely goes home, and nothing else is tried.
        for (int c = 0; c < KlondikeLayout::kColumns; ++c) {
            int top = s.ColumnTop(c);
            if (!top) continue;
            int f = t.Foundation(top);
            if (f >= 0 && IsSafeHome(t.home, top))
                return Emit(s, {{}, 0, ToFoundation(top, f)}, {From::Column, c, s.ColumnCount(c) - 1});
        }
        if (!m_options.drawThree && s.WasteTop()) {
            int f = t.Foundation(s.WasteTop());
            if (f >= 0 && IsSafeHome(t.home, s.WasteTop()))
                return Emit(s, {{}, 0, ToFoundation(s.WasteTop(), f)}, {From::Waste});
        }

        // Column tops home.
        for (int c = 0; c < KlondikeLayout::kColumns; ++c) {
            int top = s.ColumnTop(c);
            if (!top) continue;
            if (int f = t.Foundation(top); f >= 0)
                Emit(s, {{}, 0, ToFoundation(top, f)}, {From::Column, c, s.ColumnCount(c) - 1});
        }

        // Every card the talon can bring to the top of the waste, with the draws it takes.
        {
            KlondikeLayout sim = s;
            uint64_t seen = 0;
            for (int draws = 0; draws <= 2 * KlondikeLayout::kTalonMax + 2; ++draws) {
                int p = sim.WasteCount();
                if (seen & (uint64_t{1} << p)) break;
                seen |= uint64_t{1} << p;
                if (int top = sim.WasteTop()) {
                    uint8_t d = static_cast<uint8_t>(draws);
                    if (int f = t.Foundation(top); f >= 0)
                        Emit(sim, {{}, d, ToFoundation(top, f)}, {From::Waste});
                    for (unsigned mask = t.Columns(top); mask; mask &= mask - 1)
                        Emit(sim, {{}, d, ToColumn(top, std::countr_zero(mask))}, {From::Waste});
                }
                if (sim.TalonCount() == 0) break;
                Draws(sim, 1);
            }
        }

        for (int j = 0; j < KlondikeLayout::kColumns; ++j) {
            const int down = s.ColumnDown(j), count = s.ColumnCount(j);
            if (count == down) continue;
            // The whole face-up run: it uncovers a face-down card or empties the column (a king
            // already at the bottom stays).
            int base = s.ColumnCard(j, down);
            for (unsigned mask = t.Columns(base) & ~(1u << j); mask; mask &= mask - 1) {
                int k = std::countr_zero(mask);
                if (down == 0 && s.ColumnCount(k) == 0) continue;
                Emit(s, {{}, 0, ToColumn(base, k)}, {From::Column, j, down});
            }
            // Part of the run, followed by the uncovered card going home or being covered.
            for (int r = down + 1; r < count; ++r) {
                int x = s.ColumnCard(j, r);
                for (unsigned mask = t.Columns(x) & ~(1u << j); mask; mask &= mask - 1) {
                    int k = std::countr_zero(mask);
                    KlondikeLayout after = s;
                    after.MoveColumnRun(j, r, {CardStatus::Table, k});
                    Placement pre = ToColumn(x, k);
                    int u = after.ColumnTop(j);
                    if (int f = t.Foundation(u); f >= 0)
                        Emit(after, {pre, 0, ToFoundation(u, f)}, {From::Column, j, r - 1});
                    CoverWith(after, pre, j);
                }
            }
        }

        // A foundation card back to a column, followed by a card laid on it.
        for (int f = 0; f < KlondikeLayout::kFoundations; ++f) {
            int top = s.FoundationTop(f);
            if (!top) continue;
            for (unsigned mask = t.Columns(top); mask; mask &= mask - 1) {
                int k = std::countr_zero(mask);
                KlondikeLayout after = s;
                after.MoveFoundationTop(f, {CardStatus::Table, k});
                CoverWith(after, ToColumn(top, k), k);
            }
        }
    }

    uint32_t m_index = 0;
    int m_g = 0;
    int m_bound = std::numeric_limits<int>::max();
    KlondikeSolver::Options m_options;
    BestSteps m_best;
    std::vector<ClosedNode> m_closed;
    std::vector<std::vector<OpenNode>> m_buckets;
    size_t m_lowest = 0;
};

} // namespace

KlondikeSolver::Solution KlondikeSolver::Solve(const KlondikeLayout& start, const Options& options) {
    Search search(options);
    return search.Run(start);
}

KlondikeSolver::Solution KlondikeSolver::Solve(std::span<const int> ids, const Options& options) {
    KlondikeLayout start;
    if (!start.Deal(ids)) {
        Solution none;
        none.result = Result::Loss;
        return none;
    }
    return Solve(start, options);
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
