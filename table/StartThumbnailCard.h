#pragma once
// A small card drawn at a given card-face grade: number, corner suit, centre suit and face
// background (the card-face tiles of the shop show three of them).
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

class StartThumbnailCard : public engine::Component {
public:
    // CardDefine.Suit: Spade 0, Heart 1, Club 2, Diamond 3; CardDefine.Value: Ace 0 .. King 12.
    enum class Suit : int { Spade = 0, Heart = 1, Club = 2, Diamond = 3 };
    enum class Value : int { Ace = 0, King = 12 };

    engine::Handle<engine::Image> m_imageNumber;
    engine::Handle<engine::Image> m_imageSuit[2]; // 0 the corner suit, 1 the centre suit
    engine::Handle<engine::Image> m_imageCardFrontBG;

    // nGrade -1: the player's current grade of that card.
    void RefreshCardSprite(Suit eSuit, int eValue, int nGrade);
    // The grey look of the number and both suits.
    void SetShaderGrey();
    int ShownGrade() const { return m_nGrade; }

private:
    int m_nGrade = 0;
};
