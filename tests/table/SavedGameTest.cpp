// The saved game's text forms and the reader of the whole table: exact formats, strict parsing,
// and refusal of anything but a whole, consistent table.
#include "table/SavedGame.h"
#include "engine/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

using ::testing::ElementsAre;

namespace {

// Ids 1 to 52 in order make a deal whose places are easy to predict: card 1 lands in column 0,
// cards 2 and 3 in column 1, and 52 is drawn first because the stock is drawn from the end of the
// deal. Saved texts further down rest on this.
std::vector<int> Ordered() {
    std::vector<int> ids(52);
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

// Writes a table's lists and steps to the store the way the game does.
void WriteTable(engine::SettingsStore& s, const KlondikeTable& t) {
    // Neither the header nor the deal's card list is written here, so ReadTable has to manage with
    // the lists and steps alone.
    const auto& l = t.Layout();
    s.SetString(SavedGame::kTableCards, SavedGame::EncodeColumns(l));
    s.SetString(SavedGame::kPileCards, SavedGame::EncodeIds(l.Stock()));
    s.SetString(SavedGame::kTransCards, SavedGame::EncodeIds(l.Waste()));
    s.SetString(SavedGame::kDestCards, SavedGame::EncodeFoundations(l));
    // The count tells the reader how many numbered steps to expect: with a count of 1, step 0 must
    // be present or the table is refused.
    s.SetInt(SavedGame::kStepCount, static_cast<int>(t.Steps().size()));
    for (size_t i = 0; i < t.Steps().size(); ++i)
        s.SetString(SavedGame::kStep + std::to_string(i), SavedGame::EncodeStep(t.Steps()[i]));
}

class SavedTableTest : public ::testing::Test {
protected:
    void SetUp() override { engine::SettingsStore::UseMemory(); }
    engine::SettingsStore& Store() { return engine::SettingsStore::Get(); }
};

} // namespace

TEST(SavedGameFormat, StepsAndEntriesAreWrittenExactly) {
    // The first field is where the cards lie after the step; the third and fourth say where taking
    // it back puts them, with -1 for a place that has no column. bFlipped is left unset and comes
    // out as 0.
    StepInfo king;
    king.cardsStatus = CardStatus::Trans;
    king.cardsID = {26};
    king.status = CardStatus::Trans;
    king.column = -1;
    king.score = 5;
    EXPECT_EQ(SavedGame::EncodeStep(king), "Trans;26;Trans;-1;5;0");

    // King of spades, queen of hearts, jack of spades: the ids keep the order of the run, and the
    // negative score keeps its sign both ways.
    StepInfo run;
    run.cardsStatus = CardStatus::Table;
    run.cardsID = {13, 25, 11};
    run.status = CardStatus::Table;
    run.column = 4;
    run.score = -15;
    run.bFlipped = true;
    EXPECT_EQ(SavedGame::EncodeStep(run), "Table;13,25,11;Table;4;-15;1");
    auto back = SavedGame::DecodeStep("Table;13,25,11;Table;4;-15;1");
    ASSERT_TRUE(back);
    EXPECT_THAT(back->cardsID, ElementsAre(13, 25, 11));
    EXPECT_EQ(back->column, 4);
    EXPECT_EQ(back->score, -15);
    EXPECT_TRUE(back->bFlipped);

    // The ace of spades face up at the bottom of column 0; the jack of clubs in row 11 of column 6.
    KlondikeLayout::Piles p;
    p.columns[0] = {1};
    for (int i = 0; i < 12; ++i)
        p.columns[6].push_back(40 + i); // diamonds ace..queen, face down below the jack
    p.down[6] = 11;
    // Row 11 held 51 and becomes 37; row 10 held 50 and becomes 52. With 11 cards down, rows 0 to
    // 10 are hidden and just the jack shows its face.
    p.columns[6].back() = 37;
    p.columns[6][10] = 52;
    KlondikeLayout l;
    ASSERT_TRUE(l.Restore(p));
    std::string text = SavedGame::EncodeColumns(l);
    // An entry is the card in two digits, then face, column and an unpadded row. The ace gives
    // 01-1-0-0, five characters; the jack gives 37-1-6-11, six, because its row needs two digits.
    EXPECT_EQ(text.substr(0, 5), "01100");
    EXPECT_EQ(text.substr(text.size() - 6), "371611");
    EXPECT_EQ(SavedGame::EncodeIds({7, 52}), "07,52");
    EXPECT_EQ(SavedGame::EncodeIds({}), "");
}

TEST(SavedGameFormat, MalformedStepsAreRefused) {
    // Each text breaks one rule and is otherwise well formed, so a refusal points at that rule.
    // Columns run from 0 to 6 and foundations from 0 to 3, which makes 7 and 4 the first values
    // past the end.
    for (const char* bad : {
             "Trans;26;Trans;-1;5",      // five fields
             "Trans;26;Trans;-1;5;0;1",  // seven
             "Stack;26;Trans;-1;5;0",    // no such status
             "Trans;26;Trans;-1;5x;0",   // score not a number
             "Trans;;Trans;-1;5;0",      // no card
             "Trans;53;Trans;-1;5;0",    // not a card
             "Trans;26,26;Trans;-1;5;0", // a card twice
             "Table;26;Table;7;0;0",     // column out of range
             "Table;26;Dest;4;10;0",     // foundation out of range
             "Table;26;Pile;2;0;0",      // stock with a column
             "Table;26;Trans;-1;0;1",    // flip mark on a step back to the waste
             "Table;26;Table;1;0;2",     // flag neither 0 nor 1
             "Table;26;None;-1;0;0",     // nowhere to go back to
         })
        EXPECT_FALSE(SavedGame::DecodeStep(bad)) << bad;
}

TEST(SavedGameFormat, HeaderFieldCountsAndSeed) {
    // The second field and the last one are not set here, so the expected text also pins what is
    // written for them: -1 and 0.
    SavedGame::Header h;
    h.difficulty = 3;
    h.moves = 12;
    h.score = 45;
    h.seconds = 80;
    h.info = "game: 3";
    h.gameID = 103;
    EXPECT_EQ(SavedGame::EncodeHeader(h), "3,-1,12,45,80,game: 3,103,0");

    SavedGame::Header r;
    EXPECT_EQ(SavedGame::DecodeHeader("3,-1,12,45,80,game: 3,103,0", r), SavedGame::HeaderRead::Read);
    EXPECT_EQ(r.seed, 0);
    EXPECT_EQ(r.gameID, 103);
    // r still holds seed 0 from the read above, so a seed of -1 proves that the shorter form sets
    // it instead of leaving the old value.
    EXPECT_EQ(SavedGame::DecodeHeader("1,-1,2,3,4,random deal,0", r), SavedGame::HeaderRead::Read);
    EXPECT_EQ(r.seed, -1) << "seven fields resume with seed -1";
    SavedGame::Header untouched;
    // 99 is a marker: a header that is ignored or malformed must not reach the caller's struct,
    // even when its first fields parse.
    untouched.moves = 99;
    EXPECT_EQ(SavedGame::DecodeHeader("1,-1,2,3,4,x", untouched), SavedGame::HeaderRead::Ignored);
    EXPECT_EQ(untouched.moves, 99);
    EXPECT_EQ(SavedGame::DecodeHeader("1,-1,two,3,4,x,0,0", untouched), SavedGame::HeaderRead::Malformed);
    EXPECT_EQ(untouched.moves, 99);

    SavedGame::RoundInfo info{"win", 120, "NewDeal", true, 1, 2, 3, true};
    EXPECT_EQ(SavedGame::EncodeRoundInfo(info), "win-120-NewDeal-1-1-2-3-1");
    // Two dashes in a row are an empty startType, which must keep its place; otherwise the 4 would
    // no longer land in hintNum, the sixth of the eight fields.
    auto back = SavedGame::DecodeRoundInfo("easy-0--0-0-4-0-0");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->gameMode, "easy");
    EXPECT_EQ(back->startType, "");
    EXPECT_EQ(back->hintNum, 4);
    EXPECT_FALSE(SavedGame::DecodeRoundInfo("win-1-NewDeal-0-0-0-0"));
    EXPECT_FALSE(SavedGame::DecodeRoundInfo("win-x-NewDeal-0-0-0-0-0"));
}

