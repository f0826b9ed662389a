#pragma once
// The purchase manager: sells the store products (two coin packs, the no-ads product and the sale
// bundle) through the native billing front and grants them when the store reports them paid.
//
// What a purchase grants comes from the built-in catalogue ("IAPProducts.json" of the game's
// resources) by product id; nothing stored or downloaded decides an amount. Each paid order
// (its purchase token) is granted once: the grant and the token are saved together; a report
// without a usable token grants nothing. Every press starts the store's purchase; started
// purchases are kept in "<data dir>/iap.dat" (the pending list, which only limits repeats).
//
// Where the bridge reports the billing extension (MvIAP::IsRestoreSupported: the desktop sandbox;
// the phone's billing class has no such calls), the granted order is then finished at the store
// (a coin pack consumed, a no-ads product acknowledged, never consumed), and the store's restore
// at start reports every paid order not finished yet, so a game stopped between payment and
// grant grants it at the next start, exactly once. Without it the game grants what the store
// reports and asks nothing more, as the phone's billing expects.
#include "engine/Event.h"
#include "engine/Object.h"
#include "native/MvPurchase.h"
#include "shop/IAPData.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class IAPMgr : public engine::Component {
public:
    using EventDelegate = std::function<void(const IAPData& data)>;
    using PriceMap = std::map<std::string, std::optional<std::string>>;

    static constexpr int kMaxConsumedIAPCount = 3;
    // A store reply with a larger quantity grants this many.
    static constexpr int kMaxQuantity = 10;
    // A longer order token is no store's: such a report grants nothing.
    static constexpr size_t kMaxTokenBytes = 4096;
    // The most granted order tokens remembered.
    static constexpr size_t kMaxGrantedTokens = 200;
    static constexpr const char* kPendingFile = "iap.dat";
    static constexpr const char* kPricesKey = "IAPPrices";
    static constexpr const char* kGrantedKey = "IAPGrantedOrders";
    static constexpr const char* kCatalogueName = "IAPProducts.json";

    // The live manager, null when there is none.
    static IAPMgr* instance() { return s_instance.Get(); }
    static IAPMgr* GetInstance() { return s_instance.Get(); }

    engine::Event<const IAPData&> eventPurchaseSuccessed;

    std::vector<std::shared_ptr<IAPDataNormal>> allIapNormalDatas;
    std::vector<std::shared_ptr<IAPNoADBundle>> allIapNoADBundleDatas;
    AllIAPDatas purchasingIAPs;
    bool iapIsValidating = false;

    // Coin packs, then no-ads products: [0], [1] coin packs, [2] no-ads, [3] sale bundle.
    std::vector<IAPDataPtr> GetAllIapDatas() const;
    std::vector<IAPDataPtr> GetAllNormalIapDatas() const;
    std::vector<IAPDataPtr> GetAllNoADBundleDatas() const;
    std::vector<std::string> GetAllProductIDs() const;
    // The product at a position of GetAllIapDatas, or null.
    IAPDataPtr ProductAt(size_t position) const;
    // The catalogue's product of a store id, or null.
    IAPDataPtr FindProduct(const std::string& productId) const;

    // Records a pending entry (within the pending list's limits) and starts the store's purchase;
    // true when it was started.
    bool StartPurchase(const IAPData& data);

    std::string GetIAPPriceOfProductId(const std::string& productId, const std::string& defaultText);
    const std::optional<PriceMap>& GetAllIapPrices();
    // "$" and the price in its shortest decimal form ($1.99, $5).
    static std::string FallbackPrice(float price);
    // The price text the screens show for a product.
    std::string PriceText(const IAPData& data);

    void OnIabPurchaseFinished(const MvPurchasePtr& purchase, const std::optional<std::string>& error);
    void OnIabRestoreFinished(const MvPurchasePtr& purchase);
    void OnIabValidateFinished(const std::string& prices);

    // Whether an order token was granted already.
    bool WasGranted(const std::string& token) const;

    void OnCreate() override;
    void OnDestroy() override;

    // The catalogue read from a text (tests); false when it holds no usable product.
    bool LoadCatalogue(const std::string& text);

private:
    void LoadCatalogue();
    void LoadPendingList();
    void SavePendingList() const;
    void AddPending(const IAPData& data);
    void RemovePending(const IAPData& data);
    void Validate();
    // Grants a paid order once; restored orders show no thanks message.
    void Grant(const MvPurchasePtr& purchase, bool restored);
    // Tells a store with the billing extension that a granted order is finished.
    static void FinishOrder(const std::string& token, const IAPDataPtr& product);
    void LoadGrantedTokens();
    void RememberToken(const std::string& token);

    static inline engine::Handle<IAPMgr> s_instance;
    std::optional<PriceMap> m_prices;
    bool m_pricesParsed = false;
    std::vector<std::string> m_grantedTokens;
};
