/*
 * Carries one game of Klondike from deal to win or loss: m_layout holds the cards and judges
 * single placements, while the code here adds the step record, the score, the counters and the
 * loss test. Taps, drops, direct placements and automatic moves all end in MoveRecorded, which
 * writes the undo step before the layout changes; draws and turn-overs write their own. Undo plays
 * the last recorded step backwards. m_nExchangeCount ties these operations to CheckLose by
 * counting the cards drawn since the last progress. Once m_bGameOver is set, no further move is
 * made.
 */
#include "klondike/KlondikeTable.h"

#include <algorithm>

namespace {

constexpr int kAutoFinishCap = 2000; // far above any real finish; guards against a stuck position

// Tells Undo which steps took part in the draw count and so have to lower it again.
bool IsFromTalon(CardStatus s) {
    return s == CardStatus::Pile || s == CardStatus::Trans;
}

} // namespace

KlondikeTable::KlondikeTable(bool drawThree) : m_drawThree(drawThree) {}

bool KlondikeTable::Deal(std::span<const int> ids) {
    // The assignment below resets score, steps, counters and flags; only the draw mode is carried
    // over. It runs before the ids are judged, so a refused deal has already ended the old game.
    bool drawThree = m_drawThree;
    *this = KlondikeTable(drawThree);
    return m_layout.Deal(ids);
}

bool KlondikeTable::Restore(const KlondikeLayout::Piles& piles) {
    bool drawThree = m_drawThree;
    *this = KlondikeTable(drawThree);
    return m_layout.Restore(piles);
}

bool KlondikeTable::Restore(const KlondikeLayout::Piles& piles, std::vector<StepInfo> steps, int score,
                            int moves) {
    if (!Restore(piles)) return false;
    // The size is read before the vector is moved from, as its contents can't be relied on
    // afterwards.
    m_stepCount = static_cast<int>(steps.size());
    m_steps = std::move(steps);
    m_score = std::max(score, 0);
    m_moves = std::max(moves, 0);
    return true;
}

// ---------------------------------------------------------------- recording and score

void KlondikeTable::ChangeScore(int change) {
    // The score never drops below zero: at 30, a change of -100 leaves 0.
    m_score = std::max(m_score + change, 0);
}

// status and column are where Undo puts the cards back, while cardsStatus only says whether they
// belong to the talon. A draw is therefore recorded with status Pile. The score is stored as asked
// for, before the floor at zero.
void KlondikeTable::AddStepInfo(const std::vector<int>& cards, CardStatus cardsStatus, CardStatus status,
                                int column, int score) {
    if (m_bGameOver) return;
    ++m_moves;
    ++m_stepCount;
    ChangeScore(score);
    StepInfo step;
    step.cardsID.assign(cards.begin(), cards.end());
    step.cardsStatus = cardsStatus;
    step.status = status;
    step.column = column;
    step.score = score;
    m_steps.push_back(std::move(step));
}

// Reads where the card lies now, so it has to run before the move. Going from one column to
// another scores nothing.
int KlondikeTable::PlaceScore(int card, KlondikePlace to) const {
    if (to.status == CardStatus::Dest) return DEST_SCORE;
    switch (m_layout.Find(card).place.status) {
    case CardStatus::Trans:
        return TABLE_ADD_SCORE;
    case CardStatus::Dest:
        return TABLE_SUB_SCORE;
    default:
        return 0;
    }
}

void KlondikeTable::MoveRecorded(int card, KlondikePlace to, int score) {
    // The origin and the run on top of the card are read while the card is still in its old place;
    // after Place they would describe the target.
    KlondikeWhere from = m_layout.Find(card);
    AddStepInfo(m_layout.Run(card), from.place.status, from.place.status, from.place.index, score);
    bool flipped = m_layout.Place(card, to);
    m_nExchangeCount = 0; // a card placed in a column or on a foundation
    if (flipped && !m_steps.empty()) {
        // The flip is marked on the step and scored apart from step.score, so Undo can reverse
        // each of the two by itself.
        m_steps.back().bFlipped = true;
        ChangeScore(FLIP_SCORE);
    }
    AfterMove();
}

void KlondikeTable::AfterMove() {
    if (!m_bGameOver && m_layout.IsWin()) m_bGameOver = true;
}

