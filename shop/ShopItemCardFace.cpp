/*
 * Gives card-face grades their status, using the number of cards that own a grade only when no
 * status is stored.
 */
#include "shop/ShopItemCardFace.h"

#include "app/DataManager.h"

ShopItem::ItemStatus ShopItemCardFace::status() {
    if (index == 0) return ItemStatus::Normal;
    if (m_status == -1) {
        const int stored = ReadStoredStatusOrNone();
        if (stored >= 0) {
            m_status = stored;
        } else {
            // The count decides just once: after this the stored status stands, even if cards gain
            // the grade later.
            StoreStatus(inventory() > 0 ? ItemStatus::Selected : ItemStatus::Locked);
        }
    }
    return static_cast<ItemStatus>(m_status);
}

void ShopItemCardFace::status(ItemStatus value) {
    if (index == 0 || value == ItemStatus::NewAvailable || !IsStatus(static_cast<int>(value))) return;
    StoreStatus(value);
}

int ShopItemCardFace::inventory() const {
    DataManager* data = DataManager::S();
    // Without a DataManager the count is 0, so a first status read at that moment stores Locked.
    return data ? data->GetCardsOfCardGroupGrade(grade()) : 0;
}
