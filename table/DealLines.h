#pragma once
// The deal lines of the built-in text resources ("win", "easy", "challenge"): one JSON array per
// line, the 52 card ids in deal order and then the target step count. Lines are checked when
// read; a line that is not a deal is skipped with a log line.
#include "klondike/DealLine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DealLines {
public:
    // A JSON array of integers: 52 distinct ids 1..52 and the target steps (53 elements); without
    // needTarget (challenge lines) the 53rd element may be missing.
    static std::optional<DealLine> Parse(std::string_view text, bool needTarget = true);
    // The valid lines of a resource, in order, each with its own line number.
    static std::vector<DealLine> Read(const std::string& resource, bool needTarget = true);
    // The line with that number, if it is valid.
    static std::optional<DealLine> ReadLine(const std::string& resource, int line, bool needTarget = true);
};
