/*
 * Reads and writes an item's status through PlayerPrefsMgr, with m_status as the cache in front.
 * The first status() call fills the cache from the store or a default, and later calls never look
 * at the store again. Writes go through StoreStatus, which updates both.
 */
#include "shop/ShopItem.h"

#include "framework/Log.h"
#include "framework/PlayerPrefsMgr.h"

// These names are part of the saved keys; changing one would cut players off from the statuses
// already stored.
const char* ShopItem::ItemTypeName(ItemType type) {
    switch (type) {
    case ItemType::Background:
        return "Background";
    case ItemType::CardBack:
        return "CardBack";
    case ItemType::WinAnimation:
        return "WinAnimation";
    case ItemType::CardFace:
        return "CardFace";
    }
    return "Unknown";
}

std::string ShopItem::StatusKey() const {
    return std::string("ShopItem_") + ItemTypeName(itemType) + "_" + std::to_string(index);
}

// -1 can mean "none" because valid statuses start at 0. A stored -1 is treated as absent, without
// the log entry that other invalid values get.
int ShopItem::ReadStoredStatusOrNone() const {
    const std::string key = StatusKey();
    if (!PlayerPrefsMgr::HasKey(key)) return -1;
    const int stored = PlayerPrefsMgr::GetInt(key, -1);
    if (stored == -1) return -1;
    if (!IsStatus(stored)) {
        Kestrel::Log::e("ShopItem: {0} holds {1}, which is no status; using the default", key, stored);
        return -1;
    }
    return stored;
}

ShopItem::ItemStatus ShopItem::ReadStoredStatus(ItemStatus def) const {
    const int stored = ReadStoredStatusOrNone();
    return stored < 0 ? def : static_cast<ItemStatus>(stored);
}

void ShopItem::StoreStatus(ItemStatus value) {
    m_status = static_cast<int32_t>(value);
    PlayerPrefsMgr::SetInt(StatusKey(), m_status, true);
    PlayerPrefsMgr::Save();
}

ShopItem::ItemStatus ShopItem::status() {
    if (m_status == -1)
        m_status =
            static_cast<int32_t>(ReadStoredStatus(index == 0 ? ItemStatus::Selected : ItemStatus::Locked));
    return static_cast<ItemStatus>(m_status);
}

void ShopItem::status(ItemStatus value) {
    // Rejecting invalid values also keeps -1, the "not read yet" mark, out of the cache.
    if (!IsStatus(static_cast<int>(value))) return;
    StoreStatus(value);
}
