// The data store's cosmetic item lists: built on demand, kept until the next InitData.
#include "app/DataManager.h"

#include "app/PlayerServiceHooks.h"
#include "app/PlayerStorageMgr.h"
#include "framework/EventSystem.h"
#include "framework/Log.h"
#include "framework/Utils.h"
#include "shop/ShopItemArt.h"
#include "shop/ShopItemBackground.h"
#include "shop/ShopItemCardBack.h"
#include "shop/ShopItemCardFace.h"
#include "shop/ShopItemWinAnimation.h"

#include <algorithm>

namespace {

using Status = ShopItem::ItemStatus;
using Type = ShopItem::ItemType;
using Msg = Kestrel::eUICommonMessage;

// Builds the lists of backgrounds, card backs, win animations and card faces, and answers what is
// selected, locked or new in them. Each list is created on first request and then shared, so a
// status set on an item is seen by later queries. Backgrounds, card backs and card faces are
// reduced to one selected item when built, and UnlockShopItem keeps to that for backgrounds and
// card backs. Game-specific facts such as the number of cities, locks and thumbnails come through
// optional hooks, each tested before use.
PlayerServiceHooks& Hooks() {
    return PlayerServiceHooks::Get();
}

bool IsLock(ConstData::eFunctions id) {
    // Without the hook nothing counts as locked.
    return Hooks().isLockFunction && Hooks().isLockFunction(id);
}

} // namespace

// Six fixed prices come first, then a rise of 100 per item: index 6 costs 1000 and index 7 costs
// 1100. The list covers every index below kWinAnimationCount, which GetAllShopWinAnimations relies
// on.
const std::vector<int> DataManager::WIN_CARD_ANIMATION_COST = [] {
    std::vector<int> costs{0, 10, 50, 100, 200, 500};
    for (int i = 6; i < PlayerStorageMgr::kWinAnimationCount; ++i)
        costs.push_back(1000 + 100 * (i - 6));
    return costs;
}();

bool DataManager::ListHasNew(const ShopItemList& list) {
    return std::any_of(list.begin(), list.end(),
                       [](const ShopItemPtr& item) { return item->status() == Status::NewAvailable; });
}

DataManager::ShopItemPtr DataManager::FirstSelected(const ShopItemList& list) {
    for (const auto& item : list)
        if (item->status() == Status::Selected) return item;
    return nullptr;
}

// Stored statuses may name several selected items. The earliest in the list wins and the others go
// back to Normal.
void DataManager::KeepFirstSelected(const ShopItemList& list) {
    bool found = false;
    for (const auto& item : list) {
        if (item->status() != Status::Selected) continue;
        if (found)
            item->status(Status::Normal);
        else
            found = true;
    }
}

DataManager::ShopItemList DataManager::Locked(const ShopItemList& list) {
    ShopItemList locked;
    for (const auto& item : list)
        if (item->status() == Status::Locked) locked.push_back(item);
    return locked;
}

DataManager::ShopItemList& DataManager::BuildCityItemList(std::shared_ptr<ShopItemList>& list,
                                                          Type itemType) {
    if (list) return *list;
    // The list is assigned before it is filled, so a nested request made meanwhile gets the part
    // built so far instead of starting over.
    list = std::make_shared<ShopItemList>();
    auto add = [&](int index) {
        ShopItemPtr item;
        if (itemType == Type::Background)
            item = std::make_shared<ShopItemBackground>();
        else
            item = std::make_shared<ShopItemCardBack>();
        item->itemType = itemType;
        item->index = index;
        list->push_back(item);
        item->status();
    };
    add(0);
    // Index 0 belongs to no city and city n has index n + 1, so 3 cities give the indexes 0 to 3.
    // A missing hook or a negative count leaves just index 0. The count is read once per build, so
    // cities added later appear only after the list is reset.
    const int cities = Hooks().cityCount ? std::max(0, Hooks().cityCount()) : 0;
    for (int city = 0; city < cities; ++city)
        add(city + 1);
    KeepFirstSelected(*list);
    return *list;
}

