#pragma once
// One line of the deal resources "win", "easy" and "challenge": a JSON array of the 52 card ids
// of a deal (columns 0-6 from positions 0-27, the stock bottom-up from 28-51) and the deal's
// target step count (element 52).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DealLine {
    static constexpr int kIds = 52;
    static constexpr int kElements = 53;

    std::vector<int> ids; // 52 different ids 1..52
    int targetSteps = 0;
    int line = -1; // the line's number in its resource, from 0, when it was read from one

    // Reads a line: a JSON array (blanks allowed) of exactly 53 integers whose first 52 are the
    // ids 1..52 once each and whose last is not negative. Anything else gives nothing.
    static std::optional<DealLine> Parse(std::string_view text);
    // The line as the resources hold it: "[id,id,...,target]" without blanks.
    std::string Format() const;
};
