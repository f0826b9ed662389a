/*
 * Chooses the cards of the next deal from prepared line files or by shuffling. ChooseNewDeal tries
 * the sources in a fixed order, and a source that cannot deliver returns nothing, which lets the
 * choice go on and end in a shuffled deal. The easy deals follow orders and counters kept in the
 * player preferences, so they continue after a restart. readWinConfig has to run before
 * ByDifficulty, which draws from the line list and group ends it leaves.
 */
#include "table/DealChoice.h"

#include "engine/Log.h"
#include "framework/FileMgr.h"
#include "framework/PlayerPrefsMgr.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <random>

namespace {

constexpr const char* kChannel = "DealChoice";

int DefaultRandom(int n) {
    static std::mt19937 generator{std::random_device{}()};
    // Returns 0 to n - 1; an n of 1 or less gives 0, as the distribution needs a non-empty range.
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(generator);
}

std::vector<std::string> DefaultReader(const std::string& name) {
    return FileMgr::ReadResourcesFile(name);
}

std::string Join(const std::vector<int>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

// The comma-separated numbers of a stored order; nothing when a part is not a number >= 0.
std::optional<std::vector<int>> Split(const std::string& text) {
    // "3,0,7" gives {3, 0, 7}. An empty part ("3,,7" or a trailing comma), trailing characters
    // ("3x"), a minus value or a number too large for int rejects the whole text. A returned list
    // therefore has at least one entry.
    std::vector<int> out;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string_view part(text.data() + start,
                              (comma == std::string::npos ? text.size() : comma) - start);
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value < 0)
            return std::nullopt;
        out.push_back(value);
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

} // namespace

// ---------------------------------------------------------------- set-up and resources

DealChoice::DealChoice() : DealChoice(nullptr, nullptr) {}

// An empty function is replaced by the default, so both members can be called without a check.
DealChoice::DealChoice(Random random, Reader reader)
    : m_random(random ? std::move(random) : Random(DefaultRandom)),
      m_reader(reader ? std::move(reader) : Reader(DefaultReader)) {}

std::vector<DealLine> DealChoice::ReadLines(const std::string& name) const {
    std::vector<DealLine> lines;
    int index = 0;
    for (const std::string& text : m_reader(name)) {
        if (auto line = DealLine::Parse(text))
            lines.push_back(std::move(*line));
        else
            engine::Log::Error(kChannel,
                               "skipped a bad line " + std::to_string(index) + " of \"" + name + "\"");
        // Counts bad lines too, so the log names the place in the file. The returned list closes
        // the gap: after a skipped line, later deals sit one index lower than in the file.
        ++index;
    }
    return lines;
}

void DealChoice::readWinConfig() {
    m_winTxtList = ReadLines("win");
    // An entry is the end of a group, counted from the first line, so the lines must be sorted by
    // rising target steps. Targets 100, 104, 110, 120, 130 give the ends 2, 3, 4, 5. A group among
    // the first three without lines of its own stays 0, and ByDifficulty treats that as no deal.
    stepNums_ = {};
    for (size_t i = 0; i < m_winTxtList.size(); ++i) {
        int t = m_winTxtList[i].targetSteps;
        int end = static_cast<int>(i) + 1;
        if (t <= 105)
            stepNums_[0] = end;
        else if (t <= 115)
            stepNums_[1] = end;
        else if (t <= 125)
            stepNums_[2] = end;
        else
            break;
    }
    stepNums_[3] = static_cast<int>(m_winTxtList.size());
}

// ---------------------------------------------------------------- random deals

bool DealChoice::NextGameIsRandomDeal(const std::optional<std::vector<int>>& bounds,
                                      const std::optional<std::vector<float>>& probs, int n, int w) {
    // There must be one threshold more than bounds: one below the first bound and one from each
    // bound on.
    if (!bounds || !probs || bounds->empty() || probs->size() != bounds->size() + 1) return false;
    const std::vector<int>& b = *bounds;
    size_t k = 0;
    while (k < b.size() && b[k] <= n)
        ++k; // the first bound above n
    // With bounds {10, 20} and thresholds {1, 0.5, 0.3}, n = 10 stands on a bound and gives a
    // random deal, as 0.5 is not 1. For n = 14 and w = 3 the ratio 3 / 4 beats 0.5, also a random
    // deal. For n = 4 the threshold 1 rules it out.
    bool atBound = std::find(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(k), n) !=
                   b.begin() + static_cast<std::ptrdiff_t>(k);
    int d = k >= 1 ? n - b[k - 1] : 0;
    float p = (*probs)[k];
    if (atBound || p == 1.0f) return p != 1.0f;
    // Reached below the first bound, where there is no distance to divide by.
    if (d == 0) return w > 0;
    // In the precision of the thresholds, so that 9 wins of 10 do not beat a threshold of 90 %.
    return static_cast<float>(w) / static_cast<float>(d) > p;
}

int DealChoice::ChallengeID(int month, int day, int lineCount) {
    // -1 fits no line, and ChooseNewDeal then deals a shuffled deal.
    if (lineCount <= 0) return -1;
    // Stays within the list: month 12, day 31 and 100 lines give 372 % 100 = 72. Dates with the
    // same product share a line.
    return (month * day) % lineCount;
}

std::vector<int> DealChoice::Shuffle() {
    std::vector<int> remaining(52);
    std::iota(remaining.begin(), remaining.end(), 1);
    std::vector<int> ids;
    while (!remaining.empty()) {
        // The random source can be supplied from outside, so its result is clamped before it
        // indexes the list. Taking each drawn id out leaves every id from 1 to 52 in the result
        // once.
        int i = std::clamp(m_random(static_cast<int>(remaining.size())), 0,
                           static_cast<int>(remaining.size()) - 1);
        ids.push_back(remaining[i]);
        remaining.erase(remaining.begin() + i);
    }
    return ids;
}

// ---------------------------------------------------------------- easy-order counters

std::vector<int> DealChoice::ShuffledList(int from, int to) {
    std::vector<int> list;
    // The end is excluded: from 1 to 5 gives 1, 2, 3, 4. An empty range skips the swaps as well,
    // so the clamp never sees an upper limit of -1.
    for (int v = from; v < to; ++v)
        list.push_back(v);
    int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i)
        std::swap(list[i], list[std::clamp(m_random(n), 0, n - 1)]);
    return list;
}

