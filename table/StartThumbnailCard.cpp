/*
 * Dresses the images of a small card from a suit, a zero-based value and a grade, and can then
 * tint it grey. RefreshCardSprite packs its arguments into one CardInfo, from which CardArt
 * derives the sprite names. It also sets the number's colour, so SetShaderGrey has to come after
 * it.
 */
#include "table/StartThumbnailCard.h"

#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "table/CardArt.h"
#include "table/CardInfo.h"

void StartThumbnailCard::RefreshCardSprite(Suit eSuit, int eValue, int nGrade) {
    bool red = eSuit == Suit::Heart || eSuit == Suit::Diamond;
    CardInfo info;
    // The parameters count from 0 and CardInfo from 1: a King, 12, is stored as 13 and Diamond, 3,
    // as suit 4.
    info.cardNum = eValue + 1;
    info.cardSuit = static_cast<ConstData::eCardSuit>(static_cast<int>(eSuit) + 1);
    // Without a DataManager the card falls back to grade 1.
    if (nGrade == -1) {
        auto* data = DataManager::S();
        nGrade = data ? data->GetCardCurrentGrade(info.cardNum, info.cardSuit) : 1;
    }
    info.cardGrade = nGrade;
    m_nGrade = nGrade;
    bool large = PlayerStorageMgr::S() && PlayerStorageMgr::S()->isLargerTextCard();
    info.isLarge = large;
    engine::Color numberColor = red ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 0, 1};
    if (auto* number = m_imageNumber.Get()) {
        number->sprite(CardArt::Get(CardArt::NumberName(info)));
        number->color(numberColor);
        float s = CardArt::SpriteScale(large);
        number->Owner().SetLocalScale({s, s, 1});
    }
    if (auto* corner = m_imageSuit[0].Get()) corner->sprite(CardArt::Get(CardArt::SuitName(info, false)));
    if (auto* centre = m_imageSuit[1].Get()) {
        centre->sprite(CardArt::Get(CardArt::SuitName(info, true)));
        // The large-text option scales the number alone; the centre suit keeps the normal scale.
        float s = CardArt::SpriteScale(false);
        centre->Owner().SetLocalScale({s, s, 1});
    }
    if (auto* bg = m_imageCardFrontBG.Get()) bg->sprite(CardArt::Get(CardArt::FrontName(info)));
}

void StartThumbnailCard::SetShaderGrey() {
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    if (auto* number = m_imageNumber.Get()) number->color(grey);
    for (auto& suit : m_imageSuit)
        if (suit) suit->color(grey);
}
