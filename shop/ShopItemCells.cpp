/*
 * Draws shop items as cells and turns their clicks into messages. Reload reads the item's status
 * and switches the cell's lock, check mark, tag and picture to match, while clicks only send the
 * item's index and leave the item itself unchanged. The background cell also follows a download
 * from frame to frame in OnUpdate. Reload has to run again after an item's status changes or the
 * cell receives another item.
 */
#include "shop/ShopItemCells.h"

#include "app/UIKit.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventSystem.h"
#include "framework/Messages.h"
#include "shop/ShopItemBackground.h"
#include "shop/ShopItemCardFace.h"

using Kestrel::eUICommonMessage;
using Status = ShopItem::ItemStatus;

namespace {

void Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// The item's picture at its own size, whole on its tile (a margin all round).
void FitPicture(engine::Image& image) {
    engine::SceneObject* tile = image.Owner().Parent();
    auto* rt = tile ? engine::RectTransform::Of(tile) : nullptr;
    // The margin comes off the tile's size, so a 220 x 224 tile leaves 200 x 200 for the picture.
    // Without a tile the limit passed is zero.
    UIKit::SetNativeSizeWithin(&image, rt ? rt->Size() - engine::Vec2{20, 24} : engine::Vec2{});
}

void Send(eUICommonMessage message, int index) {
    Kestrel::EventSystem::S()->Send(message, {index});
}

} // namespace

// ---- base

void ShopItemBaseCell::OnCreate() {
    if (m_mainButton)
        m_mainButton->onClick.Set(this, [this] {
            // The item is looked up at click time, so a reused cell reports the item it holds now.
            if (shopItem) OnClick(shopItem->index);
        });
}

void ShopItemBaseCell::OnDestroy() {
    if (m_mainButton) m_mainButton->onClick.Remove(this);
}

void ShopItemBaseCell::SetLockBackground(bool lock) {
    if (!m_imageItemBG) return;
    const engine::SpritePtr& s = lock ? m_spriteItemBGLock : m_spriteItemBGNormal;
    // A missing sprite leaves the present background in place.
    if (s) m_imageItemBG->sprite(s);
}

// Everything but Locked shows the picture here, NewAvailable included. A locked item's thumbnail
// is not even looked up.
void ShopItemBaseCell::ShowStatus(Status status, bool naturalSize) {
    const bool locked = status == Status::Locked;
    Show(m_checkerBgObj, !locked);
    Show(m_checkerObj, status == Status::Selected);
    Show(m_lockObj, locked);
    Show(m_newTagObj, status == Status::NewAvailable);
    if (m_itemImage) {
        m_itemImage->Owner().SetActive(!locked);
        if (!locked && shopItem) {
            m_itemImage->sprite(shopItem->itemThumbnailSprite());
            if (naturalSize && m_itemImage->sprite()) FitPicture(*m_itemImage);
        }
    }
    SetLockBackground(locked);
}

void ShopItemBaseCell::Reload() {
    if (shopItem) ShowStatus(shopItem->status(), false);
}

// ---- background

void ShopItemBackgroundCell::OnClick(int index) {
    Send(eUICommonMessage::ClickShopBackgroundItem, index);
}

void ShopItemBackgroundCell::Reload() {
    ShopItemBaseCell::Reload();
    Show(m_goDownloadingBG, false);
    // Makes OnUpdate check the download again, since the cell may now hold another background.
    m_bgIsLoaded = false;
}

void ShopItemBackgroundCell::OnUpdate() {
    // An unselected background returns without setting m_bgIsLoaded, so the check still starts if
    // it is selected later.
    if (m_bgIsLoaded || !shopItem || shopItem->status() != Status::Selected) return;
    auto* background = dynamic_cast<ShopItemBackground*>(shopItem.get());
    if (background && background->GetBackgroundIsDownloading()) {
        Show(m_goDownloadingBG, true);
        if (m_sliderDownloading) m_sliderDownloading->value(background->GetBackgroundDownloadingProgress());
        return;
    }
    Show(m_goDownloadingBG, false);
    // Ends the polling until the next Reload, as the download is over or there was none.
    m_bgIsLoaded = true;
}

