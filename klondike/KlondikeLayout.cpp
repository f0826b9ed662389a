/*
 * Holds a Klondike position in small fixed arrays, moves cards between its piles and hashes it.
 * Stock and waste share one talon array: the first m_wasteSize cards are the waste from the bottom
 * up, the rest the stock from the top down, so drawing and turning over only move the boundary. A
 * foundation is just a suit and a count. CanPlace applies the rules, while Place and SetStatus
 * move a card without asking them; these look up the card with Find, take it out of its pile and
 * hand it to Join.
 */
#include "klondike/KlondikeLayout.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Fixed random keys for the hashes (splitmix64 from a constant seed, so hashes are the same in
// every run and on every machine).
struct HashKeys {
    uint64_t column[KlondikeLayout::kColumns + 1][KlondikeLayout::kMaxColumn][53][2]; // [c][row][card][up]
    uint64_t rowInColumn[KlondikeLayout::kMaxColumn][53][2];
    // The extra slot at kFoundations serves CanonicalHash, where it does not matter which
    // foundation holds a suit.
    uint64_t foundation[KlondikeLayout::kFoundations + 1][5][14]; // [f][suit][count]
    uint64_t talon[KlondikeLayout::kTalonMax][53];
    uint64_t wasteSize[KlondikeLayout::kTalonMax + 1];

    // The tables draw from one sequence, so the order of the loops and the array sizes are part of
    // the keys: a table added before another changes those that follow.
    HashKeys() {
        uint64_t state = 0x5D1E'A1C0'FFEE'1234ull;
        auto next = [&state] {
            uint64_t z = (state += 0x9E37'79B9'7F4A'7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
            return z ^ (z >> 31);
        };
        for (auto& a : column)
            for (auto& b : a)
                for (auto& c : b)
                    for (auto& d : c)
                        d = next();
        for (auto& a : rowInColumn)
            for (auto& b : a)
                for (auto& c : b)
                    c = next();
        for (auto& a : foundation)
            for (auto& b : a)
                for (auto& c : b)
                    c = next();
        for (auto& a : talon)
            for (auto& b : a)
                b = next();
        for (auto& a : wasteSize)
            a = next();
    }
};

const HashKeys& Keys() {
    static const HashKeys keys;
    return keys;
}

uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 33)) * 0xFF51'AFD7'ED55'8CCDull;
    z = (z ^ (z >> 33)) * 0xC4CE'B9FE'1A85'EC53ull;
    return z ^ (z >> 33);
}

} // namespace

// Extra values after the first 52 are ignored, so a deal line with its target can be passed whole.
// 52 different valid ids mean each card is there once.
bool KlondikeLayout::IsValidDeal(std::span<const int> ids) {
    if (ids.size() < static_cast<size_t>(kCards)) return false;
    std::array<bool, 53> seen{};
    for (int i = 0; i < kCards; ++i) {
        int id = ids[i];
        // IsValid comes first, as it keeps the index into seen in range.
        if (!KlondikeCard::IsValid(id) || seen[id]) return false;
        seen[id] = true;
    }
    return true;
}

// The layout is cleared before the test, so a refused deal leaves it empty and not as it was.
bool KlondikeLayout::Deal(std::span<const int> ids) {
    *this = KlondikeLayout();
    if (!IsValidDeal(ids)) return false;
    int k = 0;
    // Column c takes c + 1 cards with all but the last face down: column 2 gets ids[3] to ids[5]
    // and down 2. The seven columns use 28 cards.
    for (int c = 0; c < kColumns; ++c) {
        Column& col = m_columns[c];
        for (int i = 0; i <= c; ++i)
            col.cards[i] = static_cast<uint8_t>(ids[k++]);
        col.count = static_cast<uint8_t>(c + 1);
        col.down = static_cast<uint8_t>(c);
    }
    // ids 28..51 lie from the bottom of the stock up; the talon lists the stock from the top down.
    m_talonSize = static_cast<uint8_t>(kCards - kDealtToColumns);
    // m_talon[0] becomes ids[51], the next card to draw, and m_talon[23] becomes ids[28].
    for (int j = 0; j < m_talonSize; ++j)
        m_talon[j] = static_cast<uint8_t>(ids[kCards - 1 - j]);
    m_wasteSize = 0;
    return true;
}

