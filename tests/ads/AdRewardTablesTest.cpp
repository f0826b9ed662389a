// The arithmetic of the ad-rewarded features on tables: the wheel's weighted choice with a seeded
// random source, the check of a server wheel, the slow-down onto the winner and the lamp chase;
// the flip-card payouts; the spin button's query intervals and time-to-live texts and the
// watch-video countdown.
#include "ads/ButtonSpin.h"
#include "ads/ButtonWatchVideo.h"
#include "ads/FlipCard.h"
#include "ads/FlyBox.h"
#include "ads/LuckySpinWheel.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

// Calls static functions of the wheel, flip card, ad buttons and fly box directly with literal
// input, so no game, scene or ad is started. Two parameterised suites pair a row struct with a
// fixture, and GetParam() hands one row to the test body; the other tests carry their tables
// inline. Random engines, elapsed times and flip counts go in as arguments, and no test depends on
// another having run first.
struct WeightCase {
    const char* name;
    std::vector<int> weights;
    // A weight divided by the sum of the positive weights: {1, 1, 1, 2, 0} sums to 5, so the
    // fourth sector gets 2 / 5 = 0.4. A negative weight counts as 0 in that sum.
    std::vector<double> expected; // share of each sector
};

class WheelChoice : public testing::TestWithParam<WeightCase> {};

TEST_P(WheelChoice, FollowsTheWeights) {
    const WeightCase& c = GetParam();
    // The fixed seed repeats the same draws on each run, so the tolerance below cannot fail by
    // chance now and then.
    std::mt19937 random(20261229);
    std::vector<int> counts(c.weights.size(), 0);
    // With 20000 draws the standard deviation of a share is at most about 0.0035, so the tolerance
    // of 0.015 is more than four deviations wide. Fewer draws would need a wider tolerance.
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const int winner = LuckySpinWheel::PickWinner(c.weights, random);
        // Fatal checks, because the winner indexes counts just below and -1 would write outside
        // the vector.
        ASSERT_GE(winner, 0);
        ASSERT_LT(winner, static_cast<int>(c.weights.size()));
        ++counts[winner];
    }
    for (size_t i = 0; i < counts.size(); ++i) {
        // A weightless sector is compared exactly: the tolerance alone would let it win up to 300
        // times.
        if (c.expected[i] == 0)
            EXPECT_EQ(counts[i], 0) << c.name << " sector " << i << " has no weight and never wins";
        else
            EXPECT_NEAR(counts[i] / double(draws), c.expected[i], 0.015) << c.name << " sector " << i;
    }
}

// The generated test names may not hold spaces or hyphens, so they use the index, and the readable
// name appears in the failure text instead.
INSTANTIATE_TEST_SUITE_P(
    Tables, WheelChoice,
    testing::Values(WeightCase{"menu", {20, 60, 15, 3, 2}, {0.20, 0.60, 0.15, 0.03, 0.02}},
                    WeightCase{"in-game row 0", {1, 1, 1, 2, 0}, {0.2, 0.2, 0.2, 0.4, 0}},
                    WeightCase{"in-game row 1", {0, 1, 1, 3, 0}, {0, 0.2, 0.2, 0.6, 0}},
                    WeightCase{"in-game row 2", {0, 0, 1, 3, 1}, {0, 0, 0.2, 0.6, 0.2}},
                    WeightCase{"in-game row 3", {0, 0, 1, 2, 2}, {0, 0, 0.2, 0.4, 0.4}},
                    WeightCase{"negative adds nothing", {-5, 1, 0, 0, 1}, {0, 0.5, 0, 0, 0.5}},
                    WeightCase{"one sector", {0, 0, 0, 0, 7}, {0, 0, 0, 0, 1}}),
    [](const testing::TestParamInfo<WeightCase>& info) { return "Case" + std::to_string(info.index); });

TEST(WheelChoiceEdges, NoPositiveWeightHasNoWinner) {
    std::mt19937 random(1);
    EXPECT_EQ(LuckySpinWheel::PickWinner({0, 0, 0, 0, 0}, random), -1);
    EXPECT_EQ(LuckySpinWheel::PickWinner({-1, -2, 0, 0, 0}, random), -1);
    EXPECT_EQ(LuckySpinWheel::PickWinner({}, random), -1);
}

// Each engine advances only through its own calls, so the pairs stay equal only while the choice
// depends on nothing but the weights and the engine passed in.
TEST(WheelChoiceEdges, TheSameSeedGivesTheSameWinners) {
    std::mt19937 a(7), b(7);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(LuckySpinWheel::PickWinner({20, 60, 15, 3, 2}, a),
                  LuckySpinWheel::PickWinner({20, 60, 15, 3, 2}, b));
}