TEST_F(SavedTableTest, ATableWithItsStepsReadsBackWhole) {
    KlondikeTable t;
    ASSERT_TRUE(t.Deal(Ordered()));
    for (int i = 0; i < 30; ++i)
        t.AutoMove(true); // draws and whatever moves appear
    ASSERT_FALSE(t.Steps().empty());
    WriteTable(Store(), t);
    std::string error;
    auto read = SavedGame::ReadTable(Store(), error);
    ASSERT_TRUE(read) << error;
    KlondikeTable back;
    // Score and moves come from the live table because WriteTable stores no header to read them
    // from.
    ASSERT_TRUE(back.Restore(read->piles, read->steps, t.Score(), t.Moves()));
    EXPECT_TRUE(back.Layout() == t.Layout());
    ASSERT_EQ(back.Steps().size(), t.Steps().size());
    // Taking every step back leads both to the same position.
    while (t.Undo())
        ASSERT_TRUE(back.Undo());
    EXPECT_TRUE(back.Layout() == t.Layout());
}

TEST_F(SavedTableTest, ALongColumnAndAnEmptyWasteRoundTrip) {
    KlondikeLayout::Piles p;
    // Column 0: six face-down spades under a king-to-two run of diamonds and clubs (rows 0-17).
    p.columns[0] = {1, 2, 3, 4, 5, 6};
    p.down[0] = 6;
    // Odd ranks are diamonds and even ones clubs, so the run starts with 52 and 38 and ends with
    // 28, saved as "281017": face up, column 0, row 17.
    for (int n = 13; n >= 2; --n)
        p.columns[0].push_back(n % 2 ? KlondikeCard::Id(4, n) : KlondikeCard::Id(3, n));
    std::vector<int> used(53);
    for (int id : p.columns[0])
        used[id] = 1;
    // ReadTable accepts just a table of 52 cards, so the 34 that are not in the column have to lie
    // somewhere.
    for (int id = 1; id <= 52; ++id)
        if (!used[id]) p.stock.push_back(id);
    KlondikeTable t;
    ASSERT_TRUE(t.Restore(p));
    WriteTable(Store(), t);
    EXPECT_EQ(Store().GetString(SavedGame::kTransCards), "");
    std::string error;
    auto read = SavedGame::ReadTable(Store(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->piles.columns[0], p.columns[0]);
    EXPECT_EQ(read->piles.down[0], 6);
    EXPECT_TRUE(read->piles.waste.empty());
}

TEST_F(SavedTableTest, ABrokenOrPartialTableIsNeverAccepted) {
    KlondikeTable t;
    ASSERT_TRUE(t.Deal(Ordered()));
    // The draw gives the table one step and puts 52 on the waste; the cases that spoil step 0 or
    // the waste depend on it.
    t.DrawOrTurnOver();
    struct Case {
        const char* what;
        std::function<void(engine::SettingsStore&)> spoil;
    };
    // Each case damages one saved value. Cutting three characters drops one stock id with its
    // comma, and "52,01" repeats the card lying in column 0. The last step parses well, but taking
    // it back would put a king on an empty foundation.
    std::vector<Case> cases = {
        {"a card missing from the stock",
         [](auto& s) { s.SetString(SavedGame::kPileCards, s.GetString(SavedGame::kPileCards).substr(3)); }},
        {"a card twice", [](auto& s) { s.SetString(SavedGame::kTransCards, "52,01"); }},
        {"a face character that is not a digit",
         [](auto& s) {
             // Character 2 is the face of the first entry, so "01100" becomes "01x00".
             std::string text = s.GetString(SavedGame::kTableCards);
             text[2] = 'x';
             s.SetString(SavedGame::kTableCards, text);
         }},
        {"a stock entry of three characters", [](auto& s) { s.SetString(SavedGame::kTransCards, "052"); }},
        {"a face-up card under a face-down one",
         [](auto& s) {
             std::string text = s.GetString(SavedGame::kTableCards);
             text.replace(text.find("02010"), 5, "02110"); // column 1: up at the bottom,
             text.replace(text.find("03111"), 5, "03011"); // down on top
             s.SetString(SavedGame::kTableCards, text);
         }},
        {"a foundation that does not start with its ace",
         [](auto& s) { s.SetString(SavedGame::kDestCards, "0200"); }},
        {"no column cards at all", [](auto& s) { s.DeleteKey(SavedGame::kTableCards); }},
        {"a step below the count missing", [](auto& s) { s.DeleteKey(std::string(SavedGame::kStep) + "0"); }},
        {"a step that does not parse",
         [](auto& s) { s.SetString(std::string(SavedGame::kStep) + "0", "Trans;52"); }},
        {"a step that would lose cards when taken back",
         [](auto& s) { s.SetString(std::string(SavedGame::kStep) + "0", "Trans;52;Dest;0;0;0"); }},
    };
    for (auto& c : cases) {
        Store().DeleteAll();
        WriteTable(Store(), t);
        std::string error;
        // The undamaged table must read first; otherwise a refusal below could have another cause
        // than the damage.
        ASSERT_TRUE(SavedGame::ReadTable(Store(), error)) << error;
        c.spoil(Store());
        EXPECT_FALSE(SavedGame::ReadTable(Store(), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST_F(SavedTableTest, DealCardsAreKeptOnlyWhenTheyAreADeal) {
    Store().SetString(SavedGame::kDealCards, SavedGame::EncodeIds(Ordered()));
    EXPECT_EQ(SavedGame::ReadDealCards(Store()), Ordered());
    auto repeated = Ordered();
    // The 1 replaces the 4, so the list still has 52 valid ids. Counting them is not enough to
    // tell that this is no deal.
    repeated[3] = 1;
    Store().SetString(SavedGame::kDealCards, SavedGame::EncodeIds(repeated));
    EXPECT_TRUE(SavedGame::ReadDealCards(Store()).empty());
    Store().SetString(SavedGame::kDealCards, "01,02");
    EXPECT_TRUE(SavedGame::ReadDealCards(Store()).empty());
}
