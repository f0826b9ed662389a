/*
 * Checks the helpers in Utils one by one: date and time conversion, weighted draws, version
 * numbers, array helpers, a Bezier curve and canvas queries. The date tests do not use the
 * machine's clock; they install a manual or a shifting one through engine::Time and take it out
 * again at the end, because that setting is shared by the whole process. The tests that compare
 * frequencies or repeated draws seed their generator, so their counts come out the same on each
 * run. Most other tests are tables of inputs and expected results, in which the edge cases carry
 * the rules.
 */
#include "framework/Utils.h"

#include "engine/Time.h"
#include "support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <map>
#include <memory>

namespace {

using DateTime = Utils::DateTime;
using Kind = Utils::DateKind;

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return {y, mo, d, h, mi, s, ms, Kind::Local};
}
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return {y, mo, d, h, mi, s, ms, Kind::Utc};
}

// Puts the wall clock at a local date in a zone of the given offset.
class WallClockTest : public ::testing::Test {
protected:
    // Takes the test's clock out again, so that a later test does not run at this one's date.
    void TearDown() override { engine::Time::SetWallClock(nullptr); }
    // ClockSeconds reads the date as if it were UTC, so subtracting the offset gives the real Unix
    // time. Midnight on 1 June with 7200 becomes 22:00 UTC on 31 May. Each call installs a new
    // clock in place of the last.
    void SetLocalNow(const DateTime& local, int offset) {
        m_clock = std::make_shared<engine::ManualWallClock>(local.ClockSeconds() - offset, offset);
        engine::Time::SetWallClock(m_clock);
    }
    std::shared_ptr<engine::ManualWallClock> m_clock;
};

// A zone that moves from +1 h to +2 h at a given Unix second.
class ShiftingZone : public engine::WallClock {
public:
    explicit ShiftingZone(double change) : m_change(change) {}
    double UnixNow() override { return m_change; }
    // The change second itself already has the new offset. UnixNow returns that same second, so
    // "now" counts as after the change.
    int UtcOffsetSeconds(double unix) override { return unix < m_change ? 3600 : 7200; }

private:
    double m_change;
};

} // namespace

TEST_F(WallClockTest, UnixAndLocalStampConversions) {
    SetLocalNow(Local(2024, 6, 1), 7200);
    EXPECT_EQ(Utils::ConvertFromUnixTimestamp(0), Utc(1970, 1, 1));
    EXPECT_EQ(Utils::ConvertFromUnixTimestamp(1709164800.5), Utc(2024, 2, 29, 0, 0, 0, 500));
    // Stamps before 1970 count backwards from the epoch, so -1 is the last second of 1969.
    EXPECT_EQ(Utils::ConvertFromUnixTimestamp(-1), Utc(1969, 12, 31, 23, 59, 59));
    // A local stamp is a clock reading: no zone conversion.
    EXPECT_EQ(Utils::ConvertFromLocalTimestamp(1709164800), Local(2024, 2, 29));

    // To Unix: local dates through the zone, whole seconds by floor.
    EXPECT_EQ(Utils::ConvertToUnixTimestamp(Local(2024, 1, 1, 2, 0, 0, 900)), 1704067200.0);
    EXPECT_EQ(Utils::ConvertToUnixTimestamp(Utc(2024, 1, 1, 0, 0, 0, 900)), 1704067200.0);
    // This moment is -0.5 s, and floor makes it -1. Cutting toward zero would give 0, a second in
    // the wrong year.
    EXPECT_EQ(Utils::ConvertToUnixTimestamp(Utc(1969, 12, 31, 23, 59, 59, 500)), -1.0);

    // The stamps go to local time and back, so the offset added by ToLocalTime has to be taken off
    // again exactly.
    for (double stamp : {0.0, 951782400.0, 1704067199.0, 4102444800.0})
        EXPECT_EQ(Utils::ConvertToUnixTimestamp(Utils::ConvertFromUnixTimestamp(stamp).ToLocalTime()), stamp);

    // Out-of-range and NaN stamps stay within the calendar instead of failing.
    EXPECT_EQ(Utils::ConvertFromUnixTimestamp(1e300).year, 9999);
    EXPECT_EQ(Utils::ConvertFromUnixTimestamp(-1e300).year, 1);
    // NaN cannot be clamped to either end of the calendar, so it has a result of its own, the
    // epoch.
    EXPECT_EQ(Utils::ConvertFromUnixTimestamp(std::nan("")), Utc(1970, 1, 1));
}