TEST(WheelTables, InGameRowsCycleByWatchedSpins) {
    EXPECT_EQ(LuckySpinWheel::InGameTable(0).weights, (std::vector<int>{1, 1, 1, 2, 0}));
    EXPECT_EQ(LuckySpinWheel::InGameTable(1).weights, (std::vector<int>{0, 1, 1, 3, 0}));
    EXPECT_EQ(LuckySpinWheel::InGameTable(2).weights, (std::vector<int>{0, 0, 1, 3, 1}));
    EXPECT_EQ(LuckySpinWheel::InGameTable(3).weights, (std::vector<int>{0, 0, 1, 2, 2}));
    EXPECT_EQ(LuckySpinWheel::InGameTable(4).weights, LuckySpinWheel::InGameTable(0).weights);
    // A negative count falls back to row 0 and does not wrap: wrapping -3 over four rows would
    // give row 1.
    EXPECT_EQ(LuckySpinWheel::InGameTable(-3).weights, LuckySpinWheel::InGameTable(0).weights);
    // Amounts and weights share the sector index. In row 2 the sectors of 200 and 175 have weight
    // 0, so 150 is the highest prize that can be won there.
    EXPECT_EQ(LuckySpinWheel::InGameTable(2).amounts, (std::vector<int>{200, 175, 150, 125, 110}));
    EXPECT_EQ(LuckySpinWheel::MenuTable().amounts, (std::vector<int>{50, 75, 100, 150, 200}));
}

struct ServerCase {
    const char* name;
    std::vector<int> amounts, weights;
    bool usable;
};

class ServerWheel : public testing::TestWithParam<ServerCase> {};

// A refused table comes back as an empty optional, so its contents are looked at only when there
// is a value.
TEST_P(ServerWheel, IsCheckedBeforeUse) {
    const ServerCase& c = GetParam();
    auto table = LuckySpinWheel::FromServer(c.amounts, c.weights);
    EXPECT_EQ(table.has_value(), c.usable) << c.name;
    if (table) {
        EXPECT_EQ(table->amounts.size(), 5u);
        EXPECT_EQ(table->weights.size(), 5u);
        // A row marked usable needs at least five amounts, or begin() + 5 would pass the end of
        // its vector.
        EXPECT_EQ(table->amounts, std::vector<int>(c.amounts.begin(), c.amounts.begin() + 5))
            << "the first five";
    }
}

// Amounts from 0 to 10000 pass, both ends included. The bad values in the seven-row case lie past
// the fifth entry and are ignored. Within the first five a negative weight refuses the whole
// table, whereas PickWinner merely counts it as 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, ServerWheel,
    testing::Values(ServerCase{"five good rows", {10, 20, 30, 40, 50}, {1, 1, 1, 1, 1}, true},
                    ServerCase{"seven rows, first five used",
                               {10, 20, 30, 40, 50, -1, 99999},
                               {0, 0, 0, 0, 3, -4, 0},
                               true},
                    ServerCase{"four rows", {10, 20, 30, 40}, {1, 1, 1, 1}, false},
                    ServerCase{"fewer weights", {10, 20, 30, 40, 50}, {1, 1, 1, 1}, false},
                    ServerCase{"negative amount", {10, -20, 30, 40, 50}, {1, 1, 1, 1, 1}, false},
                    ServerCase{"amount over the bound", {10, 20, 30, 40, 10001}, {1, 1, 1, 1, 1}, false},
                    ServerCase{"amount at the bound", {0, 20, 30, 40, 10000}, {1, 1, 1, 1, 1}, true},
                    ServerCase{"no positive weight", {10, 20, 30, 40, 50}, {0, 0, 0, 0, 0}, false},
                    ServerCase{"negative weight", {10, 20, 30, 40, 50}, {1, -1, 1, 1, 1}, false}),
    [](const testing::TestParamInfo<ServerCase>& info) { return "Case" + std::to_string(info.index); });

// The half-open range from -540 to -180 spans one full turn, so exactly one angle fits each
// sector. From 0 to sector 1 (72 degrees) it is -288; from 180 to sector 0 it is -540, since -180
// is excluded.
TEST(WheelMotion, TheSlowDownTurnsMoreThanHalfAndAtMostOneAndAHalfTurnsOntoTheWinner) {
    for (float present = -720; present <= 720; present += 7.5f) {
        for (int index = 0; index < 5; ++index) {
            const float needed = LuckySpinWheel::StopAngle(present, index);
            EXPECT_LT(needed, -180.f) << present << " " << index;
            EXPECT_GE(needed, -540.f) << present << " " << index;
            // std::fmod keeps the sign of its first argument, hence the shift. Rounding can leave
            // the end just under a full turn, so values near 0 and near 360 both count as on the
            // sector.
            float end = std::fmod(present + needed - index * 72.f, 360.f);
            if (end < 0) end += 360.f;
            EXPECT_TRUE(end < 0.01f || end > 359.99f) << "ends on sector " << index << " from " << present;
        }
    }
}

