#pragma once
// The coin shop: the two coin packs, the no-ads product and the sale bundle, each with its store
// price; the no-ads offers turn into sold-out marks once no-ads is owned. Closing it offers the
// free-coin video when one is ready.
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <functional>
#include <string>

class IAPData;

class CoinShopDialog : public engine::Component {
public:
    static constexpr int kVideoSlot = 26;

    engine::Handle<engine::SceneObject> m_baseContent;
    engine::Handle<engine::SceneObject> m_cellNoAd;
    engine::Handle<engine::SceneObject> m_cellBuyCoin199;
    engine::Handle<engine::SceneObject> m_cellBuyCoin999;
    engine::Handle<engine::SceneObject> m_cellSaleBundle;
    engine::Handle<engine::Button> m_buttonClose;
    engine::Handle<engine::Button> m_buttonNoAD;
    engine::Handle<engine::Button> m_buttonBuyCoin199;
    engine::Handle<engine::Button> m_buttonBuyCoin999;
    engine::Handle<engine::Button> m_buttonSaleBundle;
    engine::Handle<engine::Text> m_textIAPNoAdPrice;
    engine::Handle<engine::Text> m_textIAP199Reward;
    engine::Handle<engine::Text> m_textIAP199Price;
    engine::Handle<engine::Text> m_textIAP999Reward;
    engine::Handle<engine::Text> m_textIAP999Price;
    engine::Handle<engine::Text> m_textIAPSaleBundleReward;
    engine::Handle<engine::Text> m_textIAPSaleBundlePrice;
    engine::Handle<engine::SceneObject> m_soldOut1;
    engine::Handle<engine::SceneObject> m_soldOut2;
    engine::Handle<engine::Button> m_buttonClear;
    bool m_isFirstLayoutButtons = true;

    void LayoutButtons();
    void onClickBuyCoin1() { Buy(0); }
    void onClickBuyCoin2() { Buy(1); }
    void onClickNoAD() { Buy(2); }
    void onClickSaleBundle() { Buy(3); }
    void onClickClose();
    void onClickClear();
    void OnPurchaseSuccessed(const IAPData& data);

    void OnStart() override;
    void OnDestroy() override;

private:
    void Buy(size_t position);
    void Subscribe();
};

// The sale bundle on its own: no ads and coins for one price; closes once it is bought.
class IAPBundleDialog : public engine::Component {
public:
    engine::Handle<engine::Text> m_titleText;
    engine::Handle<engine::Text> m_coinNumText;
    engine::Handle<engine::Text> m_priceText;
    engine::Handle<engine::Button> m_priceButton;
    engine::Handle<engine::Button> m_closeButton;

    void OnClickBuy();
    void OnClickClose();
    void OnPurchaseSuccessed(const IAPData& data);

    void OnStart() override;
    void OnDestroy() override;
};

// The sale bundle in the pause panel's ad area; a bought no-ads product closes the pause panel.
class IAPBundleBBanner : public engine::Component {
public:
    engine::Handle<engine::Text> m_coinNumText;
    engine::Handle<engine::Text> m_priceText;
    engine::Handle<engine::Button> m_priceButton;
    bool m_bQuitApplication = false;
    // Closes the panel that shows the banner (the pause panel's ForceClose).
    static inline std::function<void()> closeHost;

    void OnClickBuy();
    void OnPurchaseSuccessed(const IAPData& data);

    void OnStart() override;
    void OnApplicationQuit() override { m_bQuitApplication = true; }
    void OnDestroy() override;
};

// The result screens' remove-ads button: opens the sale-bundle dialog, hides once no-ads is bought.
class ButtonRemoveAds : public engine::Component {
public:
    engine::Handle<engine::Text> m_textPicRemoveAds;
    // The template of the no-ads icon put in place of the text's inline picture.
    std::string m_goNoAdIcon;

    // Gives a button the remove-ads behaviour (its label and the no-ads icon); the one already
    // there when it has it.
    static ButtonRemoveAds* AttachTo(engine::Button* button);

    void OnClick();
    void OnPurchaseSuccessed(const IAPData& data);

    void OnStart() override;
    void OnDestroy() override;

private:
    int m_framesToIcon = -1;
    void OnUpdate() override;
};

// "+" and the product's coins.
std::string IAPRewardText(const IAPData& data);
