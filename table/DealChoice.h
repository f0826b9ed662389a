#pragma once
// The choice of a new deal: the daily challenge's line, a shuffled deal for a player who wins
// nearly everything, an easy line while the player has won fewer than five games, a line of
// "win" from the difficulty group the remote rows pick, and the easy line of the first game of
// each day from five wins on. The table engine holds one DealChoice and asks it for the ids of
// each new deal; the easy-order counters live in the settings store.
#include "klondike/DealLine.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The remote values the choice reads (the game configuration's "wrate" rows and random-deal
// intervals and probabilities). The defaults are the built-in ones.
struct DealChoiceConfig {
    // Rows of five: [win limit, p0, p1, p2, p3] (percent per "win" group).
    std::vector<int> gameDifficulty{5,   100, 0,  0,  0,  20,  60, 40, 0,  0,  50, 30, 30, 20, 15,
                                    100, 20,  30, 30, 10, 200, 15, 20, 40, 10, 0,  10, 25, 25, 20};
    // Ascending bounds on the recorded Play deals; none: no random deals.
    std::optional<std::vector<int>> winDealIntervals = std::vector<int>{5, 15, 30};
    // Win-rate thresholds (fractions), one more than the bounds.
    std::optional<std::vector<float>> winDealProbs = std::vector<float>{1.0f, 1.0f, 0.95f, 0.9f};

    // The live values of the game configuration, or the defaults when it is not there.
    static DealChoiceConfig Remote();
};

// The player's counters the choice reads.
struct DealChoicePlayer {
    int totalSolitaireWinCount = 0;       // wins so far
    int totalSolitaireRandomCount = 0;    // Play deals recorded
    int totalSolitaireRandomWinCount = 0; // Play deals won since the count last reached a bound
    int todayPlayCount = 0;               // deals started today

    // The player storage's values.
    static DealChoicePlayer Current();
};

class DealChoice {
public:
    // Store keys of the easy-order counters.
    static constexpr const char* kEasyRoundsOrder = "EasyRoundsOrder";
    static constexpr const char* kPlayedEasyRoundNums = "PlayedEasyRoundNums";
    static constexpr const char* kEasyDealsOrder = "EasyDealsOrder";
    static constexpr const char* kEasyDealsCount = "EasyDealsCount";
    // Easy lines the orders name (0 to 14).
    static constexpr int kEasyLines = 15;

    // What the choice decided; a field left empty keeps what the game record holds.
    struct Deal {
        std::vector<int> ids;             // the 52 ids in deal order
        std::optional<std::string> label; // GameData.GameInfo
        std::optional<int> gameID;        // GameData.GameID (easy deals of the first five wins)
        std::optional<int> targetSteps;   // GameManager.targetSteps (deals taken from a line)
    };

    // Uniform integer in [0, n); the default draws from a generator seeded once per process.
    using Random = std::function<int(int n)>;
    // The text resource as lines ("win", "easy", "challenge"); the default is FileMgr's reader.
    using Reader = std::function<std::vector<std::string>(const std::string& name)>;

    DealChoice();
    explicit DealChoice(Random random, Reader reader = {});

    // Reads "win" and the ends of its four difficulty groups (targets up to 105, 115, 125, all).
    void readWinConfig();
    const std::vector<DealLine>& winTxtList() const { return m_winTxtList; }
    const std::array<int, 4>& stepNums() const { return stepNums_; }
    // The line chosen by the last easy deal of the first five wins; -1 before.
    int m_nCurrentEasyContentID = -1;

    // The choice of a new deal; challengeID names the line of "challenge" for a challenge deal.
    Deal ChooseNewDeal(bool challenge, int challengeID, const DealChoicePlayer& player,
                       const DealChoiceConfig& config);

    // The random-deal rule on n recorded Play deals of which w were won since the last bound.
    static bool NextGameIsRandomDeal(const std::optional<std::vector<int>>& bounds,
                                     const std::optional<std::vector<float>>& probs, int n, int w);

    // ---- easy-order counters (the player storage's properties of the same names)
    // Order of the easy lines for the first five wins: 0 and 1, then 2 to 14 shuffled; built and
    // stored on first use, read once and kept.
    const std::vector<int>& easyRoundsOrder();
    int playedEasyRoundNums() const;
    void playedEasyRoundNums(int value);
    int easyDealsCount() const;
    void easyDealsCount(int value);
    // Stores the lines 1 .. count - 1 shuffled as the first-of-the-day order.
    void ResetEasyDealsOrder(int count);
    // Element k of the first-of-the-day order (at most 14); 0 when there is none.
    int GetEasyDealNo(int k) const;

    // Line of "challenge" for a calendar day: (month x day) mod the number of lines; -1 without
    // lines.
    static int ChallengeID(int month, int day, int lineCount);
    // The number of readable lines of "challenge" (the lines a challenge deal can be dealt from).
    int ChallengeLineCount() const { return static_cast<int>(ReadLines("challenge").size()); }

    // 1..52 in a uniformly random order.
    std::vector<int> Shuffle();

private:
    std::vector<DealLine> ReadLines(const std::string& name) const;
    std::vector<int> ShuffledList(int from, int to); // [from, to) shuffled by position swaps
    std::optional<Deal> EasyOfTheFirstWins(int wins);
    std::optional<Deal> ByDifficulty(int wins, const DealChoiceConfig& config);
    std::optional<Deal> FirstOfTheDay();

    Random m_random;
    Reader m_reader;
    std::vector<DealLine> m_winTxtList;
    std::array<int, 4> stepNums_{};
    std::optional<std::vector<int>> m_easyRoundsOrder;
};
