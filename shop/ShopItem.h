#pragma once
// A cosmetic item: a table background, card back, win animation or card-face grade. Its status
// (locked, owned, in use, newly available) is stored under a key of its own, read once and then
// served from a cache that every write keeps in step with the store.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

class ShopItem {
public:
    enum class ItemType : int32_t { Background = 0, CardBack = 1, WinAnimation = 2, CardFace = 3 };
    enum class ItemStatus : int32_t { Locked = 0, Normal = 1, Selected = 2, NewAvailable = 3 };
    using SpriteRef = std::shared_ptr<engine::Sprite>;

    virtual ~ShopItem() = default;

    ItemType itemType = ItemType::Background;
    int32_t index = 0; // position within its kind, from 0

    // First read: the stored value, or Selected for index 0 and Locked for the others (cached,
    // not stored). A stored value that is no status reads as that default.
    virtual ItemStatus status();
    // Caches and stores the value, then asks for a deferred save.
    virtual void status(ItemStatus value);
    virtual int price() const { return m_price; }
    virtual void price(int value) { m_price = value; }
    virtual SpriteRef itemThumbnailSprite() { return m_itemThumbnailSprite; }
    virtual void itemThumbnailSprite(SpriteRef value) { m_itemThumbnailSprite = std::move(value); }
    virtual SpriteRef itemResourceSprite() { return m_itemResourceSprite; }

    // "ShopItem_" + the kind's name + "_" + index, e.g. "ShopItem_CardBack_2".
    std::string StatusKey() const;
    static const char* ItemTypeName(ItemType type);
    static bool IsStatus(int value) { return value >= 0 && value <= 3; }

protected:
    // The stored status, or def when none (or no valid one) is stored.
    ItemStatus ReadStoredStatus(ItemStatus def) const;
    // The stored integer; -1 when nothing valid is stored.
    int ReadStoredStatusOrNone() const;
    void StoreStatus(ItemStatus value);

    int32_t m_status = -1; // -1 until first read
    int32_t m_price = 0;
    SpriteRef m_itemThumbnailSprite;
    SpriteRef m_itemResourceSprite;
};
