#pragma once
// Bounded JSON parsing for text from outside (files, the network, native messages): a document
// larger than its size limit or nested deeper than its depth limit is refused before the parser
// sees it, so a hostile document can neither exhaust memory nor overflow the stack of the
// recursive walks (dump, compare, copy) that follow a parse. Never throws.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Json {

// Deepest nesting of objects and arrays accepted.
constexpr int kMaxDepth = 64;
// Largest document accepted unless the caller sets its own limit (a data table or a saved
// snapshot is a few kilobytes; the largest is well under a megabyte).
constexpr size_t kMaxBytes = size_t(4) << 20;

struct Limits {
    size_t maxBytes = kMaxBytes;
    int maxDepth = kMaxDepth;
};

// The text of a document, never throwing. The JSON library throws on a string that is not UTF-8
// (a path, a name or any other text from outside can be any bytes); here such bytes become
// U+FFFD, so a write or a message goes out instead of ending the program. Every dump of the
// program goes through these.
std::string Dump(const nlohmann::json& document, int indent = -1);
std::string Dump(const nlohmann::ordered_json& document, int indent = -1);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF), as a JSON string must be.
bool IsValidUtf8(std::string_view text);

// Deepest nesting of objects and arrays outside strings; counting stops once past limit.
int NestingDepth(std::string_view text, int limit);

// The parsed document, or nothing with the reason in why (when given): over a limit or malformed.
std::optional<nlohmann::json> Parse(std::string_view text, std::string* why = nullptr, Limits limits = {});
std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, std::string* why = nullptr,
                                                   Limits limits = {});

} // namespace engine::Json