const std::vector<int>& DealChoice::easyRoundsOrder() {
    // Looked up in memory first, then in the preferences, and made only when neither has a usable
    // order.
    if (m_easyRoundsOrder) return *m_easyRoundsOrder;
    std::string text = PlayerPrefsMgr::GetString(kEasyRoundsOrder);
    if (!text.empty()) {
        if (auto parsed = Split(text)) return *(m_easyRoundsOrder = std::move(*parsed));
        engine::Log::Error(kChannel, "stored easy order is not a list of numbers, made anew: " + text);
    }
    std::vector<int> order;
    // The 2 here and in the ShuffledList call below repeats that constant's value, so the three
    // have to change together.
    for (int v = 0; v < 2; ++v)
        order.push_back(v); // FIXED_ORDER_OF_EASY_ROUND_NUMS lines first
    std::vector<int> rest = ShuffledList(2, kEasyLines);
    order.insert(order.end(), rest.begin(), rest.end());
    // Stored at once, because the counter of played easy rounds is an index into this very order.
    PlayerPrefsMgr::SetString(kEasyRoundsOrder, Join(order), true);
    PlayerPrefsMgr::Save();
    return *(m_easyRoundsOrder = std::move(order));
}

int DealChoice::playedEasyRoundNums() const {
    // Starts at 1 because entry 0 of the order is dealt before the first win without touching the
    // counter.
    return PlayerPrefsMgr::GetInt(kPlayedEasyRoundNums, 1);
}

void DealChoice::playedEasyRoundNums(int value) {
    PlayerPrefsMgr::SetInt(kPlayedEasyRoundNums, value, true);
    PlayerPrefsMgr::Save();
}

int DealChoice::easyDealsCount() const {
    // -1 means that no order for the daily easy deals has been made yet.
    return PlayerPrefsMgr::GetInt(kEasyDealsCount, -1);
}

void DealChoice::easyDealsCount(int value) {
    PlayerPrefsMgr::SetInt(kEasyDealsCount, value, true);
    PlayerPrefsMgr::Save();
}

void DealChoice::ResetEasyDealsOrder(int count) {
    PlayerPrefsMgr::SetString(kEasyDealsOrder, Join(ShuffledList(1, count)), true);
    PlayerPrefsMgr::Save();
}

int DealChoice::GetEasyDealNo(int k) const {
    std::string text = PlayerPrefsMgr::GetString(kEasyDealsOrder);
    if (text.empty() || k < 0) return 0;
    auto order = Split(text);
    if (!order || k >= static_cast<int>(order->size())) return 0;
    return std::min((*order)[k], kEasyLines - 1);
}

// ---------------------------------------------------------------- the choice