// ---- card back

void ShopItemCardBackCell::OnClick(int index) {
    // The card back already in use ignores taps.
    if (shopItem && shopItem->status() == Status::Selected) return;
    Send(eUICommonMessage::ClickShopCardBackItem, index);
}

void ShopItemCardBackCell::Reload() {
    if (!shopItem) return;
    const Status status = shopItem->status();
    if (!ShopItem::IsStatus(static_cast<int>(status))) return;
    ShowStatus(status, true);
    // Must follow ShowStatus, which gives every unlocked status the normal background. A new card
    // back thus shows its picture and tag on the locked background.
    if (status == Status::NewAvailable) SetLockBackground(true);
}

// ---- card face (bag)

void ShopItemNewCardFaceCell::OnClick(int index) {
    Send(eUICommonMessage::ClickShopCardFaceItem, index);
}

void ShopItemNewCardFaceCell::Reload() {
    if (!shopItem) return;
    ShowStatus(shopItem->status(), true);
    if (m_textCount) {
        int inventory = 0;
        if (auto* face = dynamic_cast<ShopItemCardFace*>(shopItem.get())) inventory = face->inventory();
        m_textCount->text("x" + std::to_string(inventory));
        // Reads the picture's active state, so it must come after ShowStatus has set it; a locked
        // grade shows no count.
        m_textCount->Owner().SetActive(m_itemImage && m_itemImage->Owner().ActiveSelf());
    }
}

// ---- win animation

void ShopItemWinAnimationCell::OnCreate() {
    ShopItemBaseCell::OnCreate();
    // Both price buttons ask to buy, while the main button inherited from the base sends the
    // ordinary click.
    for (auto* b : {m_priceButton.Get(), m_priceExtButton.Get()})
        if (b)
            b->onClick.Set(this, [this] {
                if (shopItem) Send(eUICommonMessage::BuyShopWinAnimationItem, shopItem->index);
            });
}

void ShopItemWinAnimationCell::OnDestroy() {
    ShopItemBaseCell::OnDestroy();
    for (auto* b : {m_priceButton.Get(), m_priceExtButton.Get()})
        if (b) b->onClick.Remove(this);
}

void ShopItemWinAnimationCell::OnClick(int index) {
    Send(eUICommonMessage::ClickShopWinAnimationItem, index);
}

void ShopItemWinAnimationCell::Reload() {
    if (!shopItem) return;
    const Status status = shopItem->status();
    // Unlike in ShowStatus, NewAvailable counts as locked here: the cell shows the lock and, with
    // showPrice set, the tag and the price, but no picture.
    const bool owned = status == Status::Normal || status == Status::Selected;
    Show(m_checkerBgObj, owned);
    Show(m_checkerObj, status == Status::Selected);
    Show(m_lockObj, !owned);
    Show(m_newTagObj, status == Status::NewAvailable && showPrice);
    if (m_itemImage) {
        m_itemImage->Owner().SetActive(owned);
        if (owned) {
            m_itemImage->sprite(shopItem->itemThumbnailSprite());
            if (m_itemImage->sprite()) FitPicture(*m_itemImage);
        }
    }
    SetLockBackground(!owned);
    // The button's parent is switched, so whatever else stands in that group appears and
    // disappears with the button.
    engine::SceneObject* priceGroup = m_priceButton ? m_priceButton->Owner().Parent() : nullptr;
    if (priceGroup) priceGroup->SetActive(!owned && showPrice);
    if (m_priceExtButton) m_priceExtButton->interactable(!owned && showPrice);
    if (!owned && m_priceText) m_priceText->text(std::to_string(shopItem->price()));
    // Comes last so that it overrides the lines above: in the bag the tag and both ways to buy
    // stay off, whatever showPrice says.
    if (bInBag) {
        Show(m_newTagObj, false);
        if (priceGroup) priceGroup->SetActive(false);
        if (m_priceExtButton) m_priceExtButton->interactable(false);
    }
}
