/*
 * Builds card values from ids 1 to 52 and picks the number's colour by suit.
 */
#include "table/CardInfo.h"

#include "table/TablePlayerData.h"

namespace {

CardInfoPtr MakeInfo(int id, bool maxGrade) {
    if (id < 1 || id > 52) return nullptr;
    auto info = std::make_shared<CardInfo>();
    // Thirteen ids per suit, counted from 1: id 27 gives 26 / 13 + 1 = 3, a Club, and 26 % 13 + 1
    // = 1, the ace. CardId is the inverse.
    info->cardSuit = static_cast<ConstData::eCardSuit>((id - 1) / 13 + 1);
    info->cardNum = (id - 1) % 13 + 1;
    info->cardGrade = maxGrade ? TablePlayerData::CardMaxGrade(info->cardNum, info->cardSuit)
                               : TablePlayerData::CardCurrentGrade(info->cardNum, info->cardSuit);
    // Read once here, so an existing value does not follow a later change of the setting.
    info->isLarge = TablePlayerData::LargerTextCard();
    return info;
}

} // namespace

CardInfoPtr CardHelper::Num2CardInfo(int id) {
    return MakeInfo(id, false);
}

CardInfoPtr CardHelper::Num2CardInfoForShopCardFace(int id) {
    return MakeInfo(id, true);
}

CardColor CardHelper::GetCardNumColor(const CardInfo& info) {
    switch (info.cardSuit) {
    case ConstData::eCardSuit::Spade:
    case ConstData::eCardSuit::Club:
        return {0, 0, 0, 1};
    case ConstData::eCardSuit::Heart:
    case ConstData::eCardSuit::Diamond:
        return {1, 0, 0, 1};
    default:
        return {1, 1, 1, 1};
    }
}