TEST_F(WallClockTest, NowAndLocalDateComeFromTheWallClock) {
    SetLocalNow(Local(2024, 12, 31, 23, 30), -18000);
    EXPECT_EQ(Utils::Now(), Local(2024, 12, 31, 23, 30));
    // 23:30 at five hours behind UTC is 04:30 on the next day, so the two clocks differ even in
    // the year. DateString has to follow the local one.
    EXPECT_EQ(Utils::UtcNow(), Utc(2025, 1, 1, 4, 30));
    EXPECT_EQ(Utils::Now().DateString(), "2024-12-31");
}

TEST(UtilsDates, LocalToUtcUsesTheOffsetOfThatMoment) {
    const double change = Utc(2024, 3, 31, 1).ClockSeconds();
    engine::Time::SetWallClock(std::make_shared<ShiftingZone>(change));
    // The offset has to be that of the converted moment. With the offset of "now", +2 h, the first
    // line would give 23:00 on the 30th instead of midnight.
    EXPECT_EQ(Local(2024, 3, 31, 1).ToUniversalTime(), Utc(2024, 3, 31, 0)); // before: +1 h
    EXPECT_EQ(Local(2024, 3, 31, 5).ToUniversalTime(), Utc(2024, 3, 31, 3)); // after: +2 h
    EXPECT_EQ(Utc(2024, 3, 31, 3).ToLocalTime(), Local(2024, 3, 31, 5));
    // This test has no fixture to put the clock back, so it does so itself.
    engine::Time::SetWallClock(nullptr);
}

TEST_F(WallClockTest, IsPastDaysComparesCalendarDates) {
    struct Case {
        DateTime now;
        DateTime stamp;
        bool past;
    };
    // Only the dates count, not the hours between them: 23:59 yesterday is past at 10:00 although
    // just ten hours have gone by, while 00:00 today is not.
    const Case cases[] = {
        {Local(2024, 12, 20, 10), Local(2024, 12, 19, 23, 59), true},  // yesterday 23:59
        {Local(2024, 12, 20, 10), Local(2024, 12, 20, 0, 0), false},   // today 00:00
        {Local(2024, 12, 20, 10), Local(2024, 12, 20, 23, 59), false}, // later today
        {Local(2024, 12, 20, 10), Local(2024, 11, 25), true},          // earlier month, later day
        {Local(2025, 1, 1, 0, 30), Local(2024, 12, 31), true},         // last year's 31 December
        {Local(2025, 1, 1, 0, 30), Local(2025, 1, 1), false},
        // A date later than today (a clock set back) is not past.
        {Local(2024, 12, 20, 10), Local(2024, 12, 21), false},
        {Local(2024, 12, 20, 10), Local(2025, 1, 5), false},
        {Local(2024, 12, 20, 10), Local(2025, 12, 1), false},
        // Today is the local date, not the UTC one (UTC is still on the 20th here).
        {Local(2024, 12, 21, 0, 30), Local(2024, 12, 20, 12), true},
    };
    for (const Case& c : cases) {
        SetLocalNow(c.now, 3600);
        // The stamp is passed as a local clock reading, without taking off the zone offset that
        // SetLocalNow applies to the current time.
        EXPECT_EQ(Utils::IsPastDays(c.stamp.ClockSeconds()), c.past)
            << c.stamp.DateString() << " on " << c.now.DateString();
    }
}