// Fills a local layout and copies it over only when every pile has passed, so a refusal leaves an
// empty layout. Cards may be missing, which allows small positions, but none may appear twice.
bool KlondikeLayout::Restore(const Piles& piles) {
    *this = KlondikeLayout();
    std::array<bool, 53> seen{};
    auto take = [&seen](int id) {
        if (!KlondikeCard::IsValid(id) || seen[id]) return false;
        seen[id] = true;
        return true;
    };
    KlondikeLayout l;
    for (int c = 0; c < kColumns; ++c) {
        const auto& cards = piles.columns[c];
        // The size is tested before the loop below writes into the fixed array.
        if (cards.size() > static_cast<size_t>(kMaxColumn) || piles.down[c] < 0) return false;
        // Four cards allow down from 0 to 3; an empty column allows only 0.
        if (piles.down[c] > static_cast<int>(cards.size()) ||
            (!cards.empty() && piles.down[c] == static_cast<int>(cards.size())))
            return false; // a column with cards shows its top card
        for (size_t r = 0; r < cards.size(); ++r) {
            if (!take(cards[r])) return false;
            l.m_columns[c].cards[r] = static_cast<uint8_t>(cards[r]);
        }
        l.m_columns[c].count = static_cast<uint8_t>(cards.size());
        l.m_columns[c].down = static_cast<uint8_t>(piles.down[c]);
    }
    for (int f = 0; f < kFoundations; ++f) {
        const auto& cards = piles.foundations[f];
        if (cards.size() > 13) return false;
        for (size_t i = 0; i < cards.size(); ++i) {
            // Card i has to have number i + 1 and the suit of the first card, because only suit
            // and count are kept. As each pile then starts with an ace, take() also keeps two
            // foundations from sharing a suit.
            if (!take(cards[i]) || KlondikeCard::Num(cards[i]) != static_cast<int>(i) + 1 ||
                KlondikeCard::Suit(cards[i]) != KlondikeCard::Suit(cards[0]))
                return false;
        }
        l.m_foundations[f].count = static_cast<uint8_t>(cards.size());
        l.m_foundations[f].suit = cards.empty() ? 0 : static_cast<uint8_t>(KlondikeCard::Suit(cards[0]));
    }
    if (piles.stock.size() + piles.waste.size() > static_cast<size_t>(kTalonMax)) return false;
    for (int id : piles.waste) {
        if (!take(id)) return false;
        l.m_talon[l.m_talonSize++] = static_cast<uint8_t>(id);
    }
    l.m_wasteSize = l.m_talonSize;
    // The stock arrives from the bottom up and is stored from the top down. Waste {5, 9} and stock
    // {1, 2, 3} become the talon 5, 9, 3, 2, 1 with a waste size of 2.
    for (auto it = piles.stock.rbegin(); it != piles.stock.rend(); ++it) {
        if (!take(*it)) return false;
        l.m_talon[l.m_talonSize++] = static_cast<uint8_t>(*it);
    }
    *this = l;
    return true;
}

KlondikeLayout::Piles KlondikeLayout::ToPiles() const {
    Piles p;
    for (int c = 0; c < kColumns; ++c) {
        p.columns[c] = ColumnCards(c);
        // A column whose top was hidden by TurnColumnTopDown gives a down equal to its size, which
        // Restore refuses.
        p.down[c] = m_columns[c].down;
    }
    for (int f = 0; f < kFoundations; ++f)
        p.foundations[f] = FoundationCards(f);
    p.stock = Stock();
    p.waste = Waste();
    return p;
}

int KlondikeLayout::FoundationTop(int f) const {
    const Foundation& fd = m_foundations[f];
    // The count is also the number of the top card; 0 stands for an empty foundation.
    return fd.count ? KlondikeCard::Id(fd.suit, fd.count) : 0;
}

