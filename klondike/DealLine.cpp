/*
 * Converts one deal between its text line and a DealLine: Parse takes the JSON subset a deal needs
 * by hand and refuses anything else, and Format writes the same form back.
 */
#include "klondike/DealLine.h"

#include "klondike/KlondikeLayout.h"

#include <charconv>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

std::optional<DealLine> DealLine::Parse(std::string_view text) {
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
    };
    skip();
    if (i >= text.size() || text[i] != '[') return std::nullopt;
    ++i;
    std::vector<int> values;
    while (true) {
        skip();
        int value = 0;
        // from_chars skips no blanks, hence the skip() before it; it refuses a leading '+' and
        // numbers too big for int.
        auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
        if (ec != std::errc()) return std::nullopt;
        i = static_cast<size_t>(end - text.data());
        if (i < text.size() && (text[i] == '.' || text[i] == 'e' || text[i] == 'E')) return std::nullopt;
        values.push_back(value);
        // Stops at the 54th number, so a long line cannot grow the vector further.
        if (values.size() > static_cast<size_t>(kElements)) return std::nullopt;
        skip();
        if (i >= text.size()) return std::nullopt;
        if (text[i] == ']') break;
        if (text[i] != ',') return std::nullopt;
        ++i;
    }
    ++i;
    skip();
    if (i != text.size() || values.size() != static_cast<size_t>(kElements)) return std::nullopt;
    // IsValidDeal looks at the first 52 values only, so the target in element 52 is tested apart.
    if (!KlondikeLayout::IsValidDeal(values) || values.back() < 0) return std::nullopt;
    DealLine line;
    line.targetSteps = values.back();
    values.pop_back();
    line.ids = std::move(values);
    return line;
}

std::string DealLine::Format() const {
    std::string out = "[";
    for (int id : ids) {
        out += std::to_string(id);
        out += ',';
    }
    out += std::to_string(targetSteps);
    out += ']';
    return out;
}
