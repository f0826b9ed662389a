#pragma once
// The value of one card as the table draws it: suit, number, the face grade it shows and whether
// the face uses the large-print art. Two values are equal when suit and number match.
#include "table/ConstData.h"

#include <cstdint>
#include <memory>

class CardInfo {
public:
    int32_t cardGrade = 1;
    ConstData::eCardSuit cardSuit = ConstData::eCardSuit::None;
    int32_t cardNum = 0;
    bool isLarge = false;

    CardInfo() = default;
    CardInfo(const CardInfo&) = default;
    CardInfo& operator=(const CardInfo&) = default;

    // (suit - 1) * 13 + number: 1..52 for a real card.
    int32_t CardId() const { return cardNum + static_cast<int32_t>(cardSuit) * 13 - 13; }
    bool Equals(const CardInfo* other) const {
        return other && other->cardSuit == cardSuit && other->cardNum == cardNum;
    }
    friend bool operator==(const CardInfo& a, const CardInfo& b) { return a.Equals(&b); }
};

using CardInfoPtr = std::shared_ptr<CardInfo>;

struct CardColor {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const CardColor&, const CardColor&) = default;
};

// Card ids to values. No state.
class CardHelper {
public:
    // Null unless 1 <= id <= 52; the grade is the one the card shows now, the large-print flag the
    // player's setting.
    static CardInfoPtr Num2CardInfo(int id);
    // The same with the highest grade owned for the card (the shop's card-face page).
    static CardInfoPtr Num2CardInfoForShopCardFace(int id);
    // Black for spades and clubs, pure red for hearts and diamonds, white otherwise.
    static CardColor GetCardNumColor(const CardInfo& info);
};
