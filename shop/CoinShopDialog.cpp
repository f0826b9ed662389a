/*
 * Puts the store's offers on four surfaces, namely a shop dialog, a bundle dialog, a banner and a
 * button, and starts purchases from them. Prices and rewards are looked up in IAPMgr by fixed
 * position, and its list puts coin packs before no-ads products, so positions 0 to 3 suit a
 * catalogue with exactly two packs. The outcome of a purchase arrives later through IAPMgr's
 * eventPurchaseSuccessed, where the subscriber's address is the key for adding and removing. The
 * surfaces differ in when they subscribe and in what a bought no-ads product does to them.
 */
#include "shop/CoinShopDialog.h"

#include "ads/ADMgr.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/Runtime.h"
#include "framework/SFXMgr.h"
#include "native/MvIAP.h"
#include "native/XkJni.h"
#include "shop/IAPMgr.h"
#include "shop/ShopDialogTemplates.h"

using Kestrel::eUIClassName;

namespace {

// Handles that were not set are skipped, here and in the two helpers below, so a layout may leave
// out a text or a button.
void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (text) text->text(value);
}

void SetShown(const engine::Handle<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Switches the whole object that owns the button, not only the button component.
void SetShown(const engine::Handle<engine::Button>& b, bool shown) {
    if (b) b->Owner().SetActive(shown);
}

void Close(eUIClassName name) {
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(name);
}

// Goes by the product's type, not its coins, so it holds for the plain no-ads product and for the
// bundle with coins alike.
bool IsNoAds(const IAPData& data) {
    return dynamic_cast<const IAPNoADBundle*>(&data) != nullptr;
}

// Starts the purchase of a product of the list; false when there is none or one is running.
bool Purchase(size_t position) {
    IAPMgr* iap = IAPMgr::instance();
    // Null when the catalogue is shorter than the position; the tap then does nothing.
    IAPDataPtr product = iap ? iap->ProductAt(position) : nullptr;
    return product && iap->StartPurchase(*product);
}

// Empty without a manager or a product. A non-null product implies a non-null iap, which is why
// iap is not checked again.
std::string PriceOf(size_t position) {
    IAPMgr* iap = IAPMgr::instance();
    IAPDataPtr product = iap ? iap->ProductAt(position) : nullptr;
    return product ? iap->PriceText(*product) : std::string();
}

std::string RewardOf(size_t position) {
    IAPMgr* iap = IAPMgr::instance();
    IAPDataPtr product = iap ? iap->ProductAt(position) : nullptr;
    return product ? IAPRewardText(*product) : std::string();
}

} // namespace

// A product with coinNum 500 reads "+500". The purchased quantity plays no part here.
std::string IAPRewardText(const IAPData& data) {
    return "+" + std::to_string(data.coinNum);
}

// ---- coin shop

void CoinShopDialog::OnStart() {
    // Ties a button to one of the dialog's member functions.
    auto bind = [this](const engine::Handle<engine::Button>& b, void (CoinShopDialog::*f)()) {
        if (b) b->onClick.Set(this, [this, f] { (this->*f)(); });
    };
    bind(m_buttonBuyCoin199, &CoinShopDialog::onClickBuyCoin1);
    bind(m_buttonBuyCoin999, &CoinShopDialog::onClickBuyCoin2);
    bind(m_buttonNoAD, &CoinShopDialog::onClickNoAD);
    bind(m_buttonSaleBundle, &CoinShopDialog::onClickSaleBundle);
    bind(m_buttonClose, &CoinShopDialog::onClickClose);
    LayoutButtons();
    // The clear button is shown and gets its handler only while the test switch is on.
    const bool test = XkJni::IsTestOn("TestButton");
    SetShown(m_buttonClear, test);
    if (test) bind(m_buttonClear, &CoinShopDialog::onClickClear);
}

void CoinShopDialog::OnDestroy() {
    // The callback captures a raw this, so it has to leave the event before the dialog is gone.
    if (IAPMgr* iap = IAPMgr::instance()) iap->eventPurchaseSuccessed.Remove(this);
    if (auto* ads = ADMgr::S()) ads->RemoveRewardVideoListener(kVideoSlot);
}

