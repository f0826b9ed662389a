/*
 * Turns the tutorial's two JSON texts into step and deal objects kept in static storage. Parse
 * stores the steps before it reads the deals, because a deal names its steps by number and GetStep
 * resolves those numbers against the stored list. Steps are held by shared pointers, so deals and
 * callers refer to the same step objects. Bad single entries become empty slots or area None,
 * while a text that is not a JSON array makes Parse return false.
 */
#include "table/GuideParser.h"

#include "framework/JsonHelper.h"
#include "framework/Utils.h"
#include "table/Card.h"

#include <charconv>

namespace {

// The whole text as a decimal integer (surrounding blanks allowed).
std::optional<int> ParseInt(std::string_view text) {
    // Blanks go first because from_chars does not skip them; a text of blanks alone ends up empty
    // and gives none.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters, so "12a" gives none instead of 12. A number too
    // large for int sets ec and gives none as well.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// A missing key and an empty text both give an empty list. An unreadable code still takes its
// slot, so the cards after it keep their positions in the pile.
std::vector<std::optional<GuideCard>> CardList(const JsonData& row, const char* key) {
    std::vector<std::optional<GuideCard>> cards;
    if (!JsonHelper::ContainsKey(row, key)) return cards;
    std::string text = JsonHelper::GetString(row, key);
    if (text.empty()) return cards;
    for (const std::string& code : Utils::Split(text, ','))
        cards.push_back(GuideCard::FromCode(code));
    return cards;
}

// JSON that parses but is an object or a plain value is refused too, since Parse loops over rows.
std::optional<JsonData> Array(const std::string& text) {
    auto json = JsonHelper::ToObject(text);
    if (!json || !json->is_array()) return std::nullopt;
    return json;
}

} // namespace

GuideAreaInfo GuideAreaInfo::FromCode(int code) {
    GuideAreaInfo info;
    int area = code / 10;
    // Codes outside 0 to 39 become None, for example 45 with area 4. The index is stored
    // unchecked, and a row without "src" or "des" arrives here as 0, which is None as well.
    info.area = area >= 0 && area <= 3 ? static_cast<GuideArea>(area) : GuideArea::None;
    info.index = code % 10;
    return info;
}

bool GuideAreaInfo::IsCardInArea(const Card& card) const {
    switch (area) {
    case GuideArea::Draw:
        return card.cardStatus == CardStatus::Trans;
    case GuideArea::Foundation:
        // Guide indexes count from 1 and cardColumn from 0: code 24 matches a card on a foundation
        // whose cardColumn is 3.
        return card.cardStatus == CardStatus::Dest && card.cardColumn + 1 == index;
    case GuideArea::Table:
        return card.cardStatus == CardStatus::Table && card.cardColumn + 1 == index;
    default:
        return false;
    }
}

// Digits are read by position, so a number below ten needs its zero: "2051" is suit 2, number 5,
// face up. A leading blank shifts the digits and gives none; characters after the fourth are
// ignored.
std::optional<GuideCard> GuideCard::FromCode(const std::string& code) {
    if (code.size() < 4) return std::nullopt;
    auto suit = ParseInt(code.substr(0, 1));
    auto number = ParseInt(code.substr(1, 2));
    if (!suit || !number || *suit < 1 || *suit > 4 || *number < 1 || *number > 13) return std::nullopt;
    GuideCard card;
    card.cardInfo.cardSuit = static_cast<ConstData::eCardSuit>(*suit);
    card.cardInfo.cardNum = *number;
    card.front = code[3] == '1';
    return card;
}

std::optional<GuideHint> GuideHint::FromText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    GuideHint hint;
    hint.text = text;
    // Tests for the prefix at position 0 only; the prefix stays in the stored text.
    if (text.rfind("thumb", 0) == 0) {
        hint.when = GuideHintWhen::Tail;
        hint.type = GuideHintType::Thumb;
    }
    return hint;
}

bool GuideParser::Parse(const std::string& dealsText, const std::string& stepsText) {
    auto steps = Array(stepsText);
    if (!steps) return false;
    std::vector<GuideStepPtr> parsedSteps;
    for (const JsonData& row : *steps) {
        auto step = std::make_shared<GuideStep>();
        step->step = JsonHelper::GetInt(row, "step", 0);
        step->cards = JsonHelper::GetInt(row, "cards", 0);
        if (JsonHelper::ContainsKey(row, "hint"))
            step->hint = GuideHint::FromText(JsonHelper::GetString(row, "hint"));
        if (JsonHelper::ContainsKey(row, "method")) {
            std::string method = JsonHelper::GetString(row, "method");
            if (!method.empty()) step->method = method;
        }
        step->source = GuideAreaInfo::FromCode(JsonHelper::GetInt(row, "src", 0));
        step->destination = GuideAreaInfo::FromCode(JsonHelper::GetInt(row, "des", 0));
        parsedSteps.push_back(std::move(step));
    }
    // Must be stored before the deals are read, as GetStep below searches this list. Deals parsed
    // earlier keep their former steps alive through their own pointers.
    sSteps = std::move(parsedSteps);

    auto deals = Array(dealsText);
    if (!deals) return false;
    std::vector<GuideDeal> parsedDeals;
    for (const JsonData& row : *deals) {
        GuideDeal deal;
        deal.gid = JsonHelper::GetInt(row, "gid", 0);
        std::string stepList = JsonHelper::GetString(row, "steps");
        if (!stepList.empty())
            for (const std::string& number : Utils::Split(stepList, ',')) {
                auto n = ParseInt(number);
                deal.steps.push_back(n ? GetStep(*n) : nullptr);
            }
        deal.draw = CardList(row, "draw");
        // Slot 0 comes from "foundation1". The value is a number here, not text, and 0 or a
        // missing key means an empty foundation.
        for (int f = 0; f < 4; ++f) {
            int code = JsonHelper::GetInt(row, "foundation" + std::to_string(f + 1), 0);
            if (code != 0)
                deal.foundation[static_cast<size_t>(f)] = GuideCard::FromCode(std::to_string(code));
        }
        for (int c = 0; c < 7; ++c) {
            std::string key = "table" + std::to_string(c + 1);
            deal.tables[static_cast<size_t>(c)] = CardList(row, key.c_str());
        }
        parsedDeals.push_back(std::move(deal));
    }
    sDeals = std::move(parsedDeals);
    return true;
}

std::optional<std::vector<GuideDeal>> GuideParser::Deals() {
    return sDeals;
}

GuideStepPtr GuideParser::GetStep(int number) {
    if (!sSteps || number < 1) return nullptr;
    const auto& steps = *sSteps;
    // With steps numbered 1, 2, 3 in order, number 3 is found at once at index 2; the loop below
    // serves tables with gaps or another order.
    if (static_cast<size_t>(number) <= steps.size() && steps[static_cast<size_t>(number - 1)]->step == number)
        return steps[static_cast<size_t>(number - 1)];
    for (const auto& s : steps)
        if (s->step == number) return s;
    return nullptr;
}

void GuideParser::Clear() {
    sSteps.reset();
    sDeals.reset();
}
