#include "table/DealLines.h"

#include "engine/Log.h"
#include "framework/FileMgr.h"
#include "table/KlondikeLayout.h"

#include <nlohmann/json.hpp>

std::optional<DealLine> DealLines::Parse(std::string_view text, bool needTarget) {
    auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_array()) return std::nullopt;
    size_t n = json.size();
    if (n != 53 && !(n == 52 && !needTarget)) return std::nullopt;
    DealLine deal;
    for (size_t i = 0; i < n; ++i) {
        const auto& v = json[i];
        if (!v.is_number_integer()) return std::nullopt;
        auto value = v.get<int64_t>();
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        if (i < 52)
            deal.ids.push_back(static_cast<int>(value));
        else
            deal.targetSteps = static_cast<int>(value);
    }
    if (!KlondikeLayout::IsValidDeal(deal.ids) || deal.targetSteps < 0) return std::nullopt;
    return deal;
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