TEST_F(WallClockTest, DayDiffCountsWholeDaysTowardZero) {
    // Only the offset matters here: the mixed pairs need it to bring their local date to UTC.
    SetLocalNow(Local(2024, 1, 1), 7200);
    struct Case {
        DateTime a, b;
        int days;
    };
    // The result is b minus a, cut toward zero: -1.5 days give -1, where floor would give -2. In
    // the last pair 03:00 local is 01:00 UTC, so 25 hours count as one day.
    const Case cases[] = {
        {Local(2024, 1, 1), Local(2024, 1, 2), 1},
        {Local(2024, 1, 1), Local(2024, 1, 1, 23, 59, 59, 999), 0},
        {Local(2024, 1, 3, 12), Local(2024, 1, 2), -1}, // -1.5 days
        {Local(2024, 2, 28), Local(2024, 3, 1), 2},     // leap year
        {Local(2023, 2, 28), Local(2023, 3, 1), 1},
        {Local(2023, 1, 1), Local(2024, 1, 1), 365},
        // Mixed kinds are compared in UTC: the local 01:00 on the 2nd is 23:00 UTC on the 1st.
        {Utc(2024, 1, 1), Local(2024, 1, 2, 1), 0},
        {Utc(2024, 1, 1), Local(2024, 1, 2, 3), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::DayDiff(c.a, c.b), c.days) << c.a.DateString() << " -> " << c.b.DateString();
}

TEST(UtilsRandom, RandomIndexWalksPositiveWeights) {
    const std::vector<int> weights{0, 3, 0, 1};
    // The draw r runs from 1 to the sum of the weights, here 4. Values 1 to 3 fall to index 1 and
    // 4 to index 3, so an index of weight 0 gets no value at all.
    const std::map<int64_t, int> expected{{1, 1}, {2, 1}, {3, 1}, {4, 3}};
    for (auto [r, index] : expected)
        EXPECT_EQ(Utils::RandomIndex(weights, r), index) << "r = " << r;

    Utils::SeedRandom(7);
    std::array<int, 4> counts{};
    for (int i = 0; i < 4000; ++i)
        ++counts.at(static_cast<size_t>(Utils::RandomIndex(weights)));
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[2], 0);
    // Three quarters of 4000 draws are 3000, with a standard deviation of about 27, so 150 leaves
    // wide room. The at() above throws if an index lies outside the weights.
    EXPECT_NEAR(counts[1], 3000, 150);

    // The same seed gives the same draws.
    std::vector<int> first, second;
    Utils::SeedRandom(42);
    for (int i = 0; i < 20; ++i)
        first.push_back(Utils::RandomIndex({1, 1, 1, 1}));
    // Seeding again starts the sequence over. Without it the second loop would carry on where the
    // first one stopped.
    Utils::SeedRandom(42);
    for (int i = 0; i < 20; ++i)
        second.push_back(Utils::RandomIndex({1, 1, 1, 1}));
    EXPECT_EQ(first, second);
}

TEST(UtilsRandom, RandomIndexWithNothingToDrawGivesZero) {
    // In each case the weights are empty or sum to zero or less: 2 - 5 + 1 = -2. The 0 returned is
    // no valid index for an empty list, so a caller has to check for that first.
    const std::vector<std::vector<int>> cases{{}, {0, 0}, {-1, 0}, {2, -5, 1}, {0, -3}};
    for (const auto& weights : cases)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(Utils::RandomIndex(weights), 0);
    // A sum beyond 32 bits is drawn without overflow.
    for (int i = 0; i < 20; ++i)
        EXPECT_THAT(Utils::RandomIndex({INT_MAX, 0, INT_MAX}), testing::AnyOf(0, 2));
}

TEST(UtilsVersion, ConvertVersionStringToNumber) {
    // The number is major x 10000 + minor x 100 + patch, so 1.2.3 gives 10203. Exactly three
    // numeric parts are needed. 300000.0.0 would be 3,000,000,000, too much for an int, and gives
    // 0, while 214748.36.47 just reaches the largest int.
    const std::vector<std::pair<std::string, int>> cases{
        {"10.20.30", 102030},
        {"4.0.0", 40000},
        {"1.2.3", 10203},
        {" 1.2.3 ", 10203},
        {"1.2", 0},
        {"1.2.3.4", 0},
        {"", 0},
        {"1.x.3", 0},
        {"1..3", 0},
        {"1.2.3.", 0},
        {"v1.2.3", 0},
        {"1.2.3a", 0},
        {"99999999999.0.0", 0},
        {"300000.0.0", 0},
        {"214748.36.47", 2147483647},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(Utils::ConvertVersionStringToNumber(text), number) << text;

    // The capture starts after the table, so the warning it finds comes from this one call.
    testsupport::LogCapture log;
    Utils::ConvertVersionStringToNumber("1.2");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "1.2"));
}

namespace {
enum class Suit { Spade, Heart, Club };
struct Item {
    int id;
    std::string label; // not part of equality
    // The array helpers compare with this operator, so a search finds an item by its id even if
    // the label differs.
    bool operator==(const Item& o) const { return id == o.id; }
};
} // namespace