int KlondikeLayout::FoundationTotal() const {
    int n = 0;
    for (const Foundation& f : m_foundations)
        n += f.count;
    return n;
}

std::vector<int> KlondikeLayout::Stock() const {
    std::vector<int> out;
    for (int i = 0; i < StockCount(); ++i)
        out.push_back(StockCard(i));
    return out;
}

std::vector<int> KlondikeLayout::Waste() const {
    return std::vector<int>(m_talon, m_talon + m_wasteSize);
}

std::vector<int> KlondikeLayout::ColumnCards(int c) const {
    const Column& col = m_columns[c];
    return std::vector<int>(col.cards, col.cards + col.count);
}

std::vector<int> KlondikeLayout::FoundationCards(int f) const {
    std::vector<int> out;
    // The cards are not stored, so they are rebuilt from the ace up to the count.
    for (int n = 1; n <= m_foundations[f].count; ++n)
        out.push_back(KlondikeCard::Id(m_foundations[f].suit, n));
    return out;
}

// The position counts from the bottom of whichever pile holds the card, from 0. A card that is in
// no pile gives the default value.
KlondikeWhere KlondikeLayout::Find(int card) const {
    if (!KlondikeCard::IsValid(card)) return {};
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < m_columns[c].count; ++r)
            if (m_columns[c].cards[r] == card) return {{CardStatus::Table, c}, r};
    for (int i = 0; i < m_talonSize; ++i) {
        if (m_talon[i] != card) continue;
        if (i < m_wasteSize) return {{CardStatus::Trans, -1}, i};
        // Turns the index around, as the stock lies top first: in a talon of 24 with 3 in the
        // waste, m_talon[3] is the stock's top and gets position 20.
        return {{CardStatus::Pile, -1}, m_talonSize - 1 - i};
    }
    int suit = KlondikeCard::Suit(card), num = KlondikeCard::Num(card);
    // A foundation holds each number up to its count, so the comparison finds buried cards as
    // well. An empty one never matches, since num is at least 1.
    for (int f = 0; f < kFoundations; ++f)
        if (m_foundations[f].suit == suit && m_foundations[f].count >= num)
            return {{CardStatus::Dest, f}, num - 1};
    return {};
}

// In a column the card comes with all cards lying on it; elsewhere it comes alone. Faces are not
// looked at here, so CanPlace asks IsTouchable first.
std::vector<int> KlondikeLayout::Run(int card) const {
    KlondikeWhere w = Find(card);
    if (w.place.status != CardStatus::Table)
        return w.place.status == CardStatus::None ? std::vector<int>{} : std::vector<int>{card};
    const Column& col = m_columns[w.place.index];
    return std::vector<int>(col.cards + w.pos, col.cards + col.count);
}

// A face-up column card counts even with cards on it, as they move along. Waste and foundations
// offer their top only, and the stock nothing.
bool KlondikeLayout::IsTouchable(int card) const {
    KlondikeWhere w = Find(card);
    switch (w.place.status) {
    case CardStatus::Table:
        return IsFaceUp(w.place.index, w.pos);
    case CardStatus::Trans:
        return w.pos == m_wasteSize - 1;
    case CardStatus::Dest:
        return w.pos == m_foundations[w.place.index].count - 1;
    default:
        return false;
    }
}

bool KlondikeLayout::AllColumnCardsFaceUp() const {
    for (const Column& c : m_columns)
        if (c.down) return false;
    return true;
}

bool KlondikeLayout::FitsFoundation(int card, int f) const {
    if (!KlondikeCard::IsValid(card) || f < 0 || f >= kFoundations) return false;
    const Foundation& fd = m_foundations[f];
    if (fd.count) return fd.suit == KlondikeCard::Suit(card) && fd.count + 1 == KlondikeCard::Num(card);
    // An empty foundation takes an ace only. The loop below also meets the foundation the ace lies
    // on, so an ace cannot wander from one to another.
    if (KlondikeCard::Num(card) != 1) return false;
    for (const Foundation& other : m_foundations)
        if (other.count && other.suit == KlondikeCard::Suit(card)) return false; // already on a foundation
    return true;
}

