// Deal lines as the resources hold them.
#include "klondike/DealLine.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace {

// Checks that DealLine::Parse accepts a bracketed list of the ids 1 to 52, each once, with a
// target after them, and that Format gives the same text back. Ordered builds a valid list with
// the ids in rising order and Line turns it into text. The refused texts are mainly that good line
// spoiled in one place.
std::string Line(const std::vector<int>& values, const std::string& sep = ",") {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? sep : "") + std::to_string(values[i]);
    return out + "]";
}

std::vector<int> Ordered(int target) {
    std::vector<int> v(52);
    std::iota(v.begin(), v.end(), 1);
    v.push_back(target);
    return v;
}

} // namespace

TEST(DealLine, ReadsFiftyTwoIdsAndTheTargetAndWritesThemBack) {
    auto line = DealLine::Parse(Line(Ordered(117)));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->ids.size(), 52u);
    EXPECT_EQ(line->ids[51], 52);
    EXPECT_EQ(line->targetSteps, 117);
    EXPECT_EQ(line->Format(), Line(Ordered(117)));
    EXPECT_TRUE(DealLine::Parse("  " + Line(Ordered(90), " , ") + " ")) << "JSON blanks are fine";
}

TEST(DealLine, RefusesAnythingButAPermutationWithATarget) {
    auto repeated = Ordered(100);
    // Index 3 held the 4, so 9 now occurs twice and 4 is missing while the count stays right.
    repeated[3] = 9;
    auto outOfRange = Ordered(100);
    outOfRange[0] = 53;
    auto noTarget = Ordered(100);
    noTarget.pop_back();
    auto extra = Ordered(100);
    extra.push_back(1);
    // The replace calls swap the character after the bracket, which is the whole first id, 1. The
    // 20-digit number put there is too large even for 64 bits.
    const std::string bad[] = {
        "",
        "[]",
        Line(repeated),
        Line(outOfRange),
        Line(noTarget),
        Line(extra),
        Line(Ordered(-1)),
        Line(Ordered(100)) + "x",
        Line(Ordered(100)).substr(1),
        Line(Ordered(100)).replace(1, 1, "1.5"),
        Line(Ordered(100)).replace(1, 1, "\"1\""),
        "[1,2,,3]",
        Line(Ordered(100)).replace(1, 1, "99999999999999999999"),
    };
    for (const std::string& text : bad)
        EXPECT_FALSE(DealLine::Parse(text)) << text;
}
