// The choice of a new deal: easy lines for the first wins, difficulty rows, the first deal of
// the day, the random-deal rule, the challenge line and the counters in the settings store.
#include "TestSupport.h"

#include "engine/Files.h"
#include "engine/SettingsStore.h"
#include "framework/PlayerPrefsMgr.h"
#include "table/DealChoice.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <deque>
#include <map>
#include <numeric>
#include <set>

using ::testing::ElementsAre;
using testsupport::LogCapture;
using testsupport::RuntimeTest;

namespace {

// A deal line whose ids are 1..52 rotated by `shift` (mod 52): the tests tell lines apart by it.
std::string Line(int shift, int target) {
    DealLine line;
    // Shift 100 starts at (0 + 100) % 52 + 1 = 49, runs up to 52 and wraps to 1, so the line stays
    // a permutation of 1..52.
    for (int i = 0; i < 52; ++i)
        line.ids.push_back((i + shift) % 52 + 1);
    line.targetSteps = target;
    return line.Format();
}

// Reads the rotation back from the first id: 49 gives 48. An empty deal gives -1, which no
// rotation can give.
int ShiftOf(const std::vector<int>& ids) {
    return ids.empty() ? -1 : ids[0] - 1;
}
int Shifted(int shift) {
    return shift % 52;
}

bool IsPermutation(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    std::vector<int> all(52);
    std::iota(all.begin(), all.end(), 1);
    return ids == all;
}

// Feeds a DealChoice with scripted draws and line lists held in memory, so each pick can be worked
// out by hand.
class DealChoiceTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // An emptied store in memory keeps the orders and counters of one test from reaching the
        // next.
        engine::SettingsStore::UseMemory();
        PlayerPrefsMgr::DeleteAllData();
        // "easy": line k has shift 100 + k and target 80 + k.
        for (int k = 0; k < 15; ++k)
            m_files["easy"].push_back(Line(100 + k, 80 + k));
        // "win": two lines per group: targets 100 105 | 110 115 | 120 125 | 130 140.
        int targets[] = {100, 105, 110, 115, 120, 125, 130, 140};
        for (int i = 0; i < 8; ++i)
            m_files["win"].push_back(Line(200 + i, targets[i]));
        // 373 lines give the indices 0..372, and 372 is 12 * 31, the highest challenge id used
        // here.
        for (int i = 0; i < 373; ++i)
            m_files["challenge"].push_back(Line(300 + i, 120));
    }

    // Both callbacks read the fixture when called, so a test may change files or draws after this.
    // Another choice made over the same store plays the part of a later run.
    DealChoice Make() {
        return DealChoice([this](int n) { return Next(n); },
                          [this](const std::string& name) { return m_files[name]; });
    }

    // Scripted draws; -1 in the script draws n - 1; an empty script draws 0.
    int Next(int n) {
        if (m_draws.empty()) return 0;
        int v = m_draws.front();
        m_draws.pop_front();
        return v < 0 ? n - 1 : v;
    }

    // The arguments are not in the order of the struct: todayPlays comes second here but goes last
    // there. Its default of 1 means the day's first deal is over, so that rule stays out unless a
    // test passes 0.
    static DealChoicePlayer Player(int wins, int todayPlays = 1, int recorded = 0, int recordedWins = 0) {
        return {wins, recorded, recordedWins, todayPlays};
    }

    std::map<std::string, std::vector<std::string>> m_files;
    std::deque<int> m_draws;
    DealChoiceConfig m_config;
};

} // namespace

TEST_F(DealChoiceTest, NoWinAlwaysDealsEasyLineZeroAndTheFirstWinDealsLineOne) {
    DealChoice choice = Make();
    // i is passed as today's plays, so the rule for no wins is shown to come before the first deal
    // of the day.
    for (int i = 0; i < 2; ++i) {
        auto deal = choice.ChooseNewDeal(false, 0, Player(0, i), m_config);
        EXPECT_EQ(ShiftOf(deal.ids), Shifted(100));
        EXPECT_EQ(deal.label, "easy: 0");
        EXPECT_EQ(deal.gameID, 0);
        EXPECT_EQ(deal.targetSteps, 80);
    }
    EXPECT_EQ(choice.playedEasyRoundNums(), 1) << "the stored position starts at 1 and was not used";
    auto first = choice.ChooseNewDeal(false, 0, Player(1), m_config);
    EXPECT_EQ(first.label, "easy: 1");
    EXPECT_EQ(first.gameID, 1);
    EXPECT_EQ(choice.m_nCurrentEasyContentID, 1);
    EXPECT_EQ(choice.playedEasyRoundNums(), 2);
    auto second = choice.ChooseNewDeal(false, 0, Player(2), m_config);
    EXPECT_EQ(second.gameID, choice.easyRoundsOrder()[2]);
    EXPECT_EQ(choice.playedEasyRoundNums(), 3);
}