bool KlondikeLayout::FitsColumn(int card, int c) const {
    if (!KlondikeCard::IsValid(card) || c < 0 || c >= kColumns) return false;
    const Column& col = m_columns[c];
    // Only a king goes to an empty column.
    if (col.count == 0) return KlondikeCard::Num(card) == 13;
    int top = col.cards[col.count - 1];
    if (top == card) return false;
    return KlondikeCard::Holds(top, card);
}

bool KlondikeLayout::CanPlace(int card, KlondikePlace to) const {
    if (!IsTouchable(card)) return false;
    // A run of one card means that nothing lies on it; a longer run can go to a column only.
    if (to.status == CardStatus::Dest) return Run(card).size() == 1 && FitsFoundation(card, to.index);
    if (to.status == CardStatus::Table) return FitsColumn(card, to.index);
    return false;
}

// Returns whether a column card was turned face up, not whether a move took place. Call CanPlace
// first: from the waste or a foundation the top card moves, whichever card of that pile was named.
bool KlondikeLayout::Place(int card, KlondikePlace to) {
    KlondikeWhere w = Find(card);
    switch (w.place.status) {
    case CardStatus::Table:
        return MoveColumnRun(w.place.index, w.pos, to);
    case CardStatus::Trans:
        MoveWasteTop(to);
        return false;
    case CardStatus::Dest:
        MoveFoundationTop(w.place.index, to);
        return false;
    default:
        return false;
    }
}

bool KlondikeLayout::LeaveColumn(int c, int count) {
    Column& col = m_columns[c];
    col.count = static_cast<uint8_t>(col.count - count);
    // With 5 cards and 4 face down, taking one leaves 4 with down 4, so down becomes 3 and the new
    // top shows. With 3 face down the new top was already showing and nothing turns.
    if (col.count && col.down >= col.count) {
        col.down = static_cast<uint8_t>(col.count - 1); // the new top turns face up
        return true;
    }
    // Matters only for a column that is now empty, whose down goes back to 0.
    if (col.down > col.count) col.down = col.count;
    return false;
}

void KlondikeLayout::Join(int card, KlondikePlace to) {
    switch (to.status) {
    case CardStatus::Table: {
        Column& col = m_columns[to.index];
        // down stays as it is, so a card that joins a column lies face up.
        if (col.count < kMaxColumn) col.cards[col.count++] = static_cast<uint8_t>(card);
        break;
    }
    case CardStatus::Dest: {
        Foundation& fd = m_foundations[to.index];
        fd.suit = static_cast<uint8_t>(KlondikeCard::Suit(card));
        // The count is taken from the card's number, so the card has to be the next one of its
        // suit.
        fd.count = static_cast<uint8_t>(KlondikeCard::Num(card));
        break;
    }
    case CardStatus::Trans:
        // Both talon cases insert at the boundary. Raising m_wasteSize puts the card on top of the
        // waste; leaving it makes the card the next to draw.
        InsertIntoTalon(m_wasteSize, card);
        ++m_wasteSize;
        break;
    case CardStatus::Pile:
        InsertIntoTalon(m_wasteSize, card); // the new top of the stock
        break;
    default:
        break;
    }
}

bool KlondikeLayout::MoveColumnRun(int c, int row, KlondikePlace to) {
    Column& col = m_columns[c];
    int n = col.count - row;
    uint8_t run[kMaxColumn];
    std::memcpy(run, col.cards + row, static_cast<size_t>(n));
    bool flipped = LeaveColumn(c, n);
    // Joined from the bottom of the run upwards, so the cards keep their order.
    for (int i = 0; i < n; ++i)
        Join(run[i], to);
    return flipped;
}

