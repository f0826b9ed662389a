/*
 * Answers for a background's pictures and download state by passing each question to the lookups
 * in ShopItemArt. Nothing is cached, and a lookup that is not set gives null, false or 0.
 */
#include "shop/ShopItemBackground.h"

#include "shop/ShopItemArt.h"

ShopItem::SpriteRef ShopItemBackground::itemThumbnailSprite() {
    auto& art = ShopItemArt::Get();
    if (index == 0) return art.defaultBackgroundThumbnail ? art.defaultBackgroundThumbnail() : nullptr;
    // Index 0 is the built-in one, so cities are shifted by one: index 3 asks for city 2.
    return art.cityBackgroundPreview ? art.cityBackgroundPreview(index - 1) : nullptr;
}

ShopItem::SpriteRef ShopItemBackground::itemResourceSprite() {
    auto& art = ShopItemArt::Get();
    return art.defaultBackground ? art.defaultBackground() : nullptr;
}

void ShopItemBackground::ClearItemResourceSprite() {
    auto& art = ShopItemArt::Get();
    if (index > 0 && art.clearCityBackground) art.clearCityBackground(index - 1);
}

bool ShopItemBackground::GetBackgroundIsDownloading() {
    auto& art = ShopItemArt::Get();
    // The index test comes first, so the built-in background never asks about city -1.
    return index > 0 && art.isCityBackgroundDownloading && art.isCityBackgroundDownloading(index - 1);
}

// 0 can also mean that there is no download at all; GetBackgroundIsDownloading tells the two
// apart.
float ShopItemBackground::GetBackgroundDownloadingProgress() {
    auto& art = ShopItemArt::Get();
    if (index == 0 || !art.cityBackgroundDownloadingProgress) return 0;
    return art.cityBackgroundDownloadingProgress(index - 1);
}