TEST_F(DealChoiceTest, EasyOrderPutsZeroAndOneFirstAndIsStoredOnce) {
    m_draws = {5, 0, 12, 3};
    DealChoice choice = Make();
    std::vector<int> order = choice.easyRoundsOrder();
    ASSERT_EQ(order.size(), 15u);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 1);
    std::vector<int> rest(order.begin() + 2, order.end());
    std::sort(rest.begin(), rest.end());
    std::vector<int> expected(13);
    std::iota(expected.begin(), expected.end(), 2);
    EXPECT_EQ(rest, expected);
    std::string stored = PlayerPrefsMgr::GetString(DealChoice::kEasyRoundsOrder);
    EXPECT_EQ(stored.substr(0, 4), "0,1,");
    // Changes the store behind a choice that has already read it, to tell the kept order from a
    // fresh read.
    PlayerPrefsMgr::SetString(DealChoice::kEasyRoundsOrder, "0,1,14,13");
    EXPECT_EQ(choice.easyRoundsOrder(), order) << "read once and kept";
    DealChoice later = Make();
    EXPECT_THAT(later.easyRoundsOrder(), ElementsAre(0, 1, 14, 13)) << "a later run reads the stored order";
    EXPECT_NE(PlayerPrefsMgr::Backup().find("EasyRoundsOrder"), std::string::npos) << "written with backup";
}

TEST_F(DealChoiceTest, EasyLineBeyondTheResourceTakesTheNextThenTheLast) {
    m_files["easy"].resize(5);
    PlayerPrefsMgr::SetString(DealChoice::kEasyRoundsOrder, "0,1,9,3,12,13");
    DealChoice choice = Make();
    PlayerPrefsMgr::SetInt(DealChoice::kPlayedEasyRoundNums, 2);
    EXPECT_EQ(choice.ChooseNewDeal(false, 0, Player(2), m_config).label, "easy: 3")
        << "9 is past the 5 lines";
    EXPECT_EQ(choice.playedEasyRoundNums(), 4);
    EXPECT_EQ(choice.ChooseNewDeal(false, 0, Player(3), m_config).label, "easy: 4") << "12 and 13: the last";
    EXPECT_EQ(choice.playedEasyRoundNums(), 6);
}

TEST_F(DealChoiceTest, WinGroupsEndAtTheLastLineOfEachTargetRange) {
    // The line of three ids lands inside the second group; since skipped lines are not counted,
    // the ends stay where they were.
    m_files["win"].insert(m_files["win"].begin() + 3, "[1,2,3]");
    LogCapture log;
    DealChoice choice = Make();
    choice.readWinConfig();
    EXPECT_THAT(choice.stepNums(), ElementsAre(2, 4, 6, 8));
    EXPECT_EQ(choice.winTxtList().size(), 8u) << "the bad line is skipped";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // 110 ends the second group at 1; 130 closes the last group at the list's size, 3. The 100
    // behind it is never sorted in, so the first group stays 0, and the third has no line.
    m_files["win"] = {Line(1, 110), Line(2, 130), Line(3, 100)};
    choice.readWinConfig();
    EXPECT_THAT(choice.stepNums(), ElementsAre(0, 1, 0, 3)) << "reading stops at the first target above 125";
}

TEST_F(DealChoiceTest, DifficultyRowsPickTheGroupByTheDraw) {
    m_config.gameDifficulty = {5, 100, 0, 0, 0, 0, 10, 25, 25, 20};
    DealChoice choice = Make();
    choice.readWinConfig();
    struct Case {
        int draw;
        const char* label; // the last line of the group (the second draw picks end - 1)
    };
    // The last four numbers of the row add up to the bounds 10, 35, 60 and 80: draw 34 is still in
    // the second group, 35 opens the third, and from 80 on no group is chosen.
    const Case cases[] = {{0, "game: 1"},  {9, "game: 1"},  {10, "game: 3"}, {34, "game: 3"}, {35, "game: 5"},
                          {59, "game: 5"}, {60, "game: 7"}, {79, "game: 7"}, {80, nullptr},   {99, nullptr}};
    for (const Case& c : cases) {
        m_draws = {c.draw, -1};
        auto deal = choice.ChooseNewDeal(false, 0, Player(5), m_config);
        if (c.label) {
            EXPECT_EQ(deal.label, c.label) << "draw " << c.draw;
            EXPECT_EQ(deal.targetSteps, choice.winTxtList()[std::atoi(c.label + 6)].targetSteps);
        } else {
            EXPECT_FALSE(deal.label) << "draw " << c.draw << ": no line, a shuffled deal";
            EXPECT_FALSE(deal.targetSteps);
            EXPECT_TRUE(IsPermutation(deal.ids));
        }
    }
    m_draws = {0, -1};
    EXPECT_EQ(choice.ChooseNewDeal(false, 0, Player(4), m_config).label.value_or(""), "easy: 1")
        << "below five wins the easy lines come first";
    m_config.gameDifficulty = {5, 100, 0, 0};
    EXPECT_FALSE(choice.ChooseNewDeal(false, 0, Player(7), m_config).label) << "fewer than five numbers";
}

