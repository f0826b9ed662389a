#pragma once
// The item cells shared by the shop and the bag: one ShopItem each, drawn by its status (lock,
// check frame, check mark, new tag, thumbnail, cell background). A tap sends the kind's click
// message with the item's index.
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "shop/ShopItem.h"

#include <cstdint>
#include <memory>

class ShopItemBaseCell : public engine::Component {
public:
    enum class CellType : int32_t {
        CardFace = 0,
        WinAnimation = 1,
        Background = 2,
        CardBack = 3,
        CardFaceList = 4
    };

    engine::Handle<engine::Button> m_mainButton;
    engine::Handle<engine::Image> m_itemImage;
    engine::Handle<engine::SceneObject> m_lockObj;
    engine::Handle<engine::SceneObject> m_checkerBgObj;
    engine::Handle<engine::SceneObject> m_checkerObj;
    engine::Handle<engine::SceneObject> m_newTagObj;
    engine::Handle<engine::Image> m_imageItemBG;
    engine::SpritePtr m_spriteItemBGNormal;
    engine::SpritePtr m_spriteItemBGLock;
    std::shared_ptr<ShopItem> shopItem;
    bool bInDialog = false;
    bool bInBag = false;

    void OnCreate() override;
    void OnDestroy() override;
    virtual void OnClick(int index) { (void)index; }
    // Shows shopItem.
    virtual void Reload();

protected:
    // The common table of the four statuses; the thumbnail at natural size when asked.
    void ShowStatus(ShopItem::ItemStatus status, bool naturalSize);
    void SetLockBackground(bool lock);
};

class ShopItemBackgroundCell : public ShopItemBaseCell {
public:
    engine::Handle<engine::SceneObject> m_goDownloadingBG;
    engine::Handle<engine::Slider> m_sliderDownloading;
    bool m_bgIsLoaded = false;

    void OnClick(int index) override;
    void Reload() override;
    void OnUpdate() override;
};

class ShopItemCardBackCell : public ShopItemBaseCell {
public:
    void OnClick(int index) override;
    void Reload() override;
};

class ShopItemNewCardFaceCell : public ShopItemBaseCell {
public:
    engine::Handle<engine::Text> m_textCount;

    void OnClick(int index) override;
    void Reload() override;
};

class ShopItemWinAnimationCell : public ShopItemBaseCell {
public:
    engine::Handle<engine::Button> m_priceButton;
    engine::Handle<engine::Button> m_priceExtButton;
    engine::Handle<engine::Text> m_priceText;
    bool showPrice = false;

    void OnCreate() override;
    void OnDestroy() override;
    void OnClick(int index) override;
    void Reload() override;
};
