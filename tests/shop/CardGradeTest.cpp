// Card-face grades: owned card by card, raised one card at a time, priced by how many cards
// already hold the grade being unlocked.
#include "../app/PlayerTestSupport.h"

#include "shop/ShopItemCardFace.h"

#include <gmock/gmock.h>

#include <set>

using namespace playertest;
using Suit = ConstData::eCardSuit;
using Status = ShopItem::ItemStatus;

namespace {

// Writes grades straight into the stored preferences, one key per card id. Tests do this before
// Enter, and then read the outcome through the DataManager it returns.
class GradeTest : public PlayerTest {
protected:
    static void SetGrade(int cardId, int grade) {
        PlayerPrefsMgr::SetInt("keyCardGrade_" + std::to_string(cardId), grade);
    }
    // The first `count` cards at `grade`, the others at `rest`.
    static void SetGrades(int count, int grade, int rest) {
        // Covers the whole deck, so nothing is left over from an earlier case. With a count of 52
        // the rest value is never written, which is why the row for grade 1 can pass a rest of 0.
        for (int id = 1; id <= 52; ++id)
            SetGrade(id, id <= count ? grade : rest);
    }
};

} // namespace

TEST_F(GradeTest, PriceOfTheNextCardByCardsDoneAndGradeUnlocked) {
    struct Case {
        int count; // cards at `grade`, the rest one below
        int grade;
        // The grade the next purchase raises a card to. It stays at 2 while 51 cards hold grade 2,
        // moves to 3 once 52 do, and is 0 when the deck is at 22.
        int unlocking;
        int price;
    };
    const Case cases[] = {
        {52, 1, 2, 20}, // fresh: T = 2, n = 0
        {1, 2, 2, 50},
        {2, 2, 2, 100},
        {3, 2, 2, 200},
        {4, 2, 2, 200},
        {5, 2, 2, 300},
        {7, 2, 2, 300},
        {8, 2, 2, 500},
        {51, 2, 2, 500},
        {52, 2, 3, 50}, // all at 2: T = 3, n = 0, the
                        // grade-3 list
        {1, 3, 3, 100},
        {3, 3, 3, 300},
        {5, 3, 3, 500},
        {8, 3, 3, 700},
        {12, 3, 3, 900},
        {17, 3, 3, 1100},
        {26, 3, 3, 1100},
        {27, 3, 3, 1300},
        {51, 3, 3, 1300},
        {51, 22, 22, 1300},
        {52, 21, 22, 50},
        {52, 22, 0, 0}, // nothing left
    };
    for (const auto& c : cases) {
        SetGrades(c.count, c.grade, c.grade - 1);
        // Entered anew for each row, after the grades are written, so the answers come from that
        // row's preferences.
        DataManager& data = Enter();
        SCOPED_TRACE(std::to_string(c.count) + " cards at grade " + std::to_string(c.grade));
        EXPECT_EQ(data.GetUnlockingCardGroupGrade(), c.unlocking);
        EXPECT_EQ(data.GetBuyCardFrontNeedCoin(), c.price);
        EXPECT_EQ(data.GetMaxCardGroupGrade(), c.grade);
        EXPECT_EQ(data.GetCardsOfMaxCardGroupGrade(), c.count);
    }
}

TEST_F(GradeTest, RaisingEveryCardCostsTheListedTotals) {
    DataManager& data = Enter();
    // Reads the price before each raise, because the raise itself changes how many cards are done
    // and with that the next price. 52 raises lift the whole deck by one grade.
    auto raiseGrade = [&] {
        int total = 0;
        for (int i = 0; i < 52; ++i) {
            total += data.GetBuyCardFrontNeedCoin();
            EXPECT_NE(data.UpgradeARandomCard(), 0);
        }
        return total;
    };
    // By the table above: 20 + 50 + 100 + 2 x 200 + 3 x 300 + 44 x 500 = 23470.
    EXPECT_EQ(raiseGrade(), 23470);
    EXPECT_EQ(data.GetCardsOfCardGroupGrade(2), 52);
    EXPECT_EQ(raiseGrade(), 53250);
    EXPECT_EQ(data.GetMaxCardGroupGrade(), 3);
}