// ---------------------------------------------------------------- the player's operations

bool KlondikeTable::TryFoundations(int card, const bool* allowed) {
    // A card with others lying on it has a longer run and can't go to a foundation.
    if (m_layout.Run(card).size() != 1) return false;
    for (int f = 0; f < KlondikeLayout::kFoundations; ++f) {
        if (allowed && !allowed[f]) continue;
        if (!m_layout.FitsFoundation(card, f)) continue;
        MoveRecorded(card, {CardStatus::Dest, f}, DEST_SCORE);
        return true;
    }
    return false;
}

// Takes the first fitting column from the left; a null allowed list permits all columns.
bool KlondikeTable::TryColumns(int card, const bool* allowed) {
    for (int c = 0; c < KlondikeLayout::kColumns; ++c) {
        if (allowed && !allowed[c]) continue;
        if (!m_layout.FitsColumn(card, c)) continue;
        KlondikePlace to{CardStatus::Table, c};
        MoveRecorded(card, to, PlaceScore(card, to));
        return true;
    }
    return false;
}

bool KlondikeTable::Tap(int card) {
    if (m_bGameOver || m_isAuto || !m_layout.IsTouchable(card)) return false;
    return TryFoundations(card, nullptr) || TryColumns(card, nullptr);
}

bool KlondikeTable::Drop(int card, const Overlaps& overlaps) {
    if (m_bGameOver || m_isAuto || !m_layout.IsTouchable(card)) return false;
    // Overlaps only narrow the targets. A card dropped over both a foundation and a column that
    // take it goes to the foundation.
    return TryFoundations(card, overlaps.foundation) || TryColumns(card, overlaps.column);
}

bool KlondikeTable::Place(int card, KlondikePlace to) {
    if (m_bGameOver || m_isAuto || !m_layout.CanPlace(card, to)) return false;
    MoveRecorded(card, to, PlaceScore(card, to));
    return true;
}

// One call either turns the waste over or draws, never both, so the first cards after a turn-over
// need another call.
KlondikeTable::ExchangeResult KlondikeTable::DrawOrTurnOver() {
    ExchangeResult result;
    if (m_bGameOver) return result;
    if (m_layout.StockCount() == 0 && m_layout.WasteCount() > 0) {
        int score = EXCHANGE_SCORE;
        if (m_drawThree) {
            // In draw three, exchang_100_count is the number of turn-overs still charged at
            // EXCHANGE_SCORE before EXCHANGE_SCORE_3CARD applies.
            if (exchang_100_count > 0)
                --exchang_100_count;
            else
                score = EXCHANGE_SCORE_3CARD;
        }
        // The waste is recorded first, because TurnOver empties it.
        AddStepInfo(m_layout.Waste(), CardStatus::Trans, CardStatus::Trans, -1, score);
        result.kind = Exchange::TurnedOver;
        result.cards = m_layout.TurnOver();
        m_nExchangeCount = 0;
    } else if (m_layout.StockCount() > 0) {
        int n = m_layout.Draw(m_drawThree);
        std::vector<int> drawn;
        // Listed from the waste's top down, so Undo returns the last card drawn first: with 5
        // cards in the waste and n = 3, indexes 4, 3, 2.
        for (int i = 0; i < n; ++i)
            drawn.push_back(m_layout.WasteCard(m_layout.WasteCount() - 1 - i));
        AddStepInfo(drawn, CardStatus::Trans, CardStatus::Pile, -1, 0);
        // Counts cards, not draws, so CheckLose can compare it with the size of the talon in both
        // draw modes.
        m_nExchangeCount += n;
        result.kind = Exchange::Drew;
        result.cards = n;
    }
    result.lost = CheckLose();
    return result;
}

// Takes the next card of a foundation from wherever it lies, even from under other cards, with no
// score and no move counted.
bool KlondikeTable::MagicWand(int card, int f) {
    if (m_bGameOver || !KlondikeCard::IsValid(card) || f < 0 || f >= KlondikeLayout::kFoundations)
        return false;
    const KlondikeLayout::Foundation& fd = m_layout.FoundationAt(f);
    KlondikeWhere w = m_layout.Find(card);
    if (w.place.status == CardStatus::None || w.place.status == CardStatus::Dest) return false;
    bool next = fd.count == 0
                    ? KlondikeCard::Num(card) == 1
                    : fd.suit == KlondikeCard::Suit(card) && fd.count + 1 == KlondikeCard::Num(card);
    if (!next) return false;
    m_layout.SetStatus(card, {CardStatus::Dest, f});
    // Earlier steps describe a table where this card was still in its old place, so they can't be
    // undone any more.
    m_steps.clear();
    AfterMove();
    return true;
}

