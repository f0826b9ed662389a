#pragma once
// A win animation, bought with coins. A locked one reads as newly available while the player's
// coins reach its price; the stored status never holds that coin-dependent reading.
#include "shop/ShopItem.h"

class ShopItemWinAnimation : public ShopItem {
public:
    ShopItemWinAnimation() { itemType = ItemType::WinAnimation; }

    // First read: the stored value, else Selected when free and Locked otherwise (cached). A cached
    // Locked reads NewAvailable while the coins are at least the price.
    ItemStatus status() override;
    // NewAvailable is stored as Locked.
    void status(ItemStatus value) override;
};