TEST_F(DealChoiceTest, FirstDealOfTheDayWalksTheShuffledEasyOrder) {
    DealChoice choice = Make();
    choice.readWinConfig();
    // -1 is the count before the first use. Afterwards it is the next entry to deal, so the first
    // deal takes entry 0 and leaves 1.
    EXPECT_EQ(choice.easyDealsCount(), -1);
    auto first = choice.ChooseNewDeal(false, 0, Player(5, 0), m_config);
    std::string text = PlayerPrefsMgr::GetString(DealChoice::kEasyDealsOrder);
    ASSERT_FALSE(text.empty()) << "the order is shuffled at the first use";
    std::set<int> seen;
    for (int k = 0; k < 14; ++k)
        seen.insert(choice.GetEasyDealNo(k));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(first.label, "easy: " + std::to_string(choice.GetEasyDealNo(0)));
    EXPECT_FALSE(first.gameID) << "only the easy deals of the first wins record their line";
    // Ten more deals take entries 1..10 without a new shuffle and bring the count to 11.
    for (int k = 1; k <= 10; ++k) {
        auto deal = choice.ChooseNewDeal(false, 0, Player(9, 0), m_config);
        EXPECT_EQ(deal.label, "easy: " + std::to_string(choice.GetEasyDealNo(k)));
        EXPECT_EQ(PlayerPrefsMgr::GetString(DealChoice::kEasyDealsOrder), text) << "k " << k;
    }
    EXPECT_EQ(choice.easyDealsCount(), 11);
    // The first shuffle ran on an empty script, all zeros; other draws make a new order visible as
    // a changed text.
    m_draws = {3, 7, 1};
    choice.ChooseNewDeal(false, 0, Player(9, 0), m_config);
    EXPECT_NE(PlayerPrefsMgr::GetString(DealChoice::kEasyDealsOrder), text) << "shuffled again after 11";
    EXPECT_EQ(choice.easyDealsCount(), 1);
    m_draws = {0, -1};
    EXPECT_EQ(choice.ChooseNewDeal(false, 0, Player(9, 1), m_config).label, "game: 1")
        << "the second game of the day follows the difficulty rows";
}

TEST_F(DealChoiceTest, RandomRuleAtTheDefaultBounds) {
    const auto& b = m_config.winDealIntervals;
    const auto& p = m_config.winDealProbs;
    struct Case {
        int n, w;
        bool random;
    };
    // Between bounds, the wins are divided by the deals since the last bound: 29 is 14 past 15, so
    // 14 wins give 1.0, above 0.95, but 13 give about 0.93. 40 is 10 past 30, and 9 / 10 does not
    // exceed 0.9.
    const Case cases[] = {
        {0, 0, false}, {4, 4, false},  {5, 5, false},  {14, 9, false},  {14, 0, false}, // thresholds 1
        {15, 0, true}, {15, 10, true},                                                  // at a bound
        {16, 1, true}, {16, 0, false}, {29, 14, true}, {29, 13, false},                 // 14/14 > 0.95
        {30, 0, true},                                                                  // at a bound
        {31, 1, true}, {40, 9, false}, {40, 10, true},                                  // above 0.9
    };
    for (const Case& c : cases)
        EXPECT_EQ(DealChoice::NextGameIsRandomDeal(b, p, c.n, c.w), c.random)
            << c.n << " deals, " << c.w << " won";
    EXPECT_FALSE(DealChoice::NextGameIsRandomDeal(std::vector<int>{}, p, 15, 0));
    EXPECT_FALSE(DealChoice::NextGameIsRandomDeal(b, std::vector<float>{1, 1, 0.95f}, 15, 0));
    EXPECT_FALSE(DealChoice::NextGameIsRandomDeal(std::nullopt, p, 15, 0));
    EXPECT_TRUE(DealChoice::NextGameIsRandomDeal(std::vector<int>{5}, std::vector<float>{0.5f, 0.5f}, 3, 1))
        << "below the first bound: any win with no distance";

    DealChoice choice = Make();
    choice.readWinConfig();
    auto deal = choice.ChooseNewDeal(false, 0, Player(8, 1, 15, 0), m_config);
    EXPECT_EQ(deal.label, "random deal");
    EXPECT_FALSE(deal.targetSteps);
    EXPECT_TRUE(IsPermutation(deal.ids));
}

