// The card tutorial's data: hint kinds, area codes, card codes, the step order of a deal, failed
// parses, and the shipped tables themselves.
#include "table/GuideParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Checks how the tutorial's texts become deals, steps, cards, areas and hints, first on small
// samples and then on the shipped tables. GuideHint, GuideAreaInfo and GuideCard each decode one
// value; GuideParser::Parse takes the deals text and the steps text, and links each deal to the
// steps it names. The result is kept in static state, read through Deals and GetStep until Clear
// drops it. ReadAsset serves the last test alone and gives an empty string when the file cannot be
// opened.
std::string ReadAsset(const std::string& name) {
    std::ifstream in(std::string(SOLITAIRE_SOURCE_DIR_PATH) + "/assets/bundles/pz_datas/" + name + ".json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GuideParserTest : public ::testing::Test {
protected:
    // Parsed deals outlive a test, and one test begins by expecting that there are none, so the
    // state is dropped after each.
    void TearDown() override { GuideParser::Clear(); }
};

TEST_F(GuideParserTest, HintTextsGiveTheirKind) {
    // Text with no known beginning falls back to Head and Guide, and only empty text gives no
    // hint. In that last row the kinds are fillers, as the loop moves on before comparing them.
    // The hint keeps its text whole, the prefix included.
    struct Case {
        const char* text;
        bool none;
        GuideHintWhen when;
        GuideHintType type;
    } cases[] = {
        {"GuideDrag", false, GuideHintWhen::Head, GuideHintType::Guide},
        {"thumb3", false, GuideHintWhen::Tail, GuideHintType::Thumb},
        {"Something else", false, GuideHintWhen::Head, GuideHintType::Guide},
        {"", true, GuideHintWhen::Head, GuideHintType::Guide},
    };
    for (const auto& c : cases) {
        auto hint = GuideHint::FromText(c.text);
        ASSERT_EQ(!hint, c.none) << c.text;
        if (!hint) continue;
        EXPECT_EQ(hint->when, c.when) << c.text;
        EXPECT_EQ(hint->type, c.type) << c.text;
        EXPECT_EQ(hint->text, c.text);
    }
}

TEST_F(GuideParserTest, AreaCodes) {
    // The tens digit gives the area and the units digit the index: 13 is area 1, the table, at
    // index 3. In 95 the area 9 is unknown but the index 5 is still read, so validity rests on the
    // area and not on the index.
    struct Case {
        int code;
        GuideArea area;
        int index;
    } cases[] = {{13, GuideArea::Table, 3},
                 {24, GuideArea::Foundation, 4},
                 {30, GuideArea::Draw, 0},
                 {0, GuideArea::None, 0},
                 {95, GuideArea::None, 5}};
    for (const auto& c : cases) {
        GuideAreaInfo info = GuideAreaInfo::FromCode(c.code);
        EXPECT_EQ(info.area, c.area) << c.code;
        EXPECT_EQ(info.index, c.index) << c.code;
        EXPECT_EQ(info.IsValid(), c.area != GuideArea::None) << c.code;
    }
}

TEST_F(GuideParserTest, CardCodes) {
    // The first digit is the suit, the next two the number and the fourth tells whether the card
    // lies face up. 1131 is suit 1, number 13, face up, and so id 13.
    auto king = GuideCard::FromCode("1131");
    ASSERT_TRUE(king);
    EXPECT_EQ(king->cardInfo.CardId(), 13);
    EXPECT_TRUE(king->front);
    auto seven = GuideCard::FromCode("2070");
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->cardInfo.cardSuit, ConstData::eCardSuit::Heart);
    EXPECT_EQ(seven->cardInfo.cardNum, 7);
    EXPECT_FALSE(seven->front);
    EXPECT_EQ(seven->cardInfo.cardGrade, 1);
    EXPECT_TRUE(GuideCard::FromCode("40519x")) << "characters after the fourth are ignored";
    // In turn: too short, empty, suit 5, number 0, number 14, and a letter in the suit or in the
    // number.
    for (const char* bad : {"113", "", "5011", "1001", "1141", "x011", "1a21"})
        EXPECT_FALSE(GuideCard::FromCode(bad)) << bad;
}