TEST_F(GradeTest, TheFirstCardBoughtIsTheKingOfSpadesThenCardsAreDrawn) {
    DataManager& data = Enter();
    // Ids run through the suits thirteen at a time: spades from 1, hearts from 14, clubs from 27.
    // So 13 is the last spade.
    EXPECT_EQ(data.UpgradeARandomCard(), 13);
    EXPECT_EQ(data.GetCardMaxGrade(13, Suit::Spade), 2);
    EXPECT_EQ(data.GetBuyCardFrontNeedCoin(), 50);
    // Starts with the king, so a second raise of it, or of a card drawn here, makes the insert
    // fail.
    std::set<int> raised{13};
    for (int i = 0; i < 10; ++i) {
        const int id = data.UpgradeARandomCard();
        EXPECT_TRUE(raised.insert(id).second) << "each card climbs one grade at a time: " << id;
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 52);
    }
    auto snapshot = nlohmann::json::parse(PlayerPrefsMgr::Backup());
    EXPECT_TRUE(snapshot.contains("keyCardGrade_13"));
}

TEST_F(GradeTest, NothingIsRaisedWhenEveryCardIsSupreme) {
    SetGrades(52, 22, 22);
    DataManager& data = Enter();
    EXPECT_EQ(data.UpgradeARandomCard(), 0);
    EXPECT_EQ(data.GetUnlockingCardGroupGrade(), 0);
    EXPECT_FALSE(data.GetShopCardFacesHasNew());
    // The refused raise must leave the stored values alone and not write a 23.
    for (int id = 1; id <= 52; ++id)
        EXPECT_EQ(Store().GetInt("keyCardGrade_" + std::to_string(id)), 22);
}

TEST_F(GradeTest, StoredGradesOutsideTheRangeReadAsTheBaseGrade) {
    SetGrade(1, 99);
    SetGrade(2, 0);
    SetGrade(3, -4);
    // One above the top grade of 22, on the ace of hearts.
    SetGrade(14, 23);
    DataManager& data = Enter();
    EXPECT_EQ(data.GetCardMaxGrade(1, Suit::Spade), 1);
    EXPECT_EQ(data.GetCardMaxGrade(2, Suit::Spade), 1);
    EXPECT_EQ(data.GetCardMaxGrade(1, Suit::Heart), 1);
    EXPECT_EQ(data.GetMaxCardGroupGrade(), 1) << "a bad value opens no grade";
    EXPECT_EQ(data.GetBuyCardFrontNeedCoin(), 20);
    EXPECT_EQ(data.GetCardMaxGrade(14, Suit::None), 1) << "no such card";
    EXPECT_EQ(data.GetCardMaxGrade(0, Suit::Spade), 1);
    // The unusable values do not count as progress, so the deck is treated as fresh and the king
    // of spades still comes first.
    EXPECT_EQ(data.UpgradeARandomCard(), 13);
}

TEST_F(GradeTest, TheTableShowsTheGradeInUseOnlyOnCardsThatOwnIt) {
    SetGrade(1, 5);  // ace of spades
    SetGrade(2, 2);  // two of spades
    SetGrade(27, 3); // ace of clubs
    DataManager& data = Enter();
    // Building the list puts the lowest owned grade above 1 in use the first time (grade 2 here).
    const auto& faces = data.GetAllShopCardFaces();
    EXPECT_EQ(data.GetCurrentCardGroupGrade(), 2);
    // The list starts at grade 2 - 1 = index 1, so the index is the grade less one: faces[4] is
    // grade 5, and faces[5] is grade 6, which no card has reached.
    EXPECT_EQ(faces[1]->status(), Status::Selected);
    EXPECT_EQ(faces[4]->status(), Status::Normal) << "owned, not in use";
    EXPECT_EQ(faces[5]->status(), Status::Locked);

    // Taking the selected grade out of use selects no other in its place; cards fall back to the
    // base grade.
    faces[1]->status(Status::Normal);
    EXPECT_EQ(data.GetCurrentCardGroupGrade(), 1) << "no grade in use";
    EXPECT_EQ(data.GetCardCurrentGrade(1, Suit::Spade), 1);

    faces[2]->status(Status::Selected);
    EXPECT_EQ(data.GetCurrentCardGroupGrade(), 3);
    EXPECT_EQ(data.GetCardCurrentGrade(1, Suit::Spade), 3) << "grade 5 owned: shows the grade in use";
    EXPECT_EQ(data.GetCardCurrentGrade(2, Suit::Spade), 1) << "grade 2 owned: below the grade in use";
    EXPECT_EQ(data.GetCardCurrentGrade(1, Suit::Club), 3);
    // Counts cards at the grade or above it: the ace of clubs at 3 and the ace of spades at 5. By
    // the same rule grade 1 counts the whole deck.
    EXPECT_EQ(static_cast<ShopItemCardFace*>(faces[2].get())->inventory(), 2);
    EXPECT_EQ(data.GetCardsOfCardGroupGrade(1), 52);
}
