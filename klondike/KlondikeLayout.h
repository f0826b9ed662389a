#pragma once
// The position of one Klondike table as plain values, and the placement rules of the game on it:
// seven columns (face-down cards at the bottom, face-up cards on them), four foundations, the
// stock and the waste. No score, no steps: KlondikeTable adds those, and the solver searches
// copies of this directly.
//
// Cards are ids 1..52 = (suit - 1) * 13 + number, suits Spade 1, Heart 2, Club 3, Diamond 4 (odd
// black, even red), numbers ace 1 to king 13.
//
// Stock and waste are kept as one sequence, the talon: its first WasteCount() cards are the waste
// from bottom to top, the rest is the stock from its top card down. Drawing moves the split point
// up, turning the waste over moves it back to 0, so draws and turn-overs never reorder the talon.
#include "klondike/CardStatus.h"

#include <cstdint>
#include <span>
#include <vector>

struct KlondikeCard {
    static constexpr int Suit(int id) { return (id - 1) / 13 + 1; }
    static constexpr int Num(int id) { return (id - 1) % 13 + 1; }
    static constexpr int Id(int suit, int num) { return (suit - 1) * 13 + num; }
    static constexpr bool IsValid(int id) { return id >= 1 && id <= 52; }
    static constexpr bool IsRed(int id) { return Suit(id) % 2 == 0; }
    // True when the suit numbers differ in parity: one black, one red.
    static constexpr bool IsDifferentColor(int suit1, int suit2) { return (suit1 - suit2) % 2 != 0; }
    // A column card `under` takes `card` on it: one higher and of the other colour.
    static constexpr bool Holds(int under, int card) {
        return Num(under) == Num(card) + 1 && IsDifferentColor(Suit(under), Suit(card));
    }
};

// A place on the table: the stock, the waste, column 0-6 or foundation 0-3.
struct KlondikePlace {
    CardStatus status = CardStatus::None;
    int index = -1;
    friend bool operator==(const KlondikePlace&, const KlondikePlace&) = default;
};

// Where one card lies: its place and its position in that pile, counted from the bottom.
struct KlondikeWhere {
    KlondikePlace place;
    int pos = -1;
};

class KlondikeLayout {
public:
    static constexpr int kColumns = 7;
    static constexpr int kFoundations = 4;
    static constexpr int kCards = 52;
    static constexpr int kDealtToColumns = 28;
    static constexpr int kTalonMax = 52;
    static constexpr int kMaxColumn = 19; // six face-down cards under a king-to-ace run

    struct Column {
        uint8_t count = 0;
        uint8_t down = 0; // the first `down` cards are face down
        uint8_t cards[kMaxColumn] = {};
    };
    struct Foundation {
        uint8_t suit = 0; // 0 while empty
        uint8_t count = 0;
    };

    // Lays out a deal: ids 0-27 fill the columns (column c takes c + 1 cards, the last face up),
    // ids 28-51 form the stock from the bottom up. False, leaving an empty table, unless the
    // first 52 ids are 1..52 each once.
    bool Deal(std::span<const int> ids);
    static bool IsValidDeal(std::span<const int> ids);

    // A position given pile by pile (a saved game, a test): columns bottom first with their
    // face-down counts, foundations ace first, stock and waste bottom first. Any set of distinct
    // cards is accepted; false (and an empty table) when a card repeats, a foundation is not one
    // suit from the ace up, or a pile is too long.
    struct Piles {
        std::vector<int> columns[kColumns];
        int down[kColumns] = {};
        std::vector<int> foundations[kFoundations];
        std::vector<int> stock;
        std::vector<int> waste;
    };
    bool Restore(const Piles& piles);
    Piles ToPiles() const;