TEST(UtilsArrays, IndexOfAndContains) {
    const std::vector<int> numbers{3, 5, 5};
    EXPECT_EQ(Utils::ArrayIndexOf(numbers, 5), 1);
    EXPECT_EQ(Utils::ArrayIndexOf(numbers, 4), -1);
    // A null array counts as one without elements. The cast is needed because a bare nullptr gives
    // the template no element type to work with.
    EXPECT_EQ(Utils::ArrayIndexOf(static_cast<const std::vector<int>*>(nullptr), 5), -1);
    EXPECT_EQ(Utils::ArrayIndexOf(&numbers, 3), 0);
    EXPECT_FALSE(Utils::ArrayContains(static_cast<const std::vector<int>*>(nullptr), 3));

    const Suit suits[] = {Suit::Heart, Suit::Club};
    EXPECT_EQ(Utils::ArrayIndexOf(suits, Suit::Club), 1);
    EXPECT_FALSE(Utils::ArrayContains(suits, Suit::Spade));

    const std::vector<Item> items{{1, "a"}, {2, "b"}};
    EXPECT_EQ(Utils::ArrayIndexOf(items, Item{2, "other"}), 1);
    EXPECT_TRUE(Utils::ArrayContains(items, Item{1, ""}));
}

TEST(UtilsArrays, CopyArrayCopiesAllOrNothing) {
    struct Case {
        // begin is the position in the target, not in the source, which is read from its start.
        // Without a length the whole source is copied, so begin 2 needs 2 + 3 = 5 places and just
        // fits.
        int begin;
        std::optional<int> length;
        std::vector<int> result;
    };
    const std::vector<int> from{1, 2, 3};
    const Case cases[] = {
        {0, std::nullopt, {1, 2, 3, 0, 0}},
        {2, std::nullopt, {0, 0, 1, 2, 3}},
        {3, std::nullopt, {0, 0, 0, 0, 0}}, // one element too short: nothing at all
        {3, 2, {0, 0, 0, 1, 2}},
        {0, 0, {0, 0, 0, 0, 0}},
        {0, 4, {0, 0, 0, 0, 0}},  // more than from holds
        {-1, 1, {0, 0, 0, 0, 0}}, // before the start
        {1, -1, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A fresh target for each case, because the call writes into it and a refused copy has to
        // show five zeros.
        std::vector<int> to(5, 0);
        Utils::CopyArray(from, to, c.begin, c.length);
        EXPECT_EQ(to, c.result) << "begin " << c.begin << " length " << c.length.value_or(-99);
    }
}

TEST(UtilsArrays, RandomSortListGivesEveryOrderEquallyOften) {
    const std::vector<int> list{1, 2, 3};
    std::mt19937 gen(12345);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i)
        ++orders[Utils::RandomSortList(list, gen)];
    EXPECT_EQ(orders.size(), 6u);
    // Three elements have six orders, so 6000 shuffles should give about 1000 each. The standard
    // deviation is about 29, so 150 is a bound of five of them.
    for (const auto& [order, count] : orders)
        EXPECT_NEAR(count, 1000, 150);

    std::vector<int> cards(52);
    for (int i = 0; i < 52; ++i)
        cards[static_cast<size_t>(i)] = i + 1;
    const std::vector<int> copy = cards;
    std::vector<int> shuffled = Utils::RandomSortList(cards);
    // The shuffle works on a copy and returns it; the list passed in keeps its order.
    EXPECT_EQ(cards, copy);
    EXPECT_THAT(shuffled, testing::UnorderedElementsAreArray(cards));
    EXPECT_TRUE(Utils::RandomSortList(std::vector<int>{}).empty());
}

TEST(UtilsGeometry, CalculateBezierPoint) {
    const engine::Vec3 p0{0, 0, 0}, p1{8, 0, 0}, p2{8, 8, 0}, p3{0, 8, 8};
    EXPECT_EQ(Utils::CalculateBezierPoint(0, p0, p1, p2, p3), p0);
    EXPECT_EQ(Utils::CalculateBezierPoint(1, p0, p1, p2, p3), p3);
    // At one half the four points weigh 1/8, 3/8, 3/8 and 1/8. So x is 3 + 3 = 6, y is 3 + 1 = 4
    // and z is 1.
    EXPECT_EQ(Utils::CalculateBezierPoint(0.5f, p0, p1, p2, p3), (engine::Vec3{6, 4, 1}));
}

class UtilsCanvasTest : public testsupport::RuntimeTest {};

TEST_F(UtilsCanvasTest, NoCanvasGivesZeroSizeAndAFiniteScale) {
    EXPECT_EQ(Utils::GetCanvasSize(), (engine::Vec2{0, 0}));
    // The scale falls back to 1 and not to 0, so code that divides by it still gets a finite
    // number.
    EXPECT_EQ(Utils::GetCanvasScaleY(), 1.f);
    // An object that merely bears the name Canvas changes nothing.
    World().CreateObject("Canvas");
    EXPECT_EQ(Utils::GetCanvasScaleY(), 1.f);
    EXPECT_FALSE(Utils::IsIpad());
}