bool KlondikeTable::RecycleWaste() {
    if (m_bGameOver || m_layout.StockCount() != 0 || m_layout.WasteCount() == 0) return false;
    AddStepInfo(m_layout.Waste(), CardStatus::Trans, CardStatus::Trans, -1, EXCHANGE_SCORE);
    m_layout.TurnOver();
    m_nExchangeCount = 0;
    return true;
}

// The order is a contract with DealShuffled: the stock first, then the face-down cards column by
// column from the bottom.
std::vector<int> KlondikeTable::ShufflePool() const {
    std::vector<int> pool = m_layout.Stock();
    for (int c = 0; c < KlondikeLayout::kColumns; ++c)
        for (int r = 0; r < m_layout.ColumnDown(c); ++r)
            pool.push_back(m_layout.ColumnCard(c, r));
    return pool;
}

bool KlondikeTable::DealShuffled(const std::vector<int>& pool) {
    std::vector<int> before = ShufflePool();
    std::vector<int> a = before, b = pool;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    // The pool must hold exactly the cards that are hidden now, in any order; a missing, foreign
    // or repeated card is refused.
    if (m_bGameOver || a != b) return false;
    KlondikeLayout::Piles piles = m_layout.ToPiles();
    size_t at = 0;
    const size_t stock = piles.stock.size();
    piles.stock.assign(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(stock));
    at = stock;
    // With 10 cards in the stock and 0, 1, 2 face-down cards in the first columns, pool[10] goes
    // to column 1 and pool[11] and pool[12] to column 2.
    for (int c = 0; c < KlondikeLayout::kColumns; ++c)
        for (int r = 0; r < piles.down[c]; ++r)
            piles.columns[c][static_cast<size_t>(r)] = pool[at++];
    // Built on a separate layout, so a failed Restore leaves the table as it was.
    KlondikeLayout shuffled;
    if (!shuffled.Restore(piles)) return false;
    m_layout = shuffled;
    m_steps.clear();
    return true;
}

bool KlondikeTable::Play(const KlondikeStep& step) {
    if (step.draw) return !m_isAuto && DrawOrTurnOver().kind != Exchange::Nothing;
    return Place(step.card, step.to);
}

bool KlondikeTable::Undo() {
    if (m_bGameOver || m_isAuto || m_steps.empty()) return false;
    StepInfo step = std::move(m_steps.back());
    if (step.bFlipped) {
        // Has to come before the cards return: the flipped card is the top of its column only
        // until they lie on it again.
        m_layout.TurnColumnTopDown(step.column);
        ChangeScore(-FLIP_SCORE);
    }
    for (int id : step.cardsID) {
        // Taking back a draw of three lowers a count of 6 to 3.
        if (IsFromTalon(step.cardsStatus) && m_nExchangeCount > 0) --m_nExchangeCount;
        bool flipped = m_layout.SetStatus(id, {step.status, step.column});
        if (step.status == CardStatus::Table || step.status == CardStatus::Dest) m_nExchangeCount = 0;
        if (flipped) { // not met in play: undo never uncovers a face-down card
            step.bFlipped = true;
            ChangeScore(FLIP_SCORE);
        }
    }
    ChangeScore(-step.score);
    m_steps.pop_back();
    // An undo counts as a move of its own and is charged REVERT_SCORE.
    ++m_moves;
    ChangeScore(REVERT_SCORE);
    return true;
}

// ---------------------------------------------------------------- judgement of the position

