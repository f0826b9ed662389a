#pragma once
// The rules model of one Klondike game: the position (KlondikeLayout) with the game's counting on
// top of it: every recorded step (moves, draws and turn-overs) with its undo record, the score
// with its floor of 0, the move counter, the drawn-card counter of the lose test, the turn-over
// penalties, the move search the hints, the lose test and the automatic finish rely on, and the
// win. It needs no screen; the table engine mirrors it card by card.
#include "klondike/KlondikeLayout.h"
#include "klondike/StepInfo.h"

#include <cstdint>
#include <span>
#include <vector>

// One candidate of the move search: a card (with its run) and the place it can go to.
struct KlondikeCandidate {
    enum class Kind {
        ColumnToFoundation = 1, // a column's top card to a foundation
        WasteToFoundation = 2,  // the waste's top card to a foundation
        ColumnToColumn = 3,     // the base of a column's face-up run to another column
        WasteToColumn = 4,      // the waste's top card to a column
    };
    Kind kind;
    int card;
    KlondikePlace to;
    friend bool operator==(const KlondikeCandidate&, const KlondikeCandidate&) = default;
};

// One step as a player (or the solver) makes it: draw from the stock / turn the waste over, or
// put a card (with its run) on a place.
struct KlondikeStep {
    bool draw = false;
    int card = 0;
    KlondikePlace to;
    static KlondikeStep Draw() { return {true, 0, {}}; }
    static KlondikeStep Move(int card, KlondikePlace to) { return {false, card, to}; }
    friend bool operator==(const KlondikeStep&, const KlondikeStep&) = default;
};

class KlondikeTable {
public:
    // Score of each kind of step.
    static constexpr int DEST_SCORE = 10;
    static constexpr int TABLE_ADD_SCORE = 5;
    static constexpr int TABLE_SUB_SCORE = -15;
    static constexpr int REVERT_SCORE = -2;
    static constexpr int EXCHANGE_SCORE = -100;
    static constexpr int EXCHANGE_SCORE_3CARD = -20;
    static constexpr int FLIP_SCORE = 5;
    // Turn-overs of a draw-three game that cost EXCHANGE_SCORE before the cheaper ones.
    static constexpr int EXCHANGE_100_COUNT = 3;

    // What a tap on the stock did.
    enum class Exchange { Nothing, Drew, TurnedOver };
    struct ExchangeResult {
        Exchange kind = Exchange::Nothing;
        int cards = 0;     // drawn or turned over
        bool lost = false; // the lose test that follows found the game lost
    };

    explicit KlondikeTable(bool drawThree = false);

    // Starts a game on a deal line's first 52 ids; false (and an empty table) for a bad line.
    bool Deal(std::span<const int> ids);
    // Starts from a position given pile by pile, with no steps and a score of 0.
    bool Restore(const KlondikeLayout::Piles& piles);
    // Resumes a saved game: the position with its undo steps (oldest first), score and moves.
    bool Restore(const KlondikeLayout::Piles& piles, std::vector<StepInfo> steps, int score, int moves);

    // ---- the player's operations; each returns true when it changed the table
    // A tap on a card: the first foundation that takes it, else the first column, left to right.
    bool Tap(int card);
    // A drop of a dragged card on whatever it overlaps: the first overlapped foundation that takes
    // it, else the first overlapped column (a column with cards is overlapped when the card meets
    // its top card, an empty one when it meets its anchor).
    struct Overlaps {
        bool foundation[KlondikeLayout::kFoundations] = {};
        bool column[KlondikeLayout::kColumns] = {};
    };
    bool Drop(int card, const Overlaps& overlaps);
    // A placement the caller chose; refused unless the rules allow it.
    bool Place(int card, KlondikePlace to);
    // A tap on the stock: draw, or turn the waste over when the stock is empty; then the lose test.
    ExchangeResult DrawOrTurnOver();
    // Plays a step of either kind (draws through DrawOrTurnOver, moves through Place).
    bool Play(const KlondikeStep& step);
    // Takes the newest step back: its cards return, the exposed card turns face down again, its
    // score and the exposed card's points are taken back, then 2 more; counts a move. False when
    // there is no step, after the win or during the automatic finish.
    bool Undo();