TEST_F(DealChoiceTest, FirstDealOfTheDayWinsOverTheRandomRule) {
    DealChoice choice = Make();
    choice.readWinConfig();
    auto deal = choice.ChooseNewDeal(false, 0, Player(8, 0, 15, 0), m_config);
    int line = choice.GetEasyDealNo(0);
    EXPECT_EQ(deal.label, "easy: " + std::to_string(line));
    EXPECT_EQ(ShiftOf(deal.ids), Shifted(100 + line)) << "the cards dealt are the easy line's";
    EXPECT_EQ(choice.easyDealsCount(), 1);
}

TEST_F(DealChoiceTest, ChallengeDealsItsLineAndSurvivesAMissingOne) {
    DealChoice choice = Make();
    int id = DealChoice::ChallengeID(5, 31, 365);
    EXPECT_EQ(id, 155);
    auto deal = choice.ChooseNewDeal(true, id, Player(0), m_config);
    EXPECT_EQ(ShiftOf(deal.ids), Shifted(300 + 155));
    EXPECT_EQ(deal.label, "challenge: 155");
    EXPECT_FALSE(deal.targetSteps) << "the target of a challenge line is not read";
    EXPECT_EQ(DealChoice::ChallengeID(12, 31, 373), 372) << "373 lines name a line per product";
    EXPECT_EQ(DealChoice::ChallengeID(3, 4, 0), -1);
    // The list is read again for the next deal; without its line the cards are shuffled, while the
    // label keeps the id.
    m_files["challenge"].clear();
    LogCapture log;
    auto none = choice.ChooseNewDeal(true, 4, Player(0), m_config);
    EXPECT_TRUE(IsPermutation(none.ids));
    EXPECT_EQ(none.label, "challenge: 4");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(DealChoiceTest, BrokenStoredOrdersAreRebuiltOrIgnored) {
    // This order is rebuilt in full with one error logged; the one below, with its empty number,
    // is not rebuilt and reads as 0.
    PlayerPrefsMgr::SetString(DealChoice::kEasyRoundsOrder, "0,1,x");
    PlayerPrefsMgr::SetString(DealChoice::kEasyDealsOrder, "4,,7");
    LogCapture log;
    DealChoice choice = Make();
    EXPECT_EQ(choice.easyRoundsOrder().size(), 15u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(choice.GetEasyDealNo(0), 0);
    // This order is read from the store at each call, so the same choice sees the new text.
    PlayerPrefsMgr::SetString(DealChoice::kEasyDealsOrder, "4,20,7");
    EXPECT_EQ(choice.GetEasyDealNo(1), 14) << "at most 14";
    EXPECT_EQ(choice.GetEasyDealNo(3), 0) << "no element 3";
}

// The shipped resources read through the game's own reader.
TEST_F(DealChoiceTest, ShippedResourcesFillEveryGroup) {
    engine::Files::SetResourcesDir(engine::Files::Join(testsupport::SourceDir(), "assets/resources"));
    LogCapture log;
    // The default constructor brings the game's own reader and draws, so the test checks sizes and
    // the lines that no draw decides.
    DealChoice choice;
    choice.readWinConfig();
    EXPECT_GE(choice.winTxtList().size(), 2000u);
    // The ends are running totals, so the differences are the sizes of the second to fourth
    // groups.
    EXPECT_GE(choice.stepNums()[0], 200);
    EXPECT_GE(choice.stepNums()[1] - choice.stepNums()[0], 200);
    EXPECT_GE(choice.stepNums()[2] - choice.stepNums()[1], 200);
    EXPECT_GE(choice.stepNums()[3] - choice.stepNums()[2], 200);
    auto easy = choice.ChooseNewDeal(false, 0, Player(0), m_config);
    EXPECT_EQ(easy.label, "easy: 0");
    auto challenge = choice.ChooseNewDeal(true, DealChoice::ChallengeID(12, 31, 373), Player(0), m_config);
    EXPECT_EQ(challenge.label, "challenge: 372");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}
