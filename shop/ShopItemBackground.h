#pragma once
// A table background: index 0 is built in, index n stands for city n - 1 of the journey.
#include "shop/ShopItem.h"

class ShopItemBackground : public ShopItem {
public:
    ShopItemBackground() { itemType = ItemType::Background; }

    // Index 0: the default art bundle's preview; index n: the city's background preview. Looked up
    // at every read.
    SpriteRef itemThumbnailSprite() override;
    using ShopItem::itemThumbnailSprite;
    // The registry's default background for every index (a city's full picture loads on demand).
    SpriteRef itemResourceSprite() override;

    // Releases the city's background bundle; nothing for index 0.
    void ClearItemResourceSprite();
    // Whether the city's background bundle is still downloading, and how far (0 .. 1).
    bool GetBackgroundIsDownloading();
    float GetBackgroundDownloadingProgress();
};