TEST(WheelMotion, DeceleratesEvenlyToRest) {
    const float needed = -400, speed = 400;
    const float T = LuckySpinWheel::SlowDownDuration(needed, speed);
    // Even braking from 400 to rest averages 200 per second, so 400 degrees take 2 seconds.
    EXPECT_FLOAT_EQ(T, 2.f);
    EXPECT_FLOAT_EQ(LuckySpinWheel::SlowDownAngle(needed, speed, 0), 0.f);
    EXPECT_FLOAT_EQ(LuckySpinWheel::SlowDownAngle(needed, speed, T), needed);
    // Without the hold, the braking curve would run backwards after T and reach +500 at 5 seconds.
    EXPECT_FLOAT_EQ(LuckySpinWheel::SlowDownAngle(needed, speed, 5), needed) << "held at the end";
    float last = 0;
    // Starts after 0, where the angle still equals last and the strict comparison would fail.
    for (float t = 0.1f; t < T; t += 0.1f) {
        const float a = LuckySpinWheel::SlowDownAngle(needed, speed, t);
        EXPECT_LT(a, last) << "keeps turning clockwise";
        last = a;
    }
}

// Fifteen lamps stand 24 degrees apart, and the index rises as the angle falls; -24 and 336 are
// the same position and give lamp 1.
TEST(WheelMotion, TheLampChaseFollowsTheAngle) {
    EXPECT_EQ(LuckySpinWheel::LampIndex(0, 15), 0);
    EXPECT_EQ(LuckySpinWheel::LampIndex(360 - 24, 15), 1);
    EXPECT_EQ(LuckySpinWheel::LampIndex(360 - 48, 15), 2);
    EXPECT_EQ(LuckySpinWheel::LampIndex(-24, 15), 1);
    EXPECT_EQ(LuckySpinWheel::LampSprite(0, false), 0);
    EXPECT_EQ(LuckySpinWheel::LampSprite(1, false), 1);
    EXPECT_EQ(LuckySpinWheel::LampSprite(3, true), 2);
    EXPECT_EQ(LuckySpinWheel::LampSprite(4, true), 3);
}

// The rows repeat every three flips: 3 gives row 0 again, and 7 gives row 1. The argument counts
// flips already made, so 2 stands for the third flip.
TEST(FlipCardPayouts, ByTheFlipsOfTheDay) {
    using A = std::array<int, 5>;
    const struct {
        int flips;
        A amounts;
    } cases[] = {{0, {125, 25, 75, 50, 100}},
                 {1, {75, 25, 50, 25, 50}},
                 {2, {75, 25, 25, 25, 50}},
                 {3, {125, 25, 75, 50, 100}},
                 {7, {75, 25, 50, 25, 50}}};
    for (const auto& c : cases)
        EXPECT_EQ(UIFlipCardDialog::Amounts(c.flips), c.amounts) << c.flips << " flips today";
    int best = 0;
    for (int v : UIFlipCardDialog::Amounts(2))
        best = std::max(best, v);
    EXPECT_EQ(best, 75) << "the third flip pays at most 75";
}

TEST(SpinButtonIntervals, HomeAskEveryTwoSecondsTheGameEveryEightToFifteen) {
    // Twenty draws pass the wrap: draw 7 gives 15 seconds, draw 8 gives 8 again. Home ignores the
    // draw.
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_EQ(ButtonSpin::QueryInterval(ButtonSpin::Position::Home, draw), 2.f);
        const float game = ButtonSpin::QueryInterval(ButtonSpin::Position::Game, draw);
        EXPECT_GE(game, 8.f);
        EXPECT_LE(game, 15.f);
        EXPECT_EQ(game, 8.f + static_cast<float>(draw % 8));
    }
}

TEST(SpinButtonIntervals, TimeToLiveTexts) {
    // Below 60 the main text is seconds alone, from 60 on minutes and seconds, with whole hours
    // dropped: 3725 is 1 h 2 min 5 s and reads 02:05. The fraction is cut from the main text, not
    // rounded, so 9.5 gives 09 and .5.
    const struct {
        float seconds;
        const char* main;
        const char* sub;
    } cases[] = {{20, "20", ".0"},       {9.5f, "09", ".5"},    {60, "01:00", ".0"},
                 {75.3f, "01:15", ".3"}, {3725, "02:05", ".0"}, {0, "00", ".0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ButtonSpin::MainCountdownText(c.seconds), c.main) << c.seconds;
        EXPECT_EQ(ButtonSpin::SubCountdownText(c.seconds), c.sub) << c.seconds;
    }
}

// Unlike the spin button's text, minutes stay even below 60 seconds, and negative time reads as
// zero.
TEST(WatchVideoCountdown, MinutesAndSecondsWithoutHours) {
    EXPECT_EQ(ButtonWatchVideo::CountdownText(3725), "02:05");
    EXPECT_EQ(ButtonWatchVideo::CountdownText(59), "00:59");
    EXPECT_EQ(ButtonWatchVideo::CountdownText(600), "10:00");
    EXPECT_EQ(ButtonWatchVideo::CountdownText(-5), "00:00");
}

TEST(FlyBoxFlight, AcrossTheScreenAndBack) {
    // The path is the width of 640 plus 100, flown twice at 130 per second: 1480 / 130, about 11.4
    // seconds.
    EXPECT_NEAR(UIFlyBox::FlightSeconds(640), (640 + 100) * 2 / 130.0, 1e-6);
}

} // namespace
