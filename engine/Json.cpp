#include "engine/Json.h"

#include <algorithm>

namespace engine::Json {

int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

namespace {

template <class J> std::optional<J> Bounded(std::string_view text, std::string* why, Limits limits) {
    auto refuse = [&](std::string reason) -> std::optional<J> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes)
        return refuse("JSON of " + std::to_string(text.size()) + " bytes, over the limit of " +
                      std::to_string(limits.maxBytes));
    if (NestingDepth(text, limits.maxDepth) > limits.maxDepth)
        return refuse("JSON nested deeper than " + std::to_string(limits.maxDepth) + " levels");
    try {
        J parsed = J::parse(text, nullptr, false);
        if (parsed.is_discarded()) return refuse("malformed JSON");
        return parsed;
    } catch (const std::exception& e) {
        return refuse(std::string("malformed JSON: ") + e.what());
    } catch (...) {
        return refuse("malformed JSON");
    }
}

} // namespace

std::optional<nlohmann::json> Parse(std::string_view text, std::string* why, Limits limits) {
    return Bounded<nlohmann::json>(text, why, limits);
}

std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, std::string* why, Limits limits) {
    return Bounded<nlohmann::ordered_json>(text, why, limits);
}

} // namespace engine::Json