const DataManager::ShopItemList& DataManager::GetAllShopBackgrounds() {
    return BuildCityItemList(m_allShopBackgrounds, Type::Background);
}

const DataManager::ShopItemList& DataManager::GetAllShopCardBacks() {
    return BuildCityItemList(m_allShopCardBacks, Type::CardBack);
}

// Unlike the other lists, this one is not cut down to one selection, since several win animations
// may be selected together.
const DataManager::ShopItemList& DataManager::GetAllShopWinAnimations() {
    if (m_allShopWinAnimations) return *m_allShopWinAnimations;
    m_allShopWinAnimations = std::make_shared<ShopItemList>();
    auto& art = ShopItemArt::Get();
    for (int i = 0; i < PlayerStorageMgr::kWinAnimationCount; ++i) {
        auto item = std::make_shared<ShopItemWinAnimation>();
        item->index = i;
        item->price(WIN_CARD_ANIMATION_COST[static_cast<size_t>(i)]);
        if (art.winAnimationThumbnail) item->itemThumbnailSprite(art.winAnimationThumbnail(i));
        m_allShopWinAnimations->push_back(item);
    }
    return *m_allShopWinAnimations;
}

const DataManager::ShopItemList& DataManager::GetAllShopCardFaces() {
    if (m_allShopCardFaces) return *m_allShopCardFaces;
    m_allShopCardFaces = std::make_shared<ShopItemList>();
    auto& art = ShopItemArt::Get();
    for (int i = 0; i < ShopItemCardFace::kGradeCount; ++i) {
        auto item = std::make_shared<ShopItemCardFace>();
        item->index = i;
        if (art.cardFaceThumbnail) {
            int artGrade = art.cardFrontResGradeOfUserGrade ? art.cardFrontResGradeOfUserGrade(i + 1) : i + 1;
            // The hook's grade becomes a thumbnail index, so it must lie within 1 to kGradeCount.
            // For grade 3, an art grade of 2 takes thumbnail 1, while 0 is logged and replaced by
            // 3, which takes thumbnail 2.
            if (artGrade < 1 || artGrade > ShopItemCardFace::kGradeCount) {
                Kestrel::Log::e("DataManager: art grade {0} of grade {1} names no art; using the grade's own",
                                artGrade, i + 1);
                artGrade = i + 1;
            }
            item->itemThumbnailSprite(art.cardFaceThumbnail(artGrade - 1));
        }
        m_allShopCardFaces->push_back(item);
        item->status();
    }
    KeepFirstSelected(*m_allShopCardFaces);
    return *m_allShopCardFaces;
}

DataManager::ShopItemPtr DataManager::GetSelectedShopBackground() {
    return FirstSelected(GetAllShopBackgrounds());
}
DataManager::ShopItemPtr DataManager::GetSelectedShopCardBack() {
    return FirstSelected(GetAllShopCardBacks());
}
DataManager::ShopItemPtr DataManager::GetSelectedShopCardFace() {
    return FirstSelected(GetAllShopCardFaces());
}

// An empty selection comes back as nullopt, never as an empty list.
std::optional<DataManager::ShopItemList> DataManager::GetSelectedShopWinAnimations() {
    ShopItemList selected;
    for (const auto& item : GetAllShopWinAnimations())
        if (item->status() == Status::Selected) selected.push_back(item);
    if (selected.empty()) return std::nullopt;
    return selected;
}

bool DataManager::GetShopBackgroundsHasNew() {
    return ListHasNew(GetAllShopBackgrounds());
}
bool DataManager::GetShopCardBacksHasNew() {
    return ListHasNew(GetAllShopCardBacks());
}
bool DataManager::GetShopWinAnimationsHasNew() {
    return ListHasNew(GetAllShopWinAnimations());
}
DataManager::ShopItemList DataManager::GetAllLockedShopBackgrounds() {
    return Locked(GetAllShopBackgrounds());
}
DataManager::ShopItemList DataManager::GetAllLockedShopCardBacks() {
    return Locked(GetAllShopCardBacks());
}