// Does what Place does for a column's top card going to a foundation, without searching for the
// card and without reporting a flip. The column has to hold a card that is next on foundation f,
// as nothing is checked.
void KlondikeLayout::MoveColumnTopHome(int c, int f) {
    Column& col = m_columns[c];
    const int card = col.cards[col.count - 1];
    LeaveColumn(c, 1);
    m_foundations[f].suit = static_cast<uint8_t>(KlondikeCard::Suit(card));
    m_foundations[f].count = static_cast<uint8_t>(KlondikeCard::Num(card));
}

void KlondikeLayout::MoveWasteTop(KlondikePlace to) {
    int card = m_talon[m_wasteSize - 1];
    RemoveFromTalon(m_wasteSize - 1);
    // RemoveFromTalon shortens only the talon. Without this step the stock's top card would slip
    // into the waste.
    --m_wasteSize;
    Join(card, to);
}

void KlondikeLayout::MoveFoundationTop(int f, KlondikePlace to) {
    Foundation& fd = m_foundations[f];
    int card = KlondikeCard::Id(fd.suit, fd.count);
    // Hash reads the suit of an empty foundation too, so it goes back to 0; otherwise two equal
    // positions could hash differently.
    if (--fd.count == 0) fd.suit = 0;
    Join(card, to);
}

int KlondikeLayout::Draw(bool drawThree) {
    // Takes what is left when the stock is short: 2 cards with drawThree give 2, and an empty
    // stock gives 0.
    int n = std::min(StockCount(), drawThree ? 3 : 1);
    m_wasteSize = static_cast<uint8_t>(m_wasteSize + n);
    return n;
}

int KlondikeLayout::TurnOver() {
    int n = m_wasteSize;
    // No card moves: the whole talon counts as stock again and comes out in the same order.
    // Whether the stock is empty is for the caller to check.
    m_wasteSize = 0;
    return n;
}

void KlondikeLayout::SplitTalon(int wasteCount) {
    // Out-of-range counts are clamped: with 10 cards in the talon 12 gives 10 and -1 gives 0.
    m_wasteSize = static_cast<uint8_t>(std::clamp(wasteCount, 0, static_cast<int>(m_talonSize)));
}

// Closes the gap so that the order of the rest is kept. The caller adjusts m_wasteSize when the
// card was in the waste.
void KlondikeLayout::RemoveFromTalon(int i) {
    std::memmove(m_talon + i, m_talon + i + 1, static_cast<size_t>(m_talonSize - i - 1));
    --m_talonSize;
}

void KlondikeLayout::InsertIntoTalon(int i, int card) {
    if (m_talonSize >= kTalonMax) return;
    std::memmove(m_talon + i + 1, m_talon + i, static_cast<size_t>(m_talonSize - i));
    m_talon[i] = static_cast<uint8_t>(card);
    ++m_talonSize;
}

// Puts a single card anywhere without asking the rules, even out of the stock, and returns whether
// a column card turned face up.
bool KlondikeLayout::SetStatus(int card, KlondikePlace to) {
    KlondikeWhere w = Find(card);
    bool flipped = false;
    switch (w.place.status) {
    case CardStatus::Table: {
        // Only the card itself leaves; cards lying on it (never there when undo moves it) stay.
        Column& col = m_columns[w.place.index];
        std::memmove(col.cards + w.pos, col.cards + w.pos + 1, static_cast<size_t>(col.count - w.pos - 1));
        // A card taken from the hidden part makes that part smaller. From 4 cards with down 3,
        // taking row 1 leaves 3 cards with down 2, and the same top still shows.
        if (w.pos < col.down) --col.down;
        flipped = LeaveColumn(w.place.index, 1);
        break;
    }
    case CardStatus::Trans:
        RemoveFromTalon(w.pos);
        --m_wasteSize;
        break;
    case CardStatus::Pile:
        // Turns the position from the bottom, as Find gives it, back into a talon index.
        RemoveFromTalon(m_talonSize - 1 - w.pos);
        break;
    case CardStatus::Dest: {
        // A foundation only ever gives up its top card.
        Foundation& fd = m_foundations[w.place.index];
        // The position is the card's number minus one, which is the count that stays.
        fd.count = static_cast<uint8_t>(w.pos);
        if (fd.count == 0) fd.suit = 0;
        break;
    }
    default:
        return false;
    }
    Join(card, to);
    return flipped;
}