    // ---- queries
    const Column& ColumnAt(int c) const { return m_columns[c]; }
    int ColumnCount(int c) const { return m_columns[c].count; }
    int ColumnDown(int c) const { return m_columns[c].down; }
    int ColumnCard(int c, int row) const { return m_columns[c].cards[row]; }
    int ColumnTop(int c) const { return m_columns[c].count ? m_columns[c].cards[m_columns[c].count - 1] : 0; }
    bool IsFaceUp(int c, int row) const { return row >= m_columns[c].down; }
    const Foundation& FoundationAt(int f) const { return m_foundations[f]; }
    int FoundationCount(int f) const { return m_foundations[f].count; }
    // The top card of a foundation, 0 when empty.
    int FoundationTop(int f) const;
    int FoundationTotal() const;
    int StockCount() const { return m_talonSize - m_wasteSize; }
    int WasteCount() const { return m_wasteSize; }
    int TalonCount() const { return m_talonSize; }
    // Talon card i: the waste from the bottom up, then the stock from its top down.
    int TalonCard(int i) const { return m_talon[i]; }
    // Stock card i from the bottom (the last one is drawn first); waste card i from the bottom.
    int StockCard(int i) const { return m_talon[m_talonSize - 1 - i]; }
    int WasteCard(int i) const { return m_talon[i]; }
    int WasteTop() const { return m_wasteSize ? m_talon[m_wasteSize - 1] : 0; }
    std::vector<int> Stock() const;
    std::vector<int> Waste() const;
    std::vector<int> ColumnCards(int c) const;
    std::vector<int> FoundationCards(int f) const;

    KlondikeWhere Find(int card) const;
    // The card and the cards lying on it: its run in a column, the card alone elsewhere.
    std::vector<int> Run(int card) const;
    // The cards a player can pick up: a face-up column card, the top of the waste, the top of a
    // foundation.
    bool IsTouchable(int card) const;
    bool AllColumnCardsFaceUp() const;
    bool IsWin() const { return FoundationTotal() == kCards; }

    // ---- placement rules
    // Foundation f takes the card: the next of its suit, or an ace (not already on a foundation)
    // on an empty foundation. Only a card with nothing on it goes to a foundation.
    bool FitsFoundation(int card, int f) const;
    // Column c takes the card (with its run): a king on an empty column, else a card one lower
    // and of the other colour than its top. A column never takes its own top card.
    bool FitsColumn(int card, int c) const;
    // A touchable card fits that foundation or column.
    bool CanPlace(int card, KlondikePlace to) const;

    // ---- changes (every one keeps the position valid when its rule held)
    // Moves a touchable card with its run to a foundation or column. True when a face-down card
    // of the column it left was turned face up.
    bool Place(int card, KlondikePlace to);
    // The same by source, for callers that know it (the solver).
    bool MoveColumnRun(int c, int row, KlondikePlace to);
    void MoveWasteTop(KlondikePlace to);
    void MoveFoundationTop(int f, KlondikePlace to);
    // Draws one (or up to three) cards from the stock onto the waste; returns how many.
    int Draw(bool drawThree);
    // Turns the whole waste over into the stock; returns how many cards.
    int TurnOver();
    // Puts the split point of the talon at `wasteCount` (clamped to the talon): the position some
    // number of draws and turn-overs reaches.
    void SplitTalon(int wasteCount);

    // Moves one card from wherever it lies to the top of a place, with the face that place gives
    // it (stock face down, waste and foundation face up, column face up). Undo puts cards back
    // this way. True when a face-down card of the column it left was turned face up.
    bool SetStatus(int card, KlondikePlace to);
    // The top card of column c to foundation f, which the caller has found to take it (the
    // solver's most frequent move: MoveColumnRun without its general cases).
    void MoveColumnTopHome(int c, int f);
    // Turns the top card of a column face down again (undo of an exposed card).
    void TurnColumnTopDown(int c);

    // ---- hashes
    // Of the exact position: every card in its pile and row, the face of every column card.
    uint64_t Hash() const;
    // Of the position up to the order of the columns and of the foundations; positions with the
    // same canonical hash play the same. wasteSize, when given, stands in for the waste's size
    // (the solver hashes split points of the talon that reach the same cards alike).
    uint64_t CanonicalHash(int wasteSize = -1) const;
    // The same from its parts, for a caller that keeps them from one position to the next: the
    // sum of ColumnHash over the columns, and TalonHash.
    uint64_t CanonicalHash(int wasteSize, uint64_t columns, uint64_t talon) const;
    // The parts: one column (0 when empty), and the talon in its order.
    uint64_t ColumnHash(int c) const;
    uint64_t TalonHash() const;

    friend bool operator==(const KlondikeLayout& a, const KlondikeLayout& b);

private:
    bool LeaveColumn(int c, int count);
    void RemoveFromTalon(int i);
    void InsertIntoTalon(int i, int card);
    void Join(int card, KlondikePlace to);

    Column m_columns[kColumns];
    Foundation m_foundations[kFoundations];
    uint8_t m_talon[kTalonMax] = {};
    uint8_t m_talonSize = 0;
    uint8_t m_wasteSize = 0;
};