    // ---- the table tools (no undo step, no score, no move; the undo list is cleared)
    // The magic wand: the card goes from wherever it lies (a face-down card included) onto
    // foundation f, which must take it next. A face-down column card it uncovers turns face up.
    bool MagicWand(int card, int f);
    // The waste turned over into the stock before a shuffle with an empty stock: one recorded
    // step scoring EXCHANGE_SCORE in either draw mode; the drawn-card counter starts again.
    bool RecycleWaste();
    // The cards a shuffle mixes: the stock from the bottom, then the face-down cards of each
    // column, columns 0 to 6, bottom first.
    std::vector<int> ShufflePool() const;
    // Deals a mixed pool back: its first StockCount() cards become the stock (the last on top),
    // the rest go back face down beneath the face-up cards, each column taking as many as it had.
    // False (nothing changed) unless the pool holds exactly the cards of ShufflePool.
    bool DealShuffled(const std::vector<int>& pool);
    void ClearSteps() { m_steps.clear(); }

    // ---- judgement of the position
    // Every candidate of the move search, in hint order (no side effects).
    std::vector<KlondikeCandidate> Candidates() const;
    // The move search as the table runs it: the candidates (and the drawn-card counter cleared
    // when there are any); with realMove the first one is played, or the stock drawn from when
    // there is none.
    std::vector<KlondikeCandidate> AutoMove(bool realMove);
    // The lose test after a draw or turn-over: no candidate, and the stock and waste drawn
    // through since the last progress (or both empty).
    bool CheckLose();
    // The automatic finish may start: draw-one or stock and waste empty, every column card face
    // up, not yet won and not already running.
    bool CanAutoFinish() const;
    // Starts the automatic finish and plays it out (one AutoMove(true) at a time) to the win;
    // returns the steps it played. Refused (0) unless CanAutoFinish.
    int RunAutoFinish();
    bool IsAuto() const { return m_isAuto; }
    bool IsWin() const { return m_layout.IsWin(); }
    bool IsGameOver() const { return m_bGameOver; }
    // Points for a win after that many seconds: 200000 / max(seconds, 50).
    static int WinBonus(int seconds);
    // Adds the win bonus to the score once the game is won.
    void AddWinBonus(int seconds);

    // ---- state
    const KlondikeLayout& Layout() const { return m_layout; }
    bool DrawThree() const { return m_drawThree; }
    int Score() const { return m_score; }
    // Counted moves: every step and every undo.
    int Moves() const { return m_moves; }
    // Steps recorded since the deal (moves, draws and turn-overs), the way the table engine counts
    // them; an undo does not take one back. Steps() is the undo list.
    int StepCount() const { return m_stepCount; }
    const std::vector<StepInfo>& Steps() const { return m_steps; }
    int ExchangeCount() const { return m_nExchangeCount; }
    int Exchange100Count() const { return exchang_100_count; }
    // Waste slot (0-2) of waste card i from the bottom: the top three fan out, deeper ones lie in 0.
    static int WasteSlot(int i, int n);
    uint64_t Hash() const { return m_layout.Hash(); }

private:
    bool TryFoundations(int card, const bool* allowed);
    bool TryColumns(int card, const bool* allowed);
    // Records a step of these cards from where they lie now (or as given) and adds its score.
    void AddStepInfo(const std::vector<int>& cards, CardStatus cardsStatus, CardStatus status, int column,
                     int score);
    void ChangeScore(int change);
    void MoveRecorded(int card, KlondikePlace to, int score);
    int PlaceScore(int card, KlondikePlace to) const;
    void AfterMove();

    KlondikeLayout m_layout;
    bool m_drawThree = false;
    int m_score = 0;
    int m_moves = 0;
    int m_stepCount = 0;
    std::vector<StepInfo> m_steps;
    int m_nExchangeCount = 0;
    int exchang_100_count = EXCHANGE_100_COUNT;
    bool m_bGameOver = false;
    bool m_isAuto = false;
};