// Runs at start and again after a no-ads purchase. If either coin button is missing it returns
// before filling in anything.
void CoinShopDialog::LayoutButtons() {
    if (!m_buttonBuyCoin199 || !m_buttonBuyCoin999) return;
    SetText(m_textIAP199Price, PriceOf(0));
    SetText(m_textIAP999Price, PriceOf(1));
    SetText(m_textIAPNoAdPrice, PriceOf(2));
    SetText(m_textIAPSaleBundlePrice, PriceOf(3));
    SetText(m_textIAP199Reward, RewardOf(0));
    SetText(m_textIAP999Reward, RewardOf(1));
    SetText(m_textIAPSaleBundleReward, RewardOf(3));
    // Ownership is read from the native side each time. The sale bundle contains no-ads too, so
    // both offers disappear together and both sold-out marks appear.
    const bool owned = XkJni::IsIAPNoAD();
    SetShown(m_buttonNoAD, !owned);
    SetShown(m_buttonSaleBundle, !owned);
    SetShown(m_soldOut1, owned);
    SetShown(m_soldOut2, owned);
    m_isFirstLayoutButtons = false;
}

void CoinShopDialog::Subscribe() {
    IAPMgr* iap = IAPMgr::instance();
    if (!iap) return;
    // Removing first keeps one subscription however often a buy button is tapped; otherwise one
    // purchase would call the handler several times.
    iap->eventPurchaseSuccessed.Remove(this);
    iap->eventPurchaseSuccessed.Add(this, [this](const IAPData& d) { OnPurchaseSuccessed(d); });
}

void CoinShopDialog::Buy(size_t position) {
    SFXMgr::S()->Basic(BasicSound::Tap);
    // Subscribing comes before the purchase so that no result can arrive unheard.
    Subscribe();
    Purchase(position);
}

void CoinShopDialog::OnPurchaseSuccessed(const IAPData& data) {
    // Any successful purchase ends the subscription, a coin pack included; the next tap on a buy
    // button subscribes anew. Only a no-ads product changes the layout.
    if (IAPMgr* iap = IAPMgr::instance()) iap->eventPurchaseSuccessed.Remove(this);
    if (IsNoAds(data)) LayoutButtons();
}

void CoinShopDialog::onClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    Close(eUIClassName::CoinShopDialog);
    auto* ads = ADMgr::S();
    ads->QueryForAVideo(kVideoSlot);
    if (ads->AskForAVideo(kVideoSlot, false))
        if (UIMgr* ui = UIMgr::Current()) ui->OpenUIDialog(eUIClassName::FreeCoinsDialog);
}

void CoinShopDialog::onClickClear() {
    MvIAP::TestClearNoAd();
    Close(eUIClassName::CoinShopDialog);
}

// ---- sale-bundle dialog

void IAPBundleDialog::OnStart() {
    // Subscribes at start rather than on the tap, so a no-ads product bought from another screen
    // closes this dialog as well.
    if (IAPMgr* iap = IAPMgr::instance()) {
        iap->eventPurchaseSuccessed.Remove(this);
        iap->eventPurchaseSuccessed.Add(this, [this](const IAPData& d) { OnPurchaseSuccessed(d); });
    }
    SetText(m_coinNumText, RewardOf(3));
    SetText(m_priceText, PriceOf(3));
    if (m_closeButton) m_closeButton->onClick.Set(this, [this] { OnClickClose(); });
    if (m_priceButton) m_priceButton->onClick.Set(this, [this] { OnClickBuy(); });
}

void IAPBundleDialog::OnDestroy() {
    if (IAPMgr* iap = IAPMgr::instance()) iap->eventPurchaseSuccessed.Remove(this);
}

void IAPBundleDialog::OnClickBuy() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    Purchase(3);
}

void IAPBundleDialog::OnClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    Close(eUIClassName::IAPMegaBundleDialog);
}

void IAPBundleDialog::OnPurchaseSuccessed(const IAPData& data) {
    // A coin pack reported while the dialog is open neither closes it nor ends the subscription.
    if (!IsNoAds(data)) return;
    if (IAPMgr* iap = IAPMgr::instance()) iap->eventPurchaseSuccessed.Remove(this);
    Close(eUIClassName::IAPMegaBundleDialog);
}

// ---- sale-bundle banner