std::vector<KlondikeCandidate> KlondikeTable::Candidates() const {
    using Kind = KlondikeCandidate::Kind;
    const KlondikeLayout& l = m_layout;
    std::vector<KlondikeCandidate> out;
    auto firstFoundation = [&](int card) {
        for (int f = 0; f < KlondikeLayout::kFoundations; ++f)
            if (l.FitsFoundation(card, f)) return f;
        return -1;
    };
    // 1. column tops to foundations
    for (int c = 0; c < KlondikeLayout::kColumns; ++c) {
        int n = l.ColumnCount(c);
        if (!n || !l.IsFaceUp(c, n - 1)) continue;
        int top = l.ColumnTop(c);
        if (int f = firstFoundation(top); f >= 0)
            out.push_back({Kind::ColumnToFoundation, top, {CardStatus::Dest, f}});
    }
    // 2. the waste's top to a foundation
    int waste = l.WasteTop();
    if (waste)
        if (int f = firstFoundation(waste); f >= 0)
            out.push_back({Kind::WasteToFoundation, waste, {CardStatus::Dest, f}});
    // 3. the base of each face-up run to the other columns
    for (int j = 0; j < KlondikeLayout::kColumns; ++j) {
        int row = l.ColumnDown(j);
        if (row >= l.ColumnCount(j)) continue;
        int x = l.ColumnCard(j, row);
        for (int k = 0; k < KlondikeLayout::kColumns; ++k) {
            if (k == j) continue;
            // A king goes to an empty column only if it uncovers a face-down card; otherwise the
            // move gains nothing and could be repeated for ever.
            bool fits = l.ColumnCount(k) ? l.FitsColumn(x, k) : KlondikeCard::Num(x) == 13 && row != 0;
            if (fits) out.push_back({Kind::ColumnToColumn, x, {CardStatus::Table, k}});
        }
    }
    // 4. the waste's top to a column
    if (waste)
        for (int k = 0; k < KlondikeLayout::kColumns; ++k)
            if (l.FitsColumn(waste, k)) out.push_back({Kind::WasteToColumn, waste, {CardStatus::Table, k}});
    return out;
}

// The list describes the position before the move. Without realMove nothing is played, but a
// non-empty list still resets the draw count.
std::vector<KlondikeCandidate> KlondikeTable::AutoMove(bool realMove) {
    std::vector<KlondikeCandidate> found = Candidates();
    if (!found.empty()) m_nExchangeCount = 0;
    if (!realMove || m_bGameOver) return found;
    if (found.empty()) {
        DrawOrTurnOver();
    } else {
        const KlondikeCandidate& first = found.front();
        MoveRecorded(first.card, first.to, PlaceScore(first.card, first.to));
    }
    return found;
}

bool KlondikeTable::CheckLose() {
    if (!Candidates().empty()) {
        m_nExchangeCount = 0;
        return false;
    }
    int c = m_layout.StockCount() + m_layout.WasteCount();
    // Lost once as many cards as the talon holds were drawn with no candidate met on the way: with
    // 24 cards in draw three, after the eighth draw. With an empty talon, no candidate means lost
    // at once.
    return !(c > 0 && m_nExchangeCount < c);
}

bool KlondikeTable::CanAutoFinish() const {
    // In draw one the talon may still hold cards, as every one of them comes to the waste's top in
    // turn.
    return (!m_drawThree || m_layout.TalonCount() == 0) && m_layout.AllColumnCardsFaceUp() && !m_isAuto &&
           !m_bGameOver;
}

int KlondikeTable::RunAutoFinish() {
    if (!CanAutoFinish()) return 0;
    // Blocks taps, drops, placements and undo during the run; AutoMove gets past it by calling
    // MoveRecorded directly.
    m_isAuto = true;
    int before = m_stepCount;
    for (int i = 0; i < kAutoFinishCap && !m_bGameOver; ++i)
        AutoMove(true);
    if (!m_bGameOver) m_isAuto = false; // never met: a table with every card face up always finishes
    return m_stepCount - before;
}

int KlondikeTable::WinBonus(int seconds) {
    // Times under 50 seconds count as 50, which caps the bonus at 4000; 100 seconds give 2000.
    return 200000 / std::max(seconds, 50);
}

void KlondikeTable::AddWinBonus(int seconds) {
    if (IsWin()) ChangeScore(WinBonus(seconds));
}

int KlondikeTable::WasteSlot(int i, int n) {
    // Only the last three cards are fanned out: for n = 5, cards 0 to 2 share slot 0, card 3 gets
    // slot 1 and card 4 slot 2.
    if (n > 3) return std::max(i - (n - 3), 0);
    return i;
}
