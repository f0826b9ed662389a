/*
 * Writes JSON as text and parses text under size and depth limits. Both parse functions go through
 * Bounded, which checks the byte count, then has NestingDepth scan the raw text, and calls the
 * library parser only when both limits hold. IsValidUtf8 is a separate check that the parsing does
 * not use.
 */
#include "engine/Json.h"

#include <algorithm>

namespace engine::Json {

std::string Dump(const nlohmann::json& document, int indent) {
    return document.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Dump(const nlohmann::ordered_json& document, int indent) {
    return document.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        // 0xC0 and 0xC1 are left out because they could only begin overlong forms. They end in the
        // last branch, as do stray continuation bytes.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;  // overlong
            if (c == 0xED) high = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;  // overlong
            if (c == 0xF4) high = 0x8F; // past U+10FFFF
        } else {
            return false;
        }
        // Tested before the following bytes are read, so a sequence cut off at the end is refused
        // without reading past it.
        if (i + length > n) return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        // The narrowed range acts here: 0xE0 0x80 fails because 0x80 is below 0xA0, while 0xE0
        // 0xA0 passes.
        if (second < low || second > high) return false;
        for (size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < 0x80 || next > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string and
            // brackets after it stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            // The result is then limit + 1: four opening brackets with a limit of 2 return 3,
            // which is enough for the caller's comparison.
            if (deepest > limit) break;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

namespace {

// Shared by both document types, so their limits and reasons cannot drift apart.
template <class J> std::optional<J> Bounded(std::string_view text, std::string* why, Limits limits) {
    auto refuse = [&](std::string reason) -> std::optional<J> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Text of exactly maxBytes is still accepted. The size goes first because it costs nothing,
    // while the depth needs a scan.
    if (text.size() > limits.maxBytes)
        return refuse("JSON of " + std::to_string(text.size()) + " bytes, over the limit of " +
                      std::to_string(limits.maxBytes));
    if (NestingDepth(text, limits.maxDepth) > limits.maxDepth)
        return refuse("JSON nested deeper than " + std::to_string(limits.maxDepth) + " levels");
    try {
        // The false turns off parse exceptions; malformed text gives a discarded value instead.
        // The handlers below remain for other failures, such as lack of memory.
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

// The result holds object keys in sorted order; ParseOrdered keeps them as they stood in the text.
std::optional<nlohmann::json> Parse(std::string_view text, std::string* why, Limits limits) {
    return Bounded<nlohmann::json>(text, why, limits);
}

std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, std::string* why, Limits limits) {
    return Bounded<nlohmann::ordered_json>(text, why, limits);
}

} // namespace engine::Json
