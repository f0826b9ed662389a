// Screen fitting and the top row for both hands; card values and the deal lines.
#include "table/TableGeometry.h"
#include "app/PlayerStorageMgr.h"
#include "engine/Files.h"
#include "engine/SettingsStore.h"
#include "framework/PlayerPrefsMgr.h"
#include "klondike/KlondikeLayout.h"
#include "table/CardInfo.h"
#include "table/DealLines.h"

#include "TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

TEST(TableGeometry, FitsTallAndWideScreens) {
    auto phone = TableGeometry::FitScreen(1080, 2340);
    EXPECT_FLOAT_EQ(phone.canvasWidth, 640);
    EXPECT_NEAR(phone.scale, 0.6923f, 1e-4f) << "1.5 x 1080 / 2340";
    // 3.2 - 102.7 / (640 / 1080) / (2340 / 6.4) - 2.382 x s
    EXPECT_NEAR(phone.position.y, 3.2f - 102.7f * 1080 / 640 / (2340 / 6.4f) - 2.382f * 1.5f * 1080 / 2340,
                1e-4f);
    EXPECT_FLOAT_EQ(phone.position.x, 0);

    // 1536 x 2048 is below the 1066 / 640 height-to-width ratio, so the wide rule holds the canvas
    // height at 1066 and derives the width: 1066 x 1536 / 2048 = 799.5. The scale no longer
    // follows the screen but stays at its threshold value, 960 / 1066 = 0.9005628.
    auto tablet = TableGeometry::FitScreen(1536, 2048);
    EXPECT_FLOAT_EQ(tablet.scale, 0.9005628f);
    EXPECT_NEAR(tablet.canvasWidth, 799.5f, 0.01f);
    // The top band is in canvas units, so it is turned into pixels and then into world units, 6.4
    // of which span the screen height: 102.7 / 0.5205 is about 197 pixels, and at 320 pixels a
    // unit about 0.617. That leaves y near 0.438.
    EXPECT_NEAR(tablet.position.y, 3.2f - 102.7f / (799.5f / 1536) / (2048 / 6.4f) - 2.382f * 0.9005628f,
                1e-3f);

    // Exactly at the threshold the tall rule applies.
    auto edge = TableGeometry::FitScreen(640, 1066);
    EXPECT_FLOAT_EQ(edge.canvasWidth, 640);
    EXPECT_NEAR(edge.scale, 1.5f * 640 / 1066, 1e-6f);

    // A cut-out lowers the table by its inset.
    auto notch = TableGeometry::FitScreen(1080, 2340, true, 60);
    // The inset is added to the band, 102.7 + 60 = 162.7, and a deeper band is subtracted from y.
    // With the flag off the same 60 is ignored, as the last check shows.
    EXPECT_FLOAT_EQ(notch.topBand, 162.7f);
    EXPECT_LT(notch.position.y, phone.position.y);
    EXPECT_FLOAT_EQ(TableGeometry::FitScreen(1080, 2340, false, 60).topBand, 102.7f);
}

TEST(TableGeometry, TopRowForBothHands) {
    // The two hands are mirror images: each x of one is the negated x of the other in reverse
    // order, so index 0 is the leftmost slot for both and not the one nearest the stock.
    auto left = TableGeometry::TopRowFor(true);
    EXPECT_FLOAT_EQ(left.stockX, -1.8f);
    EXPECT_THAT(left.wasteX, Pointwise(FloatNear(1e-5f), {-1.18f, -0.90f, -0.62f}));
    EXPECT_THAT(left.foundationX, Pointwise(FloatNear(1e-5f), {0.f, 0.6f, 1.2f, 1.8f}));
    auto right = TableGeometry::TopRowFor(false);
    EXPECT_FLOAT_EQ(right.stockX, 1.8f);
    EXPECT_THAT(right.wasteX, Pointwise(FloatNear(1e-5f), {0.62f, 0.90f, 1.18f}));
    EXPECT_THAT(right.foundationX, Pointwise(FloatNear(1e-5f), {-1.8f, -1.2f, -0.6f, 0.f}));
    // The columns span the same outer x as the top row; cards never overlap sideways.
    EXPECT_FLOAT_EQ(TableGeometry::ColumnX(0), -1.8f);
    // Seven columns have six gaps, so the pitch is 3.6 / 6 = 0.6, the limit the scaled card width
    // is held under below.
    EXPECT_NEAR(TableGeometry::ColumnX(6), 1.8f, 1e-5f);
    EXPECT_LT(TableGeometry::kCardSize.x * TableGeometry::kCardScale, 0.6f);
    // A covered card's touch strip is as high as the offset of the face-up card on it.
    EXPECT_NEAR(TableGeometry::kStripBoxSize.y * TableGeometry::kCardScale, TableGeometry::FRONT_OFFSET_Y_M,
                0.01f);
}

class CardValues : public testsupport::RuntimeTest {};

