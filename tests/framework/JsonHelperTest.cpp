/*
 * Checks reading typed values out of parsed JSON and turning text into JSON without exceptions.
 * Most getter tests wrap a literal into a one-member object, read it back and compare it with a
 * default chosen to stand out. The parsing tests follow a text through the rough shape test, the
 * nesting limit and the parser. A text refused at one of these stages gives an empty optional.
 */
#include "framework/JsonHelper.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {
// An object {"v": <member>} parsed from text.
JsonData WithMember(const std::string& member) {
    auto data = JsonHelper::ToObject("{\"v\": " + member + "}");
    EXPECT_TRUE(data.has_value()) << member;
    // The check above does not end the test, so an empty value is returned when parsing failed.
    // Reading an empty optional directly would be undefined.
    return data.value_or(JsonData());
}
} // namespace

TEST(JsonHelper, GetIntNarrowsAndTruncates) {
    struct Case {
        std::string member;
        int expected;
    };
    // Whole numbers keep only their low 32 bits: 4294967297 is 2^32 + 1 and gives 1, 2147483648 is
    // 2^31 and turns negative, and 2^64 - 1 has all bits set and gives -1. Fractions are cut
    // towards zero. The default of 99 marks the types that are not converted.
    const Case cases[] = {
        {"7", 7},
        {"2.9", 2},
        {"-2.9", -2},
        {"\"2\"", 99},
        {"4294967297", 1}, // high bits dropped
        {"2147483648", INT_MIN},
        {"-1", -1},
        {"18446744073709551615", -1},
        {"1e20", INT_MAX}, // doubles saturate
        {"-1e20", INT_MIN},
        {"null", 99},
        {"true", 99},
        {"[1]", 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonHelper::GetInt(WithMember(c.member), "v", 99), c.expected) << c.member;

    // Without a key the data itself is read; a missing member or a non-object gives the default.
    EXPECT_EQ(JsonHelper::GetInt(JsonData(5.5)), 5);
    // Text is not converted even when it holds a digit.
    EXPECT_EQ(JsonHelper::GetInt(JsonData("5"), 3), 3);
    // The cast selects the overload that takes a pointer, where null counts as missing data.
    EXPECT_EQ(JsonHelper::GetInt(static_cast<const JsonData*>(nullptr), 3), 3);
    EXPECT_EQ(JsonHelper::GetInt(WithMember("1"), "w", 4), 4);
    EXPECT_EQ(JsonHelper::GetInt(JsonData::array({1, 2}), "v", 4), 4);
    // NaN has no integer value to truncate or saturate to, so the default is returned.
    EXPECT_EQ(JsonHelper::GetInt(JsonData(std::numeric_limits<double>::quiet_NaN()), 6), 6);
}

TEST(JsonHelper, GetLongDoubleFloatAndString) {
    // The same number that GetInt cuts down to 1 fits into 64 bits and comes through whole.
    EXPECT_EQ(JsonHelper::GetLong(WithMember("4294967297"), "v"), 4294967297LL);
    EXPECT_EQ(JsonHelper::GetLong(WithMember("-2.9"), "v"), -2);
    EXPECT_EQ(JsonHelper::GetLong(WithMember("12"), "v"), 12);
    // A double beyond the range stops at the largest value instead of wrapping.
    EXPECT_EQ(JsonHelper::GetLong(WithMember("1e30"), "v"), INT64_MAX);
    EXPECT_EQ(JsonHelper::GetLong(WithMember("\"12\""), "v", -5), -5);

    EXPECT_EQ(JsonHelper::GetDouble(WithMember("3"), "v"), 3.0);
    EXPECT_EQ(JsonHelper::GetDouble(WithMember("4294967297"), "v"), 4294967297.0);
    EXPECT_EQ(JsonHelper::GetDouble(WithMember("0.25"), "v"), 0.25);
    EXPECT_EQ(JsonHelper::GetDouble(WithMember("false"), "v", 1.5), 1.5);
    EXPECT_EQ(JsonHelper::GetFloat(WithMember("0.5"), "v"), 0.5f);
    EXPECT_EQ(JsonHelper::GetFloat(WithMember("\"0.5\""), "v", 2.f), 2.f);

    EXPECT_EQ(JsonHelper::GetString(WithMember("\"text\""), "v"), "text");
    EXPECT_EQ(JsonHelper::GetString(WithMember("12"), "v", "dflt"), "dflt");
    EXPECT_EQ(JsonHelper::GetString(WithMember("null"), "v"), "");
    EXPECT_EQ(JsonHelper::GetString(WithMember("\"x\""), "w", "dflt"), "dflt");
}

TEST(JsonHelper, GetBoolReadsBooleansAndNumbers) {
    struct Case {
        std::string member;
        std::optional<bool> expected; // nothing: the default
    };
    const Case cases[] = {
        {"0", false}, {"1", true},    {"0.0", false},       {"2.5", true},
        {"-3", true}, {"true", true}, {"false", false},     {"\"true\"", {}},
        {"null", {}}, {"{}", {}},     {"4294967296", true}, // not 0 although its low 32 bits are
    };
    // Every case runs with both defaults. Where no result is expected, the answer must follow the
    // default, which a fixed true or false could not do.
    for (const Case& c : cases)
        for (bool def : {false, true})
            EXPECT_EQ(JsonHelper::GetBool(WithMember(c.member), "v", def), c.expected.value_or(def))
                << c.member;
}

TEST(JsonHelper, ContainsKeyAndGetJsonData) {
    // Kept in a named variable because GetJsonData returns pointers, and these are used until the
    // end of the test.
    const JsonData data = WithMember("{\"inner\": {\"n\": 3}, \"none\": null}");
    const JsonData* v = JsonHelper::GetJsonData(data, "v");
    ASSERT_NE(v, nullptr);
    // A member whose value is null still counts as present. GetJsonData then gives a pointer to a
    // null value, not a null pointer.
    EXPECT_TRUE(JsonHelper::ContainsKey(v, "none"));
    ASSERT_NE(JsonHelper::GetJsonData(v, "none"), nullptr);
    EXPECT_TRUE(JsonHelper::GetJsonData(v, "none")->is_null());
    EXPECT_EQ(JsonHelper::GetInt(JsonHelper::GetJsonData(v, "inner"), "n"), 3);
    // Missing links of a chain read as null and give defaults.
    EXPECT_EQ(JsonHelper::GetJsonData(v, "absent"), nullptr);
    EXPECT_EQ(JsonHelper::GetInt(JsonHelper::GetJsonData(v, "absent"), "n", 8), 8);
    EXPECT_FALSE(JsonHelper::ContainsKey(static_cast<const JsonData*>(nullptr), "v"));
    // Only objects have keys: neither an array holding "v" nor the text "v" itself contains the
    // key.
    EXPECT_FALSE(JsonHelper::ContainsKey(JsonData::array({"v"}), "v"));
    EXPECT_FALSE(JsonHelper::ContainsKey(JsonData("v"), "v"));
}

TEST(JsonHelper, RoughValidation) {
    // The test looks at the outline, not the syntax: surrounding blanks are skipped, as is a UTF-8
    // byte order mark, and the outer brackets must pair up. A text of blanks passes while an empty
    // one does not, and a lone opening bracket fails.
    const std::pair<std::string, bool> cases[] = {
        {"  {\"a\": 1}  \n", true},
        {"{\"a\": 1", false},
        {"[1, 2}", false},
        {"a", false},
        {"   ", true},
        {"", false},
        {"{}", true},
        {"[]", true},
        {"x{}", false},
        {"{ ", false},
        {"\t[1]\r\n", true},
        {"\xEF\xBB\xBF{}", true},
    };
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(JsonHelper::RoughValidation(text), ok) << "\"" << text << "\"";
}

TEST(JsonHelper, ToObjectParsesAndKeepsDocumentOrder) {
    auto data = JsonHelper::ToObject(" {\"b\": 1, \"a\": [true, \"x\"]} ");
    ASSERT_TRUE(data.has_value());
    // The key b stays ahead of a. A container sorted by key would swap them.
    EXPECT_EQ(data->dump(), "{\"b\":1,\"a\":[true,\"x\"]}");
    // Brackets inside strings do not count as nesting.
    auto text = JsonHelper::ToObject("{\"s\": \"" + std::string(200, '[') + "\\\"]]\"}");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(JsonHelper::GetString(*text, "s"), std::string(200, '[') + "\"]]");
}

TEST(JsonHelper, ToObjectReturnsNothingForBadTextWithoutThrowing) {
    testsupport::LogCapture log;
    const std::string cases[] = {
        "{]",                // fails the shape test
        "   ",               // passes the shape test, parses to nothing
        "{\"a\": }",         // syntax error
        "[1e999]",           // number overflow: not a syntax error
        "{\"a\": \"\xFF\"}", // invalid UTF-8
        "{\"a\": 1} {\"b\": 2}",
        "null",
    };
    // The optional is created anew for each text, so a result from an earlier round cannot hide a
    // failure.
    for (const std::string& text : cases) {
        std::optional<JsonData> data;
        EXPECT_NO_THROW(data = JsonHelper::ToObject(text)) << text;
        EXPECT_FALSE(data.has_value()) << text;
    }
    // Seven texts must give at least six warnings, which leaves room for one to be refused
    // silently.
    EXPECT_GE(log.Count(engine::LogLevel::Warning), std::size(cases) - 1);
}

TEST(JsonHelper, ToObjectRefusesDeepNesting) {
    // Builds depth opening brackets followed by as many closing ones, so depth is exactly the
    // nesting of the text.
    auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
    };
    // The limit itself is still accepted, and one level more is refused.
    EXPECT_TRUE(JsonHelper::ToObject(nested(JsonHelper::kMaxDepth)).has_value());

    testsupport::LogCapture log;
    EXPECT_FALSE(JsonHelper::ToObject(nested(JsonHelper::kMaxDepth + 1)).has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "deeper"));
    // A million levels could use up the stack of a parser that calls itself for each one, so the
    // refusal has to come before such a descent.
    EXPECT_FALSE(JsonHelper::ToObject(nested(1'000'000)).has_value());
    // The inner brackets are never closed, yet the outer braces match and the shape test lets the
    // text through.
    EXPECT_FALSE(JsonHelper::ToObject("{\"a\":" + std::string(100'000, '[') + "}").has_value());
}