void IAPBundleBBanner::OnStart() {
    SetText(m_coinNumText, RewardOf(3));
    SetText(m_priceText, PriceOf(3));
    // Nothing is subscribed yet: until the first tap on this banner, purchases made elsewhere do
    // not reach it.
    if (m_priceButton) m_priceButton->onClick.Set(this, [this] { OnClickBuy(); });
}

void IAPBundleBBanner::OnDestroy() {
    // Once the application is quitting, the purchase manager is no longer looked up.
    if (m_bQuitApplication) return;
    if (IAPMgr* iap = IAPMgr::instance()) iap->eventPurchaseSuccessed.Remove(this);
}

void IAPBundleBBanner::OnClickBuy() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    if (IAPMgr* iap = IAPMgr::instance()) {
        iap->eventPurchaseSuccessed.Remove(this);
        iap->eventPurchaseSuccessed.Add(this, [this](const IAPData& d) { OnPurchaseSuccessed(d); });
    }
    Purchase(3);
}

void IAPBundleBBanner::OnPurchaseSuccessed(const IAPData& data) {
    if (!IsNoAds(data)) return;
    if (IAPMgr* iap = IAPMgr::instance()) iap->eventPurchaseSuccessed.Remove(this);
    // The callback is static and so shared by all banners. It may be unset, and calling an empty
    // std::function would throw.
    if (closeHost) closeHost();
}

// ---- remove-ads button

ButtonRemoveAds* ButtonRemoveAds::AttachTo(engine::Button* button) {
    if (!button) return nullptr;
    // Attaching twice to one button returns the same component, so there is no second icon and no
    // second subscription.
    if (auto* existing = button->Owner().GetComponent<ButtonRemoveAds>()) return existing;
    auto* removeAds = button->Owner().AddComponent<ButtonRemoveAds>();
    // Without a child named "Text" the label stays unset, and OnStart and OnUpdate then leave out
    // the text and the icon.
    if (engine::SceneObject* label = button->Owner().FindChild("Text"))
        removeAds->m_textPicRemoveAds = label->GetComponent<engine::Text>();
    removeAds->m_goNoAdIcon = NoAdIconTemplate();
    return removeAds;
}

void ButtonRemoveAds::OnStart() {
    // The three marks hold the place of the no-ads icon laid on them: they take their room, but are
    // not drawn (a picture of its own cannot cover every glyph of them at every size).
    SetText(m_textPicRemoveAds,
            "<color=#00000000>###</color> " + engine::Localization::Translate("Remove Ads"));
    m_framesToIcon = 1;
    if (auto* button = Owner().GetComponent<engine::Button>())
        button->onClick.Set(this, [this] { OnClick(); });
    if (IAPMgr* iap = IAPMgr::instance()) {
        iap->eventPurchaseSuccessed.Remove(this);
        iap->eventPurchaseSuccessed.Add(this, [this](const IAPData& d) { OnPurchaseSuccessed(d); });
    }
}

void ButtonRemoveAds::OnUpdate() {
    // Counts down to a single run. From 1, the first update returns and leaves 0, the second
    // passes and leaves -1, and later updates stop at the first test. The initial -1 keeps it idle
    // before OnStart.
    if (m_framesToIcon < 0 || m_framesToIcon-- > 0) return;
    if (!m_textPicRemoveAds || m_goNoAdIcon.empty()) return;
    // The icon takes the place of the text's leading marks.
    if (engine::SceneObject* icon =
            engine::Templates::Instantiate(m_goNoAdIcon, &m_textPicRemoveAds->Owner()))
        icon->SetActive(true);
}

void ButtonRemoveAds::OnDestroy() {
    if (IAPMgr* iap = IAPMgr::instance()) iap->eventPurchaseSuccessed.Remove(this);
}

// Starts no purchase itself; the bundle dialog does, and this button learns of the result through
// its own subscription from OnStart.
void ButtonRemoveAds::OnClick() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    if (UIMgr* ui = UIMgr::Current()) ui->OpenUIDialog(eUIClassName::IAPMegaBundleDialog);
}

void ButtonRemoveAds::OnPurchaseSuccessed(const IAPData& data) {
    if (!IsNoAds(data)) return;
    if (IAPMgr* iap = IAPMgr::instance()) iap->eventPurchaseSuccessed.Remove(this);
    Owner().SetActive(false);
}