// Reverses the flip that LeaveColumn makes: 3 cards with down 2 get down 3. It acts only when the
// top is the sole card showing, and a card that joins afterwards lies face up.
void KlondikeLayout::TurnColumnTopDown(int c) {
    Column& col = m_columns[c];
    if (col.count && col.down == col.count - 1) col.down = col.count;
}

// XORs one key for each card at its exact place, so the same columns in another order hash
// differently, unlike in CanonicalHash.
uint64_t KlondikeLayout::Hash() const {
    const HashKeys& k = Keys();
    uint64_t h = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < m_columns[c].count; ++r)
            h ^= k.column[c][r][m_columns[c].cards[r]][IsFaceUp(c, r)];
    for (int f = 0; f < kFoundations; ++f)
        h ^= k.foundation[f][m_foundations[f].suit][m_foundations[f].count];
    for (int i = 0; i < m_talonSize; ++i)
        h ^= k.talon[i][m_talon[i]];
    // The talon keys do not tell where the waste ends, so its size adds a key of its own.
    return h ^ k.wasteSize[m_wasteSize];
}

uint64_t KlondikeLayout::ColumnHash(int c) const {
    const HashKeys& k = Keys();
    const Column& col = m_columns[c];
    // An empty column adds nothing to the sum, wherever it stands.
    if (!col.count) return 0;
    uint64_t ch = 0;
    for (int r = 0; r < col.count; ++r)
        ch ^= k.rowInColumn[r][col.cards[r]][r >= col.down];
    // Mixing ties the cards of a column together before the columns are added up. If unmixed
    // values were XORed instead, two columns swapping their tails at the same row would go
    // unnoticed.
    return Mix(ch);
}

// Covers the cards and their order but not the split, so it stays the same through Draw and
// TurnOver.
uint64_t KlondikeLayout::TalonHash() const {
    const HashKeys& k = Keys();
    uint64_t h = 0;
    for (int i = 0; i < m_talonSize; ++i)
        h ^= k.talon[i][m_talon[i]];
    return h;
}

uint64_t KlondikeLayout::CanonicalHash(int wasteSize) const {
    uint64_t columns = 0;
    for (int c = 0; c < kColumns; ++c)
        columns += ColumnHash(c); // a sum, so the order of the columns does not count
    return CanonicalHash(wasteSize, columns, TalonHash());
}

// Takes the column sum and the talon hash ready-made, so a caller that already has them need not
// go over the cards again.
uint64_t KlondikeLayout::CanonicalHash(int wasteSize, uint64_t columns, uint64_t talon) const {
    const HashKeys& k = Keys();
    uint64_t h = columns;
    for (const Foundation& f : m_foundations)
        if (f.count) h ^= k.foundation[kFoundations][f.suit][f.count];
    h ^= talon;
    // A waste size outside 0 to m_talonSize, such as -1, means the layout's own.
    return h ^ k.wasteSize[wasteSize >= 0 && wasteSize <= m_talonSize ? wasteSize : m_wasteSize];
}

bool operator==(const KlondikeLayout& a, const KlondikeLayout& b) {
    for (int c = 0; c < KlondikeLayout::kColumns; ++c) {
        const auto &x = a.m_columns[c], &y = b.m_columns[c];
        // Compares only the cards within the count, since LeaveColumn leaves old bytes behind
        // above it.
        if (x.count != y.count || x.down != y.down || std::memcmp(x.cards, y.cards, x.count) != 0)
            return false;
    }
    for (int f = 0; f < KlondikeLayout::kFoundations; ++f)
        if (a.m_foundations[f].count != b.m_foundations[f].count ||
            (a.m_foundations[f].count && a.m_foundations[f].suit != b.m_foundations[f].suit))
            return false;
    return a.m_talonSize == b.m_talonSize && a.m_wasteSize == b.m_wasteSize &&
           std::memcmp(a.m_talon, b.m_talon, a.m_talonSize) == 0;
}
