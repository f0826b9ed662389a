#pragma once
// The store products: the record every kind shares, the coin packs and the no-ads products.
#include <memory>
#include <string>
#include <vector>

class IAPData {
public:
    virtual ~IAPData() = default;
    int no = 0;
    float price = 0; // US dollars: statistics and the fallback price text
    std::string apppStoreIapId;
    std::string googlePlayIapId;
    bool isConsumedIAP = true;
    int pageId = 0;
    int coinNum = 0;
    const std::string& iapId() const { return googlePlayIapId; }
    // The record's kind as the pending list stores it: "normal" or "noad".
    virtual const char* KindName() const = 0;
    virtual std::shared_ptr<IAPData> Clone() const = 0;
};

// A coin pack, consumable: coinNum x the purchased quantity.
class IAPDataNormal : public IAPData {
public:
    const char* KindName() const override { return "normal"; }
    std::shared_ptr<IAPData> Clone() const override { return std::make_shared<IAPDataNormal>(*this); }
};

// A no-ads product (not consumable), with coins when coinNum is above 0.
class IAPNoADBundle : public IAPData {
public:
    IAPNoADBundle() { isConsumedIAP = false; }
    const char* KindName() const override { return "noad"; }
    std::shared_ptr<IAPData> Clone() const override { return std::make_shared<IAPNoADBundle>(*this); }
};

using IAPDataPtr = std::shared_ptr<IAPData>;

// The pending purchases, newest first.
struct AllIAPDatas {
    std::vector<IAPDataPtr> datas;
};