std::optional<DealChoice::Deal> DealChoice::EasyOfTheFirstWins(int wins) {
    std::vector<DealLine> easy = ReadLines("easy");
    if (easy.empty()) {
        engine::Log::Error(kChannel, "no easy line to deal");
        return std::nullopt;
    }
    const std::vector<int>& order = easyRoundsOrder();
    int count = static_cast<int>(easy.size());
    auto next = [&] {
        // Until the first win the same line is dealt each time and the counter stays put. From
        // then on each pick advances it, and the modulo starts the order again after its last
        // entry.
        if (wins == 0) return order[0];
        int played = playedEasyRoundNums();
        int line = order[static_cast<size_t>(played) % order.size()];
        playedEasyRoundNums(played + 1);
        return line;
    };
    int line = next();
    // The stored order may name lines the file does not have. One more pick is tried, then the
    // last line is taken.
    if (line >= count) line = next();
    if (line >= count) line = count - 1;
    Deal deal{easy[line].ids, "easy: " + std::to_string(line), line, easy[line].targetSteps};
    m_nCurrentEasyContentID = line;
    return deal;
}

std::optional<DealChoice::Deal> DealChoice::ByDifficulty(int wins, const DealChoiceConfig& config) {
    const std::vector<int>& rows = config.gameDifficulty;
    if (rows.size() < 5) return std::nullopt;
    const int* row = nullptr;
    // A row is a win limit followed by four percentages. The first row whose limit is above wins
    // applies, and a limit of 0 fits any count. With limits 20 and 0, 25 wins use the second row.
    for (size_t r = 0; r + 5 <= rows.size(); r += 5) {
        if (rows[r] == 0 || rows[r] > wins) {
            row = &rows[r];
            break;
        }
    }
    if (!row) return std::nullopt;
    int a = m_random(100);
    int group = -1;
    for (int j = 0, sum = 0; j < 4; ++j) {
        // Running sum of the shares: for 40, 30, 20, 10 a draw of 75 passes 40 and 70 and stops at
        // 90, group 2. Shares adding up to less than 100 can leave the draw without a group, and
        // so without a deal from here.
        sum += row[1 + j];
        if (a < sum) {
            group = j;
            break;
        }
    }
    if (group < 0 || stepNums_[group] <= 0) return std::nullopt;
    int end = std::min(stepNums_[group], static_cast<int>(m_winTxtList.size()));
    // Draws from the first line up to the group's end, so a harder group also contains the lines
    // of the easier ones.
    int c = std::clamp(m_random(end), 0, end - 1);
    return Deal{m_winTxtList[c].ids, "game: " + std::to_string(c), std::nullopt, m_winTxtList[c].targetSteps};
}

std::optional<DealChoice::Deal> DealChoice::FirstOfTheDay() {
    std::vector<DealLine> easy = ReadLines("easy");
    if (easy.empty()) {
        engine::Log::Error(kChannel, "no easy line for the first deal of the day");
        return std::nullopt;
    }
    int k = easyDealsCount();
    // The counter runs from 0 to 10, so an order serves eleven daily deals before a new one is
    // shuffled.
    if (k > 10 || k == -1) {
        ResetEasyDealsOrder(static_cast<int>(easy.size()));
        k = 0;
    }
    // The order may have been stored for a longer file, so the line is limited to what was read
    // now.
    int line = std::min(GetEasyDealNo(k), static_cast<int>(easy.size()) - 1);
    easyDealsCount(k + 1);
    return Deal{easy[line].ids, "easy: " + std::to_string(line), std::nullopt, easy[line].targetSteps};
}

DealChoice::Deal DealChoice::ChooseNewDeal(bool challenge, int challengeID, const DealChoicePlayer& player,
                                           const DealChoiceConfig& config) {
    if (challenge) {
        std::vector<DealLine> lines = ReadLines("challenge");
        if (challengeID >= 0 && challengeID < static_cast<int>(lines.size()))
            return {lines[challengeID].ids, "challenge: " + std::to_string(challengeID), std::nullopt,
                    std::nullopt};
        // No such line: a shuffled deal rather than no deal at all.
        engine::Log::Error(kChannel, "no challenge line " + std::to_string(challengeID) + " of " +
                                         std::to_string(lines.size()) + "; dealing a shuffled deal");
        return {Shuffle(), "challenge: " + std::to_string(challengeID), std::nullopt, std::nullopt};
    }
    const int wins = player.totalSolitaireWinCount;
    // The first game of the day from five wins on is an easy deal, also when the random-deal
    // rule holds: its label and its counter then name the cards that are really dealt.
    if (wins >= 5 && player.todayPlayCount == 0)
        if (auto deal = FirstOfTheDay()) return *deal;
    if (NextGameIsRandomDeal(config.winDealIntervals, config.winDealProbs, player.totalSolitaireRandomCount,
                             player.totalSolitaireRandomWinCount))
        return {Shuffle(), "random deal", std::nullopt, std::nullopt};
    // Below five wins the easy order applies, from five on the difficulty table. If neither yields
    // a deal, the shuffled one below has no label and no target steps.
    std::optional<Deal> deal = wins < 5 ? EasyOfTheFirstWins(wins) : ByDifficulty(wins, config);
    if (deal) return *deal;
    return {Shuffle(), std::nullopt, std::nullopt, std::nullopt};
}
