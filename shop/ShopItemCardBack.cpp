/*
 * Picks the built-in or the city's card back by index; an unset lookup gives null.
 */
#include "shop/ShopItemCardBack.h"

#include "shop/ShopItemArt.h"

ShopItem::SpriteRef ShopItemCardBack::CardBackSprite() const {
    auto& art = ShopItemArt::Get();
    if (index == 0) return art.defaultCardBack ? art.defaultCardBack() : nullptr;
    return art.cityCardBack ? art.cityCardBack(index - 1) : nullptr;
}