TEST_F(CardValues, IdsNamesAndColours) {
    engine::SettingsStore::UseMemory();
    PlayerStorageMgr::S()->InitData();
    // Valid ids run from 1 to 52, and the numbers just outside give a null pointer. Inside, each
    // suit takes 13 ids in the order spades, hearts, clubs, diamonds, so id 14 is the ace of
    // hearts and 52 the king of diamonds.
    EXPECT_EQ(CardHelper::Num2CardInfo(0), nullptr);
    EXPECT_EQ(CardHelper::Num2CardInfo(53), nullptr);
    auto ace = CardHelper::Num2CardInfo(1);
    EXPECT_EQ(ace->cardSuit, ConstData::eCardSuit::Spade);
    EXPECT_EQ(ace->cardNum, 1);
    EXPECT_EQ(CardHelper::Num2CardInfo(13)->cardNum, 13);
    EXPECT_EQ(CardHelper::Num2CardInfo(14)->cardSuit, ConstData::eCardSuit::Heart);
    auto king = CardHelper::Num2CardInfo(52);
    EXPECT_EQ(king->cardSuit, ConstData::eCardSuit::Diamond);
    EXPECT_EQ(king->cardNum, 13);
    for (int id = 1; id <= 52; ++id)
        EXPECT_EQ(CardHelper::Num2CardInfo(id)->CardId(), id);

    CardInfo a = *ace, b = *ace;
    b.cardGrade = 7;
    EXPECT_TRUE(a.Equals(&b)) << "grades do not count";
    // The arguments are suit numbers counted from 1, not card ids: as ids, 2 and 3 would both be
    // spades and the first check would fail.
    EXPECT_TRUE(KlondikeCard::IsDifferentColor(2, 3));
    EXPECT_FALSE(KlondikeCard::IsDifferentColor(2, 4)) << "hearts and diamonds are both red";
    EXPECT_EQ(CardHelper::GetCardNumColor(*king), (CardColor{1, 0, 0, 1}));
    EXPECT_EQ(CardHelper::GetCardNumColor(a), (CardColor{0, 0, 0, 1}));
    // A default-constructed card has no suit to colour by and gives white.
    EXPECT_EQ(CardHelper::GetCardNumColor(CardInfo()), (CardColor{1, 1, 1, 1}));

    // The setting and the stored grade are changed after the first lookups, so each check looks
    // the card up anew.
    PlayerStorageMgr::S()->isLargerTextCard(true);
    PlayerPrefsMgr::SetInt("keyCardGrade_1", 5);
    EXPECT_TRUE(CardHelper::Num2CardInfo(1)->isLarge);
    EXPECT_EQ(CardHelper::Num2CardInfoForShopCardFace(1)->cardGrade, 5);
    PlayerPrefsMgr::SetInt("keyCardGrade_1", 40);
    // 40 is not clamped to the highest grade; it falls back to grade 1.
    EXPECT_EQ(CardHelper::Num2CardInfoForShopCardFace(1)->cardGrade, 1) << "a stored grade out of range";
}

namespace {

// Builds one line of a deal file, a JSON array with the card ids first and the step count as its
// last element, such as [1,2,...,52,80].
std::string Line(std::vector<int> ids, int target) {
    std::string s = "[";
    for (int id : ids)
        s += std::to_string(id) + ",";
    return s + std::to_string(target) + "]";
}

std::vector<int> Ordered() {
    std::vector<int> ids(52);
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

} // namespace

TEST(DealLinesRead, BadLinesAreSkippedAndLinesKeepTheirNumbers) {
    auto dir = std::filesystem::temp_directory_path() / ("deal-lines-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto reversed = Ordered();
    std::reverse(reversed.begin(), reversed.end());
    auto repeated = Ordered();
    // Index 7 held card 8, so 9 now stands twice and 8 is gone. The line still has 52 cards, which
    // means a length check alone would let it through.
    repeated[7] = 9;
    {
        // The stream lives in its own block so that it is flushed and closed before the file is
        // read.
        std::ofstream out(dir / "win.txt");
        out << Line(Ordered(), 80) << "\n"
            << Line(repeated, 90) << "\n"    // a card twice
            << "[1,2,3]\n"                   // too short
            << Line(reversed, 100) << "\r\n" // a Windows line end
            << "not json\n"
            << Line(Ordered(), 1).replace(1, 1, "1.5") << "\n" // not an integer
            << Line(Ordered(), 120) << "\n";
    }
    engine::Files::SetResourcesDir(dir.string());
    testsupport::LogCapture log;
    auto lines = DealLines::Read("win");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].line, 0);
    EXPECT_EQ(lines[0].targetSteps, 80);
    // Skipped lines still count: the second good deal sits at index 1 of the result but keeps
    // number 3, its zero-based place in the file.
    EXPECT_EQ(lines[1].line, 3);
    EXPECT_EQ(lines[1].ids, reversed);
    EXPECT_EQ(lines[2].line, 6);
    // One error for each bad line: 1, 2, 4 and 5. The count is taken before the ReadLine calls, so
    // nothing they log can enter it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
    // ReadLine takes the number in the file, not the index in the list above: 3 is the reversed
    // deal, 1 the line with the repeated card.
    EXPECT_TRUE(DealLines::ReadLine("win", 3));
    EXPECT_FALSE(DealLines::ReadLine("win", 1));

    // Cutting at the last comma drops the step count and leaves the 52 ids.
    EXPECT_FALSE(DealLines::Parse(Line(Ordered(), 0).substr(0, Line(Ordered(), 0).rfind(',')) + "]"))
        << "52 elements are not enough for a line with a step count";
    std::string challenge = Line(Ordered(), 0);
    challenge = challenge.substr(0, challenge.rfind(',')) + "]";
    // Passing false lifts the demand for a step count, so the same 52 elements now parse.
    EXPECT_TRUE(DealLines::Parse(challenge, false));
    std::filesystem::remove_all(dir);
}