TEST_F(GuideParserTest, ADealFollowsItsOwnStepOrderAndFillsItsPiles) {
    const std::string steps = R"([{"step":1,"cards":1,"src":13,"des":21,"hint":"GuideA"},
                                 {"step":2,"cards":2,"method":"HandleQuitGuide"}])";
    // Foundations are plain numbers, where 0 means empty and an absent key, here the fourth, means
    // the same. Columns and the draw pile are lists in one string. The names count from 1 and the
    // arrays from 0, so foundation2 is read from foundation[1].
    const std::string deals = R"([{"gid":7,"steps":"2,1,x,9","foundation1":0,"foundation2":4131,
                                  "foundation3":3051,"table1":"1131,2070","table3":"11,2011",
                                  "draw":"3061,3071"}])";
    ASSERT_TRUE(GuideParser::Parse(deals, steps));
    auto list = GuideParser::Deals();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    const GuideDeal& d = list->front();
    EXPECT_EQ(d.gid, 7);
    ASSERT_EQ(d.steps.size(), 4u);
    ASSERT_TRUE(d.steps[0] && d.steps[1]);
    EXPECT_EQ(d.steps[0]->step, 2);
    EXPECT_EQ(d.steps[0]->method.value_or(""), "HandleQuitGuide");
    EXPECT_EQ(d.steps[1]->step, 1);
    EXPECT_EQ(d.steps[1]->source.area, GuideArea::Table);
    EXPECT_EQ(d.steps[1]->destination.area, GuideArea::Foundation);
    EXPECT_FALSE(d.steps[2]) << "a number that does not parse leaves an empty slot";
    EXPECT_FALSE(d.steps[3]) << "a number that names no step leaves an empty slot";
    EXPECT_FALSE(d.foundation[0]);
    ASSERT_TRUE(d.foundation[1]);
    EXPECT_EQ(d.foundation[1]->cardInfo.CardId(), 52) << "4131: the diamonds up to the king";
    ASSERT_TRUE(d.foundation[2]);
    EXPECT_EQ(d.foundation[2]->cardInfo.cardNum, 5);
    EXPECT_FALSE(d.foundation[3]);
    ASSERT_EQ(d.tables[0].size(), 2u);
    EXPECT_FALSE(d.tables[0][1]->front);
    ASSERT_EQ(d.tables[2].size(), 2u);
    EXPECT_FALSE(d.tables[2][0]) << "an unreadable code is an empty slot";
    EXPECT_TRUE(d.tables[1].empty());
    ASSERT_EQ(d.draw.size(), 2u);
    EXPECT_EQ(d.draw.back()->cardInfo.cardNum, 7);
}

TEST_F(GuideParserTest, GetStepPrefersThePositionThenSearches) {
    // GetStep(2) looks at index 1 first and finds cards 5; a search from the front would stop at
    // index 0. For 9 the index 8 is past the end, so the search finds it. Neither 0 nor 4 is the
    // number of a step, and as positions both lie outside the list.
    ASSERT_TRUE(GuideParser::Parse("[]", R"([{"step":2},{"step":2,"cards":5},{"step":9}])"));
    ASSERT_TRUE(GuideParser::GetStep(2));
    EXPECT_EQ(GuideParser::GetStep(2)->cards, 5) << "position 1 carries number 2";
    EXPECT_EQ(GuideParser::GetStep(9)->step, 9);
    EXPECT_FALSE(GuideParser::GetStep(0));
    EXPECT_FALSE(GuideParser::GetStep(4));
}

TEST_F(GuideParserTest, AStepsTextThatIsNoArrayLeavesTheDeals) {
    EXPECT_FALSE(GuideParser::Deals());
    ASSERT_TRUE(GuideParser::Parse(R"([{"gid":1}])", "[]"));
    // The deals text is good here and only the steps are not an array. The old single deal must
    // remain, so nothing may be replaced before both texts have been read.
    EXPECT_FALSE(GuideParser::Parse(R"([{"gid":2},{"gid":3}])", R"({"step":1})"));
    ASSERT_TRUE(GuideParser::Deals());
    EXPECT_EQ(GuideParser::Deals()->size(), 1u);
    EXPECT_FALSE(GuideParser::Parse("not json", "[]"));
}

TEST_F(GuideParserTest, TheShippedTutorialIsWhole) {
    ASSERT_TRUE(GuideParser::Parse(ReadAsset("GuideDeals"), ReadAsset("GuideSteps")));
    auto deals = GuideParser::Deals();
    ASSERT_TRUE(deals && !deals->empty());
    const GuideDeal& d = deals->front();
    EXPECT_EQ(d.gid, 1);
    ASSERT_FALSE(d.steps.empty());
    std::vector<int> ids;
    for (const auto& s : d.steps) {
        ASSERT_TRUE(s) << "every step of the taught deal exists";
        ASSERT_TRUE(s->hint || s->method) << "every step explains itself or runs an operation";
    }
    // The first deal opens no done dialog when its steps run out: its last step asks for it.
    ASSERT_TRUE(d.steps.back()->method);
    EXPECT_EQ(*d.steps.back()->method, "HandleQuitGuide");
    // A failed ASSERT leaves only this lambda, so an unreadable card is reported and skipped, and
    // the loops below go on to the next one.
    auto add = [&ids](const std::optional<GuideCard>& g) {
        ASSERT_TRUE(g) << "every card code reads";
        ids.push_back(g->cardInfo.CardId());
    };
    for (const auto& column : d.tables)
        for (const auto& g : column)
            add(g);
    for (const auto& g : d.draw)
        add(g);
    // A foundation card stands for its whole suit up to its number: 3051 would add (3 - 1) * 13 +
    // 1 to 5, the ids 27 to 31. An empty foundation is allowed, unlike an empty slot in a column
    // or the draw pile.
    for (const auto& g : d.foundation)
        if (g)
            for (int k = 1; k <= g->cardInfo.cardNum; ++k)
                ids.push_back((static_cast<int>(g->cardInfo.cardSuit) - 1) * 13 + k);
    // adjacent_find compares neighbours only, so the ids have to be sorted for equal ones to meet.
    // The check finds repeated cards but does not ask for all 52.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "no card twice";
}

} // namespace