bool DataManager::GetBagHasNew() {
    return GetShopBackgroundsHasNew() || GetShopCardBacksHasNew();
}

// A locked shop has nothing new whatever its parts say. Otherwise animations and card faces count
// separately, each only while its own function is unlocked; for card faces, new means the next
// card is affordable.
bool DataManager::GetShopHasNew() {
    if (IsLock(ConstData::eFunctions::Shop)) return false;
    const bool animations = !IsLock(ConstData::eFunctions::BuyAnimation) && GetShopWinAnimationsHasNew();
    if (IsLock(ConstData::eFunctions::BuyCardFace)) return animations;
    return animations || GetShopCardFacesHasNew();
}

void DataManager::UnlockShopItem(const ShopItemPtr& item, bool notice, bool directlyUse) {
    if (!item) {
        Kestrel::Log::e("DataManager: UnlockShopItem without an item");
        return;
    }
    if (directlyUse) {
        // The old selection must be cleared first. UnselectAllShopItems resets the first selected
        // item it finds, so if item 1 were selected while item 3 still was, item 1 would be reset
        // and item 3 would stay.
        UnselectAllShopItems(item->itemType);
        item->status(Status::Selected);
        const std::string id = std::to_string(item->index);
        if (item->itemType == Type::Background) {
            PlayerServiceHooks::Call(Hooks().sendThemeChange, "bg", "unlock", id, 0);
            Kestrel::EventSystem::S()->Send(Kestrel::ePropertyMessage::ChangeTheme);
        } else if (item->itemType == Type::CardBack) {
            PlayerServiceHooks::Call(Hooks().sendThemeChange, "cardback", "unlock", id, 0);
            Kestrel::EventSystem::S()->Send(Kestrel::ePropertyMessage::ChangeCardBack);
        }
    } else {
        item->status(Status::NewAvailable);
    }
    if (notice) Kestrel::EventSystem::S()->Send(Msg::RefreshBagNew);
}

// Resetting one item is enough because the list holds at most one selected. Kinds other than
// backgrounds and card backs are left alone.
void DataManager::UnselectAllShopItems(ShopItem::ItemType itemType) {
    const ShopItemList* list = nullptr;
    if (itemType == Type::Background)
        list = &GetAllShopBackgrounds();
    else if (itemType == Type::CardBack)
        list = &GetAllShopCardBacks();
    if (!list) return;
    if (auto selected = FirstSelected(*list)) selected->status(Status::Normal);
}

DataManager::ShopItemPtr DataManager::GeneratorNewBagItemBonus() {
    const ShopItemList backgrounds = GetAllLockedShopBackgrounds();
    const ShopItemList cardBacks = GetAllLockedShopCardBacks();
    std::vector<int> kinds;
    // Only kinds that still have a locked item enter the draw, so the chosen list is never empty;
    // null means everything is unlocked.
    if (!backgrounds.empty()) kinds.push_back(0);
    if (!cardBacks.empty()) kinds.push_back(1);
    if (kinds.empty()) return nullptr;
    int kind = kinds[static_cast<size_t>(Utils::RandomIndex(std::vector<int>(kinds.size(), 1)))];
    PlayerStorageMgr& storage = *PlayerStorageMgr::S();
    if (storage.firstGeneratorBagItem()) {
        // The flag is used up by this bonus even if no background is left to give.
        storage.firstGeneratorBagItem(false);
        // The first bonus is a background, as long as one is still locked.
        if (!backgrounds.empty()) kind = 0;
    }
    // The kind is random but the item is not: the locked item with the lowest index is taken. The
    // copied lists share their items with the kept ones, so the new status shows there too.
    const ShopItemPtr item = (kind == 0 ? backgrounds : cardBacks).front();
    item->status(Status::NewAvailable);
    Kestrel::EventSystem::S()->Send(Msg::RefreshBagNew);
    return item;
}
