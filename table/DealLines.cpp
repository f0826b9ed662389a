/*
 * Turns a text resource into checked deal lines: each text line is parsed on its own, blank ones
 * are passed over, bad ones are logged and dropped, and a lookup by number reads the whole
 * resource again.
 */
#include "table/DealLines.h"

#include "engine/Log.h"
#include "framework/FileMgr.h"

std::optional<DealLine> DealLines::Parse(std::string_view text, bool needTarget) {
    if (auto deal = DealLine::Parse(text)) return deal;
    if (needTarget) return std::nullopt;
    // A challenge line may lack its target: read it as one with a target of 0.
    std::string padded(text);
    while (!padded.empty() && (padded.back() == ' ' || padded.back() == '\t'))
        padded.pop_back();
    if (padded.empty() || padded.back() != ']') return std::nullopt;
    // Puts a zero before the closing bracket, so 52 ids ending in "9]" end in "9,0]" and make up
    // the 53 elements. A line that is bad for another reason still fails the second parse.
    padded.insert(padded.size() - 1, ",0");
    return DealLine::Parse(padded);
}

std::vector<DealLine> DealLines::Read(const std::string& resource, bool needTarget) {
    std::vector<DealLine> out;
    std::vector<std::string> lines = FileMgr::ReadResourcesFile(resource, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = lines[i];
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.empty()) continue;
        auto deal = Parse(text, needTarget);
        if (!deal) {
            engine::Log::Error("DealLines", "skipped line " + std::to_string(i) + " of \"" + resource +
                                                "\": not 52 distinct card ids 1-52 and a step count");
            continue;
        }
        deal->line = static_cast<int>(i);
        out.push_back(std::move(*deal));
    }
    return out;
}

std::optional<DealLine> DealLines::ReadLine(const std::string& resource, int line, bool needTarget) {
    for (auto& deal : Read(resource, needTarget))
        if (deal.line == line) return deal;
    return std::nullopt;
}
