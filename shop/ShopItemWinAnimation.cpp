/*
 * Derives the status of a win animation from a cached stored value and the player's current coins.
 */
#include "shop/ShopItemWinAnimation.h"

#include "app/DataManager.h"

ShopItem::ItemStatus ShopItemWinAnimation::status() {
    if (m_status == -1)
        m_status =
            static_cast<int32_t>(ReadStoredStatus(price() == 0 ? ItemStatus::Selected : ItemStatus::Locked));
    const auto cached = static_cast<ItemStatus>(m_status);
    if (cached != ItemStatus::Locked) return cached;
    DataManager* data = DataManager::S();
    // Without a DataManager the coins count as 0. At a price of 500, 499 coins read Locked and 500
    // read NewAvailable.
    const int coins = data ? data->CoinNum() : 0;
    return coins >= price() ? ItemStatus::NewAvailable : ItemStatus::Locked;
}

void ShopItemWinAnimation::status(ItemStatus value) {
    if (!IsStatus(static_cast<int>(value))) return;
    if (value == ItemStatus::NewAvailable) value = ItemStatus::Locked;
    StoreStatus(value);
}
