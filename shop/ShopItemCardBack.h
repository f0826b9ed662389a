#pragma once
// A card back: index 0 is built in, index n stands for city n - 1 of the journey. Its thumbnail and
// its resource are the same picture.
#include "shop/ShopItem.h"

class ShopItemCardBack : public ShopItem {
public:
    ShopItemCardBack() { itemType = ItemType::CardBack; }

    SpriteRef itemThumbnailSprite() override { return CardBackSprite(); }
    using ShopItem::itemThumbnailSprite;
    SpriteRef itemResourceSprite() override { return CardBackSprite(); }

private:
    // Index 0: the registry's default card back; index n: the city's card back. Looked up at every read.
    SpriteRef CardBackSprite() const;
};
